/*
 * Checks the rain side of the calculation: the intensity for a duration, the coefficient that
 * depends on the area and the series of durations to try. Tests start from Usual(), a project with
 * the usual data, and change just the fields under study, so the expected numbers rest on those
 * defaults. The series is checked through a table of cases, and each one overwrites the three
 * duration fields of the project before the call.
 */
#include <gtest/gtest.h>

#include <cmath>

#include "nucleo/calculo/lluvia.h"
#include "tests/nucleo/calculo/ayuda_calculo.h"

namespace zuv {
namespace {

Proyecto Usual() {
    Proyecto p;
    NuevoProyectoUsual(p);
    return p;
}

TEST(IntensidadLluvia, CurvaDeCortasHasta120MinYDeLargasDespues) {
    const Proyecto p = Usual();
    const Intensidad a = IntensidadLluvia(p, 10.0f);
    EXPECT_EQ(a.clase, 1);
    EXPECT_NEAR(a.I, 3662.3 * std::pow(22.0, -0.96), 1e-3);
    EXPECT_EQ(IntensidadLluvia(p, 120.0f).clase, 1);
    const Intensidad l = IntensidadLluvia(p, 180.0f);
    EXPECT_EQ(l.clase, 2);
    // Largas: la duración en horas.
    EXPECT_NEAR(l.I, 96.4 * std::pow(3.0, -0.76), 1e-4);
    EXPECT_TRUE(l.real);
}

TEST(IntensidadLluvia, BaseNoPositivaNoDaValorReal) {
    Proyecto p = Usual();
    // The base of the power is the duration plus K2: 10 min gives 0, 5 min gives -5 and 10.5 min
    // gives 0.5, the only one of the three with a real value.
    p.K2Cortas = -10.0f;
    EXPECT_FALSE(IntensidadLluvia(p, 10.0f).real); // 10 - 10 = 0
    EXPECT_FALSE(IntensidadLluvia(p, 5.0f).real);  // negativa
    EXPECT_TRUE(IntensidadLluvia(p, 10.5f).real);
    p.K2Largas = -3.0f;
    EXPECT_FALSE(IntensidadLluvia(p, 150.0f).real); // 2,5 h - 3
    // Con exponente 0 la potencia de una base nula sería 1, pero la curva tampoco vale.
    p.K2Cortas = -10.0f;
    p.K3Cortas = 0.0f;
    EXPECT_FALSE(IntensidadLluvia(p, 10.0f).real);
}

TEST(CoefDesigualReparto, EnteroUnoOPotenciaDeLaSuperficie) {
    Proyecto p = Usual(); // exponente -0,2, superficie mínima 2500 ha
    EXPECT_EQ(CoefDesigualRepartoDe(p, Valor(2500.0f)), Valor(std::int16_t{1}));
    const Valor c = CoefDesigualRepartoDe(p, Valor(std::int32_t{3000}));
    ASSERT_EQ(c.Tipo(), TipoValor::Doble);
    // The exponent is stored in 32 bits, so the expected value widens -0.2f instead of using -0.2:
    // the comparison is exact and the two differ.
    EXPECT_EQ(c.ComoDoble(), std::pow(3000.0, static_cast<double>(-0.2f)));
    p.ExponenteSuperficie = 0.0f;
    EXPECT_EQ(CoefDesigualRepartoDe(p, Valor(3000.0f)), Valor(std::int16_t{1}));
}

struct CasoDuraciones {
    const char* nombre;
    float minima, maxima, progresion;
    Valor superficie, longitud;
    float tiempoMaximo;
    std::vector<double> esperadas; // con tolerancia de 1e-5
};

class SerieDeDuraciones : public ::testing::TestWithParam<CasoDuraciones> {};

TEST_P(SerieDeDuraciones, Valores) {
    const CasoDuraciones& c = GetParam();
    Proyecto p = Usual();
    p.DuracionMinima = c.minima;
    p.DuracionMaxima = c.maxima;
    p.FactorProgresion = c.progresion;
    const std::vector<float> s = SerieDuraciones(p, c.superficie, c.longitud, c.tiempoMaximo);
    // Stops here on a different length, because the loop indexes both vectors with the same i.
    ASSERT_EQ(s.size(), c.esperadas.size());
    for (std::size_t i = 0; i < s.size(); ++i)
        EXPECT_NEAR(s[i], c.esperadas[i], 1e-5) << i;
}

// The minimum duration enters the series even above the limit (50 gives {50}), while a zero area
// gives an empty series. The names become test names, so they must be unique and have no spaces.
INSTANTIATE_TEST_SUITE_P(
    Casos, SerieDeDuraciones,
    ::testing::Values(
        // DL = 150/30 + 5 = 10: 10,368 ya pasa.
        CasoDuraciones{"Progresion", 5, 360, 1.2f, Valor(1.0f), Valor(150.0f), 5, {5, 6, 7.2, 8.64}},
        // D + 1 mientras supera a 1,1·D: hasta 10 de uno en uno.
        CasoDuraciones{"DeUnoEnUno", 7, 360, 1.1f, Valor(1.0f), Valor(std::int16_t{0}), 5, {7, 8, 9, 10}},
        CasoDuraciones{"MinimaIgualMaxima", 30, 30, 1.2f, Valor(1.0f), Valor(30000.0f), 5, {30}},
        CasoDuraciones{
            "MinimaPorEncimaDelLimite", 50, 360, 1.2f, Valor(1.0f), Valor(std::int16_t{0}), 5, {50}},
        CasoDuraciones{"SinSuperficie", 5, 360, 1.2f, Valor(std::int16_t{0}), Valor(3000.0f), 5, {}},
        // El límite no pasa de la duración máxima: 15 min aunque la red sea larga (17,28 ya pasa).
        CasoDuraciones{"LimitadaPorLaMaxima", 12, 15, 1.2f, Valor(2.0), Valor(30000.0), 30, {12, 14.4}}),
    [](const auto& info) { return std::string(info.param.nombre); });

} // namespace
} // namespace zuv
