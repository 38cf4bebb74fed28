// El registro del dimensionado cuesta sólo cuando se pide: el cálculo completo de redes con todos
// los tamaños y pendientes libres sin observador (como siempre) y con el registro que guarda la
// explicación, y la búsqueda de un ramal suelto con y sin él.
#include <benchmark/benchmark.h>

#include <cmath>
#include <vector>

#include "nucleo/calculo/calculo.h"
#include "nucleo/calculo/dimensiona.h"
#include "nucleo/catalogo/catalogo.h"
#include "nucleo/informes/informe_red.h"
#include "nucleo/resultados/registro_dimensionado.h"
#include "tests/comun/carpeta_temporal.h"
#include "tests/comun/red_azar.h"
#include "tests/nucleo/calculo/secciones_prueba.h"

namespace {

using namespace zuv;

// Discards the messages and answers that nobody has interrupted, so neither output nor user input
// gets into the timings.
class AvisadorMudo : public Avisador {
  public:
    void Anade(const std::string&) override {}
    bool Interrumpido() override { return false; }
};

// Both variants copy the model, build a recorder and walk it after the run; only the assignment to
// e.observador differs, so the gap between their times is the price of recording. The model and
// the catalogue are prepared once, outside the timed loop.
void Calculo(benchmark::State& estado, std::int16_t ramales, bool conRegistro) {
    pruebas::CarpetaTemporal carpeta;
    const Proyecto modelo = pruebas::ArbolDeMedida(ramales, 1);
    auto catalogo = AbreCatalogo(carpeta / "Catalogo.mdb");
    AvisadorMudo avisador;
    std::size_t tamanos = 0;
    for (auto _ : estado) {
        // A fresh copy gives each pass the same starting data, whatever the calculation writes
        // into p.
        Proyecto p = modelo;
        FijaDirAplicacion(p, carpeta.Ruta());
        RegistroDimensionado registro;
        Ejecucion e(p, *catalogo, avisador, EscribeInformeRed);
        if (conRegistro) e.observador = &registro;
        if (EjecutaCalculo(e).error != 0) estado.SkipWithError("el cálculo no acabó completo");
        // Set back to zero on each pass, so the counter reports the sizes noted in one calculation
        // and not a sum that grows with the iterations.
        tamanos = 0;
        for (std::int16_t k = 1; k <= p.NumRamales; ++k)
            for (const DimensionadoDeRamal& d : registro.Dimensionados(k))
                tamanos += d.tamanos.size();
    }
    estado.counters["tamanos_anotados"] = static_cast<double>(tamanos);
}

void Busqueda(benchmark::State& estado, bool conRegistro) {
    static const SeccionCatalogo circulo = pruebas::SeccionCircular(1.0, true);
    std::vector<double> caudales;
    // Flows spaced by a constant ratio: i = 0 gives 0.005 and i = 39 gives 0.005 * 1000 = 5.
    for (int i = 0; i < 40; ++i)
        caudales.push_back(0.005 * std::pow(1000.0, i / 39.0));
    std::size_t i = 0;
    // Each pass takes the next of the 40 flows and wraps round, so the time is an average over
    // small and large ones. The recorder is new each time and does not pile up earlier searches.
    for (auto _ : estado) {
        RegistroDimensionado registro;
        // S, T and exito are passed as variables, so they are set again to keep one search from
        // starting with the values of the previous one.
        float S = 0.5f;
        double T = 0.4;
        std::int16_t exito = 0;
        DimensionaRamal(1, 1, 0.7, 0, 0.01, 5, 0.15, 0, 6, 10, "C", circulo, caudales[i++ % caudales.size()],
                        0.013, S, T, exito, conRegistro ? &registro : nullptr);
        benchmark::DoNotOptimize(S);
        benchmark::DoNotOptimize(T);
    }
}

} // namespace

BENCHMARK_CAPTURE(Calculo, Arbol1000SinRegistro, 1000, false)->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(Calculo, Arbol1000ConRegistro, 1000, true)->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(Calculo, Arbol4000SinRegistro, 4000, false)->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(Calculo, Arbol4000ConRegistro, 4000, true)->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(Busqueda, SinRegistro, false)->Unit(benchmark::kMicrosecond);
BENCHMARK_CAPTURE(Busqueda, ConRegistro, true)->Unit(benchmark::kMicrosecond);

BENCHMARK_MAIN();
