#include <gtest/gtest.h>

#include <cmath>
#include <ostream>
#include <random>

#include "nucleo/catalogo/uniforme.h"

namespace zuv {
namespace {

struct CasoIndice {
    double yqmax, yMax;
    int indice;
};

void PrintTo(const CasoIndice& c, std::ostream* os) {
    *os << c.yqmax << " / " << c.yMax;
}

class IndiceCaudalMaximoTest : public ::testing::TestWithParam<CasoIndice> {};

TEST_P(IndiceCaudalMaximoTest, MediosAlParYDentroDelVector) {
    const auto& c = GetParam();
    EXPECT_EQ(IndiceCaudalMaximo(c.yqmax, c.yMax), c.indice) << c.yqmax << " / " << c.yMax;
}

INSTANTIATE_TEST_SUITE_P(Casos, IndiceCaudalMaximoTest,
                         ::testing::Values(CasoIndice{0.75, 1, 76},  // 75,5 va al par 76
                                           CasoIndice{0.5, 1, 50},   // 50,5 va al par 50
                                           CasoIndice{1.5, 2, 76},   // sólo cuenta el cociente
                                           CasoIndice{0.938, 1, 94}, // 94,3
                                           CasoIndice{1, 1, 100},    // 100,5 va a 100
                                           CasoIndice{0, 1, 1},      // 0,5 va a 0: se queda en 1
                                           CasoIndice{0, 0, 1},      // 0/0
                                           CasoIndice{1, 0, 1},      // 1/0
                                           CasoIndice{3, 1, 101},    // dañado: no pasa del vector
                                           CasoIndice{-1, 1, 1}));

// Vector creciente hasta el punto 76 y decreciente después (como una curva de caudales).
VectorSeccion CurvaPrueba() {
    VectorSeccion v{};
    for (int i = 1; i <= PuntosSeccion; ++i) {
        const double x = (i - 1) / 100.0;
        v[i] = x <= 0.75 ? x * x : 0.5625 - (x - 0.75) * 0.1;
    }
    return v;
}

TEST(BuscaEnVector, ValorMuyPequenoEsElPrimerPunto) {
    const auto v = CurvaPrueba();
    for (const double valor : {0.0, -3.0, 0.00009}) {
        const auto r = BuscaEnVector(valor, 1, 0.75, v);
        EXPECT_EQ(r.indice, 1);
        EXPECT_EQ(r.fraccion, 0);
        EXPECT_EQ(r.desborde, 0);
    }
}

TEST(BuscaEnVector, LimiteDeLaCapacidad) {
    const auto v = CurvaPrueba();
    // Igual al valor del punto de capacidad (76): último tramo, fracción 1, sin desborde.
    auto r = BuscaEnVector(v[76], 1, 0.75, v);
    EXPECT_EQ(r.desborde, 0);
    EXPECT_EQ(r.indice, 75);
    EXPECT_DOUBLE_EQ(r.fraccion, 1.0);
    // Un poco más: desborde en el punto de capacidad con fracción 0.
    r = BuscaEnVector(v[76] * 1.000001, 1, 0.75, v);
    EXPECT_EQ(r.desborde, 1);
    EXPECT_EQ(r.indice, 76);
    EXPECT_EQ(r.fraccion, 0);
}

TEST(BuscaEnVector, TramoLlanoDaFraccionCero) {
    VectorSeccion v{};
    for (int i = 1; i <= PuntosSeccion; ++i)
        v[i] = i;
    // Tramo llano dentro de la curva: el punto hallado tiene el valor buscado y fracción 0.
    v[41] = v[40];
    auto r = BuscaEnVector(v[40], 1, 1, v);
    EXPECT_EQ(r.desborde, 0);
    EXPECT_EQ(v[r.indice], v[40]);
    EXPECT_EQ(r.fraccion, 0);
    // Tramo llano al final (punto de capacidad 76): el último tramo, fracción 0 en su punto inferior.
    v[76] = v[75];
    r = BuscaEnVector(v[75], 1, 0.75, v);
    EXPECT_EQ(r.desborde, 0);
    EXPECT_EQ(r.indice, 75);
    EXPECT_EQ(r.fraccion, 0);
}

TEST(BuscaEnVector, NuncaLeeFueraDelVector) {
    VectorSeccion v{};
    for (int i = 1; i <= PuntosSeccion; ++i)
        v[i] = i;
    // yqmax mayor que yMax (catálogo dañado): el índice de capacidad sería 101.
    auto r = BuscaEnVector(500, 1, 3, v);
    EXPECT_EQ(r.desborde, 1);
    EXPECT_LE(r.indice, 100);
    EXPECT_EQ(Interpola(v, r.indice, r.fraccion), 101.0f);
    r = BuscaEnVector(100.5, 1, 3, v);
    EXPECT_EQ(r.desborde, 0);
    EXPECT_EQ(r.indice, 100);
    EXPECT_DOUBLE_EQ(r.fraccion, 0.5);
    // Vector lleno de NaN: se devuelve algo dentro del vector.
    VectorSeccion nan{};
    nan.fill(std::nan(""));
    r = BuscaEnVector(1, 1, 0.75, nan);
    EXPECT_GE(r.indice, 1);
    EXPECT_LE(r.indice, 100);
}

TEST(BuscaEnVector, CoincideConUnaBusquedaLinealEnCurvasAlAzar) {
    std::mt19937 azar(12345);
    std::uniform_real_distribution<double> paso(0.0, 1.0);
    for (int caso = 0; caso < 2000; ++caso) {
        VectorSeccion v{};
        for (int i = 2; i <= PuntosSeccion; ++i)
            v[i] = v[i - 1] + (paso(azar) < 0.1 ? 0.0 : paso(azar));
        const double yqmax = 0.01 * static_cast<int>(paso(azar) * 100);
        const int hi = IndiceCaudalMaximo(yqmax, 1);
        const double valor = paso(azar) * v[hi] * 1.1;
        const auto r = BuscaEnVector(valor, 1, yqmax, v);
        if (valor < 0.0001) continue;
        if (valor > v[hi]) {
            EXPECT_EQ(r.desborde, 1);
            continue;
        }
        ASSERT_EQ(r.desborde, 0);
        ASSERT_GE(r.indice, 1);
        ASSERT_LE(r.indice, 100);
        EXPECT_LE(v[r.indice], valor);
        EXPECT_GE(v[r.indice + 1], valor);
        EXPECT_NEAR(v[r.indice] + (v[r.indice + 1] - v[r.indice]) * r.fraccion, valor, 1e-9);
    }
}

TEST(Interpola, EnDoblePrecisionYSinSalirDelVector) {
    VectorSeccion v{};
    v[10] = 0.1;
    v[11] = 0.3;
    v[100] = 2.0;
    v[101] = 4.0;
    // Sin redondeo a 32 bits: la velocidad y el llenado de los ramales dependen de estas cifras.
    EXPECT_EQ(Interpola(v, 10, 0.5), 0.1 + (0.3 - 0.1) * 0.5);
    EXPECT_NE(Interpola(v, 10, 0.5), static_cast<double>(static_cast<float>(0.1 + (0.3 - 0.1) * 0.5)));
    EXPECT_EQ(Interpola(v, 10, 0), 0.1);
    EXPECT_EQ(Interpola(v, 10, 1), 0.3);
    EXPECT_EQ(Interpola(v, 100, 0.5), 3.0);
    EXPECT_EQ(Interpola(v, 101, 0.5), 4.0); // índice fuera: el último punto
    EXPECT_EQ(Interpola(v, 0, 0), 0.0);     // índice fuera: el primero
}

TEST(FactorManning, EscalaYPendiente) {
    EXPECT_DOUBLE_EQ(FactorEscala(1.5, 1.0), 1.5);
    EXPECT_EQ(FactorEscala(1.5, 0.0), 0.0);
    // k = 2: 2^(8/3) = 6,3496; √0,01 / 0,013.
    EXPECT_NEAR(FactorManning(2, 0.01, 0.013), std::pow(2.0, 8.0 / 3.0) * 0.1 / 0.013, 1e-12);
    EXPECT_EQ(FactorManning(1, 0.01, 0), 0.0);
    EXPECT_EQ(FactorManning(1, -0.01, 0.013), 0.0);
    EXPECT_TRUE(std::isfinite(FactorManning(0, 0.01, 0.013)));

    SeccionCatalogo s;
    for (int i = 1; i <= PuntosSeccion; ++i)
        s.Arh23[i] = i;
    const auto q = CurvaCaudales(s, 2.5);
    EXPECT_EQ(q[0], 0.0);
    EXPECT_EQ(q[1], 2.5);
    EXPECT_EQ(q[101], 252.5);
}

} // namespace
} // namespace zuv
