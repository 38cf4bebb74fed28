// El proyecto y sus hermanos se guardan como una unidad: se corta el guardado en cada una de sus
// llamadas al sistema y, al abrir después, ha de quedar el conjunto anterior o el nuevo, entero y
// sin restos.
#include <gtest/gtest.h>

#include <cerrno>
#include <filesystem>
#include <map>
#include <sched.h>
#include <sys/mount.h>
#include <sys/stat.h>
#include <sys/sysmacros.h>
#include <sys/wait.h>

#include "nucleo/base/texto.h"
#include "nucleo/proyecto/archivo.h"
#include "nucleo/proyecto/capa_ficheros.h"
#include "nucleo/proyecto/conjunto.h"
#include "nucleo/proyecto/ficheros.h"
#include "tests/comun/carpeta_temporal.h"
#include "tests/comun/dialogos_guion.h"
#include "tests/comun/proceso_hijo.h"
#include "tests/comun/proyecto_prueba.h"

namespace zuv {
namespace {

using pruebas::CarpetaTemporal;
using pruebas::DialogosGuion;
using Conjunto = std::map<std::string, std::string>; // nombre del fichero → bytes

const std::string kFalloGuardar = "Se ha producido un error al guardar el proyecto.";

// Capa que cuenta las llamadas y hace fallar la número fallaEn. Con muere, esa y todas las
// siguientes fallan, como si el proceso hubiera muerto ahí: no se deshace nada.
class CapaQueFalla : public CapaFicheros {
  public:
    int fallaEn = 0; // 0: ninguna
    bool muere = false;
    int codigo = ENOSPC;
    int cuenta = 0;

    int Abre(const std::string& r, int b, mode_t m) override {
        return Falla() ? -1 : CapaFicheros::Abre(r, b, m);
    }
    ssize_t Escribe(int fd, const void* d, std::size_t n, off_t pos) override {
        return Falla() ? -1 : CapaFicheros::Escribe(fd, d, n, pos);
    }
    int Trunca(int fd, off_t l) override { return Falla() ? -1 : CapaFicheros::Trunca(fd, l); }
    int Sincroniza(int fd) override { return Falla() ? -1 : CapaFicheros::Sincroniza(fd); }
    int Cierra(int fd) override {
        // El descriptor se cierra siempre: lo que cuenta es lo que queda en el disco.
        const bool falla = Falla();
        const int r = CapaFicheros::Cierra(fd);
        if (falla) errno = codigo;
        return falla ? -1 : r;
    }
    int Renombra(const std::string& a, const std::string& b) override {
        return Falla() ? -1 : CapaFicheros::Renombra(a, b);
    }
    int Borra(const std::string& r) override { return Falla() ? -1 : CapaFicheros::Borra(r); }

  private:
    bool muerta_ = false;
    bool Falla() {
        ++cuenta;
        if (cuenta == fallaEn) muerta_ = muere;
        if (cuenta != fallaEn && !muerta_) return false;
        errno = codigo;
        return true;
    }
};

// Pone la capa mientras vive.
class ConCapa {
  public:
    explicit ConCapa(CapaFicheros& c) : anterior_(CambiaCapa(&c)) {}
    ~ConCapa() { CambiaCapa(anterior_); }
    ConCapa(const ConCapa&) = delete;
    ConCapa& operator=(const ConCapa&) = delete;

  private:
    CapaFicheros* anterior_;
};

std::string Lee(const std::string& ruta) {
    std::string c, e;
    EXPECT_TRUE(LeeFicheroEntero(ruta, c, e)) << ruta << ": " << e;
    return c;
}

void Escribe(const std::string& ruta, const std::string& contenido) {
    std::string e;
    ASSERT_TRUE(EscribeFicheroSeguro(ruta, contenido, e)) << ruta << ": " << e;
}

Conjunto LeeCarpeta(const std::string& carpeta) {
    Conjunto c;
    for (const auto& f : std::filesystem::directory_iterator(carpeta))
        c[f.path().filename().string()] = Lee(f.path().string());
    return c;
}

void PonCarpeta(const std::string& carpeta, const Conjunto& c) {
    std::filesystem::remove_all(carpeta);
    std::filesystem::create_directories(carpeta);
    for (const auto& [nombre, bytes] : c)
        Escribe(carpeta + nombre, bytes);
}

std::string Nombres(const Conjunto& c) {
    std::string t;
    for (const auto& [nombre, bytes] : c)
        t += nombre + "(" + std::to_string(bytes.size()) + ") ";
    return t;
}

class Conjuntos : public ::testing::Test {
  protected:
    CarpetaTemporal carpeta;
    std::string Programa() const { return carpeta.Ruta() + "programa/"; }
    std::string Proyectos() const { return carpeta.Ruta() + "proyectos/"; }
    std::string Ruta() const { return Proyectos() + "P.ZUV"; }

    void SetUp() override {
        std::filesystem::create_directories(Programa());
        std::filesystem::create_directories(Proyectos());
    }

    Proyecto Nuevo() const {
        Proyecto p;
        FijaDirAplicacion(p, Programa());
        return p;
    }

    // El conjunto anterior en disco: un proyecto calculado con sus tres hermanos.
    Conjunto Anterior() {
        Proyecto p = Nuevo();
        pruebas::LlenaProyectoCompleto(p);
        Escribe(Programa() + "TMP.MEN", "registro viejo\r\n");
        Escribe(Programa() + "TMP.TXT", "informe viejo\r\n");
        Escribe(Programa() + "TMP.HID", std::string(5000, '\x07'));
        DialogosGuion d;
        EXPECT_TRUE(GuardarProyecto(p, Ruta(), d));
        return LeeCarpeta(Proyectos());
    }
};

struct CasoCorte {
    const char* nombre;
    bool conHidrogramas; // sin TMP.HID, el conjunto nuevo no tiene .HID y el anterior se quita
    bool muere;
};

TEST_F(Conjuntos, CortadoEnCadaPasoQuedaElAnteriorOElNuevo) {
    const CasoCorte casos[] = {
        {"error en una llamada", true, false},
        {"el proceso muere", true, true},
        {"error, sin .HID nuevo", false, false},
        {"muere, sin .HID nuevo", false, true},
    };
    for (const auto& c : casos) {
        const Conjunto anterior = Anterior();
        Proyecto p = Nuevo();
        pruebas::LlenaProyectoCompleto(p);
        p.Titulo = TextoFijo("nuevo", 63);
        Escribe(Programa() + "TMP.MEN", "registro nuevo, más largo\r\n");
        Escribe(Programa() + "TMP.TXT", std::string(70000, 'n'));
        if (c.conHidrogramas)
            Escribe(Programa() + "TMP.HID", std::string(3000, '\x09'));
        else
            BorraFichero(Programa() + "TMP.HID");

        // Una vez sin fallos: cuántas llamadas hace y qué deja.
        CapaQueFalla cuenta;
        {
            const ConCapa con(cuenta);
            Proyecto q = p;
            DialogosGuion d;
            ASSERT_TRUE(GuardarProyecto(q, Ruta(), d)) << c.nombre;
        }
        const Conjunto nuevo = LeeCarpeta(Proyectos());
        ASSERT_NE(nuevo, anterior);
        EXPECT_EQ(nuevo.count("P.HID"), c.conHidrogramas ? 1u : 0u) << c.nombre;
        ASSERT_GT(cuenta.cuenta, 10) << c.nombre;

        int anteriores = 0, nuevos = 0;
        for (int n = 1; n <= cuenta.cuenta; ++n) {
            PonCarpeta(Proyectos(), anterior);
            CapaQueFalla capa;
            capa.fallaEn = n;
            capa.muere = c.muere;
            bool guardado = false;
            DialogosGuion d;
            {
                const ConCapa con(capa);
                Proyecto q = p;
                guardado = GuardarProyecto(q, Ruta(), d);
            }
            if (!guardado) {
                ASSERT_EQ(d.mensajes.size(), 1u) << c.nombre << " " << n;
                EXPECT_EQ(d.mensajes[0].texto.rfind(kFalloGuardar + "\r", 0), 0u) << d.mensajes[0].texto;
                // Con un error (no una muerte) el mensaje nombra el fichero y la causa.
                if (!c.muere) {
                    EXPECT_NE(d.mensajes[0].texto.find("No queda espacio en el disco."), std::string::npos)
                        << d.mensajes[0].texto;
                }
            }
            // Lo que encuentra el siguiente Abrir, desde otra carpeta del programa: las copias de
            // trabajo de ésta son las del guardado de la vuelta siguiente.
            Proyecto r;
            FijaDirAplicacion(r, carpeta.Ruta() + "otro/");
            std::filesystem::create_directories(r.DirAplicacion);
            DialogosGuion d2;
            AbrirProyecto(r, Ruta(), d2);
            const Conjunto queda = LeeCarpeta(Proyectos());
            const bool esAnterior = queda == anterior, esNuevo = queda == nuevo;
            EXPECT_TRUE(esAnterior || esNuevo) << c.nombre << ", corte en la llamada " << n << " de "
                                               << cuenta.cuenta << ": " << Nombres(queda);
            // Un guardado que dice que ha ido bien deja el conjunto nuevo.
            if (guardado) {
                EXPECT_TRUE(esNuevo) << c.nombre << " " << n;
            }
            anteriores += esAnterior;
            nuevos += esNuevo;
        }
        // Los cortes caen a los dos lados del punto de no retorno.
        EXPECT_GT(anteriores, 0) << c.nombre;
        EXPECT_GT(nuevos, 0) << c.nombre;
    }
}

// Los restos de un guardado interrumpido se acaban o se quitan al abrir, y se dice.
TEST_F(Conjuntos, LosRestosSeResuelvenAlAbrirYSeDice) {
    const Conjunto anterior = Anterior();
    struct Caso {
        const char* nombre;
        Conjunto restos;   // se añaden al conjunto anterior
        Conjunto esperado; // lo que queda tras abrir
        const char* aviso; // parte del aviso
    };
    Conjunto acabado = anterior;
    acabado["P.MEN"] = "registro del guardado nuevo\r\n";
    acabado.erase("P.HID");
    Conjunto temporales = anterior;
    temporales["P.MEN.nuevo"] = "a medias";
    temporales["P.ZUV.nuevo"] = "ZUV a medias";
    temporales["P.ZUV.diario.nuevo"] = "ZUV guardado 1\nS MEN\n";
    Conjunto diario = anterior;
    diario["P.MEN.nuevo"] = "registro del guardado nuevo\r\n";
    diario["P.ZUV.diario"] = "ZUV guardado 1\nS MEN\nS TXT\nQ HID\nS ZUV\nFIN\n";
    Conjunto diarioRoto = anterior;
    diarioRoto["P.MEN.nuevo"] = "x";
    diarioRoto["P.ZUV.diario"] = "ZUV guardado 1\nS ../../etc/passwd\nFIN\n";

    const Caso casos[] = {
        {"temporales sin diario", temporales, anterior, "queda como estaba antes"},
        {"diario completo", diario, acabado, "queda como se guardó"},
        {"diario que no se entiende", diarioRoto, anterior, "no se puede leer"},
    };
    for (const auto& c : casos) {
        PonCarpeta(Proyectos(), c.restos);
        Proyecto p = Nuevo();
        DialogosGuion d;
        EXPECT_TRUE(AbrirProyecto(p, Ruta(), d)) << c.nombre;
        EXPECT_EQ(LeeCarpeta(Proyectos()), c.esperado)
            << c.nombre << ": " << Nombres(LeeCarpeta(Proyectos()));
        ASSERT_FALSE(d.mensajes.empty()) << c.nombre;
        EXPECT_EQ(d.mensajes[0].titulo, "AVISO:");
        EXPECT_NE(d.mensajes[0].texto.find(c.aviso), std::string::npos) << d.mensajes[0].texto;
        // Y queda una línea en el registro de mensajes del proyecto abierto.
        if (ExisteFichero(p.FicheroMensajes)) {
            EXPECT_NE(Lee(p.FicheroMensajes).find(A1252(c.aviso)), std::string::npos) << c.nombre;
        }
        // Abrir otra vez ya no encuentra nada.
        DialogosGuion otra;
        Proyecto q = Nuevo();
        AbrirProyecto(q, Ruta(), otra);
        for (const auto& m : otra.mensajes)
            EXPECT_NE(m.titulo, "AVISO:") << c.nombre;
    }
}

// Un proyecto enlazado se guarda a través del enlace; lo que no es un fichero regular no es un
// proyecto ni se sustituye.
TEST_F(Conjuntos, EnlacesYRutasQueNoSonFicheros) {
    const Conjunto anterior = Anterior();
    const std::string enlaces = carpeta.Ruta() + "enlaces/";
    std::filesystem::create_directories(enlaces);
    std::filesystem::create_symlink(Ruta(), enlaces + "E.ZUV");
    Proyecto p = Nuevo();
    DialogosGuion d;
    ASSERT_TRUE(AbrirProyecto(p, enlaces + "E.ZUV", d));
    EXPECT_TRUE(d.mensajes.empty()); // los hermanos son los del proyecto enlazado
    p.Titulo = TextoFijo("por el enlace", 63);
    ASSERT_TRUE(GuardarProyecto(p, enlaces + "E.ZUV", d));
    EXPECT_TRUE(std::filesystem::is_symlink(enlaces + "E.ZUV"));
    EXPECT_EQ(std::filesystem::directory_iterator(enlaces)->path().filename(), "E.ZUV");
    EXPECT_NE(Lee(Ruta()), anterior.at("P.ZUV"));
    EXPECT_EQ(Lee(Ruta()), Lee(enlaces + "E.ZUV"));

    // Una carpeta, una tubería o un dispositivo dados como proyecto.
    std::filesystem::create_directories(Proyectos() + "C.ZUV");
    ASSERT_EQ(::mkfifo((Proyectos() + "F.ZUV").c_str(), 0600), 0);
    for (const std::string& r : {Proyectos() + "C.ZUV", Proyectos() + "F.ZUV", std::string("/dev/null")}) {
        DialogosGuion e;
        Proyecto q = Nuevo();
        EXPECT_FALSE(AbrirProyecto(q, r, e)) << r;
        ASSERT_EQ(e.mensajes.size(), 1u) << r;
        EXPECT_EQ(e.mensajes[0].texto, "\"" + r + "\" no es un archivo de proyecto.");
        // Guardar como sobre ellos no escribe nada, tampoco los hermanos.
        DialogosGuion g;
        EXPECT_FALSE(GuardarProyecto(q, r, g)) << r;
        ASSERT_EQ(g.mensajes.size(), 1u) << r;
        EXPECT_NE(g.mensajes[0].texto.find("no es un archivo de proyecto"), std::string::npos);
    }
    for (const char* hermano : {"C.MEN", "C.TXT", "C.HID", "F.MEN", "F.TXT", "F.HID"})
        EXPECT_FALSE(std::filesystem::exists(Proyectos() + hermano)) << hermano;
}

// Una salida que no es un fichero regular se escribe directamente y sigue siendo lo que era; un
// enlace a un fichero se sigue y el enlace queda.
TEST_F(Conjuntos, SalidasQueNoSonFicherosRegulares) {
    const std::string nulo = carpeta.Ruta() + "nulo", tubo = carpeta.Ruta() + "tubo";
    const std::string destino = carpeta.Ruta() + "destino.txt", enlace = carpeta.Ruta() + "enlace.txt";
    const bool hayNulo = ::mknod(nulo.c_str(), S_IFCHR | 0666, ::makedev(1, 3)) == 0;
    ASSERT_EQ(::mkfifo(tubo.c_str(), 0666), 0);
    Escribe(destino, "antes");
    std::filesystem::create_symlink(destino, enlace);

    // Quien lee la tubería, en otro proceso.
    const pid_t lector = ::fork();
    if (lector == 0) {
        std::string leido, e;
        ::_exit(LeeFicheroEntero(tubo, leido, e) && leido == "por la tubería" ? 0 : 1);
    }
    std::string error;
    EXPECT_TRUE(EscribeFicheroSeguro(tubo, "por la tubería", error)) << error;
    int estado = 0;
    ::waitpid(lector, &estado, 0);
    EXPECT_TRUE(WIFEXITED(estado) && WEXITSTATUS(estado) == 0);
    EXPECT_EQ(ClaseDeRuta(tubo), ClaseRuta::Otra);

    if (hayNulo) {
        EXPECT_TRUE(EscribeFicheroSeguro(nulo, std::string(100000, 'x'), error)) << error;
        struct stat st {};
        ASSERT_EQ(::stat(nulo.c_str(), &st), 0);
        EXPECT_TRUE(S_ISCHR(st.st_mode));
    }

    EXPECT_TRUE(EscribeFicheroSeguro(enlace, "después", error)) << error;
    EXPECT_TRUE(std::filesystem::is_symlink(enlace));
    EXPECT_EQ(Lee(destino), "después");
    for (const auto& f : std::filesystem::directory_iterator(carpeta.Ruta()))
        EXPECT_EQ(f.path().string().find(".nuevo"), std::string::npos) << f.path();
}

// La copia del almacén de hidrogramas conserva sus huecos.
TEST_F(Conjuntos, ElAlmacenDispersoSigueDisperso) {
    Proyecto p = Nuevo();
    pruebas::LlenaProyectoCompleto(p);
    Escribe(Programa() + "TMP.MEN", "m");
    Escribe(Programa() + "TMP.TXT", "t");
    const std::string hid = Programa() + "TMP.HID";
    {
        std::FILE* f = std::fopen(hid.c_str(), "wb");
        ASSERT_NE(f, nullptr);
        std::fseek(f, 64l << 20, SEEK_SET);
        std::fputs("datos tras un hueco", f);
        std::fseek(f, 128l << 20, SEEK_SET);
        std::fputs("fin", f);
        std::fclose(f);
    }
    struct stat origen {};
    ASSERT_EQ(::stat(hid.c_str(), &origen), 0);
    if (origen.st_blocks * 512 > (8l << 20)) GTEST_SKIP() << "este sistema de ficheros no guarda huecos";
    DialogosGuion d;
    ASSERT_TRUE(GuardarProyecto(p, Ruta(), d));
    struct stat copia {};
    ASSERT_EQ(::stat((Proyectos() + "P.HID").c_str(), &copia), 0);
    EXPECT_EQ(copia.st_size, origen.st_size);
    EXPECT_LE(copia.st_blocks, origen.st_blocks + 16);
    EXPECT_EQ(Lee(Proyectos() + "P.HID"), Lee(hid));
}

// Las copias de trabajo que hace Abrir no se llevan al disco (el proyecto tiene las suyas) y
// conservan los huecos del almacén.
TEST_F(Conjuntos, AbrirCopiaLosHermanosSinLlevarlosAlDisco) {
    Proyecto p = Nuevo();
    pruebas::LlenaProyectoCompleto(p);
    Escribe(Programa() + "TMP.MEN", "registro");
    Escribe(Programa() + "TMP.TXT", "informe");
    const std::string hid = Programa() + "TMP.HID";
    {
        std::FILE* f = std::fopen(hid.c_str(), "wb");
        ASSERT_NE(f, nullptr);
        std::fseek(f, 64l << 20, SEEK_SET);
        std::fputs("datos tras un hueco", f);
        std::fclose(f);
    }
    DialogosGuion d;
    ASSERT_TRUE(GuardarProyecto(p, Ruta(), d));
    for (const char* n : {"TMP.MEN", "TMP.TXT", "TMP.HID"})
        std::filesystem::remove(Programa() + n);

    struct CapaQueCuenta : CapaFicheros {
        int sincronizados = 0;
        int Sincroniza(int fd) override {
            ++sincronizados;
            return CapaFicheros::Sincroniza(fd);
        }
    } capa;
    Proyecto q = Nuevo();
    DialogosGuion d2;
    {
        ConCapa con(capa);
        ASSERT_TRUE(AbrirProyecto(q, Ruta(), d2));
    }
    EXPECT_EQ(capa.sincronizados, 0);
    for (const char* e : {"MEN", "TXT", "HID"})
        EXPECT_EQ(Lee(Programa() + "TMP." + e), Lee(Proyectos() + "P." + e)) << e;
    struct stat original {
    }, copia{};
    ASSERT_EQ(::stat((Proyectos() + "P.HID").c_str(), &original), 0);
    ASSERT_EQ(::stat(hid.c_str(), &copia), 0);
    EXPECT_EQ(copia.st_size, original.st_size);
    EXPECT_LE(copia.st_blocks, original.st_blocks + 16);
    for (const auto& f : std::filesystem::directory_iterator(Programa()))
        EXPECT_EQ(f.path().string().find(".nuevo"), std::string::npos) << f.path();
}

struct CasoLleno {
    const char* nombre;
    std::size_t men, txt, hid; // bytes de las copias de trabajo nuevas
};

// Un disco de verdad lleno (tmpfs de 1 MB, sólo como administrador y en un espacio de montajes
// propio): el guardado falla, lo dice y deja el conjunto anterior.
TEST_F(Conjuntos, DiscoLlenoDeVerdadDejaElConjuntoAnterior) {
    const CasoLleno casos[] = {
        {"no cabe el registro", 2 << 20, 10, 10},
        {"no cabe el informe", 10, 2 << 20, 10},
        {"no cabe el almacén", 10, 10, 2 << 20},
    };
    for (const auto& c : casos) {
        const int estado = pruebas::EnProcesoHijo(
            [&] {
                if (::unshare(CLONE_NEWNS) != 0) ::_exit(2);
                if (::mount("none", "/", nullptr, MS_REC | MS_PRIVATE, nullptr) != 0) ::_exit(2);
                if (::mount("tmpfs", Proyectos().c_str(), "tmpfs", 0, "size=1m") != 0) ::_exit(2);
                const Conjunto anterior = Anterior();
                Proyecto p = Nuevo();
                pruebas::LlenaProyectoCompleto(p);
                Escribe(Programa() + "TMP.MEN", std::string(c.men, 'm'));
                Escribe(Programa() + "TMP.TXT", std::string(c.txt, 't'));
                Escribe(Programa() + "TMP.HID", std::string(c.hid, 'h'));
                DialogosGuion d;
                const bool guardado = GuardarProyecto(p, Ruta(), d);
                const bool dicho =
                    d.mensajes.size() == 1 &&
                    d.mensajes[0].texto.find("No queda espacio en el disco.") != std::string::npos;
                const Conjunto queda = LeeCarpeta(Proyectos());
                if (guardado || !dicho || queda != anterior)
                    std::fprintf(stderr, "%s: guardado %d, mensaje «%s», quedan %s\n", c.nombre, guardado,
                                 d.mensajes.empty() ? "" : d.mensajes[0].texto.c_str(),
                                 Nombres(queda).c_str());
                return !guardado && dicho && queda == anterior;
            },
            false);
        if (estado == 2) GTEST_SKIP() << "hace falta ser administrador para montar un tmpfs";
        EXPECT_EQ(estado, 0) << c.nombre;
    }
}

} // namespace
} // namespace zuv
