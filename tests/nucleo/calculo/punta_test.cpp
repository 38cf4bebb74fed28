// La punta en dos pasadas con AVX2 frente a la búsqueda uno a uno: mismo caudal (en bits), mismo
// punto y mismo aviso de caudales no finitos, con empates, NaN, infinitos y colas de menos de 8.
#include <gtest/gtest.h>

#include <bit>
#include <cmath>
#include <limits>
#include <random>
#include <vector>

#include "nucleo/calculo/punta.h"
#include "tests/comun/casos_azar.h"

namespace zuv {
namespace {

constexpr float kNaN = std::numeric_limits<float>::quiet_NaN();
constexpr float kInf = std::numeric_limits<float>::infinity();

// q[1..n] a partir de los caudales dados (q[0] no cuenta y lleva un valor que no debe ganar).
std::vector<float> Hidrograma(std::initializer_list<float> caudales) {
    // Position 0 holds 1e30, above the flows of the ordinary cases, so a search that starts at 0
    // instead of 1 returns it and fails.
    std::vector<float> q = {1e30f};
    q.insert(q.end(), caudales);
    return q;
}

// Takes the one by one search as the reference. Call it only where AVX2 exists, since it runs that
// version directly; BuscaPunta is checked too, whichever version it picks.
void ComparaConUnoAUno(const std::vector<float>& q, int n, const std::string& caso) {
    const Punta esperada = BuscaPuntaUnoAUno(n, q.data());
    const Punta avx = BuscaPuntaAvx2(n, q.data());
    // Compared by bits because == takes 0 and -0 as equal and a NaN as different from itself.
    EXPECT_EQ(std::bit_cast<std::uint32_t>(avx.caudal), std::bit_cast<std::uint32_t>(esperada.caudal))
        << caso;
    EXPECT_EQ(avx.indice, esperada.indice) << caso;
    EXPECT_EQ(avx.finito, esperada.finito) << caso;
    const Punta elegida = BuscaPunta(n, q.data());
    EXPECT_EQ(elegida.indice, esperada.indice) << caso;
}

TEST(BuscaPunta, CasosDeBorde) {
    struct Caso {
        const char* nombre;
        std::vector<float> q;
        float caudal;
        int indice;
        bool finito;
    };
    // The peak starts at 0 with index 0 and only a greater flow replaces it, so zeros and
    // negatives leave it there and ties keep the first: with 9 at points 4 and 9 the index is 4.
    // An infinity can win but clears finito; a NaN clears it too and never wins.
    const std::vector<Caso> casos = {
        {"vacío", Hidrograma({}), 0.0f, 0, true},
        {"todo cero", Hidrograma({0, 0, 0, 0, 0, 0, 0, 0, 0}), 0.0f, 0, true},
        {"negativos y -0", Hidrograma({-1, -0.0f, -3, -2, -1, -1, -1, -1, -0.5f}), 0.0f, 0, true},
        {"empate en dos grupos: el primero", Hidrograma({0, 0, 2, 0, 0, 0, 0, 0, 0, 2, 2}), 2.0f, 3, true},
        {"empate dentro del grupo", Hidrograma({1, 5, 5, 5, 1, 1, 1, 1}), 5.0f, 2, true},
        {"la mayor en la cola", Hidrograma({1, 1, 1, 1, 1, 1, 1, 1, 1, 7}), 7.0f, 10, true},
        {"cola igual a la del grupo", Hidrograma({1, 1, 1, 9, 1, 1, 1, 1, 9}), 9.0f, 4, true},
        {"un NaN no es punta", Hidrograma({1, kNaN, 0.5f, 0, 0, 0, 0, 0, 0}), 1.0f, 1, false},
        {"sólo NaN", Hidrograma({kNaN, kNaN, kNaN, kNaN, kNaN, kNaN, kNaN, kNaN}), 0.0f, 0, false},
        {"infinito gana", Hidrograma({1, 2, kInf, 3, 0, 0, 0, 0, 0}), kInf, 3, false},
        {"-infinito en la cola", Hidrograma({1, 2, 3, 0, 0, 0, 0, 0, -kInf}), 3.0f, 3, false},
        {"el mayor finito", Hidrograma({1, 2, 3, 0, 0, 0, 0, std::numeric_limits<float>::max()}),
         std::numeric_limits<float>::max(), 8, true},
        {"subnormal", Hidrograma({0, std::numeric_limits<float>::denorm_min()}),
         std::numeric_limits<float>::denorm_min(), 2, true},
    };
    for (const Caso& c : casos) {
        // q[0] is not a flow, so n is one less than the size, and 0 in the empty case.
        const int n = static_cast<int>(c.q.size()) - 1;
        const Punta p = BuscaPunta(n, c.q.data());
        EXPECT_EQ(p.caudal, c.caudal) << c.nombre;
        EXPECT_EQ(p.indice, c.indice) << c.nombre;
        EXPECT_EQ(p.finito, c.finito) << c.nombre;
        if (HayAvx2()) ComparaConUnoAUno(c.q, n, c.nombre);
    }
}

// Muchos hidrogramas al azar de pocos valores distintos (empates frecuentes) y alguno especial.
TEST(BuscaPunta, Avx2IgualQueUnoAUnoAlAzar) {
    if (!HayAvx2()) GTEST_SKIP() << "la máquina no tiene AVX2";
    std::mt19937 azar(21);
    const float valores[] = {0.0f, -0.0f, 0.25f, 0.5f, 1.0f, 1.5f, -1.0f, 3.0e-3f, 2.0f};
    const float raros[] = {kNaN, kInf, -kInf, std::numeric_limits<float>::denorm_min()};
    // Lengths from 0 to 70 give empty input, tails alone and up to eight groups of 8 with a tail
    // of 6.
    std::uniform_int_distribution<int> largo(0, 70), cual(0, 8), raro(0, 3), veces(0, 40);
    for (int k = 0; k < pruebas::CasosAlAzar(20000); ++k) {
        const int n = largo(azar);
        // Positions n+1 to n+7 keep 1e30, so reading a whole group past n shows up as a false
        // peak.
        std::vector<float> q(static_cast<std::size_t>(n) + 8, 1e30f);
        for (int i = 1; i <= n; ++i) {
            const int v = cual(azar);
            q[static_cast<std::size_t>(i)] = veces(azar) == 0 ? raros[raro(azar)] : valores[v] * (1 + k % 3);
        }
        ComparaConUnoAUno(q, n, "caso " + std::to_string(k));
        // The helper uses EXPECT, which does not stop the test, so the loop leaves at the first
        // case that fails.
        if (HasFailure()) return;
    }
}

} // namespace
} // namespace zuv
