// Las ventanas del catálogo sin pantalla: el explorador, el diálogo de la sección y el editor,
// cada orden comprobada en la base de datos.
#include <gtest/gtest.h>

#include <QAccessible>
#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QGroupBox>
#include <QHeaderView>
#include <QImage>
#include <QLabel>
#include <QLineEdit>
#include <QLineSeries>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QPrinter>
#include <QPushButton>
#include <QScrollBar>
#include <QTableView>
#include <QTableWidget>
#include <QTest>
#include <algorithm>
#include <cmath>
#include <filesystem>

#include "nucleo/base/numeros.h"
#include "nucleo/base/texto.h"
#include "nucleo/catalogo/catalogo.h"
#include "nucleo/catalogo/esquema.h"
#include "nucleo/catalogo/operaciones.h"
#include "nucleo/catalogo/tabla_datos.h"
#include "nucleo/catalogo/textos_catalogo.h"
#include "nucleo/proyecto/ficheros.h"
#include "nucleo/proyecto/proyecto.h"
#include "tests/comun/aplicacion_qt.h"
#include "tests/comun/carpeta_temporal.h"
#include "tests/comun/dialogos_guion.h"
#include "tests/comun/separador_decimal.h"
#include "ventanas/catalogo/brow.h"
#include "ventanas/catalogo/curvas_seccion.h"
#include "ventanas/catalogo/datos_seccion.h"
#include "ventanas/catalogo/dibujo_seccion.h"
#include "ventanas/catalogo/editar.h"
#include "ventanas/catalogo/modelos_catalogo.h"

namespace zuv {
namespace {

using pruebas::AtiendePendientes;
using pruebas::DialogosGuion;

// Drives the three catalogue windows with mouse and keyboard and compares what they show with what
// is read back from the database file. The fixture prepares a catalogue in a temporary folder and
// opens the explorer on first use; the dialog is reached through the explorer and the editor
// through the dialog. DialogosGuion supplies the scripted answers and records the messages.
// LeeGuardada and FilasConReferencia open the catalogue again on each call, so they check what was
// really written. One parametrised test takes a section of each kind through definition, rejection
// of a duplicate, editing and deletion.
std::string NombreAccesible(QWidget* w) {
    QAccessibleInterface* a = QAccessible::queryAccessibleInterface(w);
    return a ? a->text(QAccessible::Name).toStdString() : std::string();
}

// The ASSERT leaves this function but not the test that called it: a hidden or disabled button is
// reported and not clicked, and the test goes on.
void Click(QAbstractButton* b) {
    ASSERT_TRUE(b->isVisible() && b->isEnabled()) << b->text().toStdString();
    QTest::mouseClick(b, Qt::LeftButton);
    AtiendePendientes();
}

// Types key by key instead of calling setText, so that the key filter of the boxes takes part, for
// example turning "." into a comma. The old text is removed first, since otherwise the new one
// would be added to it.
void Escribe(QLineEdit* caja, const QString& texto) {
    caja->setFocus();
    caja->selectAll();
    QTest::keyClick(caja, Qt::Key_Backspace);
    QTest::keyClicks(caja, texto);
}

// Lo guardado de una sección: su fila de Secciones y sus vectores.
struct Guardada {
    // Remains false if no row has the name; the numbers are then 0 and the vectors empty.
    bool existe = false;
    double Ref = 0, Tipo = 0;
    std::string Nombre;
    double Tamano = 0, CaladoMaximo = 0, CaladoCaudalMaximo = 0, Area = 0, Perimetro = 0, Radio = 0,
           Editable = 0;
    // Position 0 of each vector is filler, so p[1] or yh[101] mean the same here as in the
    // calculation.
    std::vector<double> p, yh, Ah, Arh23, ancho;
};

// Starts with a 0 so that the first row read lands at index 1. A vector with 101 rows therefore
// has size 102, and the 43 parameters give 44.
std::vector<double> Vector(BaseDatos& db, const TablaVector& t, double ref) {
    // Table and column names cannot be bound as parameters, so they are quoted with Cita; the
    // reference is bound. The order by rowid is what gives each value its position, since the
    // query reads no other index.
    auto s = db.Prepara("SELECT " + Cita(t.campo) + " FROM " + Cita(t.tabla) +
                        " WHERE Referencia = ?1 ORDER BY rowid");
    s.Enlaza(1, ref);
    std::vector<double> v{0};
    while (s.Paso())
        v.push_back(s.Real(0));
    return v;
}

// Opens the catalogue on its own and does not ask the windows. Callers pass the name in uppercase,
// the form in which it is saved.
Guardada LeeGuardada(const std::string& ruta, const std::string& nombre) {
    auto db = AbreCatalogo(ruta);
    Guardada g;
    auto s = db->Prepara(
        "SELECT Ref, Tipo, Nombre, \"Tamaño\", \"Calado Máximo\", \"Calado Caudal Máximo\", \"Área\", "
        "\"Perímetro\", Radio, Editable FROM Secciones WHERE Nombre = ?1");
    s.Enlaza(1, nombre);
    // Leaves before reading the vectors, because without a row there is no reference to look for.
    if (!s.Paso()) return g;
    g.existe = true;
    // Columns are read by their position in the SELECT above, so a change of order there has to be
    // repeated here.
    g.Ref = s.Real(0);
    g.Tipo = s.Real(1);
    g.Nombre = s.Texto(2);
    g.Tamano = s.Real(3);
    g.CaladoMaximo = s.Real(4);
    g.CaladoCaudalMaximo = s.Real(5);
    g.Area = s.Real(6);
    g.Perimetro = s.Real(7);
    g.Radio = s.Real(8);
    g.Editable = s.Real(9);
    g.p = Vector(*db, VectorParametros, g.Ref);
    g.yh = Vector(*db, VectorCalados, g.Ref);
    g.Ah = Vector(*db, VectorAreas, g.Ref);
    g.Arh23 = Vector(*db, VectorArh23, g.Ref);
    g.ancho = Vector(*db, VectorAnchos, g.Ref);
    return g;
}

// Adds up the rows that all the vector tables hold for one reference. A complete section gives 43
// + 4 * 101 = 447 and a deleted one must give 0.
int FilasConReferencia(const std::string& ruta, double ref) {
    auto db = AbreCatalogo(ruta);
    int n = 0;
    for (const auto& t : TablasVector) {
        auto s = db->Prepara("SELECT count(*) FROM " + Cita(t.tabla) + " WHERE Referencia = ?1");
        s.Enlaza(1, ref);
        // A count returns one row even when nothing matches, so the result of Paso need not be
        // looked at.
        s.Paso();
        n += static_cast<int>(s.Entero(0));
    }
    return n;
}

// Valor como lo deja el editor: hacia abajo a 5 decimales.
double Cinco(double x) {
    // For example, π/4 = 0.785398... becomes 78539.8..., is cut to 78539 and ends as 0.78539. Many
    // checks use exact equality, so this has to produce the very same double that was stored.
    return std::floor(x * 100000) / 100000;
}

class VentanasCatalogo : public ::testing::Test {
  protected:
    // The folder is assigned to p and the sketches are written before any window exists; the
    // explorer is left for later, so a test can still change the catalogue or the project.
    void SetUp() override {
        pruebas::AplicacionQt();
        FijaDirAplicacion(p, dir.Ruta());
        std::string error;
        ASSERT_TRUE(EscribeEsquemas(dir.Ruta(), error)) << error;
        AbreCatalogo(p.RutaCatalogo); // con las secciones incluidas
        area.resize(1200, 900);
        area.show();
    }
    void TearDown() override {
        // The explorer belongs to brow_ and also has a Qt parent inside area. Deleting it here
        // detaches it from that parent, so area does not delete it a second time. The windows
        // waiting for deferred deletion are then removed while p, d and impresora still exist.
        brow_.reset();
        QApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    }

    // Creates the explorer on the first call and returns the same one afterwards. The first call
    // therefore fixes the moment at which the catalogue is shown: rows deleted directly in the
    // database must go before it.
    Brow& Explorador() {
        if (!brow_) {
            brow_ = std::make_unique<Brow>(p, d, impresora, &area);
            area.addSubWindow(brow_.get())->show();
            AtiendePendientes();
        }
        return *brow_;
    }
    Datos* Dialogo() { return Explorador().Dialogo(); }
    // Null both when there is no dialog and when the dialog has no editor open, so a test can ask
    // without checking the dialog first.
    Editar* Editor() { return Dialogo() ? Dialogo()->Editor() : nullptr; }

    // "Nuevo" y el tipo de la lista.
    Datos* Nuevo(int posicion) {
        Click(Explorador().BotonNuevo());
        Datos* datos = Dialogo();
        EXPECT_NE(datos, nullptr);
        if (datos) datos->Tipos()->setCurrentIndex(posicion);
        return datos;
    }
    // Fills the boxes from the first one on; those beyond the given values keep their text.
    void Cajas(Datos* datos, const std::vector<QString>& valores) {
        for (std::size_t i = 0; i < valores.size(); ++i)
            Escribe(datos->Caja(static_cast<int>(i)), valores[i]);
    }
    // La caja con la que se edita una celda de la rejilla de puntos.
    static QLineEdit* EditorCelda(Datos* datos) {
        for (QLineEdit* e :
             datos->Rejilla()->viewport()->findChildren<QLineEdit*>(Qt::FindDirectChildrenOnly))
            if (e->isVisible()) return e;
        return nullptr;
    }
    // Escribe en la celda que se está editando y pulsa la tecla que acaba.
    static void EscribeCelda(Datos* datos, const QString& texto, Qt::Key fin) {
        // Needs a cell already in edition; otherwise it fails here and types nothing.
        QLineEdit* e = EditorCelda(datos);
        ASSERT_NE(e, nullptr);
        QTest::keyClicks(e, texto);
        QTest::keyClick(e, fin);
        AtiendePendientes();
    }
    // Escribe los puntos en la rejilla con el teclado, una fila tras otra.
    void Puntos(Datos* datos, const std::vector<std::pair<QString, QString>>& puntos) {
        // Starts from an empty table, because the dialog may already hold points from the chosen
        // section.
        Click(datos->BotonBorrarDatos());
        for (const auto& [alto, ancho] : puntos) {
            Click(datos->BotonAnadirPunto());
            // Tab accepts the alto and opens the editor of the ancho in the same row, which the
            // next call relies on; Return then ends the row.
            EscribeCelda(datos, alto, Qt::Key_Tab);
            EscribeCelda(datos, ancho, Qt::Key_Return);
        }
    }
    void Calcula(Datos* datos) { Click(datos->BotonCalcular()); }
    // Gathers the messages received so that a failed check can print them.
    std::vector<std::string> Textos() const {
        std::vector<std::string> t;
        for (const auto& m : d.mensajes)
            t.push_back(m.texto);
        return t;
    }
    // Delivers the deferred deletion as well, so that Dialogo returns null afterwards and a new
    // dialog can be opened.
    void Cierra() {
        if (Dialogo()) Click(Dialogo()->BotonCerrar());
        QApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    }

    // Must stay the first member: the widgets and the printer declared below need a QApplication,
    // and members are built in declaration order.
    QApplication& app = pruebas::AplicacionQt();
    pruebas::CarpetaTemporal dir;
    // Numbers are shown with a comma in each test of this fixture, whatever the system settings
    // are.
    pruebas::ConSeparador coma{","};
    DialogosGuion d;
    QPrinter impresora;
    Proyecto p;
    QMdiArea area;
    // Declared last and so destroyed first, before the objects that the explorer was given in its
    // constructor.
    std::unique_ptr<Brow> brow_;
};

// --- Explorador ----------------------------------------------------------------------------------

TEST_F(VentanasCatalogo, ExploradorMuestraCircularesMarcosYPorAnchosPorNombre) {
    Brow& b = Explorador();
    EXPECT_EQ(b.windowTitle().toStdString(), "Secciones existentes");
    EXPECT_EQ(b.TituloRejilla()->text().toStdString(), "CATALOGO DE SECCIONES");
    EXPECT_EQ(NombreAccesible(b.Rejilla()), "CATALOGO DE SECCIONES");
    // Las incluidas sin el ovoide ni la galería, por nombre.
    std::vector<std::string> nombres;
    for (int f = 0; f < b.Filas(); ++f)
        nombres.push_back(b.Celda(f, ColNombre).toStdString());
    EXPECT_EQ(nombres, (std::vector<std::string>{"C", "CAUCE DOBLE", "MARCO 2X1", "MARCO 2X2", "MARCO 3X2"}));
    const char* titulos[] = {"Ref.",
                             "Tipo",
                             "Nombre",
                             "Descripción",
                             "Tamaño (m)",
                             "Calado máx. (m)",
                             "Calado Q máx. (m)",
                             "Área (m2)",
                             "Perímetro (m)",
                             "Radio h. (m)",
                             "Editable"};
    // Ref, Tipo, Tamaño and Editable are in the model but hidden. The titles are read from the
    // model, so hidden columns are checked too.
    const bool visibles[] = {false, false, true, true, false, true, true, true, true, true, false};
    for (int c = 0; c < NumColumnasExplorador; ++c) {
        EXPECT_EQ(b.Rejilla()->model()->headerData(c, Qt::Horizontal).toString().toStdString(), titulos[c]);
        EXPECT_EQ(!b.Rejilla()->isColumnHidden(c), visibles[c]) << c;
    }
    // Los números con el separador decimal.
    EXPECT_EQ(b.Rejilla()->model()->index(0, ColArea).data().toString().toStdString(), "0,78539");
    for (QPushButton* boton :
         {b.BotonBorrar(), b.BotonImprimir(), b.BotonNuevo(), b.BotonEditar(), b.BotonCerrar()}) {
        EXPECT_EQ(NombreAccesible(boton), boton->text().toStdString());
        EXPECT_TRUE(boton->isEnabled());
    }
    // Disposición: "Imprimir" a la izquierda, "Borrar", "Nuevo", "Editar" y "Cerrar" de izquierda a derecha.
    EXPECT_LT(b.BotonImprimir()->x(), b.BotonBorrar()->x());
    EXPECT_LT(b.BotonBorrar()->x(), b.BotonNuevo()->x());
    EXPECT_LT(b.BotonNuevo()->x(), b.BotonEditar()->x());
    EXPECT_LT(b.BotonEditar()->x(), b.BotonCerrar()->x());
    // The bottom edge of the grid is converted to coordinates of the explorer, since y() of the
    // button is relative to its parent.
    EXPECT_GT(b.BotonImprimir()->y(), b.Rejilla()->mapTo(&b, QPoint(0, b.Rejilla()->height())).y());
}

TEST_F(VentanasCatalogo, ConElCatalogoVacioSoloSeOfreceNuevo) {
    // Done before the first call to Explorador, which opens the window with the catalogue already
    // empty.
    AbreCatalogo(p.RutaCatalogo)->Ejecuta("DELETE FROM Secciones");
    Brow& b = Explorador();
    EXPECT_EQ(b.Filas(), 0);
    EXPECT_FALSE(b.BotonEditar()->isEnabled());
    EXPECT_FALSE(b.BotonBorrar()->isEnabled());
    EXPECT_TRUE(b.BotonNuevo()->isEnabled());
    // "Nuevo" con la lista vacía: la primera posición y nada cargado.
    Datos* datos = Nuevo(0);
    ASSERT_NE(datos, nullptr);
    EXPECT_EQ(datos->TipoElegido(), SeccionCircular);
    EXPECT_EQ(datos->Caja(0)->text().toStdString(), "0,0");
    EXPECT_TRUE(datos->CajaNombre()->text().isEmpty());
    // La primera sección del catálogo vacío es la referencia 1.
    Escribe(datos->CajaNombre(), "primera");
    Cajas(datos, {"1"});
    Calcula(datos);
    ASSERT_NE(Editor(), nullptr);
    // A section started with "Nuevo" has nothing to overwrite, so the button that rewrites in
    // place is not offered.
    EXPECT_FALSE(Editor()->BotonAceptar()->isVisible());
    Click(Editor()->BotonNueva());
    EXPECT_EQ(LeeGuardada(p.RutaCatalogo, "PRIMERA").Ref, 1);
    EXPECT_EQ(b.Filas(), 1);
    // The explorer itself is disabled while the dialog is open, so isEnabled would be false.
    // isEnabledTo leaves the state of b out and looks at the button alone.
    EXPECT_TRUE(b.BotonEditar()->isEnabledTo(&b));
}

TEST_F(VentanasCatalogo, BorrarPreguntaYDiceCuantosRamalesLaUsan) {
    // The branches count from 1. Two of them name the section, one in lowercase and both padded to
    // 50 characters, and the message must count 2: neither case nor padding matters. The third
    // uses C and is left out.
    p.DimensionaRamales(3);
    p.Nombre[1] = TextoFijo("marco 2x2", 50);
    p.Nombre[2] = TextoFijo("MARCO 2X2", 50);
    p.Nombre[3] = TextoFijo("C", 50);
    Brow& b = Explorador();
    ASSERT_TRUE(b.EligeNombre("MARCO 2X2"));
    const double ref = LeeGuardada(p.RutaCatalogo, "MARCO 2X2").Ref;
    // Makes sure there are vectors to delete; without this, the 0 checked after the deletion would
    // prove nothing.
    ASSERT_GT(FilasConReferencia(p.RutaCatalogo, ref), 0);

    // Answering no must leave the section in the catalogue after showing the full question.
    d.respuestas = {Respuesta::No};
    Click(b.BotonBorrar());
    ASSERT_EQ(d.mensajes.size(), 1u);
    EXPECT_EQ(d.mensajes[0].titulo, "Eliminar");
    EXPECT_EQ(d.mensajes[0].texto,
              "¿Desea eliminar el registro?\r\rLa sección MARCO 2X2 la usan 2 ramales del proyecto abierto.");
    EXPECT_EQ(d.mensajes[0].botones, Botones::SiNo);
    EXPECT_TRUE(LeeGuardada(p.RutaCatalogo, "MARCO 2X2").existe);

    // La tecla Supr en la rejilla pregunta lo mismo; con Sí se borra con todos sus vectores.
    d.respuestas = {Respuesta::Si};
    b.Rejilla()->setFocus();
    QTest::keyClick(b.Rejilla(), Qt::Key_Delete);
    AtiendePendientes();
    ASSERT_EQ(d.mensajes.size(), 2u);
    EXPECT_EQ(d.mensajes[1].texto, d.mensajes[0].texto);
    EXPECT_FALSE(LeeGuardada(p.RutaCatalogo, "MARCO 2X2").existe);
    EXPECT_EQ(FilasConReferencia(p.RutaCatalogo, ref), 0);
    EXPECT_FALSE(b.EligeNombre("MARCO 2X2"));
    // Queda elegida la siguiente.
    EXPECT_EQ(b.Celda(b.Rejilla()->currentIndex().row(), ColNombre).toStdString(), "MARCO 3X2");

    // Una sección que no usa ningún ramal: sólo la pregunta.
    ASSERT_TRUE(b.EligeNombre("CAUCE DOBLE"));
    d.respuestas = {Respuesta::No};
    Click(b.BotonBorrar());
    EXPECT_EQ(d.mensajes.back().texto, "¿Desea eliminar el registro?");
}

TEST_F(VentanasCatalogo, ImprimirEscribeElListadoYLoImprime) {
    Brow& b = Explorador();
    impresora.setOutputFormat(QPrinter::PdfFormat);
    const std::string pdf = dir / "listado.pdf";
    impresora.setOutputFileName(QString::fromStdString(pdf));
    // false stands for a cancelled printer dialog. The listing is written to its file even so, and
    // only the printing is skipped.
    d.impresoras = {false};
    Click(b.BotonImprimir());
    ASSERT_TRUE(ExisteFichero(b.RutaListado()));
    EXPECT_FALSE(ExisteFichero(pdf)); // cancelado: nada
    std::string bytes, error;
    ASSERT_TRUE(LeeFicheroEntero(b.RutaListado(), bytes, error));
    // El listado lleva también el ovoide y la galería, que la rejilla no muestra.
    EXPECT_NE(bytes.find("           O"), std::string::npos);
    EXPECT_NE(bytes.find("     GALERIA"), std::string::npos);
    EXPECT_NE(bytes.find("CATALOGO DE SECCIONES\r\n"), std::string::npos);

    d.impresoras = {true};
    Click(b.BotonImprimir());
    // An empty list means that the scripted answer was used, that is, the printer dialog was
    // really shown.
    EXPECT_TRUE(d.impresoras.empty());
    ASSERT_TRUE(ExisteFichero(pdf));
    // A minimum size tells a printed page from a file that was merely created.
    EXPECT_GT(std::filesystem::file_size(pdf), 1000u);
    EXPECT_TRUE(d.mensajes.empty());
}

// --- Diálogo de la sección -----------------------------------------------------------------------

TEST_F(VentanasCatalogo, DialogoCajasYEsquemaPorTipo) {
    Brow& b = Explorador();
    ASSERT_TRUE(b.EligeNombre("MARCO 3X2"));
    Click(b.BotonEditar());
    Datos* datos = Dialogo();
    ASSERT_NE(datos, nullptr);
    EXPECT_FALSE(b.isEnabled()); // desactivado mientras el diálogo está abierto
    EXPECT_EQ(datos->windowTitle().toStdString(), "Datos de la sección");
    ASSERT_EQ(datos->Tipos()->count(), 3);
    EXPECT_EQ(datos->Tipos()->itemText(0).toStdString(), "Circular");
    EXPECT_EQ(datos->Tipos()->itemText(1).toStdString(), "Marco");
    EXPECT_EQ(datos->Tipos()->itemText(2).toStdString(), "Por Anchos");
    // La lista se nombra por su etiqueta (en Linux su nombre accesible es el tipo elegido).
    const auto etiquetasDialogo = datos->findChildren<QLabel*>();
    EXPECT_TRUE(std::any_of(etiquetasDialogo.begin(), etiquetasDialogo.end(),
                            [&](QLabel* l) { return l->text() == "Tipo:" && l->buddy() == datos->Tipos(); }));
    EXPECT_EQ(NombreAccesible(datos->CajaNombre()), "Nombre");
    // En edición: el tipo, los parámetros y el nombre de la sección elegida.
    EXPECT_EQ(datos->TipoElegido(), SeccionMarco);
    EXPECT_EQ(datos->CajaNombre()->text().toStdString(), "MARCO 3X2");
    const char* etiquetas[] = {"h: Alto", "a: Ancho", "ch: Altura cartela", "ca: Anchura cartela"};
    // The texts follow the order of the parameters: p[1] = 2 is the alto, p[2] = 3 the ancho, and
    // p[3] and p[4] the cartelas.
    const char* valores[] = {"2", "3", "0,3", "0,3"};
    for (int i = 0; i < 4; ++i) {
        EXPECT_TRUE(datos->Caja(i)->isVisible()) << i;
        EXPECT_EQ(datos->Etiqueta(i)->text().toStdString(), etiquetas[i]);
        EXPECT_EQ(NombreAccesible(datos->Caja(i)), etiquetas[i]);
        EXPECT_EQ(datos->Caja(i)->text().toStdString(), valores[i]);
    }
    EXPECT_FALSE(datos->Esquema()->pixmap().isNull());
    EXPECT_TRUE(datos->MarcoParametros()->isVisible());
    EXPECT_FALSE(datos->MarcoAnchos()->isVisible());

    // Circular: una caja con el primer parámetro; el nombre escrito se queda.
    Escribe(datos->CajaNombre(), "otro nombre");
    datos->Tipos()->setCurrentIndex(0);
    EXPECT_TRUE(datos->Caja(0)->isVisible());
    EXPECT_EQ(datos->Etiqueta(0)->text().toStdString(), "h: Diámetro");
    // The box shows p[1] under its new meaning: the alto 2 of the marco is now offered as the
    // diameter.
    EXPECT_EQ(datos->Caja(0)->text().toStdString(), "2");
    for (int i = 1; i < 4; ++i)
        EXPECT_FALSE(datos->Caja(i)->isVisible());
    EXPECT_EQ(datos->CajaNombre()->text().toStdString(), "otro nombre");

    // Por anchos: la rejilla de puntos en lugar de las cajas, con los puntos guardados (p[2] = 3 de
    // un marco: los puntos (p[3], p[23]) ...).
    datos->Tipos()->setCurrentIndex(2);
    EXPECT_FALSE(datos->MarcoParametros()->isVisible());
    EXPECT_TRUE(datos->MarcoAnchos()->isVisible());
    // Nothing is converted between types: p[2], the ancho 3 of the marco, is now read as the
    // number of points, and the alto of the first one is p[3], the cartela of 0,3.
    EXPECT_EQ(datos->Contador(), 3);
    const QAbstractItemModel* m = datos->Rejilla()->model();
    EXPECT_EQ(m->headerData(0, Qt::Horizontal).toString().toStdString(), "Numero");
    EXPECT_EQ(m->headerData(1, Qt::Horizontal).toString().toStdString(), "Alto (h)");
    EXPECT_EQ(m->headerData(2, Qt::Horizontal).toString().toStdString(), "Ancho (a)");
    EXPECT_EQ(m->index(0, 1).data().toString().toStdString(), "0,3");
    EXPECT_EQ(NombreAccesible(datos->BotonBorrarDatos()), "Borrar datos");
    Click(datos->BotonBorrarDatos());
    EXPECT_EQ(datos->Contador(), 0);
    // The button empties the table in the database as well as the grid.
    EXPECT_TRUE(LeeTablaDatos(*AbreCatalogo(p.RutaCatalogo)).empty());

    // Sin esquema en la carpeta: la imagen en negro y el aviso.
    std::filesystem::remove(dir / "00.bmp");
    // The sketch is looked up again when the type changes, so going from position 2 to 0 is what
    // reveals the deleted file.
    datos->Tipos()->setCurrentIndex(0);
    ASSERT_FALSE(d.mensajes.empty());
    EXPECT_EQ(d.mensajes.back().texto, "No existe esquema de referencia");
    EXPECT_EQ(d.mensajes.back().icono, Icono::Informacion);
    EXPECT_TRUE(datos->Esquema()->pixmap().isNull());
    EXPECT_EQ(datos->Esquema()->palette().color(QPalette::Window), QColor(Qt::black));

    // Cerrar: el explorador vuelve a estar activo.
    Cierra();
    EXPECT_EQ(Dialogo(), nullptr);
    EXPECT_TRUE(b.isEnabled());
}

TEST_F(VentanasCatalogo, TeclasDeLasCajasDeParametros) {
    Datos* datos = Nuevo(1);
    ASSERT_NE(datos, nullptr);
    QLineEdit* caja = datos->Caja(1);
    Escribe(caja, "1.5");
    // The point typed is replaced by the decimal separator in use.
    EXPECT_EQ(caja->text().toStdString(), "1,5");
    QTest::keyClicks(caja, ",2");
    EXPECT_EQ(caja->text().toStdString(), "1,5,2");
    // "-" vacía la caja y se escribe.
    QTest::keyClicks(caja, "-3");
    EXPECT_EQ(caja->text().toStdString(), "-3");
    // Backspace passes the filter without a message and deletes just one character.
    QTest::keyClick(caja, Qt::Key_Backspace);
    EXPECT_EQ(caja->text().toStdString(), "-");
    EXPECT_TRUE(d.mensajes.empty());
    // Cualquier otra tecla, también Intro: pitido y aviso, y no se escribe.
    for (auto tecla : {Qt::Key_A, Qt::Key_Return, Qt::Key_Space}) {
        QTest::keyClick(caja, tecla);
        EXPECT_EQ(caja->text().toStdString(), "-");
    }
    // One message and one beep for each of the three rejected keys; the text of the box has stayed
    // the same.
    ASSERT_EQ(d.mensajes.size(), 3u);
    for (const auto& m : d.mensajes) {
        EXPECT_EQ(m.texto, "Error: Solo caracteres numéricos.");
        EXPECT_EQ(m.icono, Icono::Exclamacion);
    }
    EXPECT_EQ(d.pitidos, 3);
}

TEST_F(VentanasCatalogo, CalcularCompruebaLasCartelasDelMarco) {
    Datos* datos = Nuevo(1);
    ASSERT_NE(datos, nullptr);
    Escribe(datos->CajaNombre(), "marco prueba");
    // The two cartelas have to fit in the ancho: 2 * 1.01 = 2.02 is more than 2 and is rejected.
    // Below, 2 * 1 = 2 takes up exactly the whole ancho and is accepted.
    Cajas(datos, {"2", "2", "0.2", "1.01"});
    Calcula(datos);
    ASSERT_EQ(d.mensajes.size(), 1u);
    EXPECT_EQ(d.mensajes[0].titulo, "Parámetros de la sección");
    EXPECT_EQ(d.mensajes[0].texto, "Valores incogruentes. Revisar");
    EXPECT_EQ(Editor(), nullptr);
    EXPECT_TRUE(datos->isEnabled());

    Escribe(datos->Caja(3), "1");
    Calcula(datos);
    // Still the single message from the first attempt, so the limit itself raised no new one.
    EXPECT_EQ(d.mensajes.size(), 1u);
    ASSERT_NE(Editor(), nullptr);
    EXPECT_FALSE(datos->isEnabled()); // desactivado mientras el editor está abierto
    EXPECT_EQ(Editor()->Caja(CajaNombre)->text().toStdString(), "marco prueba");
    // Row r of this grid holds p[r + 1], so row 3 is p[4], the anchura of the cartela.
    EXPECT_EQ(Editor()->Parametros()->item(3, 0)->text().toStdString(), "1");
    Click(Editor()->BotonCancelar());
    QApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    EXPECT_EQ(Editor(), nullptr);
    EXPECT_TRUE(datos->isEnabled());
    // Cancelling the editor must leave no trace of the calculated section in the catalogue.
    EXPECT_FALSE(LeeGuardada(p.RutaCatalogo, "MARCO PRUEBA").existe);
}

TEST_F(VentanasCatalogo, SinNombreCalcularNoHaceNadaYSinAlturaSeRechaza) {
    Datos* datos = Nuevo(0);
    ASSERT_NE(datos, nullptr);
    // The name is checked before the values: with an empty one, not even a diameter of -1 produces
    // a message.
    datos->CajaNombre()->clear();
    Cajas(datos, {"-1"});
    Calcula(datos);
    EXPECT_TRUE(d.mensajes.empty());
    Escribe(datos->CajaNombre(), "cero");
    // Once there is a name, a height of 0 gets as far as the check, which reports it and opens no
    // editor.
    Cajas(datos, {"0"});
    Calcula(datos);
    ASSERT_EQ(d.mensajes.size(), 1u);
    EXPECT_EQ(d.mensajes[0].texto, MensajeSinAltura);
    EXPECT_EQ(Editor(), nullptr);
}

TEST_F(VentanasCatalogo, PuntosEscritosEnLaRejillaYPuntoDeLaSolera) {
    Datos* datos = Nuevo(2);
    ASSERT_NE(datos, nullptr);
    Escribe(datos->CajaNombre(), "por anchos");
    // Dos filas sin la base, escritas con el teclado: "." escribe la coma.
    Puntos(datos, {{"0.5", "1"}, {"1", "1"}});
    EXPECT_EQ(datos->Contador(), 2);
    // The points reach the database as they are typed, before anything is calculated, and at this
    // stage without a point for the base.
    EXPECT_EQ(LeeTablaDatos(*AbreCatalogo(p.RutaCatalogo)), (std::vector<PuntoAnchos>{{0.5, 1}, {1, 1}}));
    Calcula(datos);
    ASSERT_EQ(d.mensajes.size(), 1u);
    EXPECT_EQ(d.mensajes[0].titulo, "ZUV");
    EXPECT_EQ(d.mensajes[0].texto, "No se ha definido el ancho en la base. Se adopta el valor de 0 m");
    // The warning does not stop the calculation: the point (0, 0) is added and the editor opens
    // with three points instead of two.
    ASSERT_NE(Editor(), nullptr);
    const QTableWidget* par = Editor()->Parametros();
    const char* esperados[][2] = {{"0", "1"}, {"3", "3"}, {"0", "0"}, {"0,5", "1"}, {"1", "1"}};
    // p[1] = 1, p[2] = 3, alturas p[3..5] y anchos p[23..25].
    EXPECT_EQ(par->item(0, 0)->text().toStdString(), "1");
    EXPECT_EQ(par->item(1, 0)->text().toStdString(), "3");
    // Row r holds p[r + 1], so the heights p[3..5] are in rows 2 to 4 and the widths p[23..25] in
    // rows 22 to 24.
    for (int k = 0; k < 3; ++k) {
        EXPECT_EQ(par->item(2 + k, 0)->text().toStdString(), esperados[2 + k][0]) << k;
        EXPECT_EQ(par->item(22 + k, 0)->text().toStdString(), esperados[2 + k][1]) << k;
    }
    // The height that would belong to a fourth point stays at 0.
    EXPECT_EQ(par->item(5, 0)->text().toStdString(), "0");
    Click(Editor()->BotonNueva());
    const Guardada g = LeeGuardada(p.RutaCatalogo, "POR ANCHOS");
    ASSERT_TRUE(g.existe);
    EXPECT_EQ(g.Tipo, 5);
    EXPECT_EQ(g.p[2], 3);
    // From 0 to 0.5 the ancho grows from 0 to 1, which gives 0.5 * (0 + 1) / 2 = 0.25; from 0.5 to
    // 1 it is constant and adds 0.5. The total is 0.75.
    EXPECT_EQ(g.Area, Cinco(0.25 + 0.5));
    // Two sloping sides, each 0.5 high and 0.5 across, then two vertical sides of 0.5 that add 1,
    // and the top of 1, which counts because the section is full.
    EXPECT_EQ(g.Perimetro, Cinco(2 * std::hypot(0.5, 0.5) + 1 + 1));
}

TEST_F(VentanasCatalogo, LaRejillaDePuntosNoPasaDeVeinte) {
    Datos* datos = Nuevo(2);
    ASSERT_NE(datos, nullptr);
    Click(datos->BotonBorrarDatos());
    // Heights begin at p[3] and widths at p[23], which leaves exactly 20 places for each.
    for (int k = 0; k < 20; ++k) {
        Click(datos->BotonAnadirPunto());
        EscribeCelda(datos, QString::number(k + 1), Qt::Key_Return);
    }
    EXPECT_EQ(datos->Contador(), 20);
    EXPECT_TRUE(d.mensajes.empty());
    // The 21st point is refused with a message and a beep, and the count does not move.
    Click(datos->BotonAnadirPunto());
    EXPECT_EQ(datos->Contador(), 20);
    ASSERT_EQ(d.mensajes.size(), 1u);
    EXPECT_EQ(d.pitidos, 1);
    // Se quita una con Supr y se puede añadir otra.
    datos->Rejilla()->setCurrentIndex(datos->Rejilla()->model()->index(4, 1));
    datos->Rejilla()->setFocus();
    QTest::keyClick(datos->Rejilla(), Qt::Key_Delete);
    EXPECT_EQ(datos->Contador(), 19);
    // The deletion is already in the database, without waiting for a calculation.
    EXPECT_EQ(LeeTablaDatos(*AbreCatalogo(p.RutaCatalogo)).size(), 19u);
    // The Insert key does the same as the button, and there is room again after the deletion.
    QTest::keyClick(datos->Rejilla(), Qt::Key_Insert);
    EXPECT_EQ(datos->Contador(), 20);
}

TEST_F(VentanasCatalogo, QuitarLaFilaNuevaVaciaNoQuitaOtra) {
    Datos* datos = Nuevo(2);
    ASSERT_NE(datos, nullptr);
    Puntos(datos, {{"0", "1"}, {"1", "1"}});
    // The new row counts in Contador from the start, although nothing has been written in it.
    Click(datos->BotonAnadirPunto());
    EXPECT_EQ(datos->Contador(), 3);
    // With the blank row just added, the button must discard that row and leave the two stored
    // points alone.
    Click(datos->BotonEliminarPunto());
    EXPECT_EQ(datos->Contador(), 2);
    EXPECT_EQ(LeeTablaDatos(*AbreCatalogo(p.RutaCatalogo)), (std::vector<PuntoAnchos>{{0, 1}, {1, 1}}));
    // Una fila añadida y dejada en blanco no se guarda como un punto (0, 0) al calcular.
    Click(datos->BotonAnadirPunto());
    Escribe(datos->CajaNombre(), "con fila en blanco");
    // Calculating drops the blank row, so the count goes back to 2. There is no warning about the
    // base either, because a point with alto 0 was given.
    Calcula(datos);
    EXPECT_TRUE(d.mensajes.empty()) << testing::PrintToString(Textos());
    EXPECT_EQ(datos->Contador(), 2);
    ASSERT_NE(Editor(), nullptr);
    Click(Editor()->BotonCancelar());
    // Con una fila elegida, "Eliminar punto" quita ésa.
    datos->Rejilla()->setCurrentIndex(datos->Rejilla()->model()->index(0, 1));
    Click(datos->BotonEliminarPunto());
    EXPECT_EQ(LeeTablaDatos(*AbreCatalogo(p.RutaCatalogo)), (std::vector<PuntoAnchos>{{1, 1}}));
}

TEST_F(VentanasCatalogo, DosPuntosIgualesSeEditanUnoAUno) {
    Datos* datos = Nuevo(2);
    ASSERT_NE(datos, nullptr);
    // The last two points are equal on purpose: nothing but the identity of the row can tell them
    // apart.
    Puntos(datos, {{"0", "1"}, {"1", "2"}, {"1", "2"}});
    ASSERT_EQ(datos->Contador(), 3);
    // Se cambia el ancho de la tercera fila: la segunda, igual a ella, no cambia.
    QTableView* rejilla = datos->Rejilla();
    rejilla->setCurrentIndex(rejilla->model()->index(2, 2));
    rejilla->setFocus();
    // F2 opens the editor with the current value in it, so the text has to be selected for the new
    // one to replace it.
    QTest::keyClick(rejilla, Qt::Key_F2);
    ASSERT_NE(EditorCelda(datos), nullptr);
    EditorCelda(datos)->selectAll();
    EscribeCelda(datos, "1.5", Qt::Key_Return);
    // A change that looked for the row by its values would have turned both points (1, 2) into (1,
    // 1.5).
    EXPECT_EQ(LeeTablaDatos(*AbreCatalogo(p.RutaCatalogo)),
              (std::vector<PuntoAnchos>{{0, 1}, {1, 1.5}, {1, 2}}));
}

// --- Definir, guardar, editar en su sitio y borrar -------------------------------------------------

struct CasoSeccion {
    // Written in lowercase; the test works out from it the uppercase name expected in the
    // catalogue.
    const char* nombre;
    // Index in the list of types, not the code saved in Tipo: position 2 is saved as 5.
    int posicion;
    // A case fills either cajas or puntos. The test looks at whether puntos is empty to decide
    // where to type.
    std::vector<QString> cajas;
    std::vector<std::pair<QString, QString>> puntos;
    // Valores exactos de la sección llena: tamaño, altura, área y perímetro.
    double tama, yMax, area, perimetro;
    // La edición: otras cajas u otros puntos, y sus valores.
    std::vector<QString> cajasEditadas;
    // Same rule as above for the second round: if it is empty, cajasEditadas is used.
    std::vector<std::pair<QString, QString>> puntosEditados;
    double areaEditada;
};

// GoogleTest finds this function by the type of its argument and prints the name of the case;
// without it, it would show the bytes of the struct.
void PrintTo(const CasoSeccion& c, std::ostream* o) {
    *o << c.nombre;
}

// Joins the fixture with the parameter, so that TEST_P can use the windows and GetParam together.
class DefineGuardaEditaYBorra : public VentanasCatalogo, public ::testing::WithParamInterface<CasoSeccion> {};

TEST_P(DefineGuardaEditaYBorra, CadaPasoEnLaBaseDeDatos) {
    const CasoSeccion& c = GetParam();
    const std::string guardado = Mayusculas(c.nombre);
    Datos* datos = Nuevo(c.posicion);
    ASSERT_NE(datos, nullptr);
    // En minúsculas y con blancos: se guarda en mayúsculas y sin ellos.
    Escribe(datos->CajaNombre(), QString("  ") + QString::fromUtf8(c.nombre) + "  ");
    if (c.puntos.empty())
        Cajas(datos, c.cajas);
    else
        Puntos(datos, c.puntos);
    Calcula(datos);
    ASSERT_NE(Editor(), nullptr) << testing::PrintToString(Textos());
    EXPECT_TRUE(Editor()->BotonNueva()->isVisible());
    EXPECT_FALSE(Editor()->BotonAceptar()->isVisible());
    Click(Editor()->BotonNueva());
    QApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    EXPECT_EQ(Editor(), nullptr);
    EXPECT_TRUE(datos->isEnabled());
    EXPECT_TRUE(d.mensajes.empty()) << testing::PrintToString(Textos());

    const Guardada g = LeeGuardada(p.RutaCatalogo, guardado);
    ASSERT_TRUE(g.existe);
    EXPECT_EQ(g.Nombre, guardado);
    // The type is saved as a code that TipoDePosicion obtains from the position in the list.
    EXPECT_EQ(g.Tipo, TipoDePosicion(c.posicion, 0));
    EXPECT_EQ(g.Editable, 1);
    // These two are known exactly and are compared after the same cut to five decimals that the
    // editor applies.
    EXPECT_EQ(g.Tamano, Cinco(c.tama));
    EXPECT_EQ(g.CaladoMaximo, Cinco(c.yMax));
    // The cut can take away almost 0.00001 from the exact value, hence the tolerance.
    EXPECT_NEAR(g.Area, c.area, 1e-5);
    EXPECT_NEAR(g.Perimetro, c.perimetro, 1e-5);
    EXPECT_NEAR(g.Radio, c.area / c.perimetro, 2e-5);
    // 43 parameters and 101 points per vector, plus the filler at position 0.
    ASSERT_EQ(g.p.size(), 44u);
    ASSERT_EQ(g.yh.size(), 102u);
    ASSERT_EQ(g.Ah.size(), 102u);
    ASSERT_EQ(g.Arh23.size(), 102u);
    ASSERT_EQ(g.ancho.size(), 102u);
    EXPECT_EQ(g.yh[1], 0);
    // The 101 depths run from 0 to the full height in 100 equal steps, so the middle one is at 51
    // and not at 50.
    EXPECT_EQ(g.yh[51], Cinco(c.yMax / 2));
    EXPECT_EQ(g.yh[101], Cinco(c.yMax));
    EXPECT_EQ(g.Ah[101], g.Area);
    EXPECT_EQ(g.p[1], c.tama);
    // El calado de caudal máximo es el primer punto del mayor A·Rh^(2/3).
    int mayor = 1;
    // The strict comparison keeps the first of several equal maxima, which can occur because the
    // stored values are cut to five decimals.
    for (int i = 1; i <= 101; ++i)
        if (g.Arh23[i] > g.Arh23[mayor]) mayor = i;
    EXPECT_EQ(g.CaladoCaudalMaximo, g.yh[mayor]);
    // El explorador la muestra y la deja elegida.
    Brow& b = Explorador();
    EXPECT_EQ(b.Celda(b.Rejilla()->currentIndex().row(), ColNombre).toStdString(), guardado);

    // Otra vez "Nueva" con el mismo nombre: rechazada, nada escrito.
    Calcula(datos);
    ASSERT_NE(Editor(), nullptr);
    Click(Editor()->BotonNueva());
    ASSERT_EQ(d.mensajes.size(), 1u);
    EXPECT_EQ(d.mensajes[0].texto, "El nombre de la sección ya existe: " + guardado);
    // The rejection leaves the editor open, and it has to be cancelled before the dialog can be
    // closed.
    ASSERT_NE(Editor(), nullptr);
    Click(Editor()->BotonCancelar());
    Cierra();
    // Clears the expected rejection, so that the next check on empty messages refers to the
    // edition alone.
    d.mensajes.clear();

    // "Editar": se cambia y se reescribe en su sitio, con la misma referencia y sus filas.
    ASSERT_TRUE(b.EligeNombre(QString::fromStdString(guardado)));
    Click(b.BotonEditar());
    datos = Dialogo();
    ASSERT_NE(datos, nullptr);
    EXPECT_EQ(datos->TipoElegido(), g.Tipo);
    EXPECT_EQ(datos->CajaNombre()->text().toStdString(), guardado);
    if (c.puntosEditados.empty())
        Cajas(datos, c.cajasEditadas);
    else
        Puntos(datos, c.puntosEditados);
    Calcula(datos);
    ASSERT_NE(Editor(), nullptr) << testing::PrintToString(Textos());
    // When editing, the button that rewrites the section in place is available.
    EXPECT_TRUE(Editor()->BotonAceptar()->isVisible());
    Click(Editor()->BotonAceptar());
    EXPECT_TRUE(d.mensajes.empty()) << testing::PrintToString(Textos());
    const Guardada e = LeeGuardada(p.RutaCatalogo, guardado);
    ASSERT_TRUE(e.existe);
    // The reference has to survive the edition, because the vector tables are tied to the section
    // through it.
    EXPECT_EQ(e.Ref, g.Ref);
    EXPECT_NEAR(e.Area, c.areaEditada, 1e-5);
    EXPECT_EQ(e.p.size(), 44u);
    EXPECT_EQ(e.yh.size(), 102u);
    // 43 + 404 = 447 rows, the same as a new section: the old vectors were replaced, with none
    // left over and none repeated.
    EXPECT_EQ(FilasConReferencia(p.RutaCatalogo, g.Ref), 43 + 4 * 101);
    Cierra();

    // "Borrar": la fila y sus vectores.
    ASSERT_TRUE(b.EligeNombre(QString::fromStdString(guardado)));
    d.respuestas = {Respuesta::Si};
    Click(b.BotonBorrar());
    EXPECT_FALSE(LeeGuardada(p.RutaCatalogo, guardado).existe);
    // Looks for the old reference directly, since vectors left without their section would not be
    // seen through LeeGuardada.
    EXPECT_EQ(FilasConReferencia(p.RutaCatalogo, g.Ref), 0);
    EXPECT_FALSE(b.EligeNombre(QString::fromStdString(guardado)));
}

INSTANTIATE_TEST_SUITE_P(
    Tipos, DefineGuardaEditaYBorra,
    ::testing::Values(
        CasoSeccion{
            "circular 1,2", 0, {"1.2"}, {}, 1.2, 1.2, Pi / 4 * 1.44, Pi * 1.2, {"0,8"}, {}, Pi / 4 * 0.64},
        CasoSeccion{"marco 3x2 prueba",
                    1,
                    {"2", "3", "0,3", "0,4"},
                    {},
                    2,
                    2,
                    6 - 2 * 0.3 * 0.4,
                    2 * 2.2 + 2 * 1.4 + 4 * 0.5,
                    {"2", "3", "0", "0"},
                    {},
                    6},
        // Un cauce compuesto con la base y un escalón, y un nombre con apóstrofo.
        CasoSeccion{"cauce d'uno",
                    2,
                    {},
                    {{"0", "0.6"}, {"0.4", "0.6"}, {"0.5", "2"}, {"1.5", "2"}},
                    1.5,
                    1.5,
                    0.24 + 0.1 * 1.3 + 2,
                    0.6 + 0.8 + 2 * std::hypot(0.1, 0.7) + 2 + 2,
                    {},
                    {{"0", "1"}, {"1", "1"}},
                    1}),
    [](const ::testing::TestParamInfo<CasoSeccion>& i) {
        // GoogleTest does not admit blanks, commas or apostrophes in the names of cases, and the
        // section names have them; the index gives Tipo0, Tipo1 and Tipo2.
        return std::string("Tipo") + std::to_string(i.index);
    });

// --- Editor ----------------------------------------------------------------------------------------

TEST_F(VentanasCatalogo, EditorMuestraLosValoresComoSeGuardan) {
    Datos* datos = Nuevo(0);
    ASSERT_NE(datos, nullptr);
    Escribe(datos->CajaNombre(), "C1");
    Cajas(datos, {"1"});
    Calcula(datos);
    Editar* e = Editor();
    ASSERT_NE(e, nullptr);
    EXPECT_EQ(e->windowTitle().toStdString(), "Resultados del cálculo de la sección");
    const char* etiquetas[] = {"Nombre de la sección:",
                               "Tamaño",
                               "Calado Máximo",
                               "Calado para caudal máximo",
                               "Área sección llena",
                               "Perímetro sección llena",
                               "Radio hidráulico sección llena"};
    for (int i = 0; i < NumCajasEditor; ++i) {
        EXPECT_EQ(NombreAccesible(e->Caja(i)), etiquetas[i]);
        EXPECT_TRUE(e->Caja(i)->isReadOnly());
    }
    EXPECT_EQ(e->Caja(CajaArea)->text().toStdString(), "0,78539"); // π/4 hacia abajo
    EXPECT_EQ(e->Caja(CajaPerimetro)->text().toStdString(), "3,14159");
    // The full radius is the area over the perimeter, a quarter of the diameter. It is exact here,
    // unlike the two values above.
    EXPECT_EQ(e->Caja(CajaRadio)->text().toStdString(), "0,25");
    EXPECT_EQ(e->Calados()->horizontalHeaderItem(0)->text().toStdString(), "Calados");
    EXPECT_EQ(e->Areas()->horizontalHeaderItem(0)->text().toStdString(), "Áreas");
    EXPECT_EQ(e->Arh23()->horizontalHeaderItem(0)->text().toStdString(), "A*Rh^(2/3)");
    EXPECT_EQ(e->Parametros()->horizontalHeaderItem(0)->text().toStdString(), "Parámetros");
    EXPECT_EQ(e->Calados()->rowCount(), 101);
    EXPECT_EQ(e->Parametros()->rowCount(), 43);
    // These grids are filled but not shown; the tests still read their cells.
    EXPECT_FALSE(e->Parametros()->isVisible());
    EXPECT_FALSE(e->Anchos()->isVisible());
    EXPECT_FALSE(e->Referencia()->isVisible());
    EXPECT_TRUE(e->Editable()->isChecked());
    // Row 50 is depth number 51, half of the diameter.
    EXPECT_EQ(e->Calados()->item(50, 0)->text().toStdString(), "0,5");
    // At full depth the circle closes, so its width there is 0.
    EXPECT_EQ(e->Anchos()->item(100, 0)->text().toStdString(), "0");
    // Cada valor, hacia abajo a 5 decimales respecto del calculado.
    const SeccionCatalogo s = e->SeccionEscrita();
    const SeccionCatalogo calculada = SeccionCalculada("C1", 1, s.p);
    for (int i = 1; i <= 101; ++i) {
        EXPECT_EQ(s.Ah[i], Cinco(calculada.Ah[i])) << i;
        EXPECT_EQ(s.Arh23[i], Cinco(calculada.Arh23[i])) << i;
        EXPECT_LT(calculada.Ah[i] - s.Ah[i], 1e-5);
    }

    // Una fila elegida en una rejilla se elige en las otras; el desplazamiento también.
    e->Areas()->setCurrentCell(40, 0);
    EXPECT_EQ(e->Calados()->currentRow(), 40);
    EXPECT_EQ(e->Arh23()->currentRow(), 40);
    e->Calados()->verticalScrollBar()->setValue(30);
    EXPECT_EQ(e->Areas()->verticalScrollBar()->value(), 30);
    EXPECT_EQ(e->Arh23()->verticalScrollBar()->value(), 30);

    // Doble clic: la posición y el valor.
    const QRect celda = e->Areas()->visualItemRect(e->Areas()->item(40, 0));
    // The view accepts a double click only on the cell that was already pressed, so a single click
    // goes first.
    QTest::mouseClick(e->Areas()->viewport(), Qt::LeftButton, {}, celda.center());
    QTest::mouseDClick(e->Areas()->viewport(), Qt::LeftButton, {}, celda.center());
    ASSERT_EQ(d.mensajes.size(), 1u);
    // The message counts from 1: row 40 is position 41.
    EXPECT_EQ(d.mensajes[0].texto,
              "Posición:  41 ---- Valor:" + e->Areas()->item(40, 0)->text().toStdString());

    // El contorno y las curvas de llenado parcial, guardados como PNG.
    EXPECT_EQ(e->Curvas()->SerieCaudal()->count(), 101);
    EXPECT_EQ(e->Curvas()->SerieVelocidad()->count(), 101);
    // Point 50 is half depth. A half-full circle has the same hydraulic radius as a full one, D/4,
    // so its velocity relative to the full section is 1.
    EXPECT_NEAR(e->Curvas()->SerieVelocidad()->at(50).x(), 1.0, 1e-4);
    EXPECT_FALSE(e->Figura()->Contorno().empty());
    const std::string png = dir / "c1.png";
    // Path that the scripted file dialog will return; the dialog still records the name and filter
    // it was offered.
    d.ficheros = {png};
    Click(e->BotonImagen());
    ASSERT_EQ(d.elecciones.size(), 1u);
    EXPECT_EQ(d.elecciones[0].nombre, "C1.png");
    EXPECT_EQ(d.elecciones[0].filtro.patron, "*.png");
    EXPECT_TRUE(d.elecciones[0].preguntaSobrescribir);
    QImage imagen(QString::fromStdString(png));
    ASSERT_FALSE(imagen.isNull());
    EXPECT_GT(imagen.width(), 300);
}

TEST_F(VentanasCatalogo, SinFicheroDelCatalogoNoHayBotonesDeGuardar) {
    Datos* datos = Nuevo(0);
    ASSERT_NE(datos, nullptr);
    Escribe(datos->CajaNombre(), "C2");
    Cajas(datos, {"1"});
    // The file disappears with the dialog already open and before calculating, so it is the editor
    // that finds it missing. The calculation itself still works, but there is nowhere to save.
    std::filesystem::rename(p.RutaCatalogo, dir / "otro.mdb");
    Calcula(datos);
    ASSERT_NE(Editor(), nullptr);
    EXPECT_FALSE(Editor()->BotonNueva()->isVisible());
    EXPECT_FALSE(Editor()->BotonAceptar()->isVisible());
    EXPECT_TRUE(Editor()->BotonCancelar()->isVisible());
    // The catalogue returns to its path before the windows are destroyed.
    std::filesystem::rename(dir / "otro.mdb", p.RutaCatalogo);
}

TEST_F(VentanasCatalogo, UnNombreConApostrofoSeGuardaYSeBorra) {
    Datos* datos = Nuevo(0);
    ASSERT_NE(datos, nullptr);
    // The name contains an apostrophe and a piece of SQL, and must be treated as plain text when
    // saving, choosing and deleting.
    Escribe(datos->CajaNombre(), "o'donnell'); DROP TABLE Secciones; --");
    Cajas(datos, {"0,4"});
    Calcula(datos);
    ASSERT_NE(Editor(), nullptr);
    Click(Editor()->BotonNueva());
    const std::string nombre = "O'DONNELL'); DROP TABLE SECCIONES; --";
    ASSERT_TRUE(LeeGuardada(p.RutaCatalogo, nombre).existe);
    Cierra();
    Brow& b = Explorador();
    ASSERT_TRUE(b.EligeNombre(QString::fromStdString(nombre)));
    d.respuestas = {Respuesta::Si};
    Click(b.BotonBorrar());
    EXPECT_FALSE(LeeGuardada(p.RutaCatalogo, nombre).existe);
    // C is still there: the table survives and the deletion reached no other section.
    EXPECT_TRUE(LeeGuardada(p.RutaCatalogo, "C").existe);
}

TEST_F(VentanasCatalogo, CapturasDeLasTresVentanas) {
    // ZUV_CAPTURAS has to be a string literal, because it is joined to other literals at compile
    // time below.
    std::filesystem::create_directories(ZUV_CAPTURAS);
    const auto guarda = [](QWidget* w, const char* nombre) {
        // Lets the pending layout and painting finish, so that the image shows the window in its
        // current state.
        QApplication::processEvents();
        const QString ruta = QStringLiteral(ZUV_CAPTURAS "/") + nombre + ".png";
        EXPECT_TRUE(w->grab().save(ruta)) << ruta.toStdString();
    };
    Brow& b = Explorador();
    guarda(&area, "catalogo-brow");
    ASSERT_TRUE(b.EligeNombre("MARCO 2X2"));
    Click(b.BotonEditar());
    ASSERT_NE(Dialogo(), nullptr);
    guarda(&area, "catalogo-datos-marco");
    Dialogo()->Tipos()->setCurrentIndex(2);
    guarda(&area, "catalogo-datos-anchos");
    // Returns to marco before calculating, so the editor is captured with the section that was
    // chosen.
    Dialogo()->Tipos()->setCurrentIndex(1);
    Calcula(Dialogo());
    ASSERT_NE(Editor(), nullptr);
    guarda(&area, "catalogo-editar");
    // These are type codes and not positions in the list: 1 is circular and 5 is por anchos.
    for (int tipo : {1, 3, 5})
        EXPECT_TRUE(
            EsquemaReferencia(tipo, 240).save(QStringLiteral(ZUV_CAPTURAS "/esquema-%1.png").arg(tipo)));
}

} // namespace
} // namespace zuv
