// Las órdenes de "&Archivo" y el cálculo con las ventanas de datos de verdad.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

#include "nucleo/proyecto/archivo.h"
#include "tests/ventanas/datos/datos_prueba.h"

namespace zuv::pruebas {
namespace {

// Drives the New, Save, Open and Close project entries through the real data windows and checks
// both the visible windows and the project behind them. Each test scripts the dialogs through d:
// file names and answers go in before the entry is pressed, and the messages are read afterwards.
// Writing the template first changes what New does, since without it New reports an error and also
// opens the default values window. Text typed in the boxes reaches the file only through Save, so
// the save test reads the file back into a second Proyecto.
class PruebaOrdenesDatos : public PruebaDatos {
  protected:
    void SetUp() override {
        PruebaDatos::SetUp();
        // Sin proyecto abierto, como al arrancar.
        w->FijaCaption("ZUV");
        w->MuestraMenusProyecto(false, false);
        // Both the template and Alto.ZUV are saved below this folder, so it has to exist before
        // any test body runs.
        std::filesystem::create_directories(carpeta / "Proyectos");
    }

    // Proyectos/Tipo.zuv con los datos usuales y sus tres ficheros hermanos, como el que trae el programa.
    void EscribePlantilla() {
        DialogosGuion mudo;
        Proyecto tipo;
        // The template gets a work folder of its own, so its files stay apart from those of the
        // main window's project.
        FijaDirAplicacion(tipo, carpeta.Ruta() + "plantilla/");
        std::filesystem::create_directories(tipo.DirAplicacion);
        NuevoProyectoUsual(tipo);
        // Opening and dropping the stream leaves an empty file. An ofstream does not create
        // folders, hence create_directories above.
        for (const char* n : {"TMP.MEN", "TMP.TXT", "TMP.HID"})
            std::ofstream(tipo.DirAplicacion + n);
        ASSERT_TRUE(GuardarProyecto(tipo, carpeta / "Proyectos/Tipo.zuv", mudo));
    }

    // Las subventanas abiertas (las cerradas se borran al volver al bucle de eventos).
    std::vector<std::string> Subventanas() const {
        std::vector<std::string> t;
        // Creation order does not change when a window is activated, so the expected lists stay
        // stable.
        for (QMdiSubWindow* s : w->Area()->subWindowList(QMdiArea::CreationOrder))
            if (s->isVisible()) t.push_back(s->windowTitle().toStdString());
        return t;
    }
};

TEST_F(PruebaOrdenesDatos, NuevoSinPlantillaAbreLosValoresPorDefectoConLosDatosUsuales) {
    Pulsa(w->Mnu_Arc_Nuevo);
    // The missing template gives exactly one message, and New still goes on to open the windows.
    ASSERT_EQ(d.mensajes.size(), 1u);
    EXPECT_EQ(d.mensajes[0].titulo, "ERROR");
    EXPECT_EQ(Subventanas(),
              (std::vector<std::string>{"VALORES A UTILIZAR POR DEFECTO", "Ramales y subcuencas",
                                        "Defición de la topología de la red",
                                        "Criterios de Comprobación y Dimesionamiento",
                                        "DATOS GENERALES DEL PROYECTO"}));
    for (QAction* a : {w->Mnu_Dat_Gene, w->Mnu_Dat_Comp, w->Mnu_Dat_Defe})
        EXPECT_TRUE(a->isChecked());
    auto* v = Abierta<ValoresDefecto>(Ventana::ValoresDefecto);
    ASSERT_NE(v, nullptr);
    EXPECT_EQ(Texto(v->Caja(1)), "0,013");
    EXPECT_EQ(Texto(Abierta<Generales>(Ventana::Generales)->Caja(CajaText3)), "3662,3");
    // Filling the boxes on opening must not count as an edit.
    EXPECT_FALSE(HayCambiosVentanas(P()));
    Captura("nuevo-datos-usuales");
}

TEST_F(PruebaOrdenesDatos, GuardarPasaAlFicheroLoQueTienenLasVentanasYAbrirLoMuestra) {
    EscribePlantilla();
    Pulsa(w->Mnu_Arc_Nuevo);
    EXPECT_TRUE(d.mensajes.empty());
    // Desde la plantilla no se abren los valores por defecto.
    EXPECT_EQ(Subventanas(),
              (std::vector<std::string>{"Ramales y subcuencas", "Defición de la topología de la red",
                                        "Criterios de Comprobación y Dimesionamiento",
                                        "DATOS GENERALES DEL PROYECTO"}));
    // This window has to be opened by hand here, because the edit of its box 5 below needs it.
    Pulsa(w->Mnu_Dat_Defe);
    Escribe(Abierta<Generales>(Ventana::Generales)->Caja(0), "Colectores del barrio alto");
    Escribe(Abierta<Criterios>(Ventana::Criterios)->Caja(0), "0,5");
    Escribe(Abierta<ValoresDefecto>(Ventana::ValoresDefecto)->Caja(5), "1");
    EXPECT_TRUE(HayCambiosVentanas(P()));

    const std::string ruta = carpeta / "Proyectos/Alto.ZUV";
    d.ficheros = {ruta};
    Pulsa(w->Mnu_Arc_Guardar);
    EXPECT_TRUE(Subventanas().empty());
    EXPECT_FALSE(HayCambiosVentanas(P()));
    EXPECT_EQ(P().wSave, Verdadero);
    EXPECT_EQ(w->Caption(), "ZUV - " + ruta);

    // Leído aparte, con su propia carpeta de trabajo.
    Proyecto leido;
    FijaDirAplicacion(leido, carpeta.Ruta() + "lectura/");
    std::filesystem::create_directories(leido.DirAplicacion);
    DialogosGuion mudo;
    ASSERT_TRUE(AbrirProyecto(leido, ruta, mudo));
    for (const auto& m : mudo.mensajes)
        ADD_FAILURE() << m.titulo << " " << m.texto;
    EXPECT_EQ(Recorta(leido.Titulo), "Colectores del barrio alto");
    // 0.5 and 1 are exact in binary, so comparing floats with EXPECT_EQ holds.
    EXPECT_EQ(leido.TamanoMinimo, 0.5f);
    EXPECT_EQ(leido.PendienteDefecto, 1.0f);

    // Cerrar sin cambios no pregunta; Abrir muestra los datos generales del fichero.
    Pulsa(w->Mnu_Arc_Cerrar);
    EXPECT_TRUE(d.mensajes.empty());
    d.ficheros = {ruta};
    Pulsa(w->Mnu_Arc_Abrir);
    // Open gives another order than New, with the general data first and no criteria window.
    EXPECT_EQ(Subventanas(), (std::vector<std::string>{"DATOS GENERALES DEL PROYECTO", "Ramales y subcuencas",
                                                       "Defición de la topología de la red"}));
    EXPECT_EQ(Texto(Abierta<Generales>(Ventana::Generales)->Caja(0)), "Colectores del barrio alto");
}

TEST_F(PruebaOrdenesDatos, CerrarElProyectoRespondiendoNoCierraLasVentanasSinPreguntarMas) {
    Pulsa(w->Mnu_Arc_Nuevo);
    // Drops the missing template error, so the count below covers only what Close asks.
    d.mensajes.clear();
    Escribe(Abierta<Criterios>(Ventana::Criterios)->Caja(2), "2");
    d.respuestas = {Respuesta::No};
    Pulsa(w->Mnu_Arc_Cerrar);
    // One No settles the project and its windows together.
    ASSERT_EQ(d.mensajes.size(), 1u);
    EXPECT_EQ(d.mensajes[0].titulo, "CERRAR:");
    EXPECT_TRUE(Subventanas().empty());
    for (QAction* a : {w->Mnu_Dat_Gene, w->Mnu_Dat_Comp, w->Mnu_Dat_Defe})
        EXPECT_FALSE(a->isChecked());
    EXPECT_FALSE(HayCambiosVentanas(P()));
    EXPECT_EQ(w->Caption(), "ZUV");
}

} // namespace
} // namespace zuv::pruebas
