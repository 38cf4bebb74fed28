/*
 * Tests the zuv-calculo command line at two levels: argument analysis and the choice of the
 * application folder are called in-process, while the Programa tests start the built executable
 * and judge it by exit code, streams and files. The in-process tests feed tables of arguments or a
 * made-up environment. The others save a small or a long network with GuardarProyecto, run the
 * program on it with Ejecuta or EjecutaEInterrumpe, and read back what is on disk. Where nothing
 * may change, the bytes are read before the run and compared afterwards. Ejecuta writes both
 * streams to fixed names in the temporary folder, so a later run in the same test replaces them
 * and only the returned Ejecucion keeps the earlier text.
 */
#include <gtest/gtest.h>

#include <cerrno>
#include <csignal>
#include <fcntl.h>
#include <filesystem>
#include <map>
#include <sched.h>
#include <sys/mount.h>
#include <sys/stat.h>
#include <sys/sysmacros.h>
#include <sys/wait.h>
#include <unistd.h>

#include "app/linea_ordenes.h"
#include "nucleo/base/texto.h"
#include "nucleo/proyecto/archivo.h"
#include "nucleo/proyecto/ficheros.h"
#include "tests/comun/carpeta_temporal.h"
#include "tests/comun/dialogos_guion.h"
#include "tests/comun/proyecto_prueba.h"

namespace zuv {
namespace {

using pruebas::CarpetaTemporal;

// A row describes either a success or a failure, and accion decides which. With a value in it,
// ruta, destino and dir are compared and error is ignored; without one, only error is looked at.
struct CasoLinea {
    std::vector<std::string> argumentos;
    std::optional<Accion> accion; // nada: error
    // For save-as, ruta is the project that is read and destino the one that is written. The
    // catalogue listing has no project, so its output file goes in destino and ruta stays empty.
    std::string ruta, destino, dir;
    // Searched for as a substring, so the full message can carry more text, such as the rest of a
    // sentence after "Sobra".
    std::string error; // parte del mensaje de error
};

// Covers the options that can be read back through ruta, destino and dir, plus the messages for
// bad combinations. Values that CasoLinea has no field for, such as the separator or the profile
// vertex, are checked by separate calls after the loop.
TEST(AnalizaLinea, OpcionesYErrores) {
    // A value may follow its option or be joined with "=", and order is free: "--guardar-como
    // d.ZUV o.ZUV" and "o.ZUV --guardar-como d.ZUV" both take d.ZUV as destino and leave o.ZUV as
    // ruta. After "--" nothing is an option, so "--raro.ZUV" is a path. Help wins over another
    // order, yet the path given to --nuevo is still expected in ruta. For --perfil, 0 and 40000
    // fall outside 1 to 32767 and 1.5 is no integer, so the three rows expect the same message.
    const CasoLinea casos[] = {
        {{"--nuevo", "a.ZUV"}, Accion::Nuevo, "a.ZUV", "", "", ""},
        {{"--dir", "/x", "--nuevo", "b.zuv"}, Accion::Nuevo, "b.zuv", "", "/x", ""},
        {{"--nuevo=c.ZUV", "--dir=/y"}, Accion::Nuevo, "c.ZUV", "", "/y", ""},
        {{"--guardar-como", "d.ZUV", "o.ZUV"}, Accion::GuardarComo, "o.ZUV", "d.ZUV", "", ""},
        {{"o.zuv", "--guardar-como", "d.ZUV"}, Accion::GuardarComo, "o.zuv", "d.ZUV", "", ""},
        {{"--", "--raro.ZUV"}, Accion::Calcular, "--raro.ZUV", "", "", ""},
        {{"p.ZUV"}, Accion::Calcular, "p.ZUV", "", "", ""},
        {{"--ayuda"}, Accion::Ayuda, "", "", "", ""},
        {{"-h", "--nuevo", "x.ZUV"}, Accion::Ayuda, "x.ZUV", "", "", ""},
        {{}, std::nullopt, "", "", "", "Falta la orden"},
        {{"--dir", "/x"}, std::nullopt, "", "", "", "Falta la orden"},
        {{"--nuevo"}, std::nullopt, "", "", "", "Falta RUTA.ZUV después de --nuevo"},
        {{"--nuevo", ""}, std::nullopt, "", "", "", "vacío"},
        {{"--nuevo", "a.txt"}, std::nullopt, "", "", "", "La extensión ha de ser ZUV"},
        {{"--nuevo", "aZUV"}, std::nullopt, "", "", "", "La extensión ha de ser ZUV"},
        {{"--guardar-como", "d.ZUV"}, std::nullopt, "", "", "", "Falta el proyecto"},
        {{"--guardar-como", "d.doc", "o.ZUV"}, std::nullopt, "", "", "", "La extensión ha de ser ZUV"},
        {{"--guardar-como", "d.ZUV", "o.ZUV", "p.ZUV"},
         std::nullopt,
         "",
         "",
         "",
         "Sobra el argumento «p.ZUV»"},
        {{"--nuevo", "a.ZUV", "b.ZUV"}, std::nullopt, "", "", "", "Sobra"},
        {{"--nuevo", "a.ZUV", "--guardar-como", "d.ZUV", "o.ZUV"},
         std::nullopt,
         "",
         "",
         "",
         "Sólo se puede dar una"},
        {{"--nuevo", "a.ZUV", "--nuevo", "b.ZUV"}, std::nullopt, "", "", "", "Sólo se puede dar una"},
        {{"--catalago", "x"}, std::nullopt, "", "", "", "Opción desconocida: --catalago"},
        {{"--ayuda=si"}, std::nullopt, "", "", "", "no lleva valor"},
        {{"p.ZUV", "q.ZUV"}, std::nullopt, "", "", "", "Sobra"},
        {{"--listado-catalogo", "L.TXT"}, Accion::ListadoCatalogo, "", "L.TXT", "", ""},
        {{"--catalogo", "/c/Cat.mdb", "--listado-catalogo=L.TXT", "--dir", "/d"},
         Accion::ListadoCatalogo,
         "",
         "L.TXT",
         "/d",
         ""},
        {{"--listado-catalogo"}, std::nullopt, "", "", "", "Falta FICHERO después de --listado-catalogo"},
        {{"--listado-catalogo", "L.TXT", "x.ZUV"}, std::nullopt, "", "", "", "Sobra el argumento «x.ZUV»"},
        {{"--listado-catalogo", "L.TXT", "--nuevo", "a.ZUV"},
         std::nullopt,
         "",
         "",
         "",
         "Sólo se puede dar una"},
        {{"--catalogo", "C.mdb", "--nuevo", "a.ZUV"}, std::nullopt, "", "", "", "--catalogo sólo vale con"},
        {{"--catalogo", "C.mdb"}, std::nullopt, "", "", "", "Falta la orden"},
        // Opciones del cálculo.
        {{"--catalogo", "C.mdb", "--separador", ",", "--no-guardar", "--informe", "-", "--exporta", "r.asc",
          "p.ZUV"},
         Accion::Calcular,
         "p.ZUV",
         "",
         "",
         ""},
        {{"--separador", ",,", "p.ZUV"}, std::nullopt, "", "", "", "un solo carácter"},
        {{"--separador", "5", "p.ZUV"}, std::nullopt, "", "", "", "un solo carácter"},
        {{"--no-guardar", "--nuevo", "a.ZUV"}, std::nullopt, "", "", "", "sólo valen al calcular"},
        {{"--informe", "-", "--guardar-como", "d.ZUV", "o.ZUV"},
         std::nullopt,
         "",
         "",
         "",
         "sólo vale al calcular un proyecto o con --colector"},
        {{"--no-guardar=si", "p.ZUV"}, std::nullopt, "", "", "", "no lleva valor"},
        {{"--informe"}, std::nullopt, "", "", "", "Falta FICHERO después de --informe"},
        // Explicación del dimensionado y perfil longitudinal.
        {{"--explica", "e.txt", "--perfil", "12", "--pdf", "p.pdf", "--cota-desague", "100,5", "p.ZUV"},
         Accion::Calcular,
         "p.ZUV",
         "",
         "",
         ""},
        {{"--explica", "e.txt", "--nuevo", "a.ZUV"}, std::nullopt, "", "", "", "sólo valen al calcular"},
        {{"--perfil", "12", "p.ZUV"}, std::nullopt, "", "", "", "--perfil y --pdf van juntas"},
        {{"--pdf", "p.pdf", "p.ZUV"}, std::nullopt, "", "", "", "--perfil y --pdf van juntas"},
        {{"--perfil", "0", "--pdf", "p.pdf", "p.ZUV"}, std::nullopt, "", "", "", "entero de 1 a 32767"},
        {{"--perfil", "40000", "--pdf", "p.pdf", "p.ZUV"}, std::nullopt, "", "", "", "entero de 1 a 32767"},
        {{"--perfil", "1.5", "--pdf", "p.pdf", "p.ZUV"}, std::nullopt, "", "", "", "entero de 1 a 32767"},
        {{"--cota-desague", "10", "p.ZUV"},
         std::nullopt,
         "",
         "",
         "",
         "--cota-desague sólo vale con --perfil"},
        {{"--perfil", "1", "--pdf", "p.pdf", "--cota-desague", "diez", "p.ZUV"},
         std::nullopt,
         "",
         "",
         "",
         "ha de ser un número"},
    };
    for (const auto& c : casos) {
        // Rows have no name of their own, so the joined arguments identify the failing one. The
        // row without arguments shows up as an empty text.
        std::string nombre;
        for (const auto& a : c.argumentos)
            nombre += a + " ";
        const AnalisisLinea r = AnalizaLinea(c.argumentos);
        // A failed analysis has no orden to look into, so these rows end here. The checks are
        // EXPECT, which lets the remaining rows run after a mismatch.
        if (!c.accion) {
            EXPECT_FALSE(r.orden.has_value()) << nombre;
            EXPECT_NE(r.error.find(c.error), std::string::npos) << nombre << ": " << r.error;
            continue;
        }
        // ASSERT rather than EXPECT because the next lines dereference orden; going on without a
        // value would be undefined behaviour.
        ASSERT_TRUE(r.orden.has_value()) << nombre << ": " << r.error;
        EXPECT_EQ(r.orden->accion, *c.accion) << nombre;
        EXPECT_EQ(r.orden->ruta, c.ruta) << nombre;
        EXPECT_EQ(r.orden->destino, c.destino) << nombre;
        EXPECT_EQ(r.orden->dir, c.dir) << nombre;
    }
    // The catalogue path has no column in the table. Here --catalogo comes after the order it
    // belongs to, the reverse of the table row, which shows that the pair is checked once the
    // whole line has been read.
    EXPECT_EQ(AnalizaLinea({"--listado-catalogo", "L", "--catalogo", "B.mdb"}).orden->catalogo, "B.mdb");
    // Mixes the "=" form with separate values in one line and puts the project last, so an option
    // that took one argument too many or too few would upset the fields after it.
    const auto calculo =
        AnalizaLinea({"--separador=,", "--informe", "inf.txt", "--exporta", "e.asc", "--no-guardar", "p.ZUV"})
            .orden;
    ASSERT_TRUE(calculo.has_value());
    EXPECT_EQ(calculo->separador, ",");
    EXPECT_EQ(calculo->informe, "inf.txt");
    EXPECT_EQ(calculo->exporta, "e.asc");
    EXPECT_TRUE(calculo->noGuardar);
    // The outlet level is negative and written with a point, while the table row uses "100,5" with
    // a comma; both have to be accepted as numbers.
    const auto perfil =
        AnalizaLinea({"--perfil", "7", "--pdf", "p.pdf", "--cota-desague=-2.25", "p.ZUV"}).orden;
    ASSERT_TRUE(perfil.has_value());
    EXPECT_EQ(perfil->perfil, 7);
    EXPECT_EQ(perfil->pdf, "p.pdf");
    // Exact comparison works because -2.25 is -9/4, which binary floating point holds without
    // rounding.
    EXPECT_EQ(perfil->cotaDesague, -2.25);
}

TEST(AnalizaLinea, Colector) {
    // The "-1" after --pendiente starts with a dash but has to be taken as the value of that
    // option, not as an unknown option.
    auto r = AnalizaLinea({"--colector", "--caudal", "0.5", "--seccion", "O", "--tamano=1.2", "--pendiente",
                           "-1", "--manning", "0.014", "--informe", "-", "--dir", "/d"});
    ASSERT_TRUE(r.orden.has_value()) << r.error;
    EXPECT_EQ(r.orden->accion, Accion::Colector);
    EXPECT_EQ(r.orden->dir, "/d");
    // The boxes hold the text as typed, in the order flow, section, size, slope, Manning. Turning
    // them into numbers is not part of the line analysis, so "0.5" is compared as a string.
    EXPECT_EQ(r.orden->colector.cajas, (CajasColector{"0.5", "O", "1.2", "-1", "0.014"}));
    EXPECT_EQ(r.orden->colector.informe, "-");
    // Only --caudal is compulsory. The other boxes stay as empty strings, and "0" counts as a
    // given flow, so the missing-flow error depends on the option being present and not on its
    // value.
    r = AnalizaLinea({"--caudal", "0", "--colector"});
    ASSERT_TRUE(r.orden.has_value()) << r.error;
    EXPECT_EQ(r.orden->colector.cajas, (CajasColector{"0", "", "", "", ""}));

    // "--seccion C" alone expects the complaint about --colector and not "Falta la orden", which
    // is what "--catalogo C.mdb" alone gets in the other table. The order of the checks inside
    // AnalizaLinea therefore matters to these rows.
    const std::pair<std::vector<std::string>, const char*> errores[] = {
        {{"--colector"}, "Falta --caudal Q"},
        {{"--colector", "--seccion", "C"}, "Falta --caudal Q"},
        {{"--caudal", "1", "--nuevo", "a.ZUV"}, "sólo valen con --colector"},
        {{"--seccion", "C"}, "sólo valen con --colector"},
        {{"--colector", "--caudal", "1", "p.ZUV"}, "Sobra el argumento «p.ZUV»"},
        {{"--colector", "--caudal", "1", "--nuevo", "a.ZUV"}, "Sólo se puede dar una"},
        {{"--colector", "--caudal"}, "Falta Q después de --caudal"},
        {{"--colector=1", "--caudal", "1"}, "no lleva valor"},
    };
    // The first argument labels a failure, which needs every row to have at least one; a row with
    // an empty list would index past the end.
    for (const auto& [argumentos, error] : errores) {
        const AnalisisLinea e = AnalizaLinea(argumentos);
        EXPECT_FALSE(e.orden.has_value()) << argumentos[0];
        EXPECT_NE(e.error.find(error), std::string::npos) << argumentos[0] << ": " << e.error;
    }
}

// EligeDirAplicacion receives the function that reads the environment, so the test can set and
// clear variables in a map without touching those of the test process.
TEST(EligeDirAplicacion, CarpetaDelProgramaOLaDelUsuario) {
    CarpetaTemporal carpeta;
    std::map<std::string, std::string> entorno;
    // Behaves like getenv: a null pointer for a variable that is not set, otherwise a pointer to
    // text owned by someone else. That text lives in the map, so the pointer holds only until the
    // entry is changed or removed.
    const auto lee = [&](const char* n) -> const char* {
        const auto i = entorno.find(n);
        return i == entorno.end() ? nullptr : i->second.c_str();
    };
    const std::string programa = carpeta / "programa";
    std::filesystem::create_directories(programa);
    // Set before the first call on purpose: a usable program folder has to win even when the
    // user's folder is also known.
    entorno["XDG_DATA_HOME"] = carpeta / "datos";
    EXPECT_EQ(EligeDirAplicacion(programa, lee), programa);

    // Sin carpeta del programa utilizable, la del usuario, que se crea.
    EXPECT_EQ(EligeDirAplicacion(carpeta / "no-existe", lee), carpeta / "datos/ZUV");
    EXPECT_TRUE(std::filesystem::is_directory(carpeta / "datos/ZUV"));
    // The XDG convention tells programs to ignore a relative XDG_DATA_HOME, so the choice has to
    // fall back to .local/share under HOME.
    entorno["XDG_DATA_HOME"] = "relativa";
    entorno["HOME"] = carpeta / "casa";
    EXPECT_EQ(EligeDirAplicacion(carpeta / "no-existe", lee), carpeta / "casa" + "/.local/share/ZUV");
    // With neither variable there is no place left to propose, and the empty string is how the
    // function reports it.
    entorno.clear();
    EXPECT_EQ(EligeDirAplicacion(carpeta / "no-existe", lee), "");

    // Instalado (bin/ junto a share/zuv/): la carpeta del usuario aunque bin/ se pueda escribir.
    std::filesystem::create_directories(carpeta / "prefijo/bin");
    // The share/zuv folder next to bin is what marks an installed copy. The bin folder exists and
    // is writable, just like the program folder that was accepted at the start, so only this
    // neighbour changes the answer.
    std::filesystem::create_directories(carpeta / "prefijo/share/zuv/Proyectos");
    entorno["XDG_DATA_HOME"] = carpeta / "datos";
    EXPECT_EQ(EligeDirAplicacion(carpeta / "prefijo/bin", lee), carpeta / "datos/ZUV");
}

// What one run of the program left behind. codigo is the exit code, or -1 if the process did not
// end by exiting, for instance when a signal killed it. A value of 127 means that execv could not
// start the executable.
struct Ejecucion {
    int codigo;
    std::string salida, errores;
};

// Ejecuta zuv-calculo con esos argumentos, sin intérprete de órdenes de por medio.
Ejecucion Ejecuta(const std::vector<std::string>& argumentos, const CarpetaTemporal& carpeta) {
    // The names are built before the fork so that the child and the parent use the same two files.
    const std::string salida = carpeta / "salida.txt";
    const std::string errores = carpeta / "errores.txt";
    const pid_t pid = ::fork();
    if (pid == 0) {
        // O_TRUNC matters because the files are reused: without it, a short output would keep the
        // tail of a longer one from the run before.
        const int s = ::open(salida.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
        const int e = ::open(errores.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
        ::dup2(s, 1);
        ::dup2(e, 2);
        // execv wants an array of writable char pointers, so the constant arguments are copied and
        // the pointers taken from the copies. The copies are not modified afterwards, which keeps
        // the pointers valid until the program is replaced. If execv returns, _exit ends the child
        // at once, without running the exit handlers or flushing the buffers inherited from the
        // test process.
        std::vector<char*> argv;
        std::string programa = ZUV_CALCULO;
        argv.push_back(programa.data());
        std::vector<std::string> copia = argumentos;
        for (auto& a : copia)
            argv.push_back(a.data());
        argv.push_back(nullptr);
        ::execv(programa.c_str(), argv.data());
        ::_exit(127);
    }
    // The wait comes before the files are read; otherwise the output could still be incomplete.
    int estado = 0;
    ::waitpid(pid, &estado, 0);
    // WEXITSTATUS has a meaning only when WIFEXITED is true, hence the -1 for the other case.
    Ejecucion r{WIFEXITED(estado) ? WEXITSTATUS(estado) : -1, {}, {}};
    std::string e;
    LeeFicheroEntero(salida, r.salida, e);
    LeeFicheroEntero(errores, r.errores, e);
    return r;
}

// Uses EXPECT, so a file that cannot be read marks the test as failed but the caller goes on with
// whatever the string holds. An ASSERT would not compile here, because it needs a function that
// returns void.
std::string Lee(const std::string& ruta) {
    std::string c, e;
    EXPECT_TRUE(LeeFicheroEntero(ruta, c, e)) << ruta;
    return c;
}

// GoogleTest builds a new object for each test, so every test starts with its own temporary folder
// and nothing carries over between them.
class Programa : public ::testing::Test {
  protected:
    // Has to be declared before dir: members are initialised in declaration order and dir is
    // computed from this one.
    CarpetaTemporal carpeta;
    // Only the path is set here, the folder is not created. The program has to make it when it
    // gets --dir, and the test of the new project checks that.
    std::string dir = carpeta / "programa";
};

TEST_F(Programa, NuevoEscribeLos555BytesDelProyectoUsual) {
    const auto r = Ejecuta({"--dir", dir, "--nuevo", carpeta / "Nuevo.ZUV"}, carpeta);
    EXPECT_EQ(r.codigo, SalidaCorrecta) << r.errores;
    EXPECT_EQ(r.errores, "");
    const std::string b = Lee(carpeta / "Nuevo.ZUV");
    ASSERT_EQ(b.size(), 555u);
    // The expected bytes are built in-process with the library, in the order needed: folder and
    // default data, then the header, then the contents. The program has to produce the same 555
    // bytes.
    Proyecto p;
    FijaDirAplicacion(p, dir);
    NuevoProyectoUsual(p);
    ComponeCabecera(p);
    EXPECT_EQ(b, ContenidoFicheroProyecto(p));
    EXPECT_TRUE(std::filesystem::is_directory(dir)); // --dir se crea si falta

    // El proyecto tipo que deja la compilación es el mismo, y se abre sin avisos.
    EXPECT_EQ(Lee(ZUV_PROYECTO_TIPO), b);
    // The scripted dialogs collect the messages that opening the project would show, so an empty
    // list means it opened without a warning.
    pruebas::DialogosGuion d;
    Proyecto q;
    FijaDirAplicacion(q, dir);
    EXPECT_TRUE(AbrirProyecto(q, ZUV_PROYECTO_TIPO, d));
    // The text after << is evaluated only when the check fails, that is, when the list has at
    // least one message, so the index 0 exists at that point.
    EXPECT_TRUE(d.mensajes.empty()) << d.mensajes[0].texto;
}

TEST_F(Programa, GuardarComoCopiaElProyectoConSusHermanos) {
    Proyecto p;
    // The source project works in its own application folder, not in dir. Whatever appears later
    // in dir can then come only from the program under test.
    FijaDirAplicacion(p, carpeta / "otro");
    std::filesystem::create_directories(carpeta / "otro");
    pruebas::LlenaProyectoCompleto(p);
    std::string e;
    // Each working copy contains its own name. That makes it possible to tell later which file
    // became which sibling: Copia.MEN must read "TMP.MEN".
    for (const char* n : {"TMP.MEN", "TMP.TXT", "TMP.HID"})
        ASSERT_TRUE(EscribeFicheroSeguro(p.DirAplicacion + n, n, e));
    pruebas::DialogosGuion d;
    // Saving is what turns the working copies into the siblings of Origen.ZUV. The program is
    // later given only Origen.ZUV and dir, so the contents it puts in Copia.MEN and Copia.HID can
    // reach it only through those siblings.
    ASSERT_TRUE(GuardarProyecto(p, carpeta / "Origen.ZUV", d));

    const auto r =
        Ejecuta({"--dir", dir, "--guardar-como", carpeta / "Copia.ZUV", carpeta / "Origen.ZUV"}, carpeta);
    EXPECT_EQ(r.codigo, SalidaCorrecta) << r.errores;
    EXPECT_EQ(r.errores, "");
    EXPECT_EQ(Lee(carpeta / "Copia.ZUV"), Lee(carpeta / "Origen.ZUV"));
    EXPECT_EQ(Lee(carpeta / "Copia.MEN"), "TMP.MEN");
    EXPECT_EQ(Lee(carpeta / "Copia.HID"), "TMP.HID");
    // Las copias de trabajo no se quedan en la carpeta del programa.
    for (const char* n : {"TMP.MEN", "TMP.TXT", "TMP.HID"})
        EXPECT_FALSE(ExisteFichero(dir + "/" + n)) << n;
    // The catalogue is created in the program folder even for a save-as, unlike the TMP files,
    // which have to be gone.
    EXPECT_TRUE(ExisteFichero(dir + "/Catalogo.mdb"));
}

TEST_F(Programa, ListadoDelCatalogo) {
    // Sin --catalogo: Catalogo.mdb de la carpeta del programa, creado con las secciones incluidas.
    auto r = Ejecuta({"--dir", dir, "--listado-catalogo", carpeta / "TMPCAT.TXT"}, carpeta);
    EXPECT_EQ(r.codigo, SalidaCorrecta) << r.errores;
    EXPECT_EQ(r.errores, "");
    EXPECT_TRUE(ExisteFichero(dir + "/Catalogo.mdb"));
    const std::string listado = Lee(carpeta / "TMPCAT.TXT");
    // The leading line break ties the match to the start of a row, so the column positions are
    // checked along with the values.
    EXPECT_NE(listado.find("\r\n           C         Circular     1.000     0.940"), std::string::npos)
        << listado;

    // Con --catalogo: esa base, también creada si falta; la carpeta del programa no se toca.
    const std::string base = carpeta / "otra/Cat.mdb";
    std::filesystem::create_directories(carpeta / "otra");
    // No --dir here, since --catalogo names the base directly. The result must equal the first
    // listing because both bases start out with the same built-in sections.
    r = Ejecuta({"--listado-catalogo", carpeta / "L2.TXT", "--catalogo", base}, carpeta);
    EXPECT_EQ(r.codigo, SalidaCorrecta) << r.errores;
    EXPECT_TRUE(ExisteFichero(base));
    EXPECT_EQ(Lee(carpeta / "L2.TXT"), listado);

    // Fallos: la base no se puede abrir (65) o el listado no se puede escribir (66); el mensaje
    // nombra el fichero.
    std::string e;
    // Two hundred equal letters exist as a file but are no database, so the failure comes from
    // opening the base and not from a missing path.
    ASSERT_TRUE(EscribeFicheroSeguro(carpeta / "Basura.mdb", std::string(200, 'x'), e));
    r = Ejecuta({"--listado-catalogo", carpeta / "L3.TXT", "--catalogo", carpeta / "Basura.mdb"}, carpeta);
    EXPECT_EQ(r.codigo, SalidaIlegible);
    EXPECT_NE(r.errores.find(carpeta / "Basura.mdb"), std::string::npos) << r.errores;
    // A base that cannot be opened must not leave a listing behind, not even an empty one.
    EXPECT_FALSE(ExisteFichero(carpeta / "L3.TXT"));
    // The base is the good one created above, so the only thing left to fail is the output path,
    // whose folders do not exist.
    r = Ejecuta({"--listado-catalogo", carpeta / "no/hay/L.TXT", "--catalogo", base}, carpeta);
    EXPECT_EQ(r.codigo, SalidaNoEscribe);
    EXPECT_NE(r.errores.find(carpeta / "no/hay/L.TXT"), std::string::npos) << r.errores;
}

// Dos ramales que se juntan en 3 y siguen a 4, con cuencas, tamaños y pendientes libres.
Proyecto RedPequena(const std::string& dir) {
    Proyecto p;
    NuevoProyectoUsual(p);
    FijaDirAplicacion(p, dir);
    p.Titulo = TextoFijo("Red pequeña", LongitudTextoCabecera);
    // Sets the size of the per-ramal arrays, so it has to come before the loop. They are used from
    // index 1; index 0 is left alone.
    p.DimensionaRamales(3);
    // Start and end vertex of each ramal. The table counts from 0 and the project from 1, so ramal
    // 3 takes tramos[2], which is 3 to 4. No ramal starts at 4, and the profile test relies on
    // that.
    const int tramos[][2] = {{1, 3}, {2, 3}, {3, 4}};
    for (std::size_t i = 1; i <= 3; ++i) {
        p.Desde[i] = static_cast<std::int16_t>(tramos[i - 1][0]);
        p.Hasta[i] = static_cast<std::int16_t>(tramos[i - 1][1]);
        p.Nombre[i] = TextoFijo("C", LongitudNombreSeccion);
        p.Longitud[i] = Valor(std::int16_t{100});
        // Zero is what leaves size and slope free for the calculation. The test that saves the
        // results later expects Tamano[3] to be greater than 0.
        p.Tamano[i] = p.Pendiente[i] = Valor(std::int16_t{0});
        p.Manning[i] = Valor(0.013);
        p.Superficie[i] = Valor(1.5);
        p.CLC[i] = Valor(0.7);
        p.CLL[i] = Valor(0.9);
        p.Tiempo[i] = Valor(std::int16_t{8});
        p.CaudalD[i] = Valor(0.002);
        p.CaudalI[i] = Valor(std::int16_t{0});
    }
    return p;
}

TEST_F(Programa, CalculaYGuardaConSusFicheros) {
    const std::string ruta = carpeta / "Red.ZUV";
    {
        std::filesystem::create_directories(carpeta / "otra");
        // Prepared with another application folder, so the TMP files looked for in dir below are
        // those of the program and not leftovers of this step.
        Proyecto p = RedPequena(carpeta / "otra");
        pruebas::DialogosGuion d;
        ASSERT_TRUE(GuardarProyecto(p, ruta, d));
    }
    // Taken before the first run, to show that --no-guardar leaves the project byte for byte as it
    // was.
    const std::string datos = Lee(ruta);
    // Sin guardar: el proyecto no cambia; el informe sale por la salida con el separador pedido.
    auto r = Ejecuta({"--dir", dir, "--no-guardar", "--separador", ",", "--informe", "-", ruta}, carpeta);
    EXPECT_EQ(r.codigo, SalidaCorrecta) << r.errores;
    EXPECT_EQ(Lee(ruta), datos);
    EXPECT_FALSE(ExisteFichero(carpeta / "Red.MEN"));
    // Sin guardar, lo escrito por el cálculo queda en las copias de trabajo.
    EXPECT_NE(Lee(dir + "/TMP.MEN").find("\r\nCALCULO COMPLETO\r\n"), std::string::npos);
    // rfind with position 0 can match only at the very start, so a result of 0 means "begins with"
    // and the rest of the file is not searched.
    EXPECT_EQ(Lee(dir + "/TMP.TXT").rfind("ZUV\r\nCALCULO RED DE SANEAMIENTO\r\n", 0), 0u);
    EXPECT_TRUE(ExisteFichero(dir + "/TMP.HID"));
    EXPECT_EQ(r.salida.rfind("ZUV\r\nCALCULO RED DE SANEAMIENTO\r\n", 0), 0u) << r.salida.substr(0, 80);
    EXPECT_NE(r.salida.find("Proyecto    :Red pequeña"), std::string::npos);
    // The comma after the 0 shows that --separador reached the report; with the default separator
    // this text would not be found.
    EXPECT_NE(r.salida.find("  Q sección llena:     0,"), std::string::npos);
    // Los mensajes, según se escriben, por la salida de errores (con el mismo separador).
    EXPECT_NE(r.errores.find("-- Cálculo caudales pluviales:\nDuración lluvia (min):  10,0"),
              std::string::npos)
        << r.errores;
    EXPECT_NE(r.errores.find("RESUMEN RESULTADOS\n"), std::string::npos);

    // Guardando: resultados en el proyecto, sus tres hermanos y la exportación.
    r = Ejecuta({"--dir", dir, "--exporta", carpeta / "Red.asc", "--informe", carpeta / "Informe.txt", ruta},
                carpeta);
    EXPECT_EQ(r.codigo, SalidaCorrecta) << r.errores;
    // Now that the report goes to a file, nothing may be left on the standard output.
    EXPECT_EQ(r.salida, "");
    for (const char* n : {"Red.MEN", "Red.TXT", "Red.HID"})
        EXPECT_TRUE(ExisteFichero(carpeta / n)) << n;
    // The report asked for with --informe and the Red.TXT sibling are the same text when no
    // separator is given.
    EXPECT_EQ(Lee(carpeta / "Informe.txt"), Lee(carpeta / "Red.TXT"));
    EXPECT_NE(Lee(carpeta / "Red.MEN").find("\r\nCALCULO COMPLETO\r\n"), std::string::npos);
    // The export of this network of three ramales takes 4 * 252 = 1008 bytes.
    EXPECT_EQ(Lee(carpeta / "Red.asc").size(), 4u * 252u);
    // Las copias de trabajo del cálculo quedan en la carpeta del programa, iguales a los hermanos.
    for (const char* ext : {"MEN", "TXT", "HID"})
        EXPECT_EQ(Lee(dir + "/TMP." + ext), Lee(carpeta / (std::string("Red.") + ext))) << ext;
    pruebas::DialogosGuion d;
    // A fresh project reads the file back, so the values below prove what was stored on disk and
    // not what is in memory.
    Proyecto q;
    FijaDirAplicacion(q, carpeta / "otra");
    ASSERT_TRUE(AbrirProyecto(q, ruta, d));
    EXPECT_EQ(q.wKalOK, Verdadero);
    EXPECT_EQ(q.hKalTot, Verdadero);
    EXPECT_GT(q.NumDuraciones, 0);
    // Ramales 1 and 2 both flow into ramal 3, which also has its own basin, so its peak flow has
    // to be the larger one.
    EXPECT_GT(q.CaudalMaxima[3].Numero(), q.CaudalMaxima[1].Numero());
    // El tamaño elegido por el cálculo queda en los datos.
    EXPECT_GT(q.Tamano[3].Numero(), 0.0);
}

// Cadena de n ramales (el i va del vértice i + 1 al i) con cuencas, tamaños y pendientes libres:
// la red más larga para los hidrogramas.
Proyecto Cadena(const std::string& dir, int n) {
    // Starts from the small network to inherit its general data, then resizes and rewrites every
    // ramal, including the first three.
    Proyecto p = RedPequena(dir);
    p.Titulo = TextoFijo("Cadena", LongitudTextoCabecera);
    p.DimensionaRamales(static_cast<std::int16_t>(n));
    for (std::size_t i = 1; i <= static_cast<std::size_t>(n); ++i) {
        // The water runs towards vertex 1. With n = 1000, ramal 1000 goes from vertex 1001 to 1000
        // and ramal 1 from 2 to 1, so the chain has one head and one outlet.
        p.Desde[i] = static_cast<std::int16_t>(i + 1);
        p.Hasta[i] = static_cast<std::int16_t>(i);
        p.Nombre[i] = TextoFijo("C", LongitudNombreSeccion);
        // The data vary in cycles of 7, 5 and 3. Lengths run from 30 to 120 (i = 1 gives 45, i = 6
        // gives 120, i = 7 gives 30 again). As the cycles share no factor, a combination of
        // length, area and time comes back only after 105 ramales.
        p.Longitud[i] = Valor(30.0 + static_cast<double>(i % 7) * 15.0);
        p.Tamano[i] = p.Pendiente[i] = Valor(std::int16_t{0});
        p.Manning[i] = Valor(0.013);
        p.Superficie[i] = Valor(0.2 + static_cast<double>(i % 5) * 0.1);
        p.CLC[i] = Valor(0.7);
        p.CLL[i] = Valor(0.9);
        // Gives 9, 13 and 5 for i = 1, 2 and 3, and then repeats.
        p.Tiempo[i] = Valor(5.0 + static_cast<double>(i % 3) * 4.0);
        p.CaudalD[i] = Valor(0.001);
        p.CaudalI[i] = Valor(std::int16_t{0});
    }
    return p;
}

// Ejecuta zuv-calculo y le manda SIGINT (Ctrl-C) en cuanto su salida de errores contiene `marca`.
Ejecucion EjecutaEInterrumpe(const std::vector<std::string>& argumentos, const std::string& marca) {
    // A pipe instead of a file, because the parent has to see the text while the child is still
    // running in order to choose the moment of the signal.
    int tubo[2];
    if (::pipe(tubo) != 0) return {-1, {}, {}};
    const pid_t pid = ::fork();
    if (pid == 0) {
        ::close(tubo[0]);
        // The standard output is thrown away, so salida stays empty in the result and only the
        // error stream is returned.
        const int nulo = ::open("/dev/null", O_WRONLY);
        ::dup2(nulo, 1);
        ::dup2(tubo[1], 2);
        std::vector<char*> argv;
        std::string programa = ZUV_CALCULO;
        argv.push_back(programa.data());
        std::vector<std::string> copia = argumentos;
        for (auto& a : copia)
            argv.push_back(a.data());
        argv.push_back(nullptr);
        ::execv(programa.c_str(), argv.data());
        ::_exit(127);
    }
    ::close(tubo[1]);
    // The parent has just closed its copy of the write end. That is what lets read return 0 when
    // the child finishes; with the copy open, the loop below would wait forever.
    Ejecucion r{-1, {}, {}};
    bool enviada = false;
    char bloque[4096];
    // Keeps reading after the signal has been sent: the closing messages are part of what the test
    // checks, and a child facing a full pipe would block and never end.
    for (;;) {
        const ssize_t n = ::read(tubo[0], bloque, sizeof bloque);
        // A read cut short by a signal is not the end of the stream, so it is tried again; any
        // other error ends the loop.
        if (n < 0 && errno == EINTR) continue;
        if (n <= 0) break;
        r.errores.append(bloque, static_cast<std::size_t>(n));
        // The search covers all the text received so far, not just the last block, because the
        // marker may be split between two reads. The flag limits it to one SIGINT. If the marker
        // never comes, no signal is sent and the program ends with its own code.
        if (!enviada && r.errores.find(marca) != std::string::npos) {
            ::kill(pid, SIGINT);
            enviada = true;
        }
    }
    ::close(tubo[0]);
    int estado = 0;
    ::waitpid(pid, &estado, 0);
    r.codigo = WIFEXITED(estado) ? WEXITSTATUS(estado) : -1;
    return r;
}

TEST_F(Programa, CtrlCDejaElProyectoYSusFicherosComoEstaban) {
    const std::string ruta = carpeta / "Cadena.ZUV";
    {
        std::filesystem::create_directories(carpeta / "otra");
        // The signal has to arrive while the calculation is still going, so the network needs
        // enough work left after the first rainfall is announced.
        Proyecto p = Cadena(carpeta / "otra", 1000);
        pruebas::DialogosGuion d;
        ASSERT_TRUE(GuardarProyecto(p, ruta, d));
    }
    // Los ficheros de resultados de un cálculo anterior.
    std::string e;
    // Each file gets a recognisable text with its own extension, so a result file that was
    // replaced, emptied or swapped with another shows up in the comparison.
    for (const char* ext : {"MEN", "TXT", "HID"})
        ASSERT_TRUE(EscribeFicheroSeguro(carpeta / (std::string("Cadena.") + ext),
                                         std::string("resultados anteriores ") + ext + "\r\n", e));
    std::map<std::string, std::string> antes;
    for (const char* ext : {"ZUV", "MEN", "TXT", "HID"})
        antes[ext] = Lee(carpeta / (std::string("Cadena.") + ext));

    // Ctrl-C en la primera lluvia: el dimensionado de los ramales ya ha empezado.
    const auto r = EjecutaEInterrumpe({"--dir", dir, ruta}, "Duración lluvia (min):");
    // On failure only the last 2000 characters of the error stream are shown: with 5000 received,
    // the text starts at 3000; with 2000 or fewer it is shown whole.
    EXPECT_EQ(r.codigo, 100) << r.errores.substr(r.errores.size() > 2000 ? r.errores.size() - 2000 : 0);
    EXPECT_NE(r.errores.find("PROCESO INTERRUMPIDO\nERROR: nº 100\n"), std::string::npos);
    EXPECT_NE(r.errores.find("Cálculo abortado por el usuario."), std::string::npos);
    EXPECT_NE(r.errores.find("no se guarda"), std::string::npos);
    // Sin volcar los bytes del proyecto si difieren.
    for (const auto& [ext, bytes] : antes)
        EXPECT_TRUE(Lee(carpeta / ("Cadena." + ext)) == bytes) << ext;
    // A leftover with this ending would mean that saving had begun before the interruption was
    // taken into account.
    EXPECT_FALSE(ExisteFichero(carpeta / "Cadena.ZUV.nuevo"));
    // El registro a medias queda en la copia de trabajo.
    const std::string registro = Lee(dir + "/TMP.MEN");
    // The log file is in Windows-1252, where ó is the single byte F3, while the error stream
    // searched above carries the same words in UTF-8.
    EXPECT_NE(registro.find("Duraci\xf3n lluvia (min):"), std::string::npos);
    // Compares the tail of the log, as the interruption notice must be the last thing written. The
    // byte BA is º in Windows-1252.
    EXPECT_EQ(
        registro.substr(registro.size() - std::string("PROCESO INTERRUMPIDO\r\nERROR: n\xba 100\r\n").size()),
        "PROCESO INTERRUMPIDO\r\nERROR: n\xba 100\r\n");
    EXPECT_EQ(registro.find("CALCULO COMPLETO"), std::string::npos);
}

// Sólo un cálculo completo guarda: cualquier parada deja el proyecto y sus tres hermanos byte a byte.
TEST_F(Programa, UnCalculoQueParaNoGuardaNada) {
    // Two different ways to stop: the first comes from the project data, the second from the
    // program folder. Both must end with the same message and with nothing saved.
    struct Caso {
        const char* nombre;
        bool sinRamales;         // el cálculo para con el código 3
        bool sinCopiasDeTrabajo; // TMP.MEN no se puede crear en la carpeta del programa
    };
    const Caso casos[] = {
        {"sin ramales", true, false},
        {"las copias de trabajo no se pueden escribir", false, true},
    };
    for (const auto& c : casos) {
        // Each case has its own program folder, so the TMP files that the first one may leave
        // cannot get in the way of the obstacle set up for the second.
        const std::string programa = carpeta / (std::string("programa-") + (c.sinRamales ? "a" : "b"));
        std::filesystem::create_directories(programa);
        Proyecto p = RedPequena(carpeta / "otra");
        if (c.sinRamales) p.DimensionaRamales(0);
        const std::string ruta = carpeta / "Para.ZUV";
        pruebas::DialogosGuion d;
        ASSERT_TRUE(GuardarProyecto(p, ruta, d));
        std::string e;
        for (const char* ext : {"MEN", "TXT", "HID"})
            ASSERT_TRUE(EscribeFicheroSeguro(carpeta / (std::string("Para.") + ext),
                                             std::string("resultados anteriores ") + ext + "\r\n", e));
        if (c.sinCopiasDeTrabajo) {
            // A folder takes the place of the file, and the file inside it keeps it from being
            // removed as an empty folder or replaced by a rename. Unlike a permission change, this
            // also works when the tests run as administrator.
            std::filesystem::create_directories(programa + "/TMP.MEN");
            ASSERT_TRUE(EscribeFicheroSeguro(programa + "/TMP.MEN/ocupa", "x", e));
        }
        std::map<std::string, std::string> antes;
        for (const char* ext : {"ZUV", "MEN", "TXT", "HID"})
            antes[ext] = Lee(carpeta / (std::string("Para.") + ext));

        const auto r = Ejecuta({"--dir", programa, ruta}, carpeta);
        // The exact code is not fixed here, but the range matters: 0 would be a success, 127 a
        // program that did not start and -1 one killed by a signal.
        EXPECT_GE(r.codigo, 1) << c.nombre << "\n" << r.errores;
        EXPECT_LE(r.codigo, 100) << c.nombre << "\n" << r.errores;
        EXPECT_NE(r.errores.find("no se guarda"), std::string::npos) << c.nombre << "\n" << r.errores;
        for (const auto& [ext, bytes] : antes)
            EXPECT_TRUE(Lee(carpeta / ("Para." + ext)) == bytes) << c.nombre << " " << ext;
        // Looks through the project folder for temporary files from a save that was started and
        // not completed.
        for (const auto& f : std::filesystem::directory_iterator(carpeta.Ruta()))
            EXPECT_EQ(f.path().string().find(".nuevo"), std::string::npos) << f.path();
    }
}

// Los cuatro ficheros de un proyecto, sin la fecha del informe ni el tiempo de proceso del registro.
std::map<std::string, std::string> FicherosProyecto(const std::string& base) {
    // The base path must include the final dot, as in "p0/R.", because only the extension is
    // added. The result is keyed by extension.
    std::map<std::string, std::string> f;
    for (const char* ext : {"ZUV", "MEN", "TXT", "HID"}) {
        std::string b;
        std::string e;
        LeeFicheroEntero(base + ext, b, e);
        // Removes the line together with the break before it, leaving the one after it. With "A",
        // the date line and "B", the text from the end of A up to the break before B goes, and A
        // and B remain separated by one break. The i + 2 skips the break that opens the match;
        // otherwise the search would find that one and erase nothing.
        for (const char* variable : {"\r\nFecha       :", "\r\nTiempo de proceso (s):"})
            if (const auto i = b.find(variable); i != std::string::npos)
                b.erase(i, b.find("\r\n", i + 2) - i);
        f[ext] = b;
    }
    return f;
}

// Ocho cálculos a la vez sobre la misma carpeta del programa dan los mismos ficheros que cada uno
// a solas: ninguno escribe las copias de trabajo de otro.
TEST_F(Programa, CalculosALaVezComoASolas) {
    constexpr int kCalculos = 8;
    std::vector<std::string> rutas;
    std::vector<std::map<std::string, std::string>> solos;
    for (int k = 0; k < kCalculos; ++k) {
        std::filesystem::create_directories(carpeta / ("p" + std::to_string(k)));
        rutas.push_back(carpeta / ("p" + std::to_string(k) + "/R.ZUV"));
    }
    // Called twice, so the lone runs and the simultaneous ones start from the same projects
    // without results. The ASSERT inside leaves only this lambda and not the whole test.
    const auto prepara = [&] {
        for (int k = 0; k < kCalculos; ++k) {
            // Sizes go from 40 ramales for k = 0 to 215 for k = 7, and each title carries its
            // number. If two runs mixed their working copies, the files would therefore differ.
            Proyecto p = Cadena(carpeta / "otra", 40 + 25 * k);
            p.Titulo = TextoFijo("Red " + std::to_string(k), LongitudTextoCabecera);
            pruebas::DialogosGuion d;
            ASSERT_TRUE(GuardarProyecto(p, rutas[k], d));
        }
    };
    prepara();
    for (int k = 0; k < kCalculos; ++k) {
        // Reference results, one run after another. Ejecuta waits for its child, so there is never
        // more than one at a time here.
        const auto r = Ejecuta({"--dir", dir, rutas[k]}, carpeta);
        ASSERT_EQ(r.codigo, SalidaCorrecta) << r.errores;
        // Drops the three letters of the extension and keeps the dot, which is the form that
        // FicherosProyecto expects.
        solos.push_back(FicherosProyecto(rutas[k].substr(0, rutas[k].size() - 3)));
    }
    // Puts the projects back to their state before the calculation; otherwise the second round
    // would start from files that already contain results.
    prepara();
    std::vector<pid_t> hijos;
    for (int k = 0; k < kCalculos; ++k) {
        // Forks directly instead of using Ejecuta, which would wait for each run before starting
        // the next and send them all to the same two output files.
        const pid_t pid = ::fork();
        if (pid == 0) {
            const int nulo = ::open("/dev/null", O_WRONLY);
            ::dup2(nulo, 1);
            ::dup2(nulo, 2);
            std::string programa = ZUV_CALCULO, d = "--dir";
            std::string c = dir, r = rutas[static_cast<std::size_t>(k)];
            char* argv[] = {programa.data(), d.data(), c.data(), r.data(), nullptr};
            ::execv(programa.c_str(), argv);
            ::_exit(127);
        }
        hijos.push_back(pid);
    }
    // Waiting in starting order does not make the runs take turns: all of them have been launched
    // by now, and one that finishes early simply waits to be collected.
    for (int k = 0; k < kCalculos; ++k) {
        int estado = 0;
        ::waitpid(hijos[static_cast<std::size_t>(k)], &estado, 0);
        EXPECT_TRUE(WIFEXITED(estado) && WEXITSTATUS(estado) == 0) << k;
        const auto juntos = FicherosProyecto(rutas[k].substr(0, rutas[k].size() - 3));
        for (const auto& [ext, bytes] : solos[static_cast<std::size_t>(k)])
            EXPECT_TRUE(juntos.at(ext) == bytes) << "cálculo " << k << ", ." << ext;
    }
    // Las carpetas propias de los que no tuvieron la del programa se han borrado.
    for (const auto& f : std::filesystem::directory_iterator(dir))
        EXPECT_NE(f.path().filename().string().rfind("TMP-", 0), 0u) << f.path();
}

// --explica y --perfil: la explicación del dimensionado en Windows-1252 con CR LF y el perfil en PDF
// (sólo si la compilación tiene Qt); un vértice sin recorrido se rechaza antes de calcular.
// --informe /dev/null y --explica /dev/stdout: el dispositivo sigue siéndolo, el enlace sigue
// siéndolo y la explicación llega a la salida. Como administrador, en un espacio de montajes
// propio con /dev en memoria (una copia del dispositivo nulo y el enlace a la salida), para no
// arriesgar el /dev del sistema; si no, se salta.
TEST_F(Programa, DispositivosYEnlacesDeSalidaSiguenSiendoLoQueEran) {
    if (::geteuid() != 0) GTEST_SKIP() << "hace falta ser administrador para montar /dev propio";
    const std::string ruta = carpeta / "Red.ZUV";
    {
        std::filesystem::create_directories(carpeta / "otra");
        Proyecto p = RedPequena(carpeta / "otra");
        pruebas::DialogosGuion d;
        ASSERT_TRUE(GuardarProyecto(p, ruta, d));
    }
    // Read in the parent before the fork, so the final comparison does not depend on anything done
    // in the child.
    const std::string datos = Lee(ruta);
    // The private mounts are made in a child because a mount namespace belongs to the process that
    // asks for it and disappears with its last process. The parent keeps seeing the normal /dev.
    const pid_t pid = ::fork();
    ASSERT_GE(pid, 0);
    if (pid == 0) {
        // The order counts. A new namespace still shares mount events with the old one on many
        // systems, so "/" is made private before anything is mounted on /dev. The device and the
        // link go in afterwards, since the new mount starts empty. Major 1, minor 3 is the null
        // device on Linux. Code 2 tells the parent that the setup failed, as opposed to 1 for a
        // failed check.
        if (::unshare(CLONE_NEWNS) != 0 || ::mount("none", "/", nullptr, MS_REC | MS_PRIVATE, nullptr) != 0 ||
            ::mount("tmpfs", "/dev", "tmpfs", 0, "size=1m") != 0 ||
            ::mknod("/dev/null", S_IFCHR | 0666, ::makedev(1, 3)) != 0 ||
            ::symlink("/proc/self/fd/1", "/dev/stdout") != 0)
            ::_exit(2);
        // The program inherits this namespace. /proc/self refers to whoever opens the link, so
        // /dev/stdout leads to descriptor 1 of zuv-calculo, which Ejecuta has pointed at
        // salida.txt; that is why the explanation can be looked for in r.salida.
        const auto r = Ejecuta(
            {"--dir", dir, "--no-guardar", "--informe", "/dev/null", "--explica", "/dev/stdout", ruta},
            carpeta);
        struct stat nulo {};
        // Checks the type after the run: if the program had replaced the path with a newly written
        // file, it would no longer be a character device. The link is checked in the same way with
        // is_symlink, which does not follow it.
        const bool esNulo = ::stat("/dev/null", &nulo) == 0 && S_ISCHR(nulo.st_mode);
        const bool esEnlace = std::filesystem::is_symlink("/dev/stdout");
        const bool llega = r.salida.find("EXPLICACION DEL DIMENSIONADO") != std::string::npos &&
                           r.salida.find("Ramal (3-4):") != std::string::npos;
        // A failed EXPECT in this process would not reach the parent's results, so the details go
        // to stderr and the verdict travels in the exit code.
        if (r.codigo != SalidaCorrecta || !esNulo || !esEnlace || !llega)
            std::fprintf(stderr,
                         "código %d, /dev/null dispositivo %d, /dev/stdout enlace %d, salida %zu bytes\n%s",
                         r.codigo, esNulo, esEnlace, r.salida.size(), r.errores.c_str());
        ::_exit(r.codigo == SalidaCorrecta && esNulo && esEnlace && llega ? 0 : 1);
    }
    int estado = 0;
    ASSERT_EQ(::waitpid(pid, &estado, 0), pid);
    ASSERT_TRUE(WIFEXITED(estado));
    // Being administrator is not always enough to mount, for example inside a restricted
    // container, so a failed setup skips the test instead of failing it.
    if (WEXITSTATUS(estado) == 2) GTEST_SKIP() << "no se puede montar un /dev propio en esta máquina";
    EXPECT_EQ(WEXITSTATUS(estado), 0);
    EXPECT_EQ(Lee(ruta), datos);
}

// The explanation is checked in every build, while the profile depends on ZUV_CON_VENTANAS: with
// it the PDF is written and examined, without it the request has to be refused with a message.
TEST_F(Programa, ExplicacionYPerfil) {
    const std::string ruta = carpeta / "Red.ZUV";
    {
        std::filesystem::create_directories(carpeta / "otra");
        Proyecto p = RedPequena(carpeta / "otra");
        pruebas::DialogosGuion d;
        ASSERT_TRUE(GuardarProyecto(p, ruta, d));
    }
    const std::string datos = Lee(ruta);
    auto r = Ejecuta({"--dir", dir, "--no-guardar", "--explica", carpeta / "Explica.txt", ruta}, carpeta);
    EXPECT_EQ(r.codigo, SalidaCorrecta) << r.errores;
    const std::string explica = Lee(carpeta / "Explica.txt");
    EXPECT_EQ(explica.rfind("ZUV\r\nEXPLICACION DEL DIMENSIONADO\r\n", 0), 0u) << explica.substr(0, 60);
    // The literal is split in two because a hexadecimal escape takes every hex digit that follows.
    // Joined, \xF1a would be read as one escape and not as ñ followed by "a".
    EXPECT_NE(explica.find("Proyecto    :Red peque\xF1"
                           "a\r\n"),
              std::string::npos);
    for (const char* ramal : {"Ramal (1-3):", "Ramal (2-3):", "Ramal (3-4):"})
        EXPECT_NE(explica.find(ramal), std::string::npos) << ramal;
    EXPECT_NE(explica.find("Tama\xF1os probados:\r\n"), std::string::npos);
    EXPECT_NE(explica.find("Fija el tama\xF1o: "), std::string::npos);
    // Checks that the second line ends in CR LF and has no lone LF before it. The first break is
    // at 3, so the line starts at 5 and its 28 characters end at 33; the first LF is then at 34,
    // and 34 - 1 has to match the CR LF found at 33.
    EXPECT_EQ(explica.find('\n', explica.find("\r\n") + 2) - 1,
              explica.find("\r\n", explica.find("\r\n") + 2));
    EXPECT_EQ(Lee(ruta), datos);

    // Un vértice del que no sale ningún ramal: uso incorrecto, sin calcular.
    r = Ejecuta({"--dir", dir, "--perfil", "4", "--pdf", carpeta / "P.pdf", ruta}, carpeta);
    // Both kinds of build give the usage code here, for different reasons: one because vertex 4 is
    // the outlet of the network, the other because it cannot write a PDF. Only the message tells
    // them apart.
    EXPECT_EQ(r.codigo, SalidaUso);
#ifdef ZUV_CON_VENTANAS
    EXPECT_NE(r.errores.find("Del vértice 4 no sale ningún ramal."), std::string::npos) << r.errores;
    // The summary is written by the calculation, so its absence shows that the vertex was refused
    // before calculating.
    EXPECT_EQ(r.errores.find("RESUMEN RESULTADOS"), std::string::npos) << r.errores;
    // Desde la cabecera 1: un PDF con su texto, sin servidor gráfico.
    r = Ejecuta({"--dir", dir, "--no-guardar", "--perfil", "1", "--pdf", carpeta / "P.pdf", "--cota-desague",
                 "50", ruta},
                carpeta);
    EXPECT_EQ(r.codigo, SalidaCorrecta) << r.errores;
    const std::string pdf = Lee(carpeta / "P.pdf");
    EXPECT_EQ(pdf.rfind("%PDF-", 0), 0u);
    EXPECT_GT(pdf.size(), 5000u);
    // Un PDF que no se puede escribir: 66 y el proyecto sin tocar.
    r = Ejecuta({"--dir", dir, "--perfil", "1", "--pdf", carpeta / "no/hay/P.pdf", ruta}, carpeta);
    EXPECT_EQ(r.codigo, SalidaNoEscribe);
    EXPECT_NE(r.errores.find("no se puede escribir el perfil"), std::string::npos) << r.errores;
#else
    EXPECT_NE(r.errores.find("no puede escribir el perfil en PDF"), std::string::npos) << r.errores;
#endif
}

// One run of the program with the code it must return. nombre only labels failures; errores is
// searched for as a substring of the error stream.
struct CasoSalida {
    const char* nombre;
    std::vector<std::string> argumentos;
    int codigo;
    const char* errores; // parte de la salida de errores
};

TEST_F(Programa, CodigosDeSalida) {
    std::string e;
    // The extension is right and the contents are not, so the refusal has to come from reading the
    // file and not from the check on the name.
    ASSERT_TRUE(EscribeFicheroSeguro(carpeta / "Ajeno.ZUV", "PK\x03\x04 no es un proyecto", e));
    Proyecto usual;
    NuevoProyectoUsual(usual);
    ComponeCabecera(usual);
    // The first 300 of the 555 bytes. It must be recognised as a project and then fail on its
    // data, which is why its row expects a different message from the foreign file.
    ASSERT_TRUE(
        EscribeFicheroSeguro(carpeta / "Cortado.ZUV", ContenidoFicheroProyecto(usual).substr(0, 300), e));
    ASSERT_TRUE(EscribeFicheroSeguro(carpeta / "Usual.ZUV", ContenidoFicheroProyecto(usual), e));
    // An ordinary file, used below as the value of --dir: no folder can be created at a path that
    // a file already occupies.
    ASSERT_TRUE(EscribeFicheroSeguro(carpeta / "fichero", "x", e));
    ASSERT_TRUE(EscribeFicheroSeguro(carpeta / "Basura.mdb", std::string(200, 'x'), e));

    // Groups the failures by what went wrong: the command line, a project or catalogue that cannot
    // be read, or a destination that cannot be written. The calculation without ramales returns
    // its own number, 3, and not one of the Salida constants.
    const CasoSalida casos[] = {
        {"sin argumentos", {}, SalidaUso, "Uso:"},
        {"opción desconocida", {"--calcula", "x.ZUV"}, SalidaUso, "Opción desconocida: --calcula"},
        {"extensión", {"--nuevo", carpeta / "x.txt"}, SalidaUso, "La extensión ha de ser ZUV"},
        // El proyecto usual no tiene ramales: el cálculo para con el código 3.
        {"cálculo sin ramales", {"--dir", dir, "--no-guardar", carpeta / "Usual.ZUV"}, 3, "ERROR: nº 3"},
        {"cálculo de un proyecto que no existe",
         {"--dir", dir, carpeta / "No.ZUV"},
         SalidaIlegible,
         "no se encuentra el proyecto"},
        {"catálogo ilegible",
         {"--dir", dir, "--catalogo", carpeta / "Basura.mdb", carpeta / "Usual.ZUV"},
         SalidaIlegible,
         "Basura.mdb"},
        {"proyecto que no existe",
         {"--dir", dir, "--guardar-como", carpeta / "y.ZUV", carpeta / "No.ZUV"},
         SalidaIlegible,
         "no se encuentra el proyecto"},
        {"no es un proyecto",
         {"--dir", dir, "--guardar-como", carpeta / "y.ZUV", carpeta / "Ajeno.ZUV"},
         SalidaIlegible,
         "ERROR: No es un archivo de proyecto ZUV"},
        {"datos cortados",
         {"--dir", dir, "--guardar-como", carpeta / "y.ZUV", carpeta / "Cortado.ZUV"},
         SalidaIlegible,
         "ERROR: No se han podido leer los archivos de datos del proyecto.\n"},
        {"destino imposible",
         {"--dir", dir, "--guardar-como", carpeta / "no/hay/y.ZUV", carpeta / "Usual.ZUV"},
         SalidaNoEscribe,
         "ERROR: Se ha producido un error al guardar el proyecto.\nNo se ha podido escribir \""},
        {"nuevo imposible",
         {"--dir", dir, "--nuevo", carpeta / "no/hay/y.ZUV"},
         SalidaNoEscribe,
         "Se ha producido un error al guardar el proyecto."},
        {"carpeta que es un fichero",
         {"--dir", carpeta / "fichero", "--nuevo", carpeta / "z.ZUV"},
         SalidaNoEscribe,
         "no se puede escribir en la carpeta"},
    };
    for (const auto& c : casos) {
        const auto r = Ejecuta(c.argumentos, carpeta);
        EXPECT_EQ(r.codigo, c.codigo) << c.nombre << "\n" << r.errores;
        EXPECT_NE(r.errores.find(c.errores), std::string::npos) << c.nombre << "\n" << r.errores;
    }
    // These names were the destinations of the failed orders above, so none of them may have left
    // a file.
    EXPECT_FALSE(ExisteFichero(carpeta / "y.ZUV"));
    EXPECT_FALSE(ExisteFichero(carpeta / "z.ZUV"));

    // Help that was asked for goes to the standard output with a success code, while the same
    // "Uso:" text caused by missing arguments goes to the error stream with SalidaUso.
    const auto ayuda = Ejecuta({"--ayuda"}, carpeta);
    EXPECT_EQ(ayuda.codigo, SalidaCorrecta);
    EXPECT_EQ(ayuda.salida.rfind("Uso:", 0), 0u);
}

TEST_F(Programa, Colector) {
    // Con el catálogo que trae el programa.
    auto r = Ejecuta({"--dir", dir, "--colector", "--caudal", "0.1"}, carpeta);
    EXPECT_EQ(r.codigo, SalidaCorrecta) << r.errores;
    EXPECT_EQ(r.errores, "");
    // Kept because r is overwritten by the next run, whose output must begin with exactly this
    // text.
    const std::string valores = r.salida;
    // No --tamano was given, so the 0.3 is the size chosen by the calculation and shown as the
    // adopted value.
    EXPECT_NE(r.salida.find("Tamaño del colector (0: para dimensionar el tamaño): 0.3 m\n"),
              std::string::npos)
        << r.salida;
    // Without --informe the report goes to Dimen.txt in the program folder, in Windows-1252, hence
    // the F1 byte for ñ below.
    const std::string informe = Lee(dir + "/Dimen.txt");
    EXPECT_EQ(informe.rfind("ZUV\r\nCALCULO HIDRAULICO DE LA SECCION PARA FLUJO UNIFORME\r\n", 0), 0u);
    EXPECT_NE(informe.find("Tama\xF1o del conducto (Altura)    (m):     0.300\r\n"), std::string::npos)
        << informe;

    // En la salida, los datos adoptados, los resultados y el mismo informe en UTF-8 ("Tamaño").
    r = Ejecuta({"--dir", dir, "--colector", "--caudal", "0.1", "--informe", "-"}, carpeta);
    EXPECT_EQ(r.codigo, SalidaCorrecta) << r.errores;
    // Joins the values of the first run with its report converted to UTF-8. This holds only if the
    // report comes out the same in both runs, so it cannot contain anything that changes with
    // time.
    EXPECT_EQ(r.salida, valores + De1252(informe));
    EXPECT_NE(r.salida.find("Tamaño del conducto (Altura)"), std::string::npos);

    r = Ejecuta({"--dir", dir, "--colector", "--caudal", "100", "--informe", carpeta / "exceso.txt"},
                carpeta);
    // A flow of 100 is beyond the whole series of sizes. The message shows a slope of 1.50 % and a
    // Manning of 0.0130, which the program supplied, since the command gives neither.
    EXPECT_EQ(r.codigo, SalidaColectorExceso);
    EXPECT_NE(
        r.errores.find("Los caudales máximos para\nJ: 1.50 %  y n (Manning): 0.0130\nde la serie son:\n"),
        std::string::npos)
        << r.errores;
    // The report must not be created when no size was found.
    EXPECT_FALSE(ExisteFichero(carpeta / "exceso.txt"));

    r = Ejecuta({"--dir", dir, "--colector", "--caudal", "0.1", "--seccion", "NOESTA"}, carpeta);
    EXPECT_EQ(r.codigo, SalidaColectorSinSeccion);
    EXPECT_NE(r.errores.find("El nombre de la sección no está incluido en el catálogo."), std::string::npos);

    r = Ejecuta({"--dir", dir, "--colector", "--caudal", "0.1", "--informe", carpeta / "no/hay/D.txt"},
                carpeta);
    EXPECT_EQ(r.codigo, SalidaNoEscribe);
    EXPECT_NE(r.errores.find(carpeta / "no/hay/D.txt"), std::string::npos) << r.errores;

    // The missing flow is detected while reading the line, so no folder is needed and the result
    // is a usage error, not one of the collector codes.
    r = Ejecuta({"--colector", "--seccion", "C"}, carpeta);
    EXPECT_EQ(r.codigo, SalidaUso);
}

} // namespace
} // namespace zuv
