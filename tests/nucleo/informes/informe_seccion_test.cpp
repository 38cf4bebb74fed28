/*
 * Checks the report on a single pipe section, first as a list of lines and then as the file
 * written from them. Sections come from a test catalogue opened as a database, and the input gives
 * the name, size, slope, roughness, flow, filling and velocity in that order. The tests cover the
 * block that varies with the section type, the full layout with values worked out independently,
 * the conditions that add or replace data, and the encoding of the file. Expected numbers follow
 * the decimal separator set at the start of each test.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>

#include "nucleo/base/formato.h"
#include "nucleo/informes/informe_seccion.h"
#include "nucleo/proyecto/ficheros.h"
#include "tests/comun/catalogo_prueba.h"
#include "tests/comun/separador_decimal.h"

namespace zuv {
namespace {

using pruebas::CatalogoPrueba;
using pruebas::ConSeparador;
using Lineas = std::vector<std::string>;

// Formats computed expectations with the same routine as the report, so it must be called once the
// test has set its separator. The casts adapt the int arguments to the 16-bit parameters.
std::string F(double v, int w, int d) {
    return FormateaNumero(v, static_cast<std::int16_t>(w), static_cast<std::int16_t>(d));
}

// Líneas entre "Nombre sección" y la línea vacía que precede a los datos del ramal.
Lineas BloqueTipo(const Lineas& l) {
    const auto nombre = std::find_if(l.begin(), l.end(),
                                     [](const std::string& s) { return s.rfind("Nombre sección", 0) == 0; });
    const auto datos = std::find(l.begin(), l.end(), "DATOS DEL RAMAL -------------------");
    // Returns an empty block if a heading is missing or they are too close or out of order, since
    // the range below would then be invalid. With a distance of 2 the block is legitimately empty.
    if (nombre == l.end() || datos == l.end() || datos - nombre < 2) return {};
    return Lineas(nombre + 1, datos - 1);
}

// These labels end at the colon, and the sizes appended to them fill ten characters, which is why
// the expected values carry leading blanks.
const std::string Tipo = "Tipo sección                       : ";
const std::string Tamano = "Tamaño del conducto (Altura)    (m):";
const std::string Ancho = "Ancho                           (m):";

struct CasoTipo {
    const char* nombre;
    // Total height in metres; 0 takes the size stored in the catalogue, as the M1 case does to get
    // 1.200.
    double D;
    Lineas bloque;
};

class BloqueTipoTest : public ::testing::TestWithParam<CasoTipo> {};

TEST_P(BloqueTipoTest, SegunElTipoDeSeccion) {
    ConSeparador punto(".");
    CatalogoPrueba cat;
    auto db = cat.Abre();
    const auto& c = GetParam();
    const Lineas l = LineasInformeSeccion(*db, {c.nombre, c.D, 0.5, 0.013, 0.2, 50, 1.5});
    // The name has a fixed position, after the program name, the title, a blank line and the block
    // heading. What follows it varies in length, so BloqueTipo searches for its limits.
    EXPECT_EQ(l[4], "Nombre sección                     : " + std::string(c.nombre));
    EXPECT_EQ(BloqueTipo(l), c.bloque);
}

// The final lambda names each case after its section. GoogleTest requires these names to be unique
// and made of letters, digits or underscores, which a new section name must also respect.
INSTANTIATE_TEST_SUITE_P(
    Tipos, BloqueTipoTest,
    ::testing::Values(CasoTipo{"C", 0.6, {Tipo + "CIRCULAR", Tamano + "     0.600"}},
                      CasoTipo{"O", 1.2, {Tipo + "OVOIDE", Tamano + "     1.200", Ancho + "     0.792"}},
                      CasoTipo{"M1",
                               0,
                               {Tipo + "MARCO RECTANGULAR", Tamano + "     1.200", Ancho + "     1.500",
                                "Ancho cartelas                 (m):     0.300",
                                "Alto cartelas                  (m):     0.200"}},
                      // Galería escalada a 1,4 m de altura total (k = 0,5): la altura sin la cuna es 1 m.
                      CasoTipo{"G1",
                               1.4,
                               {Tipo + "GALERIA", Tamano + "     1.000", Ancho + "     0.750",
                                "Radio de la cuna                (m):     0.250",
                                "Altura cuello cuna              (m):     0.150",
                                "Calado hasta andén              (m):     0.400"}},
                      // Por anchos: sin línea de tamaño; los puntos guardados.
                      CasoTipo{"PA3",
                               1.0,
                               {Tipo + "DEFINIDA POR ANCHOS", "", "Altura (m)   Ancho (m)",
                                "----------  ----------", "     0.000       0.400", "     0.500       0.800",
                                "     1.000       0.800"}}),
    [](const auto& info) { return std::string(info.param.nombre); });

TEST(InformeSeccion, DisposicionCompleta) {
    ConSeparador coma(",");
    CatalogoPrueba cat;
    auto db = cat.Abre();
    const double D = 0.5, J = 0.8, n = 0.013;
    const Lineas l = LineasInformeSeccion(*db, {"C", D, J, n, 0.15, 60, 1.234});
    // Manning's formula for a full circle: area πD²/4, hydraulic radius D/4 and the slope
    // converted from percent. With D = 0.5 the area is 0.19635, the radius term is 0.125^(2/3) =
    // 0.25 and √0.008 = 0.08944, which over 0.013 gives about 0.3377 m3/s and a velocity near 1.72
    // m/s.
    const double Qll = M_PI * D * D / 4 * std::pow(D / 4, 2.0 / 3.0) * std::sqrt(J / 100) / n;
    // The circulating depth is derived from the filling: 60 % of 0.5 m is 0.300. Flow and velocity
    // are the given 0.15 and 1.234, printed as received and not recalculated.
    const Lineas cabeza = {"ZUV",
                           "CALCULO HIDRAULICO DE LA SECCION PARA FLUJO UNIFORME",
                           "",
                           "IDENTIFICACION DE LA SECCION ------",
                           "Nombre sección                     : C",
                           Tipo + "CIRCULAR",
                           Tamano + "     0,500",
                           "",
                           "DATOS DEL RAMAL -------------------",
                           "Pendiente del ramal             (%):     0,800",
                           "Coeficiente rugosidad de Manning   :     0,0130",
                           "",
                           "PARA EL CAUDAL CIRCULANTE ---------",
                           "Caudal circulante            (m3/s):     0,1500",
                           "Velocidad caudal circulante   (m/s):     1,234",
                           "Calado caudal circulante        (m):     0,300",
                           "Grado llenado caudal circulante (%):    60,00",
                           "",
                           "SECCION LLENA ---------------------",
                           "Caudal sección llena         (m3/s):" + F(Qll, 11, 4),
                           "Velocidad para sección llena  (m/s):" + F(Qll / (M_PI * D * D / 4), 10, 3),
                           "Calado máximo                   (m):     0,500",
                           "",
                           "CAUDAL MAXIMO ---------------------"};
    // Must stop the test if the report is short, because the next line builds a range of that
    // length.
    ASSERT_GE(l.size(), cabeza.size());
    EXPECT_EQ(Lineas(l.begin(), l.begin() + static_cast<long>(cabeza.size())), cabeza);

    const std::size_t i = cabeza.size();
    // For the maximum flow only the labels are checked here, since the figures depend on the
    // section's stored curve.
    EXPECT_EQ(l[i].rfind("Caudal máximo                (m3/s):", 0), 0u);
    EXPECT_EQ(l[i + 1].rfind("Velocidad para caudal máximo  (m/s):", 0), 0u);
    // El calado de caudal máximo guardado (94 % en el círculo de prueba) escalado.
    EXPECT_EQ(l[i + 2], "Calado para el caudal máximo    (m):     0,470");
    EXPECT_EQ(l[i + 3], "Grado llenado caudal máximo     (%):    94,00");
    EXPECT_EQ(l[i + 4], "");
    EXPECT_EQ(l[i + 5], "VELOCIDADES CARACTERISTICAS ------");
    EXPECT_EQ(l[i + 6], "Velocidad para Qll            (m/s):" + F(Qll / (M_PI * D * D / 4), 10, 3));
    // The label takes 36 bytes, all ASCII, so cutting there leaves the number out of the
    // comparison.
    EXPECT_EQ(l[i + 7].substr(0, 36), "Velocidad para Qll/10         (m/s):");
    EXPECT_EQ(l[i + 8].substr(0, 36), "Velocidad para Qll/100        (m/s):");
    EXPECT_EQ(l[i + 9], "");
    EXPECT_EQ(l[i + 10], "CARACTERISTICAS HIDRAULICAS PARA DISTINTAS ALTURAS");
    EXPECT_EQ(l[i + 11], "");
    EXPECT_EQ(l[i + 12], " Calado (m) Llenado(%)   Q (m3/s)    V (m/s)");
    EXPECT_EQ(l[i + 13], "----------- ---------- ---------- ----------");

    // 21 filas cada 5 puntos: la primera en la solera, la última llena.
    ASSERT_EQ(l.size(), i + 14 + 21);
    EXPECT_EQ(l[i + 14], "      0,000      0,000     0,0000      0,000");
    // A filling of 5 % of 0.5 m gives a depth of 0.025.
    EXPECT_EQ(l[i + 15].substr(0, 22), "      0,025      5,000");
    // The full row must agree with the full-section flow and velocity computed above.
    EXPECT_EQ(l.back(), "      0,500    100,000" + F(Qll, 11, 4) + F(Qll / (M_PI * D * D / 4), 11, 3));
    // Four columns of 11 characters. The rows are ASCII, so size() counts characters as well.
    for (std::size_t f = i + 14; f < l.size(); ++f)
        EXPECT_EQ(l[f].size(), 44u) << l[f];
}

TEST(InformeSeccion, BloqueDelCaudalSoloConCaudal) {
    ConSeparador punto(".");
    CatalogoPrueba cat;
    auto db = cat.Abre();
    // Tells whether the circulating flow block is present, changing nothing but the flow between
    // calls.
    const auto tiene = [&](double Q) {
        const Lineas l = LineasInformeSeccion(*db, {"C", 0.3, 1, 0.013, Q, 10, 0.5});
        return std::find(l.begin(), l.end(), "PARA EL CAUDAL CIRCULANTE ---------") != l.end();
    };
    EXPECT_FALSE(tiene(0));
    EXPECT_FALSE(tiene(0.001));
    // El caudal que llega de la caja es de 32 bits (0,00100000005): sigue sin pasar de 0,001.
    EXPECT_FALSE(tiene(0.001f));
    EXPECT_TRUE(tiene(0.0011));
    const auto sin = LineasInformeSeccion(*db, {"C", 0.3, 1, 0.013, 0.001, 10, 0.5});
    const auto con = LineasInformeSeccion(*db, {"C", 0.3, 1, 0.013, 0.0011, 10, 0.5});
    // The block adds six lines: its heading, four values and the blank line that closes it.
    EXPECT_EQ(con.size(), sin.size() + 6);
}

TEST(InformeSeccion, TamanoCeroEsElDelCatalogo) {
    ConSeparador punto(".");
    CatalogoPrueba cat;
    auto db = cat.Abre();
    // The circular section is stored with a height of 1 m, so asking for 0 must give the same
    // report as asking for 1. A negative size is treated in the same way.
    EXPECT_EQ(LineasInformeSeccion(*db, {"C", 0, 1, 0.013, 0, 0, 0}),
              LineasInformeSeccion(*db, {"C", 1, 1, 0.013, 0, 0, 0}));
    const Lineas l = LineasInformeSeccion(*db, {"C", -1, 1, 0.013, 0, 0, 0});
    EXPECT_NE(std::find(l.begin(), l.end(), "Calado máximo                   (m):     1.000"), l.end());
}

TEST(InformeSeccion, FicheroEnWindows1252ConCRLF) {
    ConSeparador punto(".");
    CatalogoPrueba cat;
    auto db = cat.Abre();
    const std::string ruta = RutaInformeSeccion(cat.Dir());
    EXPECT_EQ(ruta, cat.Dir() + "Dimen.txt");
    std::string error;
    // Sustituye a un informe anterior más largo.
    std::string basura(20000, '#');
    // The 20000 # characters make the old file longer than the report, so any remnant of it would
    // show up in the search for # below.
    ASSERT_TRUE(EscribeFicheroSeguro(ruta, basura, error));
    ASSERT_TRUE(InformeSeccion(*db, ruta, {"C", 0.4, 1, 0.013, 0.05, 40, 1}, error)) << error;
    std::string bytes;
    ASSERT_TRUE(LeeFicheroEntero(ruta, bytes, error));
    // The bytes must be exactly the conversion of the same lines, with nothing added or lost when
    // writing.
    EXPECT_EQ(bytes, TextoFicheroInforme(LineasInformeSeccion(*db, {"C", 0.4, 1, 0.013, 0.05, 40, 1})));
    EXPECT_EQ(bytes.substr(0, 5), "ZUV\r\n");
    // In Windows-1252 the ó is the single byte F3, whereas UTF-8 would use two.
    EXPECT_NE(bytes.find("Nombre secci\xF3n"), std::string::npos);
    EXPECT_EQ(bytes.substr(bytes.size() - 2), "\r\n");
    for (std::size_t i = 0; i < bytes.size(); ++i)
        if (bytes[i] == '\n') {
            // Each line feed needs a carriage return before it; a bare one would mean mixed line
            // endings.
            ASSERT_EQ(bytes[i - 1], '\r') << i;
        }
    EXPECT_EQ(bytes.find('#'), std::string::npos);

    // Una carpeta que no existe: no se escribe y se dice por qué.
    EXPECT_FALSE(
        InformeSeccion(*db, cat.Dir() + "no/hay/Dimen.txt", {"C", 0.4, 1, 0.013, 0.05, 40, 1}, error));
    EXPECT_FALSE(error.empty());
}

} // namespace
} // namespace zuv
