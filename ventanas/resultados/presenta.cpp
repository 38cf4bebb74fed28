/*
 * Paints a fixed picture once and shows it as a modal, frameless dialog that ends by itself.
 * Showing the dialog centres it, clears the tick count and starts a one-second timer; the fifth
 * tick accepts it, as do a click or Enter. Painting only copies the stored pixmap, so the drawing
 * is not repeated on each repaint.
 */
#include "ventanas/resultados/presenta.h"

#include <QGuiApplication>
#include <QKeyEvent>
#include <QLinearGradient>
#include <QPainter>
#include <QScreen>
#include <QTimer>

namespace zuv {

// QPixmap needs a running QGuiApplication, so this cannot be called before one exists.
QPixmap DibujoPresentacion() {
    QPixmap dibujo(480, 300);
    QPainter p(&dibujo);
    p.setRenderHint(QPainter::Antialiasing);
    QLinearGradient fondo(0, 0, 0, 300);
    fondo.setColorAt(0, QColor(18, 52, 86));
    fondo.setColorAt(1, QColor(40, 110, 150));
    p.fillRect(dibujo.rect(), fondo);

    // Una red en árbol: tres cabeceras que bajan a un desagüe.
    const QPointF v[] = {{60, 200}, {120, 150}, {110, 250}, {200, 205}, {270, 150}, {300, 215}, {400, 225}};
    // Each pair holds indices into v: {0, 3} joins (60, 200) to (200, 205). Adding a vertex in the
    // middle of v shifts the indices used here.
    const int tramos[][2] = {{0, 3}, {1, 3}, {2, 3}, {3, 5}, {4, 5}, {5, 6}};
    p.setPen(QPen(QColor(170, 220, 255), 4, Qt::SolidLine, Qt::RoundCap));
    for (const auto& t : tramos)
        p.drawLine(v[t[0]], v[t[1]]);
    // The circles go after the pipes so that they cover the line ends.
    p.setPen(QPen(Qt::white, 2));
    p.setBrush(QColor(255, 200, 60));
    for (const auto& punto : v)
        p.drawEllipse(punto, 6, 6);

    p.setPen(Qt::white);
    QFont grande(QStringLiteral("Sans Serif"), 40, QFont::Bold);
    p.setFont(grande);
    p.drawText(QRectF(0, 20, 480, 70), Qt::AlignCenter, QStringLiteral("ZUV"));
    QFont pequena(QStringLiteral("Sans Serif"), 12, QFont::DemiBold);
    p.setFont(pequena);
    p.drawText(QRectF(0, 85, 480, 30), Qt::AlignCenter, QStringLiteral("CALCULO RED DE SANEAMIENTO"));
    return dibujo;
}

presenta::presenta(QWidget* padre)
    : QDialog(padre, Qt::SplashScreen | Qt::FramelessWindowHint), dibujo_(DibujoPresentacion()),
      reloj_(new QTimer(this)) {
    setObjectName(QStringLiteral("presenta"));
    setWindowTitle(QStringLiteral("ZUV"));
    setAccessibleName(QStringLiteral("ZUV"));
    setModal(true);
    setFixedSize(dibujo_.size());
    // Preciso: el reloj basto de Qt adelanta hasta un 5 % y cerraría antes de los cinco segundos.
    reloj_->setTimerType(Qt::PreciseTimer);
    reloj_->setInterval(1000);
    reloj_->setTimerType(Qt::PreciseTimer); // los relojes aproximados se adelantan hasta un 5 %
    connect(reloj_, &QTimer::timeout, this, &presenta::Tic);
}

void presenta::Tic() {
    // Ticks arrive after 1, 2, 3, 4 and 5 seconds, and the count reaches 5 on the last one.
    ++cuenta_;
    if (cuenta_ >= 5) accept();
}

void presenta::showEvent(QShowEvent* e) {
    QDialog::showEvent(e);
    // availableGeometry leaves out taskbars and the like. For an available area of 1920 x 1040 at
    // the origin, the 480 x 300 window lands at (720, 370).
    if (QScreen* pantalla = screen() ? screen() : QGuiApplication::primaryScreen()) {
        QRect r = rect();
        r.moveCenter(pantalla->availableGeometry().center());
        move(r.topLeft());
    }
    // Restarting the count here gives the full five seconds each time the dialog is shown, not
    // only the first.
    cuenta_ = 0;
    reloj_->start();
}

void presenta::paintEvent(QPaintEvent*) {
    QPainter p(this);
    p.drawPixmap(0, 0, dibujo_);
}

void presenta::mousePressEvent(QMouseEvent*) {
    accept();
}

void presenta::keyPressEvent(QKeyEvent* e) {
    // QDialog answers these keys by clicking a default button, and this dialog has no buttons, so
    // they are handled here. Key_Enter is the one on the numeric keypad.
    if (e->key() == Qt::Key_Return || e->key() == Qt::Key_Enter) {
        accept();
        return;
    }
    // Escape no la cierra: sólo el reloj, un clic o Intro.
    if (e->key() == Qt::Key_Escape) return;
    QDialog::keyPressEvent(e);
}

} // namespace zuv
