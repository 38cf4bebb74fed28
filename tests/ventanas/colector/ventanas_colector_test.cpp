/*
 * Drives the DimCole window by key and mouse and checks what the user would see: its five boxes,
 * the table of ten results, the messages and the report on disk. Fixture tests each build a new
 * window over a test catalogue, with scripted dialogs that record what was asked and supply the
 * answers. Calcular turns the boxes into table values and a report file, and the results window
 * then shows, copies and prints that same text. Editing a box or leaving the window removes the
 * report, so the file stands only for current results. The last test repeats the path inside
 * Principal, as an MDI child.
 */
#include <gtest/gtest.h>

#include <filesystem>

#include <QAccessible>
#include <QApplication>
#include <QLabel>
#include <QLineEdit>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QPlainTextEdit>
#include <QPointer>
#include <QPrinter>
#include <QPushButton>
#include <QTableWidget>
#include <QTest>

#include "app/principal.h"
#include "nucleo/base/texto.h"
#include "nucleo/proyecto/ficheros.h"
#include "tests/comun/aplicacion_qt.h"
#include "tests/comun/catalogo_prueba.h"
#include "tests/comun/dialogos_guion.h"
#include "tests/comun/separador_decimal.h"
#include "ventanas/colector/dimcole.h"
#include "ventanas/colector/dimenresul.h"

namespace zuv {
namespace {

using pruebas::CatalogoPrueba;
using pruebas::ConSeparador;
using pruebas::DialogosGuion;

// A widget without an accessible interface gives an empty string, so the comparison fails instead
// of dereferencing null.
std::string Nombre(QWidget* w) {
    QAccessibleInterface* a = QAccessible::queryAccessibleInterface(w);
    return a ? a->text(QAccessible::Name).toStdString() : std::string();
}

// Members are built in declaration order: the application comes before any widget, and the comma,
// catalogue, dialogs and printer before the window that receives them. Destruction runs in
// reverse, so the window goes first. Tests keep reading dialogos and configuring impresora after
// construction, which requires the window to work on these same objects.
class VentanaColector : public ::testing::Test {
  protected:
    VentanaColector() : coma(","), ventana(cat.Dir(), cat.Ruta(), dialogos, impresora) {
        ventana.show();
        // The hasFocus checks need an active window; without one, setFocus does not give a box the
        // keyboard focus.
        QApplication::setActiveWindow(&ventana);
    }

    std::string Caja(int i) const { return ventana.Caja(i)->text().toStdString(); }
    // Column 2 holds the value, after the label (0) and the unit (1). item() returns null for a
    // cell that was never given one, so blank cells need an item too.
    std::string Valor(int fila) const { return ventana.Tabla()->item(fila, 2)->text().toStdString(); }
    // The text arrives as key events and not through setText, so the box's own key handling, such
    // as the change of decimal separator, takes part in the test.
    void Escribe(int i, const QString& texto) {
        ventana.Caja(i)->clear();
        QTest::keyClicks(ventana.Caja(i), texto);
    }
    // Pending events are served after the click so that the checks also see any work left queued
    // by it.
    void Calcula() {
        QTest::mouseClick(ventana.BotonCalcular(), Qt::LeftButton);
        pruebas::AtiendePendientes();
    }
    bool HayInforme() const { return ExisteFichero(ventana.RutaInforme()); }

    QApplication& app = pruebas::AplicacionQt();
    ConSeparador coma;
    CatalogoPrueba cat;
    DialogosGuion dialogos;
    QPrinter impresora;
    DimCole ventana;
};

TEST_F(VentanaColector, AbreConLosValoresPorDefectoYNombresAccesibles) {
    EXPECT_EQ(ventana.windowTitle().toStdString(), "Dimensionamiento de un colector");
    // The zeros in boxes 2 and 3 are requests, as their labels say: size and slope are to be
    // worked out by the calculation.
    const std::vector<std::string> defecto = {"0", "C", "0", "0", "0,013"};
    const std::vector<std::string> etiquetas = {
        "Caudal circulante", "Nombre de la sección en el catálogo ( C :circular, por defecto)",
        "Tamaño del colector (0: para dimensionar el tamaño)", "Pendiente (0: para dimensionar la pendiente)",
        "Coeficiente de Manning"};
    for (int i = 0; i < 5; ++i) {
        EXPECT_EQ(Caja(i), defecto[static_cast<std::size_t>(i)]);
        EXPECT_EQ(Nombre(ventana.Caja(i)), etiquetas[static_cast<std::size_t>(i)]);
        // alignment() also carries the vertical flags, so it is masked before comparing.
        EXPECT_EQ(ventana.Caja(i)->alignment() & Qt::AlignHCenter, Qt::AlignHCenter);
    }
    std::vector<std::string> textos;
    for (QLabel* l : ventana.findChildren<QLabel*>()) {
        textos.push_back(l->text().toStdString());
        EXPECT_EQ(Nombre(l), l->text().toStdString());
    }
    for (const std::string& t : etiquetas)
        EXPECT_NE(std::find(textos.begin(), textos.end(), t), textos.end()) << t;
    // Whole label texts are compared, so "m" does not match inside "m3/s" or a longer label, and
    // each unit must appear exactly once.
    EXPECT_EQ(std::count(textos.begin(), textos.end(), "m3/s"), 1);
    EXPECT_EQ(std::count(textos.begin(), textos.end(), "m"), 1);
    EXPECT_EQ(std::count(textos.begin(), textos.end(), "%"), 1);
    EXPECT_EQ(Nombre(ventana.BotonCalcular()), "Calcular");
    EXPECT_EQ(Nombre(ventana.BotonImprimir()), "Imprimir");
    EXPECT_EQ(Nombre(ventana.BotonSalir()), "Salir");

    // La tabla: diez filas con sus etiquetas y unidades, valores vacíos.
    QTableWidget* t = ventana.Tabla();
    ASSERT_EQ(t->rowCount(), 10);
    ASSERT_EQ(t->columnCount(), 3);
    EXPECT_EQ(t->item(0, 0)->text().toStdString(), "Calado para el caudal circulante");
    EXPECT_EQ(t->item(9, 0)->text().toStdString(), "Velocidad para Qll/100");
    EXPECT_EQ(t->item(3, 1)->text().toStdString(), "m3/s");
    for (int f = 0; f < 10; ++f)
        EXPECT_EQ(Valor(f), "");
}

TEST_F(VentanaColector, TeclasDelSeparadorYEnter) {
    // With the comma in force, a typed point enters a numeric box as a comma.
    Escribe(0, "0.25");
    EXPECT_EQ(Caja(0), "0,25");
    Escribe(3, "1,5");
    EXPECT_EQ(Caja(3), "1,5");
    // El nombre no es un número: el punto se queda.
    Escribe(1, "c.1");
    EXPECT_EQ(Caja(1), "c.1");
    {
        // The separator changes while the window is already open, and the keys follow it: 0,014
        // becomes 0.014. It therefore has to be looked up at typing time, not stored when the
        // window is built.
        ConSeparador punto(".");
        Escribe(4, "0,014");
        EXPECT_EQ(Caja(4), "0.014");
    }

    ventana.Caja(0)->setFocus();
    // Even boxes get Return and odd ones Enter, so both keys are covered. Box 4 has to hand the
    // focus back to box 0, which closes the circle.
    for (int i = 0; i < 5; ++i) {
        ASSERT_TRUE(ventana.Caja(i)->hasFocus()) << i;
        QTest::keyClick(ventana.Caja(i), i % 2 ? Qt::Key_Enter : Qt::Key_Return);
    }
    EXPECT_TRUE(ventana.Caja(0)->hasFocus());
}

// A blank box is not an error. Section and Manning return to C and 0,013, the flow counts as 0,
// and size and slope are dimensioned as if they held 0, giving 0,15 and 0,02.
TEST_F(VentanaColector, CalculaConTodoVacio) {
    for (int i = 0; i < 5; ++i)
        ventana.Caja(i)->clear();
    Calcula();
    EXPECT_TRUE(dialogos.mensajes.empty());
    EXPECT_EQ(Caja(0), "0");
    EXPECT_EQ(Caja(1), "C");
    EXPECT_EQ(Caja(2), "0,15");
    EXPECT_EQ(Caja(3), "0,02");
    EXPECT_EQ(Caja(4), "0,013");
    // Rows differ in their decimals: a zero shows as 0,000 in row 0 but as 0,00 in rows 1 and 5.
    EXPECT_EQ(Valor(0), "0,000");
    EXPECT_EQ(Valor(1), "0,00");
    EXPECT_EQ(Valor(5), "0,00");
    for (int f = 0; f < 10; ++f)
        EXPECT_FALSE(Valor(f).empty()) << f;
    EXPECT_TRUE(HayInforme());
}

TEST_F(VentanaColector, EditarUnaCajaBorraElInformeYLosValores) {
    Escribe(0, "0.1");
    Calcula();
    // These two asserts make the later checks meaningful: there must be a report and values before
    // the edit can remove them.
    ASSERT_TRUE(HayInforme());
    ASSERT_FALSE(Valor(3).empty());
    EXPECT_EQ(Caja(2), "0,3");
    EXPECT_EQ(Caja(3), "1,5");
    // One key in one box is enough to invalidate everything, because the results no longer match
    // the data on screen.
    QTest::keyClick(ventana.Caja(4), Qt::Key_Backspace);
    EXPECT_FALSE(HayInforme());
    for (int f = 0; f < 10; ++f)
        EXPECT_EQ(Valor(f), "") << f;
}

TEST_F(VentanaColector, SeccionQueNoEstaEnElCatalogo) {
    Escribe(0, "0.1");
    Escribe(1, "noesta");
    Calcula();
    ASSERT_EQ(dialogos.mensajes.size(), 1u);
    EXPECT_EQ(dialogos.mensajes[0].titulo, "Error en el nombre de la sección:");
    EXPECT_EQ(dialogos.mensajes[0].texto, "El nombre de la sección no está incluido en el catálogo.");
    EXPECT_EQ(dialogos.mensajes[0].botones, Botones::Aceptar);
    // The name was typed in lower case; the box shows it in capitals even though the search
    // failed.
    EXPECT_EQ(Caja(1), "NOESTA");
    for (int f = 0; f < 10; ++f)
        EXPECT_EQ(Valor(f), "") << f;
    EXPECT_FALSE(HayInforme());
}

// A flow of 100 m3/s is more than the series can carry. The window still fills most of the table
// as an aid, but warns and writes no report.
TEST_F(VentanaColector, CaudalQueNoLlevaLaSerie) {
    Escribe(0, "100");
    Calcula();
    ASSERT_EQ(dialogos.mensajes.size(), 1u);
    EXPECT_EQ(dialogos.mensajes[0].titulo, "Error en el dimensionamiento");
    // rfind with position 0 can only match at the very start, so a result of 0 means "begins
    // with". The rest of the message goes on listing sizes and is left unchecked. The \r are the
    // line breaks inside the message.
    EXPECT_EQ(dialogos.mensajes[0].texto.rfind("Los caudales máximos para\rJ: 1,50 %  y n (Manning): 0,0130\r"
                                               "de la serie son:\r\r0,150 m  --> ",
                                               0),
              0u)
        << dialogos.mensajes[0].texto;
    // The size box does receive a value, while the 1,50 % slope quoted in the message stays out of
    // box 3.
    EXPECT_EQ(Caja(2), "3");
    EXPECT_EQ(Caja(3), "0"); // la pendiente no se escribe
    EXPECT_EQ(Valor(0), "");
    EXPECT_EQ(Valor(1), " Exceso");
    EXPECT_EQ(Valor(5), "");
    // Rows 0 and 5 are blank and row 1 carries the warning; these seven are the remaining rows.
    for (const int f : {2, 3, 4, 6, 7, 8, 9})
        EXPECT_FALSE(Valor(f).empty()) << f;
    // The pointer is read again after the second calculation, so the table has to reuse its items
    // and not replace them.
    QTableWidgetItem* llenado = ventana.Tabla()->item(1, 2);
    EXPECT_EQ(llenado->foreground().color(), QColor(128, 0, 0));
    EXPECT_EQ(llenado->background().color(), QColor(192, 192, 192));
    EXPECT_FALSE(HayInforme());

    // El siguiente cálculo correcto devuelve a la celda los colores de las demás.
    Escribe(0, "0.1");
    Calcula();
    // Row 2 serves as the reference for normal colours, so no fixed colour has to be written here.
    EXPECT_EQ(llenado->foreground(), ventana.Tabla()->item(2, 2)->foreground());
    EXPECT_EQ(llenado->background(), ventana.Tabla()->item(2, 2)->background());
    EXPECT_NE(Valor(1), " Exceso");
}

TEST_F(VentanaColector, PendienteConCuatroDecimales) {
    Escribe(0, "0.01");
    Escribe(2, "0.3");
    Escribe(3, "0.1234");
    Calcula();
    // The box shows two decimals but the report keeps three, 0,12 against 0,123, so the report
    // cannot be built from the rounded text of the box.
    EXPECT_EQ(Caja(3), "0,12");
    std::string bytes, error;
    ASSERT_TRUE(LeeFicheroEntero(ventana.RutaInforme(), bytes, error));
    // Including \r\n in the search proves that the number ends after the third decimal and that
    // lines end in CRLF.
    EXPECT_NE(bytes.find("Pendiente del ramal             (%):     0,123\r\n"), std::string::npos);
}

TEST_F(VentanaColector, ResultadosGuardarEImprimir) {
    // Sin informe no se abre nada.
    QTest::mouseClick(ventana.BotonImprimir(), Qt::LeftButton);
    EXPECT_EQ(ventana.VentanaResultados(), nullptr);

    Escribe(0, "0.2");
    Calcula();
    QTest::mouseClick(ventana.BotonImprimir(), Qt::LeftButton);
    DimenResul* r = ventana.VentanaResultados();
    ASSERT_NE(r, nullptr);
    EXPECT_EQ(r->windowTitle().toStdString(), "Resultados del dimensionamiento");
    std::string bytes, error;
    ASSERT_TRUE(LeeFicheroEntero(ventana.RutaInforme(), bytes, error));
    // The file holds Windows-1252 bytes, while fromStdString expects UTF-8, hence the conversion
    // first. The line ends are then reduced to \n, as toPlainText returns them.
    QString esperado = QString::fromStdString(De1252(bytes));
    esperado.replace("\r\n", "\n");
    // The last character, the final line break of the file, is not shown in the text box, so it is
    // dropped before comparing.
    EXPECT_EQ(r->Texto()->toPlainText().toStdString(), esperado.chopped(1).toStdString());
    EXPECT_TRUE(r->Texto()->isReadOnly());
    for (QPushButton* b : {r->BotonGuardar(), r->BotonImprimir(), r->BotonCerrar()})
        EXPECT_EQ(Nombre(b), b->text().toStdString());
    // Botones abajo a la derecha: Guardar, Imprimir, Cerrar de izquierda a derecha.
    EXPECT_LT(r->BotonGuardar()->x(), r->BotonImprimir()->x());
    EXPECT_LT(r->BotonImprimir()->x(), r->BotonCerrar()->x());
    EXPECT_GT(r->BotonCerrar()->geometry().right(), r->width() - 20);
    EXPECT_GT(r->BotonCerrar()->geometry().bottom(), r->Texto()->geometry().bottom());

    // Guardar: el diálogo con su título, filtro y pregunta antes de sustituir.
    const std::string copia = cat.Dir() + "copia.TXT";
    // Queues the file name that the scripted dialog will return. Only one is queued, so the second
    // Guardar finds none and acts as a cancel.
    dialogos.ficheros.push_back(copia);
    QTest::mouseClick(r->BotonGuardar(), Qt::LeftButton);
    pruebas::AtiendePendientes();
    ASSERT_EQ(dialogos.elecciones.size(), 1u);
    // This reference is read only before the second Guardar, which adds another entry to the list.
    const ElegirFichero& e = dialogos.elecciones[0];
    EXPECT_EQ(e.titulo, "Guardar Resultados como...");
    EXPECT_EQ(e.carpeta, cat.Dir());
    EXPECT_EQ(e.nombre, "");
    EXPECT_EQ(e.extension, "TXT");
    EXPECT_EQ(e.filtro.descripcion, "Archivos de Resultados (*.TXT)");
    EXPECT_EQ(e.filtro.patron, "*.TXT");
    EXPECT_TRUE(e.preguntaSobrescribir);
    EXPECT_FALSE(e.debeExistir);
    std::string guardado;
    ASSERT_TRUE(LeeFicheroEntero(copia, guardado, error));
    // The copy must equal the report byte for byte, with no change of encoding or line ends.
    EXPECT_EQ(guardado, bytes);
    // Cancelado: nada.
    QTest::mouseClick(r->BotonGuardar(), Qt::LeftButton);
    pruebas::AtiendePendientes();
    // The dialog was asked again, and cancelling it raised no message.
    EXPECT_EQ(dialogos.elecciones.size(), 2u);
    EXPECT_TRUE(dialogos.mensajes.empty());

    // Imprimir en PDF con la impresora de la ventana principal: todo el texto, o sólo lo elegido;
    // cancelado, nada.
    impresora.setOutputFormat(QPrinter::PdfFormat);
    // Prints once to the given file, with the print dialog accepted or cancelled. The answer is
    // queued before the click, and finding the queue empty afterwards proves that the dialog was
    // really shown.
    const auto imprime = [&](const std::string& pdf, bool acepta) {
        impresora.setOutputFileName(QString::fromStdString(pdf));
        dialogos.impresoras = {acepta};
        QTest::mouseClick(r->BotonImprimir(), Qt::LeftButton);
        pruebas::AtiendePendientes(); // la impresión corre al volver al bucle de eventos
        EXPECT_TRUE(dialogos.impresoras.empty());
    };
    imprime(cat.Dir() + "todo.pdf", true);
    QTextCursor cursor = r->Texto()->textCursor();
    cursor.movePosition(QTextCursor::Start);
    cursor.movePosition(QTextCursor::EndOfLine, QTextCursor::KeepAnchor);
    // textCursor() returns a copy, so the selection of the first line takes effect only when it is
    // set back.
    r->Texto()->setTextCursor(cursor);
    imprime(cat.Dir() + "linea.pdf", true);
    const auto todo = std::filesystem::file_size(cat.Dir() + "todo.pdf");
    const auto linea = std::filesystem::file_size(cat.Dir() + "linea.pdf");
    EXPECT_GT(linea, 0u);
    // The PDF contents are not parsed; a smaller file is taken as the sign that only the selected
    // line was printed.
    EXPECT_LT(linea, todo);
    imprime(cat.Dir() + "nada.pdf", false);
    EXPECT_FALSE(ExisteFichero(cat.Dir() + "nada.pdf"));

    // Cerrar la cierra y la destruye.
    QPointer<DimenResul> vigilada(r);
    QTest::mouseClick(r->BotonCerrar(), Qt::LeftButton);
    // Deferred deletions wait for an event loop that is not running here, so they are delivered by
    // hand.
    QApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    EXPECT_TRUE(vigilada.isNull());
    EXPECT_EQ(ventana.VentanaResultados(), nullptr);
}

// The report lasts no longer than the window: leaving with Salir removes it.
TEST_F(VentanaColector, SalirBorraElInforme) {
    Calcula();
    ASSERT_TRUE(HayInforme());
    QTest::mouseClick(ventana.BotonSalir(), Qt::LeftButton);
    EXPECT_FALSE(HayInforme());
    EXPECT_FALSE(ventana.isVisible());
}

TEST(VentanaColectorPrincipal, SeAbreDesdeUtilidades) {
    pruebas::AplicacionQt();
    pruebas::CarpetaTemporal carpeta;
    DialogosGuion dialogos;
    Principal w(dialogos, carpeta.Ruta(), false);
    ConSeparador coma(","); // después de arrancar, que lo fija con la configuración regional
    // The window is registered before the menu entry is pressed, since that entry opens it through
    // Principal.
    w.PonVentana(Ventana::DimCole, VentanaDimCole(w.Area(), w.P(), w.D(), w.Impresora()));
    w.resize(1000, 700);
    w.show();

    pruebas::Pulsa(w.Mnu_Util_Dim);
    ASSERT_EQ(w.Area()->subWindowList().size(), 1);
    QMdiSubWindow* sub = w.Area()->subWindowList().first();
    auto* ventana = qobject_cast<DimCole*>(sub->widget());
    ASSERT_NE(ventana, nullptr);
    EXPECT_EQ(sub->windowTitle().toStdString(), "Dimensionamiento de un colector");
    EXPECT_EQ(sub->pos(), QPoint(0, 0));
    EXPECT_FALSE(sub->windowFlags() & Qt::WindowCloseButtonHint);
    // Otra vez la entrada: la misma ventana.
    pruebas::Pulsa(w.Mnu_Util_Dim);
    EXPECT_EQ(w.Area()->subWindowList().size(), 1);

    // Con el catálogo que trae el programa.
    ventana->Caja(0)->setText("0,3");
    QTest::mouseClick(ventana->BotonCalcular(), Qt::LeftButton);
    pruebas::AtiendePendientes();
    EXPECT_TRUE(dialogos.mensajes.empty());
    EXPECT_TRUE(ExisteFichero(w.P().DirAplicacion + "Dimen.txt"));
    EXPECT_EQ(ventana->Caja(2)->text().toStdString(), "0,5");
    // QPixmap::save does not create folders, so the target one has to exist first.
    std::filesystem::create_directories(ZUV_CAPTURAS);
    // Lets pending layout and paint events run, so that the capture shows the finished window.
    QApplication::processEvents();
    EXPECT_TRUE(w.grab().save(QString(ZUV_CAPTURAS) + "/dimcole.png"));

    QTest::mouseClick(ventana->BotonImprimir(), Qt::LeftButton);
    DimenResul* r = ventana->VentanaResultados();
    ASSERT_NE(r, nullptr);
    auto* subResultados = qobject_cast<QMdiSubWindow*>(r->parentWidget());
    ASSERT_NE(subResultados, nullptr);
    // The results window covers the whole visible part of the MDI area.
    EXPECT_EQ(subResultados->geometry(), w.Area()->viewport()->rect());
    EXPECT_FALSE(subResultados->windowFlags() & Qt::WindowCloseButtonHint);
    EXPECT_EQ(r->BotonGuardar()->y(), r->BotonImprimir()->y());
    EXPECT_LT(r->BotonGuardar()->geometry().right(), r->BotonImprimir()->x());
    QApplication::processEvents();
    EXPECT_TRUE(w.grab().save(QString(ZUV_CAPTURAS) + "/dimenresul.png"));

    QTest::mouseClick(r->BotonCerrar(), Qt::LeftButton);
    QTest::mouseClick(ventana->BotonSalir(), Qt::LeftButton);
    // Both subwindows are gone only once their deferred deletion has run; the count below depends
    // on it.
    QApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    EXPECT_TRUE(w.Area()->subWindowList().isEmpty());
    EXPECT_FALSE(w.Abierta(Ventana::DimCole));
    EXPECT_FALSE(ExisteFichero(w.P().DirAplicacion + "Dimen.txt"));
}

} // namespace
} // namespace zuv
