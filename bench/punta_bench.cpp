// La punta de un hidrograma largo (el de una cadena de 1000 ramales tiene unos 4000 puntos): uno a
// uno frente a las dos pasadas con AVX2.
#include <benchmark/benchmark.h>

#include <random>
#include <vector>

#include "nucleo/calculo/punta.h"

namespace {

using namespace zuv;

std::vector<float> HidrogramaLargo(int n) {
    std::mt19937 azar(7);
    std::uniform_real_distribution<float> u(0.0f, 1.0f);
    std::vector<float> q(static_cast<std::size_t>(n) + 1);
    for (int i = 1; i <= n; ++i)
        q[static_cast<std::size_t>(i)] = u(azar) * static_cast<float>(i < n / 2 ? i : n - i);
    return q;
}

void BuscaLaPunta(benchmark::State& estado, zuv::Punta (*busca)(int, const float*)) {
    const int n = static_cast<int>(estado.range(0));
    const std::vector<float> q = HidrogramaLargo(n);
    if (busca == BuscaPuntaAvx2 && !HayAvx2()) {
        estado.SkipWithError("la máquina no tiene AVX2");
        return;
    }
    for (auto _ : estado)
        benchmark::DoNotOptimize(busca(n, q.data()));
    estado.SetItemsProcessed(estado.iterations() * n);
}

} // namespace

BENCHMARK_CAPTURE(BuscaLaPunta, UnoAUno, BuscaPuntaUnoAUno)->Arg(40)->Arg(4000);
BENCHMARK_CAPTURE(BuscaLaPunta, Avx2, BuscaPuntaAvx2)->Arg(40)->Arg(4000);

BENCHMARK_MAIN();
