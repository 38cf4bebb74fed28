/*
 * Checks the collector calculation as run from the command line: option and value pairs fill an
 * OpcionesColector, EjecutaColector works with it on a test catalogue, and the tests compare its
 * exit code, its two output texts, its failure text and the report file. Each test first sets the
 * decimal separator, since numbers are read and written with it. Runs within a test share one
 * folder, so a report must be deleted before checking that a later run did not write it.
 */
#include <gtest/gtest.h>

#include <sstream>

#include "nucleo/base/texto.h"
#include "nucleo/colector/linea_colector.h"
#include "nucleo/informes/informe_seccion.h"
#include "nucleo/proyecto/ficheros.h"
#include "tests/comun/catalogo_prueba.h"
#include "tests/comun/separador_decimal.h"

namespace zuv {
namespace {

using pruebas::CatalogoPrueba;
using pruebas::ConSeparador;

// Opciones en pares (opción, valor).
OpcionesColector Opciones(const std::vector<std::string>& args) {
    OpcionesColector o;
    // A last option without a value is dropped, so args[i + 1] never reads past the end.
    for (std::size_t i = 0; i + 1 < args.size(); i += 2) {
        // EXPECT and not ASSERT, because the fatal assertions of GoogleTest only work in functions
        // that return void.
        EXPECT_TRUE(EsOpcionColector(args[i])) << args[i];
        FijaOpcionColector(o, args[i], args[i + 1]);
    }
    return o;
}

// errores holds what the calculation reports, such as too much flow or an unknown section; fallo
// holds failures around it, such as a report that cannot be written or a catalogue that cannot be
// read.
struct Ejecucion {
    int codigo;
    std::string salida, errores, fallo;
};

Ejecucion Ejecuta(const CatalogoPrueba& cat, const std::vector<std::string>& args) {
    std::ostringstream salida, errores;
    Ejecucion e;
    e.codigo = EjecutaColector(Opciones(args), cat.Dir(), cat.Ruta(), salida, errores, e.fallo);
    e.salida = salida.str();
    e.errores = errores.str();
    return e;
}

TEST(LineaColector, LeeLasOpciones) {
    ConSeparador coma(",");
    const auto o = Opciones({"--caudal", "0.5", "--seccion", "o.1", "--tamano", "1,2", "--pendiente", "0.3",
                             "--manning", "0.014", "--informe", "-"});
    EXPECT_TRUE(o.hayCaudal);
    // Los números como en las cajas: "." y "," son el separador decimal; el nombre no se toca.
    EXPECT_EQ(o.cajas, (CajasColector{"0,5", "o.1", "1,2", "0,3", "0,014"}));
    EXPECT_EQ(o.informe, "-");
    EXPECT_FALSE(EsOpcionColector("--colector"));
    EXPECT_FALSE(EsOpcionColector("--dir"));
    EXPECT_FALSE(Opciones({"--seccion", "C"}).hayCaudal);
}

TEST(LineaColector, CodigosDeSalida) {
    ConSeparador punto(".");
    CatalogoPrueba cat;
    const std::string informe = RutaInformeSeccion(cat.Dir());

    // Size and slope are left free. With n = 0.013 and 1.5 %, Manning gives a 0.25 m circle at
    // most about 0.078 m3/s and a 0.3 m one about 0.118 when full, so 0.3 m is the first that
    // carries 0.1.
    auto e = Ejecuta(cat, {"--caudal", "0.1"});
    EXPECT_EQ(e.codigo, 0) << e.errores << e.fallo;
    EXPECT_TRUE(ExisteFichero(informe));
    EXPECT_NE(e.salida.find("Tamaño del colector (0: para dimensionar el tamaño): 0.3 m\n"),
              std::string::npos)
        << e.salida;
    EXPECT_NE(e.salida.find("Pendiente (0: para dimensionar la pendiente): 1.5 %\n"), std::string::npos);

    BorraFichero(informe);
    // The largest circle, 3 m at 1.5 %, carries some 59 m3/s, so 100 exceeds it: results are still
    // printed, but no report is written.
    e = Ejecuta(cat, {"--caudal", "100"});
    EXPECT_EQ(e.codigo, SalidaColectorExceso);
    EXPECT_NE(e.salida.find("Grado de llenado para el caudal circulante:  Exceso %\n"), std::string::npos);
    EXPECT_NE(e.errores.find("Error en el dimensionamiento\nLos caudales máximos para\nJ: 1.50 %"),
              std::string::npos)
        << e.errores;
    EXPECT_FALSE(ExisteFichero(informe));

    e = Ejecuta(cat, {"--caudal", "0.1", "--seccion", "NOESTA"});
    EXPECT_EQ(e.codigo, SalidaColectorSinSeccion);
    EXPECT_EQ(
        e.errores,
        "Error en el nombre de la sección:\nEl nombre de la sección no está incluido en el catálogo.\n");
    // Las cajas como quedan (el nombre en mayúsculas) y ningún valor.
    EXPECT_NE(e.salida.find("por defecto): NOESTA\n"), std::string::npos) << e.salida;
    EXPECT_NE(e.salida.find("Caudal máximo:  m3/s\n"), std::string::npos) << e.salida;
    EXPECT_FALSE(ExisteFichero(informe));
    // Con blancos el nombre no es el del catálogo.
    EXPECT_EQ(Ejecuta(cat, {"--caudal", "0.1", "--seccion", " C"}).codigo, SalidaColectorSinSeccion);

    // Un informe que no se puede escribir es un fallo, no un éxito.
    e = Ejecuta(cat, {"--caudal", "0.1", "--informe", cat.Dir() + "no/existe.txt"});
    EXPECT_EQ(e.codigo, FalloColectorInforme);
    EXPECT_NE(e.fallo.find("no/existe.txt"), std::string::npos);

    // Un catálogo que no es una base de datos.
    ASSERT_TRUE(EscribeFicheroSeguro(cat.Dir() + "roto.mdb", std::string(4096, 'z'), e.fallo));
    // Ejecuta always uses the test catalogue, so this call is spelled out with the other path. The
    // file of 4096 letters lacks the SQLite header.
    std::ostringstream salida, errores;
    std::string fallo;
    EXPECT_EQ(EjecutaColector(Opciones({"--caudal", "0.1"}), cat.Dir(), cat.Dir() + "roto.mdb", salida,
                              errores, fallo),
              FalloColectorCatalogo);
    EXPECT_NE(fallo.find("roto.mdb"), std::string::npos) << fallo;
}

TEST(LineaColector, InformeEnLaSalidaIgualAlFichero) {
    ConSeparador punto(".");
    CatalogoPrueba cat;
    const auto fichero = Ejecuta(cat, {"--caudal", "0.25", "--seccion", "o", "--pendiente", "0.1234"});
    ASSERT_EQ(fichero.codigo, 0) << fichero.errores;
    std::string bytes, error;
    ASSERT_TRUE(LeeFicheroEntero(RutaInformeSeccion(cat.Dir()), bytes, error));
    const auto salida =
        Ejecuta(cat, {"--caudal", "0.25", "--seccion", "o", "--pendiente", "0.1234", "--informe", "-"});
    ASSERT_EQ(salida.codigo, 0);
    // Los datos adoptados y los resultados, y después el informe en UTF-8.
    EXPECT_EQ(salida.salida, fichero.salida + De1252(bytes));
    EXPECT_NE(bytes.find("Pendiente del ramal             (%):     0.123\r\n"), std::string::npos);
    // The escape is ó in Windows-1252, the encoding of the file, which is why the comparison above
    // converts the bytes with De1252.
    EXPECT_NE(bytes.find("Tipo secci\xF3n                       : OVOIDE\r\n"), std::string::npos);

    // Con otro fichero de informe, "Dimen.txt" no se toca.
    BorraFichero(RutaInformeSeccion(cat.Dir()));
    const auto otro = Ejecuta(cat, {"--caudal", "0.25", "--seccion", "O", "--pendiente", "0.1234",
                                    "--informe", cat.Dir() + "otro.txt"});
    ASSERT_EQ(otro.codigo, 0);
    std::string otros;
    ASSERT_TRUE(LeeFicheroEntero(cat.Dir() + "otro.txt", otros, error));
    // Equal bytes also show that o and O lead to the same report.
    EXPECT_EQ(otros, bytes);
    EXPECT_FALSE(ExisteFichero(RutaInformeSeccion(cat.Dir())));
}

} // namespace
} // namespace zuv
