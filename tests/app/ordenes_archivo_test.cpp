// Órdenes de "&Archivo": preguntas y respuestas, títulos, menús, banderas y copias de trabajo.
#include <QCloseEvent>
#include <filesystem>
#include <fstream>
#include <unistd.h>

#include "app/ordenes_archivo.h"
#include "nucleo/base/texto.h"
#include "nucleo/proyecto/archivo.h"
#include "nucleo/proyecto/ficheros.h"
#include "tests/app/principal_prueba.h"

namespace zuv::pruebas {
namespace {

namespace fs = std::filesystem;

// Presses the orders of the file menu and checks the questions, title, menus, flags and files that
// result. A test loads the scripted dialogs in d with answers (respuestas) and paths (ficheros)
// before Pulsa, then reads the messages and file choices they recorded, while diario tells which
// data windows were opened or closed and in what order. Projects on disk come from
// EscribeProyecto, which works apart from the window under test; NuevoDesdeUsuales gives an open,
// unsaved project with clean lists. CompruebaEstado compares title and menus with one of the few
// states expected, mostly "no project" or "new project".
const std::string PreguntaGuardar = "¿Guardar todas las modificaciones?";
const std::string PreguntaSalir = "¿Guardar todas las modificaciones antes de salir?";

// Estado de los menús según haya proyecto y cuál (la tabla de estados de las órdenes).
struct EstadoProyecto {
    std::string caption;
    // Nuevo and Abrir are enabled only while no project is open, so in the states used here this
    // is the opposite of menusProyectoVisibles.
    bool nuevoAbrirActivos;
    bool menusProyectoVisibles;
    // Kept apart from menusProyectoVisibles because a new project shows the project menus but not
    // the results one; opening a saved project shows both.
    bool resultadosVisible;
};

class PruebaArchivo : public PruebaPrincipal {
  protected:
    void SetUp() override {
        PruebaPrincipal::SetUp();
        RegistraVentanasDatos();
        // Files written by the tests go here, and it is also the folder in which the open dialog
        // is expected to start.
        fs::create_directories(carpeta / "Proyectos");
    }

    void CompruebaEstado(const EstadoProyecto& e) {
        EXPECT_EQ(w->Caption(), e.caption);
        EXPECT_EQ(w->Mnu_Arc_Nuevo->isEnabled(), e.nuevoAbrirActivos);
        EXPECT_EQ(w->Mnu_Arc_Abrir->isEnabled(), e.nuevoAbrirActivos);
        // These six appear and disappear together, so one flag covers them; the object name in the
        // failure text tells which one is out of step.
        for (QAction* a : {w->Mnu_Arc_Guardar, w->Mnu_Arc_Como, w->Mnu_Arc_Cerrar, w->Mnu_Datos->menuAction(),
                           w->Mnu_Calculo, w->Mnu_Ventana->menuAction()})
            EXPECT_EQ(a->isVisible(), e.menusProyectoVisibles) << a->objectName().toStdString();
        EXPECT_EQ(w->Mnu_Resul->menuAction()->isVisible(), e.resultadosVisible);
    }

    // Un proyecto de verdad en disco, con los datos usuales, y sus ficheros hermanos si se piden.
    std::string EscribeProyecto(const std::string& nombre, bool conHermanos) {
        // Separate dialogs, so that anything the saving says does not end up in d.mensajes and
        // upset the counts of the test.
        DialogosGuion mudo;
        Proyecto p;
        // A folder of its own keeps the TMP files written here away from those that TrabajoExiste
        // looks for directly under carpeta.
        FijaDirAplicacion(p, carpeta.Ruta() + "escritura/");
        fs::create_directories(p.DirAplicacion);
        NuevoProyectoUsual(p);
        // The title is stored at a fixed length, which is why the tests pass it through Recorta
        // before comparing.
        p.Titulo = TextoFijo("Red de prueba", LongitudTextoCabecera);
        if (conHermanos)
            for (const char* n : {"TMP.MEN", "TMP.TXT", "TMP.HID"})
                std::ofstream(p.DirAplicacion + n) << n;
        const std::string ruta = carpeta / ("Proyectos/" + nombre);
        // EXPECT and not ASSERT, since a fatal assertion can only be used in a function returning
        // void.
        EXPECT_TRUE(GuardarProyecto(p, ruta, mudo));
        return ruta;
    }

    // Relies on there being no Tipo.zuv: the warning and the window openings that Nuevo then
    // causes are wiped here, so the calling test counts only its own. The new project is left with
    // wSave false.
    void NuevoDesdeUsuales() {
        Pulsa(w->Mnu_Arc_Nuevo);
        d.mensajes.clear();
        diario.clear();
    }

    bool TrabajoExiste(const char* n) { return ExisteFichero(carpeta / n); }
    // Puts the three working files in place, so that a later check can tell deleted from never
    // created.
    void CreaTrabajo() {
        for (const char* n : {"TMP.MEN", "TMP.TXT", "TMP.HID"})
            std::ofstream(carpeta / n) << "x";
    }
};

TEST_F(PruebaArchivo, NuevoSinPlantillaTomaLosDatosUsualesYAbreLosValoresPorDefecto) {
    // Leftovers of an earlier project: Nuevo has to remove them, as checked near the end.
    CreaTrabajo();
    Pulsa(w->Mnu_Arc_Nuevo);
    ASSERT_EQ(d.mensajes.size(), 1u);
    EXPECT_EQ(d.mensajes[0].titulo, "ERROR");
    EXPECT_EQ(d.mensajes[0].texto,
              "No han podido leerse los archivos de datos del proyecto TIPO.\rSe genera un "
              "proyecto nuevo con los datos usuales. Revise todos los valores en las ventanas "
              "de datos.");
    EXPECT_EQ(d.mensajes[0].botones, Botones::Aceptar);
    CompruebaEstado({"ZUV - Nuevo Proyecto", false, true, false});
    // Valores por defecto, rejilla y esquema, criterios, generales; después se refrescan las filas.
    EXPECT_EQ(diario, (std::vector<std::string>{"abre ValoresDefecto", "abre Definicion", "abre Paleta",
                                                "abre Criterios", "abre Generales", "refresca Definicion"}));
    for (QAction* a : {w->Mnu_Dat_Gene, w->Mnu_Dat_Red, w->Mnu_Dat_Comp, w->Mnu_Dat_Defe, w->Mnu_Dat_Gra})
        EXPECT_TRUE(a->isChecked()) << a->objectName().toStdString();
    const Proyecto& p = w->P();
    // A new project is born unsaved, so closing it straight away asks whether to save.
    EXPECT_FALSE(p.wSave || p.hKal || p.hKalTot || p.wKalOK);
    EXPECT_FLOAT_EQ(p.K1Cortas, 3662.3f);
    EXPECT_FALSE(TrabajoExiste("TMP.MEN") || TrabajoExiste("TMP.TXT") || TrabajoExiste("TMP.HID"));
    EXPECT_FALSE(w->Mnu_Res_Men->isEnabled());
    EXPECT_FALSE(w->Mnu_Res_Res->isEnabled());
}

TEST_F(PruebaArchivo, NuevoDesdeLaPlantilla) {
    // The name and folder make this the template that Nuevo looks for. With it there is no warning
    // and ValoresDefecto stays closed, because the values no longer need going over.
    const std::string tipo = EscribeProyecto("Tipo.zuv", true);
    Pulsa(w->Mnu_Arc_Nuevo);
    EXPECT_TRUE(d.mensajes.empty());
    CompruebaEstado({"ZUV - Nuevo Proyecto", false, true, false});
    EXPECT_EQ(diario, (std::vector<std::string>{"abre Definicion", "abre Paleta", "abre Criterios",
                                                "abre Generales", "refresca Definicion"}));
    EXPECT_FALSE(w->Mnu_Dat_Defe->isChecked());
    EXPECT_EQ(Recorta(w->P().Titulo), "Red de prueba");
    // Even though it was read from disk, the project counts as new: unsaved and not calculated.
    EXPECT_FALSE(w->P().wSave || w->P().hKal || w->P().hKalTot || w->P().wKalOK);
    // La plantilla trae sus ficheros de trabajo.
    EXPECT_TRUE(TrabajoExiste("TMP.MEN"));
}

TEST_F(PruebaArchivo, NuevoDesdeUnaPlantillaSinSusFicherosAvisaDeLosResultados) {
    // Without the three sibling files only the results part fails. The template's data are still
    // used, as the title shows, instead of falling back to the usual data.
    EscribeProyecto("Tipo.zuv", false);
    Pulsa(w->Mnu_Arc_Nuevo);
    ASSERT_EQ(d.mensajes.size(), 1u);
    EXPECT_EQ(d.mensajes[0].titulo, "ERROR:");
    EXPECT_EQ(d.mensajes[0].texto,
              "Se ha producido un error en la lectura de los archivos de resultados del proyecto.");
    EXPECT_EQ(Recorta(w->P().Titulo), "Red de prueba");
    EXPECT_FALSE(w->Mnu_Dat_Defe->isChecked());
}

TEST_F(PruebaArchivo, AbrirCanceladoNoCambiaNada) {
    // Two ways of giving up, no value and an empty path, one for each press; both must leave the
    // window without a project.
    d.ficheros = {std::nullopt, std::string("")};
    Pulsa(w->Mnu_Arc_Abrir);
    Pulsa(w->Mnu_Arc_Abrir);
    CompruebaEstado({"ZUV", true, false, false});
    ASSERT_EQ(d.elecciones.size(), 2u);
    const ElegirFichero& e = d.elecciones[0];
    EXPECT_EQ(e.titulo, "Abrir Proyecto");
    EXPECT_EQ(e.carpeta, carpeta.Ruta() + "Proyectos/");
    EXPECT_EQ(e.nombre, "");
    EXPECT_EQ(e.extension, "ZUV");
    EXPECT_EQ(e.filtro.descripcion, "Archivos de Proyecto (*.ZUV)");
    EXPECT_EQ(e.filtro.patron, "*.ZUV");
    EXPECT_TRUE(e.debeExistir);
    EXPECT_TRUE(diario.empty());
}

TEST_F(PruebaArchivo, AbrirUnFicheroQueNoEsProyectoDejaMenusYTitulo) {
    std::ofstream(carpeta / "Proyectos/falso.ZUV") << "esto no es un proyecto";
    d.ficheros = {carpeta / "Proyectos/falso.ZUV"};
    Pulsa(w->Mnu_Arc_Abrir);
    ASSERT_FALSE(d.mensajes.empty());
    EXPECT_EQ(d.mensajes.back().texto, "No es un archivo de proyecto ZUV");
    CompruebaEstado({"ZUV", true, false, false});
    EXPECT_TRUE(diario.empty());
    // Sin proyecto abierto, salir no pregunta nada aunque el lector haya dejado wSave falso.
    d.mensajes.clear();
    QCloseEvent cierre;
    // sendEvent runs the handler before returning, so the event already holds the verdict on the
    // next line.
    QApplication::sendEvent(w.get(), &cierre);
    EXPECT_TRUE(cierre.isAccepted());
    EXPECT_TRUE(d.mensajes.empty());
}

TEST_F(PruebaArchivo, AbrirUnProyectoDanadoAvisaYSigue) {
    const std::string ruta = EscribeProyecto("Roto.ZUV", true);
    // The start of the file stays intact, so the error is that the data cannot be read, unlike the
    // previous test, where it is not taken for a project at all.
    fs::resize_file(ruta, 100); // cortado dentro de los textos de cabecera
    d.ficheros = {ruta};
    Pulsa(w->Mnu_Arc_Abrir);
    ASSERT_FALSE(d.mensajes.empty());
    EXPECT_EQ(d.mensajes.back().titulo, "ERROR:");
    EXPECT_EQ(d.mensajes.back().texto.rfind("No se han podido leer los archivos de datos del proyecto.\r", 0),
              0u);
    CompruebaEstado({"ZUV", true, false, false});
    EXPECT_TRUE(diario.empty());
    // El fichero sigue como estaba y se puede crear un proyecto nuevo.
    EXPECT_EQ(fs::file_size(ruta), 100u);
    // Possible only because the failed opening left Nuevo enabled and no half-read project behind.
    Pulsa(w->Mnu_Arc_Nuevo);
    CompruebaEstado({"ZUV - Nuevo Proyecto", false, true, false});
}

TEST_F(PruebaArchivo, AbrirUnProyecto) {
    const std::string ruta = EscribeProyecto("Red1.ZUV", true);
    d.ficheros = {ruta};
    Pulsa(w->Mnu_Arc_Abrir);
    EXPECT_TRUE(d.mensajes.empty());
    CompruebaEstado({"ZUV - " + ruta, false, true, true});
    // Unlike Nuevo, opening starts with Generales, leaves Criterios closed and does not refresh
    // the rows.
    EXPECT_EQ(diario, (std::vector<std::string>{"abre Generales", "abre Definicion", "abre Paleta"}));
    EXPECT_TRUE(w->P().wSave);
    EXPECT_FALSE(w->Mnu_Res_Tab->isEnabled());
}

TEST_F(PruebaArchivo, GuardarComoExigeLaExtensionZUV) {
    NuevoDesdeUsuales();
    // One path for each press. The wrong extension ends the first order without asking again, so
    // the second path is still waiting for the next one.
    d.ficheros = {carpeta / "Proyectos/red.txt", carpeta / "Proyectos/red.zuv"};
    Pulsa(w->Mnu_Arc_Como);
    ASSERT_EQ(d.mensajes.size(), 1u);
    EXPECT_EQ(d.mensajes[0].titulo, "ZUV");
    EXPECT_EQ(d.mensajes[0].texto, "La extensión ha de ser ZUV");
    EXPECT_FALSE(ExisteFichero(carpeta / "Proyectos/red.txt"));
    EXPECT_EQ(w->Caption(), "ZUV - Nuevo Proyecto");
    EXPECT_EQ(d.elecciones[0].titulo, "Guardar Proyecto como...");
    EXPECT_FALSE(d.elecciones[0].debeExistir);
    EXPECT_FALSE(d.elecciones[0].preguntaSobrescribir);
    // En minúsculas vale; "Guardar c&omo" no cierra las ventanas de datos.
    Pulsa(w->Mnu_Arc_Como);
    EXPECT_TRUE(ExisteFichero(carpeta / "Proyectos/red.zuv"));
    // The / binds tighter than the +, so the path is joined first and the prefix added afterwards.
    EXPECT_EQ(w->Caption(), "ZUV - " + carpeta / "Proyectos/red.zuv");
    EXPECT_TRUE(w->P().wSave);
    EXPECT_TRUE(diario.empty());
    EXPECT_TRUE(w->Mnu_Dat_Gene->isChecked());
}

TEST_F(PruebaArchivo, GuardarCierraLasVentanasYUsaLaRutaDelTitulo) {
    NuevoDesdeUsuales();
    // Raised to show that closing the data windows lowers it even when the save itself is then
    // cancelled.
    w->P().camCri = Verdadero;
    // Nuevo: pide el nombre; cancelado, no se guarda.
    d.ficheros = {std::nullopt};
    Pulsa(w->Mnu_Arc_Guardar);
    EXPECT_FALSE(w->P().wSave);
    // Windows are closed before the name is asked for, so they are gone although nothing was
    // saved.
    EXPECT_EQ(diario, (std::vector<std::string>{"cierra Definicion", "cierra Paleta", "cierra Criterios",
                                                "cierra ValoresDefecto", "cierra Generales"}));
    EXPECT_FALSE(w->P().camCri);
    // Con nombre (sin comprobar la extensión aquí).
    d.ficheros = {carpeta / "Proyectos/Red2.ZUV"};
    Pulsa(w->Mnu_Arc_Guardar);
    EXPECT_TRUE(w->P().wSave);
    EXPECT_EQ(w->Caption(), "ZUV - " + carpeta / "Proyectos/Red2.ZUV");
    // Ya tiene nombre: no hay diálogo.
    fs::remove(carpeta / "Proyectos/Red2.ZUV");
    // The file was deleted just before, so finding it again proves that this press wrote it. The
    // count of two choices covers the cancelled one and the named one.
    Pulsa(w->Mnu_Arc_Guardar);
    EXPECT_EQ(d.elecciones.size(), 2u);
    EXPECT_TRUE(ExisteFichero(carpeta / "Proyectos/Red2.ZUV"));
}

// Una carpeta en la que no se puede escribir (si las pruebas corren como administrador, una
// "carpeta" que en realidad es un fichero).
std::string CarpetaSinEscritura(const CarpetaTemporal& c) {
    const std::string ruta = c / "solo-lectura";
    fs::create_directories(ruta);
    fs::permissions(ruta, fs::perms::owner_read | fs::perms::owner_exec);
    // Permissions do not hold back an administrator, so the attempt is checked. If writing is
    // still possible, the folder is replaced by a plain file: no path below a file can be created,
    // whoever asks.
    if (access(ruta.c_str(), W_OK) == 0) {
        // Write permission is given back before deleting the folder.
        fs::permissions(ruta, fs::perms::owner_all);
        fs::remove_all(ruta);
        std::ofstream(ruta) << "fichero";
    }
    return ruta;
}

TEST_F(PruebaArchivo, GuardarDondeNoSePuedeEscribirAvisaYNoCierra) {
    NuevoDesdeUsuales();
    const std::string destino = CarpetaSinEscritura(carpeta) + "/Red.ZUV";
    d.ficheros = {destino};
    Pulsa(w->Mnu_Arc_Guardar);
    // One message means that the failed save warns once and does not ask for another path.
    ASSERT_EQ(d.mensajes.size(), 1u);
    EXPECT_EQ(d.mensajes[0].titulo, "ERROR:");
    EXPECT_EQ(d.mensajes[0].texto.rfind("Se ha producido un error al guardar el proyecto.\r", 0), 0u);
    EXPECT_FALSE(w->P().wSave);
    EXPECT_EQ(w->Caption(), "ZUV - Nuevo Proyecto");

    // Cerrar, "Sí", y el guardado vuelve a fallar: el proyecto sigue abierto.
    d.mensajes.clear();
    d.ficheros = {destino};
    d.respuestas = {Respuesta::Si};
    Pulsa(w->Mnu_Arc_Cerrar);
    EXPECT_EQ(d.mensajes.front().texto, PreguntaGuardar);
    CompruebaEstado({"ZUV - Nuevo Proyecto", false, true, false});

    // Salir, "Sí", falla; la comprobación del cierre pregunta otra vez; "Sí" falla y no se sale.
    d.mensajes.clear();
    // Two saves are attempted, one from the order and one from the close check, and each takes a
    // path and an answer. The messages alternate: question, error, question, error, so the
    // questions are at 0 and 2.
    d.ficheros = {destino, destino};
    d.respuestas = {Respuesta::Si, Respuesta::Si};
    w->show();
    Pulsa(w->Mnu_Arc_Salir);
    EXPECT_TRUE(w->isVisible());
    EXPECT_EQ(Textos()[0], PreguntaGuardar);
    EXPECT_EQ(Textos()[2], PreguntaSalir);
}

// Closing asks if the project is unsaved or if a change flag is up. So {-1, 0} closes in silence,
// {0, 0} asks, and {-1, -1} asks because of camGen alone. Cancelar, in the last row, leaves
// everything open.
TEST_F(PruebaArchivo, CerrarPreguntaSegunLasBanderas) {
    const struct {
        std::int16_t wSave, camGen;
        std::optional<Respuesta> respuesta; // nada: no hay pregunta
        bool cerrado;
    } tabla[] = {
        {-1, 0, std::nullopt, true},
        {0, 0, Respuesta::No, true},
        {-1, -1, Respuesta::No, true},
        {0, 0, Respuesta::Cancelar, false},
    };
    for (const auto& f : tabla) {
        // Rows that end closed need a new project for the next one.
        if (!w->HayProyecto()) NuevoDesdeUsuales();
        // After the line above, since Nuevo deletes the working files; the flags are set after it
        // too, since Nuevo lowers wSave.
        CreaTrabajo();
        w->P().wSave = f.wSave;
        w->P().camGen = f.camGen;
        d.mensajes.clear();
        diario.clear();
        if (f.respuesta) d.respuestas = {*f.respuesta};
        Pulsa(w->Mnu_Arc_Cerrar);
        SCOPED_TRACE(testing::Message() << f.wSave << " " << f.camGen);
        if (f.respuesta) {
            ASSERT_EQ(d.mensajes.size(), 1u);
            EXPECT_EQ(d.mensajes[0].titulo, "CERRAR:");
            EXPECT_EQ(d.mensajes[0].texto, PreguntaGuardar);
            EXPECT_EQ(d.mensajes[0].botones, Botones::SiNoCancelar);
            EXPECT_EQ(d.mensajes[0].icono, Icono::Exclamacion);
        } else {
            EXPECT_TRUE(d.mensajes.empty());
        }
        if (f.cerrado) {
            CompruebaEstado({"ZUV", true, false, false});
            EXPECT_FALSE(TrabajoExiste("TMP.MEN") || TrabajoExiste("TMP.TXT") || TrabajoExiste("TMP.HID"));
            // Only its presence matters here, not its place among the closings.
            EXPECT_NE(std::find(diario.begin(), diario.end(), "olvida Paleta"), diario.end());
            for (Ventana v : {Ventana::Generales, Ventana::Criterios, Ventana::Definicion, Ventana::Paleta,
                              Ventana::ValoresDefecto, Ventana::Memoria, Ventana::Result, Ventana::Tabla,
                              Ventana::Grafico})
                EXPECT_FALSE(w->Abierta(v));
        } else {
            CompruebaEstado({"ZUV - Nuevo Proyecto", false, true, false});
            EXPECT_TRUE(TrabajoExiste("TMP.MEN"));
        }
    }
}

TEST_F(PruebaArchivo, NuevoYCerrarEnSeguidaPregunta) {
    NuevoDesdeUsuales();
    d.respuestas = {Respuesta::No};
    Pulsa(w->Mnu_Arc_Cerrar);
    ASSERT_EQ(d.mensajes.size(), 1u);
    EXPECT_EQ(d.mensajes[0].texto, PreguntaGuardar);
    CompruebaEstado({"ZUV", true, false, false});
    // Tras cerrar, "&Nuevo" vuelve a funcionar.
    Pulsa(w->Mnu_Arc_Nuevo);
    CompruebaEstado({"ZUV - Nuevo Proyecto", false, true, false});
}

TEST_F(PruebaArchivo, SalirContestandoNoCierraSinSegundaPregunta) {
    NuevoDesdeUsuales();
    CreaTrabajo();
    // Change flags are raised on top of the unsaved project, so that the checks below can see them
    // lowered.
    w->P().camDatProy = Verdadero;
    w->P().camRed = Verdadero;
    w->show();
    d.respuestas = {Respuesta::No};
    Pulsa(w->Mnu_Arc_Salir);
    ASSERT_EQ(d.mensajes.size(), 1u);
    EXPECT_EQ(d.mensajes[0].titulo, "SALIR:");
    EXPECT_EQ(d.mensajes[0].texto, PreguntaGuardar);
    EXPECT_EQ(d.mensajes[0].icono, Icono::Exclamacion);
    EXPECT_FALSE(w->isVisible());
    const Proyecto& p = w->P();
    // Answering No marks the project as saved and lowers the change flags. The close check that
    // follows then finds nothing pending, which is why there is one question and not two.
    EXPECT_TRUE(p.wSave);
    EXPECT_FALSE(p.camGen || p.camRed || p.camCri || p.camDfto || p.camDatProy);
    EXPECT_FALSE(TrabajoExiste("TMP.MEN") || TrabajoExiste("TMP.TXT") || TrabajoExiste("TMP.HID"));
}

TEST_F(PruebaArchivo, SalirConGuardadoCanceladoPreguntaAlCerrarYCancelarSigue) {
    NuevoDesdeUsuales();
    CreaTrabajo();
    w->show();
    // Si answers the order's question, but the save is cancelled at the file dialog, so wSave
    // stays false and the close check asks again. Cancelar answers that second question.
    d.respuestas = {Respuesta::Si, Respuesta::Cancelar};
    d.ficheros = {std::nullopt};
    Pulsa(w->Mnu_Arc_Salir);
    EXPECT_EQ(Titulos(), (std::vector<std::string>{"SALIR:", "SALIR:"}));
    EXPECT_EQ(Textos(), (std::vector<std::string>{PreguntaGuardar, PreguntaSalir}));
    EXPECT_TRUE(w->isVisible());
    EXPECT_FALSE(w->P().wSave);
    // Las copias de trabajo siguen: el proyecto sigue abierto.
    EXPECT_TRUE(TrabajoExiste("TMP.MEN"));
    // Cancelar en la primera pregunta tampoco sale.
    d.mensajes.clear();
    d.respuestas = {Respuesta::Cancelar};
    Pulsa(w->Mnu_Arc_Salir);
    EXPECT_EQ(d.mensajes.size(), 1u);
    EXPECT_TRUE(w->isVisible());
}

TEST_F(PruebaArchivo, CerrarLaVentanaPreguntaAntesDeSalir) {
    NuevoDesdeUsuales();
    w->show();
    const struct {
        Respuesta respuesta;
        bool sale;
    } tabla[] = {{Respuesta::Cancelar, false}, {Respuesta::No, true}};
    // The order of the rows counts: Cancelar leaves the project pending, so the second turn asks
    // again, while No settles it and the close after the loop must be silent.
    for (const auto& f : tabla) {
        d.mensajes.clear();
        d.respuestas = {f.respuesta};
        QCloseEvent cierre;
        QApplication::sendEvent(w.get(), &cierre);
        EXPECT_EQ(cierre.isAccepted(), f.sale);
        ASSERT_EQ(d.mensajes.size(), 1u);
        EXPECT_EQ(d.mensajes[0].titulo, "SALIR:");
        EXPECT_EQ(d.mensajes[0].texto, PreguntaSalir);
        EXPECT_EQ(d.mensajes[0].botones, Botones::SiNoCancelar);
    }
    // Con todo guardado no pregunta.
    d.mensajes.clear();
    QCloseEvent otra;
    QApplication::sendEvent(w.get(), &otra);
    EXPECT_TRUE(otra.isAccepted());
    EXPECT_TRUE(d.mensajes.empty());
}

TEST_F(PruebaArchivo, SalirConSiGuardaYSale) {
    const std::string ruta = EscribeProyecto("Red3.ZUV", true);
    d.ficheros = {ruta};
    Pulsa(w->Mnu_Arc_Abrir);
    // The opened project has wSave true, so this flag alone is what brings up the question.
    w->P().camDatProy = Verdadero;
    // Deleted while the project is open, so that its presence at the end can only come from the
    // save. The project keeps its path, so no file dialog is needed.
    fs::remove(ruta);
    w->show();
    d.respuestas = {Respuesta::Si};
    Pulsa(w->Mnu_Arc_Salir);
    EXPECT_FALSE(w->isVisible());
    EXPECT_TRUE(ExisteFichero(ruta));
    // Once saved, the close check has nothing left to ask.
    EXPECT_EQ(d.mensajes.size(), 1u);
}

} // namespace
} // namespace zuv::pruebas
