// La sección circular y la rectangular guardadas, comparadas con las fórmulas de los manuales.
#include <gtest/gtest.h>

#include <cmath>

#include "nucleo/base/numeros.h"
#include "nucleo/catalogo/catalogo.h"
#include "nucleo/catalogo/operaciones.h"
#include "nucleo/catalogo/uniforme.h"
#include "tests/comun/carpeta_temporal.h"
#include "tests/comun/dialogos_guion.h"

namespace zuv {
namespace {

using pruebas::CarpetaTemporal;

constexpr double n = 0.013; // Manning
constexpr double J = 0.005; // m/m

// Conducto circular lleno hasta y (calado relativo f = y / D), geometría exacta.
struct CirculoExacto {
    double area, perimetro;
};
CirculoExacto Circulo(double D, double f) {
    const double theta = 2 * std::acos(1 - 2 * f);
    return {D * D * (theta - std::sin(theta)) / 8, D * theta / 2};
}
double CaudalManning(double area, double perimetro) {
    return area * std::pow(area / perimetro, 2.0 / 3.0) * std::sqrt(J) / n;
}

class CircularGuardada : public ::testing::Test {
  protected:
    void SetUp() override {
        db_ = AbreCatalogo(dir_ / "Catalogo.mdb");
        ASSERT_TRUE(LeeSeccion(*db_, "C", c_));
    }
    CarpetaTemporal dir_;
    std::unique_ptr<BaseDatos> db_;
    SeccionCatalogo c_;
};

// Caudal a sección llena de Manning, Q = (1/n)·(Pi·D²/4)·(D/4)^(2/3)·√J, a varios tamaños.
// La sección llena no usa la serie del ángulo (f ≥ 1 es exacto); sólo la afecta el redondeo a 5
// decimales de Arh23[101] ≈ 0,31: 3e-5 relativo. Tolerancia 1e-4.
TEST_F(CircularGuardada, CaudalASeccionLlena) {
    for (const double D : {0.3, 1.0, 1.8}) {
        const double k = FactorEscala(D, c_.yMax);
        const auto Q = CurvaCaudales(c_, FactorManning(k, J, n));
        const double manual = (1 / n) * (Pi * D * D / 4) * std::pow(D / 4, 2.0 / 3.0) * std::sqrt(J);
        EXPECT_NEAR(Q[101] / manual, 1.0, 1e-4) << D;
        EXPECT_NEAR(c_.Ahll * k * k, Pi * D * D / 4, 1e-4 * D * D);
        EXPECT_NEAR(c_.Rhll * k, D / 4, 1e-4 * D);
    }
}

// El caudal máximo está hacia 0,938·D y vale 1,0757 veces el lleno. Con 101 puntos el calado de
// caudal máximo es el punto de la rejilla más cercano (paso 0,01·D); allí la serie del ángulo yerra
// menos de 1e-6 rad y el redondeo pesa 3e-5: tolerancia 0,002 en la relación.
TEST_F(CircularGuardada, CaudalMaximoCercaDel94PorCiento) {
    EXPECT_NEAR(c_.yqmax / c_.yMax, 0.938, 0.005);
    const int maximo = static_cast<int>(std::lround(c_.yqmax / c_.yMax * 100)) + 1;
    ASSERT_EQ(c_.yh[maximo], c_.yqmax);
    EXPECT_NEAR(c_.Arh23[maximo] / c_.Arh23[101], 1.0757, 0.002);
    for (int j = 1; j <= PuntosSeccion; ++j)
        EXPECT_LE(c_.Arh23[j], c_.Arh23[maximo]);
    // El punto de capacidad de los cálculos: 100 · 0,94 + 0,5 = 94,5 va al par, 94, un punto por
    // debajo (calado 0,93), con casi el mismo caudal.
    const int capacidad = IndiceCaudalMaximo(c_.yqmax, c_.yMax);
    EXPECT_EQ(capacidad, maximo - 1);
    EXPECT_NEAR(c_.Arh23[capacidad] / c_.Arh23[101], 1.0757, 0.002);
}

// Relaciones de llenado parcial Q/Qll y A/All de los manuales a varios calados. La serie del
// ángulo yerra hasta 1,2e-3 rad cerca de 1/3 y 2/3 del diámetro (de ahí 0,34 y 0,67), lo que mueve
// área y perímetro alrededor de un 0,1 %; el redondeo a 5 decimales pesa mucho menos salvo a
// calados muy pequeños (de ahí el término absoluto). Tolerancia: 0,3 % + 1e-4.
TEST_F(CircularGuardada, RelacionesDeLlenadoParcial) {
    const auto lleno = Circulo(1, 1);
    const double Qll = CaudalManning(lleno.area, lleno.perimetro);
    const auto Q = CurvaCaudales(c_, FactorManning(1, J, n));
    for (const int i : {11, 26, 35, 51, 68, 76, 91}) {
        const double f = (i - 1) / 100.0;
        const auto g = Circulo(1, f);
        const double relacionQ = CaudalManning(g.area, g.perimetro) / Qll;
        const double relacionA = g.area / lleno.area;
        EXPECT_NEAR(Q[i] / Q[101], relacionQ, 3e-3 * relacionQ + 1e-4) << "y/D = " << f;
        EXPECT_NEAR(c_.Ah[i] / c_.Ahll, relacionA, 3e-3 * relacionA + 1e-4) << "y/D = " << f;
    }
    // Por simetría, a media sección el caudal es exactamente la mitad del lleno.
    EXPECT_NEAR(Q[51] / Q[101], 0.5, 1e-4);
}

// Búsqueda como la hacen los cálculos: el calado de un caudal dado, en un tubo de 0,6 m. La
// interpolación lineal entre puntos a 0,006 m añade hasta 1e-4 m; tolerancia 0,002·D.
TEST_F(CircularGuardada, CaladoDeUnCaudalDado) {
    const double D = 0.6;
    const double k = FactorEscala(D, c_.yMax);
    const auto Q = CurvaCaudales(c_, FactorManning(k, J, n));
    for (const double f : {0.2, 0.5, 0.8}) {
        const auto g = Circulo(D, f);
        const double caudal = CaudalManning(g.area, g.perimetro);
        const auto pos = BuscaEnVector(caudal, k * c_.yMax, k * c_.yqmax, Q);
        ASSERT_EQ(pos.desborde, 0);
        const double calado = Interpola(c_.yh, pos.indice, pos.fraccion) * k;
        EXPECT_NEAR(calado / D, f, 0.002) << f;
        const double area = Interpola(c_.Ah, pos.indice, pos.fraccion) * k * k;
        EXPECT_NEAR(caudal / area, caudal / g.area, 0.005 * caudal / g.area) << f;
    }
    // Más que la capacidad: desborde.
    EXPECT_EQ(BuscaEnVector(Q[101] * 1.2, k * c_.yMax, k * c_.yqmax, Q).desborde, 1);
}

// Sección por anchos (0, 1), (1, 1): rectángulo de 1 x 1 m cerrado. Área y, perímetro 1 + 2·y, y
// con la sección llena 4 (solera, paredes y techo). Guardada como el editor: 1e-5 por el redondeo.
TEST(RectanguloPorAnchos, AreaYPerimetroDeLaFormaCerrada) {
    CarpetaTemporal dir;
    auto db = AbreCatalogo(dir / "Catalogo.mdb");
    VectorParametrosSeccion p{};
    ParametrosForma f;
    f.iy[1] = 0, f.ia[1] = 1, f.iy[2] = 1, f.ia[2] = 1;
    ParametrosSeccion(2, SeccionPorAnchos, p, f);
    auto s = SeccionCalculada("rectangulo", SeccionPorAnchos, p);
    RedondeaComoEditor(s);
    pruebas::DialogosGuion dialogos;
    ASSERT_NE(NuevaSeccion(*db, s, dialogos), 0);
    SeccionCatalogo r;
    ASSERT_TRUE(LeeSeccion(*db, "RECTANGULO", r));
    EXPECT_EQ(r.yMax, 1);
    EXPECT_NEAR(r.Ahll, 1, 1e-5);
    EXPECT_NEAR(r.phll, 4, 1e-5);
    EXPECT_NEAR(r.Rhll, 0.25, 1e-5);
    for (int i = 1; i < PuntosSeccion; ++i) {
        const double y = (i - 1) / 100.0;
        EXPECT_NEAR(r.yh[i], y, 1e-5);
        EXPECT_NEAR(r.Ah[i], y, 1e-5);
        EXPECT_NEAR(r.bAncho[i], i == 1 ? 0 : 1, 1e-5);
        EXPECT_NEAR(r.Arh23[i], y * std::pow(y / (1 + 2 * y), 2.0 / 3.0), 1e-5);
    }
    // Lleno, el techo mojado hace caer el caudal: el máximo queda justo por debajo.
    EXPECT_NEAR(r.Arh23[101], std::pow(0.25, 2.0 / 3.0), 1e-5);
    EXPECT_NEAR(r.yqmax, 0.99, 1e-5);
}

} // namespace
} // namespace zuv
