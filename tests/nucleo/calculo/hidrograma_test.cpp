/*
 * Checks how a hydrograph is built for one catchment, interpolated at a given time and added to
 * another. Hydrographs are pairs of time and flow vectors where slot 0 holds a zero origin and the
 * n real points sit in 1 to n, so each vector has n + 1 elements. Worked examples with
 * hand-computed values come first. Random hydrographs then go through both the engine functions
 * and the literal forms, and the results must agree bit for bit. The in-place sum overwrites its
 * first operand and its point count, so copies for the literal form are taken beforehand.
 */
#include <gtest/gtest.h>

#include <bit>
#include <cmath>
#include <cstdint>
#include <random>

#include "nucleo/calculo/hidrograma.h"
#include "tests/comun/casos_azar.h"
#include "tests/nucleo/calculo/hidrograma_literal.h"

namespace zuv {
namespace {

using pruebas::InterpolaLiteral;
using pruebas::SumaLiteral;

TEST(HidrogramaCuenca, LluviaMasCortaQueElTiempoDeEscorrentia) {
    std::vector<float> t, q;
    // With 5 of rain against a runoff time of 10, the rise ends at the smaller value, 5, the
    // plateau lasts until the larger, 10, and the flow ends at their sum, 15. The peak is 0.2 ·
    // 5/10 = 0.1.
    HidrogramaCuenca(5.0f, 200.0, 2.0f, 0.5f, 10.0f, t, q);
    EXPECT_EQ(t, (std::vector<float>{0, 0, 5, 10, 15}));
    // La mitad de C·A·I/1000 = 0,2 m3/s, en meseta.
    EXPECT_FLOAT_EQ(q[2], 0.1f);
    EXPECT_EQ(q[2], q[3]);
    EXPECT_EQ(q[1], 0.0f);
    EXPECT_EQ(q[4], 0.0f);
}

TEST(HidrogramaCuenca, LluviaMasLargaYTriangulo) {
    std::vector<float> t, q;
    // Here the rain outlasts the runoff time, so the full 0.8 · 1 · 100 / 1000 = 0.08 is reached
    // at 10 and held until 30.
    HidrogramaCuenca(30.0f, 100.0, 1.0f, 0.8f, 10.0f, t, q);
    EXPECT_EQ(t, (std::vector<float>{0, 0, 10, 30, 40}));
    EXPECT_FLOAT_EQ(q[2], 0.08f);
    // Equal durations shrink the plateau to nothing, yet the point count stays at four: the peak
    // appears twice, at time 10.
    HidrogramaCuenca(10.0f, 100.0, 1.0f, 0.8f, 10.0f, t, q);
    EXPECT_EQ(t, (std::vector<float>{0, 0, 10, 10, 20}));
    EXPECT_FLOAT_EQ(q[3], 0.08f);
}

TEST(InterpolaHidrograma, PuntosDeLaDefinicion) {
    // Trasladado: primer tiempo 3; antes sube desde (0, 0).
    const std::vector<float> t = {0, 3, 5, 5, 9}, q = {0, 2, 4, 1, 0};
    struct Caso {
        float x, q;
    };
    // At the repeated time 5 the later point wins, giving 1 and not 4, because the segment used is
    // the one ending at the first time strictly greater than x. At 7 that segment runs from (5, 1)
    // to (9, 0), hence 0.5.
    for (const Caso c : {Caso{1.5f, 1.0f}, Caso{3.0f, 2.0f}, Caso{4.0f, 3.0f}, Caso{5.0f, 1.0f},
                         Caso{7.0f, 0.5f}, Caso{9.0f, 0.0f}, Caso{20.0f, 0.0f}, Caso{0.0f, 0.0f}})
        EXPECT_EQ(InterpolaHidrograma(4, t, q, c.x), c.q) << c.x;
    // Tras el último punto conserva su caudal.
    const std::vector<float> t2 = {0, 1, 2}, q2 = {0, 1, 0.5f};
    EXPECT_EQ(InterpolaHidrograma(2, t2, q2, 8.0f), 0.5f);
}

TEST(SumaHidrogramas, IgualesDanTiemposRepetidos) {
    // Dos hidrogramas de subcuenca iguales más el propio: 12 puntos y la punta triple.
    std::vector<float> t, q, tu, qu;
    HidrogramaCuenca(30.0f, 100.0, 1.0f, 0.8f, 10.0f, t, q);
    HidrogramaCuenca(30.0f, 100.0, 1.0f, 0.8f, 10.0f, tu, qu);
    int n = 4;
    // n is updated by the call, from 4 to 8 here and to 12 in the next one, since coinciding times
    // are kept and not merged.
    SumaHidrogramas(n, t, q, 4, tu, qu);
    SumaHidrogramas(n, t, q, 4, tu, qu);
    ASSERT_EQ(n, 12);
    EXPECT_EQ(t, (std::vector<float>{0, 0, 0, 0, 10, 10, 10, 30, 30, 30, 40, 40, 40}));
    // Each of the three hydrographs contributes 0.08 at both ends of the plateau, times 10 and 30.
    for (const int i : {4, 5, 6, 7, 8, 9})
        EXPECT_FLOAT_EQ(q[static_cast<std::size_t>(i)], 0.24f) << i;
    for (const int i : {1, 2, 3, 10, 11, 12})
        EXPECT_EQ(q[static_cast<std::size_t>(i)], 0.0f) << i;
}

// Hidrograma al azar: tiempos no decrecientes con repeticiones y caudales con ceros.
void AlAzar(std::mt19937& azar, int n, std::vector<float>& t, std::vector<float>& q) {
    std::uniform_real_distribution<float> paso(0.0f, 5.0f), caudal(0.0f, 3.0f);
    std::uniform_int_distribution<int> dado(0, 5);
    t.assign(static_cast<std::size_t>(n) + 1, 0.0f);
    q.assign(static_cast<std::size_t>(n) + 1, 0.0f);
    float ahora = dado(azar) == 0 ? 0.0f : paso(azar);
    for (int i = 1; i <= n; ++i) {
        t[static_cast<std::size_t>(i)] = ahora;
        q[static_cast<std::size_t>(i)] = dado(azar) == 0 ? 0.0f : caudal(azar);
        const int d = dado(azar);
        if (d == 1) continue;                                           // tiempo repetido
        // Rounding after adding 1 moves forward by at least 0.5, so times never decrease: 2.4
        // becomes 3.
        ahora = d == 2 ? std::round(ahora + 1.0f) : ahora + paso(azar); // a veces enteros que coinciden
    }
}

TEST(SumaHidrogramas, IgualQueLaFormaLiteralEnCasosAlAzar) {
    std::mt19937 azar(7);
    std::uniform_int_distribution<int> puntos(1, 40);
    for (int caso = 0; caso < 20000; ++caso) {
        std::vector<float> ta, qa, tb, qb;
        int na = puntos(azar);
        const int nb = puntos(azar);
        AlAzar(azar, na, ta, qa);
        AlAzar(azar, nb, tb, qb);
        std::vector<float> tl = ta, ql = qa;
        int nl = na;
        // La interpolación rápida da lo mismo en cada punto, en medio y fuera.
        for (int i = 0; i <= na; ++i) {
            // Exact times exercise the tie rule at repeated points; the 0.37 shift falls between
            // points or, after the last one, beyond the end.
            for (const float x : {ta[static_cast<std::size_t>(i)], ta[static_cast<std::size_t>(i)] + 0.37f}) {
                const float r = InterpolaHidrograma(na, ta, qa, x), l = InterpolaLiteral(na, ta, qa, x);
                // Comparing bits also tells 0.0 from -0.0, which a plain float comparison treats
                // as equal.
                ASSERT_EQ(std::bit_cast<std::uint32_t>(r), std::bit_cast<std::uint32_t>(l)) << caso;
            }
        }
        SumaHidrogramas(na, ta, qa, nb, tb, qb);
        SumaLiteral(nl, tl, ql, nb, tb, qb);
        ASSERT_EQ(na, nl);
        // na already holds the combined count, so this covers the whole merged hydrograph, slot 0
        // included.
        for (int i = 0; i <= na; ++i) {
            ASSERT_EQ(std::bit_cast<std::uint32_t>(ta[static_cast<std::size_t>(i)]),
                      std::bit_cast<std::uint32_t>(tl[static_cast<std::size_t>(i)]))
                << caso;
            ASSERT_EQ(std::bit_cast<std::uint32_t>(qa[static_cast<std::size_t>(i)]),
                      std::bit_cast<std::uint32_t>(ql[static_cast<std::size_t>(i)]))
                << caso;
        }
    }
}

// Como los de una red: uno corto (la subcuenca) y otro largo (lo que llega, trasladado), que
// empieza antes, dentro o después del corto; tiempos enteros que coinciden entre los dos, repetidos
// dentro de cada uno, y caudales nulos, de cero negativo o negativos.
void AlAzarLargo(std::mt19937& azar, int n, float desde, std::vector<float>& t, std::vector<float>& q) {
    std::uniform_real_distribution<float> paso(0.0f, 3.0f), caudal(-0.5f, 3.0f);
    std::uniform_int_distribution<int> dado(0, 9);
    t.assign(static_cast<std::size_t>(n) + 1, 0.0f);
    q.assign(static_cast<std::size_t>(n) + 1, 0.0f);
    float ahora = desde;
    for (int i = 1; i <= n; ++i) {
        const int d = dado(azar);
        t[static_cast<std::size_t>(i)] = ahora;
        q[static_cast<std::size_t>(i)] = d == 0 ? 0.0f : d == 1 ? -0.0f : caudal(azar);
        const int e = dado(azar);
        if (e == 0) continue; // tiempo repetido
        // The next whole number is strictly later even from a whole time: 7.3 and 7.0 both give 8.
        ahora = e == 1 ? std::floor(ahora) + 1.0f : ahora + paso(azar);
    }
}

TEST(SumaHidrogramas, IgualQueLaFormaLiteralConTramosLargos) {
    std::mt19937 azar(11);
    std::uniform_int_distribution<int> corto(1, 8), largo(1, 300);
    std::uniform_real_distribution<float> inicio(-5.0f, 40.0f);
    for (int caso = 0; caso < pruebas::CasosAlAzar(4000); ++caso) {
        std::vector<float> ta, qa, tb, qb;
        // Alternating the long operand tests both argument orders, since the sum merges a and b
        // but stores the result in a.
        const bool corto_primero = caso % 2 == 0;
        int na = corto_primero ? corto(azar) : largo(azar);
        const int nb = corto_primero ? largo(azar) : corto(azar);
        AlAzarLargo(azar, na, std::floor(inicio(azar)), ta, qa);
        AlAzarLargo(azar, nb, caso % 3 == 0 ? std::floor(inicio(azar)) : inicio(azar), tb, qb);
        std::vector<float> tl = ta, ql = qa;
        int nl = na;
        // La suma escrita aparte deja a y b como estaban.
        std::vector<float> ts(static_cast<std::size_t>(na + nb) + 1), qs = ts;
        // This must run before the in-place sum, which changes na, ta and qa. The output buffers
        // are sized by the caller to na + nb + 1.
        ASSERT_EQ(SumaHidrogramasEn(na, ta.data(), qa.data(), nb, tb.data(), qb.data(), ts.data(), qs.data()),
                  na + nb);
        SumaHidrogramas(na, ta, qa, nb, tb, qb);
        SumaLiteral(nl, tl, ql, nb, tb, qb);
        ASSERT_EQ(na, nl);
        for (int i = 0; i <= na; ++i) {
            const auto k = static_cast<std::size_t>(i);
            ASSERT_EQ(std::bit_cast<std::uint32_t>(ta[k]), std::bit_cast<std::uint32_t>(tl[k]))
                << caso << " " << i;
            ASSERT_EQ(std::bit_cast<std::uint32_t>(qa[k]), std::bit_cast<std::uint32_t>(ql[k]))
                << caso << " " << i;
            ASSERT_EQ(std::bit_cast<std::uint32_t>(ts[k]), std::bit_cast<std::uint32_t>(tl[k]))
                << caso << " " << i;
            ASSERT_EQ(std::bit_cast<std::uint32_t>(qs[k]), std::bit_cast<std::uint32_t>(ql[k]))
                << caso << " " << i;
        }
    }
}

} // namespace
} // namespace zuv
