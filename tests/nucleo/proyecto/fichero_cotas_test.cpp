// El fichero de cotas junto al proyecto: va y vuelve entero con cada guardado, no existe en un
// proyecto que no lo necesita y, dañado, no impide abrir el proyecto ni se pierde al guardarlo.
#include <gtest/gtest.h>

#include <cmath>
#include <filesystem>
#include <functional>
#include <limits>

#include "nucleo/proyecto/archivo.h"
#include "nucleo/proyecto/basedatos.h"
#include "nucleo/proyecto/fichero_cotas.h"
#include "nucleo/proyecto/ficheros.h"
#include "tests/comun/carpeta_temporal.h"
#include "tests/comun/dialogos_guion.h"
#include "tests/comun/proyecto_prueba.h"

namespace zuv {
namespace {

using pruebas::CarpetaTemporal;
using pruebas::DialogosGuion;

// A failed read marks the test as failed but still returns what was read. ASSERT_TRUE can't be
// used here because it needs a function that returns void.
std::string Lee(const std::string& ruta) {
    std::string c, e;
    EXPECT_TRUE(LeeFicheroEntero(ruta, c, e)) << ruta << ": " << e;
    return c;
}

// The ASSERT only leaves this helper: after a failed write the caller carries on, with the failure
// already recorded.
void Escribe(const std::string& ruta, const std::string& contenido) {
    std::string e;
    ASSERT_TRUE(EscribeFicheroSeguro(ruta, contenido, e)) << ruta << ": " << e;
}

// Built afresh on each call, so a test can change its copy and still compare against the same
// values. The damage cases rely on these contents: vertex 2, SoleraDesague and the two ramales
// have to exist for their UPDATE statements to touch anything.
DatosCotas CotasDePrueba() {
    DatosCotas c;
    c.Terreno = {{1, 105.25}, {2, 103.5}, {3, 101.0}};
    c.SoleraDesague = 98.75;
    c.RecubrimientoMinimo = std::nullopt; // en blanco: no se comprueba
    c.ProfundidadMaxima = 4.5;
    c.SobreanchoZanja = 0.4;
    c.PendienteTerreno = true;
    c.Intencion[{1, 2}] = {true, false, 0.6, 0};
    c.Intencion[{2, -3}] = {true, true, 0.8, 0.35};
    return c;
}

// The project and its .ZCT sit in the root of the temporary folder, while the program folder is a
// subfolder, so saved files and working files never share a directory.
class FicheroCotas : public ::testing::Test {
  protected:
    CarpetaTemporal carpeta;
    DialogosGuion dialogos;

    std::string Programa() const { return carpeta.Ruta() + "programa/"; }
    std::string Ruta() const { return carpeta.Ruta() + "P.ZUV"; }
    std::string Lado() const { return carpeta.Ruta() + "P.ZCT"; }

    void SetUp() override { std::filesystem::create_directories(Programa()); }

    // FijaDirAplicacion goes first, before DirTrabajo is used to place the three working files.
    // Each of these contains just its own name, so two calls give projects with the same content
    // and their saved files can be compared byte by byte.
    Proyecto Completo() const {
        Proyecto p;
        FijaDirAplicacion(p, Programa());
        pruebas::LlenaProyectoCompleto(p);
        for (const char* n : {"TMP.MEN", "TMP.TXT", "TMP.HID"})
            Escribe(p.DirTrabajo + n, n);
        return p;
    }

    // Messages go to the caller's d rather than to the fixture's dialogos, so a test can count
    // those of the opening apart from those of earlier saves.
    Proyecto Abre(DialogosGuion& d) const {
        Proyecto q;
        FijaDirAplicacion(q, Programa());
        EXPECT_TRUE(AbrirProyecto(q, Ruta(), d));
        return q;
    }
};

TEST_F(FicheroCotas, VaYVuelveConElProyectoYElZuvNoCambia) {
    Proyecto sin = Completo();
    ASSERT_TRUE(GuardarProyecto(sin, Ruta(), dialogos));
    const std::string zuvSin = Lee(Ruta());
    EXPECT_FALSE(ExisteFichero(Lado())) << "un proyecto sin cotas no lleva fichero de cotas";

    Proyecto con = Completo();
    con.Cotas = CotasDePrueba();
    ASSERT_TRUE(GuardarProyecto(con, Ruta(), dialogos));
    // Both saves go to the same path from equal projects that differ only in Cotas, so any
    // difference in bytes would mean that the cotas had leaked into the .ZUV.
    EXPECT_EQ(Lee(Ruta()), zuvSin);
    ASSERT_TRUE(ExisteFichero(Lado()));

    DialogosGuion d;
    const Proyecto q = Abre(d);
    EXPECT_TRUE(d.mensajes.empty());
    EXPECT_EQ(q.Cotas, CotasDePrueba());
    EXPECT_TRUE(q.CotasRechazadas.empty());

    // Guardar como: el fichero de cotas va con el proyecto nuevo.
    Proyecto r = q;
    const std::string otro = carpeta.Ruta() + "Otro.ZUV";
    ASSERT_TRUE(GuardarProyecto(r, otro, dialogos));
    DatosCotas leidas;
    std::string error;
    // Read straight from the file, without AbrirProyecto, to check what the save left on disk.
    ASSERT_TRUE(LeeFicheroCotas(carpeta.Ruta() + "Otro.ZCT", leidas, error)) << error;
    EXPECT_EQ(leidas, CotasDePrueba());

    // Quitar todas las cotas quita el fichero al guardar.
    r.Cotas = DatosCotas();
    // The previous save left Otro.ZCT in place, so its absence now proves that saving empty cotas
    // deletes the file, not merely that none was created.
    ASSERT_TRUE(GuardarProyecto(r, otro, dialogos));
    EXPECT_FALSE(ExisteFichero(carpeta.Ruta() + "Otro.ZCT"));
}

TEST_F(FicheroCotas, AbrirOtroProyectoNoSeQuedaConLasCotasDelAnterior) {
    Proyecto con = Completo();
    con.Cotas = CotasDePrueba();
    ASSERT_TRUE(GuardarProyecto(con, Ruta(), dialogos));
    Proyecto sin = Completo();
    const std::string otro = carpeta.Ruta() + "Sin.ZUV";
    ASSERT_TRUE(GuardarProyecto(sin, otro, dialogos));

    DialogosGuion d;
    Proyecto q = Abre(d);
    ASSERT_EQ(q.Cotas, CotasDePrueba());
    // The same q is reused on purpose: it still holds the first project's cotas, in memory and in
    // the work folder, and Sin.ZUV has no .ZCT to overwrite them.
    ASSERT_TRUE(AbrirProyecto(q, otro, d));
    EXPECT_EQ(q.Cotas, DatosCotas());
    EXPECT_FALSE(ExisteFichero(q.DirTrabajo + TrabajoCotas)) << "la copia de trabajo era del anterior";
}

// Modifica con SQL un fichero de cotas bueno.
std::function<void(const std::string&)> ConSql(const std::string& sql) {
    // The text is captured by copy because the function is kept in the table of cases and runs
    // after the parameter is gone.
    return [sql](const std::string& ruta) {
        BaseDatos db(ruta);
        db.Ejecuta(sql);
    };
}

struct CasoDanado {
    const char* nombre;
    std::function<void(const std::string&)> dana;
    const char* motivo; // parte del mensaje
};

TEST_F(FicheroCotas, DanadoSeAvisaSeAbreSinElYNoSePierdeAlGuardar) {
    // The out-of-range numbers would look valid if narrowed: 5000000000 cut to 32 bits is
    // 705032704, and 70000 cut to 16 bits is 4464. The UPDATE on Ramales has no WHERE, so it
    // changes both rows, which stay distinct by their first vertex (1 and 2).
    const CasoDanado casos[] = {
        {"no es una base de datos", [](const std::string& r) { Escribe(r, std::string(3000, 'x')); },
         "no es una base de datos"},
        {"cortado", [](const std::string& r) { std::filesystem::resize_file(r, 1500); }, ""},
        {"de una versión posterior", ConSql("UPDATE Formato SET version = 2"), "versión posterior"},
        {"sin versión", ConSql("DELETE FROM Formato"), "versión"},
        {"sin una tabla", ConSql("DROP TABLE Ramales"), "Falta la tabla Ramales"},
        {"otra base de datos", ConSql("DROP TABLE Formato; CREATE TABLE X (a)"), "Falta la tabla Formato"},
        {"cota que no es un número", ConSql("UPDATE Vertices SET cota = 'alta' WHERE numero = 2"),
         "vértice 2"},
        {"vértice fuera de rango", ConSql("UPDATE Vertices SET numero = 5000000000 WHERE numero = 2"),
         "5000000000"},
        {"ramal fuera de rango", ConSql("UPDATE Ramales SET hasta = 70000"), "vértices que no valen"},
        {"valor que no es un número",
         ConSql("UPDATE Valores SET valor = x'00' WHERE nombre = 'SoleraDesague'"), "SoleraDesague"},
    };
    for (const auto& c : casos) {
        SCOPED_TRACE(c.nombre);
        Proyecto con = Completo();
        con.Cotas = CotasDePrueba();
        ASSERT_TRUE(GuardarProyecto(con, Ruta(), dialogos));
        const std::string zuv = Lee(Ruta());
        c.dana(Lado());
        // Taken after the damage and before opening, so the later comparison shows whether opening
        // or saving touched the file.
        const std::string danado = Lee(Lado());

        DialogosGuion d;
        Proyecto q = Abre(d);
        // An ASSERT, since the following lines index mensajes[0].
        ASSERT_EQ(d.mensajes.size(), 1u);
        EXPECT_EQ(d.mensajes[0].titulo, "AVISO:");
        EXPECT_NE(d.mensajes[0].texto.find("No se pueden usar las cotas del proyecto"), std::string::npos);
        EXPECT_NE(d.mensajes[0].texto.find(c.motivo), std::string::npos) << d.mensajes[0].texto;
        EXPECT_EQ(q.Cotas, DatosCotas());
        EXPECT_EQ(q.NumRamales, 2) << "el proyecto se abre";
        EXPECT_EQ(q.wKalOK, Verdadero) << "con sus resultados";

        // Guardar sin cotas nuevas deja el fichero dañado como estaba y el .ZUV igual.
        ASSERT_TRUE(GuardarProyecto(q, Ruta(), d));
        EXPECT_EQ(Lee(Lado()), danado);
        EXPECT_EQ(Lee(Ruta()), zuv);
        // Con cotas nuevas se sustituye.
        q.Cotas.SoleraDesague = 50.0;
        ASSERT_TRUE(GuardarProyecto(q, Ruta(), d));
        DatosCotas leidas;
        std::string error;
        ASSERT_TRUE(LeeFicheroCotas(Lado(), leidas, error)) << error;
        EXPECT_EQ(leidas.SoleraDesague, 50.0);
        // Each case starts without a .ZCT, so the good file it damages is one written by its own
        // save.
        BorraFichero(Lado());
    }
}

TEST_F(FicheroCotas, ValoresRarosPeroValidos) {
    // Un valor que no se conoce (de una versión posterior del mismo formato) se ignora; un
    // sobreancho negativo no vale y queda el usual.
    Proyecto con = Completo();
    con.Cotas = CotasDePrueba();
    ASSERT_TRUE(GuardarProyecto(con, Ruta(), dialogos));
    {
        BaseDatos db(Lado());
        // Both statements run in one call, and db goes out of scope before the project is opened.
        // Unlike a value that isn't a number, which rejects the whole file, these two leave the
        // rest usable and raise no message.
        db.Ejecuta("INSERT INTO Valores VALUES ('Futuro', 3); UPDATE Valores SET valor = -1 WHERE nombre = "
                   "'SobreanchoZanja'");
    }
    DialogosGuion d;
    const Proyecto q = Abre(d);
    EXPECT_TRUE(d.mensajes.empty());
    // Only one field is changed from the sample, 0.4 to the usual value, so the comparison also
    // proves that the unknown 'Futuro' row disturbed nothing else.
    DatosCotas esperadas = CotasDePrueba();
    esperadas.SobreanchoZanja = SobreanchoZanjaUsual;
    EXPECT_EQ(q.Cotas, esperadas);
}

} // namespace
} // namespace zuv
