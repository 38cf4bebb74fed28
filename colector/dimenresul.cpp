/*
 * Shows a report file in a read-only viewer and saves or prints what the viewer holds. The
 * constructor builds the controls, places them and calls Carga, which reads the file; saving and
 * printing then use the viewer's text, so later changes to the file do not show until Carga runs
 * again. Line ends are plain LF inside the viewer and are converted on the way in and out. The
 * printer dialog is called through a replaceable function.
 */
#include "colector/dimenresul.h"

#include <QAbstractPrintDialog>
#include <QPlainTextEdit>
#include <QPrintDialog>
#include <QPrinter>
#include <QPushButton>
#include <QTextDocument>

#include "colector/twips.h"
#include "proyecto/ficheros.h"
#include "proyecto/texto.h"

namespace zuv {

namespace {

// Texto del fichero (Windows-1252, CR LF) para el visor.
QString TextoParaVisor(const std::string& contenido) {
    QString texto = QString::fromStdString(De1252(contenido));
    texto.replace("\r\n", "\n");
    return texto;
}

// Texto del visor para un fichero: Windows-1252 con CR LF.
std::string TextoParaFichero(const QString& texto) {
    QString t = texto;
    // Existing pairs are reduced first; otherwise the next line would turn "\r\n" into "\r\r\n".
    t.replace("\r\n", "\n");
    t.replace('\n', "\r\n");
    return A1252(t.toStdString());
}

// The dialog works directly on the caller's printer, so the chosen settings are already in it when
// this returns true. With text selected, the selection option is enabled and starts out chosen.
bool DialogoImpresora(QWidget* padre, QPrinter& impresora, bool seleccion) {
    QPrintDialog dialogo(&impresora, padre);
    dialogo.setOption(QAbstractPrintDialog::PrintPageRange, false);
    dialogo.setOption(QAbstractPrintDialog::PrintSelection, seleccion);
    if (seleccion) dialogo.setPrintRange(QAbstractPrintDialog::Selection);
    return dialogo.exec() == QDialog::Accepted;
}

} // namespace

DimenResul::DimenResul(std::string rutaInforme, std::string dirAplicacion, Dialogos& dialogos, QWidget* padre)
    : QWidget(padre), rutaInforme_(std::move(rutaInforme)), dirAplicacion_(std::move(dirAplicacion)),
      dialogos_(dialogos) {
    setObjectName("DimenResul");
    setWindowTitle("Resultados del dimensionamiento");
    setAccessibleName(windowTitle());
    // Default chooser, stored in the window itself, so the captured pointer lives as long as the
    // function unless that is copied elsewhere.
    eligeImpresora_ = [this](QPrinter& impresora, bool seleccion) {
        return DialogoImpresora(this, impresora, seleccion);
    };

    Texto = new QPlainTextEdit(this);
    Texto->setObjectName("Texto");
    Texto->setAccessibleName("Texto");
    Texto->setReadOnly(true);
    // Goes after setReadOnly, which resets these flags; the keyboard flag lets text be selected
    // without a mouse.
    Texto->setTextInteractionFlags(Qt::TextSelectableByMouse | Qt::TextSelectableByKeyboard);
    // Together with the fixed-pitch font, this keeps the report's columns aligned; a narrow window
    // scrolls instead of breaking lines.
    Texto->setLineWrapMode(QPlainTextEdit::NoWrap);
    QFont letra("Courier New", 12);
    letra.setStyleHint(QFont::TypeWriter);
    letra.setFixedPitch(true);
    Texto->setFont(letra);

    Guardar = new QPushButton("Guardar", this);
    Imprimir = new QPushButton("Imprimir", this);
    Cerrar = new QPushButton("Cerrar", this);
    for (QPushButton* b : {Guardar, Imprimir, Cerrar}) {
        b->setObjectName(b->text());
        b->setAccessibleName(b->text());
        b->setAutoDefault(true); // Enter sobre el botón lo pulsa
    }
    connect(Guardar, &QPushButton::clicked, this, &DimenResul::PulsaGuardar);
    connect(Imprimir, &QPushButton::clicked, this, &DimenResul::PulsaImprimir);
    connect(Cerrar, &QPushButton::clicked, this, [this] {
        // Inside an MDI area the visible window is the frame around this widget, so that is what
        // gets closed. Standing alone, the widget closes itself.
        if (parentWidget() && parentWidget()->inherits("QMdiSubWindow"))
            parentWidget()->close();
        else
            close();
    });

    Coloca();
    Carga();
}

void DimenResul::Carga() {
    // Cleared first, so a file that cannot be read leaves the viewer empty rather than showing the
    // previous text. The error is not reported.
    Texto->clear();
    std::string contenido, error;
    if (LeeFicheroEntero(rutaInforme_, contenido, error)) Texto->setPlainText(TextoParaVisor(contenido));
}

void DimenResul::resizeEvent(QResizeEvent* evento) {
    QWidget::resizeEvent(evento);
    Coloca();
}

void DimenResul::Coloca() {
    const auto px = [this](int twips) { return PixelesDeTwips(this, twips); };
    const int ancho = width();
    const int alto = height();
    // Leaves 100 twips at the left and top, 400 at the right and 900 below, where the buttons go.
    // The max avoids negative sizes in a very small window.
    Texto->setGeometry(px(100), px(100), std::max(0, ancho - px(500)), std::max(0, alto - px(1000)));
    const QSize boton(px(1100), px(400));
    const int y = alto - px(50) - boton.height();
    int x = ancho - px(50) - boton.width();
    // Placed from right to left, each 1150 twips from the last (1100 of button and 50 of gap), so
    // they read Guardar, Imprimir, Cerrar.
    for (QPushButton* b : {Cerrar, Imprimir, Guardar}) {
        b->setGeometry(QRect(QPoint(x, y), boton));
        x -= px(50) + boton.width();
    }
}

void DimenResul::PulsaGuardar() {
    ElegirFichero eleccion;
    eleccion.titulo = "Guardar Resultados como...";
    eleccion.carpeta = dirAplicacion_;
    eleccion.extension = "TXT";
    eleccion.filtro = {"Archivos de Resultados (*.TXT)", "*.TXT"};
    eleccion.preguntaSobrescribir = true;
    const auto ruta = dialogos_.FicheroGuardar(eleccion);
    // No path, or an empty one, ends here without writing anything.
    if (!ruta || ruta->empty()) return;
    std::string error;
    if (!EscribeFicheroSeguro(*ruta, TextoParaFichero(Texto->toPlainText()), error))
        dialogos_.Avisa("ERROR:", "No se ha podido guardar el fichero " + *ruta + "\r" + error, Icono::Critico);
}

void DimenResul::PulsaImprimir() {
    const bool seleccion = Texto->textCursor().hasSelection();
    QPrinter impresora;
    if (!eligeImpresora_(impresora, seleccion)) return;
    QTextDocument documento;
    // The new document does not inherit the viewer's font; without this the printed columns could
    // lose their alignment.
    documento.setDefaultFont(Texto->font());
    // Both conditions are needed: with text selected, the user may still choose to print
    // everything in the dialog.
    if (seleccion && impresora.printRange() == QPrinter::Selection) {
        // El texto elegido trae separadores de párrafo Unicode.
        QString elegido = Texto->textCursor().selectedText();
        elegido.replace(QChar::ParagraphSeparator, '\n');
        documento.setPlainText(elegido);
    } else {
        documento.setPlainText(Texto->toPlainText());
    }
    documento.print(&impresora);
}

} // namespace zuv
