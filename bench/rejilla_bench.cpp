// La rejilla de ramales con una red de 4.000: apertura (copia a Temporal, lectura de las filas,
// ventana pintada), desplazamiento página a página y cierre aceptando (lectura al proyecto).
#include <benchmark/benchmark.h>

#include <QMdiArea>
#include <QScrollBar>
#include <QTableView>

#include "nucleo/proyecto/proyecto.h"
#include "tests/comun/aplicacion_qt.h"
#include "tests/comun/carpeta_temporal.h"
#include "tests/comun/dialogos_guion.h"
#include "tests/comun/red_azar.h"
#include "ventanas/topologia/definicion.h"
#include "ventanas/topologia/edicion_red.h"

namespace {

using namespace zuv;

// Members are destroyed in reverse order, so rejilla goes first, while the area, the project and
// the dialogs handed to its constructor still exist. Keep it declared last.
struct Escenario {
    pruebas::CarpetaTemporal carpeta;
    pruebas::DialogosGuion dialogos;
    Proyecto p = pruebas::ArbolDeMedida(4000, 7);
    QMdiArea area;
    std::unique_ptr<VentanaDefinicion> rejilla;

    Escenario() {
        FijaDirAplicacion(p, carpeta.Ruta());
        area.resize(1280, 900);
        area.show();
        rejilla = std::make_unique<VentanaDefinicion>(
            &area, p, dialogos, [] {}, [] {});
    }
    void Abre() {
        rejilla->Abre();
        // grab() renders the window into a pixmap, so the measured opening includes painting and
        // not just building the widgets.
        benchmark::DoNotOptimize(rejilla->Ventana()->grab());
    }
};

void BM_AbreRejilla(benchmark::State& estado) {
    pruebas::AplicacionQt();
    Escenario e;
    for (auto _ : estado) {
        e.Abre();
        // Closing happens with the clock stopped: each round must start from a closed grid, but
        // only the opening is measured.
        estado.PauseTiming();
        e.rejilla->Cierra();
        estado.ResumeTiming();
    }
}

void BM_DesplazaUnaPagina(benchmark::State& estado) {
    pruebas::AplicacionQt();
    Escenario e;
    e.Abre();
    QTableView* t = e.rejilla->Ventana()->Rejilla();
    QScrollBar* barra = t->verticalScrollBar();
    for (auto _ : estado) {
        const int siguiente = barra->value() + barra->pageStep();
        // Past the end it goes back to the top, so the loop can run any number of rounds. With
        // maximum 3960 and a page of 40, 3950 would lead to 3990 and becomes 0.
        barra->setValue(siguiente > barra->maximum() ? 0 : siguiente);
        benchmark::DoNotOptimize(t->viewport()->grab()); // pintar la página de verdad
    }
    e.rejilla->Cierra();
}

void BM_CierraAceptando(benchmark::State& estado) {
    pruebas::AplicacionQt();
    Escenario e;
    for (auto _ : estado) {
        estado.PauseTiming();
        e.Abre();
        // The opening, the edit and the acceptance flag all fall within the pause; only Cierra is
        // timed.
        e.rejilla->Edicion().EditaCelda(0, 2, "123");
        e.p.acpRed = Verdadero;
        estado.ResumeTiming();
        e.rejilla->Cierra();
    }
    // Checked once after the loop, outside the timing; a wrong count reports an error.
    if (e.p.NumRamales != 4000) estado.SkipWithError("la red leída no tiene 4.000 ramales");
}

BENCHMARK(BM_AbreRejilla)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_DesplazaUnaPagina)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_CierraAceptando)->Unit(benchmark::kMillisecond);

} // namespace

int main(int argc, char** argv) {
    // Qt picks its platform plugin when the application object is created, which the benchmarks do
    // later through AplicacionQt, so this must come first. A value already in the environment is
    // respected.
    if (!std::getenv("QT_QPA_PLATFORM")) setenv("QT_QPA_PLATFORM", "offscreen", 1);
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
