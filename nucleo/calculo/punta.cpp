#include "nucleo/calculo/punta.h"

#include <cmath>

#if defined(__x86_64__) && defined(__GNUC__)
#include <immintrin.h>
#define ZUV_AVX2 1
#endif

namespace zuv {

Punta BuscaPuntaUnoAUno(int n, const float* q) {
    Punta p;
    for (int i = 1; i <= n; ++i) {
        p.finito = p.finito && std::isfinite(q[i]);
        if (q[i] > p.caudal) {
            p.caudal = q[i];
            p.indice = i;
        }
    }
    return p;
}

#ifdef ZUV_AVX2

bool HayAvx2() {
    static const bool hay = __builtin_cpu_supports("avx2");
    return hay;
}

// Primera pasada: la mayor de 8 en 8 con max(v, m), que da m si v no es mayor (también si v es
// NaN), como el "si es mayor" de la forma uno a uno; y si todos son finitos (|v| <= máximo).
// Segunda: el primer punto igual a esa mayor. Sin sumas ni productos: los mismos bits.
__attribute__((target("avx2"))) Punta BuscaPuntaAvx2(int n, const float* q) {
    const __m256 signo = _mm256_set1_ps(-0.0f);
    const __m256 maximo = _mm256_set1_ps(__FLT_MAX__);
    __m256 mayor = _mm256_setzero_ps();
    __m256 finitos = _mm256_castsi256_ps(_mm256_set1_epi32(-1));
    int i = 1;
    for (; i + 7 <= n; i += 8) {
        const __m256 v = _mm256_loadu_ps(q + i);
        mayor = _mm256_max_ps(v, mayor);
        finitos = _mm256_and_ps(finitos, _mm256_cmp_ps(_mm256_andnot_ps(signo, v), maximo, _CMP_LE_OQ));
    }
    alignas(32) float m[8];
    _mm256_store_ps(m, mayor);
    Punta p;
    p.finito = _mm256_movemask_ps(finitos) == 0xFF;
    for (const float x : m)
        if (x > p.caudal) p.caudal = x;
    for (int j = i; j <= n; ++j) {
        p.finito = p.finito && std::isfinite(q[j]);
        if (q[j] > p.caudal) p.caudal = q[j];
    }
    if (!(p.caudal > 0.0f)) return p;

    const __m256 buscado = _mm256_set1_ps(p.caudal);
    for (i = 1; i + 7 <= n; i += 8) {
        const int iguales = _mm256_movemask_ps(_mm256_cmp_ps(_mm256_loadu_ps(q + i), buscado, _CMP_EQ_OQ));
        if (iguales != 0) {
            p.indice = i + __builtin_ctz(static_cast<unsigned>(iguales));
            return p;
        }
    }
    for (; i <= n; ++i)
        if (q[i] == p.caudal) {
            p.indice = i;
            break;
        }
    return p;
}

#else

bool HayAvx2() {
    return false;
}

Punta BuscaPuntaAvx2(int n, const float* q) {
    return BuscaPuntaUnoAUno(n, q);
}

#endif

Punta BuscaPunta(int n, const float* q) {
    return HayAvx2() ? BuscaPuntaAvx2(n, q) : BuscaPuntaUnoAUno(n, q);
}

} // namespace zuv
