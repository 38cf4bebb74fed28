/*
 * Checks that opening a catalogue creates or rebuilds its tables, and that sections read back by
 * name come out complete and in position. Most reading tests start from a catalogue emptied by
 * CatalogoVacio, add rows through InsertaSeccion, which goes straight to SQL, and compare what
 * LeeSeccion returns. Element i of a vector holds base + i, so a value tells its position and its
 * section. Some targets are filled with marker values first, to tell a field that was written from
 * one left alone. Two tests make opening fail and expect an ErrorBaseDatos that names the path.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <filesystem>
#include <fstream>
#include <limits>
#include <ostream>
#include <unistd.h>

#include "nucleo/catalogo/catalogo.h"
#include "nucleo/catalogo/esquema.h"
#include "tests/comun/carpeta_temporal.h"

namespace zuv {
namespace {

using pruebas::CarpetaTemporal;

// Inserta una sección a mano, con `filas` filas por vector y el valor i-ésimo = base + i.
void InsertaSeccion(BaseDatos& db, std::int64_t ref, const std::string& nombre, int tipo, int filas,
                    double base) {
    Transaccion tr(db);
    auto s =
        db.Prepara("INSERT INTO Secciones (Ref, Tipo, Nombre, \"Calado Máximo\", \"Calado Caudal Máximo\", "
                   "\"Área\", \"Perímetro\", Radio) VALUES (?1, ?2, ?3, 1, 0.94, 0.785, 3.14, 0.25)");
    s.Enlaza(1, ref).Enlaza(2, static_cast<std::int64_t>(tipo)).Enlaza(3, nombre);
    s.Ejecuta();
    for (const auto& t : TablasVector) {
        auto v = db.Prepara("INSERT INTO " + Cita(t.tabla) + " (Referencia, " + Cita(t.campo) +
                            ") VALUES (?1, ?2)");
        // No index is stored with the value, so a row's position is given by insertion order
        // alone; this loop has to run upwards.
        for (int i = 1; i <= filas; ++i) {
            // The statement is reused for each row, and SQLite rejects new bindings on one that
            // has been stepped and not reset.
            v.Reinicia();
            v.Enlaza(1, ref).Enlaza(2, base + i);
            v.Ejecuta();
        }
    }
    tr.Confirma();
}

// Catálogo sin las secciones incluidas, para poner las de cada prueba.
std::unique_ptr<BaseDatos> CatalogoVacio(const CarpetaTemporal& dir) {
    auto db = AbreCatalogo(dir / "Catalogo.mdb");
    db->Ejecuta("DELETE FROM Secciones");
    return db;
}

TEST(AbreCatalogo, CreaTablasYVista) {
    CarpetaTemporal dir;
    auto db = AbreCatalogo(dir / "Catalogo.mdb");
    for (const char* t : {"Secciones", "Vector Parámetros", "Vector Calados", "Vector Areas", "Vector arh23",
                          "Vector Anchos", "TiposSecciones"})
        EXPECT_TRUE(db->ExisteTabla(t)) << t;
    // Abrir otra vez un catálogo completo no cambia nada.
    db.reset();
    EXPECT_NO_THROW(AbreCatalogo(dir / "Catalogo.mdb"));
}

TEST(AbreCatalogo, RehaceLasTablasQueFaltan) {
    CarpetaTemporal dir;
    {
        auto db = CatalogoVacio(dir);
        InsertaSeccion(*db, 7, "X", 1, 101, 0);
        db->Ejecuta("DROP TABLE \"Vector Anchos\"");
        db->Ejecuta("DROP VIEW TiposSecciones");
    }
    auto db = AbreCatalogo(dir / "Catalogo.mdb");
    EXPECT_TRUE(db->ExisteTabla("Vector Anchos"));
    EXPECT_TRUE(db->ExisteTabla("TiposSecciones"));
    // La sección sigue ahí; el vector que se perdió se lee a ceros.
    SeccionCatalogo s;
    // Markers of 9 show that the zeros below were written by LeeSeccion and were not there
    // beforehand.
    s.bAncho.fill(9);
    ASSERT_TRUE(LeeSeccion(*db, "X", s));
    EXPECT_EQ(s.yh[101], 101);
    EXPECT_EQ(s.bAncho[1], 0);
    EXPECT_EQ(s.bAncho[101], 0);
}

TEST(LeeSeccion, LeeCamposYVectoresEnOrdenDeInsercion) {
    CarpetaTemporal dir;
    auto db = CatalogoVacio(dir);
    // Filas de dos secciones intercaladas: cada una lee las suyas en su orden.
    InsertaSeccion(*db, 1, "A", 1, 101, 0);
    // Bases 0 and 1000 give A the values 1 to 101 and B 1001 to 1101, so a row taken from the
    // wrong section shows at once.
    InsertaSeccion(*db, 2, "B", 3, 101, 1000);
    SeccionCatalogo s;
    s.Nombre = "sin tocar";
    s.tama = -1;
    ASSERT_TRUE(LeeSeccion(*db, "B", s));
    EXPECT_EQ(s.Ref, 2);
    EXPECT_EQ(s.tipo, 3);
    EXPECT_EQ(s.yMax, 1);
    EXPECT_EQ(s.yqmax, 0.94);
    EXPECT_EQ(s.Ahll, 0.785);
    EXPECT_EQ(s.phll, 3.14);
    EXPECT_EQ(s.Rhll, 0.25);
    for (int i = 1; i <= PuntosSeccion; ++i) {
        EXPECT_EQ(s.yh[i], 1000 + i);
        EXPECT_EQ(s.Ah[i], 1000 + i);
        EXPECT_EQ(s.Arh23[i], 1000 + i);
        EXPECT_EQ(s.bAncho[i], 1000 + i);
    }
    for (int i = 1; i <= NumParametros; ++i)
        EXPECT_EQ(s.p[i], 1000 + i);
    // Nombre y tamaño no se leen.
    EXPECT_EQ(s.Nombre, "sin tocar");
    EXPECT_EQ(s.tama, -1);
}

TEST(LeeSeccion, NombreQueNoExisteNoTocaNada) {
    CarpetaTemporal dir;
    auto db = CatalogoVacio(dir);
    InsertaSeccion(*db, 1, "A", 1, 101, 0);
    SeccionCatalogo s;
    s.tipo = 5;
    s.yMax = 3;
    s.Ah.fill(7);
    EXPECT_FALSE(ExisteSeccion(*db, "NINGUNA"));
    EXPECT_FALSE(LeeSeccion(*db, "NINGUNA", s));
    // A failed read still resets tipo, here from 5 to 0, while yMax and Ah keep the caller's
    // values.
    EXPECT_EQ(s.tipo, 0);
    EXPECT_EQ(s.yMax, 3);
    EXPECT_EQ(s.Ah[50], 7);
}

// One row count to store per vector. The name also becomes the test's suffix, so it must be unique
// and made of characters GoogleTest accepts there.
struct CasoFilas {
    const char* nombre;
    int filas;
};

// GoogleTest finds this by argument-dependent lookup, so it has to stay in the namespace of
// CasoFilas.
void PrintTo(const CasoFilas& c, std::ostream* os) {
    *os << c.nombre << ", " << c.filas << " filas";
}

class FilasVectorTest : public ::testing::TestWithParam<CasoFilas> {};

// Menos filas: lo que falta queda a 0. Más filas: las de más no se leen.
TEST_P(FilasVectorTest, SeLeenComoMuchoLasFilasDelVector) {
    const auto& c = GetParam();
    CarpetaTemporal dir;
    auto db = CatalogoVacio(dir);
    InsertaSeccion(*db, 3, "S", 1, c.filas, 0);
    SeccionCatalogo s;
    // With base 0 the stored values start at 1, so a leftover -5 cannot be mistaken for data or
    // for zero padding.
    s.yh.fill(-5);
    s.p.fill(-5);
    ASSERT_TRUE(LeeSeccion(*db, "S", s));
    // With 20 rows, yh[20] is 20 and yh[21] is 0; with 250, yh[101] is 101 and the last 149 rows
    // are ignored.
    for (int i = 1; i <= PuntosSeccion; ++i)
        EXPECT_EQ(s.yh[i], i <= c.filas ? i : 0) << i;
    for (int i = 1; i <= NumParametros; ++i)
        EXPECT_EQ(s.p[i], i <= c.filas ? i : 0) << i;
}

INSTANTIATE_TEST_SUITE_P(Casos, FilasVectorTest,
                         ::testing::Values(CasoFilas{"ninguna", 0}, CasoFilas{"pocas", 20},
                                           CasoFilas{"justas", 101}, CasoFilas{"demasiadas", 250}),
                         [](const auto& info) { return std::string(info.param.nombre); });

TEST(LeeSeccion, ValoresNoNumericosCuentanComoCero) {
    CarpetaTemporal dir;
    auto db = CatalogoVacio(dir);
    // Base 0 makes Ah[i] equal to i. The offsets +9 to +12 used below reach elements 10 to 13 only
    // if this section's rows are the first in the table.
    InsertaSeccion(*db, 4, "S", 1, 101, 0);
    // Un NaN enlazado se guarda como nulo; también un texto, un blob y un infinito.
    db->Prepara(
          "UPDATE \"Vector Areas\" SET Area = ?1 WHERE rowid = (SELECT min(rowid) + 9 FROM \"Vector Areas\")")
        .Enlaza(1, std::numeric_limits<double>::quiet_NaN())
        .Ejecuta();
    db->Ejecuta("UPDATE \"Vector Areas\" SET Area = 'abc' WHERE rowid = (SELECT min(rowid) + 10 FROM "
                "\"Vector Areas\")");
    db->Ejecuta("UPDATE \"Vector Areas\" SET Area = x'00' WHERE rowid = (SELECT min(rowid) + 11 FROM "
                "\"Vector Areas\")");
    // 1e999 is beyond the range of a double, so SQLite reads the literal as infinity.
    db->Ejecuta("UPDATE \"Vector Areas\" SET Area = 1e999 WHERE rowid = (SELECT min(rowid) + 12 FROM "
                "\"Vector Areas\")");
    db->Ejecuta("UPDATE Secciones SET \"Calado Máximo\" = 'mucho'");
    SeccionCatalogo s;
    ASSERT_TRUE(LeeSeccion(*db, "S", s));
    EXPECT_EQ(s.yMax, 0);
    EXPECT_EQ(s.Ah[10], 0);
    EXPECT_EQ(s.Ah[11], 0);
    EXPECT_EQ(s.Ah[12], 0);
    EXPECT_EQ(s.Ah[13], 0);
    // Los demás elementos conservan su posición.
    EXPECT_EQ(s.Ah[9], 9);
    // Each bad row still takes up its place: if the four were skipped, 14 would turn up in Ah[10].
    EXPECT_EQ(s.Ah[14], 14);
}

TEST(LeeSeccion, NombresConComillasYMayusculas) {
    CarpetaTemporal dir;
    auto db = CatalogoVacio(dir);
    // Quotes and pieces of SQL inside the names would change any query built by pasting the name
    // into its text.
    const std::string nombres[] = {"D'ALEMBERT", "\"COMILLAS\"", "X' OR '1'='1", "; DROP TABLE SECCIONES; --",
                                   "CAÑO Ø"};
    std::int64_t ref = 1;
    for (const auto& n : nombres) {
        InsertaSeccion(*db, ref, n, 1, 101, 10.0 * ref);
        ++ref;
    }
    ref = 1;
    for (const auto& n : nombres) {
        SeccionCatalogo s;
        EXPECT_TRUE(ExisteSeccion(*db, n)) << n;
        ASSERT_TRUE(LeeSeccion(*db, n, s)) << n;
        // The references were given out as 1 to 5 in this same order, so each name must lead to
        // its own row.
        EXPECT_EQ(s.Ref, ref++) << n;
    }
    EXPECT_FALSE(ExisteSeccion(*db, "X"));
    // Sin distinguir mayúsculas, también en las letras acentuadas de un nombre guardado en mayúsculas.
    EXPECT_TRUE(ExisteSeccion(*db, "d'alembert"));
    // SQLite's built-in case folding covers ASCII only; matching ñ and ø with Ñ and Ø needs more
    // than NOCASE.
    EXPECT_TRUE(ExisteSeccion(*db, "caño ø"));
    EXPECT_TRUE(db->ExisteTabla("Secciones"));
}

TEST(AbreCatalogo, FicheroQueNoSePuedeAbrirNombraElFichero) {
    CarpetaTemporal dir;
    // SQLite creates a missing file but not a missing folder, so this path fails on opening.
    const std::string sinCarpeta = dir / "no/existe/Catalogo.mdb";
    try {
        AbreCatalogo(sinCarpeta);
        FAIL() << "se esperaba un error";
    } catch (const ErrorBaseDatos& e) {
        EXPECT_NE(std::string(e.what()).find(sinCarpeta), std::string::npos) << e.what();
    }
    const std::string basura = dir / "Basura.mdb";
    // The temporary stream is flushed and closed at the end of this statement, before the file is
    // opened as a database.
    std::ofstream(basura) << "esto no es una base de datos, aunque se llame .mdb; tiene bastante texto";
    try {
        // SQLite checks the header on first access, not on opening, so this error arises later
        // than the previous one and must name the path too.
        AbreCatalogo(basura);
        FAIL() << "se esperaba un error";
    } catch (const ErrorBaseDatos& e) {
        EXPECT_NE(std::string(e.what()).find(basura), std::string::npos) << e.what();
    }
}

TEST(AbreCatalogo, CatalogoDeSoloLectura) {
    // Root ignores the permission bits, so the failure expected at the end would not happen.
    if (::geteuid() == 0) GTEST_SKIP() << "el administrador escribe en ficheros de sólo lectura";
    CarpetaTemporal dir;
    const std::string ruta = dir / "Catalogo.mdb";
    {
        auto db = AbreCatalogo(ruta);
        db->Ejecuta("DELETE FROM Secciones");
        InsertaSeccion(*db, 1, "A", 1, 101, 0);
    }
    namespace fs = std::filesystem;
    fs::permissions(ruta, fs::perms::owner_write | fs::perms::group_write | fs::perms::others_write,
                    fs::perm_options::remove);
    // Completo: se abre y se lee sin escribir.
    {
        // This works only while opening a complete catalogue needs no write.
        auto db = AbreCatalogo(ruta);
        SeccionCatalogo s;
        EXPECT_TRUE(LeeSeccion(*db, "A", s));
    }
    // Incompleto: no se puede rehacer y el mensaje nombra el fichero.
    fs::permissions(ruta, fs::perms::owner_write, fs::perm_options::add);
    {
        // Opened directly, without AbreCatalogo, just to remove the view; the next AbreCatalogo
        // then has something to rebuild, which the restored read-only mode forbids.
        BaseDatos db(ruta);
        db.Ejecuta("DROP VIEW TiposSecciones");
    }
    fs::permissions(ruta, fs::perms::owner_write, fs::perm_options::remove);
    try {
        AbreCatalogo(ruta);
        FAIL() << "se esperaba un error";
    } catch (const ErrorBaseDatos& e) {
        EXPECT_NE(std::string(e.what()).find(ruta), std::string::npos) << e.what();
    }
}

} // namespace
} // namespace zuv
