// Las órdenes "Importar red...", "Exportar red..." y "Exportar a SWMM..." del menú "&Archivo": sus
// cuadros, sus mensajes y los ficheros que dejan.
#include <QInputDialog>
#include <QLineEdit>
#include <QMdiSubWindow>
#include <QTimer>
#include <filesystem>
#include <functional>

#include "app/ordenes_archivo.h"
#include "nucleo/base/numeros.h"
#include "nucleo/proyecto/ficheros.h"
#include "tests/app/principal_prueba.h"
#include "tests/comun/compara_proyecto.h"
#include "tests/comun/separador_decimal.h"
#include "ventanas/base/dialogos_ventanas.h"
#include "ventanas/base/ventana_mdi.h"

namespace zuv::pruebas {
namespace {

namespace fs = std::filesystem;

// Drives the import and export entries of the main window's menu and checks the boxes they open,
// the messages they show and the files they leave. A test queues its answers first (ficheros,
// textos, elegidos, respuestas), presses an entry, and then reads what was recorded in mensajes,
// elecciones and peticiones. The records accumulate, so they are cleared between steps whenever a
// count matters. The fixture works on a copy of the example project inside the test folder, which
// lets the exports be written beside it. The last test leaves the queued answers aside and opens a
// real Qt box.
class PruebaIntercambio : public PruebaPrincipal {
  protected:
    void SetUp() override {
        // The base fixture goes first, because the folder that receives the copies belongs to it.
        PruebaPrincipal::SetUp();
        fs::create_directories(carpeta / "Proyectos");
        // The project is copied together with the files of the same name that sit beside it. Each
        // pass starts again from the original path and replaces its last three letters; on a
        // case-sensitive file system the source has to exist with the exact spelling used here.
        for (const char* e : {"zuv", "MEN", "TXT", "HID"}) {
            std::string origen = ZUV_PROYECTO_EJEMPLO;
            origen.replace(origen.size() - 3, 3, e);
            fs::copy_file(origen, carpeta / (std::string("Proyectos/Ejemplo.") + e));
        }
        ejemplo = carpeta / "Proyectos/Ejemplo.zuv";
    }
    // Opening the project may leave messages and file choices recorded, so both lists are emptied
    // and the counts in a test refer only to its own actions.
    void AbreEjemplo() {
        ASSERT_TRUE(AbreProyectoEn(*w, ejemplo));
        d.mensajes.clear();
        d.elecciones.clear();
    }
    // The outcome of the read is not reported; callers look for a specific text in the result, and
    // that is where a missing file shows.
    std::string Contenido(const std::string& ruta) {
        std::string c, e;
        LeeFicheroEntero(ruta, c, e);
        return c;
    }
    std::string ejemplo;
};

// Importing needs no open project and exporting needs one, so the entries change in opposite ways:
// the import entry stays visible and only its second value flips, while the export entries are
// hidden until a project is open.
TEST_F(PruebaIntercambio, EntradasSegunHayaProyecto) {
    EXPECT_EQ(Estado(w->Mnu_Arc_ImpRed), (EstadoEntrada{true, true, false}));
    EXPECT_FALSE(w->Mnu_Arc_ExpRed->isVisible());
    EXPECT_FALSE(w->Mnu_Arc_ExpSwmm->isVisible());
    AbreEjemplo();
    EXPECT_EQ(Estado(w->Mnu_Arc_ImpRed), (EstadoEntrada{true, false, false}));
    EXPECT_EQ(Estado(w->Mnu_Arc_ExpRed), (EstadoEntrada{true, true, false}));
    EXPECT_EQ(Estado(w->Mnu_Arc_ExpSwmm), (EstadoEntrada{true, true, false}));
    // Closing has to bring the menu back to its starting state, not merely leave it as it was with
    // the project open.
    Pulsa(w->Mnu_Arc_Cerrar);
    EXPECT_EQ(Estado(w->Mnu_Arc_ImpRed), (EstadoEntrada{true, true, false}));
    EXPECT_FALSE(w->Mnu_Arc_ExpRed->isVisible());
}

TEST_F(PruebaIntercambio, ExportarRedAGeoPackageYSustituirSoloSiSeContestaQueSi) {
    AbreEjemplo();
    const std::string ruta = carpeta / "Proyectos/Ejemplo.gpkg";
    d.ficheros = {ruta};
    Pulsa(w->Mnu_Arc_ExpRed);
    ASSERT_EQ(d.elecciones.size(), 1u);
    // Refers to an element of the recorded list, so it must not be used after another entry is
    // pressed, since adding to the list can move its elements.
    const ElegirFichero& e = d.elecciones[0];
    EXPECT_EQ(e.titulo, "Exportar red");
    EXPECT_EQ(e.carpeta, carpeta.Ruta() + "Proyectos/");
    // The suggested name carries no extension; that is handed over separately, as the next check
    // shows.
    EXPECT_EQ(e.nombre, "Ejemplo");
    EXPECT_EQ(e.extension, "gpkg");
    EXPECT_EQ(e.filtro.descripcion, "Redes (*.gpkg *.geojson *.csv *.shp *.dxf)");
    ASSERT_EQ(Titulos(), std::vector<std::string>{"OBSERVACION:"});
    EXPECT_EQ(Textos()[0], "La red ha quedado exportada en el fichero: " + ruta);
    // Size of a complete export, kept to recognise later that the file has been written in full
    // again.
    const auto tamano = fs::file_size(ruta);

    // Ya existe: con "No" se queda como estaba.
    d.mensajes.clear();
    d.ficheros = {ruta};
    d.respuestas = {Respuesta::No};
    // Cutting the file to 10 bytes makes the two outcomes easy to tell apart: after No it must
    // still measure 10, and after Yes it must be back to the size of the first export.
    fs::resize_file(ruta, 10);
    Pulsa(w->Mnu_Arc_ExpRed);
    ASSERT_EQ(Textos(),
              std::vector<std::string>{"El fichero\r" + ruta + "\r ya existe.\r¿Desea sobreescribirlo?"});
    EXPECT_EQ(fs::file_size(ruta), 10u);
    d.mensajes.clear();
    d.ficheros = {ruta};
    d.respuestas = {Respuesta::Si};
    Pulsa(w->Mnu_Arc_ExpRed);
    // Answering Yes gives two messages in order, the question about the existing file and then the
    // notice of the finished export.
    EXPECT_EQ(Titulos(), (std::vector<std::string>{"ZUV", "OBSERVACION:"}));
    EXPECT_EQ(fs::file_size(ruta), tamano);
}

TEST_F(PruebaIntercambio, ElCuadroEmpiezaEnLaCarpetaDelProyectoConSuNombre) {
    // The folder and the project name both contain blanks, so the suggested path is also checked
    // with them.
    fs::create_directories(carpeta / "Otra carpeta");
    const std::string otra = carpeta / "Otra carpeta/Red 1.zuv";
    // Only the project file is copied, without its companions, so this copy has no results next to
    // it.
    fs::copy_file(ejemplo, otra);
    // Each case holds the way to open a project and the folder and name that the box must then
    // suggest. The value of DirProyectos is read while the table is built, before any of the cases
    // runs.
    const struct {
        const char* caso;
        std::function<void()> abre;
        std::string carpeta, nombre;
    } casos[] = {
        {"guardado en otra carpeta", [&] { ASSERT_TRUE(AbreProyectoEn(*w, otra)); },
         carpeta.Ruta() + "Otra carpeta/", "Red 1"},
        {"nuevo, sin guardar", [&] { Pulsa(w->Mnu_Arc_Nuevo); }, w->P().DirProyectos, ""},
    };
    for (const auto& c : casos) {
        SCOPED_TRACE(c.caso);
        c.abre();
        d.elecciones.clear();
        d.respuestas = {Respuesta::Cancelar}; // por si pregunta por los cambios de las ventanas
        // The answer is an empty path, so nothing is exported; what matters is the folder and name
        // with which the box was requested.
        d.ficheros = {""};
        for (QAction* entrada : {w->Mnu_Arc_ExpRed, w->Mnu_Arc_ExpSwmm}) {
            d.elecciones.clear();
            d.ficheros = {""};
            Pulsa(entrada);
            // "Exportar a SWMM..." sin resultados no llega al cuadro; "Exportar red..." siempre.
            if (entrada == w->Mnu_Arc_ExpRed) {
                ASSERT_EQ(d.elecciones.size(), 1u);
            } else if (d.elecciones.empty()) {
                // Without a recorded choice there is no first element to read, so the checks below
                // are skipped for this entry.
                continue;
            }
            EXPECT_EQ(d.elecciones[0].carpeta, c.carpeta) << entrada->text().toStdString();
            EXPECT_EQ(d.elecciones[0].nombre, c.nombre) << entrada->text().toStdString();
        }
        // No discards whatever closing may ask about, so the next case starts without an open
        // project and without unsaved changes from this one.
        d.respuestas = {Respuesta::No};
        ArchivoCerrar(*w);
    }
}

TEST_F(PruebaIntercambio, ExportarRedNoCierraLasVentanasYPreguntaPorSusCambios) {
    AbreEjemplo();
    w->AbreVentana(Ventana::Criterios);
    ASSERT_TRUE(w->Abierta(Ventana::Generales) && w->Abierta(Ventana::Definicion) &&
                w->Abierta(Ventana::Criterios));
    // The address of the subwindow is kept because Abierta alone could not tell a window that
    // stayed open from one that was closed and opened again.
    const auto* generales = dynamic_cast<VentanaMdi*>(w->VentanaDe(Ventana::Generales))->Subventana();
    const std::string ruta = carpeta / "Proyectos/Ejemplo.csv";

    // Sin cambios: ni pregunta ni cierra nada.
    d.ficheros = {ruta};
    Pulsa(w->Mnu_Arc_ExpRed);
    // The notice is the only message, which also shows that no question about changes was asked.
    EXPECT_EQ(Titulos(), std::vector<std::string>{"OBSERVACION:"});
    EXPECT_EQ(dynamic_cast<VentanaMdi*>(w->VentanaDe(Ventana::Generales))->Subventana(), generales);
    EXPECT_TRUE(w->Abierta(Ventana::Definicion) && w->Abierta(Ventana::Paleta) &&
                w->Abierta(Ventana::Criterios));

    // Con cambios en una ventana, Cancelar no exporta ni toca nada.
    w->P().camCri = Verdadero;
    d.mensajes.clear();
    d.elecciones.clear();
    d.respuestas = {Respuesta::Cancelar};
    Pulsa(w->Mnu_Arc_ExpRed);
    // The question has the title of the order that raised it. Cancelling stops everything before
    // the file box, and the change flag stays set, so the edits are still pending.
    EXPECT_EQ(Titulos(), std::vector<std::string>{"Exportar red"});
    EXPECT_TRUE(d.elecciones.empty());
    EXPECT_TRUE(w->P().camCri);
    EXPECT_TRUE(w->Abierta(Ventana::Criterios));

    // Sí: las ventanas dejan sus cambios en el proyecto y siguen abiertas donde estaban.
    auto* criterios = dynamic_cast<VentanaMdi*>(w->VentanaDe(Ventana::Criterios));
    // A position chosen by the test, so that a window recreated somewhere else would be noticed.
    criterios->Subventana()->move(40, 30);
    d.mensajes.clear();
    d.ficheros = {ruta};
    // The first Yes accepts the pending changes. A second one is left ready because the earlier
    // export already used this same file name.
    d.respuestas = {Respuesta::Si, Respuesta::Si};
    Pulsa(w->Mnu_Arc_ExpRed);
    EXPECT_FALSE(w->P().camCri);
    for (Ventana v : {Ventana::Generales, Ventana::Definicion, Ventana::Paleta, Ventana::Criterios})
        EXPECT_TRUE(w->Abierta(v)) << static_cast<int>(v);
    // Checked before its position is read, because a closed window would leave no subwindow to
    // ask.
    ASSERT_TRUE(criterios->Subventana());
    EXPECT_EQ(criterios->Subventana()->pos(), QPoint(40, 30));
    // Only the last title is compared, since the questions answered on the way are recorded before
    // it.
    EXPECT_EQ(Titulos().back(), "OBSERVACION:");
}

TEST_F(PruebaIntercambio, ExportarPlanoConLaEtiquetaElegidaYCsvConElSeparadorRegional) {
    AbreEjemplo();
    d.ficheros = {carpeta / "Proyectos/plano.dxf"};
    // Counting from 0, position 2 in the list checked below is "Nombre".
    d.elegidos = {std::size_t{2}};
    Pulsa(w->Mnu_Arc_ExpRed);
    // Choosing a .dxf file is what brings up this extra question about the labels.
    ASSERT_EQ(d.peticiones.size(), 1u);
    EXPECT_EQ(d.peticiones[0].titulo, "Exportar red");
    EXPECT_EQ(d.peticiones[0].texto, "Etiqueta de los ramales en el plano:");
    EXPECT_EQ(d.peticiones[0].elementos,
              (std::vector<std::string>{"Ninguna", "Longitud", "Nombre", "Tamaño", "Pendiente", "Manning",
                                        "Superficie", "CLC", "CLL", "Tiempo", "CaudalD", "CaudalI"}));
    // El texto del plano (MTEXT) lleva los blancos como blancos que no se parten.
    EXPECT_NE(Contenido(carpeta / "Proyectos/plano.dxf").find("MARCO\\~2X1"), std::string::npos);
    // Cancelar la etiqueta no escribe nada.
    d.ficheros = {carpeta / "Proyectos/otro.dxf"};
    // An empty optional stands for leaving the list without choosing. The file name had already
    // been given, so this proves that writing waits for the label.
    d.elegidos = {std::nullopt};
    Pulsa(w->Mnu_Arc_ExpRed);
    EXPECT_FALSE(fs::exists(carpeta / "Proyectos/otro.dxf"));

    // Sets the decimal comma from here to the end of the test, after the DXF part has run.
    ConSeparador coma(",");
    d.mensajes.clear();
    d.ficheros = {carpeta / "Proyectos/hoja.csv"};
    Pulsa(w->Mnu_Arc_ExpRed);
    ASSERT_EQ(Titulos(), std::vector<std::string>{"OBSERVACION:"});
    // One chosen name, hoja.csv, gives three files, and the message lists each of them on its own
    // line.
    EXPECT_EQ(Textos()[0], "La red ha quedado exportada en los ficheros:\r" +
                               carpeta / "Proyectos/hoja_vertices.csv" + "\r" +
                               carpeta / "Proyectos/hoja_ramales.csv" + "\r" +
                               carpeta / "Proyectos/hoja_proyecto.csv");
    // With a decimal comma the fields are split by semicolons and the decimal number goes in
    // quotes, so the length reads as ;"110,2"; between its neighbours.
    EXPECT_NE(Contenido(carpeta / "Proyectos/hoja_ramales.csv").find(";\"110,2\";C;"), std::string::npos);
}

TEST_F(PruebaIntercambio, ExportarASwmmSoloConResultadosQueCorrespondan) {
    AbreEjemplo();
    const std::string ruta = carpeta / "Proyectos/Ejemplo.inp";
    d.ficheros = {ruta};
    Pulsa(w->Mnu_Arc_ExpSwmm);
    ASSERT_EQ(d.elecciones.size(), 1u);
    EXPECT_EQ(d.elecciones[0].titulo, "Exportar a SWMM");
    EXPECT_EQ(d.elecciones[0].filtro.descripcion, "Fichero de entrada de SWMM (*.inp)");
    ASSERT_EQ(Titulos(), std::vector<std::string>{"OBSERVACION:"});
    EXPECT_EQ(Textos()[0], "La red ha quedado exportada para SWMM 5 en el fichero: " + ruta);
    EXPECT_NE(Contenido(ruta).find("[CONDUITS]"), std::string::npos);

    d.mensajes.clear();
    d.elecciones.clear();
    // Marks the project data as changed after the calculation, so the results on disk no longer
    // correspond to it although they still exist.
    w->P().camDatProy = Verdadero;
    Pulsa(w->Mnu_Arc_ExpSwmm);
    // Two messages are expected: the state of the results first and then the refusal, with the
    // file box never opened.
    EXPECT_EQ(Titulos(), (std::vector<std::string>{"OBSERVACION SOBRE LOS RESULTADOS DISPONIBLES:", "ZUV"}));
    EXPECT_EQ(Textos()[1],
              "Para exportar a SWMM hace falta un cálculo completo que corresponda a los datos.\r"
              "Efectuar el cálculo.");
    EXPECT_TRUE(d.elecciones.empty());
    // The counter is not reset between the two presses, so a value of 1 also says that the
    // successful export did not beep.
    EXPECT_EQ(d.pitidos, 1);
}

TEST_F(PruebaIntercambio, ImportarRedEscribeElProyectoYLoAbre) {
    AbreEjemplo();
    // Copied by value, because the open project is closed and replaced before the comparison.
    Proyecto original = w->P();
    d.ficheros = {carpeta / "Proyectos/red.geojson"};
    Pulsa(w->Mnu_Arc_ExpRed);
    // The import entry is only enabled when no project is open.
    Pulsa(w->Mnu_Arc_Cerrar);
    d.mensajes.clear();
    d.elecciones.clear();
    d.peticiones.clear();

    const std::string destino = carpeta / "Proyectos/Importado.ZUV";
    // The two paths answer two boxes in order, the source and then the destination. Any file of
    // the set may be picked: here it is the one with the branches, and the vertices are still
    // found.
    d.ficheros = {carpeta / "Proyectos/red_ramales.geojson", destino};
    d.textos = {"0,5"};
    d.respuestas = {Respuesta::No};
    Pulsa(w->Mnu_Arc_ImpRed);
    ASSERT_EQ(d.elecciones.size(), 2u);
    EXPECT_EQ(d.elecciones[0].titulo, "Importar red");
    // The source must already exist, whereas the second box asks for a file that is about to be
    // created.
    EXPECT_TRUE(d.elecciones[0].debeExistir);
    EXPECT_EQ(d.elecciones[0].filtro.descripcion, "Redes (*.gpkg *.geojson *.csv *.shp *.inp)");
    EXPECT_EQ(d.elecciones[1].titulo, "Guardar Proyecto como...");
    ASSERT_EQ(d.peticiones.size(), 1u);
    EXPECT_EQ(d.peticiones[0].texto,
              "Distancia máxima entre el extremo de una línea y su vértice (en las unidades del plano):");
    EXPECT_EQ(d.peticiones[0].inicial, "0");
    // La pregunta del vértice movido y nada más: se abre sin mensajes, como un proyecto recién
    // guardado y sin calcular.
    ASSERT_EQ(Titulos(), std::vector<std::string>{"Importar red"});
    EXPECT_EQ(Textos()[0],
              "¿Toma cada ramal la longitud de su línea cuando difiere de la guardada en más de esa "
              "distancia (un vértice movido)?");
    EXPECT_EQ(w->Caption(), "ZUV - " + destino);
    for (const char* e : {"MEN", "TXT", "HID"})
        EXPECT_TRUE(fs::exists(carpeta / (std::string("Proyectos/Importado.") + e)));
    Proyecto& p = w->P();
    EXPECT_FALSE(p.hKal);
    // An import brings neither the header nor a finished calculation, so those fields are made
    // equal first. The comparison then covers the network itself.
    original.Cabecera = p.Cabecera;
    original.hKal = original.hKalTot = original.wKalOK = Falso;
    EXPECT_EQ(DiferenciasProyecto(original, p, false), std::vector<std::string>{});
    EXPECT_TRUE(w->Mnu_Datos->menuAction()->isVisible());
}

// El sistema de coordenadas se pide para GeoPackage y GeoJSON, se comprueba y queda recordado junto
// al proyecto para la próxima vez; en blanco, se olvida.
TEST_F(PruebaIntercambio, ExportarRedConSuSistemaDeCoordenadas) {
    AbreEjemplo();
    const std::string gpkg = carpeta / "Proyectos/red.gpkg";
    d.ficheros = {gpkg};
    // The texts answer three successive requests. 4326 is refused because it is not a projected
    // system in metres, "abc" because it is not a number, and 25830 is accepted, hence three
    // requests and two error messages before the notice.
    d.textos = {"4326", "abc", "25830"};
    Pulsa(w->Mnu_Arc_ExpRed);
    ASSERT_EQ(d.peticiones.size(), 3u);
    EXPECT_EQ(d.peticiones[0].texto,
              "Código EPSG del sistema de coordenadas del proyecto (en blanco, coordenadas locales):");
    EXPECT_EQ(d.peticiones[0].inicial, "");
    ASSERT_EQ(Titulos(), (std::vector<std::string>{"ZUV", "ZUV", "OBSERVACION:"}));
    EXPECT_EQ(Textos()[0],
              "El sistema EPSG 4326 no es proyectado en metros: las coordenadas del proyecto son "
              "metros.");
    EXPECT_EQ(Textos()[1], "El código EPSG ha de ser un número entero positivo.");
    // The accepted code is stored in a file named after the project, with a Windows line ending.
    EXPECT_EQ(Contenido(carpeta / "Proyectos/Ejemplo.EPSG"), "25830\r\n");

    d.mensajes.clear();
    d.peticiones.clear();
    d.ficheros = {carpeta / "Proyectos/red.geojson"};
    d.textos = {""};
    Pulsa(w->Mnu_Arc_ExpRed);
    ASSERT_EQ(d.peticiones.size(), 1u);
    // The remembered code is offered as the starting value. The blank answer then replaces it, and
    // the file that held it must disappear.
    EXPECT_EQ(d.peticiones[0].inicial, "25830");
    EXPECT_FALSE(fs::exists(carpeta / "Proyectos/Ejemplo.EPSG"));
    // CSV y DXF no guardan sistema: no se pide.
    d.peticiones.clear();
    d.ficheros = {carpeta / "Proyectos/red.csv"};
    Pulsa(w->Mnu_Arc_ExpRed);
    EXPECT_TRUE(d.peticiones.empty());
}

// Un vértice movido: con la respuesta Sí, los ramales cuya línea mide más de 0,5 m más o menos que
// su longitud toman la de la línea, y se listan antes de guardar.
TEST_F(PruebaIntercambio, ImportarRedConLongitudesDeLasLineas) {
    AbreEjemplo();
    d.ficheros = {carpeta / "Proyectos/red.gpkg"};
    Pulsa(w->Mnu_Arc_ExpRed);
    Pulsa(w->Mnu_Arc_Cerrar);
    d.mensajes.clear();
    d.elecciones.clear();
    d.ficheros = {carpeta / "Proyectos/red.gpkg", carpeta / "Proyectos/Movido.ZUV"};
    // This distance does two jobs: it is the tolerance for matching line ends to vertices, and
    // also the difference in length above which a branch takes the length of its line.
    d.textos = {"0,5"};
    d.respuestas = {Respuesta::Si};
    Pulsa(w->Mnu_Arc_ImpRed);
    ASSERT_EQ(Titulos(), (std::vector<std::string>{"Importar red", "Importar red"}));
    // Searching backwards from position 0 can only match at the very start, so a result of 0 means
    // that the message begins with this text. The list of branches that follows is left open. The
    // typed "0,5" is shown as 0.5.
    EXPECT_EQ(
        Textos()[1].rfind("Toman la longitud de su línea, que difiere de la guardada en más de 0.5, los "
                          "ramales:\r(",
                          0),
        0u)
        << Textos()[1];
    EXPECT_EQ(w->Caption(), "ZUV - " + carpeta / "Proyectos/Movido.ZUV");
}

// Un fichero de SWMM: sin pedir tolerancia, con lo que no se importa dicho antes de guardar; uno con
// una bomba, rechazado con su línea sin pedir dónde guardar.
TEST_F(PruebaIntercambio, ImportarRedDeSwmm) {
    AbreEjemplo();
    Proyecto original = w->P();
    const std::string inp = carpeta / "Proyectos/Ejemplo.inp";
    d.ficheros = {inp};
    Pulsa(w->Mnu_Arc_ExpSwmm);
    Pulsa(w->Mnu_Arc_Cerrar);
    d.mensajes.clear();
    d.elecciones.clear();

    const std::string destino = carpeta / "Proyectos/DeSwmm.ZUV";
    d.ficheros = {inp, destino};
    Pulsa(w->Mnu_Arc_ImpRed);
    ASSERT_EQ(d.elecciones.size(), 2u);
    // No text was requested, so the tolerance question is skipped for .inp files.
    EXPECT_TRUE(d.peticiones.empty());
    ASSERT_EQ(Titulos(), std::vector<std::string>{"Importar red"});
    EXPECT_EQ(Textos()[0], "No se importan las secciones [DWF], [INFLOWS], [MAP], [REPORT] y [TIMESERIES].");
    EXPECT_EQ(w->Caption(), "ZUV - " + destino);
    const Proyecto& p = w->P();
    // The counts must match before the loop, which uses the imported count to index the arrays of
    // both projects.
    ASSERT_EQ(p.NumRamales, original.NumRamales);
    // Branches are numbered from 1, so the loop skips element 0 and includes the last number.
    for (std::size_t i = 1; i <= static_cast<std::size_t>(p.NumRamales); ++i) {
        EXPECT_EQ(p.Desde[i], original.Desde[i]);
        EXPECT_EQ(p.Hasta[i], original.Hasta[i]);
        EXPECT_EQ(p.Nombre[i], original.Nombre[i]);
    }
    Pulsa(w->Mnu_Arc_Cerrar);

    d.mensajes.clear();
    d.elecciones.clear();
    std::string e;
    // A pump section is appended to a file that was imported without trouble a moment ago, so the
    // pump is the only possible cause of the rejection.
    ASSERT_TRUE(EscribeFicheroSeguro(inp, Contenido(inp) + "\r\n[PUMPS]\r\nP1 2 1 * ON\r\n", e));
    d.ficheros = {inp};
    Pulsa(w->Mnu_Arc_ImpRed);
    ASSERT_EQ(Titulos(), std::vector<std::string>{"ERROR:"});
    EXPECT_NE(Textos()[0].find(", línea "), std::string::npos) << Textos()[0];
    EXPECT_NE(Textos()[0].find("elementos de [PUMPS] (\"P1\")"), std::string::npos) << Textos()[0];
    // Only the source was requested: the file is checked before asking where to save.
    EXPECT_EQ(d.elecciones.size(), 1u);
    // The title without a path shows that no project was left open.
    EXPECT_EQ(w->Caption(), "ZUV");
}

TEST_F(PruebaIntercambio, ImportarUnaRedMalaNoEscribeNiAbreNada) {
    std::string e;
    // The network has only vertex 1, while the branch in the other file runs from 1 to 2. The
    // error must therefore name the branches file and its first data row.
    ASSERT_TRUE(EscribeFicheroSeguro(carpeta / "Proyectos/mala_vertices.csv", "Nombre;x;y\n1;0;0\n", e));
    ASSERT_TRUE(
        EscribeFicheroSeguro(carpeta / "Proyectos/mala_ramales.csv",
                             "Desde;Hasta;Longitud;Nombre;Tamaño;Pendiente;Manning;Superficie;CLC;CLL;Tiempo;"
                             "CaudalD;CaudalI\n1;2;;;;;;;;;;;\n",
                             e));
    d.ficheros = {carpeta / "Proyectos/mala.csv"};
    Pulsa(w->Mnu_Arc_ImpRed);
    ASSERT_EQ(Titulos(), std::vector<std::string>{"ERROR:"});
    EXPECT_EQ(Textos()[0], "No se ha podido importar la red.\rFichero \"" +
                               carpeta / "Proyectos/mala_ramales.csv" +
                               "\", capa \"ramales\", fila 1: el vértice final 2 no existe.");
    EXPECT_EQ(d.mensajes[0].icono, Icono::Critico);
    EXPECT_EQ(d.elecciones.size(), 1u); // no se llega a pedir dónde guardar
    EXPECT_EQ(w->Caption(), "ZUV");

    d.mensajes.clear();
    d.ficheros = {carpeta / "Proyectos/mala.csv"};
    // A tolerance that is not a number stops the import before the network is examined: the same
    // bad file now gives only the message about the tolerance.
    d.textos = {"mucha"};
    Pulsa(w->Mnu_Arc_ImpRed);
    EXPECT_EQ(Textos(), std::vector<std::string>{"La tolerancia ha de ser un número mayor o igual que 0."});
}

TEST_F(PruebaIntercambio, LosCuadrosDeEntradaDeQtTienenNombresAccesiblesYBotonesEnCastellano) {
    DialogosVentanas dv;
    std::optional<std::string> texto;
    bool visto = false;
    // The timer has to be armed before the box is opened, because PideTexto blocks until it is
    // closed. With a delay of 0, the function runs as soon as the box starts its own event loop,
    // and it answers from inside.
    QTimer::singleShot(0, [&] {
        for (QWidget* v : QApplication::topLevelWidgets()) {
            auto* dlg = qobject_cast<QInputDialog*>(v);
            // Other top-level widgets may exist in the same process, so only a visible input box
            // is handled.
            if (!dlg || !dlg->isVisible()) continue;
            visto = true;
            EXPECT_EQ(dlg->accessibleName(), QStringLiteral("Importar red"));
            auto* caja = dlg->findChild<QLineEdit*>();
            ASSERT_TRUE(caja);
            EXPECT_EQ(caja->accessibleName(), QStringLiteral("Tolerancia:"));
            QStringList botones;
            for (QAbstractButton* b : dlg->findChildren<QAbstractButton*>())
                botones << b->accessibleName();
            // The order of the buttons depends on the platform style, so the names are sorted
            // before comparing.
            botones.sort();
            EXPECT_EQ(botones, (QStringList{"Aceptar", "Cancelar"}));
            caja->setText(QStringLiteral("2,5"));
            // Accepting the box ends its event loop, which is what lets the blocked call return.
            dlg->accept();
        }
    });
    texto = dv.PideTexto("Importar red", "Tolerancia:", "0");
    // Without this check, the expectations inside the timer function could be skipped unnoticed if
    // no box was found.
    EXPECT_TRUE(visto);
    // The text comes back exactly as typed, still with its comma; turning it into a number is left
    // to the caller.
    EXPECT_EQ(texto, std::optional<std::string>("2,5"));
}

} // namespace
} // namespace zuv::pruebas
