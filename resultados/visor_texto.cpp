/*
 * Shows a text file in a read-only viewer and prints it. The constructor loads the file once
 * through LeeTextoFichero, which turns Windows-1252 bytes into text with plain line feeds. Coloca
 * lays out the text and the buttons on every resize. Imprime asks for the printer, takes the
 * selection or the full text from TextoAImprimir and hands it to ImprimeTexto with the viewer's
 * own font.
 */
#include "resultados/visor_texto.h"

#include <QFontDatabase>
#include <QPlainTextEdit>
#include <QPrinter>
#include <QPushButton>
#include <QTextDocument>

#include "ventanas/twips.h"
#include "proyecto/dialogos.h"
#include "proyecto/ficheros.h"
#include "base/texto.h"

namespace zuv {

namespace {

// Tamaño de los botones (twips).
constexpr double AnchoBoton = 1215;
// A twip is 1/1440 of an inch, so at 96 dpi a button of 1215 by 375 takes 81 by 25 pixels.
constexpr double AltoBoton = 375;

QFont LetraFija() {
    QFont f(QStringLiteral("Courier New"), 12);
    f.setStyleHint(QFont::TypeWriter);
    f.setFixedPitch(true);
    // QFontInfo describes the font actually found, not the one requested. If the substitute is not
    // fixed pitch, the report columns would not line up, so the system's fixed font is used at the
    // same size.
    if (!QFontInfo(f).fixedPitch()) {
        QFont sistema = QFontDatabase::systemFont(QFontDatabase::FixedFont);
        sistema.setPointSize(12);
        return sistema;
    }
    return f;
}

} // namespace

QString LeeTextoFichero(const std::string& ruta) {
    std::string contenido, error;
    if (!ExisteFichero(ruta) || !LeeFicheroEntero(ruta, contenido, error)) return {};
    QString t = QString::fromStdString(De1252(contenido));
    // The pairs go first; replacing lone CR first would turn each CR LF into two line breaks.
    t.replace(QStringLiteral("\r\n"), QStringLiteral("\n"));
    t.replace(QLatin1Char('\r'), QLatin1Char('\n'));
    // Only one final break is removed, so the viewer shows no empty last line: "a\r\nb\r\n"
    // becomes "a\nb", but blank lines before the last break stay.
    if (t.endsWith(QLatin1Char('\n'))) t.chop(1);
    return t;
}

QString TextoAImprimir(const QPlainTextEdit* visor, bool soloSeleccion) {
    const QTextCursor c = visor->textCursor();
    if (soloSeleccion && c.hasSelection()) {
        QString t = c.selectedText();
        // selectedText separates blocks with U+2029 and not with a line feed, so both Unicode
        // separators are put back as line feeds to match toPlainText.
        t.replace(QChar::ParagraphSeparator, QLatin1Char('\n'));
        t.replace(QChar::LineSeparator, QLatin1Char('\n'));
        return t;
    }
    return visor->toPlainText();
}

bool ImprimeTexto(const QString& texto, const QFont& letra, QPrinter& impresora) {
    QTextDocument documento;
    documento.setDefaultFont(letra);
    documento.setPlainText(texto);
    impresora.setDocName(QStringLiteral("ZUV"));
    documento.print(&impresora);
    // print returns nothing, so the printer state is the only sign of a failure.
    return impresora.printerState() != QPrinter::Error;
}

// The dialogs and the printer are kept by reference and belong to the caller, so they must outlive
// the viewer.
VisorTexto::VisorTexto(const QString& nombre, const QString& titulo, const std::string& ruta, Dialogos& dialogos,
                       QPrinter& impresora, QWidget* padre)
    : QWidget(padre), dialogos_(dialogos), impresora_(impresora) {
    setObjectName(nombre);
    setWindowTitle(titulo);
    setAccessibleName(titulo);

    texto_ = new QPlainTextEdit(this);
    texto_->setObjectName(QStringLiteral("Texto"));
    texto_->setAccessibleName(titulo);
    texto_->setReadOnly(true);
    // Set after setReadOnly, which resets these flags; keyboard selection would otherwise be lost.
    texto_->setTextInteractionFlags(Qt::TextSelectableByMouse | Qt::TextSelectableByKeyboard);
    // Wrapped lines would break the fixed-width columns.
    texto_->setLineWrapMode(QPlainTextEdit::NoWrap);
    texto_->setFont(LetraFija());

    imprimir_ = new QPushButton(QStringLiteral("Imprimir"), this);
    imprimir_->setObjectName(QStringLiteral("Imprimir"));
    imprimir_->setAccessibleName(QStringLiteral("Imprimir"));
    cerrar_ = new QPushButton(QStringLiteral("Cerrar"), this);
    cerrar_->setObjectName(QStringLiteral("Cerrar"));
    cerrar_->setAccessibleName(QStringLiteral("Cerrar"));
    // Diferida: quien pulsa (también un lector de pantalla) recibe respuesta antes del diálogo modal.
    connect(imprimir_, &QPushButton::clicked, this, &VisorTexto::Imprime, Qt::QueuedConnection);
    // With a parent, the parent is the window frame, and closing only the viewer would leave that
    // frame open and empty.
    connect(cerrar_, &QPushButton::clicked, this, [this] {
        if (parentWidget()) parentWidget()->close();
        else close();
    });

    // El visor se vacía y después se carga el fichero como texto plano.
    texto_->clear();
    texto_->setPlainText(LeeTextoFichero(ruta));
    resize(Pixeles(this, 9000), Pixeles(this, 6000));
}

void VisorTexto::Coloca() {
    // Las medidas de siempre se toman sobre la ventana con su marco; los botones, sobre el interior.
    const QWidget* marco = parentWidget() ? parentWidget() : this;
    const double ppp = logicalDpiX() > 0 ? logicalDpiX() : 96.0;
    // Subtracting 500 and 1000 twips from the frame leaves space for its borders and title and for
    // the row of buttons below the text.
    const double anchoVentana = PixelesATwips(marco->width(), ppp);
    const double altoVentana = PixelesATwips(marco->height(), ppp);
    texto_->setGeometry(RectanguloTwips(this, 100, 100, anchoVentana - 500, altoVentana - 1000));

    const int ancho = Pixeles(this, AnchoBoton), alto = Pixeles(this, AltoBoton), margen = Pixeles(this, 50);
    // Buttons are placed from the bottom right corner: "Cerrar" in the corner and "Imprimir" one
    // margin to its left.
    const int x = width() - margen - ancho, y = height() - margen - alto;
    cerrar_->setGeometry(x, y, ancho, alto);
    imprimir_->setGeometry(x - margen - ancho, y, ancho, alto);
}

void VisorTexto::resizeEvent(QResizeEvent* e) {
    QWidget::resizeEvent(e);
    Coloca();
}

void VisorTexto::Imprime() {
    const bool haySeleccion = texto_->textCursor().hasSelection();
    // Starts as false, so the whole text is printed unless the dialog asks for the selection.
    bool soloSeleccion = false;
    if (!dialogos_.EligeImpresoraTexto(haySeleccion, soloSeleccion)) return;
    ImprimeTexto(TextoAImprimir(texto_, soloSeleccion), texto_->font(), impresora_);
}

} // namespace zuv
