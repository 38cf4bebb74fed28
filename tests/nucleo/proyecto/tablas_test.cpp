/*
 * Checks the exchange between a Proyecto and the work tables of a SQLite database.
 * CreaTablasTrabajo prepares the tables, CargaTablasRed writes the network into Temporal and
 * Nodos, and LeeTablasRed brings it back sorted and resizes the results to match. Blank cells,
 * text in numeric columns and stored types are followed through the round trip, once as far as the
 * bytes of the project file. Failures arrive as ErrorBaseDatos and must leave the tables or the
 * project as they were.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <functional>

#include "nucleo/base/texto.h"
#include "nucleo/proyecto/archivo.h"
#include "nucleo/proyecto/basedatos.h"
#include "nucleo/proyecto/ficheros.h"
#include "nucleo/proyecto/tablas.h"
#include "tests/comun/carpeta_temporal.h"
#include "tests/comun/compara_proyecto.h"
#include "tests/comun/proceso_hijo.h"
#include "tests/comun/proyecto_prueba.h"

namespace zuv {
namespace {

using pruebas::CarpetaTemporal;

// Gives each test a new database with its work tables already created, plus short helpers that
// insert rows by SQL. They bypass CargaTablasRed, so reading can be tested apart from loading and
// with data a project would not hold.
class Tablas : public ::testing::Test {
  protected:
    // The order of these members matters: ruta needs the folder and db needs ruta. They are
    // destroyed in reverse, so the database is closed before the folder object goes.
    CarpetaTemporal carpeta;
    std::string ruta = carpeta / "Catalogo.mdb";
    BaseDatos db{ruta};

    void SetUp() override { CreaTablasTrabajo(db); }

    // Only five columns are filled; the other columns of the row get no value from here. Passing
    // longitud and manning as Valor lets a test insert blanks.
    void InsertaRamal(int desde, int hasta, const Valor& longitud, const std::string& nombre,
                      const Valor& manning) {
        Sentencia s = db.Prepara(
            "INSERT INTO Temporal (Desde, Hasta, Longitud, Nombre, Manning) VALUES (?1, ?2, ?3, ?4, ?5)");
        s.Enlaza(1, static_cast<std::int64_t>(desde)).Enlaza(2, static_cast<std::int64_t>(hasta));
        s.Enlaza(3, longitud).Enlaza(4, nombre).Enlaza(5, manning);
        s.Ejecuta();
    }
    void InsertaNodo(int n, double x, double y) {
        Sentencia s = db.Prepara("INSERT INTO Nodos (Nombre, x, y) VALUES (?1, ?2, ?3)");
        s.Enlaza(1, static_cast<std::int64_t>(n)).Enlaza(2, x).Enlaza(3, y);
        s.Ejecuta();
    }
    std::int64_t Cuenta(const std::string& sql) {
        Sentencia s = db.Prepara(sql);
        // EXPECT and not ASSERT, because ASSERT returns without a value and cannot be used in a
        // function that returns one.
        EXPECT_TRUE(s.Paso());
        return s.Entero(0);
    }
};

// Ramales is a view that joins each reach with its two end vertices. A reach whose vertex is not
// in Nodos drops out of it, although its row stays in Temporal.
TEST_F(Tablas, SeCreanUnaVezYLaVistaSoloDaRamalesConSusDosVertices) {
    CreaTablasTrabajo(db); // otra vez: no falla ni borra
    for (const char* t : {"Temporal", "TEMPORAL", "Nodos", "TablaZUV", "Datos", "Ramales"})
        EXPECT_TRUE(db.ExisteTabla(t)) << t;
    InsertaNodo(1, 0, 0);
    InsertaNodo(2, 10, 5);
    InsertaRamal(1, 2, Valor(1.0), "C", Valor::Nulo());
    InsertaRamal(2, 9, Valor(1.0), "C", Valor::Nulo()); // el vértice 9 no existe
    Sentencia s = db.Prepara("SELECT * FROM RAMALES WHERE ( N1=?1 AND N2=?2)");
    s.Enlaza(1, std::int64_t{1}).Enlaza(2, std::int64_t{2});
    ASSERT_TRUE(s.Paso());
    // Six columns: the reach's ends and the coordinates of both vertices, those of the second at
    // positions 4 and 5.
    EXPECT_EQ(s.Columnas(), 6);
    EXPECT_EQ(s.Real(4), 10.0); // x2
    EXPECT_EQ(s.Real(5), 5.0);  // y2
    // No second row: the filter on both ends finds just one reach.
    EXPECT_FALSE(s.Paso());
    EXPECT_EQ(Cuenta("SELECT count(*) FROM Ramales"), 1);
    // Las columnas numéricas guardan decimales.
    db.Ejecuta("INSERT INTO Datos (Alto, Ancho) VALUES (0.25, 1.5)");
    EXPECT_EQ(Cuenta("SELECT count(*) FROM Datos WHERE Alto = 0.25"), 1);
}

// A Datos table that lacks the Numero column is rebuilt with it. The rows are numbered from 1 in
// the order they were inserted, and equal rows are all kept.
TEST(TablasDatos, UnaTablaDatosAntiguaSeRehaceConSuNumeroYSusFilas) {
    CarpetaTemporal carpeta;
    const std::string ruta = carpeta / "Catalogo.mdb";
    {
        // The inner block closes this connection before the file is opened again, as would happen
        // with a file left from an earlier session.
        BaseDatos db(ruta);
        db.Ejecuta("CREATE TABLE Datos (Alto REAL, Ancho REAL)");
        // The first and third rows are equal on purpose: without a number, no condition could
        // delete just one of them.
        db.Ejecuta("INSERT INTO Datos VALUES (1, 2), (0, 1), (1, 2)");
    }
    BaseDatos db(ruta);
    CreaTablasTrabajo(db);
    CreaTablasTrabajo(db); // otra vez: nada cambia
    Sentencia s = db.Prepara("SELECT Numero, Alto, Ancho FROM Datos ORDER BY Numero");
    const double filas[][3] = {{1, 1, 2}, {2, 0, 1}, {3, 1, 2}};
    for (const auto& f : filas) {
        ASSERT_TRUE(s.Paso());
        EXPECT_EQ(s.Real(0), f[0]);
        EXPECT_EQ(s.Real(1), f[1]);
        EXPECT_EQ(s.Real(2), f[2]);
    }
    EXPECT_FALSE(s.Paso());
    // Dos puntos iguales se distinguen por su número: se borra uno solo.
    db.Ejecuta("DELETE FROM Datos WHERE Numero = 3");
    Sentencia cuenta = db.Prepara("SELECT count(*) FROM Datos WHERE Alto = 1");
    ASSERT_TRUE(cuenta.Paso());
    // Two rows had Alto = 1, numbers 1 and 3; after deleting number 3, one is left.
    EXPECT_EQ(cuenta.Entero(0), 1);
}

// Each length encodes its own reach as Desde × 10 + Hasta: 5-7 has 57 and 10-1 has 101. This lets
// the loop detect data that did not move with its reach during the sort.
TEST_F(Tablas, LeerRenumeraLosRamalesPorDesdeYHasta) {
    InsertaRamal(5, 7, Valor(57.0), "C", Valor(0.013));
    InsertaRamal(1, 2, Valor(12.0), "OVOIDE", Valor(0.014));
    InsertaRamal(2, 5, Valor(25.0), "C", Valor(0.015));
    InsertaRamal(10, 1, Valor(101.0), "C", Valor(0.016)); // 10 va después de 5, no entre 1 y 2
    for (int n : {7, 2, 10, 5, 1})
        InsertaNodo(n, n * 100.0, -n * 1.0);
    Proyecto p;
    // Both flags are raised so that the checks below show that reading the tables lowers them.
    p.camRed = p.acpRed = Verdadero;
    LeeTablasRed(p, db);
    ASSERT_EQ(p.NumRamales, 4);
    const int esperado[][2] = {{1, 2}, {2, 5}, {5, 7}, {10, 1}};
    for (int i = 1; i <= 4; ++i) {
        EXPECT_EQ(p.Desde[i], esperado[i - 1][0]) << i;
        EXPECT_EQ(p.Hasta[i], esperado[i - 1][1]) << i;
        // Los datos de cada ramal viajan con él.
        EXPECT_EQ(p.Longitud[i], Valor(esperado[i - 1][0] * 10.0 + esperado[i - 1][1])) << i;
    }
    EXPECT_EQ(Recorta(p.Nombre[1]), "OVOIDE");
    EXPECT_EQ(p.Nombre[1].size(), 50u);
    EXPECT_EQ(p.NumNodos, Valor(std::int32_t{5}));
    // The nodes were inserted with x = number × 100 and in no order, so this shows that each
    // coordinate followed its vertex when they were sorted.
    for (std::size_t j = 1; j <= 5; ++j)
        EXPECT_EQ(p.XNodo[j], p.NumeroNodo[j] * 100.0);
    EXPECT_EQ(p.NumeroNodo[1], 1);
    EXPECT_EQ(p.NumeroNodo[5], 10);
    EXPECT_EQ(p.camRed, Falso);
    EXPECT_EQ(p.acpRed, Falso);
    // Las matrices de resultados siguen al número de ramales.
    EXPECT_EQ(p.Capacidad.size(), 5u);
}

TEST_F(Tablas, CeldaEnBlancoEsNuloHastaElFicheroYNombreSinBlancosFinales) {
    Proyecto p;
    pruebas::LlenaProyectoCompleto(p);
    // The project keeps names padded to a fixed width. The table must hold just "C", and reading
    // must pad it again.
    p.Nombre[1] = TextoFijo("C   ", LongitudNombreSeccion);
    CargaTablasRed(p, db);
    Sentencia s = db.Prepara(
        "SELECT Nombre, Manning IS NULL, CaudalD IS NULL, Superficie IS NULL FROM Temporal ORDER BY rowid");
    ASSERT_TRUE(s.Paso());
    EXPECT_EQ(s.Texto(0), "C");
    EXPECT_EQ(s.Entero(1), 1); // nulo
    EXPECT_EQ(s.Entero(2), 0);
    ASSERT_TRUE(s.Paso());
    EXPECT_EQ(s.Texto(0), "GALERÍA ñ €");
    EXPECT_EQ(s.Entero(2), 1); // nulo
    EXPECT_EQ(s.Entero(3), 1); // vacío: también NULL

    // Reading into a new project shows that all the data come from the tables and nothing from p.
    Proyecto q;
    LeeTablasRed(q, db);
    ASSERT_EQ(q.NumRamales, 2);
    EXPECT_TRUE(q.Manning[1].EsNulo());
    EXPECT_EQ(q.Nombre[1], TextoFijo("C", LongitudNombreSeccion));
    EXPECT_EQ(q.Nombre[2], p.Nombre[2]);
    // Cada número vuelve con el tipo de la columna y el texto como texto.
    EXPECT_EQ(q.Longitud[1], Valor(120.5));
    // SQLite leaves text in a numeric column as text when it is not a well-formed number, and
    // "0,5" with a comma is not, so it returns unchanged.
    EXPECT_EQ(q.Pendiente[2], Valor("0,5"));
    EXPECT_EQ(q.CLL[2], Valor("€"));

    // En el fichero, Manning del ramal 1 lleva la etiqueta 1. Con los defectos usuales (22 bytes)
    // NumRamales está en 543 y la segunda pasada empieza tras los 2 × 4 bytes de la primera.
    Proyecto usual;
    // The byte positions below only hold if the four typed defaults take their usual 22 bytes, so
    // q receives the ones of a new project.
    NuevoProyectoUsual(usual);
    q.DuracionMinimaDefecto = usual.DuracionMinimaDefecto;
    q.DuracionMaximaDefecto = usual.DuracionMaximaDefecto;
    q.SuperficieMinimaDefecto = usual.SuperficieMinimaDefecto;
    q.ExponenteDefecto = usual.ExponenteDefecto;
    const std::string c = ContenidoFicheroProyecto(q);
    // NumRamales takes 2 bytes from 543, so the first pass starts at 545. Each of the 2 reaches
    // writes two 16-bit ends there, 4 bytes, and the second pass starts at 553.
    const std::size_t segundaPasada = 545 + 2 * 4;
    // Longitud, Tamano y Pendiente son reales de 64 bits (10 bytes con la etiqueta); Nombre, 50.
    const std::size_t manning = segundaPasada + 10 + 50 + 10 + 10;
    // The length 2 is needed because the label contains a zero byte, where a plain C string would
    // end. This first label, 5, marks a 64-bit real and confirms that the start was well
    // calculated.
    EXPECT_EQ(c.substr(segundaPasada, 2), std::string("\x05\x00", 2));
    EXPECT_EQ(c.substr(manning, 2), std::string("\x01\x00", 2));
}

TEST_F(Tablas, CargarYLeerDevuelveLaRed) {
    Proyecto p;
    pruebas::LlenaProyectoCompleto(p);
    // The second reach has to end at a vertex that exists; otherwise the Ramales view would leave
    // it out and count one instead of two.
    p.Hasta[2] = 3;
    p.NumeroNodo[3] = 3;
    CargaTablasRed(p, db);
    EXPECT_EQ(Cuenta("SELECT count(*) FROM Temporal"), 2);
    EXPECT_EQ(Cuenta("SELECT count(*) FROM Ramales"), 2);
    Proyecto q;
    LeeTablasRed(q, db);
    ASSERT_EQ(q.NumRamales, 2);
    for (int i = 1; i <= 2; ++i) {
        EXPECT_EQ(q.Desde[i], p.Desde[i]);
        EXPECT_EQ(q.Hasta[i], p.Hasta[i]);
        EXPECT_EQ(q.Nombre[i], p.Nombre[i]);
        // Empty and null are both stored as NULL, so they come back as null. The comparison treats
        // them as one case on the original side only.
        for (const auto& [a, b] :
             {std::pair{&p.Tiempo, &q.Tiempo}, {&p.CaudalD, &q.CaudalD}, {&p.Tamano, &q.Tamano}})
            EXPECT_EQ((*a)[i].EsNulo() || (*a)[i].EsVacio(), (*b)[i].EsNulo()) << i;
        EXPECT_DOUBLE_EQ(q.Tiempo[i].Numero(), p.Tiempo[i].Numero());
    }
    for (std::size_t j = 1; j <= 3; ++j) {
        EXPECT_EQ(q.XNodo[j], p.XNodo[j]);
        EXPECT_EQ(q.YNodo[j], p.YNodo[j]);
    }

    // Cargar otra vez sustituye, no añade.
    p.DimensionaRamales(1);
    CargaTablasRed(p, db);
    EXPECT_EQ(Cuenta("SELECT count(*) FROM Temporal"), 1);
}

// The project starts full, so the read must replace the old network and not add to it. With no
// reaches the arrays keep just the spare element 0.
TEST_F(Tablas, TemporalVacioDaUnaRedSinRamales) {
    Proyecto p;
    pruebas::LlenaProyectoCompleto(p);
    LeeTablasRed(p, db);
    EXPECT_EQ(p.NumRamales, 0);
    EXPECT_EQ(p.Desde.size(), 1u);
    EXPECT_EQ(p.NumNodos, Valor(std::int32_t{0}));
    EXPECT_EQ(p.LongitudRecorrido.size(), 1u);
}

TEST_F(Tablas, LaCargaEsTodoONada) {
    Proyecto p;
    pruebas::LlenaProyectoCompleto(p);
    CargaTablasRed(p, db);
    // Un fallo al insertar los vértices deshace también los ramales.
    db.Ejecuta("CREATE TRIGGER falla BEFORE INSERT ON Nodos BEGIN SELECT RAISE(ABORT, 'prueba'); END");
    EXPECT_THROW(CargaTablasRed(p, db), ErrorBaseDatos);
    // Loading replaces the old rows, so seeing 2 and 3 again means that the removal was undone
    // too, not only the new insertions.
    EXPECT_EQ(Cuenta("SELECT count(*) FROM Temporal"), 2);
    EXPECT_EQ(Cuenta("SELECT count(*) FROM Nodos"), 3);
}

TEST_F(Tablas, ValoresQueNoSonVerticesSeRechazanSinTocarElProyecto) {
    // 40000 does not fit in the 16 bits of a vertex number.
    InsertaRamal(1, 40000, Valor(1.0), "C", Valor::Nulo());
    Proyecto p;
    pruebas::LlenaProyectoCompleto(p);
    // A full copy taken before the read, to prove that a rejected table leaves no half-read data
    // in the project.
    const Proyecto antes = p;
    try {
        LeeTablasRed(p, db);
        FAIL() << "sin error";
    } catch (const ErrorBaseDatos& e) {
        // The message must let the user find the fault, so it names both the database file and the
        // column.
        EXPECT_NE(std::string(e.what()).find(ruta), std::string::npos) << e.what();
        EXPECT_NE(std::string(e.what()).find("Hasta"), std::string::npos) << e.what();
    }
    EXPECT_TRUE(pruebas::DiferenciasProyecto(antes, p, true).empty());

    // Un real se lleva al entero más cercano, con los medios al par.
    db.Ejecuta("DELETE FROM Temporal");
    InsertaRamal(1, 2, Valor(), "C", Valor());
    // 2.5 lies halfway between 2 and 3, and the even one, 2, is taken.
    db.Ejecuta("UPDATE Temporal SET Hasta = 2.5");
    LeeTablasRed(p, db);
    EXPECT_EQ(p.Hasta[1], 2);
}

// prepara leaves an unusable file at the given path, and detalle is the part of the error message
// that tells this case from the other.
struct CasoBaseInservible {
    const char* nombre;
    std::function<void(const std::string&)> prepara;
    const char* detalle;
};

TEST(TablasBaseDatos, FicheroAjenoOSoloLecturaDaUnMensajeQueLoNombra) {
    const CasoBaseInservible casos[] = {
        {"no es SQLite",
         [](const std::string& r) {
             std::string e;
             EscribeFicheroSeguro(
                 r, "Esto no es una base de datos, sino un texto bastante largo." + std::string(2000, '.'),
                 e);
         },
         "no es una base de datos válida"},
        {"sólo lectura",
         [](const std::string& r) {
             { BaseDatos db(r); }
             // Opening and closing the base first leaves the file there; only then is write
             // permission removed, so reading is allowed and the failure comes from writing.
             std::filesystem::permissions(r, std::filesystem::perms::owner_read |
                                                 std::filesystem::perms::group_read |
                                                 std::filesystem::perms::others_read);
         },
         "sólo lectura"},
    };
    for (const auto& c : casos) {
        CarpetaTemporal carpeta;
        const std::string ruta = carpeta / "Catalogo.mdb";
        c.prepara(ruta);
        // The body runs in a child process and its outcome comes back as an exit state, where 0
        // stands for the lambda returning true.
        const int estado = pruebas::EnProcesoHijo(
            [&] {
                // The error may come from opening, creating the tables or loading, depending on
                // the case, so one try covers all three. Getting through without an exception
                // returns false and fails the test.
                try {
                    BaseDatos db(ruta);
                    CreaTablasTrabajo(db);
                    Proyecto p;
                    NuevoProyectoUsual(p);
                    CargaTablasRed(p, db);
                } catch (const ErrorBaseDatos& e) {
                    const std::string t = e.what();
                    return t.find(ruta) != std::string::npos && t.find(c.detalle) != std::string::npos;
                }
                return false;
            },
            true);
        EXPECT_EQ(estado, 0) << c.nombre;
    }
}

} // namespace
} // namespace zuv
