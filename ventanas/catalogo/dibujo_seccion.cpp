/*
 * Draws cross-sections with QPainter, going from contour points in metres to pixels. Two paths
 * share the helpers: EsquemaReferencia makes a square image of a sample section with lettered
 * dimensions, and FiguraSeccion paints a given section with a grid, a height scale and measured
 * dimensions. In both, the contour fixes the size, Escala maps metres to pixels, DibujaContorno
 * lays down the shape and Cota adds dimensions on top. FiguraSeccion keeps the contour between
 * Muestra and paintEvent and works out the scale again on every paint.
 */
#include "ventanas/catalogo/dibujo_seccion.h"

#include <QFile>
#include <QPainter>
#include <QPainterPath>
#include <algorithm>
#include <cmath>

#include "nucleo/base/numeros.h"
#include "nucleo/catalogo/definicion.h"
#include "nucleo/catalogo/textos_catalogo.h"

namespace zuv {

namespace {

const QColor ColorAgua(205, 228, 247);
const QColor ColorContorno(20, 60, 110);
const QColor ColorCota(180, 20, 20);

// Paso de metros a píxeles: la sección entera cabe en `caja` con la misma escala en los dos ejes.
struct Escala {
    double k = 1;     // px/m
    QPointF solera{}; // píxel del punto (0, 0)

    Escala(const QRectF& caja, double ancho, double alto) {
        // The smaller ratio wins, so the shape fits on both axes: a 2 m by 2 m section in a 200 by
        // 100 px box gets min(100, 50) = 50 px/m. The floor of 1e-9 avoids dividing by zero when a
        // measure is null.
        k = std::min(caja.width() / std::max(ancho, 1e-9), caja.height() / std::max(alto, 1e-9));
        // Screen y grows downwards, so the bottom of the section lies half its height below the
        // centre of the box, and operator() subtracts y to make heights go up.
        solera = QPointF(caja.center().x(), caja.center().y() + alto * k / 2);
    }
    QPointF operator()(double x, double y) const { return {solera.x() + x * k, solera.y() - y * k}; }
};

QPolygonF Poligono(const std::vector<PuntoContorno>& c, const Escala& e) {
    QPolygonF p;
    for (const PuntoContorno& q : c)
        p << e(q.x, q.y);
    return p;
}

// Twice the largest |x|, because Escala centres x = 0 in the box: points from -0.5 to 1 give 2,
// not 1.5.
double AnchoMayor(const std::vector<PuntoContorno>& c) {
    double x = 0;
    for (const PuntoContorno& q : c)
        x = std::max(x, std::fabs(q.x));
    return 2 * x;
}

// Cota: líneas de referencia de oA a lA y de oB a lB, línea de cota de lA a lB con sus flechas y
// el texto en medio, del lado de fuera (hacia arriba si la cota está sobre la figura misma).
void Cota(QPainter& g, QPointF oA, QPointF oB, QPointF lA, QPointF lB, const QString& texto) {
    const QPointF d = lB - lA;
    const double largo = std::hypot(d.x(), d.y());
    if (largo < 1) return;
    const QPointF u = d / largo;
    g.setPen(QPen(ColorCota, 1, Qt::DashLine));
    // Mean shift from the measured points to the dimension line, which tells the outward side for
    // the text. Within half a pixel the line lies on the figure itself, so there are no reference
    // lines and outwards means up, (0, -1).
    QPointF fuera = (lA + lB - oA - oB) / 2;
    const double lejos = std::hypot(fuera.x(), fuera.y());
    fuera = lejos > 0.5 ? fuera / lejos : QPointF(0, -1);
    if (lejos > 0.5) {
        g.drawLine(oA, lA + fuera * 3);
        g.drawLine(oB, lB + fuera * 3);
    }
    g.setPen(QPen(ColorCota, 1.2));
    g.drawLine(lA, lB);
    const QPointF n(-u.y(), u.x());
    // An arrowhead takes at most a third of the line, so the two never meet: 4 px each on a 12 px
    // line, 7 px from 21 px on.
    const double f = std::min(7.0, largo / 3);
    g.setBrush(ColorCota);
    for (const auto& [punta, sentido] : {std::pair{lA, u}, std::pair{lB, -u}}) {
        QPolygonF flecha;
        flecha << punta << punta + sentido * f + n * (f / 3) << punta + sentido * f - n * (f / 3);
        g.drawPolygon(flecha);
    }
    g.setBrush(Qt::NoBrush);
    QFont letra = g.font();
    letra.setBold(true);
    letra.setItalic(true);
    g.save();
    g.setFont(letra);
    // Measured after setting the bold italic font, or the box would be sized for other letters.
    const QRectF caja = g.fontMetrics().boundingRect(texto).adjusted(-2, 0, 2, 0);
    QRectF sitio(0, 0, caja.width(), caja.height());
    // Half the text box projected on the outward direction, plus 2 px, so the white patch clears
    // the line. A 40 by 14 px box moves 22 px when outwards is sideways and 9 px when it is up.
    const double aparte =
        std::fabs(fuera.x()) * caja.width() / 2 + std::fabs(fuera.y()) * caja.height() / 2 + 2;
    sitio.moveCenter((lA + lB) / 2 + fuera * aparte);
    g.fillRect(sitio, Qt::white);
    g.setPen(ColorCota);
    g.drawText(sitio, Qt::AlignCenter, texto);
    g.restore();
}

QPointF Horizontal(QPointF q, double x) {
    return {x, q.y()};
}
QPointF Vertical(QPointF q, double y) {
    return {q.x(), y};
}

// Paso de la cuadrícula: 1, 2 o 5 por una potencia de 10, con 8 divisiones como mucho.
double PasoRedondo(double mayor) {
    // For a positive mayor, mayor / base runs from 10 to just under 100, so factor 20 is enough at
    // the latest. For 3 m the base is 0.1 and the divisions are 30, 15 and 6, which gives a step
    // of 0.5 m.
    const double base = std::pow(10.0, std::floor(std::log10(mayor)) - 1);
    for (double f : {1.0, 2.0, 5.0, 10.0, 20.0, 50.0})
        if (mayor / (base * f) <= 8) return base * f;
    return base * 100;
}

void DibujaContorno(QPainter& g, const QPolygonF& p) {
    g.setPen(QPen(ColorContorno, 2));
    g.setBrush(ColorAgua);
    g.drawPolygon(p);
    g.setBrush(Qt::NoBrush);
}

// Formas de los esquemas: medidas de ejemplo, proporcionadas para que se lean las cotas.
VectorParametrosSeccion ParametrosEsquema(int tipo) {
    VectorParametrosSeccion p{};
    ParametrosForma f;
    switch (tipo) {
    case SeccionCircular:
        f.h = 1.0;
        break;
    case SeccionMarco:
        f.h = 1.6;
        f.a = 2.0;
        f.ch = 0.35;
        f.ca = 0.45;
        break;
    case SeccionPorAnchos: {
        const double puntos[][2] = {{0, 0.6}, {0.5, 1.5}, {1.1, 2.0}, {1.7, 1.2}};
        for (int k = 1; k <= 4; ++k) {
            f.iy[k] = puntos[k - 1][0];
            f.ia[k] = puntos[k - 1][1];
        }
        break;
    }
    default:
        break;
    }
    // Mode 2 turns the measures in f into the vector p; CotasEsquema uses mode 1 for the way back.
    ParametrosSeccion(2, tipo, p, f);
    return p;
}

void CotasEsquema(QPainter& g, int tipo, const VectorParametrosSeccion& p, const Escala& e) {
    constexpr double Aparte = 16; // px entre la figura y la línea de cota
    switch (tipo) {
    case SeccionCircular: {
        const double D = p[1];
        g.setPen(QPen(ColorContorno, 1, Qt::DashDotLine));
        g.drawLine(e(0, -0.06 * D), e(0, 1.06 * D));
        g.drawLine(e(-0.56 * D, D / 2), e(0.56 * D, D / 2));
        const double x = e(D / 2, 0).x() + Aparte;
        Cota(g, e(0, 0), e(0, D), Horizontal(e(0, 0), x), Horizontal(e(0, D), x), QStringLiteral("h"));
        break;
    }
    case SeccionMarco: {
        const double h = p[1], a = p[2], ch = p[3], ca = p[4];
        // Horizontal and Vertical keep one pixel coordinate of a corner and replace the other with
        // these limits, so the reference lines run straight out of the frame.
        const double izquierda = e(-a / 2, 0).x() - Aparte, derecha = e(a / 2, 0).x() + Aparte;
        const double abajo = e(0, 0).y() + Aparte, arriba = e(0, h).y() - Aparte;
        Cota(g, e(-a / 2 + ca, 0), e(-a / 2 + ca, h), Horizontal(e(0, 0), izquierda),
             Horizontal(e(0, h), izquierda), QStringLiteral("h"));
        Cota(g, e(-a / 2, ch), e(a / 2, ch), Vertical(e(-a / 2, 0), abajo), Vertical(e(a / 2, 0), abajo),
             QStringLiteral("a"));
        // Vertical leg of the top right chamfer: with h = 1.6 and ch = 0.35 it spans heights 1.25
        // to 1.6. The ca dimension takes the horizontal leg, from x = 0.55 to x = 1.
        Cota(g, e(a / 2, h - ch), e(a / 2 - ca, h), Horizontal(e(0, h - ch), derecha),
             Horizontal(e(0, h), derecha), QStringLiteral("ch"));
        Cota(g, e(a / 2 - ca, h), e(a / 2, h - ch), Vertical(e(a / 2 - ca, 0), arriba),
             Vertical(e(a / 2, 0), arriba), QStringLiteral("ca"));
        break;
    }
    case SeccionPorAnchos: {
        ParametrosForma f;
        VectorParametrosSeccion copia = p;
        ParametrosSeccion(1, tipo, copia, f);
        double mayor = 0;
        for (int k = 1; k <= f.N; ++k)
            mayor = std::max(mayor, f.ia[k]);
        // Cada punto con su número; las cotas de uno de ellos: su altura h y su ancho a.
        for (int k = 1; k <= f.N; ++k) {
            const QPointF q = e(f.ia[k] / 2, f.iy[k]);
            g.setPen(QPen(ColorContorno, 1, Qt::DotLine));
            g.drawLine(e(-f.ia[k] / 2, f.iy[k]), q);
            g.setPen(ColorContorno);
            g.setBrush(ColorContorno);
            g.drawEllipse(q, 3, 3);
            g.setBrush(Qt::NoBrush);
            g.drawText(q + QPointF(6, k == 1 ? -2 : 5), QString::number(k));
        }
        // Point 3 of the sample is the widest one (h = 1.1, a = 2), so its width line crosses the
        // whole figure.
        const int k = 3;
        const double izquierda = e(-mayor / 2, 0).x() - Aparte;
        Cota(g, e(-f.ia[1] / 2, 0), e(-f.ia[k] / 2, f.iy[k]), Horizontal(e(0, 0), izquierda),
             Horizontal(e(0, f.iy[k]), izquierda), QStringLiteral("h"));
        // Origins and line ends are the same points, which makes Cota draw on the figure with the
        // text above the line.
        Cota(g, e(-f.ia[k] / 2, f.iy[k]), e(f.ia[k] / 2, f.iy[k]), e(-f.ia[k] / 2, f.iy[k]),
             e(f.ia[k] / 2, f.iy[k]), QStringLiteral("a"));
        break;
    }
    default:
        break;
    }
}

} // namespace

QImage EsquemaReferencia(int tipo, int lado) {
    if (tipo != SeccionCircular && tipo != SeccionMarco && tipo != SeccionPorAnchos) return {};
    const VectorParametrosSeccion p = ParametrosEsquema(tipo);
    const std::vector<PuntoContorno> contorno = ContornoSeccion(tipo, p);
    QImage imagen(lado, lado, QImage::Format_RGB32);
    imagen.fill(Qt::white);
    QPainter g(&imagen);
    g.setRenderHint(QPainter::Antialiasing);
    QFont letra = g.font();
    letra.setPixelSize(std::max(10, lado / 16));
    g.setFont(letra);
    // With lado = 240 the margin is 43.2 px per side, leaving 153.6 px for the shape; the
    // dimension lines, 16 px out, and their texts must fit in that margin.
    const double margen = lado * 0.18;
    const Escala e(QRectF(margen, margen, lado - 2 * margen, lado - 2 * margen), AnchoMayor(contorno),
                   AlturaSeccion(tipo, p));
    DibujaContorno(g, Poligono(contorno, e));
    CotasEsquema(g, tipo, p, e);
    g.end();
    return imagen;
}

bool EscribeEsquemas(const std::string& carpeta, std::string& error, int lado) {
    for (const TipoLista& t : TiposLista(0)) {
        const std::string ruta = carpeta + FicheroEsquema(t.tipo);
        // A type without a scheme gives a null image, whose save fails and is reported like a path
        // that can't be written. The first failure ends the loop and leaves the earlier images on
        // disk.
        if (!EsquemaReferencia(t.tipo, lado).save(QString::fromStdString(ruta), "BMP")) {
            error = "No se ha podido escribir el esquema \"" + ruta + "\"";
            return false;
        }
    }
    return true;
}

FiguraSeccion::FiguraSeccion(QWidget* padre) : QWidget(padre) {
    setAutoFillBackground(true);
    QPalette fondo = palette();
    fondo.setColor(QPalette::Window, Qt::white);
    setPalette(fondo);
}

void FiguraSeccion::Muestra(int tipo, const VectorParametrosSeccion& p) {
    contorno_ = ContornoSeccion(tipo, p);
    // With no contour the height is 0 and AlturaSeccion is not called; paintEvent then leaves the
    // widget white.
    alto_ = contorno_.empty() ? 0 : AlturaSeccion(tipo, p);
    ancho_ = AnchoMayor(contorno_);
    update();
}

void FiguraSeccion::paintEvent(QPaintEvent*) {
    QPainter g(this);
    g.setRenderHint(QPainter::Antialiasing);
    if (contorno_.empty()) return;
    const QFontMetrics m = g.fontMetrics();
    // The 5e-7 keeps a value a hair below a round figure from losing a thousandth when cut to 3
    // decimals: 1.9999998 shows 2, not 1.999.
    const QString textoAncho = QString::fromStdString(TextoDecimal(Redondea(ancho_ + 5e-7, 3)) + " m");
    const QString textoAlto = QString::fromStdString(TextoDecimal(Redondea(alto_ + 5e-7, 3)) + " m");
    // Sitio para la escala a la izquierda y para las cotas abajo y a la derecha.
    const double izquierda = m.horizontalAdvance(QStringLiteral("00,000")) + 12;
    const double derecha = m.height() * 0.8 + m.horizontalAdvance(textoAlto) + 10;
    const double abajo = m.height() * 1.8 + 8;
    // The right and bottom margins include the 0.8 line heights at which xCota and yCota place the
    // dimension lines, so change them together.
    const QRectF caja = QRectF(rect()).adjusted(izquierda, m.height(), -derecha, -abajo);
    const Escala e(caja, ancho_, alto_);

    // Cuadrícula en metros con un paso redondo (1, 2 o 5 por una potencia de 10).
    const double paso = PasoRedondo(std::max(ancho_, alto_));
    g.setPen(QPen(QColor(225, 225, 225), 1));
    for (double y = 0; y <= alto_ + 1e-9; y += paso)
        g.drawLine(e(-ancho_ / 2, y), e(ancho_ / 2, y));
    // Columns go out from the axis in pairs, so one falls on x = 0 and the grid is symmetric.
    for (double x = 0; x <= ancho_ / 2 + 1e-9; x += paso) {
        g.drawLine(e(x, 0), e(x, alto_));
        g.drawLine(e(-x, 0), e(-x, alto_));
    }
    // The fill is opaque and covers the grid, which stays visible just outside the contour.
    DibujaContorno(g, Poligono(contorno_, e));

    // Escala de alturas a la izquierda.
    g.setPen(Qt::black);
    for (double y = 0; y <= alto_ + 1e-9; y += paso) {
        const QPointF q = e(-ancho_ / 2, y);
        // Repeated sums drift: eight steps of 0.1 give 0.7999999999999999, which the 1e-9 brings
        // back to 0.8 before the cut.
        const QString t = QString::fromStdString(TextoDecimal(Redondea(y + 1e-9, 3)));
        g.drawText(QRectF(0, q.y() - m.height() / 2.0, q.x() - 6, m.height()),
                   Qt::AlignRight | Qt::AlignVCenter, t);
    }
    const double yCota = e(0, 0).y() + m.height() * 0.8, xCota = e(ancho_ / 2, 0).x() + m.height() * 0.8;
    Cota(g, e(-ancho_ / 2, 0), e(ancho_ / 2, 0), Vertical(e(-ancho_ / 2, 0), yCota),
         Vertical(e(ancho_ / 2, 0), yCota), textoAncho);
    Cota(g, e(ancho_ / 2, 0), e(ancho_ / 2, alto_), Horizontal(e(0, 0), xCota),
         Horizontal(e(0, alto_), xCota), textoAlto);
}

} // namespace zuv
