/*
 * Checks the steps that gather flows down the network: arithmetic between Valor of different
 * types, the running totals of AcumulaRed, and the mean and peak sewage flows of CaudalesNegras.
 * The totals rest on that arithmetic, so the type of the input data decides the precision of the
 * result. Networks come from RedDe, and the result vectors, sized here by hand, have an unused
 * element 0 because branches count from 1.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <limits>

#include "nucleo/calculo/acumulacion.h"
#include "nucleo/calculo/negras.h"
#include "nucleo/calculo/topologia.h"
#include "nucleo/calculo/variante.h"
#include "tests/nucleo/calculo/ayuda_calculo.h"

namespace zuv {
namespace {

using pruebas::RedDe;

struct CasoSuma {
    Valor a, b, suma, producto;
};

TEST(AritmeticaValor, TipoDelResultado) {
    const std::int16_t e1 = 30000, e2 = 5000;
    // Each row gives a, b, their sum and their product, with the expected values written in the
    // type the result should take. Integers widen only when the result does not fit: 30000 + 5000
    // passes 32767 and goes to 32 bits, and 2000000000 twice passes 2147483647 and goes to a
    // 64-bit real.
    const CasoSuma casos[] = {
        {Valor(std::int16_t{2}), Valor(std::int16_t{3}), Valor(std::int16_t{5}), Valor(std::int16_t{6})},
        // El entero que desborda pasa a entero de 32 bits.
        {Valor(e1), Valor(e2), Valor(std::int32_t{35000}), Valor(std::int32_t{150000000})},
        {Valor(std::int16_t{2}), Valor(0.5f), Valor(2.5f), Valor(1.0f)},
        {Valor(0.1f), Valor(0.2f), Valor(0.1f + 0.2f), Valor(0.1f * 0.2f)},
        // Entero de 32 bits con real de 32: real de 64, sin redondear a 32 bits.
        {Valor(std::int32_t{1}), Valor(0.1f), Valor(1.0 + static_cast<double>(0.1f)),
         Valor(static_cast<double>(0.1f))},
        {Valor(0.1f), Valor(0.2), Valor(static_cast<double>(0.1f) + 0.2),
         Valor(static_cast<double>(0.1f) * 0.2)},
        {Valor(std::int32_t{2000000000}), Valor(std::int32_t{2000000000}), Valor(4e9), Valor(4e18)},
        {Valor(), Valor(0.5f), Valor(0.5f), Valor(0.5f)},
        {Valor(), Valor(), Valor(std::int16_t{0}), Valor(std::int16_t{0})},
        // Un texto numérico cuenta como real de 64 bits.
        {Valor("1.5"), Valor(std::int16_t{1}), Valor(2.5), Valor(1.5)},
        // Un real de 32 bits que desborda pasa a 64.
        {Valor(3e38f), Valor(3e38f), Valor(static_cast<double>(3e38f) * 2),
         Valor(static_cast<double>(3e38f) * 3e38f)},
    };
    for (const CasoSuma& c : casos) {
        EXPECT_EQ(SumaValores(c.a, c.b), c.suma) << c.a.Numero() << " + " << c.b.Numero();
        EXPECT_EQ(ProductoValores(c.a, c.b), c.producto) << c.a.Numero() << " * " << c.b.Numero();
    }
}

// An empty value counts as a number, but a null one does not. Text must be numeric as a whole:
// spaces around it are accepted, a unit after it is not.
TEST(AritmeticaValor, ValoresSinNumero) {
    EXPECT_FALSE(TieneNumero(Valor::Nulo()));
    EXPECT_FALSE(TieneNumero(Valor("abc")));
    EXPECT_FALSE(TieneNumero(Valor("12 m")));
    EXPECT_FALSE(TieneNumero(Valor(std::numeric_limits<double>::quiet_NaN())));
    EXPECT_FALSE(TieneNumero(Valor(std::numeric_limits<float>::infinity())));
    EXPECT_TRUE(TieneNumero(Valor()));
    EXPECT_TRUE(TieneNumero(Valor(" 2.5 ")));
    EXPECT_TRUE(TieneNumero(Valor("-1E-3")));
    EXPECT_TRUE(TieneNumero(Valor(std::int16_t{0})));
}

TEST(Acumulacion, SumaAguasAbajoConElTipoDeLosDatos) {
    // 1 -> 3 <- 2, 3 -> 4: superficies entera, real de 32 y real de 64.
    Proyecto p = RedDe({{1, 3}, {2, 3}, {3, 4}});
    p.Superficie[1] = Valor(std::int16_t{2});
    p.Superficie[2] = Valor(1.5f);
    p.Superficie[3] = Valor(0.25);
    p.CaudalD[1] = Valor(0.005f);
    p.CaudalD[2] = Valor(0.005f);
    p.CaudalI[3] = Valor(0.01f);
    p.Longitud[1] = Valor(120.0f);
    p.Longitud[2] = Valor(std::int16_t{80});
    p.Longitud[3] = Valor(std::int16_t{0});
    // Upstream branches go first, since branch 3 needs the finished totals of 1 and 2. Element 0
    // is filler.
    p.OrdenCalculo = {0, 1, 2, 3};
    const IndiceRed red(p);
    p.SuperficieAcumulada.assign(4, Valor());
    p.CaudalDomesticas = p.CaudalIndustriales = p.LongitudRecorrido = p.SuperficieAcumulada;
    const Acumulados a = AcumulaRed(p, red);
    // The arriving branches give 2 + 1.5 = 3.5 as a 32-bit real; adding the 0.25 of branch 3, a
    // 64-bit real, makes 3.75 in 64 bits.
    EXPECT_EQ(p.SuperficieAcumulada[3], Valor(0.25 + static_cast<double>(2.0f + 1.5f)));
    EXPECT_EQ(p.SuperficieAcumulada[1], Valor(std::int16_t{2}));
    // Entero 0 más dos reales de 32 bits: real de 32 bits.
    EXPECT_EQ(p.CaudalDomesticas[3], Valor(0.005f + 0.005f));
    EXPECT_EQ(p.CaudalIndustriales[3], Valor(0.01f));
    // Recorrido: el suyo más el mayor de los que llegan (120, real de 32 bits).
    EXPECT_EQ(p.LongitudRecorrido[3], Valor(120.0f));
    EXPECT_EQ(p.LongitudRecorrido[2], Valor(std::int16_t{80}));
    EXPECT_EQ(a.LongitudMaxima, Valor(120.0f));
    EXPECT_EQ(a.SuperficieTotal.Numero(), 3.75);
}

struct CasoNegras {
    const char* nombre;
    float coefDomesticas, coefIndustriales, Qd, Qi;
    double medio, punta; // m3/s
};

TEST(CaudalesNegras, MedioYPunta) {
    // A domestic coefficient of 0 selects the variable one, 1.5 + 2.5 / sqrt(Q) with Q in l/s, so
    // 0.01 m3/s enters as 10. With fixed coefficients each flow has its own: 0.02 * 2.4 + 0.01 *
    // 1.5 = 0.063.
    const CasoNegras casos[] = {
        {"SinCaudales", 0, 2.5f, 0, 0, 0, 0},
        {"Variable10ls", 0, 2.5f, 0.01f, 0, 0.01, 0.01 * (1.5 + 2.5 / std::sqrt(10.0))},
        {"Fijos", 2.4f, 1.5f, 0.02f, 0.01f, 0.03, 0.063},
        {"SoloIndustrial", 0, 2.5f, 0, 0.004f, 0.004, 0.01},
    };
    for (const CasoNegras& c : casos) {
        Proyecto p = RedDe({{1, 2}});
        p.CoefPuntaDomesticas = c.coefDomesticas;
        p.CoefPuntaIndustriales = c.coefIndustriales;
        p.CaudalDomesticas = {Valor(), Valor(c.Qd)};
        p.CaudalIndustriales = {Valor(), Valor(c.Qi)};
        p.CaudalNegrasMedio = p.CaudalNegras = {Valor(), Valor()};
        CaudalesNegras(p);
        ASSERT_EQ(p.CaudalNegras[1].Tipo(), TipoValor::Simple) << c.nombre;
        ASSERT_EQ(p.CaudalNegrasMedio[1].Tipo(), TipoValor::Simple) << c.nombre;
        // The tolerance leaves room for 32-bit rounding: near 0.063 neighbouring reals are about
        // 7.5e-9 apart.
        EXPECT_NEAR(p.CaudalNegrasMedio[1].Numero(), c.medio, 1e-8) << c.nombre;
        EXPECT_NEAR(p.CaudalNegras[1].Numero(), c.punta, 1e-8) << c.nombre;
    }
}

TEST(CaudalesNegras, ElCoeficienteVariableBajaConElCaudalAcumulado) {
    Proyecto p;
    NuevoProyectoUsual(p);
    // 0.005 m3/s is 5 l/s, and 1.5 + 2.5 / sqrt(5) = 2.618. At 0.9 l/s the formula gives about
    // 4.14, so the coefficient is not capped at 4. Zero flow cannot go through the division and
    // gives 1.
    EXPECT_NEAR(CoefPuntaDomesticasDe(p, 0.005f), 2.618, 1e-3);
    EXPECT_NEAR(CoefPuntaDomesticasDe(p, 0.01f), 2.291, 1e-3);
    EXPECT_GT(CoefPuntaDomesticasDe(p, 0.0009f), 4.0);
    EXPECT_EQ(CoefPuntaDomesticasDe(p, 0.0f), 1.0);
}

} // namespace
} // namespace zuv
