#include <gtest/gtest.h>

#include <regex>

#include "nucleo/colector/textos_colector.h"
#include "tests/comun/catalogo_prueba.h"
#include "tests/comun/separador_decimal.h"

namespace zuv {
namespace {

using pruebas::CatalogoPrueba;
using pruebas::ConSeparador;

std::vector<std::string> Lineas(const std::string& texto) {
    std::vector<std::string> l;
    std::string actual;
    for (const char c : texto) {
        if (c == '\r') {
            l.push_back(actual);
            actual.clear();
        } else {
            actual += c;
        }
    }
    l.push_back(actual);
    return l;
}

TEST(CajasColector, ValoresPorDefectoYLectura) {
    ConSeparador coma(",");
    CajasColector cajas = {"", "", "", "", ""};
    CompletaCajas(cajas);
    EXPECT_EQ(cajas, (CajasColector{"0", "C", "0", "0", "0,013"}));
    // Una caja con blancos no está vacía.
    cajas = {"0", "  ", "0", "0", "0"};
    CompletaCajas(cajas);
    EXPECT_EQ(cajas[1], "  ");

    // Con la coma como separador; la pendiente a 3 decimales y el nombre en mayúsculas, blancos incluidos.
    const Colector c = LeeCajas({"0,25", " ovo ñ", "1,2", "0,1234", "0,014"});
    EXPECT_EQ(c.Q, 0.25f);
    EXPECT_EQ(c.nombre, " OVO Ñ");
    EXPECT_EQ(c.D, 1.2f);
    EXPECT_EQ(c.n, 0.014f);
    // La pendiente se redondea en doble precisión: en 32 bits 0,2965 y 0,0125 quedarían por debajo
    // del medio y bajarían.
    struct Caso {
        const char* caja;
        double J;
    };
    for (const Caso& k : {Caso{"0,1234", 0.123}, Caso{"0,2965", 0.297}, Caso{"0,0125", 0.013},
                          Caso{"0,0049", 0.005}, Caso{"0,345", 0.345}, Caso{"0", 0}})
        EXPECT_EQ(LeeCajas({"0", "C", "0", k.caja, "0"}).J, k.J) << k.caja;
}

TEST(CajasColector, NumerosQueVuelvenALasCajas) {
    struct Caso {
        float valor;
        const char* punto;
        const char* coma;
    };
    for (const Caso& c : {Caso{0.013f, "0.013", "0,013"}, Caso{0.15f, "0.15", "0,15"}, Caso{3, "3", "3"},
                          Caso{1.2f, "1.2", "1,2"}, Caso{0.000012f, "1.2E-05", "1,2E-05"}}) {
        {
            ConSeparador p(".");
            EXPECT_EQ(TextoCaja(c.valor), c.punto);
        }
        ConSeparador coma(",");
        EXPECT_EQ(TextoCaja(c.valor), c.coma);
    }
    // La pendiente vuelve a su caja con 2 decimales.
    ConSeparador p(".");
    EXPECT_EQ(TextoPendienteCaja(0.123), "0.12");
    EXPECT_EQ(TextoPendienteCaja(0.125f), "0.13");
    EXPECT_EQ(TextoPendienteCaja(0.345), "0.35"); // en 32 bits sería 0,34499999 y bajaría a 0,34
    EXPECT_EQ(TextoPendienteCaja(1.4999f), "1.5");
    EXPECT_EQ(TextoPendienteCaja(0.02f), "0.02"); // la pendiente que deja la búsqueda, de 32 bits
}

TEST(ValoresColector, FormatosYFilasPorCodigo) {
    ConSeparador coma(",");
    Colector c;
    c.D = 0.5f;
    // V, llenado, Qmax, Vmax, Qll, Vll, V10, V100, yqmax.
    c.resultados = {1.23456, 62.5, 0.41234, 2.346, 0.12346, 2.5, 0.456, 0.05, 0.47, 0};
    c.codigo = ColectorCorrecto;
    EXPECT_EQ(ValoresColector(c), (ValoresDeColector{"0,313", "62,50", "0,470", "0,4123", "0,1235", "1,23",
                                                     "2,35", "2,50", "0,46", "0,05"}));
    // Exceso: sin calado ni velocidad del caudal, " Exceso" en el llenado.
    c.codigo = ColectorExceso;
    EXPECT_EQ(ValoresColector(c), (ValoresDeColector{"", " Exceso", "0,470", "0,4123", "0,1235", "", "2,35",
                                                     "2,50", "0,46", "0,05"}));
    c.codigo = ColectorSinSeccion;
    EXPECT_EQ(ValoresColector(c), ValoresDeColector{});
}

TEST(MensajeCapacidades, UnaSeccionYUnaSerie) {
    ConSeparador punto(".");
    CatalogoPrueba cat;
    auto db = cat.Abre();
    Colector c{"M1", 100, 1.2f, 0.5f, 0.013f, {}, ColectorExceso};
    auto l = Lineas(MensajeCapacidades(*db, c));
    ASSERT_EQ(l.size(), 7u);
    EXPECT_EQ(l[0], "El caudal máximo para");
    EXPECT_EQ(l[1], "J: 0.50 %  y n (Manning): 0.0130");
    EXPECT_EQ(l[2], "de esta sección es:");
    EXPECT_EQ(l[3], "");
    EXPECT_TRUE(std::regex_match(l[4], std::regex(R"(1\.200 m  --> \d+\.\d{3} m3/s)"))) << l[4];
    EXPECT_EQ(l[5], "");
    EXPECT_EQ(l[6], "Revise los datos");

    // La serie circular con la pendiente a 0: se da a 1,5 %.
    c = Colector{"C", 100, 3.0f, 0, 0.013f, {}, ColectorExceso};
    l = Lineas(MensajeCapacidades(*db, c));
    ASSERT_EQ(l.size(), 23u);
    EXPECT_EQ(l[0], "Los caudales máximos para");
    EXPECT_EQ(l[1], "J: 1.50 %  y n (Manning): 0.0130");
    EXPECT_EQ(l[2], "de la serie son:");
    EXPECT_EQ(l[4].substr(0, 13), "0.150 m  --> ");
    EXPECT_EQ(l[20].substr(0, 13), "3.000 m  --> ");
    double anterior = 0;
    for (std::size_t i = 4; i <= 20; ++i) {
        const double cap = std::stod(l[i].substr(13));
        EXPECT_GT(cap, anterior) << l[i];
        anterior = cap;
    }
    EXPECT_EQ(l[22], "Revise los datos");
}

} // namespace
} // namespace zuv
