#include "ventanas/base/visor_texto.h"

#include <QFontDatabase>
#include <QPlainTextEdit>
#include <QPrinter>
#include <QPushButton>
#include <QTextCursor>
#include <QTextDocument>
#include <QTimer>
#include <string_view>

#include "nucleo/base/texto.h"
#include "nucleo/proyecto/dialogos.h"
#include "nucleo/proyecto/ficheros.h"
#include "ventanas/base/twips.h"

namespace zuv {

namespace {

// Tamaño de los botones (twips).
constexpr double AnchoBoton = 1215;
constexpr double AltoBoton = 375;

QFont LetraFija() {
    QFont f(QStringLiteral("Courier New"), 12);
    f.setStyleHint(QFont::TypeWriter);
    f.setFixedPitch(true);
    if (!QFontInfo(f).fixedPitch()) {
        QFont sistema = QFontDatabase::systemFont(QFontDatabase::FixedFont);
        sistema.setPointSize(12);
        return sistema;
    }
    return f;
}

} // namespace

namespace {

// Texto de bytes de Windows-1252 con CR LF: cada byte su carácter, y CR LF o un CR suelto, un salto
// de línea; sin el salto del final si `final`.
QString TextoDe1252(std::string_view bytes, bool final) {
    QString t(static_cast<qsizetype>(bytes.size()), Qt::Uninitialized);
    QChar* o = t.data();
    for (std::size_t i = 0; i < bytes.size(); ++i) {
        const auto b = static_cast<unsigned char>(bytes[i]);
        if (b == '\r') {
            *o++ = QLatin1Char('\n');
            if (i + 1 < bytes.size() && bytes[i + 1] == '\n') ++i;
            continue;
        }
        *o++ = QChar(static_cast<char16_t>(PuntoCodigoDe1252(b)));
    }
    t.truncate(o - t.data());
    if (final && t.endsWith(QLatin1Char('\n'))) t.chop(1);
    return t;
}

std::string LeeBytes(const std::string& ruta) {
    std::string contenido, error;
    if (!ExisteFichero(ruta) || !LeeFicheroEntero(ruta, contenido, error)) return {};
    return contenido;
}

} // namespace

QString LeeTextoFichero(const std::string& ruta) {
    return TextoDe1252(LeeBytes(ruta), true);
}

QString TextoAImprimir(const QPlainTextEdit* visor, bool soloSeleccion) {
    const QTextCursor c = visor->textCursor();
    if (soloSeleccion && c.hasSelection()) {
        QString t = c.selectedText();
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
    return impresora.printerState() != QPrinter::Error;
}

VisorTexto::VisorTexto(const QString& nombre, const QString& titulo, const std::string& ruta,
                       Dialogos& dialogos, QPrinter& impresora, QWidget* padre)
    : QWidget(padre), dialogos_(dialogos), impresora_(impresora) {
    setObjectName(nombre);
    setWindowTitle(titulo);
    setAccessibleName(titulo);

    texto_ = new QPlainTextEdit(this);
    texto_->setObjectName(QStringLiteral("Texto"));
    texto_->setAccessibleName(titulo);
    texto_->setReadOnly(true);
    texto_->setUndoRedoEnabled(false);
    texto_->setTextInteractionFlags(Qt::TextSelectableByMouse | Qt::TextSelectableByKeyboard);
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
    connect(cerrar_, &QPushButton::clicked, this, [this] {
        if (parentWidget())
            parentWidget()->close();
        else
            close();
    });

    // El visor se vacía y después se carga el fichero como texto plano.
    texto_->clear();
    Carga(LeeBytes(ruta));
    resize(Pixeles(this, 9000), Pixeles(this, 6000));
}

std::size_t VisorTexto::FinDeTramo(std::size_t tamano) const {
    // Tras el salto de línea que sigue a posicion_ + tamano: un CR LF no se parte.
    if (bytes_.size() - posicion_ <= tamano) return bytes_.size();
    const std::size_t salto = bytes_.find('\n', posicion_ + tamano);
    return salto == std::string::npos ? bytes_.size() : salto + 1;
}

void VisorTexto::Carga(std::string bytes) {
    // Qt crea un bloque por línea (unos microsegundos cada uno): un informe de cientos de miles de
    // líneas tardaría un segundo en aparecer. Se ve en seguida el principio y el resto se añade por
    // tramos cuando el interfaz queda libre, sin dejar de atender al usuario.
    bytes_ = std::move(bytes);
    posicion_ = 0;
    const std::size_t fin = FinDeTramo(PrimerTramo);
    texto_->setPlainText(TextoDe1252(std::string_view(bytes_).substr(0, fin), fin == bytes_.size()));
    posicion_ = fin;
    if (Cargado())
        bytes_.clear();
    else
        QTimer::singleShot(0, this, &VisorTexto::SigueCargando);
}

void VisorTexto::AnadeTramo(std::size_t tamano) {
    const std::size_t fin = FinDeTramo(tamano);
    QTextCursor final(texto_->document());
    final.movePosition(QTextCursor::End);
    final.insertText(
        TextoDe1252(std::string_view(bytes_).substr(posicion_, fin - posicion_), fin == bytes_.size()));
    posicion_ = fin;
    if (Cargado()) {
        bytes_.clear();
        bytes_.shrink_to_fit();
    }
}

void VisorTexto::SigueCargando() {
    if (Cargado()) return;
    AnadeTramo(Tramo);
    if (!Cargado()) QTimer::singleShot(0, this, &VisorTexto::SigueCargando);
}

void VisorTexto::CargaCompleta() {
    if (!Cargado()) AnadeTramo(bytes_.size());
}

void VisorTexto::Coloca() {
    // Las medidas de siempre se toman sobre la ventana con su marco; los botones, sobre el interior.
    const QWidget* marco = parentWidget() ? parentWidget() : this;
    const double ppp = logicalDpiX() > 0 ? logicalDpiX() : 96.0;
    const double anchoVentana = PixelesATwips(marco->width(), ppp);
    const double altoVentana = PixelesATwips(marco->height(), ppp);
    texto_->setGeometry(RectanguloTwips(this, 100, 100, anchoVentana - 500, altoVentana - 1000));

    const int ancho = Pixeles(this, AnchoBoton), alto = Pixeles(this, AltoBoton), margen = Pixeles(this, 50);
    const int x = width() - margen - ancho, y = height() - margen - alto;
    cerrar_->setGeometry(x, y, ancho, alto);
    imprimir_->setGeometry(x - margen - ancho, y, ancho, alto);
}

void VisorTexto::resizeEvent(QResizeEvent* e) {
    QWidget::resizeEvent(e);
    Coloca();
}

void VisorTexto::Imprime() {
    CargaCompleta(); // se imprime el fichero entero
    const bool haySeleccion = texto_->textCursor().hasSelection();
    bool soloSeleccion = false;
    if (!dialogos_.EligeImpresoraTexto(haySeleccion, soloSeleccion)) return;
    ImprimeTexto(TextoAImprimir(texto_, soloSeleccion), texto_->font(), impresora_);
}

} // namespace zuv
