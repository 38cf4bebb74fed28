/*
 * Checks the operations that create, rewrite, delete, read and list catalogue sections, working on
 * a SQLite file in a temporary folder. A section is one row in Secciones plus a set of rows in
 * each table of TablasVector, tied by Ref on one side and Referencia on the other, so the tests
 * look at both sides after a change. Refusals and errors show up as a failed result and a message
 * kept in dialogos_, which accumulates over one test.
 */
#include <gtest/gtest.h>

#include <chrono>
#include <cmath>
#include <sqlite3.h>

#include "nucleo/base/numeros.h"
#include "nucleo/catalogo/catalogo.h"
#include "nucleo/catalogo/esquema.h"
#include "nucleo/catalogo/operaciones.h"
#include "tests/comun/carpeta_temporal.h"
#include "tests/comun/dialogos_guion.h"

namespace zuv {
namespace {

using pruebas::CarpetaTemporal;
using pruebas::DialogosGuion;

// Filas de un vector de una referencia.
int FilasDe(BaseDatos& db, const TablaVector& t, std::int64_t ref) {
    // SQLite cannot bind a table name as a parameter, so it goes into the text, where a name with
    // a space such as Vector Calados needs quoting. The reference is a value and is bound.
    auto s = db.Prepara("SELECT count(*) FROM " + Cita(t.tabla) + " WHERE Referencia = ?1");
    s.Enlaza(1, ref);
    s.Paso();
    return static_cast<int>(s.Entero(0));
}

int Secciones(BaseDatos& db) {
    auto s = db.Prepara("SELECT count(*) FROM Secciones");
    s.Paso();
    return static_cast<int>(s.Entero(0));
}

// Sección de prueba: un círculo de diámetro d con ese nombre, como la deja el editor.
SeccionCatalogo Circulo(const std::string& nombre, double d) {
    VectorParametrosSeccion p{};
    p[1] = d;
    auto s = SeccionCalculada(nombre, SeccionCircular, p);
    // Tests compare vectors read back with this copy by exact equality, so it is rounded before it
    // is stored.
    RedondeaComoEditor(s);
    return s;
}

// GoogleTest builds a new fixture for each test, so references and messages start afresh. Members
// are destroyed in reverse order: db_ goes before dir_, so the database can close while its folder
// still exists.
class Operaciones : public ::testing::Test {
  protected:
    void SetUp() override {
        db_ = AbreCatalogo(dir_ / "Catalogo.mdb");
        db_->Ejecuta("DELETE FROM Secciones");
    }
    CarpetaTemporal dir_;
    std::unique_ptr<BaseDatos> db_;
    DialogosGuion dialogos_;
};

TEST_F(Operaciones, PrimeraReferenciaYReferenciaReutilizada) {
    EXPECT_EQ(SiguienteReferencia(*db_), 1);
    EXPECT_EQ(NuevaSeccion(*db_, Circulo("A", 1), dialogos_), 1);
    EXPECT_EQ(NuevaSeccion(*db_, Circulo("B", 2), dialogos_), 2);
    // The next number is one above the highest in use: with 1 and 2 taken it is 3, and once B is
    // gone it is 2 again.
    EXPECT_EQ(SiguienteReferencia(*db_), 3);
    // Se borra la de mayor referencia y la nueva hereda su número, con sus propias filas.
    EXPECT_EQ(BorraSeccion(*db_, "B", dialogos_), 1);
    EXPECT_EQ(NuevaSeccion(*db_, Circulo("C2", 3), dialogos_), 2);
    // Rows left over from B would show here as a higher count, for example 202 widths instead of
    // 101.
    for (const auto& t : TablasVector)
        EXPECT_EQ(FilasDe(*db_, t, 2), t.elementos) << t.tabla;
    SeccionCatalogo s;
    ASSERT_TRUE(LeeSeccion(*db_, "C2", s));
    EXPECT_EQ(s.yMax, 3);
    EXPECT_EQ(s.p[1], 3);
    EXPECT_TRUE(dialogos_.mensajes.empty());
}

TEST_F(Operaciones, FilasHuerfanasNoSeLeenComoDeLaNueva) {
    // Filas de vector sin sección (de un catálogo viejo) con la referencia que tocará.
    db_->Ejecuta("INSERT INTO \"Vector Calados\" (Referencia, Calado) VALUES (1, 99), (1, 98)");
    ASSERT_EQ(NuevaSeccion(*db_, Circulo("A", 1), dialogos_), 1);
    SeccionCatalogo s;
    ASSERT_TRUE(LeeSeccion(*db_, "A", s));
    // A 1 m circle has its depths one hundredth apart, 0 and then 0.01. Had the orphan rows been
    // read first, these would be 99 and 98.
    EXPECT_EQ(s.yh[1], 0);
    EXPECT_EQ(s.yh[2], 0.01);
    // 101 and not 103: the two orphan rows are gone, not just skipped when reading.
    EXPECT_EQ(FilasDe(*db_, VectorCalados, 1), 101);
}

TEST_F(Operaciones, NombreNormalizadoYRepetido) {
    ASSERT_EQ(NuevaSeccion(*db_, Circulo("  colector ñandú  ", 1), dialogos_), 1);
    const auto filas = FilasCatalogo(*db_);
    ASSERT_EQ(filas.size(), 1u);
    EXPECT_EQ(filas[0].Nombre, "COLECTOR ÑANDÚ");
    EXPECT_TRUE(filas[0].Editable);
    EXPECT_EQ(filas[0].Descripcion, ""); // el programa no escribe descripciones

    // La misma en otra forma se rechaza con su mensaje y no escribe nada.
    EXPECT_EQ(NuevaSeccion(*db_, Circulo("Colector Ñandú ", 2), dialogos_), 0);
    ASSERT_EQ(dialogos_.mensajes.size(), 1u);
    EXPECT_EQ(dialogos_.mensajes[0].texto, "El nombre de la sección ya existe: COLECTOR ÑANDÚ");
    EXPECT_EQ(dialogos_.mensajes[0].botones, Botones::Aceptar);
    EXPECT_EQ(Secciones(*db_), 1);
    // The refused section would have taken reference 2, so no rows there means that nothing of it
    // was left behind.
    EXPECT_EQ(FilasDe(*db_, VectorAreas, 2), 0);

    // Un nombre de más de 50 caracteres se guarda con los 50 primeros; uno vacío no se guarda.
    const std::string largo(60, 'x');
    ASSERT_NE(NuevaSeccion(*db_, Circulo(largo, 1), dialogos_), 0);
    EXPECT_TRUE(ExisteSeccion(*db_, std::string(50, 'X')));
    EXPECT_EQ(NuevaSeccion(*db_, Circulo("   ", 1), dialogos_), 0);
    EXPECT_EQ(Secciones(*db_), 2);
}

// Quotes would end a literal or an identifier if the name were pasted into the SQL. Each name goes
// through the full cycle of create, find, repeat, rewrite, read and delete, so these operations
// have to treat it as plain data.
TEST_F(Operaciones, NombresConComillasComoCualquierOtro) {
    for (const std::string nombre :
         {"D'ALEMBERT", "\"OVO\"", "A' OR '1'='1", "X\"); DROP TABLE Secciones; --"}) {
        SCOPED_TRACE(nombre);
        const auto ref = NuevaSeccion(*db_, Circulo(nombre, 1.5), dialogos_);
        ASSERT_NE(ref, 0);
        EXPECT_TRUE(ExisteSeccion(*db_, nombre));
        EXPECT_EQ(NuevaSeccion(*db_, Circulo(nombre, 1), dialogos_), 0); // repetido
        auto otra = Circulo(nombre, 2);
        EXPECT_TRUE(ReescribeSeccion(*db_, ref, otra, dialogos_));
        SeccionCatalogo s;
        ASSERT_TRUE(LeeSeccion(*db_, nombre, s));
        // Three diameters tell the writes apart: 1.5 was stored first, 1 was refused as a repeat
        // and 2 came with the rewrite.
        EXPECT_EQ(s.yMax, 2);
        EXPECT_EQ(BorraSeccion(*db_, nombre, dialogos_), 1);
        EXPECT_FALSE(ExisteSeccion(*db_, nombre));
        for (const auto& t : TablasVector)
            EXPECT_EQ(FilasDe(*db_, t, ref), 0);
    }
    EXPECT_TRUE(db_->ExisteTabla("Secciones"));
}

TEST_F(Operaciones, ReescribirEnSuSitio) {
    ASSERT_EQ(NuevaSeccion(*db_, Circulo("A", 1), dialogos_), 1);
    ASSERT_EQ(NuevaSeccion(*db_, Circulo("B", 1), dialogos_), 2);
    // Se cambia A por un marco de otro nombre: mismas filas, en su orden, con los valores nuevos.
    VectorParametrosSeccion p{};
    p[1] = 2, p[2] = 3, p[3] = 0.2, p[4] = 0.3;
    auto marco = SeccionCalculada("  marco nuevo", SeccionMarco, p);
    RedondeaComoEditor(marco);
    ASSERT_TRUE(ReescribeSeccion(*db_, 1, marco, dialogos_));
    EXPECT_FALSE(ExisteSeccion(*db_, "A"));
    SeccionCatalogo s;
    ASSERT_TRUE(LeeSeccion(*db_, "MARCO NUEVO", s));
    EXPECT_EQ(s.Ref, 1);
    EXPECT_EQ(s.tipo, SeccionMarco);
    EXPECT_EQ(s.yMax, marco.yMax);
    EXPECT_EQ(s.Ahll, marco.Ahll);
    // Comparing whole vectors also checks the order of the rows, which a count cannot see.
    EXPECT_EQ(s.p, marco.p);
    EXPECT_EQ(s.yh, marco.yh);
    EXPECT_EQ(s.Arh23, marco.Arh23);
    EXPECT_EQ(s.bAncho, marco.bAncho);
    for (const auto& t : TablasVector)
        EXPECT_EQ(FilasDe(*db_, t, 1), t.elementos);
    // B no cambia.
    SeccionCatalogo b;
    ASSERT_TRUE(LeeSeccion(*db_, "B", b));
    EXPECT_EQ(b.tipo, SeccionCircular);
    EXPECT_EQ(b.yMax, 1);
}

TEST_F(Operaciones, ReescribirRechazaNombreAjenoYReferenciaQueNoExiste) {
    ASSERT_EQ(NuevaSeccion(*db_, Circulo("A", 1), dialogos_), 1);
    ASSERT_EQ(NuevaSeccion(*db_, Circulo("B", 1), dialogos_), 2);
    // Conservar su propio nombre vale; tomar el de otra no.
    EXPECT_TRUE(ReescribeSeccion(*db_, 1, Circulo("a", 3), dialogos_));
    EXPECT_FALSE(ReescribeSeccion(*db_, 1, Circulo("b", 3), dialogos_));
    ASSERT_EQ(dialogos_.mensajes.size(), 1u);
    EXPECT_EQ(dialogos_.mensajes[0].texto, "El nombre de la sección ya existe: B");
    // Z is a free name, so this refusal comes from the reference: 9 has no row, and rewriting must
    // not create one.
    EXPECT_FALSE(ReescribeSeccion(*db_, 9, Circulo("Z", 3), dialogos_));
    EXPECT_EQ(dialogos_.mensajes.size(), 2u);
    EXPECT_FALSE(ExisteSeccion(*db_, "Z"));
    SeccionCatalogo s;
    ASSERT_TRUE(LeeSeccion(*db_, "A", s));
    EXPECT_EQ(s.yMax, 3);
}

TEST_F(Operaciones, ReescribirCompletaUnaSeccionDanada) {
    ASSERT_EQ(NuevaSeccion(*db_, Circulo("A", 1), dialogos_), 1);
    // Faltan filas al final de un vector.
    db_->Ejecuta("DELETE FROM \"Vector Anchos\" WHERE rowid IN (SELECT rowid FROM \"Vector Anchos\" "
                 "WHERE Referencia = 1 ORDER BY rowid DESC LIMIT 30)");
    ASSERT_EQ(FilasDe(*db_, VectorAnchos, 1), 71);
    const auto nueva = Circulo("A", 2);
    // Updating the 71 rows that remain would leave the vector short, so rewriting has to supply
    // the missing 30 too.
    ASSERT_TRUE(ReescribeSeccion(*db_, 1, nueva, dialogos_));
    SeccionCatalogo s;
    ASSERT_TRUE(LeeSeccion(*db_, "A", s));
    EXPECT_EQ(s.bAncho, nueva.bAncho);
}

// Only the deletions by name at the start go through BorraSeccion. The others are plain SQL, so
// the schema itself has to remove the vector rows, and since SQLite views are read-only, the view
// needs an INSTEAD OF trigger.
TEST_F(Operaciones, BorrarQuitaLasFilasDeVectoresPorCualquierCamino) {
    ASSERT_EQ(NuevaSeccion(*db_, Circulo("A", 1), dialogos_), 1);
    ASSERT_EQ(NuevaSeccion(*db_, Circulo("B", 1), dialogos_), 2);
    ASSERT_EQ(NuevaSeccion(*db_, Circulo("C", 1), dialogos_), 3);
    EXPECT_EQ(BorraSeccion(*db_, "a", dialogos_), 1);
    EXPECT_EQ(BorraSeccion(*db_, "NO HAY", dialogos_), 0);
    // La rejilla del explorador borra a través de la vista.
    db_->Prepara("DELETE FROM TiposSecciones WHERE Nombre = ?1").Enlaza(1, std::string("B")).Ejecuta();
    // Y un borrado directo de la tabla también se lleva los vectores.
    db_->Ejecuta("DELETE FROM Secciones WHERE Ref = 3");
    EXPECT_EQ(Secciones(*db_), 0);
    for (const auto& t : TablasVector)
        for (const std::int64_t ref : {1, 2, 3})
            EXPECT_EQ(FilasDe(*db_, t, ref), 0) << t.tabla << " " << ref;
}

TEST_F(Operaciones, FilasDelExploradorYDelListado) {
    // El explorador sólo lista circulares, marcos y por anchos, por nombre.
    VectorParametrosSeccion p{};
    p[1] = 1.5, p[2] = 1;
    auto ovoide = SeccionCalculada("OVO", SeccionOvoide, p);
    // Clearing p between sections keeps one from inheriting parameters of the previous one, such
    // as p[5] and p[6] of the gallery.
    p = {};
    p[1] = 2, p[2] = 2, p[5] = 0.4, p[6] = 0.3;
    auto galeria = SeccionCalculada("GAL", SeccionGaleria, p);
    p = {};
    p[1] = 1, p[2] = 1;
    auto marco = SeccionCalculada("MARCO", SeccionMarco, p);
    for (const auto* s : {&ovoide, &galeria, &marco})
        ASSERT_NE(NuevaSeccion(*db_, *s, dialogos_), 0);
    ASSERT_NE(NuevaSeccion(*db_, Circulo("ZETA", 1), dialogos_), 0);
    ASSERT_NE(NuevaSeccion(*db_, Circulo("ALFA", 1), dialogos_), 0);

    std::vector<std::string> explorador;
    for (const auto& f : FilasExplorador(*db_))
        explorador.push_back(f.Nombre);
    EXPECT_EQ(explorador, (std::vector<std::string>{"ALFA", "MARCO", "ZETA"}));

    std::vector<std::string> listado;
    for (const auto& f : FilasCatalogo(*db_))
        listado.push_back(f.Nombre);
    // The full listing keeps the order of creation and leaves no type out; ZETA, stored before
    // ALFA, tells this order from the one by name.
    EXPECT_EQ(listado, (std::vector<std::string>{"OVO", "GAL", "MARCO", "ZETA", "ALFA"}));

    const auto filas = FilasCatalogo(*db_);
    EXPECT_EQ(filas[1].Tipo, SeccionGaleria);
    EXPECT_EQ(filas[1].Tamano, 2);
    EXPECT_DOUBLE_EQ(filas[1].CaladoMaximo, Redondea(2.7, 5));
}

TEST_F(Operaciones, BaseDeDatosBloqueadaDaUnMensajeQueNombraElFichero) {
    ASSERT_EQ(NuevaSeccion(*db_, Circulo("A", 1), dialogos_), 1);
    // Otra conexión retiene la escritura: la nuestra no puede escribir.
    sqlite3* otra = nullptr;
    ASSERT_EQ(sqlite3_open((dir_ / "Catalogo.mdb").c_str(), &otra), SQLITE_OK);
    ASSERT_EQ(sqlite3_exec(otra, "BEGIN EXCLUSIVE", nullptr, nullptr, nullptr), SQLITE_OK);
    // SQLite waits up to about 50 ms for the lock before reporting that the database is busy,
    // which keeps the three failing calls short.
    sqlite3_busy_timeout(db_->Conexion(), 50);
    EXPECT_EQ(NuevaSeccion(*db_, Circulo("B", 1), dialogos_), 0);
    EXPECT_FALSE(ReescribeSeccion(*db_, 1, Circulo("A", 2), dialogos_));
    EXPECT_EQ(BorraSeccion(*db_, "A", dialogos_), 0);
    // One message per failed operation. The results 0 and false are the same as for a refusal, so
    // the message is what gives the cause.
    ASSERT_EQ(dialogos_.mensajes.size(), 3u);
    for (const auto& m : dialogos_.mensajes) {
        EXPECT_EQ(m.titulo, "ERROR:");
        EXPECT_NE(m.texto.find(dir_ / "Catalogo.mdb"), std::string::npos) << m.texto;
    }
    // The lock has to be released before the reads below, and the connection closed before the
    // fixture is torn down.
    sqlite3_exec(otra, "ROLLBACK", nullptr, nullptr, nullptr);
    sqlite3_close(otra);
    // Nada ha cambiado.
    SeccionCatalogo s;
    ASSERT_TRUE(LeeSeccion(*db_, "A", s));
    EXPECT_EQ(s.yMax, 1);
    EXPECT_FALSE(ExisteSeccion(*db_, "B"));
}

} // namespace
} // namespace zuv
