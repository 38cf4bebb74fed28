#include <gtest/gtest.h>

#include <clocale>
#include <cmath>
#include <cstdlib>
#include <ostream>
#include <random>
#include <string>

#include "nucleo/base/formato.h"
#include "tests/comun/carpeta_temporal.h"
#include "tests/comun/separador_decimal.h"

namespace zuv {
namespace {

struct CasoFormato {
    double valor;
    int ancho, decimales;
    const char* coma; // con separador ","
};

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
    EXPECT_EQ(FormateaNumero(-1.5e20, 10, 2), "  -1.5E+20");
    // Más largo que el campo: se acorta la mantisa y el exponente queda entero.
    EXPECT_EQ(FormateaNumero(1.234567e20, 8, 0), "1.23E+20");
    // 10^13 con 2 decimales alcanza 10^15: forma general sin exponente, con punto.
    EXPECT_EQ(FormateaNumero(1e13, 16, 2), "  10000000000000");
    SeparadorDecimal = ".";
}

// Forma literal de la regla de FormateaNumero fuera de la forma exponencial: n = suelo(10^d · |v| +
// 0,5), sus cifras con el separador delante de las d últimas (y un 0 delante si no hay parte
// entera), el signo de un valor negativo, a la derecha en el campo o cortado por la derecha.
std::string FormateaLiteral(double v, int ancho, int d) {
    const double n = std::floor(std::pow(10.0, d) * std::fabs(v) + 0.5);
    std::string cifras = std::to_string(static_cast<long long>(n));
    if (static_cast<int>(cifras.size()) <= d)
        cifras.insert(0, static_cast<std::size_t>(d + 1) - cifras.size(), '0');
    std::string numero = (v < 0 ? "-" : "") + cifras.substr(0, cifras.size() - static_cast<std::size_t>(d));
    if (d > 0) numero += SeparadorDecimal + cifras.substr(cifras.size() - static_cast<std::size_t>(d));
    const std::size_t w = static_cast<std::size_t>(ancho);
    return numero.size() >= w ? numero.substr(0, w) : std::string(w - numero.size(), ' ') + numero;
}

TEST(FormateaNumeroAlAzar, IgualQueLaFormaLiteralYQueElCampo) {
    std::mt19937 azar(2024);
    std::uniform_int_distribution<int> ancho(1, 16), decimales(0, 6), escala(-6, 9);
    std::uniform_real_distribution<double> mantisa(-1.0, 1.0);
    for (const char* separador : {".", ","}) {
        SeparadorDecimal = separador;
        for (int caso = 0; caso < 20000; ++caso) {
            const int w = ancho(azar), d = decimales(azar);
            double v = mantisa(azar) * std::pow(10.0, escala(azar));
            if (caso % 7 == 0) v = std::round(v * 100.0) / 100.0 + 0.005; // medios
            if (caso % 11 == 0) v = static_cast<float>(v);
            if (std::floor(std::pow(10.0, d) * std::fabs(v) + 0.5) >= 1e15) continue;
            const std::string esperado = FormateaLiteral(v, w, d);
            ASSERT_EQ(FormateaNumero(v, static_cast<std::int16_t>(w), static_cast<std::int16_t>(d)), esperado)
                << v << " " << w << " " << d;
            char campo[40];
            ASSERT_TRUE(FormateaCampo(campo, v, static_cast<std::int16_t>(w), static_cast<std::int16_t>(d)));
            ASSERT_EQ(std::string(campo, static_cast<std::size_t>(w)), esperado) << v << " " << w << " " << d;
            std::string anadido = "x";
            AnadeNumero(anadido, v, static_cast<std::int16_t>(w), static_cast<std::int16_t>(d));
            ASSERT_EQ(anadido, "x" + esperado);
        }
    }
    // Fuera de la forma sencilla el campo no se toca y FormateaNumero da la exponencial.
    SeparadorDecimal = ".";
    char campo[40] = {};
    EXPECT_FALSE(FormateaCampo(campo, 1e300, 10, 2));
    EXPECT_FALSE(FormateaCampo(campo, std::nan(""), 10, 2));
    EXPECT_FALSE(FormateaCampo(campo, 1.0, 41, 2));
    EXPECT_EQ(campo[0], '\0');
    SeparadorDecimal = "\xC2\xB7"; // un separador de dos bytes
    EXPECT_FALSE(FormateaCampo(campo, 1.5, 10, 2));
    EXPECT_EQ(FormateaNumero(1.5, 6, 2), "  1\xC2\xB7"
                                         "50");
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
    const std::string anterior = std::setlocale(LC_NUMERIC, nullptr);
    ASSERT_NE(std::setlocale(LC_NUMERIC, "de_DE.UTF-8"), nullptr);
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
