/*
 * Draws lines, discs and text through a QPainter that belongs to the caller and must outlive the
 * canvas. Pen, font and font metrics are kept here as well as in the painter, so each change has
 * to reach both. The drawing methods first pass their colour through Pluma, which touches the
 * painter only when the colour changes.
 */
#include "topologia/lienzo_qt.h"

#include <QPaintDevice>
#include <QPainter>

namespace zuv {

namespace {

QColor Qt_(Color c) {
    return QColor(c.r, c.g, c.b);
}

} // namespace

// Pen widths scale with the device resolution relative to 96 dpi: at 192 dpi escala_ is 2 and a
// width of 2 becomes 4. Without a device the scale stays at 1 and no frame is set.
LienzoQt::LienzoQt(QPainter& p)
    : p_(p), escala_(p.device() ? p.device()->logicalDpiX() / 96.0 : 1.0), letra_(p.font()),
      medidas_(p.font(), p.device()) {
    if (QPaintDevice* d = p.device()) FijaMarco(0, 0, d->width(), d->height());
    pluma_.setCapStyle(Qt::RoundCap);
    pluma_.setJoinStyle(Qt::RoundJoin);
    Grosor(2);
    Modo(ModoPluma::Copia);
}

void LienzoQt::PonModo(ModoPluma m) {
    // El O exclusivo ha de tocar cada píxel igual las dos veces: sin suavizado.
    if (m == ModoPluma::Xor) {
        p_.setRenderHint(QPainter::Antialiasing, false);
        p_.setCompositionMode(QPainter::RasterOp_SourceXorDestination);
    } else {
        p_.setRenderHint(QPainter::Antialiasing, true);
        p_.setCompositionMode(QPainter::CompositionMode_SourceOver);
    }
}

void LienzoQt::PonGrosor(double px) {
    pluma_.setWidthF(px * escala_);
    // The painter keeps its own copy of the pen, so a change to pluma_ has no effect until it is
    // set again.
    p_.setPen(pluma_);
}

void LienzoQt::Pluma(Color c) {
    if (colorPluma_ == c) return;
    pluma_.setColor(Qt_(c));
    colorPluma_ = c;
    p_.setPen(pluma_);
}

void LienzoQt::Borra() {
    const QPainter::CompositionMode antes = p_.compositionMode();
    // Source mode overwrites the pixels even while exclusive-or is active, when a white fill would
    // invert them instead. The previous mode is put back afterwards.
    p_.setCompositionMode(QPainter::CompositionMode_Source);
    p_.fillRect(QRectF(T().x0, T().y0, T().ancho, T().alto), Qt::white);
    p_.setCompositionMode(antes);
}

void LienzoQt::FijaLetra(const Letra& l) {
    QFont f(QStringLiteral("Sans Serif"));
    f.setStyleHint(QFont::SansSerif);
    f.setPointSizeF(l.puntos);
    f.setBold(l.negrita);
    letra_ = f;
    p_.setFont(f);
    // Texto and AltoLinea measure with medidas_, so it must follow every font change.
    medidas_ = QFontMetricsF(f, p_.device());
}

void LienzoQt::Linea(double x1, double y1, double x2, double y2, Color c) {
    Pluma(c);
    p_.drawLine(QPointF(x1, y1), QPointF(x2, y2));
}

void LienzoQt::Disco(double x, double y, double radio, Color borde, Color relleno) {
    Pluma(borde);
    p_.setBrush(Qt_(relleno));
    p_.drawEllipse(QPointF(x, y), radio, radio);
    // Removes the fill so that it does not carry over to later shapes.
    p_.setBrush(Qt::NoBrush);
}

void LienzoQt::Texto(double x, double y, const std::string& texto, Color c) {
    Pluma(c);
    // drawText expects the baseline while y is the top of the text: with y = 10 and an ascent of
    // 12 the baseline falls at 22.
    p_.drawText(QPointF(x, y + medidas_.ascent()), QString::fromStdString(texto));
}

double LienzoQt::AltoLinea() const {
    return medidas_.height();
}

} // namespace zuv
