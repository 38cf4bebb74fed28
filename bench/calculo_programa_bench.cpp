// La orden "Cálculo" del programa (ventana principal sin pantalla, con su ventana de avisos y el
// informe que abre al acabar) frente a zuv-calculo sobre la misma red de 3000 ramales, guardando y
// sin guardar. El tiempo del programa va de la respuesta "Sí" a la vuelta de la orden.
#include <benchmark/benchmark.h>

#include <QApplication>
#include <QCoreApplication>
#include <QElapsedTimer>
#include <QMdiSubWindow>
#include <QPlainTextEdit>
#include <QTimer>
#include <algorithm>
#include <filesystem>
#include <fstream>
#include <memory>

#include "app/calculo_linea.h"
#include "app/linea_ordenes.h"
#include "app/orden_calculo.h"
#include "app/ordenes_archivo.h"
#include "app/principal.h"
#include "nucleo/proyecto/archivo.h"
#include "nucleo/proyecto/ficheros.h"
#include "tests/comun/aplicacion_qt.h"
#include "tests/comun/carpeta_temporal.h"
#include "tests/comun/dialogos_guion.h"
#include "tests/comun/red_azar.h"
#include "ventanas/base/ventana_mdi.h"
#include "ventanas/base/visor_texto.h"

namespace {

using namespace zuv;

constexpr std::int16_t kRamales = 3000;

// La red guardada sin resultados, y sus bytes para dejarla igual antes de cada vuelta.
struct Red {
    pruebas::CarpetaTemporal carpeta;
    std::string ruta = carpeta / "Red3000.ZUV";
    std::string programa = carpeta / "programa";
    std::string bytes;

    Red() {
        std::filesystem::create_directories(programa);
        Proyecto p = pruebas::ArbolDeMedida(kRamales, 5);
        FijaDirAplicacion(p, programa);
        pruebas::DialogosGuion d;
        GuardarProyecto(p, ruta, d);
        std::string error;
        LeeFicheroEntero(ruta, bytes, error);
    }
    // El proyecto como recién guardado, sin ficheros de resultados.
    void Restaura() const {
        std::string error;
        EscribeFicheroSeguro(ruta, bytes, error);
        for (const char* ext : {"MEN", "TXT", "HID"})
            BorraFichero(carpeta / (std::string("Red3000.") + ext));
    }
};

const Red& LaRed() {
    static const Red red;
    return red;
}

VisorTexto* Informe(Principal& w) {
    auto* mdi = dynamic_cast<VentanaMdi*>(w.VentanaDe(Ventana::Result));
    return mdi ? dynamic_cast<VisorTexto*>(mdi->Contenido()) : nullptr;
}

// hastaInformeEntero: además, hasta que la ventana del informe tiene todas sus líneas (las carga
// por tramos cuando el interfaz queda libre).
void CalculoPrograma(benchmark::State& estado, bool hastaInformeEntero) {
    pruebas::AplicacionQt();
    const Red& red = LaRed();
    for (auto _ : estado) {
        estado.PauseTiming();
        red.Restaura();
        pruebas::DialogosGuion d;
        auto w = std::make_unique<Principal>(d, red.programa, false);
        w->resize(1280, 900);
        w->show();
        d.ficheros = {red.ruta};
        ArchivoAbrir(*w);
        pruebas::AtiendePendientes();
        d.mensajes.clear();
        d.respuestas = {Respuesta::Si};
        // Un reloj de intervalo 0 salta cada vez que el interfaz atiende sus eventos: el mayor
        // hueco entre dos saltos es lo más que puede esperar un Escape del usuario.
        QElapsedTimer reloj;
        qint64 ultimo = -1, hueco = 0;
        QTimer atiende;
        atiende.setInterval(0);
        QObject::connect(&atiende, &QTimer::timeout, [&] {
            const qint64 ahora = reloj.elapsed();
            if (ultimo >= 0) hueco = std::max(hueco, ahora - ultimo);
            ultimo = ahora;
        });
        atiende.start();
        reloj.start();
        estado.ResumeTiming();

        OrdenCalcular(*w);
        atiende.stop();
        // Hasta que la orden devuelve el control, tampoco se atiende nada.
        if (ultimo >= 0) hueco = std::max(hueco, reloj.elapsed() - ultimo);
        estado.counters["max_ms_sin_eventos"] =
            std::max<double>(estado.counters["max_ms_sin_eventos"], static_cast<double>(hueco));
        VisorTexto* informe = Informe(*w);
        while (hastaInformeEntero && informe && !informe->Cargado())
            QCoreApplication::processEvents();

        estado.PauseTiming();
        if (!w->P().wKalOK || !informe) estado.SkipWithError("el cálculo no acabó completo");
        estado.counters["informe_lineas"] = informe ? informe->Texto()->blockCount() : 0;
        estado.counters["avisos"] = static_cast<double>(d.mensajes.size());
        w->P().wSave = Verdadero; // nada que preguntar al cerrar
        w.reset();
        estado.ResumeTiming();
    }
}

void CalculoLinea(benchmark::State& estado, bool guardar) {
    const Red& red = LaRed();
    OrdenLinea orden;
    orden.accion = Accion::Calcular;
    orden.ruta = red.ruta;
    orden.noGuardar = !guardar;
    std::ofstream nulo("/dev/null");
    for (auto _ : estado) {
        estado.PauseTiming();
        red.Restaura();
        pruebas::DialogosGuion d;
        estado.ResumeTiming();
        // Los mensajes van a la salida de errores según se escriben, como en una terminal.
        const int codigo = CalculaLinea(orden, red.programa, d, nulo, nulo);
        if (codigo != SalidaCorrecta) estado.SkipWithError("zuv-calculo no acabó bien");
    }
}

} // namespace

BENCHMARK_CAPTURE(CalculoPrograma, HastaElInforme, false)->Unit(benchmark::kMillisecond)->Iterations(3);
BENCHMARK_CAPTURE(CalculoPrograma, HastaElInformeEntero, true)->Unit(benchmark::kMillisecond)->Iterations(3);
BENCHMARK_CAPTURE(CalculoLinea, Guardando, true)->Unit(benchmark::kMillisecond)->Iterations(3);
BENCHMARK_CAPTURE(CalculoLinea, SinGuardar, false)->Unit(benchmark::kMillisecond)->Iterations(3);

BENCHMARK_MAIN();
