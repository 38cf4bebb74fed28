// Dimensionado de un ramal libre: recorrido de pendientes paso a paso frente a la búsqueda por
// grupos del motor: pendientes de 0.01 % a 5 %, 10 m/s en tubos de más de 1 m y caudales de 5 l/s a
// 5 m3/s.
#include <benchmark/benchmark.h>

#include <cmath>
#include <vector>

#include "nucleo/calculo/dimensiona.h"
#include "tests/nucleo/calculo/dimensiona_literal.h"
#include "tests/nucleo/calculo/secciones_prueba.h"

namespace {

using namespace zuv;

const SeccionCatalogo& Circulo() {
    static const SeccionCatalogo s = pruebas::SeccionCircular(1.0, true);
    return s;
}

std::vector<double> Caudales() {
    std::vector<double> q;
    for (int i = 0; i < 40; ++i)
        q.push_back(0.005 * std::pow(1000.0, i / 39.0));
    return q;
}

template <bool Literal> void Dimensionado(benchmark::State& estado) {
    const std::vector<double> caudales = Caudales();
    const double llenado = estado.range(0) / 100.0;
    const double vmax = static_cast<double>(estado.range(1));
    std::size_t i = 0;
    for (auto _ : estado) {
        float S = 0.5f;
        double T = 0.4;
        std::int16_t exito = 0;
        const double Q = caudales[i++ % caudales.size()];
        if constexpr (Literal)
            pruebas::DimensionaRamalLiteral(1, 1, llenado, 0, 0.01, 5, 0.15, 0, vmax, 10, "C", Circulo(), Q,
                                            0.013, S, T, exito);
        else
            DimensionaRamal(1, 1, llenado, 0, 0.01, 5, 0.15, 0, vmax, 10, "C", Circulo(), Q, 0.013, S, T,
                            exito);
        benchmark::DoNotOptimize(S);
        benchmark::DoNotOptimize(T);
    }
    estado.SetItemsProcessed(static_cast<std::int64_t>(estado.iterations()));
}

void DimensionaPasoAPaso(benchmark::State& e) {
    Dimensionado<true>(e);
}
void DimensionaPorGrupos(benchmark::State& e) {
    Dimensionado<false>(e);
}

} // namespace

// Argumentos: llenado máximo (%) y velocidad máxima de los tubos de hasta 1 m (m/s).
BENCHMARK(DimensionaPasoAPaso)->Args({100, 6})->Args({70, 6})->Args({100, 3})->Unit(benchmark::kMicrosecond);
BENCHMARK(DimensionaPorGrupos)->Args({100, 6})->Args({70, 6})->Args({100, 3})->Unit(benchmark::kMicrosecond);
