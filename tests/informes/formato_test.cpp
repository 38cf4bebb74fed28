/*
 * Checks how numbers become text: fixed-width fields from FormateaNumero, the general form from
 * TextoGeneral, and that form with the decimal separator in use from TextoRegional. The separator
 * is the global SeparadorDecimal, so a test that changes it has to put it back, whether by hand,
 * in TearDown or through ConSeparador. The last test also changes the C locale of the whole
 * process and restores it before comparing anything.
 */
#include <gtest/gtest.h>

#include <clocale>
#include <cstdlib>
#include <ostream>
#include <string>

#include "base/formato.h"
#include "comun/carpeta_temporal.h"
#include "comun/separador_decimal.h"

namespace zuv {
namespace {

struct CasoFormato {
    double valor;
    int ancho, decimales;
    const char* coma; // con separador ","
};

// GoogleTest finds this function by the type of its argument and uses it to describe a failing
// case; without it the parameter would come out as raw bytes.
void PrintTo(const CasoFormato& c, std::ostream* os) {
    *os << c.valor << " (" << c.ancho << ", " << c.decimales << ")";
}

class FormateaNumeroTest : public ::testing::TestWithParam<CasoFormato> {
  protected:
    void TearDown() override { SeparadorDecimal = "."; }
};

TEST_P(FormateaNumeroTest, AnchoExactoYRedondeo) {
    const auto& c = GetParam();
    SeparadorDecimal = ",";
    EXPECT_EQ(FormateaNumero(c.valor, c.ancho, c.decimales), c.coma);
    // Con "." sólo cambia el separador.
    SeparadorDecimal = ".";
    std::string punto = c.coma;
    for (auto& ch : punto)
        if (ch == ',') ch = '.';
    EXPECT_EQ(FormateaNumero(c.valor, c.ancho, c.decimales), punto);
}

// A text too long for its field loses characters on the right: 123.45 with 2 decimals is 123,45,
// six characters, and width 5 leaves 123,4. Halves round away from zero, 2.5 to 3 and -2.5 to -3.
// A negative value that rounds to zero keeps its sign, while -0.0 shows none.
INSTANTIATE_TEST_SUITE_P(Casos, FormateaNumeroTest,
                         ::testing::Values(CasoFormato{3.14159, 8, 2, "    3,14"},
                                           CasoFormato{-0.001, 6, 2, " -0,00"}, CasoFormato{0, 5, 0, "    0"},
                                           CasoFormato{123.45, 5, 2, "123,4"}, CasoFormato{9876, 3, 0, "987"},
                                           CasoFormato{0.5, 4, 1, " 0,5"}, CasoFormato{2.5, 3, 0, "  3"},
                                           CasoFormato{-2.5, 3, 0, " -3"}, CasoFormato{0.05, 6, 3, " 0,050"},
                                           CasoFormato{0, 5, 2, " 0,00"}, CasoFormato{-0.0, 4, 1, " 0,0"},
                                           CasoFormato{1234567.891, 12, 3, " 1234567,891"},
                                           CasoFormato{0.0005, 6, 3, " 0,001"}));

TEST(FormateaNumeroExponente, MagnitudesEnormesConservanElExponente) {
    SeparadorDecimal = ",";
    // The exponent form keeps the point even though the separator is a comma here; TextoRegional
    // does replace it.
    EXPECT_EQ(FormateaNumero(-1.5e20, 10, 2), "  -1.5E+20");
    // Más largo que el campo: se acorta la mantisa y el exponente queda entero.
    EXPECT_EQ(FormateaNumero(1.234567e20, 8, 0), "1.23E+20");
    // 10^13 con 2 decimales alcanza 10^15: forma general sin exponente, con punto.
    EXPECT_EQ(FormateaNumero(1e13, 16, 2), "  10000000000000");
    SeparadorDecimal = ".";
}

TEST(TextoGeneral, CifrasYExponente) {
    EXPECT_EQ(TextoGeneral(0.4, 15, true), ".4");
    EXPECT_EQ(TextoGeneral(-0.2, 15, true), "-.2");
    EXPECT_EQ(TextoGeneral(0.1f, 7, true), ".1");                // el real de 32 bits más corto
    EXPECT_EQ(TextoGeneral(0.1f, 15, true), ".100000001490116"); // el mismo en 64 bits
    EXPECT_EQ(TextoGeneral(1e-5, 15, true), "1E-05");
    EXPECT_EQ(TextoGeneral(0.0001, 15, true), ".0001");
    EXPECT_EQ(TextoGeneral(1234567.0, 7, true), "1234567");
    EXPECT_EQ(TextoGeneral(12345678.0, 7, true), "1.234568E+07");
    EXPECT_EQ(TextoGeneral(100.0, 15, true), "100");
    EXPECT_EQ(TextoGeneral(0.1 + 0.2, 15, true), ".3");
    EXPECT_EQ(TextoGeneral(1.5e20, 15, false), "1.5E+20");
}

TEST(TextoRegional, TextoGeneralConElSeparadorDecimal) {
    pruebas::ConSeparador coma(",");
    EXPECT_EQ(TextoRegional(0.013f, 7), "0,013");
    EXPECT_EQ(TextoRegional(3662.3f, 7), "3662,3");
    EXPECT_EQ(TextoRegional(-0.96f, 7), "-0,96");
    EXPECT_EQ(TextoRegional(4320.0 / 60, 15), "72");
    EXPECT_EQ(TextoRegional(100.0 / 60, 15), "1,66666666666667");
    EXPECT_EQ(TextoRegional(1.5e20f, 7), "1,5E+20");
    // Saves the comma as the previous separator. Locals are destroyed in reverse order, so this
    // one puts the comma back first and then the outer one restores the value from before the
    // test.
    pruebas::ConSeparador punto(".");
    EXPECT_EQ(TextoRegional(-0.2, 15), "-0.2");
}

// Qt fija al arrancar la configuración regional de C con la del sistema; con una que escribe los
// decimales con coma, el texto de los números ha de salir igual.
TEST(TextoGeneral, NoDependeDeLaConfiguracionRegionalDeC) {
    pruebas::CarpetaTemporal carpeta;
    const std::string orden = "localedef -i de_DE -f UTF-8 " + carpeta.Ruta() + "de_DE.UTF-8 >/dev/null 2>&1";
    if (std::system(orden.c_str()) != 0) GTEST_SKIP() << "no se puede crear la configuración regional de_DE";
    setenv("LOCPATH", carpeta.Ruta().c_str(), 1);
    // Copied into a string because the pointer setlocale returns may stop being valid at the next
    // call.
    const std::string anterior = std::setlocale(LC_NUMERIC, nullptr);
    ASSERT_NE(std::setlocale(LC_NUMERIC, "de_DE.UTF-8"), nullptr);
    // The three texts are made under the comma locale but compared after restoring it, so a failed
    // comparison cannot leave it set for later tests.
    const std::string general = TextoGeneral(0.4, 15, true), pequeno = TextoGeneral(1.5, 7, false),
                      grande = TextoGeneral(1.234567e20, 7, false);
    std::setlocale(LC_NUMERIC, anterior.c_str());
    unsetenv("LOCPATH");
    EXPECT_EQ(general, ".4");
    EXPECT_EQ(pequeno, "1.5");
    EXPECT_EQ(grande, "1.234567E+20");
}

} // namespace
} // namespace zuv
