#include <gtest/gtest.h>

#include <cmath>

#include "nucleo/calculo/hidraulica.h"
#include "tests/nucleo/calculo/secciones_prueba.h"

namespace zuv {
namespace {

using pruebas::Pi;

// Manning a sección llena de un círculo: Q = (1/n)·(πD²/4)·(D/4)^(2/3)·√J.
double CaudalLlenoCirculo(double D, double J, double n) {
    return (1 / n) * (Pi * D * D / 4) * std::pow(D / 4, 2.0 / 3.0) * std::sqrt(J);
}

TEST(CaracteristicasSeccion, CirculoALlenoYEscalado) {
    const SeccionCatalogo c = pruebas::SeccionCircular(1.0);
    const double J = 0.005, n = 0.013;
    const Caracteristicas a = CaracteristicasSeccion(1.0, J, n, c);
    EXPECT_NEAR(a.Caudal, CaudalLlenoCirculo(1.0, J, n), 1e-12);
    EXPECT_NEAR(a.Velocidad, a.Caudal / (Pi / 4), 1e-12);

    // El círculo de 1 m escalado a 0.5 m: áreas por 1/4 y caudales por 0.5^(8/3) ≈ 0.157.
    const Caracteristicas b = CaracteristicasSeccion(0.5, J, n, c);
    EXPECT_NEAR(b.Caudal, CaudalLlenoCirculo(0.5, J, n), 1e-12);
    EXPECT_NEAR(b.Caudal / a.Caudal, std::pow(0.5, 8.0 / 3.0), 1e-12);
    EXPECT_NEAR(b.Capacidad / a.Capacidad, std::pow(0.5, 8.0 / 3.0), 1e-12);
    EXPECT_NEAR(b.Velocidad / a.Velocidad, std::pow(0.5, 8.0 / 3.0) * 4, 1e-12);

    // La capacidad es la del punto del catálogo IndiceCaudalMaximo: yqmax 0.94 da 94,5 -> 94,
    // el punto de calado 0.93, uno por debajo del máximo.
    ASSERT_DOUBLE_EQ(c.yqmax, 0.94);
    const double K = std::sqrt(J) / n;
    EXPECT_DOUBLE_EQ(a.Capacidad, K * c.Arh23[94]);
    EXPECT_DOUBLE_EQ(a.VelocidadCapacidad, a.Capacidad / c.Ah[94]);
}

TEST(CaracteristicasSeccion, SeccionQueNoExisteDaCeros) {
    const Caracteristicas c = CaracteristicasSeccion(0.4, 0.01, 0.013, SeccionCatalogo{});
    for (double v : {c.Capacidad, c.VelocidadCapacidad, c.Caudal, c.Velocidad})
        EXPECT_EQ(v, 0.0);
}

TEST(ResultadosRamal, CapacidadEsElMayorCaudalDeLaCurva) {
    const SeccionCatalogo c = pruebas::SeccionCircular(1.0);
    const double J = 0.005, n = 0.013;
    const ResultadosDeRamal r = ResultadosRamal(0.6, c, J, n, 0, 0);
    const double k = 0.6, K = std::pow(k, 8.0 / 3.0) * std::sqrt(J) / n;
    EXPECT_DOUBLE_EQ(r.Capacidad, K * c.Arh23[95]); // el máximo de la curva, no el punto 94
    EXPECT_GT(r.Capacidad, CaracteristicasSeccion(0.6, J, n, c).Capacidad);
    EXPECT_DOUBLE_EQ(r.Caudal, K * c.Arh23[101]);
    EXPECT_NEAR(r.Capacidad / r.Caudal, 1.076, 0.005); // unos 1.08 veces el caudal lleno
    EXPECT_GT(r.VelocidadQll10, 0);
    EXPECT_LT(r.VelocidadQll10, r.Velocidad);
    EXPECT_LT(r.VelocidadQll100, r.VelocidadQll10);
    // La sección original no cambia.
    EXPECT_EQ(c.yh[101], 1.0);
}

TEST(ResultadosRamal, CaudalesDelRamal) {
    const SeccionCatalogo c = pruebas::SeccionCircular(1.0);
    const double J = 0.004, n = 0.014, T = 0.8;
    const ResultadosDeRamal base = ResultadosRamal(T, c, J, n, 0, 0);
    const double areaLlena = Pi * T * T / 4;
    struct Caso {
        const char* nombre;
        double Q, velocidad, llenado; // NaN: no se comprueba el valor exacto
    };
    const double nan = std::nan("");
    const Caso casos[] = {
        {"sin caudal", 0, 0, 0},
        {"1.25 veces la capacidad", 1.25 * base.Capacidad, 1.25 * base.Capacidad / areaLlena, 125},
        {"justo la capacidad", base.Capacidad, base.Capacidad / areaLlena, 100},
        {"a medio tubo", nan, nan, nan},
    };
    for (const auto& caso : casos) {
        double Q = caso.Q;
        if (std::isnan(Q)) {
            // Caudal con el agua a media altura del círculo (fórmula cerrada).
            const double A = Pi * T * T / 8, P = Pi * T / 2;
            Q = std::sqrt(J) / n * A * std::pow(A / P, 2.0 / 3.0);
            const ResultadosDeRamal r = ResultadosRamal(T, c, J, n, Q, Q);
            EXPECT_NEAR(r.LlenadoNegras, 50, 0.05) << caso.nombre;
            EXPECT_NEAR(r.VelocidadNegras, Q / A, 0.002 * Q / A) << caso.nombre;
            EXPECT_EQ(r.Llenado, r.LlenadoNegras);
            EXPECT_EQ(r.VelocidadMaxima, r.VelocidadNegras);
            continue;
        }
        const ResultadosDeRamal r = ResultadosRamal(T, c, J, n, Q, Q);
        EXPECT_NEAR(r.LlenadoNegras, caso.llenado, 1e-9) << caso.nombre;
        EXPECT_NEAR(r.VelocidadNegras, caso.velocidad, 1e-9) << caso.nombre;
        EXPECT_EQ(r.Llenado, r.LlenadoNegras) << caso.nombre;
        EXPECT_EQ(r.VelocidadMaxima, r.VelocidadNegras) << caso.nombre;
    }
}

TEST(ResultadosRamal, TuboPequenoYTendidoSinVelocidadQll100) {
    // 0.15 m al 0.01 %: el caudal lleno baja de 0.01 m3/s y Qll/100 de 0.0001.
    const ResultadosDeRamal r = ResultadosRamal(0.15, pruebas::SeccionCircular(1.0), 0.0001, 0.013, 0, 0);
    ASSERT_LT(r.Caudal / 100, 0.0001);
    EXPECT_EQ(r.VelocidadQll100, 0);
    EXPECT_GT(r.VelocidadQll10, 0);
}

TEST(ResultadosRamal, TamanoNuloEsElDelCatalogo) {
    const SeccionCatalogo c = pruebas::SeccionCircular(0.5);
    const ResultadosDeRamal a = ResultadosRamal(0, c, 0.01, 0.013, 0.05, 0.1);
    const ResultadosDeRamal b = ResultadosRamal(0.5, c, 0.01, 0.013, 0.05, 0.1);
    EXPECT_EQ(a.Capacidad, b.Capacidad);
    EXPECT_EQ(a.Llenado, b.Llenado);
    EXPECT_EQ(a.VelocidadNegras, b.VelocidadNegras);
}

TEST(ResultadosRamal, SinSeccionNiPendienteNadaNoFinito) {
    for (const auto& r : {ResultadosRamal(0.4, SeccionCatalogo{}, 0.01, 0.013, 0.01, 0.2),
                          ResultadosRamal(0.4, pruebas::SeccionCircular(1), 0, 0.013, 0.01, 0.2),
                          ResultadosRamal(0.4, pruebas::SeccionCircular(1), 0.01, 0, 0, 0)}) {
        for (double v : {r.Capacidad, r.Caudal, r.Velocidad, r.VelocidadQll10, r.VelocidadQll100,
                         r.VelocidadNegras, r.LlenadoNegras, r.VelocidadMaxima, r.Llenado})
            EXPECT_TRUE(std::isfinite(v));
    }
    // Con caudal y sin capacidad el tubo va lleno.
    const ResultadosDeRamal r = ResultadosRamal(0.4, pruebas::SeccionCircular(1), 0, 0.013, 0.01, 0.2);
    EXPECT_EQ(r.Llenado, 100);
    EXPECT_EQ(r.LlenadoNegras, 100);
}

TEST(VelocidadCaudal, CaudalesDelBucleDeLluvias) {
    const SeccionCatalogo c = pruebas::SeccionCircular(1.0);
    const double T = 0.6, J = 0.5, n = 0.013; // J en %
    const Caracteristicas k = CaracteristicasSeccion(T, J / 100, n, c);

    // Por encima de la capacidad: la velocidad es la del calado de capacidad (punto 94).
    const VelocidadDeCaudal sobre = VelocidadCaudal(c, T, J, n, 3 * k.Capacidad);
    EXPECT_NEAR(sobre.calado, 0.93 * T, 1e-6);
    EXPECT_NEAR(sobre.velocidad, 3 * k.Capacidad / (c.Ah[94] * T * T), 1e-5);

    // Un caudal que apenas moja: el área mínima de 0.0001 m2 da caudal × 10000.
    const VelocidadDeCaudal poco = VelocidadCaudal(c, T, J, n, 1e-9);
    EXPECT_DOUBLE_EQ(poco.velocidad, 1e-9 * 10000);
    EXPECT_EQ(poco.calado, 0);

    // A media altura (fórmula cerrada).
    const double A = Pi * T * T / 8, P = Pi * T / 2;
    const double Q = std::sqrt(J / 100) / n * A * std::pow(A / P, 2.0 / 3.0);
    const VelocidadDeCaudal medio = VelocidadCaudal(c, T, J, n, Q);
    EXPECT_NEAR(medio.llenado, 50, 0.05);
    EXPECT_NEAR(medio.velocidad, Q / A, 0.002 * Q / A);

    // Sin sección: nada infinito ni indefinido.
    const VelocidadDeCaudal nada = VelocidadCaudal(SeccionCatalogo{}, T, J, n, 0);
    EXPECT_TRUE(std::isfinite(nada.velocidad) && std::isfinite(nada.llenado) && std::isfinite(nada.calado));
}

} // namespace
} // namespace zuv
