// Los ficheros exportados, abiertos por las herramientas de sus formatos: el GeoPackage y el
// GeoJSON por ogrinfo de GDAL, el DXF por el lector de DXF de GDAL y por ezdxf, un lector de CAD
// independiente.
#include <gtest/gtest.h>

#include <fstream>
#include <gdal_priv.h>
#include <map>
#include <ogrsf_frmts.h>
#include <regex>

#include "nucleo/intercambio/dxf.h"
#include "nucleo/intercambio/exporta_red.h"
#include "tests/comun/carpeta_temporal.h"
#include "tests/nucleo/intercambio/ayuda_intercambio.h"

namespace zuv {
namespace {

using pruebas::CarpetaTemporal;
using pruebas::Comillas;
using pruebas::Ejecuta;

// Capas y número de elementos que da "ogrinfo -so -al".
std::map<std::string, int> CapasDeOgrinfo(const std::string& salida) {
    std::map<std::string, int> capas;
    // The name pattern stops at the first blank, which is enough for layer names without spaces.
    // The count pattern admits a minus sign, so a negative count would be stored and compared
    // instead of being passed over.
    const std::regex capa("Layer name: (\\S+)"), cuenta("Feature Count: (-?\\d+)");
    // Holds the last layer name read. ogrinfo prints the name of a layer before its count, so each
    // count is stored under the name that came just before it.
    std::string actual;
    std::istringstream lineas(salida);
    for (std::string l; std::getline(lineas, l);) {
        std::smatch m;
        if (std::regex_search(l, m, capa))
            actual = m[1];
        else if (std::regex_search(l, m, cuenta))
            capas[actual] = std::stoi(m[1]);
    }
    return capas;
}

// Exports the example project with the default options and looks for the expected pieces in
// ogrinfo's summary. A second ogrinfo call then reads one single branch in full.
TEST(Herramientas, OgrinfoAbreElGeoPackageConSusTresCapas) {
    CarpetaTemporal carpeta;
    const Proyecto p = pruebas::ProyectoEjemplo();
    std::vector<std::string> escritos;
    std::string error;
    ASSERT_TRUE(ExportaRed(p, carpeta / "red.gpkg", {}, escritos, error)) << error;
    std::string salida;
    // The quotes keep the path as one word for the shell, so a path that itself held a single
    // quote would not work here. A nonzero exit code stops the test, because the text would then
    // not be worth reading.
    ASSERT_EQ(Ejecuta(std::string(ZUV_OGRINFO) + " -so -al " + Comillas(carpeta / "red.gpkg"), salida), 0)
        << salida;
    // The whole map is compared, so an extra layer fails as well as a missing one. The network is
    // a tree: 16 branches join 17 vertices.
    EXPECT_EQ(CapasDeOgrinfo(salida),
              (std::map<std::string, int>{{"vertices", 17}, {"ramales", 16}, {"proyecto", 44}}))
        << salida;
    EXPECT_NE(salida.find("Geometry: Point"), std::string::npos);
    EXPECT_NE(salida.find("Geometry: Line String"), std::string::npos);
    // These are looked for in the whole output, not layer by layer: they prove that a field with
    // that name and type exists, not which layer has it.
    for (const char* campo : {"Nombre: Integer(Int16)", "Tamano: Real", "Tipos: String", "q_cap: Real",
                              "q_dis: Real", "d_lluvia: Real", "Campo: String"})
        EXPECT_NE(salida.find(campo), std::string::npos) << campo;
    // Coordenadas del proyecto: un sistema local cartesiano, sin proyección.
    EXPECT_NE(salida.find("Coordenadas del proyecto"), std::string::npos);
    // The extent is printed with six decimals, so this also checks that negative coordinates and
    // tenths such as -230.1 arrive unchanged.
    EXPECT_NE(salida.find("Extent: (0.000000, -230.100000) - (680.000000, 320.400000)"), std::string::npos)
        << salida;

    // Un elemento entero: el marco de salida 2 -> 1.
    ASSERT_EQ(Ejecuta(std::string(ZUV_OGRINFO) + " -q -where \"Desde = 2\" " +
                          Comillas(carpeta / "red.gpkg") + " ramales",
                      salida),
              0)
        << salida;
    EXPECT_NE(salida.find("Nombre (String) = MARCO 2X1"), std::string::npos) << salida;
    // The order of the points matters: the line starts at vertex 2 (95.2, 10.4) and ends at vertex
    // 1 (0, 0), as "Desde" and "Hasta" say. A reversed line would not match.
    EXPECT_NE(salida.find("LINESTRING (95.2 10.4,0 0)"), std::string::npos) << salida;
}

TEST(Herramientas, OgrinfoAbreLosGeoJsonYLosCsv) {
    CarpetaTemporal carpeta;
    const Proyecto p = pruebas::ProyectoEjemplo();
    std::vector<std::string> escritos;
    std::string error;
    for (const char* extension : {"geojson", "csv"}) {
        // The name given is only a base: from "red.csv" the export writes one file per layer,
        // "red_vertices.csv", "red_ramales.csv" and "red_proyecto.csv". The paths opened below are
        // built with the same rule.
        ASSERT_TRUE(ExportaRed(p, carpeta / (std::string("red.") + extension), {}, escritos, error)) << error;
        const struct {
            const char* capa;
            int elementos;
        } capas[] = {{"vertices", 17}, {"ramales", 16}, {"proyecto", 44}};
        for (const auto& c : capas) {
            std::string salida;
            const std::string fichero = carpeta / ("red_" + std::string(c.capa) + "." + extension);
            ASSERT_EQ(Ejecuta(std::string(ZUV_OGRINFO) + " -so -al " + Comillas(fichero), salida), 0)
                << salida;
            const auto leidas = CapasDeOgrinfo(salida);
            // Each file has to open as a single layer. This must stop the test if it fails,
            // because the next line reads the first element of the map, which does not exist if
            // the map is empty.
            ASSERT_EQ(leidas.size(), 1u) << salida;
            EXPECT_EQ(leidas.begin()->second, c.elementos) << fichero;
        }
    }
}

// Entidades del DXF por (capa, tipo de geometría), y los textos por capa, leídos con GDAL.
struct EntidadesDxf {
    // Texts are counted under the type "Texto" whatever their geometry.
    std::map<std::pair<std::string, std::string>, int> cuenta;
    // Texts are kept in reading order, so a test can check the first and the last one.
    std::map<std::string, std::vector<std::string>> textos;
};

// Opens the drawing with GDAL and goes through its entities once, filling both the counts and the
// texts. The dataset is closed on return, so the same path can be written again afterwards.
EntidadesDxf LeeDxf(const std::string& ruta) {
    EntidadesDxf e;
    GDALDatasetUniquePtr d(GDALDataset::Open(ruta.c_str(), GDAL_OF_VECTOR));
    EXPECT_TRUE(d) << ruta;
    // EXPECT_TRUE notes the failure but does not stop, and ASSERT_TRUE cannot be used in a
    // function that returns a value. This return avoids using a null dataset; the caller receives
    // empty maps.
    if (!d) return e;
    // GDAL gives the entities of a DXF in a single layer; the drawing layer of each one comes in
    // its "Layer" field.
    OGRLayer* capa = d->GetLayer(0);
    for (auto& f : *capa) {
        const std::string nombre = f->GetFieldAsString("Layer");
        const std::string texto = f->GetFieldAsString("Text");
        const std::string tipo =
            f->GetGeometryRef() ? OGRGeometryTypeToName(f->GetGeometryRef()->getGeometryType()) : "";
        // GDAL reads a text as a point too. Without this distinction the 17 vertex points and
        // their 17 numbers would be added up as 34 points of "VERTICES".
        ++e.cuenta[{nombre, texto.empty() ? tipo : "Texto"}];
        if (!texto.empty()) e.textos[nombre].push_back(texto);
    }
    return e;
}

TEST(Herramientas, PlanoDxfConSusTresCapasYLaEtiquetaElegida) {
    CarpetaTemporal carpeta;
    const Proyecto p = pruebas::ProyectoEjemplo();
    std::vector<std::string> escritos;
    std::string error;
    OpcionesExportacion o;
    o.etiqueta = "Nombre";
    ASSERT_TRUE(ExportaRed(p, carpeta / "plano.dxf", o, escritos, error)) << error;
    const EntidadesDxf e = LeeDxf(carpeta / "plano.dxf");
    EXPECT_EQ(e.cuenta, (std::map<std::pair<std::string, std::string>, int>{{{"RAMALES", "Line String"}, 16},
                                                                            {{"VERTICES", "Point"}, 17},
                                                                            {{"VERTICES", "Texto"}, 17},
                                                                            {{"ETIQUETAS", "Texto"}, 16}}));
    const auto& numeros = e.textos.at("VERTICES");
    // The numbers come in the order in which they were written, from vertex 1 to vertex 17.
    EXPECT_EQ(numeros.front(), "1");
    EXPECT_EQ(numeros.back(), "17");
    const auto& etiquetas = e.textos.at("ETIQUETAS");
    // A label must appear once for each branch that has that section, and the example has one
    // "MARCO 2X1" and one "O". Whole texts are compared, so the "O" inside "MARCO 2X1" does not
    // count.
    EXPECT_EQ(std::count(etiquetas.begin(), etiquetas.end(), "MARCO 2X1"), 1);
    EXPECT_EQ(std::count(etiquetas.begin(), etiquetas.end(), "O"), 1);

    // Sin etiqueta no hay capa de etiquetas; una etiqueta que no es un campo se rechaza.
    o.etiqueta = "";
    // Writes over the drawing of the first part, so exporting to a path that already exists is
    // covered as well. The earlier counts and texts are already copied in memory.
    ASSERT_TRUE(ExportaRed(p, carpeta / "plano.dxf", o, escritos, error)) << error;
    EXPECT_EQ(LeeDxf(carpeta / "plano.dxf").textos.count("ETIQUETAS"), 0u);
    o.etiqueta = "Color";
    EXPECT_FALSE(ExportaRed(p, carpeta / "plano.dxf", o, escritos, error));
    EXPECT_EQ(error, "La etiqueta \"Color\" no es un campo de los ramales.");
}

TEST(Herramientas, TextosDeLasEtiquetasComoEnElEsquema) {
    const Proyecto p = pruebas::ProyectoEjemplo();
    // El ramal 2 -> 1: el marco de 1 m al 0,1 %, de 96 m.
    std::size_t i = 1;
    // Branches are stored from index 1. The search relies on the example having a branch that
    // leaves vertex 2; the check below confirms that it is the one that reaches vertex 1.
    while (i <= static_cast<std::size_t>(p.NumRamales) && p.Desde[i] != 2)
        ++i;
    ASSERT_EQ(p.Hasta[i], 1);
    // The empty label gives an empty text. The slope keeps two decimals ("0.10") while the size
    // and the length carry none here, and "manning" shows that the field name is accepted in lower
    // case.
    const struct {
        const char* etiqueta;
        const char* texto;
    } casos[] = {{"", ""},           {"Nombre", "MARCO 2X1"}, {"Tamano", "1"}, {"Pendiente", "0.10"},
                 {"Longitud", "96"}, {"manning", "0.015"}};
    for (const auto& c : casos)
        EXPECT_EQ(TextoEtiquetaDxf(p, i, c.etiqueta), c.texto) << c.etiqueta;
}

TEST(Herramientas, UnLectorDeCadIndependienteLeeElPlanoSinErrores) {
    std::string salida;
    // ezdxf is an optional module: if Python cannot import it, the test is skipped and not counted
    // as a failure.
    if (Ejecuta(std::string(ZUV_PYTHON) + " -c 'import ezdxf'", salida) != 0)
        GTEST_SKIP() << "Falta el módulo ezdxf de Python (paquete python3-ezdxf): " << salida;
    CarpetaTemporal carpeta;
    const Proyecto p = pruebas::ProyectoEjemplo();
    std::vector<std::string> escritos;
    std::string error;
    OpcionesExportacion o;
    // The label is given here with "ñ", although the exported field is called "Tamano": the export
    // accepts this spelling too.
    o.etiqueta = "Tamaño";
    ASSERT_TRUE(ExportaRed(p, carpeta / "plano.dxf", o, escritos, error)) << error;
    const std::string guion = carpeta / "lee.py";
    // The stream is a temporary object, destroyed at the end of this statement, so the script is
    // already written and closed when Python opens it below.
    std::ofstream(guion)
        << "import sys, ezdxf\n"
           "from collections import Counter\n"
           "d = ezdxf.readfile(sys.argv[1])\n"
           "a = d.audit()\n"
           "print('errores', len(a.errors))\n"
           "for (t, c), n in sorted(Counter((e.dxftype(), e.dxf.layer) for e in d.modelspace()).items()):\n"
           "    print(t, c, n)\n";
    ASSERT_EQ(Ejecuta(std::string(ZUV_PYTHON) + " " + Comillas(guion) + " " + Comillas(carpeta / "plano.dxf"),
                      salida),
              0)
        << salida;
    // The script sorts by entity type and then by layer, so the output does not depend on the
    // order of the drawing and can be compared whole. A single audit error would change the first
    // line.
    EXPECT_EQ(salida,
              "errores 0\nLWPOLYLINE RAMALES 16\nMTEXT ETIQUETAS 16\nMTEXT VERTICES 17\nPOINT VERTICES 17\n");
}

// Con un código EPSG, GeoPackage y GeoJSON llevan ese sistema en sus capas con geometría, como lo lee
// ogrinfo; sin él, GeoPackage lleva el sistema local y GeoJSON ninguno, con la descripción que dice
// que las coordenadas son locales (y no grados de WGS 84).
TEST(Herramientas, SistemaDeCoordenadasQueLeeOgrinfo) {
    const struct {
        const char* fichero;
        const char* capa; // el fichero que se abre
        // With 0, the export gets no EPSG code.
        int epsg;
        const char* esperado;
        // Text that must not appear in the output, or null if the case has nothing to rule out.
        const char* ausente;
    } casos[] = {
        {"red.gpkg", "red.gpkg", 25830, "ID[\"EPSG\",25830]", "Coordenadas del proyecto"},
        {"red.geojson", "red_ramales.geojson", 25830, "ID[\"EPSG\",25830]", "WGS 84"},
        {"red.gpkg", "red.gpkg", 0, "Coordenadas del proyecto", "EPSG"},
        // GeoJSON sin "crs" es WGS 84 para GDAL: lo que queda es decirlo en el fichero.
        {"red.geojson", "red_vertices.geojson", 0, "Coordenadas locales del proyecto", nullptr},
    };
    for (const auto& c : casos) {
        SCOPED_TRACE(std::string(c.fichero) + " " + std::to_string(c.epsg));
        // A new folder for each case: two of them write "red.gpkg", and neither must find the file
        // of the other.
        CarpetaTemporal carpeta;
        const Proyecto p = pruebas::ProyectoEjemplo();
        OpcionesExportacion o;
        o.epsg = c.epsg;
        std::vector<std::string> escritos;
        std::string error;
        ASSERT_TRUE(ExportaRed(p, carpeta / c.fichero, o, escritos, error)) << error;
        std::string salida;
        ASSERT_EQ(Ejecuta(std::string(ZUV_OGRINFO) + " -so -al " + Comillas(carpeta / c.capa), salida), 0)
            << salida;
        EXPECT_NE(salida.find(c.esperado), std::string::npos) << salida;
        // Searching for a null pointer is undefined behaviour, so the case without a forbidden
        // text has to skip this check.
        if (c.ausente) {
            EXPECT_EQ(salida.find(c.ausente), std::string::npos) << salida;
        }
    }
}

// Junto a cada CSV, su .csvt: GDAL lee los números como números (también con coma decimal) y los
// vértices como enteros.
TEST(Herramientas, OgrinfoLeeLosNumerosDelCsvComoNumeros) {
    for (const char separador : {'.', ','}) {
        SCOPED_TRACE(std::string(1, separador));
        CarpetaTemporal carpeta;
        OpcionesExportacion o;
        o.separadorDecimal = separador;
        std::vector<std::string> escritos;
        std::string error;
        ASSERT_TRUE(ExportaRed(pruebas::ProyectoEjemplo(), carpeta / "red.csv", o, escritos, error)) << error;
        // The list holds only the three CSV files; the .csvt files are written as well but not
        // listed, so they are looked for on disk.
        EXPECT_EQ(escritos.size(), 3u);
        for (const char* csvt : {"red_vertices.csvt", "red_ramales.csvt", "red_proyecto.csvt"})
            EXPECT_TRUE(std::filesystem::exists(carpeta / csvt)) << csvt;
        std::string salida;
        // GDAL numbers the rows of a CSV from 1, so this is the first row after the header: the
        // branch from 2 to 1.
        ASSERT_EQ(
            Ejecuta(std::string(ZUV_OGRINFO) + " -q -al -fid 1 " + Comillas(carpeta / "red_ramales.csv"),
                    salida),
            0)
            << salida;
        // The expected texts are the same for both separators, because ogrinfo prints decimals
        // with a point. With a comma in the file, "Pendiente (Real) = 0.1" therefore proves that
        // "0,1" was read as a number and not as text.
        for (const char* campo :
             {"Desde (Integer(Int16)) = 2", "Longitud (Real) = 96", "Pendiente (Real) = 0.1",
              "Nombre (String) = MARCO 2X1", "l_rec (Real) = 787.4"})
            EXPECT_NE(salida.find(campo), std::string::npos) << campo << "\n" << salida;
        ASSERT_EQ(
            Ejecuta(std::string(ZUV_OGRINFO) + " -q -al -fid 1 " + Comillas(carpeta / "red_vertices.csv"),
                    salida),
            0);
        EXPECT_NE(salida.find("Nombre (Integer(Int16)) = 1"), std::string::npos) << salida;
        EXPECT_NE(salida.find("x (Real) = "), std::string::npos) << salida;
        // Los resultados, sin el ruido de la última cifra de una suma: 787.4 y no 787.4000000000001.
        std::string texto;
        ASSERT_TRUE(LeeFicheroEntero(carpeta / "red_ramales.csv", texto, error)) << error;
        // The columns are separated by semicolons in both cases. A number with a decimal comma
        // also goes between quotes, so 787.4 is written as "787,4" with them.
        const std::string recorrido = separador == '.' ? ";787.4;" : ";\"787,4\";";
        // On failure only the first 900 characters are shown, enough for the header and the first
        // rows.
        EXPECT_NE(texto.find(recorrido), std::string::npos) << texto.substr(0, 900);
        EXPECT_EQ(texto.find("787.4000000000001"), std::string::npos);
        EXPECT_EQ(texto.find("787,4000000000001"), std::string::npos);
    }
}

// Los títulos largos, con sus unidades, van en GeoPackage como alias de los campos cortos
// (gpkg_data_columns de su extensión de esquema), que GDAL lee como una tabla más.
TEST(Herramientas, AliasDeLosCamposEnGeoPackage) {
    CarpetaTemporal carpeta;
    std::vector<std::string> escritos;
    std::string error;
    ASSERT_TRUE(ExportaRed(pruebas::ProyectoEjemplo(), carpeta / "red.gpkg", {}, escritos, error)) << error;
    std::string salida;
    // The double quotes enclose the query for the shell, and the single quotes inside it belong to
    // SQL.
    ASSERT_EQ(Ejecuta(std::string(ZUV_OGRINFO) + " -q " + Comillas(carpeta / "red.gpkg") +
                          " -sql \"SELECT column_name, name FROM gpkg_data_columns WHERE table_name = "
                          "'ramales'\"",
                      salida),
              0)
        << salida;
    const struct {
        const char* campo;
        const char* alias;
    } casos[] = {{"Tamano", "Tamaño (m)"},
                 {"Pendiente", "Pendiente (%)"},
                 {"q_cap", "Capacidad: Q máximo (m3/s)"},
                 {"q_dis", "Caudal de cálculo: aguas pluviales máximo + negras medio Q (m3/s)"},
                 {"t_qmax", "Tiempo en el que se produce Qmax (min)"}};
    // The two lines are searched as one block, so the alias is tied to its own field. The final
    // line break demands the complete alias: "Tamaño (m)" followed by more text would not match.
    for (const auto& c : casos)
        EXPECT_NE(salida.find(std::string("column_name (String) = ") + c.campo +
                              "\n  name (String) = " + c.alias + "\n"),
                  std::string::npos)
            << c.campo << "\n"
            << salida;
}

// Shapefile: un fichero por capa con su .cpg (UTF-8) y, en las que tienen geometría, su .prj; la capa
// del proyecto es sólo su tabla (.dbf). ogrinfo lee los campos cortos y las secciones con acento.
TEST(Herramientas, ShapefileConSusFicherosQueLeeOgrinfo) {
    for (const int epsg : {0, 25830}) {
        SCOPED_TRACE(epsg);
        CarpetaTemporal carpeta;
        Proyecto p = pruebas::ProyectoEjemplo();
        // The first branch gets letters outside ASCII. They come back correctly only if the
        // encoding of the .dbf and the one declared in the .cpg agree.
        p.Nombre[1] = TextoFijo("SECCIÓN Ñ", LongitudNombreSeccion);
        OpcionesExportacion o;
        o.epsg = epsg;
        std::vector<std::string> escritos;
        std::string error;
        ASSERT_TRUE(ExportaRed(p, carpeta / "red.shp", o, escritos, error)) << error;
        // Only the main file of each layer is listed, not its companions. The project layer has no
        // geometry, so its main file is the .dbf.
        EXPECT_EQ(escritos,
                  (std::vector<std::string>{carpeta / "red_vertices.shp", carpeta / "red_ramales.shp",
                                            carpeta / "red_proyecto.dbf"}));
        // The .prj is required with code 0 too: without an EPSG code, the layers with geometry
        // still declare a system.
        for (const char* f : {"red_vertices.shx", "red_vertices.dbf", "red_vertices.prj", "red_vertices.cpg",
                              "red_ramales.prj", "red_ramales.cpg", "red_proyecto.cpg"})
            EXPECT_TRUE(std::filesystem::exists(carpeta / f)) << f;
        EXPECT_FALSE(std::filesystem::exists(carpeta / "red_proyecto.shp"));
        std::string salida;
        // Shapefile numbers its records from 0, unlike the CSV above, so this is branch 1, whose
        // name was changed.
        ASSERT_EQ(Ejecuta(std::string(ZUV_OGRINFO) + " -al -fid 0 " + Comillas(carpeta / "red_ramales.shp"),
                          salida),
                  0)
            << salida;
        EXPECT_NE(salida.find("Nombre (String) = SECCIÓN Ñ"), std::string::npos) << salida;
        EXPECT_NE(salida.find("q_dis (Real) = "), std::string::npos) << salida;
        // The system is looked for by its name and not by its code. Without a code there is no
        // such name to look for.
        if (epsg > 0) {
            EXPECT_NE(salida.find("ETRS89 / UTM zone 30N"), std::string::npos) << salida;
        }
    }
}

TEST(Herramientas, CodigosEpsgQueNoValen) {
    const struct {
        int epsg;
        // Start of the expected message, or empty if the code is valid. The one for 2227 is cut
        // short on purpose, as only its beginning is compared.
        const char* motivo;
    } casos[] = {
        {25830, ""},
        {4326, "El sistema EPSG 4326 no es proyectado en metros: las coordenadas del proyecto son metros."},
        {2227, "El sistema EPSG 2227 no es proyectado en metros"}, // pies de EE. UU.
        {999999, "El código EPSG 999999 no es de un sistema de coordenadas conocido."},
        {-5, "El código EPSG -5 no es de un sistema de coordenadas conocido."},
    };
    for (const auto& c : casos) {
        const std::string r = CompruebaEpsg(c.epsg);
        EXPECT_EQ(r.substr(0, std::string(c.motivo).size()), c.motivo) << c.epsg;
        // Needed for the valid code: with an empty reason the comparison above takes zero
        // characters and accepts any message. For 25830 this is the check that demands an empty
        // answer.
        EXPECT_EQ(r.empty(), std::string(c.motivo).empty()) << c.epsg;
    }
    // Un código que no vale no deja ningún fichero.
    CarpetaTemporal carpeta;
    OpcionesExportacion o;
    o.epsg = 4326;
    std::vector<std::string> escritos;
    std::string error;
    // The code is rejected inside the export itself, without calling CompruebaEpsg first. The file
    // must not exist afterwards, not even empty.
    EXPECT_FALSE(ExportaRed(pruebas::ProyectoEjemplo(), carpeta / "red.gpkg", o, escritos, error));
    EXPECT_FALSE(std::filesystem::exists(carpeta / "red.gpkg"));
}

} // namespace
} // namespace zuv
