/*
 * Shows messages in a read-only text window while a long task is running, without repainting for
 * each line. The notifier gathers lines and passes them to the window in batches, using one timer
 * for text and another for event processing. Since batches are released by later calls, the last
 * lines need a final Vuelca. Escape in the window calls the function supplied at construction.
 */
#include "ventanas/resultados/avisos.h"

#include <QCoreApplication>
#include <QKeyEvent>
#include <QPlainTextEdit>
#include <QScrollBar>

#include "ventanas/base/twips.h"

namespace zuv {

Avisos::Avisos(std::function<void()> alEscape, QWidget* padre)
    : QWidget(padre), alEscape_(std::move(alEscape)) {
    setObjectName(QStringLiteral("Avisos"));
    setWindowTitle(QStringLiteral("Mensajes"));
    setAccessibleName(QStringLiteral("Mensajes"));

    texto_ = new QPlainTextEdit(this);
    texto_->setObjectName(QStringLiteral("Text1"));
    texto_->setAccessibleName(QStringLiteral("Mensajes"));
    texto_->setReadOnly(true);
    texto_->setUndoRedoEnabled(false); // sólo se añade: no hace falta recordar cómo deshacerlo
    texto_->setLineWrapMode(QPlainTextEdit::NoWrap);
    texto_->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
    texto_->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
    QPalette paleta = texto_->palette();
    paleta.setColor(QPalette::Base, Qt::white);
    paleta.setColor(QPalette::Text, Qt::blue);
    texto_->setPalette(paleta);
    QFont letra(QStringLiteral("MS Sans Serif"));
    letra.setStyleHint(QFont::SansSerif);
    letra.setPointSizeF(8.25);
    letra.setBold(true);
    texto_->setFont(letra);
    // The editor holds the keyboard focus, so Escape reaches it first and has to be caught there.
    texto_->installEventFilter(this);
    texto_->clear();
    setFocusProxy(texto_);
    resize(Pixeles(this, 9000), Pixeles(this, 6000));
}

void Avisos::Anade(const QString& lineas) {
    texto_->appendPlainText(lineas);
    texto_->verticalScrollBar()->setValue(texto_->verticalScrollBar()->maximum());
}

void Avisos::Coloca() {
    const QWidget* marco = parentWidget() ? parentWidget() : this;
    const double ppp = logicalDpiX() > 0 ? logicalDpiX() : 96.0;
    const double ancho = PixelesATwips(marco->width(), ppp), alto = PixelesATwips(marco->height(), ppp);
    // Measures come from the parent, or from the window itself if it has none. With 9000 by 6000
    // twips, the text takes 8500 by 5500 from (100, 100), leaving 400 at the right and bottom.
    texto_->setGeometry(RectanguloTwips(this, 100, 100, ancho - 500, alto - 500));
}

bool Avisos::eventFilter(QObject* objeto, QEvent* evento) {
    if (objeto == texto_ && evento->type() == QEvent::KeyPress &&
        static_cast<QKeyEvent*>(evento)->key() == Qt::Key_Escape) {
        if (alEscape_) alEscape_();
        return true;
    }
    return QWidget::eventFilter(objeto, evento);
}

void Avisos::keyPressEvent(QKeyEvent* e) {
    if (e->key() == Qt::Key_Escape) {
        if (alEscape_) alEscape_();
        return;
    }
    QWidget::keyPressEvent(e);
}

void Avisos::resizeEvent(QResizeEvent* e) {
    QWidget::resizeEvent(e);
    Coloca();
}

void AvisadorVentana::FijaVentana(Avisos* ventana) {
    ventana_ = ventana;
    // Lines still waiting are dropped, so none meant for the previous window appears in the new
    // one.
    pendientes_.clear();
    lineasPendientes_ = 0;
}

void AvisadorVentana::Reinicia() {
    interrumpido_ = false;
    pendientes_.clear();
    lineasPendientes_ = 0;
    // With both timers invalid, the next Anade shows its line at once instead of waiting for an
    // interval.
    desdeEventos_.invalidate();
    desdeTexto_.invalidate();
}

void AvisadorVentana::Anade(const std::string& linea) {
    if (lineasPendientes_ > 0) pendientes_ += QLatin1Char('\n');
    pendientes_ += QString::fromStdString(linea);
    ++lineasPendientes_;
    // La primera línea se ve en seguida; las demás, en tandas.
    if (desdeEventos_.isValid() && desdeEventos_.elapsed() < IntervaloEventos) return;
    if (!desdeTexto_.isValid() || desdeTexto_.elapsed() >= IntervaloTexto) PasaLineas();
    // Lets the window repaint and handle keys during the task; Escape can therefore run its
    // function inside this call.
    QCoreApplication::processEvents();
    desdeEventos_.start();
}

void AvisadorVentana::PasaLineas() {
    // Without a window the waiting lines are discarded, and the text timer restarts all the same.
    if (ventana_ && lineasPendientes_ > 0) ventana_->Anade(pendientes_);
    pendientes_.clear();
    lineasPendientes_ = 0;
    desdeTexto_.start();
}

// Ignores both intervals, so whatever is waiting is shown immediately.
void AvisadorVentana::Vuelca() {
    PasaLineas();
    QCoreApplication::processEvents();
    desdeEventos_.start();
}

} // namespace zuv
