// zuv-calculo --exporta-red, --importa-red, --exporta-swmm y --importa-swmm: opciones, ficheros escritos y
// códigos de salida, con el programa compilado.
#include <gtest/gtest.h>

#include <filesystem>
#include <sys/stat.h>

#include "app/linea_ordenes.h"
#include "nucleo/base/texto.h"
#include "nucleo/proyecto/archivo.h"
#include "nucleo/proyecto/basedatos.h"
#include "nucleo/proyecto/ficheros.h"
#include "tests/comun/carpeta_temporal.h"
#include "tests/comun/compara_proyecto.h"
#include "tests/comun/dialogos_guion.h"
#include "tests/comun/orden_sistema.h"

namespace zuv {
namespace {

using pruebas::CarpetaTemporal;

// Exercises the exchange options of the calculation program at two levels. The argument parser is
// called directly with tables of accepted and rejected command lines, and the compiled program is
// then launched through command strings whose exit code and output are compared. The launch tests
// that touch files each work in a temporary folder and pass a "programa" folder inside it with
// --dir. Results travel between launches only as files on disk, so the order matters: a network
// has to be exported before the same test can import it, and a project has to exist before it is
// opened.
TEST(AnalizaLinea, IntercambioDeLaRed) {
    // Each row pairs an argument list with what the parser must return. The position of the
    // project path depends on the action: exports expect it in ruta and imports expect it in
    // destino, with the other one empty.
    const struct {
        std::vector<std::string> argumentos;
        // An empty optional marks a command line that has to be rejected. For those rows only
        // error is examined, and the remaining strings are left blank.
        std::optional<Accion> accion;
        // The value in error is a fragment to be found inside the message, not the full text. An
        // empty red in an accepted row means that the field is not compared, as in the SWMM rows.
        std::string ruta, destino, red, error;
    } casos[] = {
        {{"--exporta-red", "r.gpkg", "p.ZUV"}, Accion::ExportaRed, "p.ZUV", "", "r.gpkg", ""},
        {{"p.zuv", "--exporta-red=r.GeoJSON"}, Accion::ExportaRed, "p.zuv", "", "r.GeoJSON", ""},
        {{"--exporta-red", "plano.dxf", "--etiqueta", "Tamano", "p.ZUV"},
         Accion::ExportaRed,
         "p.ZUV",
         "",
         "plano.dxf",
         ""},
        {{"--importa-red", "r.csv", "--tolerancia", "0,5", "n.ZUV"},
         Accion::ImportaRed,
         "",
         "n.ZUV",
         "r.csv",
         ""},
        {{"--exporta-swmm", "r.inp", "--catalogo", "C.mdb", "p.ZUV"},
         Accion::ExportaSwmm,
         "p.ZUV",
         "",
         "",
         ""},
        {{"--exporta-red", "r.gpkg", "--epsg", "25830", "p.ZUV"},
         Accion::ExportaRed,
         "p.ZUV",
         "",
         "r.gpkg",
         ""},
        {{"--exporta-red", "r.gpkg", "--epsg", "25,830", "p.ZUV"},
         std::nullopt,
         "",
         "",
         "",
         "entero positivo"},
        {{"--exporta-red", "r.gpkg", "--epsg", "0", "p.ZUV"}, std::nullopt, "", "", "", "entero positivo"},
        {{"--epsg", "25830", "p.ZUV"}, std::nullopt, "", "", "", "--epsg sólo vale con --exporta-red"},
        {{"--importa-red", "r.gpkg", "--tolerancia", "1", "--longitud-de-linea", "n.ZUV"},
         Accion::ImportaRed,
         "",
         "n.ZUV",
         "r.gpkg",
         ""},
        {{"--longitud-de-linea", "--exporta-red", "r.gpkg", "p.ZUV"},
         std::nullopt,
         "",
         "",
         "",
         "--longitud-de-linea sólo vale con --importa-red"},
        {{"--importa-swmm", "r.INP", "--catalogo", "C.mdb", "n.ZUV"},
         Accion::ImportaSwmm,
         "",
         "n.ZUV",
         "",
         ""},
        {{"--importa-swmm", "r.inp", "n.zuv.bak"}, std::nullopt, "", "", "", "La extensión ha de ser ZUV"},
        {{"--importa-swmm", "r.gpkg", "n.ZUV"}, std::nullopt, "", "", "", "La extensión del fichero de SWMM"},
        {{"--importa-swmm", "r.inp"}, std::nullopt, "", "", "", "Falta el proyecto que se escribe"},
        {{"--importa-swmm", "r.inp", "--tolerancia", "1", "n.ZUV"},
         std::nullopt,
         "",
         "",
         "",
         "--tolerancia sólo"},
        {{"--exporta-red", "r.kml", "p.ZUV"},
         std::nullopt,
         "",
         "",
         "",
         "ha de ser gpkg, geojson, csv, shp o dxf"},
        {{"--importa-red", "r.dxf", "n.ZUV"}, std::nullopt, "", "", "", "ha de ser gpkg, geojson, csv o shp"},
        {{"--importa-red", "r.gpkg", "n.doc"}, std::nullopt, "", "", "", "La extensión ha de ser ZUV"},
        {{"--importa-red", "r.gpkg"},
         std::nullopt,
         "",
         "",
         "",
         "Falta el proyecto que se escribe (DESTINO.ZUV)"},
        {{"--exporta-swmm", "r.txt", "p.ZUV"},
         std::nullopt,
         "",
         "",
         "",
         "La extensión del fichero de SWMM ha de ser inp"},
        {{"--exporta-swmm", "r.inp"}, std::nullopt, "", "", "", "Falta el proyecto que se abre (RUTA.ZUV)"},
        {{"--exporta-red", "r.gpkg", "p.ZUV", "q.ZUV"},
         std::nullopt,
         "",
         "",
         "",
         "Sobra el argumento «q.ZUV»"},
        {{"--importa-red", "r.gpkg", "--tolerancia", "-1", "n.ZUV"},
         std::nullopt,
         "",
         "",
         "",
         "mayor o igual que 0"},
        {{"--importa-red", "r.gpkg", "--tolerancia", "x", "n.ZUV"},
         std::nullopt,
         "",
         "",
         "",
         "mayor o igual que 0"},
        {{"--tolerancia", "1", "p.ZUV"},
         std::nullopt,
         "",
         "",
         "",
         "--tolerancia sólo vale con --importa-red"},
        {{"--exporta-red", "r.gpkg", "--etiqueta", "Nombre", "p.ZUV"},
         std::nullopt,
         "",
         "",
         "",
         "vale con un fichero .dxf"},
        {{"--exporta-red", "r.dxf", "--etiqueta", "Color", "p.ZUV"},
         std::nullopt,
         "",
         "",
         "",
         "ha de nombrar un campo"},
        {{"--etiqueta", "Nombre", "p.ZUV"},
         std::nullopt,
         "",
         "",
         "",
         "--etiqueta sólo vale con --exporta-red"},
        {{"--catalogo", "C.mdb", "--exporta-red", "r.gpkg", "p.ZUV"},
         std::nullopt,
         "",
         "",
         "",
         "--catalogo sólo vale con"},
        {{"--exporta-red", "r.gpkg", "--exporta-swmm", "r.inp", "p.ZUV"},
         std::nullopt,
         "",
         "",
         "",
         "Sólo se puede dar una"},
        {{"--no-guardar", "--exporta-red", "r.gpkg", "p.ZUV"},
         std::nullopt,
         "",
         "",
         "",
         "sólo valen al calcular"},
    };
    for (const auto& c : casos) {
        // The rows have no names, so the arguments joined with blanks identify the failing case in
        // the output.
        std::string nombre;
        for (const auto& a : c.argumentos)
            nombre += a + " ";
        const AnalisisLinea r = AnalizaLinea(c.argumentos);
        // Rejected rows end here with continue, because the checks further down read through
        // r.orden, which is empty for them.
        if (!c.accion) {
            EXPECT_FALSE(r.orden.has_value()) << nombre;
            EXPECT_NE(r.error.find(c.error), std::string::npos) << nombre << ": " << r.error;
            continue;
        }
        // This one is an ASSERT because the next lines dereference the optional; going on without
        // an order would be undefined behaviour. The parser's own message is printed to show why
        // the line was refused.
        ASSERT_TRUE(r.orden.has_value()) << nombre << ": " << r.error;
        EXPECT_EQ(r.orden->accion, *c.accion) << nombre;
        EXPECT_EQ(r.orden->ruta, c.ruta) << nombre;
        EXPECT_EQ(r.orden->destino, c.destino) << nombre;
        if (!c.red.empty()) {
            EXPECT_EQ(r.orden->red, c.red) << nombre;
        }
    }
    // The option value is written with a decimal comma and must arrive as a number: "0,5" becomes
    // 0.5. That value has an exact binary form, so plain equality is enough. This argument list is
    // also in the table above, which has already shown that it yields an order.
    EXPECT_EQ(AnalizaLinea({"--importa-red", "r.csv", "--tolerancia", "0,5", "n.ZUV"}).orden->tolerancia,
              0.5);
    EXPECT_EQ(AnalizaLinea({"--exporta-swmm", "r.inp", "p.ZUV"}).orden->swmm, "r.inp");
    EXPECT_EQ(AnalizaLinea({"--exporta-red", "r.gpkg", "--epsg", "25830", "p.ZUV"}).orden->epsg, 25830);
    // CLC is accepted as a label here, while the table shows "Color" being refused because the
    // label has to name a field.
    EXPECT_EQ(AnalizaLinea({"--exporta-red", "a.dxf", "--etiqueta", "CLC", "p.ZUV"}).orden->etiqueta, "CLC");
}

// Ejecuta zuv-calculo con los argumentos; devuelve el código de salida y deja su salida.
int ZuvCalculo(const std::string& argumentos, std::string& salida) {
    // The arguments are appended to the command exactly as given, so callers wrap each path in
    // single quotes to keep it in one piece.
    return pruebas::Ejecuta(std::string(ZUV_CALCULO) + " " + argumentos, salida);
}

// Round trip through every importable format tried here: the example project is exported, imported
// into a new project, compared field by field and calculated again, and the two reports must
// match. The DXF and SWMM exports follow once, outside the loop.
TEST(LineaIntercambio, ExportaImportaYCalculaComoElEjemplo) {
    CarpetaTemporal c;
    // The slash binds tighter than the plus, so c / "programa" is joined into a path first and the
    // quoted pieces are added around it. The trailing blank separates this option from whatever
    // the caller appends.
    const std::string dir = "--dir '" + c / "programa" + "' ";
    std::string salida;
    for (const char* fichero : {"red.gpkg", "red.geojson", "red.csv"}) {
        ASSERT_EQ(ZuvCalculo(dir + "--exporta-red '" + c / fichero + "' '" ZUV_PROYECTO_EJEMPLO "'", salida),
                  0)
            << salida;
        // The format stays in the name, so red.csv is imported into red.csv.ZUV and the three
        // passes never write over each other's project.
        const std::string destino = c / (std::string(fichero) + ".ZUV");
        ASSERT_EQ(ZuvCalculo(dir + "--importa-red '" + c / fichero + "' '" + destino + "'", salida), 0)
            << salida;
        // A clean import prints nothing; any text here would mean that something was left out or
        // changed on the way.
        EXPECT_TRUE(salida.empty()) << salida;
        // El importado se abre sin mensajes y tiene la red del ejemplo.
        Proyecto a, b;
        FijaDirAplicacion(a, c / "programa");
        FijaDirAplicacion(b, c / "programa");
        // One scripted dialog object serves both openings, so the empty message list checked below
        // covers the example and the imported project together.
        pruebas::DialogosGuion d;
        ASSERT_TRUE(AbrirProyecto(a, ZUV_PROYECTO_EJEMPLO, d));
        ASSERT_TRUE(AbrirProyecto(b, destino, d));
        EXPECT_TRUE(d.mensajes.empty());
        // The header is made equal and the calculation flags of the example are cleared before
        // comparing, because an imported project has not been calculated. What remains in the list
        // of differences is then a real change in the network data.
        a.Cabecera = b.Cabecera;
        a.hKal = a.hKalTot = a.wKalOK = Falso;
        EXPECT_EQ(pruebas::DiferenciasProyecto(a, b, false), std::vector<std::string>{}) << fichero;
        BorraFicherosTrabajo(b);
        // Calculado de nuevo da el mismo informe de resultados que el ejemplo (sin la fecha).
        ASSERT_EQ(ZuvCalculo(dir + "'" + destino + "'", salida), 0) << salida;
        // Takes the path by value and swaps its last three characters, so red.csv.ZUV leads to
        // red.csv.TXT. This relies on the project extension having three letters.
        const auto informe = [](std::string ruta) {
            ruta.replace(ruta.size() - 3, 3, "TXT");
            std::string t, e;
            EXPECT_TRUE(LeeFicheroEntero(ruta, t, e)) << ruta;
            const auto fecha = t.find("Fecha       :");
            // Only the text from the label up to the line break is erased. The break itself stays,
            // so both reports keep the same number of lines. A report without the label is
            // compared whole.
            if (fecha != std::string::npos) t.erase(fecha, t.find("\r\n", fecha) - fecha);
            return t;
        };
        EXPECT_EQ(informe(destino), informe(ZUV_PROYECTO_EJEMPLO)) << fichero;
    }
    ASSERT_EQ(ZuvCalculo(dir + "--exporta-red '" + c / "plano.dxf" +
                             "' --etiqueta Nombre '" ZUV_PROYECTO_EJEMPLO "'",
                         salida),
              0)
        << salida;
    // An export does announce itself: the output is exactly the path of the written file and a
    // line break, unlike the silent import above.
    EXPECT_EQ(salida, c / "plano.dxf" + "\n");
    ASSERT_EQ(ZuvCalculo(dir + "--exporta-swmm '" + c / "red.inp" + "' '" ZUV_PROYECTO_EJEMPLO "'", salida),
              0)
        << salida;
    // A coarse check that the file has real content. Its details are covered by importing it again
    // just below.
    EXPECT_GT(std::filesystem::file_size(c / "red.inp"), 1000u);
    // Y de vuelta: la red del ejemplo, con lo que SWMM no guarda dicho en la salida.
    ASSERT_EQ(ZuvCalculo(dir + "--importa-swmm '" + c / "red.inp" + "' '" + c / "swmm.ZUV" + "'", salida), 0)
        << salida;
    // Sections that cannot be carried over are reported in the output, yet the exit code asserted
    // above is still 0: they count as a notice and not as a failure.
    EXPECT_NE(salida.find("No se importan las secciones [DWF], [INFLOWS], [MAP], [REPORT] y [TIMESERIES]."),
              std::string::npos)
        << salida;
    EXPECT_EQ(
        ZuvCalculo(dir + "--importa-swmm '" + c / "no-existe.inp" + "' '" + c / "otro.ZUV" + "'", salida),
        SalidaIlegible);
    // The failed import must not leave an empty or half-made project behind.
    EXPECT_FALSE(std::filesystem::exists(c / "otro.ZUV"));
    // Las copias de trabajo de la carpeta del programa no quedan.
    EXPECT_FALSE(std::filesystem::exists(c / "programa/TMP.HID"));
}

// Separates two kinds of failure by exit code: SalidaIlegible when the input cannot be used, and
// SalidaNoEscribe when the input is good but the result cannot be written.
TEST(LineaIntercambio, CodigosDeSalida) {
    CarpetaTemporal c;
    const std::string dir = "--dir '" + c / "programa" + "' ";
    std::string salida;
    // Un proyecto sin calcular no se exporta a SWMM.
    ASSERT_EQ(ZuvCalculo(dir + "--nuevo '" + c / "N.ZUV" + "'", salida), 0) << salida;
    EXPECT_EQ(ZuvCalculo(dir + "--exporta-swmm '" + c / "n.inp" + "' '" + c / "N.ZUV" + "'", salida),
              SalidaIlegible);
    EXPECT_NE(salida.find("ejecute antes la opción Cálculo"), std::string::npos) << salida;
    // Una red con un dato malo: nada se escribe.
    std::string e;
    // A CSV network is a set of files that share a base name: asking for m.csv below reads
    // m_vertices.csv and m_ramales.csv, and m.csv itself is never created. Here two rows both use
    // vertex number 1.
    ASSERT_TRUE(EscribeFicheroSeguro(c / "m_vertices.csv", "Nombre;x;y\n1;0;0\n1;5;5\n", e));
    ASSERT_TRUE(EscribeFicheroSeguro(c / "m_ramales.csv", "Desde\n", e));
    EXPECT_EQ(ZuvCalculo(dir + "--importa-red '" + c / "m.csv" + "' '" + c / "M.ZUV" + "'", salida),
              SalidaIlegible);
    // Rows are counted from the first one after the header, so "1;0;0" is row 1 and "1;5;5" is row
    // 2, the one reported as the repeat. The whole output is compared, which also rules out a
    // second message.
    EXPECT_EQ(salida, "zuv-calculo: no se puede importar la red. Fichero \"" + c / "m_vertices.csv" +
                          "\", capa \"vertices\", fila 2: el número de vértice 1 está repetido (fila 1).\n");
    EXPECT_FALSE(std::filesystem::exists(c / "M.ZUV"));
    // Un fichero que no se puede escribir.
    EXPECT_EQ(ZuvCalculo(dir + "--exporta-red '" + c / "no/hay/carpeta.gpkg" + "' '" ZUV_PROYECTO_EJEMPLO "'",
                         salida),
              SalidaNoEscribe);
    EXPECT_NE(salida.find("No se ha podido exportar la red"), std::string::npos) << salida;
    // A missing project gives the code for unreadable input although the order is an export,
    // because the failure comes before there is anything to write.
    EXPECT_EQ(ZuvCalculo(dir + "--exporta-red '" + c / "r.gpkg" + "' '" + c / "NoHay.ZUV" + "'", salida),
              SalidaIlegible);
}

// Ficheros del usuario que no se pueden leer: cada uno con su mensaje y su código, nunca "error
// inesperado" ni una orden que se queda esperando, y el destino, que ya existía, sin tocar.
struct CasoRutaRara {
    // Becomes the last part of the test name through the lambda at the end of the instantiation,
    // so it has to be unique and made of letters, digits or underscores, as GoogleTest requires.
    const char* nombre;
    std::string argumentos; // "@" es la carpeta de la prueba
    int codigo;
    std::string mensaje; // "@" es la carpeta de la prueba
};

// Empty on purpose: it only ties the parameter type to the suite name used by TEST_P and by the
// instantiation.
class RutasRaras : public ::testing::TestWithParam<CasoRutaRara> {};

std::string ConCarpeta(std::string t, const std::string& carpeta) {
    // The search resumes after the inserted text, so a folder name that itself contains "@" is not
    // replaced again and the loop ends. With "/tmp/x", "'@/a' '@/b'" becomes "'/tmp/x/a'
    // '/tmp/x/b'".
    for (auto k = t.find('@'); k != std::string::npos; k = t.find('@', k + carpeta.size()))
        t.replace(k, 1, carpeta);
    return t;
}

// Every case prepares the same full set of odd files and then uses only the ones named in its
// arguments, which keeps the cases down to plain rows of text.
TEST_P(RutasRaras, MensajeClaroYElDestinoComoEstaba) {
    const CasoRutaRara& caso = GetParam();
    CarpetaTemporal c;
    std::string salida, e;
    const std::string dir = "--dir '" + c / "programa" + "' ";
    ASSERT_EQ(ZuvCalculo(dir + "--nuevo '" + c / "Q.ZUV" + "'", salida), 0) << salida;
    // Bytes of the existing destination before the order runs, to be compared with those found
    // afterwards.
    std::string antes;
    ASSERT_TRUE(LeeFicheroEntero(c / "Q.ZUV", antes, e)) << e;
    // These folders carry extensions that the command line accepts, so the order gets past the
    // argument checks and has to fail on opening the path.
    std::filesystem::create_directory(c / "carpeta.gpkg");
    std::filesystem::create_directory(c / "carpeta.inp");
    std::filesystem::create_directory(c / "carpeta.ZUV");
    // A named pipe blocks whoever opens it for reading until a writer appears, and no writer ever
    // does. The CSV one is called tuberia_vertices.csv because that is the name reached from
    // tuberia.csv.
    ASSERT_EQ(::mkfifo((c / "tuberia_vertices.csv").c_str(), 0600), 0);
    ASSERT_EQ(::mkfifo((c / "tuberia.inp").c_str(), 0600), 0);
    ASSERT_TRUE(EscribeFicheroSeguro(c / "basura.mdb", "esto no es una base de datos", e));
    {
        // The inner block destroys the object before the program is launched on this file. The
        // result is a valid database whose table has a single column, so it opens properly and
        // fails later, when it is queried.
        BaseDatos rara(c / "rara.mdb");
        rara.Ejecuta("CREATE TABLE TiposSecciones (Nombre TEXT)");
    }
    // The x cell of vertex 2 holds 10,500,000 digits, just over 10 MB (10 x 1024 x 1024 =
    // 10,485,760 bytes), so reading has to stop at row 2.
    ASSERT_TRUE(EscribeFicheroSeguro(c / "enorme_vertices.csv",
                                     "Nombre;x;y\n1;0;0\n2;" + std::string(10'500'000, '1') + ";0\n", e));
    ASSERT_TRUE(EscribeFicheroSeguro(c / "enorme_ramales.csv", "Desde;Hasta\n2;1\n", e));

    // timeout: una tubería sin quien escriba dejaría la orden esperando para siempre. Con
    // AddressSanitizer, GDAL tarda minutos en leer la celda de 10 MB (cada realloc copia).
#ifdef ZUV_CON_SANEAMIENTO
    const std::string limite = "timeout 900 ";
#else
    // When the limit runs out, timeout kills the program and returns a code of its own, so a
    // blocked order ends as a result to be checked instead of stalling the whole test run.
    const std::string limite = "timeout 60 ";
#endif
    // Asking for "." gives the folder followed by "/."; removing those two characters leaves the
    // bare folder, which fits the "@/name" form used in the cases.
    const std::string carpeta = c / ".";
    const std::string raiz = carpeta.substr(0, carpeta.size() - 2);
    const int codigo = pruebas::Ejecuta(
        limite + std::string(ZUV_CALCULO) + " " + dir + ConCarpeta(caso.argumentos, raiz), salida);
    EXPECT_EQ(codigo, caso.codigo) << salida;
    // The expected message goes through the same substitution as the arguments, because the
    // program quotes the real path.
    EXPECT_NE(salida.find(ConCarpeta(caso.mensaje, raiz)), std::string::npos) << salida;
    // Nada queda junto a una carpeta que se llama como un proyecto.
    for (const char* hermano : {"carpeta.MEN", "carpeta.TXT", "carpeta.HID"})
        EXPECT_FALSE(std::filesystem::exists(c / hermano)) << hermano;
    EXPECT_EQ(salida.find("inesperado"), std::string::npos) << salida;
    std::string despues;
    ASSERT_TRUE(LeeFicheroEntero(c / "Q.ZUV", despues, e)) << e;
    // Comparing inside EXPECT_TRUE keeps the full contents of both files out of the failure
    // report, which EXPECT_EQ would print.
    EXPECT_TRUE(despues == antes) << "el destino ha cambiado";
}

// When an order has two bad inputs, the case fixes which one is reported: with a pipe as the SWMM
// file and a catalogue that is not a database, the message has to be about the catalogue. Saving
// over a folder is the one case that expects the writing code.
INSTANTIATE_TEST_SUITE_P(
    Casos, RutasRaras,
    ::testing::Values(
        CasoRutaRara{"RedEnUnaCarpeta", "--importa-red '@/carpeta.gpkg' '@/Q.ZUV'", SalidaIlegible,
                     "Fichero \"@/carpeta.gpkg\": es una carpeta, no un fichero."},
        CasoRutaRara{"RedEnUnaTuberia", "--importa-red '@/tuberia.csv' '@/Q.ZUV'", SalidaIlegible,
                     "Fichero \"@/tuberia_vertices.csv\": no es un fichero normal (es una tubería o un "
                     "dispositivo)."},
        CasoRutaRara{"CeldaDeMasDe10MB", "--importa-red '@/enorme.csv' '@/Q.ZUV'", SalidaIlegible,
                     "Fichero \"@/enorme_vertices.csv\", capa \"vertices\", fila 2: GDAL deja de leer aquí"},
        CasoRutaRara{"SwmmEnUnaCarpeta", "--importa-swmm '@/carpeta.inp' '@/Q.ZUV'", SalidaIlegible,
                     "Fichero \"@/carpeta.inp\": es una carpeta, no un fichero.\n"},
        CasoRutaRara{"SwmmEnUnaTuberia", "--importa-swmm '@/tuberia.inp' '@/Q.ZUV'", SalidaIlegible,
                     "Fichero \"@/tuberia.inp\": no es un fichero normal (es una tubería o un dispositivo)."},
        CasoRutaRara{"SwmmConUnCatalogoQueNoEsUnaBase",
                     "--importa-swmm '@/tuberia.inp' --catalogo '@/basura.mdb' '@/Q.ZUV'", SalidaIlegible,
                     "\"@/basura.mdb\": el fichero no es una base de datos válida"},
        CasoRutaRara{"CatalogoEnUnaCarpeta", "--catalogo '@/carpeta.gpkg' --no-guardar '@/Q.ZUV'",
                     SalidaIlegible, "No se ha podido abrir la base de datos \"@/carpeta.gpkg\""},
        CasoRutaRara{"CatalogoQueNoEsUnaBase", "--catalogo '@/basura.mdb' --no-guardar '@/Q.ZUV'",
                     SalidaIlegible, "el fichero no es una base de datos válida"},
        CasoRutaRara{"ListadoDeUnCatalogoSinSusColumnas",
                     "--listado-catalogo '@/l.txt' --catalogo '@/rara.mdb'", SalidaIlegible,
                     "Error en la base de datos \"@/rara.mdb\""},
        CasoRutaRara{"GuardarComoSobreUnaCarpeta", "--guardar-como '@/carpeta.ZUV' '@/Q.ZUV'",
                     SalidaNoEscribe, "\"@/carpeta.ZUV\" no es un archivo de proyecto."},
        CasoRutaRara{"ProyectoQueEsUnaCarpeta", "--no-guardar '@/carpeta.gpkg'", SalidaIlegible,
                     "no es un archivo de proyecto"}),
    [](const auto& i) { return std::string(i.param.nombre); });

} // namespace
} // namespace zuv

namespace zuv {
namespace {

// zuv-calculo no lleva GDAL ni Qt entre sus bibliotecas: se cargarían en cada cálculo.
TEST(LineaIntercambio, ElCalculoNoCargaGdalNiQt) {
    std::string bibliotecas;
    // ldd resolves indirect dependencies as well, so a library pulled in by another one would also
    // show up in this list.
    ASSERT_EQ(pruebas::Ejecuta(std::string("ldd '") + ZUV_CALCULO + "'", bibliotecas), 0) << bibliotecas;
    // In upper case, one search finds a name however it is spelled: libgdal contains GDAL and
    // libQt6Core contains QT6.
    const std::string m = Mayusculas(bibliotecas);
    EXPECT_EQ(m.find("GDAL"), std::string::npos) << bibliotecas;
    EXPECT_EQ(m.find("QT6"), std::string::npos) << bibliotecas;
}

// Sin zuv-calculo-completo a su lado, las órdenes que lo necesitan lo dicen y acaban con el código
// de orden imposible; las demás siguen funcionando.
TEST(LineaIntercambio, SinElProgramaCompletoLoDiceYNoHaceLaOrden) {
    CarpetaTemporal c;
    const std::string solo = c / "solo/zuv-calculo";
    std::filesystem::create_directories(c / "solo");
    // The program is copied alone into an empty folder, so its companion cannot be found beside
    // it. The project is copied too, and the runs work on that copy.
    std::filesystem::copy_file(ZUV_CALCULO, solo);
    std::filesystem::copy_file(ZUV_PROYECTO_EJEMPLO, c / "P.ZUV");
    const std::string dir = " --dir '" + c / "programa" + "' ";
    struct Caso {
        std::string argumentos;
        int codigo;
        // States whether the output has to name the missing program. It is compared in both
        // directions, so the plain calculation in the last row must not mention it.
        bool nombraCompleto;
    };
    const std::vector<Caso> casos = {
        {"--exporta-red '" + c / "r.csv" + "' '" + c / "P.ZUV" + "'", SalidaUso, true},
        {"--importa-red '" + c / "r.csv" + "' '" + c / "N.ZUV" + "'", SalidaUso, true},
        {"--exporta-swmm '" + c / "r.inp" + "' '" + c / "P.ZUV" + "'", SalidaUso, true},
        {"--no-guardar --perfil 1 --pdf '" + c / "p.pdf" + "' '" + c / "P.ZUV" + "'", SalidaUso, true},
        {"--no-guardar '" + c / "P.ZUV" + "'", SalidaCorrecta, false},
    };
    for (const Caso& k : casos) {
        std::string salida;
        EXPECT_EQ(pruebas::Ejecuta("'" + solo + "'" + dir + k.argumentos, salida), k.codigo) << k.argumentos;
        EXPECT_EQ(salida.find("zuv-calculo-completo") != std::string::npos, k.nombraCompleto)
            << k.argumentos << '\n'
            << salida;
    }
    // The refusal has to come before any output is created, so neither the export nor the PDF may
    // exist.
    EXPECT_FALSE(ExisteFichero(c / "r.csv"));
    EXPECT_FALSE(ExisteFichero(c / "p.pdf"));
}

} // namespace
} // namespace zuv
