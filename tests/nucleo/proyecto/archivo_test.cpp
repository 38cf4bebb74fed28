/*
 * Tests the binary project file from both ends: the bytes that saving produces, and what opening
 * does with good, cut, damaged or foreign contents. Most tests fill a project, save or serialise
 * it, alter the bytes or the files around it, and then check the reopened project, its flags and
 * the messages shown. The fixture gives a program folder for the TMP working copies and a project
 * folder for the saved file with its .MEN, .TXT and .HID siblings. Working copies have to exist
 * before a save that should keep its results, because a missing one clears flags. Failures that
 * depend on permissions or size limits run in a child process.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <bit>
#include <csignal>
#include <cstring>
#include <filesystem>
#include <functional>
#include <sys/resource.h>

#include "nucleo/base/texto.h"
#include "nucleo/proyecto/archivo.h"
#include "nucleo/proyecto/basedatos.h"
#include "nucleo/proyecto/ficheros.h"
#include "tests/comun/carpeta_temporal.h"
#include "tests/comun/compara_proyecto.h"
#include "tests/comun/dialogos_guion.h"
#include "tests/comun/proceso_hijo.h"
#include "tests/comun/proyecto_prueba.h"

namespace zuv {
namespace {

using pruebas::CarpetaTemporal;
using pruebas::DialogosGuion;
using pruebas::DiferenciasProyecto;

const std::string kFalloDatos = "No se han podido leer los archivos de datos del proyecto.";
const std::string kFalloResultados =
    "Se ha producido un error en la lectura de los archivos de resultados del proyecto.";
const std::string kFalloGuardar = "Se ha producido un error al guardar el proyecto.";
const std::string kNoEsProyecto = "No es un archivo de proyecto ZUV";

std::string Lee(const std::string& ruta) {
    std::string c, e;
    EXPECT_TRUE(LeeFicheroEntero(ruta, c, e)) << ruta << ": " << e;
    return c;
}

// ASSERT needs a function returning void, and it leaves this helper alone: the test goes on after
// a failed write.
void Escribe(const std::string& ruta, const std::string& contenido) {
    std::string e;
    ASSERT_TRUE(EscribeFicheroSeguro(ruta, contenido, e)) << ruta << ": " << e;
}

// Reads two bytes, low byte first. The casts to unsigned char stop a byte such as 0xFF from
// extending its sign into the upper half; FF FF gives 0xFFFF, which becomes -1. There is no range
// check, so pos + 1 must lie inside b.
std::int16_t Entero16En(const std::string& b, std::size_t pos) {
    return static_cast<std::int16_t>(static_cast<unsigned char>(b[pos]) |
                                     (static_cast<unsigned char>(b[pos + 1]) << 8));
}

// Overwrites two bytes in place, so the contents keep their length and later offsets stay valid.
// Going through the unsigned type makes -1 come out as FF FF.
void PonEntero16(std::string& b, std::size_t pos, std::int16_t v) {
    const auto u = static_cast<std::uint16_t>(v);
    b[pos] = static_cast<char>(u & 0xFF);
    b[pos + 1] = static_cast<char>(u >> 8);
}

// Builds the 32 bits from the low byte upwards and then reinterprets them, so the result does not
// depend on the byte order or alignment of the machine running the test.
float Real32En(const std::string& b, std::size_t pos) {
    std::uint32_t u = 0;
    for (int k = 0; k < 4; ++k)
        u |= static_cast<std::uint32_t>(static_cast<unsigned char>(b[pos + k])) << (8 * k);
    return std::bit_cast<float>(u);
}

// Carpeta del programa con sus copias de trabajo y un proyecto, y los ficheros hermanos.
class Archivo : public ::testing::Test {
  protected:
    CarpetaTemporal carpeta;
    // Messages pile up here for the whole test, so the tests that count them per case use a local
    // DialogosGuion instead.
    DialogosGuion dialogos;

    std::string Programa() const { return carpeta.Ruta() + "programa/"; }
    std::string Proyectos() const { return carpeta.Ruta() + "proyectos/"; }

    void SetUp() override {
        std::filesystem::create_directories(Programa());
        std::filesystem::create_directories(Proyectos());
    }

    // Sets the program folder and nothing else. Tests that need the usual defaults call
    // NuevoProyectoUsual on the result.
    Proyecto Nuevo() const {
        Proyecto p;
        FijaDirAplicacion(p, Programa());
        return p;
    }

    // The prefix lets a test tell stale copies from fresh ones. The .HID contents hold a zero
    // byte, hence the explicit length of 3; without it the string would end after the first byte.
    void CreaCopiasTrabajo(const std::string& prefijo = "") {
        Escribe(Programa() + "TMP.MEN", prefijo + "mensajes\r\n");
        Escribe(Programa() + "TMP.TXT", prefijo + "informe\r\n");
        Escribe(Programa() + "TMP.HID", prefijo + std::string("\x01\x00\x02", 3));
    }

    // Drops the last four characters, so the path must end in a dot and three letters:
    // Completo.ZUV gives Completo.MEN, Completo.TXT and Completo.HID. The one-letter contents
    // differ from those of the working copies.
    void CreaHermanos(const std::string& ruta) {
        const std::string base = ruta.substr(0, ruta.size() - 4);
        Escribe(base + ".MEN", "m");
        Escribe(base + ".TXT", "t");
        Escribe(base + ".HID", "h");
    }

    // Proyecto completo guardado con sus hermanos; devuelve su ruta.
    std::string GuardaCompleto(Proyecto& p) {
        pruebas::LlenaProyectoCompleto(p);
        // This has to come before the save: without the working copies the flags would be cleared
        // and the results left out of the file.
        CreaCopiasTrabajo();
        const std::string ruta = Proyectos() + "Completo.ZUV";
        EXPECT_TRUE(GuardarProyecto(p, ruta, dialogos));
        EXPECT_TRUE(dialogos.mensajes.empty());
        return ruta;
    }
};

TEST_F(Archivo, ProyectoUsualOcupa555BytesConSusPosiciones) {
    Proyecto p = Nuevo();
    NuevoProyectoUsual(p);
    const std::string ruta = Proyectos() + "Usual.ZUV";
    ASSERT_TRUE(GuardarProyecto(p, ruta, dialogos));
    const std::string b = Lee(ruta);
    ASSERT_EQ(b.size(), 555u);

    // The header fills a fixed field of 63 bytes: 20 characters of text and 43 blanks. The title
    // starts right behind it, at 63.
    EXPECT_EQ(b.substr(0, 63), "ZUV  1  0 160MOLK   " + std::string(43, ' '));
    EXPECT_EQ(b.substr(63, 63), " " + std::string(62, ' '));
    EXPECT_EQ(Real32En(b, 315 + 4), 2.5f);     // CoefPuntaIndustriales
    EXPECT_EQ(Real32En(b, 315 + 12), 3662.3f); // K1Cortas
    EXPECT_EQ(Real32En(b, 375), 0.4f);         // TamanoMinimo
    // Aplica is stored from index 0 in two-byte steps, so index 1 sits at 425 and index 2 at 427.
    EXPECT_EQ(Entero16En(b, 423 + 2), 0);      // Aplica[1]
    EXPECT_EQ(Entero16En(b, 423 + 4), 1);      // Aplica[2]
    EXPECT_EQ(b.substr(447, 50), "C" + std::string(49, ' '));
    EXPECT_EQ(Real32En(b, 497), 0.013f); // ManningDefecto
    // Los cuatro Valor por defecto: 2, 2, 2 y 5.
    EXPECT_EQ(Entero16En(b, 521), 2);
    // A Valor is a two-byte type tag followed by its contents. Tag 2 carries a 16-bit integer,
    // four bytes in total, so the tags fall at 521, 525, 529 and 533; the last one, tag 5, carries
    // an eight-byte double and ends at 543.
    EXPECT_EQ(Entero16En(b, 523), 10);
    EXPECT_EQ(Entero16En(b, 525), 2);
    EXPECT_EQ(Entero16En(b, 527), 4320);
    EXPECT_EQ(Entero16En(b, 529), 2);
    EXPECT_EQ(Entero16En(b, 531), 2500);
    EXPECT_EQ(Entero16En(b, 533), 5);
    double exponente;
    // Offset 535 is not aligned for a double, so the bytes are copied out rather than read through
    // a cast pointer.
    std::memcpy(&exponente, b.data() + 535, 8);
    EXPECT_EQ(exponente, -0.2);
    EXPECT_EQ(Entero16En(b, 543), 0); // NumRamales
    EXPECT_EQ(Entero16En(b, 545), 2); // NumNodos: entero de 16 bits
    EXPECT_EQ(Entero16En(b, 547), 0);
    // Three 16-bit flags take the last six bytes, 549 to 554, which closes the 555. With no
    // results saved, nothing follows them.
    EXPECT_EQ(b.substr(549), std::string(6, '\0')); // estado: tres falsos

    // Sin copias de trabajo no hay hermanos.
    EXPECT_FALSE(ExisteFichero(Proyectos() + "Usual.MEN"));
    // Serialising in memory gives the same bytes as the saved file; the damage tests below use
    // this to build contents without a round trip through the disk.
    EXPECT_EQ(ContenidoFicheroProyecto(p), b);
}

TEST_F(Archivo, IdaYVueltaDeTodosLosCamposYTiposDeValor) {
    Proyecto p = Nuevo();
    const std::string ruta = GuardaCompleto(p);
    for (const char* ext : {".MEN", ".TXT", ".HID"})
        EXPECT_TRUE(ExisteFichero(Proyectos() + "Completo" + ext));
    EXPECT_EQ(p.camDatProy, Falso);

    // Cada carácter de Windows-1252 ocupa un byte: "€" es 0x80, "ñ" es 0xF1.
    const std::string b = Lee(ruta);
    EXPECT_EQ(b.substr(63, 20), A1252("Colector € Peñíscola"));
    // The offsets hold because a character takes one byte: the euro sign is the tenth character of
    // the title and the ñ the fourteenth. In UTF-8 the euro sign alone would take three bytes and
    // push the ñ two places on.
    EXPECT_EQ(static_cast<unsigned char>(b[63 + 9]), 0x80);
    EXPECT_EQ(static_cast<unsigned char>(b[63 + 13]), 0xF1);
    // El texto "2500" del primer Valor por defecto: etiqueta 8 y longitud 4.
    EXPECT_EQ(Entero16En(b, 521), 8);
    EXPECT_EQ(Entero16En(b, 523), 4);
    EXPECT_EQ(b.substr(525, 4), "2500");

    // With the working copies gone, finding TMP.MEN and TMP.HID later proves that opening brought
    // them back.
    BorraFicherosTrabajo(p);
    Proyecto q = Nuevo();
    NuevoProyectoUsual(q);
    // Both flags start at the opposite of what is expected afterwards, so the checks fail if
    // opening leaves them untouched.
    q.wSave = Falso;
    q.camDatProy = Verdadero;
    ASSERT_TRUE(AbrirProyecto(q, ruta, dialogos));
    EXPECT_TRUE(dialogos.mensajes.empty()) << dialogos.mensajes[0].texto;

    const auto diferencias = DiferenciasProyecto(p, q, true);
    for (const auto& d : diferencias)
        ADD_FAILURE() << d;
    EXPECT_EQ(q.Titulo, TextoFijo("Colector € Peñíscola", 63));
    // The type has to survive as well as the value: a duration stored as the text "2500" comes
    // back as text, not as a number.
    EXPECT_EQ(q.DuracionMinimaDefecto, Valor("2500"));
    EXPECT_EQ(q.NumNodos.Tipo(), TipoValor::Largo);
    EXPECT_EQ(q.wSave, Verdadero);
    EXPECT_EQ(q.camDatProy, Falso);
    EXPECT_EQ(q.NumCriteriosAplicables, 8);
    // Los hermanos vuelven como copias de trabajo.
    EXPECT_EQ(Lee(Programa() + "TMP.MEN"), "mensajes\r\n");
    EXPECT_EQ(Lee(Programa() + "TMP.HID"), std::string("\x01\x00\x02", 3));
    EXPECT_EQ(q.FicheroResultados, Programa() + "TMP.TXT");

    // Guardado otra vez, da los mismos bytes.
    ASSERT_TRUE(GuardarProyecto(q, Proyectos() + "Otra.ZUV", dialogos));
    // Byte equality after a second save also covers what the field comparison might overlook, such
    // as a Valor that changed its stored type.
    EXPECT_EQ(Lee(Proyectos() + "Otra.ZUV"), b);
}

TEST_F(Archivo, ElProyectoAbiertoLlenaLasTablasDeTrabajo) {
    Proyecto p = Nuevo();
    const std::string ruta = GuardaCompleto(p);
    Proyecto q = Nuevo();
    ASSERT_TRUE(AbrirProyecto(q, ruta, dialogos));
    BaseDatos db(q.RutaCatalogo);
    // The count shows missing or repeated rows, and the sum shows that the column holds the branch
    // data: two rows adding up to 3.
    Sentencia s = db.Prepara("SELECT count(*), sum(Desde) FROM Temporal");
    ASSERT_TRUE(s.Paso());
    EXPECT_EQ(s.Entero(0), 2);
    EXPECT_EQ(s.Entero(1), 3);
    Sentencia n = db.Prepara("SELECT count(*) FROM Nodos");
    ASSERT_TRUE(n.Paso());
    EXPECT_EQ(n.Entero(0), 3);
}

// One header with the variant number it is read against and the warning it should cause.
struct CasoCabecera {
    const char* nombre;
    std::string cabecera;
    std::int16_t reducida;
    std::string mensaje; // vacío: ningún aviso
};

// Bytes 3 to 5 hold the major version, 6 to 8 the minor, 9 to 11 the revision and byte 12 the
// variant digit. In "ZUV  1  0 160" these are 1, 0, 16 and 0. A higher revision, 999 in the second
// case, gives no warning, while major and minor are compared separately: 0 and 1 warns although
// the major is lower. "1 0" must read as more than 1, so reading does not stop at the inner blank.
TEST_F(Archivo, CabeceraYAvisosDeCompatibilidad) {
    const std::string version =
        "El archivo de datos del proyecto fue generado por una versión superior a la del programa en curso\r"
        "por lo que no está segurada la correción en los datos leidos.";
    // It starts with a carriage return because it can follow the version text: when both apply,
    // they arrive joined in one message, not two.
    const std::string variante =
        "\rPuede que las secciones especificadas en el proyecto no estén en el catálogo actual.\r"
        "Compruebelo en el catálogo o realizando el cálculo y revisando los mensajes generados.";
    auto cab = [](const std::string& principio) { return TextoFijo(principio, 63); };
    const CasoCabecera casos[] = {
        {"la del programa", cab("ZUV  1  0 160MOLK"), 0, ""},
        {"revisión mayor", cab("ZUV  1  09990MOLK"), 0, ""},
        {"versión mayor superior", cab("ZUV  2  0 160"), 0, version},
        {"menor superior aunque la mayor sea menor", cab("ZUV  0  1  00"), 0, version},
        {"versión anterior", cab("ZUV  0  0  00"), 0, ""},
        {"números en blanco son 0", cab("ZUV         0"), 0, ""},
        {"cifras con blancos en medio", cab("ZUV1 0  0  00"), 0, version},
        {"otra variante de catálogo", cab("ZUV  1  0 161"), 0, variante},
        {"variante en blanco frente a Reducida 0", cab("ZUV  1  0 16 "), 0, ""},
        {"la variante se compara con Reducida", cab("ZUV  1  0 163"), 3, ""},
        {"versión y variante", cab("ZUV  9  9  97"), 0, version + variante},
    };
    for (const auto& c : casos) {
        DialogosGuion d;
        Proyecto p;
        p.Cabecera = c.cabecera;
        p.Reducida = c.reducida;
        LeeCabecera(p, d);
        if (c.mensaje.empty()) {
            EXPECT_TRUE(d.mensajes.empty()) << c.nombre;
        } else {
            ASSERT_EQ(d.mensajes.size(), 1u) << c.nombre;
            EXPECT_EQ(d.mensajes[0].titulo, "COMPATIBILIDAD:") << c.nombre;
            EXPECT_EQ(d.mensajes[0].texto, c.mensaje) << c.nombre;
            EXPECT_EQ(d.mensajes[0].botones, Botones::Aceptar) << c.nombre;
        }
    }

    // Writing the header: 12 is reduced to its last digit, giving " 162". A second digit would
    // push the edition text one byte along and misplace the fields that the reader finds by
    // position.
    Proyecto p;
    p.Reducida = 12; // sólo su última cifra
    p.Edicion = "MOLK   ";
    ComponeCabecera(p);
    EXPECT_EQ(p.Cabecera, "ZUV  1  0 162MOLK   " + std::string(43, ' '));
}

// The last field marks contents whose version bytes set off the compatibility warning ahead of the
// rejection.
struct CasoNoEsProyecto {
    const char* nombre;
    std::string contenido;
    bool avisoCompatibilidad;
};

// The header is examined before the mark decides, which is why the long foreign file, whose
// version reads as 9, yields two messages: the compatibility one first and the rejection last. The
// mark is case sensitive. Whatever the contents, the project in memory has to stay as it was,
// wSave included.
TEST_F(Archivo, SinLaMarcaNoSeCargaNada) {
    std::string ajeno = std::string("ZUX  9  0  01") + std::string(600, 'x');
    const CasoNoEsProyecto casos[] = {
        {"vacío", "", false},
        {"dos bytes", "ZU", false},
        {"corto y ajeno", "PK\x03\x04", false},
        {"largo y ajeno, con versión superior", ajeno, true},
        {"minúsculas", "zuv" + std::string(600, ' '), false},
    };
    for (const auto& c : casos) {
        const std::string ruta = Proyectos() + "Ajeno.ZUV";
        Escribe(ruta, c.contenido);
        // The siblings are present, so the refusal can be put down to the missing mark and not to
        // them.
        CreaHermanos(ruta);
        Proyecto p = Nuevo();
        NuevoProyectoUsual(p);
        p.Titulo = TextoFijo("previo", 63);
        p.wSave = Verdadero;
        // Taken after the title and wSave are set, so the comparison below notices if a rejected
        // file altered either.
        const Proyecto antes = p;
        DialogosGuion d;
        EXPECT_FALSE(AbrirProyecto(p, ruta, d)) << c.nombre;
        ASSERT_EQ(d.mensajes.size(), c.avisoCompatibilidad ? 2u : 1u) << c.nombre;
        if (c.avisoCompatibilidad) {
            EXPECT_EQ(d.mensajes[0].titulo, "COMPATIBILIDAD:");
        }
        EXPECT_EQ(d.mensajes.back().titulo, "ERROR:") << c.nombre;
        EXPECT_EQ(d.mensajes.back().texto, kNoEsProyecto) << c.nombre;
        EXPECT_TRUE(DiferenciasProyecto(antes, p, true).empty()) << c.nombre;
        EXPECT_EQ(p.wSave, Verdadero) << c.nombre;
    }

    // Un fichero que no existe: falso y ningún mensaje.
    Proyecto p = Nuevo();
    EXPECT_FALSE(AbrirProyecto(p, Proyectos() + "NoExiste.ZUV", dialogos));
    EXPECT_TRUE(dialogos.mensajes.empty());
}

// Corta un fichero válido con resultados en cada byte: cada corte acaba con el mensaje de su
// etapa y las banderas que le tocan, sin tocar lo que no debe.
TEST_F(Archivo, FicheroCortadoEnCadaByte) {
    Proyecto original = Nuevo();
    const std::string completo = Lee(GuardaCompleto(original));
    // The results are serialised on their own just to learn their length. Counting back from the
    // end of the full file, they and the six flag bytes give the end of the vertices.
    EscritorBinario resultados;
    GuardaResultados(original, resultados);
    const std::size_t finNodos = completo.size() - resultados.Datos().size() - 6;
    // The count takes 2 bytes of tag and 4 of number, and three vertices take 18 bytes each, so
    // the block starts 60 bytes before finNodos.
    const std::size_t inicioNodos = finNodos - (6 + 3 * 18); // Valor de 32 bits y tres vértices

    const std::string ruta = Proyectos() + "Cortado.ZUV";
    CreaHermanos(ruta);
    // The limit is included, so the last round opens the uncut file and checks the success path
    // with the same code.
    for (std::size_t largo = 0; largo <= completo.size(); ++largo) {
        SCOPED_TRACE("largo " + std::to_string(largo));
        Escribe(ruta, completo.substr(0, largo));
        Proyecto p = Nuevo();
        NuevoProyectoUsual(p);
        p.Titulo = TextoFijo("previo", 63);
        p.wSave = Verdadero;
        p.camDatProy = Verdadero;
        const Proyecto antes = p;
        DialogosGuion d;
        const bool abierto = AbrirProyecto(p, ruta, d);

        // With fewer than three bytes the mark cannot be complete, so the file is refused as
        // foreign and the project, wSave included, stays untouched.
        if (largo < 3) {
            EXPECT_FALSE(abierto);
            ASSERT_EQ(d.mensajes.size(), 1u);
            EXPECT_EQ(d.mensajes[0].texto, kNoEsProyecto);
            EXPECT_TRUE(DiferenciasProyecto(antes, p, true).empty());
        } else if (largo < inicioNodos) {
            EXPECT_FALSE(abierto);
            ASSERT_EQ(d.mensajes.size(), 1u);
            EXPECT_EQ(d.mensajes[0].titulo, "ERROR:");
            // rfind with position 0 works as a "starts with" test: the fixed text, a carriage
            // return, and then a detail, which the next check requires not to be empty.
            EXPECT_EQ(d.mensajes[0].texto.rfind(kFalloDatos + "\r", 0), 0u) << d.mensajes[0].texto;
            EXPECT_GT(d.mensajes[0].texto.size(), kFalloDatos.size() + 1);
            // This differs from a file without the mark: once the mark has been accepted, a
            // failure in the data clears wSave.
            EXPECT_EQ(p.wSave, Falso);
            // El proyecto en memoria no ha cambiado (salvo wSave).
            Proyecto esperado = antes;
            esperado.wSave = Falso;
            EXPECT_TRUE(DiferenciasProyecto(esperado, p, true).empty());
            EXPECT_EQ(p.Titulo, antes.Titulo);
        } else {
            // From here on the project data are complete, so opening succeeds even when the
            // vertices or the results are cut; that failure shows up as a message and as cleared
            // flags.
            EXPECT_TRUE(abierto);
            EXPECT_EQ(p.Titulo, original.Titulo);
            EXPECT_EQ(p.NumRamales, 2);
            EXPECT_EQ(p.wSave, Verdadero);
            EXPECT_EQ(p.camDatProy, Falso);
            EXPECT_EQ(p.NumCriteriosAplicables, 8);
            // Arrays are indexed from 1 with slot 0 unused, so two branches give a size of 3.
            EXPECT_EQ(p.Longitud.size(), 3u);
            EXPECT_EQ(p.LongitudRecorrido.size(), 3u);
            // A file that ends right after the vertices, with no flags at all, is accepted without
            // a message and its three flags read as false. One to five bytes of flags, on the
            // other hand, is a failure.
            const bool sinEstado = largo == finNodos;
            // Cortado justo tras el estado: los resultados quedan a cero y las banderas como estaban.
            const bool sinResultados = largo == finNodos + 6;
            if (largo == completo.size() || sinEstado || sinResultados) {
                EXPECT_TRUE(d.mensajes.empty());
                EXPECT_EQ(CuentaNodos(p), 3);
                const std::int16_t bandera = sinEstado ? Falso : Verdadero;
                EXPECT_EQ(p.hKal, bandera);
                EXPECT_EQ(p.hKalTot, bandera);
                EXPECT_EQ(p.wKalOK, bandera);
                if (sinResultados) {
                    EXPECT_EQ(p.NumDuraciones, 0);
                    EXPECT_EQ(p.MaxPuntosHidrograma, 0);
                    EXPECT_EQ(p.OrdenCalculo.size(), 3u);
                    EXPECT_TRUE(p.Capacidad[1].EsVacio());
                }
            } else {
                ASSERT_EQ(d.mensajes.size(), 1u);
                EXPECT_EQ(d.mensajes[0].titulo, "ERROR:");
                EXPECT_EQ(d.mensajes[0].texto, kFalloResultados);
                EXPECT_EQ(p.hKal, Falso);
                EXPECT_EQ(p.hKalTot, Falso);
                EXPECT_EQ(p.wKalOK, Falso);
                // Sin resultados a medias.
                EXPECT_EQ(p.NumDuraciones, 0);
                // The arrays already have their size for two branches; it is their contents that
                // must be back to zero or empty.
                EXPECT_EQ(p.OrdenCalculo[1], 0);
                EXPECT_TRUE(p.Capacidad[1].EsVacio());
                // Los vértices se cargan enteros o no se cargan.
                if (largo < finNodos) {
                    // A cut in the second or third vertex also drops those read before it, which
                    // leaves just slot 0 in the array.
                    EXPECT_EQ(CuentaNodos(p), 0);
                    EXPECT_EQ(p.NumeroNodo.size(), 1u);
                } else {
                    EXPECT_EQ(CuentaNodos(p), 3);
                }
            }
        }
    }
}

// The function alters a copy of valid contents in place and may change their length.
struct CasoDanado {
    const char* nombre;
    std::function<void(std::string&)> dana;
    bool etapaDatos;     // true: fallo al leer los datos; false: al leer los resultados
    const char* detalle; // parte de la descripción (sólo en los fallos de datos)
};

// Cuentas y longitudes imposibles, etiquetas desconocidas: el mensaje de la etapa, nada reservado
// de más (lo vigila el banco con AddressSanitizer y el fuzzer) y ningún bloqueo.
TEST_F(Archivo, CuentasEnormesYEtiquetasDesconocidas) {
    // The base has no branches, so its offsets are those checked in the 555-byte test: 521 for the
    // first Valor, 543 for the branch count, 545 for the vertex count and 549 for the flags.
    Proyecto usual = Nuevo();
    NuevoProyectoUsual(usual);
    ComponeCabecera(usual);
    const std::string base = ContenidoFicheroProyecto(usual); // 555 bytes, sin ramales
    Proyecto completo = Nuevo();
    pruebas::LlenaProyectoCompleto(completo);
    ComponeCabecera(completo);
    const std::string conResultados = ContenidoFicheroProyecto(completo);
    EscritorBinario r;
    GuardaResultados(completo, r);
    // Found by counting back from the end, because branch data and texts make the length of the
    // part before it vary.
    const std::size_t inicioResultados = conResultados.size() - r.Datos().size();

    const CasoDanado casos[] = {
        {"30000 ramales en 555 bytes", [](std::string& b) { PonEntero16(b, 543, 30000); }, true, "ramales"},
        {"32767 ramales", [](std::string& b) { PonEntero16(b, 543, 32767); }, true, "ramales"},
        {"ramales negativos", [](std::string& b) { PonEntero16(b, 543, -1); }, true, "ramales"},
        {"texto de 65535 bytes",
         [](std::string& b) {
             // Tag 8 announces a text, and -1 written as a length is FF FF, read as 65535. The
             // contents have 555 bytes, so the text would run past the end.
             PonEntero16(b, 521, 8);
             PonEntero16(b, 523, -1);
         },
         true, "termina"},
        {"etiqueta 7", [](std::string& b) { PonEntero16(b, 521, 7); }, true, "desconocido (7)"},
        {"etiqueta negativa", [](std::string& b) { PonEntero16(b, 529, -2); }, true, "desconocido (-2)"},
        {"vértices de 32 bits enormes",
         [](std::string& b) { b.replace(545, 4, std::string("\x03\x00\xff\xff\xff\x7f", 6)); }, false, ""},
        {"vértices negativos", [](std::string& b) { PonEntero16(b, 547, -5); }, false, ""},
        {"vértices como texto",
         [](std::string& b) {
             // Tag 8, length 1 and the character 3: a count that looks valid but is text, and is
             // refused. The literal is split because a 3 written straight after \x00 would be
             // taken as part of the escape, and the length 5 keeps the zero bytes.
             b.replace(545, 4,
                       std::string("\x08\x00\x01\x00"
                                   "3",
                                   5));
         },
         false, ""},
        {"vértices nulos", [](std::string& b) { b.replace(545, 4, std::string("\x01\x00", 2)); }, false, ""},
        {"estado incompleto", [](std::string& b) { b.pop_back(); }, false, ""},
    };
    for (const auto& c : casos) {
        std::string b = base;
        c.dana(b);
        Proyecto p = Nuevo();
        const auto lectura = LeeContenidoProyecto(p, b, dialogos);
        if (c.etapaDatos) {
            EXPECT_EQ(lectura.fallo, FalloLectura::Datos) << c.nombre;
            EXPECT_NE(lectura.detalle.find(c.detalle), std::string::npos)
                << c.nombre << ": " << lectura.detalle;
            // A failure in the data must not leave the damaged count in the project: 30000 in the
            // file still ends as 0 branches.
            EXPECT_EQ(p.NumRamales, 0) << c.nombre;
        } else {
            EXPECT_EQ(lectura.fallo, FalloLectura::Resultados) << c.nombre;
            EXPECT_EQ(CuentaNodos(p), 0) << c.nombre;
        }
    }

    // Here the damage falls in the results section: its second 16-bit number is the count of
    // durations, and offset 10 holds the tag of a stored value. The data before it are intact, so
    // the failure belongs to the results and both branches remain loaded.
    const CasoDanado conCalculo[] = {
        {"duraciones enormes", [&](std::string& b) { PonEntero16(b, inicioResultados + 2, 30000); }, false,
         ""},
        {"duraciones negativas", [&](std::string& b) { PonEntero16(b, inicioResultados + 2, -1); }, false,
         ""},
        {"etiqueta desconocida en un resultado",
         [&](std::string& b) { PonEntero16(b, inicioResultados + 10, 6); }, false, ""},
    };
    for (const auto& c : conCalculo) {
        std::string b = conResultados;
        c.dana(b);
        Proyecto p = Nuevo();
        const auto lectura = LeeContenidoProyecto(p, b, dialogos);
        EXPECT_EQ(lectura.fallo, FalloLectura::Resultados) << c.nombre << ": " << lectura.detalle;
        EXPECT_EQ(p.NumRamales, 2) << c.nombre;
    }

    // Valores raros pero legibles se guardan tal como vienen y vuelven igual al guardar: el fichero
    // no dice más que eso y el cálculo los rehace.
    std::string raro = conResultados;
    PonEntero16(raro, inicioResultados, -1);    // máximo de puntos
    PonEntero16(raro, inicioResultados + 4, 3); // orden de cálculo fuera de la red
    Proyecto p = Nuevo();
    // Neither number sizes an array on reading, unlike the count of durations, so both are
    // accepted as they come.
    ASSERT_EQ(LeeContenidoProyecto(p, raro, dialogos).fallo, FalloLectura::Ninguno);
    EXPECT_EQ(p.MaxPuntosHidrograma, -1);
    EXPECT_EQ(p.OrdenCalculo[1], 3);
    EXPECT_EQ(ContenidoFicheroProyecto(p), raro);
}

TEST_F(Archivo, BanderasGuardadasFueraDeLoUsual) {
    Proyecto usual = Nuevo();
    NuevoProyectoUsual(usual);
    ComponeCabecera(usual);
    const std::string base = ContenidoFicheroProyecto(usual);
    // The first three fields are the numbers written into the file and the array holds the flags
    // expected after reading, in the same order. A 7 comes back as Verdadero.
    struct Caso {
        std::int16_t hKal, hKalTot, wKalOK;
        std::int16_t esperado[3];
    };
    // Cualquier valor no nulo es verdadero y cada bandera queda como está guardada. Con hKalTot y sin
    // sección de resultados detrás, los resultados quedan a cero.
    const Caso casos[] = {
        {1, 0, 0, {Verdadero, Falso, Falso}},
        {-1, 7, 0, {Verdadero, Verdadero, Falso}},
        {0, -1, 0, {Falso, Verdadero, Falso}},
        {0, 0, -1, {Falso, Falso, Verdadero}},
    };
    for (const auto& c : casos) {
        std::string b = base;
        // The flags are the last three 16-bit numbers of the base, so nothing follows them even
        // when hKalTot is set, and reading still ends without a failure.
        PonEntero16(b, 549, c.hKal);
        PonEntero16(b, 551, c.hKalTot);
        PonEntero16(b, 553, c.wKalOK);
        Proyecto p = Nuevo();
        ASSERT_EQ(LeeContenidoProyecto(p, b, dialogos).fallo, FalloLectura::Ninguno);
        EXPECT_EQ(p.hKal, c.esperado[0]);
        EXPECT_EQ(p.hKalTot, c.esperado[1]);
        EXPECT_EQ(p.wKalOK, c.esperado[2]);
    }
}

TEST_F(Archivo, ConCambiosEnLosDatosNoSeGuardanLosResultados) {
    Proyecto p = Nuevo();
    pruebas::LlenaProyectoCompleto(p);
    CreaCopiasTrabajo();
    // Marks the data as changed since the calculation. Saving then clears wKalOK and leaves out
    // the results section, but keeps hKalTot, and finally resets this mark.
    p.camDatProy = Verdadero;
    const std::string ruta = Proyectos() + "Cambiado.ZUV";
    ASSERT_TRUE(GuardarProyecto(p, ruta, dialogos));
    EXPECT_EQ(p.wKalOK, Falso);
    EXPECT_EQ(p.hKalTot, Verdadero);
    EXPECT_EQ(p.camDatProy, Falso);

    const std::string b = Lee(ruta);
    // El fichero acaba en el bloque de estado: -1, -1, 0.
    EXPECT_EQ(b.substr(b.size() - 6), std::string("\xff\xff\xff\xff\x00\x00", 6));

    Proyecto q = Nuevo();
    ASSERT_TRUE(AbrirProyecto(q, ruta, dialogos));
    EXPECT_TRUE(dialogos.mensajes.empty());
    // hKalTot is true in the file although no results follow. The reader takes that as results at
    // zero, with no message and with arrays sized for the two branches.
    EXPECT_EQ(q.hKalTot, Verdadero);
    EXPECT_EQ(q.wKalOK, Falso);
    EXPECT_EQ(q.NumDuraciones, 0);
    EXPECT_EQ(q.MaxPuntosHidrograma, 0);
    ASSERT_EQ(q.Capacidad.size(), 3u);
    EXPECT_EQ(q.Capacidad[2].Numero(), 0.0);
    EXPECT_EQ(q.OrdenCalculo[2], 0);
}

struct CasoHermanos {
    const char* nombre;
    std::vector<std::string> faltan;
};

// One missing sibling is enough to lose the results: opening still succeeds, but it shows the
// results error and clears hKal, hKalTot and wKalOK. The project data themselves are intact.
TEST_F(Archivo, SinHermanosSeAbreSinResultados) {
    Proyecto p = Nuevo();
    const std::string ruta = GuardaCompleto(p);
    const CasoHermanos casos[] = {{"sin ninguno", {".MEN", ".TXT", ".HID"}},
                                  {"sin .MEN", {".MEN"}},
                                  {"sin .TXT", {".TXT"}},
                                  {"sin .HID", {".HID"}}};
    for (const auto& c : casos) {
        // Restores the three siblings in each round, because the previous case deleted some of
        // them.
        CreaHermanos(ruta);
        for (const auto& ext : c.faltan)
            BorraFichero(Proyectos() + "Completo" + ext);
        // Stale copies are put in place on purpose: if opening did not delete them, the one for a
        // missing sibling would still exist and the check below would fail.
        CreaCopiasTrabajo("viejo ");
        Proyecto q = Nuevo();
        DialogosGuion d;
        EXPECT_TRUE(AbrirProyecto(q, ruta, d)) << c.nombre;
        ASSERT_EQ(d.mensajes.size(), 1u) << c.nombre;
        EXPECT_EQ(d.mensajes[0].titulo, "ERROR:");
        EXPECT_EQ(d.mensajes[0].texto, kFalloResultados) << c.nombre;
        EXPECT_EQ(q.wSave, Verdadero);
        EXPECT_EQ(q.hKal, Falso);
        EXPECT_EQ(q.hKalTot, Falso);
        EXPECT_EQ(q.wKalOK, Falso);
        EXPECT_EQ(q.camDatProy, Falso);
        // Exactly three differences are expected, the three flags that were true in the saved
        // project.
        EXPECT_TRUE(DiferenciasProyecto(p, q, false).size() == 3u) << c.nombre; // sólo las banderas
        EXPECT_EQ(q.NumCriteriosAplicables, 8);
        // Las copias de trabajo viejas se borran; los hermanos que hay se copian.
        for (const auto& [ext, trabajo] :
             {std::pair{".MEN", "TMP.MEN"}, {".TXT", "TMP.TXT"}, {".HID", "TMP.HID"}}) {
            // The list holds std::string, so the extension is compared by its contents and not as
            // a pointer.
            const bool falta = std::find(c.faltan.begin(), c.faltan.end(), ext) != c.faltan.end();
            EXPECT_EQ(ExisteFichero(Programa() + trabajo), !falta) << c.nombre << " " << trabajo;
        }
    }
}

// The working copy removed before saving, and the flags that should be left afterwards.
struct CasoCopiasTrabajo {
    const char* falta;
    std::int16_t hKal, hKalTot, wKalOK;
};

// The three files do not weigh the same: without TMP.MEN the three flags fall, while without
// TMP.TXT or TMP.HID hKal survives and just hKalTot and wKalOK are cleared.
TEST_F(Archivo, AlGuardarSinCopiasDeTrabajoSeBorranLasBanderas) {
    const CasoCopiasTrabajo casos[] = {
        {"TMP.MEN", Falso, Falso, Falso},
        {"TMP.TXT", Verdadero, Falso, Falso},
        {"TMP.HID", Verdadero, Falso, Falso},
    };
    for (const auto& c : casos) {
        Proyecto p = Nuevo();
        pruebas::LlenaProyectoCompleto(p);
        CreaCopiasTrabajo();
        BorraFichero(Programa() + c.falta);
        const std::string ruta = Proyectos() + "Flags.ZUV";
        // The project name is reused in each round, so siblings from the previous one are removed
        // first; otherwise the last check could find an old file.
        for (const char* ext : {".MEN", ".TXT", ".HID"})
            BorraFichero(Proyectos() + "Flags" + ext);
        ASSERT_TRUE(GuardarProyecto(p, ruta, dialogos));
        EXPECT_EQ(p.hKal, c.hKal) << c.falta;
        EXPECT_EQ(p.hKalTot, c.hKalTot) << c.falta;
        EXPECT_EQ(p.wKalOK, c.wKalOK) << c.falta;
        const std::string b = Lee(ruta);
        EXPECT_EQ(b.size(), ContenidoFicheroProyecto(p).size());
        // With wKalOK false no results are written, so the file ends in the flags and hKal lies
        // six bytes before the end.
        EXPECT_EQ(Entero16En(b, b.size() - 6), c.hKal);
        // Skipping four characters passes over "TMP.", so TMP.MEN gives .MEN.
        const std::string ext = std::string(".") + (c.falta + 4);
        EXPECT_FALSE(ExisteFichero(Proyectos() + "Flags" + ext));
    }
}

// Un guardado que falla deja el fichero anterior intacto y lo dice.
TEST_F(Archivo, GuardadoFallidoDejaElFicheroAnterior) {
    Proyecto p = Nuevo();
    const std::string ruta = GuardaCompleto(p);
    const std::string anterior = Lee(ruta);
    BorraFicherosTrabajo(p);
    // The title changes so that a save that went through by mistake would alter the bytes compared
    // below.
    p.Titulo = TextoFijo("cambiado", 63);

    struct Caso {
        const char* nombre;
        bool sinPrivilegios;
        int limiteBytes; // 0: sin límite
        std::string descripcion;
    };
    const Caso casos[] = {
        {"carpeta de sólo lectura", true, 0, "Permiso denegado."},
        {"disco lleno", false, 100, "El archivo supera el tamaño máximo permitido."},
    };
    for (const auto& c : casos) {
        // Without write permission on the folder no file can be created in it. Root ignores that
        // permission, so this case also asks for the child to run without privileges.
        if (c.sinPrivilegios)
            std::filesystem::permissions(Proyectos(), std::filesystem::perms::owner_write,
                                         std::filesystem::perm_options::remove);
        // The size limit, the signal setting and the dropped privileges would otherwise stay in
        // force for the rest of the tests. The child reports through its returned bool, which the
        // parent checks as status 0.
        const int estado = pruebas::EnProcesoHijo(
            [&] {
                if (c.limiteBytes > 0) {
                    // Exceeding the size limit raises SIGXFSZ, which ends the process by default.
                    // Once it is ignored, the write itself fails and the save can report the
                    // error.
                    std::signal(SIGXFSZ, SIG_IGN);
                    const rlimit limite{static_cast<rlim_t>(c.limiteBytes),
                                        static_cast<rlim_t>(c.limiteBytes)};
                    if (setrlimit(RLIMIT_FSIZE, &limite) != 0) return false;
                }
                DialogosGuion d;
                // Saving modifies the project it receives, so the child works on a copy.
                Proyecto q = p;
                const bool guardado = GuardarProyecto(q, ruta, d);
                // El mensaje nombra el fichero que no se ha podido escribir y por qué.
                const std::string& t = d.mensajes.empty() ? std::string() : d.mensajes[0].texto;
                // The size is checked before the first message is read, and the short-circuit
                // keeps an empty list from being indexed.
                return !guardado && d.mensajes.size() == 1 && d.mensajes[0].titulo == "ERROR:" &&
                       t.rfind(kFalloGuardar + "\rNo se ha podido escribir \"" + Proyectos(), 0) == 0 &&
                       t.ends_with("\": " + c.descripcion);
            },
            c.sinPrivilegios);
        // The permission comes back before the checks, and for both cases, so the next round and
        // the cleanup find a writable folder.
        std::filesystem::permissions(Proyectos(), std::filesystem::perms::owner_all,
                                     std::filesystem::perm_options::add);
        EXPECT_EQ(estado, 0) << c.nombre;
        EXPECT_EQ(Lee(ruta), anterior) << c.nombre;
        EXPECT_FALSE(ExisteFichero(ruta + ".nuevo")) << c.nombre;
    }

    // Un texto que no cabe en el formato no se corta: no se guarda y se dice.
    p.DuracionMinimaDefecto = Valor(std::string(70000, 'a'));
    // The length of a text is stored in 16 bits, so 70000 bytes cannot be represented: the save is
    // refused, the message names the limit 65535 and the previous file stays as it was.
    ASSERT_FALSE(GuardarProyecto(p, ruta, dialogos));
    ASSERT_EQ(dialogos.mensajes.size(), 1u);
    EXPECT_EQ(dialogos.mensajes[0].texto.rfind(kFalloGuardar + "\r", 0), 0u);
    EXPECT_NE(dialogos.mensajes[0].texto.find("65535"), std::string::npos);
    EXPECT_EQ(Lee(ruta), anterior);
    // Hasta 65535 bytes, sí.
    p.DuracionMinimaDefecto = Valor(std::string(65535, 'a'));
    // The limit itself is included: 65535 is stored as FF FF and must be read back as unsigned,
    // since as a signed number it would be -1.
    ASSERT_TRUE(GuardarProyecto(p, ruta, dialogos));
    Proyecto q = Nuevo();
    ASSERT_TRUE(AbrirProyecto(q, ruta, dialogos));
    EXPECT_EQ(q.DuracionMinimaDefecto, p.DuracionMinimaDefecto);
}

// The function leaves an unusable catalogue at the path it receives, and the detail is a piece of
// text that the message must contain.
struct CasoCatalogo {
    const char* nombre;
    std::function<void(const std::string& ruta)> prepara;
    const char* detalle;
    bool sinPrivilegios;
};

// Un error de la base de datos al llenar las tablas es un fallo de la lectura de resultados, con
// un mensaje que nombra el fichero.
TEST_F(Archivo, CatalogoInservibleAlAbrir) {
    Proyecto p = Nuevo();
    const std::string ruta = GuardaCompleto(p);
    const CasoCatalogo casos[] = {
        {"no es SQLite", [](const std::string& r) { Escribe(r, std::string(4096, 'x')); },
         "no es una base de datos", false},
        {"sólo lectura",
         [](const std::string& r) {
             // A real database is created first and then made read-only, so the failure comes from
             // writing to it and not from its format. Root could write to it anyway, hence the
             // child without privileges.
             BaseDatos db(r);
             db.Ejecuta("CREATE TABLE Secciones (Nombre TEXT)");
             std::filesystem::permissions(r, std::filesystem::perms::owner_read |
                                                 std::filesystem::perms::group_read |
                                                 std::filesystem::perms::others_read);
         },
         "sólo lectura", true},
        {"es una carpeta", [](const std::string& r) { std::filesystem::create_directories(r); },
         "Catalogo.mdb", false},
    };
    for (const auto& c : casos) {
        // Each case spoils its catalogue in its own way, so each gets a program folder of its own.
        CarpetaTemporal programa;
        // Quien abre sin privilegios ha de poder escribir sus copias de trabajo.
        std::filesystem::permissions(programa.Ruta(), std::filesystem::perms::all);
        Proyecto q;
        FijaDirAplicacion(q, programa.Ruta());
        // The catalogue is prepared in the parent, before privileges are dropped, and the child
        // finds it already in place.
        c.prepara(q.RutaCatalogo);
        const int estado = pruebas::EnProcesoHijo(
            [&] {
                DialogosGuion d;
                Proyecto r = q;
                const bool abierto = AbrirProyecto(r, ruta, d);
                // Opening has to return true despite the database error: the project was read, and
                // just the results are lost. The single message starts with the results text and
                // names the catalogue path and the cause.
                if (!abierto || d.mensajes.size() != 1) return false;
                const std::string& t = d.mensajes[0].texto;
                return t.rfind(kFalloResultados + "\r", 0) == 0 &&
                       t.find(r.RutaCatalogo) != std::string::npos &&
                       t.find(c.detalle) != std::string::npos && r.hKal == Falso && r.wSave == Verdadero &&
                       r.NumRamales == 2;
            },
            c.sinPrivilegios);
        EXPECT_EQ(estado, 0) << c.nombre;
    }
}

// The count kept in memory, the real number of vertices in the arrays, and the count expected
// after saving and reading back.
struct CasoCuentaNodos {
    const char* nombre;
    Valor numNodos;
    std::size_t vertices; // vértices que hay en las matrices
    Valor esperado;
};

// El escritor nunca deja un fichero que el lector rechace, aunque la cuenta de vértices en
// memoria no cuadre con las matrices.
TEST_F(Archivo, CuentaDeVerticesIncoherenteSeGuardaCoherente) {
    // A whole count that fits the arrays keeps its type, as with the 16-bit 2 and the real 2.0.
    // Otherwise the writer stores a 32-bit integer that does not exceed the arrays: 1e20 and 5
    // become 2, 1.5 is truncated to 1, the text "2" becomes the number 2 and null becomes 0.
    const CasoCuentaNodos casos[] = {
        {"entero de 16 bits", Valor(std::int16_t{2}), 2, Valor(std::int16_t{2})},
        {"real entero", Valor(2.0), 2, Valor(2.0)},
        {"real enorme", Valor(1e20), 2, Valor(std::int32_t{2})},
        {"más de los que hay", Valor(std::int32_t{5}), 2, Valor(std::int32_t{2})},
        {"real con decimales", Valor(1.5f), 2, Valor(std::int32_t{1})},
        {"texto", Valor("2"), 2, Valor(std::int32_t{2})},
        {"nulo", Valor::Nulo(), 2, Valor(std::int32_t{0})},
    };
    for (const auto& c : casos) {
        Proyecto p = Nuevo();
        NuevoProyectoUsual(p);
        ComponeCabecera(p);
        p.DimensionaNodos(c.vertices);
        // The count is assigned separately from the arrays just sized, which is how the two can be
        // made to disagree.
        p.NumNodos = c.numNodos;
        Proyecto q = Nuevo();
        ASSERT_EQ(LeeContenidoProyecto(q, ContenidoFicheroProyecto(p), dialogos).fallo, FalloLectura::Ninguno)
            << c.nombre;
        EXPECT_EQ(q.NumNodos, c.esperado) << c.nombre;
    }
}

TEST_F(Archivo, ProyectoLlamadoComoLasCopiasDeTrabajo) {
    // Abrir DirAplicacion/TMP.ZUV no puede borrar sus propios hermanos.
    Proyecto p = Nuevo();
    pruebas::LlenaProyectoCompleto(p);
    CreaCopiasTrabajo();
    // With this name the siblings of the project and the working copies are the same files, so
    // deleting old copies before copying would destroy the source.
    const std::string ruta = Programa() + "TMP.ZUV";
    ASSERT_TRUE(GuardarProyecto(p, ruta, dialogos));
    Proyecto q = Nuevo();
    ASSERT_TRUE(AbrirProyecto(q, ruta, dialogos));
    EXPECT_TRUE(dialogos.mensajes.empty());
    // The flag stays true because the results were read and the three siblings were found after
    // opening had dealt with the working copies.
    EXPECT_EQ(q.wKalOK, Verdadero);
    EXPECT_EQ(Lee(Programa() + "TMP.MEN"), "mensajes\r\n");
}

} // namespace
} // namespace zuv
