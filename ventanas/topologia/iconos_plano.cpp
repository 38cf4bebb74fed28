/*
 * Paints the toolbar icons with QPainter strokes rather than from image files, and adds the
 * buttons that carry them to a toolbar. Coordinates are on a logical 24 by 24 grid, which is
 * painted once per pixel density on a fresh transparent pixmap. A single switch picks the strokes
 * for each button and calls small helpers for the shapes that several icons share. Pen, brush and
 * transform are not restored between shapes, so each shape sets what it needs and later strokes
 * cover earlier ones.
 */
#include "ventanas/topologia/iconos_plano.h"

#include <QAction>
#include <QPainter>
#include <QPainterPath>
#include <QPixmap>
#include <QToolBar>

namespace zuv {

namespace {

// The literal coordinates below assume this side of 24 (corners at 3 and 21, centre at 12), so
// changing it alone does not rescale the drawings.
constexpr int Lado = 24;

// Leaves the painter without a pen, so a caller that strokes lines afterwards must set one first.
void Vertice(QPainter& p, QPointF c, double r = 2.6) {
    p.setBrush(Qt::black);
    p.setPen(Qt::NoPen);
    p.drawEllipse(c, r, r);
}

// Flecha de ramal de a a b con su punta.
void Flecha(QPainter& p, QPointF a, QPointF b, QColor color) {
    p.setPen(QPen(color, 1.6));
    p.setBrush(Qt::NoBrush);
    const QLineF l(a, b);
    p.drawLine(l);
    // Runs backwards from the tip, so after setLength its far end lies 6 units behind b; turned 25
    // degrees to each side, that far end gives the two back corners of the head.
    QLineF eje(b, a);
    eje.setLength(6);
    QLineF lado1 = eje, lado2 = eje;
    lado1.setAngle(eje.angle() + 25);
    lado2.setAngle(eje.angle() - 25);
    p.drawPolygon(QPolygonF({b, lado1.p2(), lado2.p2()}));
}

void Lupa(QPainter& p, bool mas) {
    p.setPen(QPen(Qt::black, 2));
    p.setBrush(QColor(220, 235, 255));
    p.drawEllipse(QPointF(10, 10), 6.5, 6.5);
    p.setPen(QPen(Qt::black, 3, Qt::SolidLine, Qt::RoundCap));
    p.drawLine(QPointF(15, 15), QPointF(21, 21));
    p.setPen(QPen(Qt::black, 1.8));
    p.drawLine(QPointF(7, 10), QPointF(13, 10));
    if (mas) p.drawLine(QPointF(10, 7), QPointF(10, 13));
}

// Flecha curva de deshacer (hacia la izquierda) o rehacer.
void Vuelta(QPainter& p, bool izquierda) {
    // Mirrors the drawing, with x becoming 24 - x: the arrow tip at x = 3 lands at x = 21. The
    // transform stays on the painter, so nothing unmirrored can follow in the same icon.
    if (!izquierda) {
        p.translate(Lado, 0);
        p.scale(-1, 1);
    }
    p.setPen(QPen(QColor(0, 90, 160), 2.2, Qt::SolidLine, Qt::RoundCap));
    p.setBrush(Qt::NoBrush);
    QPainterPath curva(QPointF(7, 10));
    curva.cubicTo(QPointF(14, 4), QPointF(22, 10), QPointF(17, 19));
    p.drawPath(curva);
    p.setBrush(QColor(0, 90, 160));
    p.setPen(Qt::NoPen);
    p.drawPolygon(QPolygonF({QPointF(3, 11), QPointF(10, 5), QPointF(10, 14)}));
}

// There is no default case: a new DibujoBoton value without its own case would give an empty,
// transparent icon.
void Dibuja(QPainter& p, DibujoBoton d) {
    switch (d) {
    case DibujoBoton::Vertices:
        Vertice(p, {9, 14}, 3.5);
        p.setPen(QPen(QColor(0, 128, 0), 2));
        p.drawLine(QPointF(18, 3), QPointF(18, 11));
        p.drawLine(QPointF(14, 7), QPointF(22, 7));
        break;
    case DibujoBoton::Ramales:
        // The tip stops at (18, 6), about 2.8 units from the centre of the second disc, whose
        // radius is 2.6, so the disc does not hide the head.
        Flecha(p, {5, 19}, {18, 6}, Qt::blue);
        Vertice(p, {4, 20});
        Vertice(p, {20, 4});
        break;
    case DibujoBoton::Numero: {
        Vertice(p, {6, 17}, 3.2);
        QFont f = p.font();
        // A pixel size is measured in the painter's logical units, so the sign keeps its
        // proportion to the grid at both densities.
        f.setPixelSize(12);
        f.setBold(true);
        p.setFont(f);
        p.setPen(Qt::black);
        p.drawText(QRectF(9, 1, 15, 14), Qt::AlignCenter, QStringLiteral("#"));
        break;
    }
    case DibujoBoton::Datos:
        Flecha(p, {3, 21}, {13, 11}, Qt::blue);
        p.setPen(QPen(Qt::black, 1));
        p.setBrush(Qt::white);
        // Painted after the arrow so that its white fill covers the tip at (13, 11), and the arrow
        // seems to go in behind the sheet.
        p.drawRect(QRectF(12.5, 2.5, 10, 11));
        for (double y : {5.5, 8.5, 11.5})
            p.drawLine(QPointF(14.5, y), QPointF(20.5, y));
        break;
    case DibujoBoton::Refrescar: {
        p.setPen(QPen(QColor(0, 128, 0), 2.4, Qt::SolidLine, Qt::RoundCap));
        p.setBrush(Qt::NoBrush);
        // Qt measures arcs in sixteenths of a degree, anticlockwise: this one starts at 60 degrees
        // and spans 280, leaving an 80-degree gap beside the arrowhead.
        p.drawArc(QRectF(4, 4, 16, 16), 60 * 16, 280 * 16);
        p.setPen(Qt::NoPen);
        p.setBrush(QColor(0, 128, 0));
        p.drawPolygon(QPolygonF({QPointF(13, 1), QPointF(19, 5), QPointF(13, 9)}));
        break;
    }
    case DibujoBoton::ZoomMenos:
        Lupa(p, false);
        break;
    case DibujoBoton::ZoomMas:
        Lupa(p, true);
        break;
    case DibujoBoton::Encuadre:
        p.setPen(QPen(Qt::black, 2));
        for (QPointF esquina : {QPointF(3, 3), QPointF(21, 3), QPointF(21, 21), QPointF(3, 21)}) {
            // The signs point each corner's strokes inwards: (21, 3) gives sx = -1 and sy = 1, so
            // they end at (15, 3) and (21, 9).
            const double sx = esquina.x() < 12 ? 1 : -1, sy = esquina.y() < 12 ? 1 : -1;
            p.drawLine(esquina, esquina + QPointF(6 * sx, 0));
            p.drawLine(esquina, esquina + QPointF(0, 6 * sy));
        }
        Vertice(p, {9, 15});
        Vertice(p, {15, 9});
        Flecha(p, {9, 15}, {15, 9}, Qt::blue);
        break;
    case DibujoBoton::Comprobar:
        Flecha(p, {3, 20}, {12, 11}, Qt::red);
        p.setPen(QPen(Qt::black, 1.5));
        p.setBrush(Qt::white);
        p.drawEllipse(QPointF(16, 8), 6, 6);
        p.setPen(QPen(Qt::black, 2));
        p.drawLine(QPointF(16, 7), QPointF(16, 11));
        p.drawPoint(QPointF(16, 4.5));
        break;
    case DibujoBoton::Imprimir:
        p.setPen(QPen(Qt::black, 1.2));
        p.setBrush(Qt::white);
        p.drawRect(QRectF(7, 2.5, 10, 7));
        p.setBrush(QColor(170, 170, 170));
        p.drawRoundedRect(QRectF(2.5, 9.5, 19, 8), 1.5, 1.5);
        p.setBrush(Qt::white);
        // The lower sheet goes last, because it has to cover the bottom of the grey body.
        p.drawRect(QRectF(6.5, 15.5, 11, 6));
        break;
    case DibujoBoton::Exportar:
        p.setPen(QPen(Qt::black, 1.2));
        p.setBrush(Qt::white);
        p.drawPolygon(QPolygonF(
            {QPointF(4, 2.5), QPointF(14, 2.5), QPointF(19, 7.5), QPointF(19, 21.5), QPointF(4, 21.5)}));
        Flecha(p, {7, 18}, {15, 10}, Qt::blue);
        break;
    case DibujoBoton::Deshacer:
        Vuelta(p, true);
        break;
    case DibujoBoton::Rehacer:
        Vuelta(p, false);
        break;
    }
}

} // namespace

QIcon IconoBoton(DibujoBoton d) {
    QIcon icono;
    for (int escala : {1, 2}) {
        QPixmap imagen(Lado * escala, Lado * escala);
        // Must be set before the painter opens: the 48-pixel image then still takes coordinates
        // from 0 to 24, and Dibuja needs no scaling of its own.
        imagen.setDevicePixelRatio(escala);
        // A new pixmap has undefined contents until it is filled.
        imagen.fill(Qt::transparent);
        QPainter p(&imagen);
        p.setRenderHint(QPainter::Antialiasing);
        Dibuja(p, d);
        // Painting has to finish before the pixmap is handed to the icon.
        p.end();
        icono.addPixmap(imagen);
    }
    return icono;
}

QAction* BotonPlano(QToolBar* barra, DibujoBoton dibujo, const char* consejo) {
    const QString texto = QString::fromUtf8(consejo);
    QAction* a = barra->addAction(IconoBoton(dibujo), texto);
    a->setToolTip(texto);
    // The accessible name belongs to the widget that the toolbar made for the action, not to the
    // action, and the lookup can return null.
    if (QWidget* w = barra->widgetForAction(a)) w->setAccessibleName(texto);
    return a;
}

} // namespace zuv
