// Rechazos de la importación: cada clase de dato malo con su fichero, su capa, su fila o elemento
// y su motivo, sin tocar el proyecto; y lo que se admite de un fichero hecho a mano (coma decimal,
// Windows-1252, líneas que se unen a los vértices dentro de la tolerancia).
#include <gtest/gtest.h>

#include <fstream>
#include <gdal_priv.h>
#include <ogrsf_frmts.h>

#include "nucleo/intercambio/exporta_red.h"
#include "nucleo/intercambio/importa_red.h"
#include "tests/comun/carpeta_temporal.h"
#include "tests/nucleo/intercambio/ayuda_intercambio.h"

namespace zuv {
namespace {

using pruebas::CarpetaTemporal;

// The rows in the cases below follow this column order, so adding or moving a column means
// changing them all.
const std::string kCabeceraRamales =
    "Desde;Hasta;Longitud;Nombre;Tamaño;Pendiente;Manning;Superficie;CLC;CLL;Tiempo;CaudalD;CaudalI\n";
// Vertex 1 is at (0, 0), 2 at (100, 0) and 3 at (200, 50); the expected messages rely on these
// three being the ones that exist.
const std::string kVertices = "Nombre;x;y\n1;0;0\n2;100;0\n3;200;50\n";

// Binary mode keeps the bytes as given, which the CR LF and Windows-1252 cases need. An existing
// file is emptied first, so a test can write the same path again, and the stream closes on return,
// before the importer opens the file.
void Escribe(const std::string& ruta, const std::string& contenido) {
    std::ofstream f(ruta, std::ios::binary);
    f << contenido;
}

// Proyecto de partida reconocible: si la importación falla, ha de seguir así.
Proyecto Partida() {
    Proyecto p = pruebas::RedConTodosLosTipos(5, 9);
    return p;
}

// nombre becomes part of the test name, so GoogleTest needs it to be unique in the suite and made
// of letters and digits without accents.
struct CasoCsv {
    const char* nombre;
    std::string vertices, ramales, proyecto; // proyecto vacío: sin ese fichero
    // fichero carries neither the "red_" prefix nor the extension, which the test adds when it
    // builds the expected message.
    std::string fichero, capa;               // "vertices", "ramales" o "proyecto"
    std::string resto;                       // lo que sigue a la capa en el mensaje
};

// It has no members of its own; it just ties the parameter type to the tests below.
class RechazoCsv : public ::testing::TestWithParam<CasoCsv> {};

// Writes the files of the case, imports them over a project that already has data, and checks the
// complete message and then that the project has not changed.
TEST_P(RechazoCsv, DiceDondeYPorQueYNoTocaElProyecto) {
    const CasoCsv& c = GetParam();
    CarpetaTemporal carpeta;
    Escribe(carpeta / "red_vertices.csv", c.vertices);
    Escribe(carpeta / "red_ramales.csv", c.ramales);
    // The project file is optional, so most cases leave it out and fail for the reason they are
    // about.
    if (!c.proyecto.empty()) Escribe(carpeta / "red_proyecto.csv", c.proyecto);
    const Proyecto antes = Partida();
    Proyecto p = antes;
    ErrorImportacion e;
    // No file called red.csv exists: the importer takes the name as a base and looks for
    // red_vertices.csv and red_ramales.csv beside it.
    ASSERT_FALSE(ImportaRed(carpeta / "red.csv", 0, p, e));
    // The division binds tighter than the sum, so each path is built before it is joined to the
    // text. Comparing the whole text pins down file, layer, row and reason at once.
    EXPECT_EQ(e.Texto(), "Fichero \"" + carpeta / ("red_" + c.fichero + ".csv") + "\", capa \"" + c.capa +
                             "\"" + c.resto);
    EXPECT_EQ(pruebas::DiferenciasProyecto(antes, p, false), std::vector<std::string>{});
}

// A valid ramal from 2 to 1. Put before a bad row it moves that row to number 2, which shows that
// the message counts rows and does not just say the first.
const std::string kRamal = "2;1;90;C;0.3;1;0.013;1;0.7;0.9;5;0.001;0\n";

// Rows count from 1 without the header: after kRamal the bad row is row 2. Vertex numbers have two
// limits with different messages: 40000 does not fit in 16 bits, whose maximum is 32767, while 0
// fits but lies outside 1 to 31999. The section name has 51 characters, one more than allowed.
// Cases that fail in the vertices can carry a ramales file with just its header, because the fault
// in the vertices is the one reported.
INSTANTIATE_TEST_SUITE_P(
    Casos, RechazoCsv,
    ::testing::Values(
        CasoCsv{"FaltaUnCampo", kVertices,
                "Desde;Hasta;Longitud;Nombre;Tamaño;Pendiente;Manning;Superficie;CLL;Tiempo;CaudalD;CaudalI\n"
                "2;1;90;C;0.3;1;0.013;1;0.9;5;0.001;0\n",
                "", "ramales", "ramales", ": falta el campo \"CLC\"."},
        CasoCsv{"FaltaLaCoordenadaDeUnCsv", "Nombre;x\n1;0\n", kCabeceraRamales, "", "vertices", "vertices",
                ": falta el campo \"y\"."},
        CasoCsv{"TextoEnUnCampoNumerico", kVertices,
                kCabeceraRamales + kRamal + "3;2;abc;C;0.3;1;0.013;1;0.7;0.9;5;0.001;0\n", "", "ramales",
                "ramales", ", fila 2: el campo \"Longitud\" tiene un texto que no es un número (\"abc\")."},
        CasoCsv{"VerticeFinalQueNoExiste", kVertices,
                kCabeceraRamales + "3;9;90;C;0.3;1;0.013;1;0.7;0.9;5;0;0\n", "", "ramales", "ramales",
                ", fila 1: el vértice final 9 no existe."},
        CasoCsv{"VerticeInicialQueNoExiste", kVertices, kCabeceraRamales + kRamal + "7;2;90;C;;;;;;;;;\n", "",
                "ramales", "ramales", ", fila 2: el vértice inicial 7 no existe."},
        CasoCsv{"VerticeRepetido", "Nombre;x;y\n1;0;0\n2;100;0\n2;200;50\n", kCabeceraRamales + kRamal, "",
                "vertices", "vertices", ", fila 3: el número de vértice 2 está repetido (fila 2)."},
        CasoCsv{"VerticeFueraDeLosEnterosDe16Bits", "Nombre;x;y\n1;0;0\n40000;100;0\n", kCabeceraRamales, "",
                "vertices", "vertices",
                ", fila 2: el número de vértice 40000 del campo \"Nombre\" está fuera de los enteros de 16 "
                "bits."},
        CasoCsv{"DesdeFueraDeLosEnterosDe16Bits", kVertices, kCabeceraRamales + "-32769;1;90;C;;;;;;;;;\n",
                "", "ramales", "ramales",
                ", fila 1: el número de vértice -32769 del campo \"Desde\" está fuera de los enteros de 16 "
                "bits."},
        CasoCsv{"VerticeCero", "Nombre;x;y\n0;0;0\n", kCabeceraRamales, "", "vertices", "vertices",
                ", fila 1: el número de vértice 0 del campo \"Nombre\" ha de estar entre 1 y 31999."},
        CasoCsv{"VerticeNoEntero", "Nombre;x;y\n1.5;0;0\n", kCabeceraRamales, "", "vertices", "vertices",
                ", fila 1: el campo \"Nombre\" no es un número entero de vértice (1.5)."},
        CasoCsv{"VerticeSinNumero", "Nombre;x;y\n;0;0\n", kCabeceraRamales, "", "vertices", "vertices",
                ", fila 1: el campo \"Nombre\" (número del vértice) está en blanco."},
        CasoCsv{"VerticeSinCoordenada", "Nombre;x;y\n1;;0\n", kCabeceraRamales, "", "vertices", "vertices",
                ", fila 1: el vértice no tiene punto y el campo \"x\" está en blanco."},
        CasoCsv{"RamalSinVerticeNiLinea", kVertices, kCabeceraRamales + "2;;90;C;;;;;;;;;\n", "", "ramales",
                "ramales", ", fila 1: el ramal no tiene línea y el campo \"Hasta\" está en blanco."},
        CasoCsv{"NombreDeSeccionLargo", kVertices,
                kCabeceraRamales + "2;1;90;" + std::string(51, 'C') + ";;;;;;;;;\n", "", "ramales", "ramales",
                ", fila 1: el nombre de la sección tiene más de 50 caracteres."},
        CasoCsv{"DatoGeneralMalEscrito", kVertices, kCabeceraRamales + kRamal,
                "Campo;Valor\nTitulo;Red\nK1Cortas;mucho\n", "proyecto", "proyecto",
                ", fila 2: el valor de \"K1Cortas\" no es un número."},
        CasoCsv{"DatoGeneralDesconocido", kVertices, kCabeceraRamales + kRamal, "Campo;Valor\nColor;rojo\n",
                "proyecto", "proyecto", ", fila 1: campo desconocido \"Color\"."}),
    [](const auto& i) { return std::string(i.param.nombre); });

// The vertices are valid and every ramal joins two that exist, so the number of rows is the one
// thing left to reject.
TEST(Rechazo, MasRamalesDeLosQueCabenEnElFichero) {
    CarpetaTemporal carpeta;
    Escribe(carpeta / "red_vertices.csv", kVertices);
    std::string ramales = kCabeceraRamales;
    // Reserving only saves reallocations while the text grows; the content does not depend on the
    // estimate.
    ramales.reserve(ramales.size() + 32768 * 12);
    // 32768 rows are one more than the limit of 32767, so the last row is the first that does not
    // fit and is the one the message must name.
    for (int i = 0; i < 32768; ++i)
        ramales += "2;1;;;;;;;;;;;\n";
    Escribe(carpeta / "red_ramales.csv", ramales);
    const Proyecto antes = Partida();
    Proyecto p = antes;
    ErrorImportacion e;
    // Here the path is that of the ramales file itself, which the importer accepts as well as the
    // base name used in the other tests.
    ASSERT_FALSE(ImportaRed(carpeta / "red_ramales.csv", 0, p, e));
    EXPECT_EQ(e.Texto(),
              "Fichero \"" + carpeta / "red_ramales.csv" +
                  "\", capa \"ramales\", fila 32768: la red tiene más de 32767 ramales, los que caben en "
                  "un fichero de proyecto.");
    EXPECT_EQ(pruebas::DiferenciasProyecto(antes, p, false), std::vector<std::string>{});
}

// The same project and the same error object go through all the calls, so each failure has to fill
// in its own text and leave nothing from the one before.
TEST(Rechazo, FicherosYFormatos) {
    CarpetaTemporal carpeta;
    Proyecto p = Partida();
    ErrorImportacion e;
    // The folder is still empty, and the vertices file is the first one missed.
    EXPECT_FALSE(ImportaRed(carpeta / "red.csv", 0, p, e));
    EXPECT_EQ(e.Texto(), "Fichero \"" + carpeta / "red_vertices.csv" + "\": no existe el fichero.");
    // This file does not exist either, yet the message is about the format: the extension is
    // judged before looking for the file. The same holds for the .kml below.
    EXPECT_FALSE(ImportaRed(carpeta / "plano.dxf", 0, p, e));
    EXPECT_EQ(
        e.Texto(),
        "Fichero \"" + carpeta / "plano.dxf" +
            "\": el plano DXF sólo se exporta; la red se importa de GeoPackage, GeoJSON, CSV o Shapefile.");
    EXPECT_FALSE(ImportaRed(carpeta / "red.kml", 0, p, e));
    EXPECT_EQ(e.motivo, "la extensión no es la de un formato de red (gpkg, geojson, csv o shp)");
    // The JSON is cut off in the middle of the list. The ramales file is written too, so that its
    // absence cannot be the reason given.
    Escribe(carpeta / "roto_vertices.geojson", "{\"type\": \"FeatureCollection\", \"features\": [");
    Escribe(carpeta / "roto_ramales.geojson", "{}");
    EXPECT_FALSE(ImportaRed(carpeta / "roto.geojson", 0, p, e));
    EXPECT_EQ(e.fichero, carpeta / "roto_vertices.geojson");
    // Just the first 27 characters are compared, up to "GeoJS", because what follows includes the
    // text of GDAL. The same is done below with 26 characters for GPKG.
    EXPECT_EQ(e.motivo.substr(0, 27), "no se puede leer como GeoJS");
    Escribe(carpeta / "red.gpkg", "no es un GeoPackage");
    EXPECT_FALSE(ImportaRed(carpeta / "red.gpkg", 0, p, e));
    EXPECT_EQ(e.motivo.substr(0, 26), "no se puede leer como GPKG");
    // There are no red_*.csv files in the folder, but the tolerance is what gets reported, so it
    // is checked before the files.
    EXPECT_FALSE(ImportaRed(carpeta / "red.csv", -1, p, e));
    EXPECT_EQ(e.motivo, "la tolerancia ha de ser un número mayor o igual que 0");
}

// Red de dos ramales en GeoJSON hecha a mano, con líneas y sin "Desde" ni "Hasta".
std::string RamalesGeoJson(const std::string& primeraLinea, const std::string& propiedadesExtra = "",
                           const std::string& tipoLinea = "LineString") {
    // Both ramales share these properties. Tamaño and Pendiente are null on purpose, to see that
    // they arrive as null and not as zero.
    const std::string datos =
        "\"Longitud\": 90, \"Nombre\": \"C\", \"Tamaño\": null, \"Pendiente\": null, "
        "\"Manning\": 0.013, \"Superficie\": 1.5, \"CLC\": 0.7, \"CLL\": 0.9, \"Tiempo\": 5, "
        "\"CaudalD\": 0.001, \"CaudalI\": 0";
    // propiedadesExtra goes right after the last property of the first ramal, so it has to begin
    // with a comma, and primeraLinea needs the nesting of brackets that tipoLinea calls for. The
    // second ramal passes through (50, 10), which is no vertex: just the ends of a line have to
    // fall on one.
    return "{\"type\": \"FeatureCollection\", \"features\": [\n"
           "{\"type\": \"Feature\", \"properties\": {" +
           datos + propiedadesExtra + "}, \"geometry\": {\"type\": \"" + tipoLinea +
           "\", \"coordinates\": " + primeraLinea +
           "}},\n"
           "{\"type\": \"Feature\", \"properties\": {" +
           datos +
           "}, \"geometry\": {\"type\": \"LineString\", \"coordinates\": [[100, 0], [50, 10], [0, 0]]}}\n"
           "]}";
}

// The same three vertices as kVertices but without "x" and "y" fields, so their positions can come
// from nothing but the points.
const std::string kVerticesGeoJson = "{\"type\": \"FeatureCollection\", \"features\": [\n"
                                     "{\"type\": \"Feature\", \"properties\": {\"Nombre\": 1}, \"geometry\": "
                                     "{\"type\": \"Point\", \"coordinates\": [0, 0]}},\n"
                                     "{\"type\": \"Feature\", \"properties\": {\"Nombre\": 2}, \"geometry\": "
                                     "{\"type\": \"Point\", \"coordinates\": [100, 0]}},\n"
                                     "{\"type\": \"Feature\", \"properties\": {\"Nombre\": 3}, \"geometry\": "
                                     "{\"type\": \"Point\", \"coordinates\": [200, 50]}}\n"
                                     "]}";

TEST(Importacion, LineasUnidasAlVerticeMasCercanoDentroDeLaTolerancia) {
    CarpetaTemporal carpeta;
    Escribe(carpeta / "red_vertices.geojson", kVerticesGeoJson);
    Escribe(carpeta / "red_ramales.geojson", RamalesGeoJson("[[200.3, 50.4], [100, 0.2]]"));
    const Proyecto antes = Partida();
    Proyecto p = antes;
    ErrorImportacion e;
    ASSERT_FALSE(ImportaRed(carpeta / "red.geojson", 0.4, p, e));
    EXPECT_EQ(e.Texto(),
              "Fichero \"" + carpeta / "red_ramales.geojson" +
                  "\", capa \"ramales\", elemento 1: el extremo inicial de la línea (200.3, 50.4) no está en "
                  "ningún vértice: el más cercano, el 3, está a 0.5 y la tolerancia es 0.4.");
    EXPECT_EQ(pruebas::DiferenciasProyecto(antes, p, false), std::vector<std::string>{});

    // The same project is used again after the failure, so a rejected import must not get in the
    // way of the next one.
    ASSERT_TRUE(ImportaRed(carpeta / "red.geojson", 0.51, p, e)) << e.Texto();
    ASSERT_EQ(p.NumRamales, 2);
    // The direction of the line decides: it is drawn from vertex 3 to vertex 2, so Desde is 3 and
    // Hasta is 2.
    EXPECT_EQ(p.Desde[1], 3);
    EXPECT_EQ(p.Hasta[1], 2);
    EXPECT_EQ(p.Desde[2], 2);
    EXPECT_EQ(p.Hasta[2], 1);
    // Los vértices, como en el fichero; los datos con el tipo del campo: 90 es entero, 0.013 real.
    EXPECT_EQ(p.XNodo[3], 200.0);
    EXPECT_EQ(p.Longitud[1], Valor(std::int16_t{90}));
    EXPECT_EQ(p.Manning[1], Valor(0.013));
    EXPECT_TRUE(p.Tamano[1].EsNulo());
    // Names may carry blanks on the right in the project, so they are trimmed before comparing.
    EXPECT_EQ(RecortaDerecha(p.Nombre[2]), "C");
    EXPECT_FALSE(p.hKal);
}

// The ends fall exactly on vertices 3 and 2, so with tolerance 0 the line itself is valid and the
// contradiction with "Hasta": 1 is what stops the import. Neither source wins when both are given
// and disagree.
TEST(Importacion, LineaQueNoCasaConDesdeYHasta) {
    CarpetaTemporal carpeta;
    Escribe(carpeta / "red_vertices.geojson", kVerticesGeoJson);
    Escribe(carpeta / "red_ramales.geojson",
            RamalesGeoJson("[[200, 50], [100, 0]]", ", \"Desde\": 3, \"Hasta\": 1"));
    Proyecto p = Partida();
    ErrorImportacion e;
    ASSERT_FALSE(ImportaRed(carpeta / "red.geojson", 0, p, e));
    EXPECT_EQ(e.Texto(),
              "Fichero \"" + carpeta / "red_ramales.geojson" +
                  "\", capa \"ramales\", elemento 1: la línea va del vértice 3 al 2, pero \"Desde\" y "
                  "\"Hasta\" dicen 3 y 1.");
    // Un texto en un campo numérico de GeoJSON: GDAL hace de texto todo el campo.
    Escribe(carpeta / "red_ramales.geojson",
            RamalesGeoJson("[[200, 50], [100, 0]]", ", \"CLL\": \"0,9 o 0,8\""));
    // The extra property repeats the key "CLL", already present as 0.9, and the message shows that
    // the later value is the one read.
    ASSERT_FALSE(ImportaRed(carpeta / "red.geojson", 0, p, e));
    EXPECT_EQ(e.motivo, "el campo \"CLL\" tiene un texto que no es un número (\"0,9 o 0,8\")");
    EXPECT_EQ(e.elemento, 1u);
    // filas decides the word in the message: CSV files speak of "fila" and the other formats of
    // "elemento".
    EXPECT_FALSE(e.filas);
}

// Takes an exported file and edits it with GDAL, as a GIS would, in two rounds: first a
// contradiction that must be rejected, then a blank field and a moved point that the tolerance
// decides.
TEST(Importacion, GeoPackageEditadoEnUnSig) {
    CarpetaTemporal carpeta;
    const Proyecto ejemplo = pruebas::ProyectoEjemplo();
    std::vector<std::string> escritos;
    std::string error;
    ASSERT_TRUE(ExportaRed(ejemplo, carpeta / "red.gpkg", {}, escritos, error)) << error;
    {
        // El SIG cambia "Hasta" del tercer ramal sin mover su línea.
        GDALDatasetUniquePtr d(
            GDALDataset::Open((carpeta / "red.gpkg").c_str(), GDAL_OF_VECTOR | GDAL_OF_UPDATE));
        // The dataset lives just inside this block: closing it at the brace writes the changes to
        // disk and frees the file before the importer opens it.
        ASSERT_TRUE(d);
        OGRLayer* r = d->GetLayerByName("ramales");
        // Feature identifiers in the exported layer start at 1 and follow the order of the
        // ramales, so feature 3 is ejemplo.Desde[3] to ejemplo.Hasta[3].
        OGRFeatureUniquePtr g(r->GetFeature(3));
        g->SetField("Hasta", 12);
        ASSERT_EQ(r->SetFeature(g.get()), OGRERR_NONE);
    }
    Proyecto p = Partida();
    ErrorImportacion e;
    ASSERT_FALSE(ImportaRed(carpeta / "red.gpkg", 0, p, e));
    EXPECT_EQ(e.Texto(), "Fichero \"" + carpeta / "red.gpkg" +
                             "\", capa \"ramales\", elemento 3: la línea va del vértice " +
                             std::to_string(ejemplo.Desde[3]) + " al " + std::to_string(ejemplo.Hasta[3]) +
                             ", pero \"Desde\" y \"Hasta\" dicen " + std::to_string(ejemplo.Desde[3]) +
                             " y 12.");
    {
        // Deja "Hasta" en blanco (manda la línea) y mueve el punto del vértice 1 (0, 0) medio metro.
        GDALDatasetUniquePtr d(
            GDALDataset::Open((carpeta / "red.gpkg").c_str(), GDAL_OF_VECTOR | GDAL_OF_UPDATE));
        OGRLayer* r = d->GetLayerByName("ramales");
        OGRFeatureUniquePtr g(r->GetFeature(3));
        // A null "Hasta" removes the contradiction of the first round, so what remains to be
        // tested is the moved vertex.
        g->SetFieldNull(g->GetFieldIndex("Hasta"));
        ASSERT_EQ(r->SetFeature(g.get()), OGRERR_NONE);
        OGRLayer* v = d->GetLayerByName("vertices");
        OGRFeatureUniquePtr f(v->GetFeature(1));
        // Makes sure that feature 1 is vertex 1 before moving it; otherwise the distances expected
        // below would belong to another vertex.
        ASSERT_EQ(f->GetFieldAsInteger("Nombre"), 1);
        // 0.3 and 0.4 from (0, 0) make a distance of 0.5, which lies between the two tolerances
        // tried below, 0.4 and 0.6. The lines of the ramales that touch this vertex keep their old
        // end at (0, 0).
        OGRPoint movido(0.3, 0.4);
        // SetGeometry copies the point, so a local variable is enough and the feature does not end
        // up owning it.
        f->SetGeometry(&movido);
        ASSERT_EQ(v->SetFeature(f.get()), OGRERR_NONE);
    }
    ASSERT_FALSE(ImportaRed(carpeta / "red.gpkg", 0.4, p, e));
    EXPECT_NE(e.motivo.find("el más cercano, el 1, está a 0.5 y la tolerancia es 0.4"), std::string::npos)
        << e.motivo;
    ASSERT_TRUE(ImportaRed(carpeta / "red.gpkg", 0.6, p, e)) << e.Texto();
    // El vértice movido toma la posición de su punto, no la de "x" e "y".
    EXPECT_EQ(p.XNodo[1], 0.3);
    EXPECT_EQ(p.YNodo[1], 0.4);
    // With the field blank, the end vertex has been recovered from the line alone.
    EXPECT_EQ(p.Hasta[3], ejemplo.Hasta[3]);
}

TEST(Importacion, CsvDeUnaHojaDeCalculoEnWindows1252ConComaDecimal) {
    CarpetaTemporal carpeta;
    // The semicolon separates the columns, which leaves the comma free as decimal sign. 1e3 checks
    // that exponents are read too.
    Escribe(carpeta / "red_vertices.csv", "Nombre;x;y\r\n1;0,5;-3\r\n2;100;1e3\r\n");
    // \xF1 and \xD1 are ñ and Ñ in Windows-1252, and followed by a plain letter they are not valid
    // UTF-8. A hexadecimal escape takes in all the hexadecimal digits after it; here it stops
    // because o and O are not such digits. The row mixes decimal commas, a decimal point and a
    // quoted number.
    Escribe(carpeta / "red_ramales.csv", "Desde;Hasta;Longitud;Nombre;Tama\xF1o;Pendiente;Manning;Superficie;"
                                         "CLC;CLL;Tiempo;CaudalD;CaudalI\r\n"
                                         "2;1;90,5;CA\xD1O;0,4;;0.013;\"1,25\";;;;;\r\n");
    Proyecto p = Partida();
    ErrorImportacion e;
    ASSERT_TRUE(ImportaRed(carpeta / "red.csv", 0, p, e)) << e.Texto();
    EXPECT_EQ(p.XNodo[1], 0.5);
    EXPECT_EQ(p.YNodo[2], 1000.0);
    EXPECT_EQ(p.Longitud[1], Valor(90.5));
    EXPECT_EQ(p.Tamano[1], Valor(0.4));
    EXPECT_EQ(p.Superficie[1], Valor(1.25));
    EXPECT_TRUE(p.Pendiente[1].EsNulo());
    // The name has to come back converted to the encoding of this source file, not with the byte
    // it had in the CSV.
    EXPECT_EQ(RecortaDerecha(p.Nombre[1]), "CAÑO");
    // The node count comes from the rows read and is compared together with its type, a 32-bit
    // integer.
    EXPECT_EQ(p.NumNodos, Valor(std::int32_t{2}));
}

// Lo que GDAL no lee entero: el fichero, la capa, el elemento en que deja de leer y su texto; el
// proyecto, intacto. Una celda de CSV de más de 10 MB para a GDAL en su fila (y antes se importaban
// las de delante); un texto así en GeoJSON no deja abrir el fichero.
struct CasoIncompleto {
    const char* nombre;
    // It includes the dot, since it is added straight to the names red_vertices, red_ramales and
    // red.
    const char* extension;
    std::string vertices, ramales;
    // resto starts right after the quotation mark that closes the path, because a file that cannot
    // be opened has no layer to name.
    std::string fichero, resto;
};

class LecturaIncompleta : public ::testing::TestWithParam<CasoIncompleto> {};

// The same steps as in RechazoCsv, but here good rows come before the bad one in the CSV cases, so
// the comparison with antes also shows that those rows were not kept.
TEST_P(LecturaIncompleta, SeRechazaDiciendoDondeDejaDeLeerGdal) {
    const CasoIncompleto& c = GetParam();
    CarpetaTemporal carpeta;
    const std::string extension = c.extension;
    Escribe(carpeta / ("red_vertices" + extension), c.vertices);
    Escribe(carpeta / ("red_ramales" + extension), c.ramales);
    const Proyecto antes = Partida();
    Proyecto p = antes;
    ErrorImportacion e;
    ASSERT_FALSE(ImportaRed(carpeta / ("red" + extension), 0, p, e));
    EXPECT_EQ(e.Texto(), "Fichero \"" + carpeta / ("red_" + c.fichero + extension) + "\"" + c.resto);
    EXPECT_EQ(pruebas::DiferenciasProyecto(antes, p, false), std::vector<std::string>{});
}

// Half a million characters over the limit of ten million. It is built once and shared because
// copies of this size are costly.
const std::string kCeldaEnorme(10'500'000, '7');
// It ends in an open parenthesis that each case closes after the text of GDAL.
const std::string kMasDe10Millones =
    "tiene un valor de más de 10 millones de caracteres, más de lo que lee GDAL (GDAL: ";

INSTANTIATE_TEST_SUITE_P(
    Casos, LecturaIncompleta,
    ::testing::Values(
        CasoIncompleto{"CeldaEnormeEnLosVertices", ".csv",
                       "Nombre;x;y\n1;0;0\n2;100;0\n3;" + kCeldaEnorme + ";50\n4;1;1\n",
                       kCabeceraRamales + kRamal, "vertices",
                       ", capa \"vertices\", fila 3: GDAL deja de leer aquí, y el resto de la capa no se "
                       "importaría: " +
                           kMasDe10Millones + "Maximum number of characters allowed reached.)."},
        CasoIncompleto{"CeldaEnormeEnLosRamales", ".csv", kVertices,
                       kCabeceraRamales + kRamal + "3;2;90;" + kCeldaEnorme + ";;;;;;;;;\n" + kRamal,
                       "ramales",
                       ", capa \"ramales\", fila 2: GDAL deja de leer aquí, y el resto de la capa no se "
                       "importaría: " +
                           kMasDe10Millones + "Maximum number of characters allowed reached.)."},
        CasoIncompleto{"TextoEnormeEnGeoJson", ".geojson",
                       "{\"type\": \"FeatureCollection\", \"features\": [{\"type\": \"Feature\", "
                       "\"properties\": {\"Nombre\": 1, \"Nota\": \"" +
                           kCeldaEnorme +
                           "\"}, \"geometry\": {\"type\": \"Point\", \"coordinates\": [0, 0]}}]}",
                       RamalesGeoJson("[[200, 50], [100, 0]]"), "vertices",
                       ": no se puede leer como GeoJSON: " + kMasDe10Millones +
                           "At line 1, character 10000101: Too many characters in number; Failed to read "
                           "GeoJSON data)."}),
    [](const auto& i) { return std::string(i.param.nombre); });

// Una línea de varias partes vale si cada parte sigue a la anterior: sus extremos son los del
// ramal. Con partes sueltas, el primer y el último punto unían dos vértices cualesquiera.
struct CasoPartes {
    const char* nombre;
    std::string coordenadas;
    double tolerancia;
    std::string error; // vacío: se importa de 3 a 2
};

class LineaDeVariasPartes : public ::testing::TestWithParam<CasoPartes> {};

// One body serves accepted and rejected cases: the result of the import is kept and then checked
// according to whether the case expects an error.
TEST_P(LineaDeVariasPartes, SoloSiLasPartesSeUnen) {
    const CasoPartes& c = GetParam();
    CarpetaTemporal carpeta;
    Escribe(carpeta / "red_vertices.geojson", kVerticesGeoJson);
    Escribe(carpeta / "red_ramales.geojson", RamalesGeoJson(c.coordenadas, "", "MultiLineString"));
    const Proyecto antes = Partida();
    Proyecto p = antes;
    ErrorImportacion e;
    const bool leido = ImportaRed(carpeta / "red.geojson", c.tolerancia, p, e);
    if (!c.error.empty()) {
        ASSERT_FALSE(leido);
        EXPECT_EQ(e.Texto(), "Fichero \"" + carpeta / "red_ramales.geojson" +
                                 "\", capa \"ramales\", elemento 1: " + c.error);
        EXPECT_EQ(pruebas::DiferenciasProyecto(antes, p, false), std::vector<std::string>{});
        return;
    }
    ASSERT_TRUE(leido) << e.Texto();
    // Desde comes from the start of the first part and Hasta from the end of the last one, so the
    // joints in between add no vertices.
    EXPECT_EQ(p.Desde[1], 3);
    EXPECT_EQ(p.Hasta[1], 2);
}

// In the two cases with a gap, the second part starts 0.3 and 0.4 away from the end of the first,
// at 0.5: 0.51 joins them and 0.4 does not. In EnDesorden the gap from (150, 25) to (0, 0) is the
// square root of 22500 + 625, about 152.07, far above the tolerance of 1. Its first and last
// points fall on vertices 3 and 1, so looking at them alone would have given a plausible but wrong
// ramal.
INSTANTIATE_TEST_SUITE_P(
    Casos, LineaDeVariasPartes,
    ::testing::Values(
        CasoPartes{"Seguidas", "[[[200, 50], [150, 25]], [[150, 25], [100, 0]]]", 0, ""},
        CasoPartes{"UnidasDentroDeLaTolerancia", "[[[200, 50], [150, 25]], [[150.3, 25.4], [100, 0]]]", 0.51,
                   ""},
        CasoPartes{"UnaSola", "[[[200, 50], [100, 0]]]", 0, ""},
        CasoPartes{
            "SueltasFueraDeLaTolerancia", "[[[200, 50], [150, 25]], [[150.3, 25.4], [100, 0]]]", 0.4,
            "la línea del ramal tiene partes que no se unen: la parte 2 empieza en (150.3, 25.4), a 0.5 "
            "del final de la parte 1 (150, 25), y la tolerancia es 0.4."},
        // El caso del ramal 5-2 que se volvía 5-12: las partes en otro orden.
        CasoPartes{"EnDesorden", "[[[200, 50], [150, 25]], [[0, 0], [100, 0]], [[150, 25], [0, 0]]]", 1,
                   "la línea del ramal tiene partes que no se unen: la parte 2 empieza en (0, 0), a "
                   "152.0690633 del final de la parte 1 (150, 25), y la tolerancia es 1."}),
    [](const auto& i) { return std::string(i.param.nombre); });

} // namespace
} // namespace zuv
