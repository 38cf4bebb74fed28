// Importación de ficheros de SWMM 5: redes exportadas que vuelven iguales, un fichero escrito aparte
// al estilo de los ejemplos de SWMM y ficheros hostiles rechazados con su línea y su motivo.
#include <gtest/gtest.h>

#include <functional>

#include "nucleo/calculo/calculo.h"
#include "nucleo/calculo/ejecucion.h"
#include "nucleo/catalogo/catalogo.h"
#include "nucleo/informes/informe_red.h"
#include "nucleo/intercambio/importa_swmm.h"
#include "nucleo/intercambio/swmm.h"
#include "tests/comun/carpeta_temporal.h"
#include "tests/nucleo/intercambio/ayuda_intercambio.h"
#include "tests/nucleo/intercambio/vuelta_swmm.h"

namespace zuv {
namespace {

using pruebas::CarpetaTemporal;

// Redes al azar calculadas, con varios ramales en el desagüe y ramales de longitud nula.
TEST(ImportaSwmm, RedesExportadasVuelvenIguales) {
    // The entries of nulos index p.Longitud directly, where ramal 1 is at position 1, so they must
    // not exceed the ramales of their case: 59 of 60, 150 of 300.
    const struct {
        std::int16_t ramales;
        std::uint32_t semilla;
        std::vector<std::size_t> nulos;
    } casos[] = {{24, 2, {}}, {60, 4, {3, 20, 59}}, {300, 9, {1, 150}}};
    for (const auto& c : casos) {
        SCOPED_TRACE(std::to_string(c.ramales) + " ramales");
        CarpetaTemporal carpeta;
        Proyecto p = pruebas::ArbolDeMedida(c.ramales, c.semilla);
        // The zero lengths go in before the calculation, so the results and the exported file both
        // come from the same altered network.
        for (const std::size_t i : c.nulos)
            p.Longitud[i] = Valor(0.0);
        FijaDirAplicacion(p, carpeta.Ruta());
        auto catalogo = AbreCatalogo(p.RutaCatalogo);
        // The export needs a calculated project: it also reads p.FicheroHidrogramas, so an error
        // here ends the test instead of comparing a half-made file.
        ASSERT_EQ(pruebas::CalculaComoElPrograma(p, *catalogo).error, 0);
        std::string error;
        ASSERT_EQ(FalloSwmm::Ninguno,
                  ExportaSwmm(p, *catalogo, p.FicheroHidrogramas, carpeta / "red.inp", error))
            << error;
        // The comparison runs before the work files are deleted and uses the same catalogue as the
        // export, so section names are looked up in the same place both ways.
        pruebas::CompruebaVueltaSwmm(p, *catalogo, carpeta / "red.inp");
        BorraFicherosTrabajo(p);
    }
}

// Una red pequeña escrita a mano, como los ejemplos de SWMM: nombres que no son números, desniveles
// de los extremos sobre el nudo (LINK_OFFSETS DEPTH, el de SWMM) y subcuencas con su pluviómetro.
const char* const RedAparte = R"([TITLE]
Red de prueba escrita aparte

[OPTIONS]
FLOW_UNITS           LPS
INFILTRATION         HORTON
FLOW_ROUTING         DYNWAVE

[RAINGAGES]
;;Name  Format     Interval SCF  Source
G1      INTENSITY  0:05     1.0  TIMESERIES T1

[SUBCATCHMENTS]
;;Name  Rain Gage  Outlet  Area  %Imperv  Width  %Slope
S1      G1         J1      4.5   50       100    1
S2      G1         J2      2     50       100    1
S3      G1         J1      0.5   50       100    1

[SUBAREAS]
S1 0.01 0.1 0.05 0.05 25 OUTLET

[JUNCTIONS]
;;Name  Elevation  MaxDepth
J1      10.0       2
J2      9.0        2
J3      8.5        2

[OUTFALLS]
O1      8.0        FREE  NO

[CONDUITS]
;;Name  From  To  Length  Roughness  InOffset  OutOffset
C1      J1    J2  100     0.013      0         0
C2      J2    J3  50      0.014      0.1       0
C3      J3    O1  40      0.013      0         0

[XSECTIONS]
;;Link  Shape     Geom1  Geom2  Geom3  Geom4  Barrels
C1      CIRCULAR  0.4    0      0      0      1
C2      EGG       0.9    0      0      0      1
C3      CIRCULAR  0.6    0      0      0

[TIMESERIES]
T1  0  10
T1  1  0

[COORDINATES]
J1  0    0
J2  100  0
J3  150  10
O1  190  10

[VERTICES]
C2  120  5
)";

// Each call writes the same red.inp, so a second call in one folder replaces the first text. The
// check is EXPECT and not ASSERT because ASSERT returns without a value, which a function
// returning a string does not allow.
std::string Escribe(const CarpetaTemporal& c, const std::string& texto) {
    std::string e;
    EXPECT_TRUE(EscribeFicheroSeguro(c / "red.inp", texto, e)) << e;
    return c / "red.inp";
}

TEST(ImportaSwmm, FicheroEscritoAparte) {
    CarpetaTemporal carpeta;
    auto catalogo = AbreCatalogo(carpeta / "Catalogo.mdb");
    Proyecto p;
    NuevoProyectoUsual(p);
    std::vector<std::string> avisos;
    ErrorImportacion error;
    ASSERT_TRUE(ImportaSwmm(Escribe(carpeta, RedAparte), *catalogo, p, avisos, error)) << error.Texto();
    ASSERT_EQ(p.NumRamales, 3);
    // Expected values worked out by hand. The slope is in percent and takes the offsets into
    // account: C2 leaves J2 at 9.0 + 0.1 = 9.1 and reaches J3 at 8.5, so 0.6 / 50 = 1.2. The area
    // of a subcatchment goes to the ramal that leaves its node: S1 and S3 both drain to J1, so C1
    // gets 4.5 + 0.5 = 5.0, and C3 gets 0 because nothing drains to J3.
    const struct {
        int desde, hasta;
        const char* seccion;
        double longitud, tamano, pendiente, manning, superficie;
    } ramales[] = {{1, 2, "C", 100, 0.4, 1.0, 0.013, 5.0},
                   {2, 3, "O", 50, 0.9, 1.2, 0.014, 2.0},
                   {3, 4, "C", 40, 0.6, 1.25, 0.013, 0.0}};
    // The project arrays start at 1 and the expected table at 0, hence the i - 1.
    for (std::size_t i = 1; i <= 3; ++i) {
        const auto& r = ramales[i - 1];
        SCOPED_TRACE(i);
        EXPECT_EQ(p.Desde[i], r.desde);
        EXPECT_EQ(p.Hasta[i], r.hasta);
        EXPECT_EQ(Recorta(p.Nombre[i]), r.seccion);
        EXPECT_DOUBLE_EQ(p.Longitud[i].Numero(), r.longitud);
        EXPECT_DOUBLE_EQ(p.Tamano[i].Numero(), r.tamano);
        // The slope comes from a subtraction and a division, so it is compared with a margin; the
        // other numbers are expected to match what the file says.
        EXPECT_NEAR(p.Pendiente[i].Numero(), r.pendiente, 1e-6);
        EXPECT_DOUBLE_EQ(p.Manning[i].Numero(), r.manning);
        EXPECT_DOUBLE_EQ(p.Superficie[i].Numero(), r.superficie);
    }
    // Four nodes plus the unused position 0.
    ASSERT_EQ(p.NumeroNodo.size(), 5u);
    // Names such as J3 are not numbers, so nodes are numbered in file order: J1 to J3 become 1 to
    // 3 and the outfall O1 becomes 4.
    EXPECT_EQ(p.NumeroNodo[3], 3);
    EXPECT_EQ(p.XNodo[3], 150.0);
    EXPECT_EQ(p.YNodo[3], 10.0);
    EXPECT_FALSE(p.wKalOK);
    // The whole list is compared, so a missing warning, an extra one or a change of order fails.
    // [TITLE] and [OPTIONS] are in the file but must not be reported as skipped.
    EXPECT_EQ(avisos,
              (std::vector<std::string>{
                  "Los nombres de los nudos no son números de vértice: se numeran del 1 al 4 en el "
                  "orden del fichero.",
                  "De las subcuencas se importa la superficie; los coeficientes de escorrentía y los "
                  "tiempos de escorrentía quedan por dar.",
                  "No se importan las secciones [RAINGAGES], [SUBAREAS], [TIMESERIES] y [VERTICES]."}));
}

// Replaces just the first occurrence, in a copy, so the base text stays intact for the next case.
// If the pattern is absent the check fails, which stops a case from quietly testing the unchanged
// file after RedAparte is edited.
std::string Cambia(std::string t, const std::string& de, const std::string& a) {
    const auto i = t.find(de);
    EXPECT_NE(i, std::string::npos) << de;
    if (i != std::string::npos) t.replace(i, de.size(), a);
    return t;
}

std::size_t LineaDe(const std::string& texto, const std::string& marca) {
    const auto i = texto.find(marca);
    if (i == std::string::npos) return 0;
    return static_cast<std::size_t>(std::count(texto.begin(), texto.begin() + static_cast<long>(i), '\n')) +
           1;
}

// Cada fichero hostil se rechaza entero con la línea (0: del fichero) y el motivo, y el proyecto
// queda como estaba.
TEST(ImportaSwmm, FicherosHostilesRechazados) {
    const std::string base = RedAparte;
    // Each case spoils one thing and leaves the rest valid, so that no other check fires first:
    // the C4 case, for instance, also gives C4 its cross-section. Without FLOW_UNITS the expected
    // reason still says CFS, which is the SWMM default. The text with a null character gives its
    // length, 6, because otherwise the string would end at the null.
    const struct {
        std::string texto;
        // The mark is searched in the altered text and its first match counts, so it may span two
        // lines: "[JUNCTIONS]\nO1" finds the second header, since the first one is followed by a
        // heading comment.
        std::string enLinea; // lo que hay en la línea del fallo; vacío si es del fichero
        std::string motivo;
    } casos[] = {
        {Cambia(base, "[CONDUITS]", "[OTROS]"), "", "falta la sección [CONDUITS] o está vacía"},
        {Cambia(base, "C3      J3    O1", "C3      J3    J1"), "C3      J3    J1",
         "la red tiene un bucle: el conducto \"C3\" vuelve al nudo \"J1\""},
        {Cambia(base, "[XSECTIONS]", "C4 J2 O1 30 0.013 0 0\n\n[XSECTIONS]\nC4 CIRCULAR 0.3"), "C4 J2 O1",
         "del nudo \"J2\" salen los conductos \"C2\" y \"C4\": la red de ZUV es un árbol, sin bifurcaciones"},
        {Cambia(base, "C2      EGG", "C2      ARCH"), "C2      ARCH",
         "el conducto \"C2\" tiene la forma ARCH: sólo se importan CIRCULAR, EGG, RECT_CLOSED y CUSTOM"},
        {Cambia(base, "C3      J3    O1", "C3      J3    O9"), "C3      J3    O9",
         "el conducto \"C3\" va al nudo \"O9\", que no está en [JUNCTIONS] ni en [OUTFALLS]"},
        {Cambia(base, "Red de prueba", std::string(10 * 1024 * 1024, 'x')), "xxx",
         "la línea tiene más de 4096 caracteres"},
        {base + "\n[PUMPS]\nP1 J3 O1 * ON 0 0\n", "P1 J3",
         "la red tiene elementos de [PUMPS] (\"P1\"), que ZUV no calcula: sólo conductos entre nudos"},
        {base + "\n[STORAGE]\nD1 7 3 0 TABULAR A1\n", "D1 7", "elementos de [STORAGE] (\"D1\")"},
        {Cambia(base, "FLOW_UNITS           LPS", "FLOW_UNITS CFS"), "",
         "las unidades son de EE. UU. (FLOW_UNITS CFS)"},
        {Cambia(base, "FLOW_UNITS           LPS", ""), "", "(FLOW_UNITS CFS)"},
        {Cambia(base, "J3  150  10\n", ""), "J3      8.5",
         "el nudo \"J3\" no tiene coordenadas en [COORDINATES]"},
        {Cambia(base, "C2      EGG       0.9    0      0      0      1", "C2 CUSTOM 0.9 FORMA1 0 0 1") +
             "\n[CURVES]\nFORMA1 SHAPE 0 0.2\nFORMA1 0.5 0.7\nFORMA1 1 0.1\n",
         "C2 CUSTOM", "la forma CUSTOM del conducto \"C2\" no es la de ninguna sección del catálogo"},
        {Cambia(base, "C2      EGG       0.9    0      0      0      1", "C2 CUSTOM 0.9 FORMA1 0 0 1"),
         "C2 CUSTOM", "usa la curva de forma \"FORMA1\", que no está en [CURVES]"},
        {Cambia(base, "C3      CIRCULAR  0.6    0      0      0", "C3 CIRCULAR 0.6 0 0 0 2"), "C3 CIRCULAR",
         "el conducto \"C3\" tiene varios tubos"},
        {Cambia(base, "C1      J1    J2  100", "C1      J1    J2  cien"), "C1      J1    J2  cien",
         "\"cien\" no es un número (longitud)"},
        {Cambia(base, "C1      J1    J2  100", "C1      J1    J2  0"), "C1      J1    J2  0",
         "el conducto \"C1\" no tiene longitud"},
        {Cambia(base, "[OUTFALLS]", "[JUNCTIONS]"), "[JUNCTIONS]\nO1",
         "la sección [JUNCTIONS] está dos veces"},
        {Cambia(base, "C3      CIRCULAR  0.6    0      0      0", "C3 CIRCULAR 0.6 0 0 0 0"), "C3 CIRCULAR",
         "\"0\" no es un número de tubos"},
        {"J9 1 2\n" + base, "J9 1 2", "hay datos antes de la primera sección"},
        {Cambia(base, "S2      G1         J2", "S2      G1         J7"), "S2      G1         J7",
         "la subcuenca \"S2\" vierte en \"J7\", que no es un nudo"},
        {Cambia(base, "S2      G1         J2", "S2      G1         O1"), "S2      G1         O1",
         "la subcuenca \"S2\" vierte en el desagüe \"O1\", donde no empieza ningún ramal"},
        {Cambia(base, "C3      CIRCULAR  0.6    0      0      0", ""), "C3      J3    O1",
         "el conducto \"C3\" no está en [XSECTIONS]"},
        {Cambia(base, "Red de prueba", std::string("Red\0de", 6)), "Red", "caracteres nulos"},
    };
    // The folder and the catalogue serve all the cases; each one overwrites red.inp.
    CarpetaTemporal carpeta;
    auto catalogo = AbreCatalogo(carpeta / "Catalogo.mdb");
    for (const auto& c : casos) {
        SCOPED_TRACE(c.motivo);
        // The project starts with data of its own, so anything a failed import wrote or cleared
        // would show up against the copy.
        Proyecto p = pruebas::ProyectoEjemplo();
        const Proyecto antes = p;
        std::vector<std::string> avisos;
        ErrorImportacion error;
        ASSERT_FALSE(ImportaSwmm(Escribe(carpeta, c.texto), *catalogo, p, avisos, error));
        // A fragment is enough here, because some cases give just the distinctive part of the
        // reason; the complete wording is checked once after the loop.
        EXPECT_NE(error.motivo.find(c.motivo), std::string::npos) << error.Texto();
        EXPECT_EQ(error.elemento, c.enLinea.empty() ? 0u : LineaDe(c.texto, c.enLinea)) << error.Texto();
        // Comparing with an empty list, instead of checking that it is empty, makes a failure
        // print the differences themselves.
        EXPECT_EQ(pruebas::DiferenciasProyecto(antes, p, true), std::vector<std::string>{});
    }
    // El texto del fallo, con el fichero y la línea.
    Proyecto p;
    std::vector<std::string> avisos;
    ErrorImportacion error;
    const std::string texto = Cambia(base, "C2      EGG", "C2      ARCH");
    ASSERT_FALSE(ImportaSwmm(Escribe(carpeta, texto), *catalogo, p, avisos, error));
    // The full message adds the file, the line and the final full stop to the reason, none of
    // which the loop looks at as text.
    EXPECT_EQ(error.Texto(), "Fichero \"" + carpeta / "red.inp" + "\", línea " +
                                 std::to_string(LineaDe(texto, "C2      ARCH")) +
                                 ": el conducto \"C2\" tiene la forma ARCH: sólo se importan CIRCULAR, EGG, "
                                 "RECT_CLOSED y CUSTOM.");
}

} // namespace
} // namespace zuv
