#include <gtest/gtest.h>

#include <cmath>
#include <ostream>

#include "nucleo/calculo/dimensiona.h"
#include "nucleo/colector/colector.h"
#include "nucleo/colector/textos_colector.h"
#include "tests/comun/catalogo_prueba.h"

namespace zuv {
namespace {

using pruebas::CatalogoPrueba;

constexpr std::array<float, 17> SerieCircular = {0.15f, 0.20f, 0.25f, 0.30f, 0.40f, 0.50f,
                                                 0.60f, 0.80f, 1.00f, 1.20f, 1.40f, 1.50f,
                                                 1.60f, 1.80f, 2.00f, 2.50f, 3.00f};

// Caudal a sección llena de un círculo de diámetro d (m) con Manning: A·Rh^(2/3)·√J/n, J en %.
double CaudalLlenoCirculo(double d, double J, double n) {
    const double A = M_PI * d * d / 4;
    return A * std::pow(d / 4, 2.0 / 3.0) * std::sqrt(J / 100) / n;
}

SeccionCatalogo Lee(BaseDatos& db, const std::string& nombre) {
    SeccionCatalogo s;
    EXPECT_TRUE(LeeSeccion(db, nombre, s)) << nombre;
    return s;
}

TEST(ResultadosColector, SeccionLlenaEscaladaComoManning) {
    CatalogoPrueba cat;
    auto db = cat.Abre();
    const SeccionCatalogo c = Lee(*db, "C");
    for (const double D : {0.3, 0.5, 1.0, 2.5}) {
        const auto r = ResultadosColector(D, 0.01, 0.8, 0.013, c);
        const double Qll = CaudalLlenoCirculo(D, 0.8, 0.013);
        EXPECT_NEAR(r.Qll, Qll, 1e-12 * Qll) << D;
        EXPECT_NEAR(r.Vll, Qll / (M_PI * D * D / 4), 1e-9) << D;
        // El caudal máximo de un círculo es un 7 % mayor que el lleno, cerca del 94 % de la altura.
        EXPECT_NEAR(r.Qmax / r.Qll, 1.07, 0.01) << D;
        EXPECT_NEAR(r.yqmax / D, 0.94, 0.011) << D;
    }
    // Tamaño 0: la sección del catálogo (1 m).
    const auto r = ResultadosColector(0, 0.01, 0.8, 0.013, c);
    EXPECT_NEAR(r.Qll, CaudalLlenoCirculo(1, 0.8, 0.013), 1e-12);
}

TEST(ResultadosColector, LlenadoYVelocidadDelCaudal) {
    CatalogoPrueba cat;
    auto db = cat.Abre();
    const SeccionCatalogo c = Lee(*db, "C");
    const double D = 0.6, J = 0.5, n = 0.013;
    const double Qll = CaudalLlenoCirculo(D, J, n);

    // Con el caudal lleno un círculo va al 82 % de su altura, más deprisa que lleno.
    auto r = ResultadosColector(D, Qll, J, n, c);
    EXPECT_EQ(r.desborde, 0);
    EXPECT_NEAR(r.llenado, 82, 1.5);
    EXPECT_GT(r.V, r.Vll);
    // Qll/10 va a unas dos terceras partes de la velocidad a sección llena y Qll/100 a poco más de un tercio.
    EXPECT_NEAR(r.V10 / r.Vll, 0.68, 0.05);
    EXPECT_NEAR(r.V100 / r.Vll, 0.36, 0.05);

    // Sin caudal: calado, llenado y velocidad nulos.
    r = ResultadosColector(D, 0, J, n, c);
    EXPECT_EQ(r.desborde, 0);
    EXPECT_EQ(r.llenado, 0);
    EXPECT_EQ(r.V, 0);

    // Por encima de la capacidad: proporción del caudal lleno y velocidad con el área llena.
    const double Qmax = ResultadosColector(D, 0, J, n, c).Qmax;
    r = ResultadosColector(D, 1.25 * Qmax, J, n, c);
    EXPECT_EQ(r.desborde, 1);
    EXPECT_DOUBLE_EQ(r.llenado, 100 * 1.25 * Qmax / Qll);
    EXPECT_NEAR(r.V, 1.25 * Qmax / (M_PI * D * D / 4), 1e-9);
}

// Primer tamaño de la serie circular que lleva el caudal a esa pendiente sin desbordar.
float PrimerTamanoQueLleva(const SeccionCatalogo& c, double Q, double J) {
    for (const float D : SerieCircular)
        if (ResultadosColector(D, Q, J, 0.013, c).desborde == 0) return D;
    return 0;
}

struct CasoColector {
    const char* que;
    CajasColector cajas;
    std::int16_t codigo;
    float D; // 0: se comprueba aparte
    float J; // 0: se comprueba aparte
};

// Sin esto GoogleTest vuelca el caso en bytes en cada línea del registro de ctest.
void PrintTo(const CasoColector& caso, std::ostream* os) {
    *os << caso.que;
}

class DimensionaColectorTest : public ::testing::TestWithParam<CasoColector> {};

TEST_P(DimensionaColectorTest, TamanoPendienteYCodigo) {
    const auto& caso = GetParam();
    CatalogoPrueba cat;
    auto db = cat.Abre();
    CajasColector cajas = caso.cajas;
    CompletaCajas(cajas);
    Colector c = LeeCajas(cajas);
    EXPECT_EQ(DimensionaColector(*db, c), caso.codigo) << caso.que;
    EXPECT_EQ(c.codigo, caso.codigo);
    if (caso.D > 0) {
        EXPECT_FLOAT_EQ(c.D, caso.D) << caso.que;
    }
    if (caso.J > 0) {
        EXPECT_FLOAT_EQ(c.J, caso.J) << caso.que;
    }
}

INSTANTIATE_TEST_SUITE_P(
    Casos, DimensionaColectorTest,
    ::testing::Values(
        // Todo vacío: sin caudal se toman el primer tamaño y la pendiente más baja.
        CasoColector{"vacias", {"", "", "", "", ""}, ColectorCorrecto, 0.15f, 0.02f},
        CasoColector{"sin seccion", {"0.1", "NOESTA", "0.3", "0.5", ""}, ColectorSinSeccion, 0.3f, 0.5f},
        // Fuera de las series: siempre su propia altura.
        CasoColector{"marco con tamano", {"0.5", "m1", "0.5", "0.5", ""}, ColectorCorrecto, 1.2f, 0.5f},
        CasoColector{"marco sin tamano", {"0.5", "M1", "0", "0.5", ""}, ColectorCorrecto, 1.2f, 0.5f},
        CasoColector{"galeria", {"1", "G1", "9", "0.3", ""}, ColectorCorrecto, 2.8f, 0.3f},
        // Un caudal que no lleva ningún tamaño: el mayor de la serie a la pendiente máxima.
        CasoColector{"exceso serie", {"100", "C", "0", "0", ""}, ColectorExceso, 3.0f, 1.5f},
        CasoColector{"exceso ovoide", {"100", "O", "0", "0.5", ""}, ColectorExceso, 2.1f, 0.5f},
        // Un tamaño a menos de 5 cm de la serie se conserva; más lejos se dimensiona.
        CasoColector{
            "tamano cerca de la serie", {"0", "C", "0.31", "0.5", ""}, ColectorCorrecto, 0.31f, 0.5f},
        CasoColector{
            "tamano lejos de la serie", {"0", "C", "0.33", "0.5", ""}, ColectorCorrecto, 0.15f, 0.5f},
        CasoColector{
            "tamano mayor que la serie", {"0", "C", "3.5", "0.5", ""}, ColectorCorrecto, 0.15f, 0.5f},
        // Pendiente: hasta 0,01 % se dimensiona; se toma con 3 decimales.
        CasoColector{"pendiente 0.005", {"0", "C", "0.3", "0.005", ""}, ColectorCorrecto, 0.3f, 0.02f},
        CasoColector{"pendiente 0.01", {"0", "C", "0.3", "0.01", ""}, ColectorCorrecto, 0.3f, 0.02f},
        CasoColector{"pendiente 0.011", {"0", "C", "0.3", "0.011", ""}, ColectorCorrecto, 0.3f, 0.011f},
        CasoColector{"pendiente 0.1234", {"0.01", "C", "0.3", "0.1234", ""}, ColectorCorrecto, 0.3f, 0.123f},
        // Un tamaño fijo con la pendiente libre que no lleva el caudal con ninguna pendiente se
        // queda con su tamaño (no con el de la sección del catálogo) y la pendiente máxima.
        CasoColector{"tamano fijo insuficiente", {"100", "C", "0.3", "0", ""}, ColectorExceso, 0.3f, 1.5f},
        // Si ningún tamaño baja de 5 m/s sin desbordar, la búsqueda falla pero el mayor tamaño a la
        // pendiente máxima lleva el caudal: se dan sus resultados sin error.
        CasoColector{"velocidad inalcanzable", {"40", "C", "0", "0", ""}, ColectorCorrecto, 3.0f, 1.5f},
        // Tamaño y pendiente fijos: sólo se calcula.
        CasoColector{"todo fijo con exceso", {"5", "C", "0.3", "1", ""}, ColectorExceso, 0.3f, 1.0f}),
    [](const auto& info) {
        std::string n = info.param.que;
        for (char& ch : n)
            if (!std::isalnum(static_cast<unsigned char>(ch))) ch = '_';
        return n;
    });

TEST(DimensionaColector, EligeElPrimerTamanoQueLleva) {
    CatalogoPrueba cat;
    auto db = cat.Abre();
    const SeccionCatalogo c = Lee(*db, "C");
    // Pendiente libre: la más alta del intervalo mientras la velocidad no pase de 5 m/s.
    for (const float Q : {0.02f, 0.1f, 0.7f, 3.0f}) {
        Colector col{"C", Q, 0, 0, 0.013f, {}, 0};
        ASSERT_EQ(DimensionaColector(*db, col), ColectorCorrecto) << Q;
        EXPECT_FLOAT_EQ(col.D, PrimerTamanoQueLleva(c, Q, 1.5)) << Q;
        EXPECT_FLOAT_EQ(col.J, 1.5f) << Q;
        EXPECT_LE(col.resultados.V, 5.0);
    }
    // Pendiente fija.
    for (const float Q : {0.05f, 0.4f}) {
        Colector col{"C", Q, 0, 0.5f, 0.013f, {}, 0};
        ASSERT_EQ(DimensionaColector(*db, col), ColectorCorrecto) << Q;
        EXPECT_FLOAT_EQ(col.D, PrimerTamanoQueLleva(c, Q, 0.5)) << Q;
        EXPECT_FLOAT_EQ(col.J, 0.5f);
    }
    // Un tamaño fijo de la serie que no basta pasa a los siguientes si la pendiente está libre.
    Colector col{"C", 0.5f, 0.3f, 0, 0.013f, {}, 0};
    ASSERT_EQ(DimensionaColector(*db, col), ColectorCorrecto);
    EXPECT_FLOAT_EQ(col.D, PrimerTamanoQueLleva(c, 0.5, 1.5));
}

TEST(DimensionaColector, BajaLaPendienteHastaLaVelocidadMaxima) {
    CatalogoPrueba cat;
    auto db = cat.Abre();
    // 30 m3/s en 2,5 m desbordan antes de bajar de 5 m/s; en 3 m, a 1,5 % irían a más de 5 m/s.
    Colector col{"C", 30, 0, 0, 0.013f, {}, 0};
    ASSERT_EQ(DimensionaColector(*db, col), ColectorCorrecto);
    EXPECT_FLOAT_EQ(col.D, 3.0f);
    EXPECT_LT(col.J, 1.5f);
    EXPECT_GT(col.J, 0.02f);
    EXPECT_LE(col.resultados.V, 5.0);
    const SeccionCatalogo c = Lee(*db, "C");
    EXPECT_GT(ResultadosColector(3.0, 30, col.J + 0.001, 0.013, c).V, 5.0);
}

TEST(DimensionaColector, ManningPorDefecto) {
    CatalogoPrueba cat;
    auto db = cat.Abre();
    for (const float n : {0.0f, -0.02f}) {
        Colector col{"C", 0.1f, 0.5f, 0.5f, n, {}, 0};
        DimensionaColector(*db, col);
        EXPECT_FLOAT_EQ(col.n, 0.013f);
    }
}

} // namespace
} // namespace zuv
