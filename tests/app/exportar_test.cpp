// La orden "Exportar resultados": observación, diálogo, pregunta de sobrescribir, fichero y avisos.
#include <filesystem>
#include <fstream>

#include "app/orden_exportar.h"
#include "nucleo/proyecto/ficheros.h"
#include "tests/app/principal_prueba.h"

namespace zuv::pruebas {
namespace {

namespace fs = std::filesystem;

// Starts each test with a new project whose flags say that it is calculated, without running a
// calculation. That is enough for the export because the project has no branches and only the
// header is written.
class PruebaExportar : public PruebaPrincipal {
  protected:
    void SetUp() override {
        PruebaPrincipal::SetUp();
        fs::create_directories(carpeta / "Proyectos");
        Pulsa(w->Mnu_Arc_Nuevo);
        // Un cálculo completo que corresponde a los datos.
        Proyecto& p = w->P();
        p.hKal = p.hKalTot = p.wKalOK = Verdadero;
        // The menu is updated after the flags are set, because its state depends on them.
        w->ActualizaMenuResultados();
        w->Mnu_Res_Exp->setVisible(true);
        // Messages from the preparation are dropped so that the tests can count from zero.
        d.mensajes.clear();
    }
    // Returns an empty string when the file cannot be read; the comparison in the test then fails
    // and shows it.
    std::string Contenido(const std::string& ruta) {
        std::string c, e;
        LeeFicheroEntero(ruta, c, e);
        return c;
    }
};

TEST_F(PruebaExportar, DialogoConElNombreDelProyecto) {
    // An empty optional stands for a cancelled dialog.
    d.ficheros = {std::nullopt};
    Pulsa(w->Mnu_Res_Exp);
    ASSERT_EQ(d.elecciones.size(), 1u);
    const ElegirFichero& e = d.elecciones[0];
    EXPECT_EQ(e.titulo, "Exporta resultados a fichero de texto");
    EXPECT_EQ(e.carpeta, carpeta.Ruta() + "Proyectos/");
    // The caption has no extension here, so NombreProyecto takes "ecto" from "ZUV - Nuevo
    // Proyecto"; with no separator in it, the rest stays whole.
    EXPECT_EQ(e.nombre, "ZUV - Nuevo Proy");
    EXPECT_EQ(e.filtro.descripcion, "Fichero texto (*.asc)");
    EXPECT_EQ(e.filtro.patron, "*.asc");
    EXPECT_EQ(e.extension, "asc");
    // Cancelado: nada más.
    EXPECT_TRUE(d.mensajes.empty());
}

TEST_F(PruebaExportar, ObservaAntesCuandoLosResultadosNoCorresponden) {
    // Each flag adds one sentence to the observation: changed project data and changes in open
    // windows.
    w->P().camDatProy = Verdadero;
    w->P().camGen = Verdadero;
    d.ficheros = {std::nullopt};
    // La entrada está desactivada con cambios en los datos; la orden en sí observa igual.
    ExportarResultados(*w);
    // The single message proves that the observation comes before the dialog, since cancelling
    // ends the order without another one.
    ASSERT_EQ(d.mensajes.size(), 1u);
    EXPECT_EQ(d.mensajes[0].titulo, "OBSERVACION SOBRE LOS RESULTADOS DISPONIBLES:");
    EXPECT_EQ(d.mensajes[0].texto,
              "\rNo tienen en cuenta las modificaciones realizadas en los datos del proyecto.\r"
              "No tienen en cuenta las modificaciones realizadas en las ventanas actualmente "
              "abiertas.");
}

TEST_F(PruebaExportar, FicheroQueYaExiste) {
    const std::string ruta = carpeta / "Proyectos/Red.asc";
    const struct {
        Respuesta respuesta;
        bool escribe;
    } tabla[] = {{Respuesta::No, false}, {Respuesta::Cancelar, false}, {Respuesta::Si, true}};
    for (const auto& f : tabla) {
        // The old contents are restored for each answer, so that a case does not depend on what
        // the previous one wrote.
        std::ofstream(ruta) << "anterior";
        d.mensajes.clear();
        d.ficheros = {ruta};
        d.respuestas = {f.respuesta};
        Pulsa(w->Mnu_Res_Exp);
        ASSERT_GE(d.mensajes.size(), 1u);
        EXPECT_EQ(d.mensajes[0].texto, "El fichero\r" + ruta + "\r ya existe.\r¿Desea sobreescribirlo?");
        EXPECT_EQ(d.mensajes[0].botones, Botones::SiNoCancelar);
        // For "No" and "Cancelar" the question is the only message and the file keeps its old
        // text.
        if (!f.escribe) {
            EXPECT_EQ(d.mensajes.size(), 1u);
            EXPECT_EQ(Contenido(ruta), "anterior");
            continue;
        }
        // The question and the final notice; with the results up to date there is no observation
        // before them.
        ASSERT_EQ(d.mensajes.size(), 2u);
        EXPECT_EQ(d.mensajes[1].titulo, "OBSERVACION:");
        EXPECT_EQ(d.mensajes[1].texto,
                  "Los datos han quedado guardados en formato ASCII con campos de ancho fijo (de "
                  "10 caracteres) en el fichero: " +
                      ruta);
        // Cabecera de 250 caracteres y nada más: el proyecto no tiene ramales.
        const std::string c = Contenido(ruta);
        // 250 characters of header plus CR LF make 252 bytes. With no branches the loop in the
        // export never runs.
        EXPECT_EQ(c.size(), 252u);
        EXPECT_EQ(c.substr(250), "\r\n");
    }
}

// Two ways for the opening to fail: the folder does not exist, or the path is itself a folder.
// Neither is a regular file, so the overwrite question is not asked in either case.
TEST_F(PruebaExportar, FicheroQueNoSePuedeEscribir) {
    fs::create_directories(carpeta / "Proyectos/una-carpeta.asc");
    // Both choices are queued outside the loop, one for each round, while messages and beeps are
    // reset in every round.
    d.ficheros = {carpeta / "Proyectos/no-existe/Red.asc", carpeta / "Proyectos/una-carpeta.asc"};
    d.respuestas = {Respuesta::Si};
    for (int i = 0; i < 2; ++i) {
        d.mensajes.clear();
        d.pitidos = 0;
        Pulsa(w->Mnu_Res_Exp);
        ASSERT_FALSE(d.mensajes.empty());
        EXPECT_EQ(d.pitidos, 1);
        // rfind with position 0 can only match at the start, so this checks the beginning of the
        // message and allows further text after it.
        EXPECT_EQ(d.mensajes.back().texto.rfind("Error durante la exportación.\rEfectuar el cálculo.", 0),
                  0u);
        EXPECT_EQ(d.mensajes.back().botones, Botones::Aceptar);
    }
}

} // namespace
} // namespace zuv::pruebas
