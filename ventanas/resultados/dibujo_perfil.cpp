/*
 * Paints the longitudinal profile on any painter, sized in line heights and in a scale of device
 * pixels per 96 dpi pixel. DibujaPerfil measures the font, has ZonasDe split the area, and paints
 * header, axes, pipes, frame, data band and title block in that order. The plot and the band below
 * it convert metres to pixels through APuntos with the same plot rectangle and view, which keeps
 * each column under its pipe. ZonasEn repeats the measurement without painting, so a caller can
 * find the plot and turn a pixel back into metres with ADatos.
 */
#include "ventanas/resultados/dibujo_perfil.h"

#include <QDate>
#include <QFontMetricsF>
#include <QPaintDevice>
#include <QPainter>
#include <QPainterPath>
#include <QPolygonF>
#include <algorithm>
#include <cmath>

#include "nucleo/base/formato.h"
#include "nucleo/base/texto.h"
#include "nucleo/proyecto/proyecto.h"

namespace zuv {

namespace {

// Order matters: DibujaBanda fills the first three rows from the vertices and the last four from
// the reaches, by position.
const char* const Filas[] = {"Vértice",          "Distancia (m)", "Cota solera (m)", "Ramal",
                             "Sección y tamaño", "Pendiente (%)", "Llenado Qmax (%)"};
// Also sets the height of the band in ZonasDe. The split into 3 and 4 rows is written out in
// DibujaBanda, so a new row has to be added there as well as in Filas.
constexpr int NumFilas = 7;

// The legend and the pipes share these colours, so a change here keeps both in step.
const QColor ColorSolera(0, 0, 0);
const QColor ColorClave(90, 90, 90);
const QColor ColorTubo(236, 236, 236);
const QColor ColorMaximo(31, 119, 180);
const QColor ColorNegras(140, 86, 75);
const QColor ColorIncumple(214, 39, 40);
const QColor ColorTuboIncumple(248, 215, 215);

QString Cifra(double x, int decimales) {
    return QString::fromStdString(Recorta(FormateaNumero(x, 24, static_cast<std::int16_t>(decimales))));
}

QString Utf8(const std::string& s) {
    return QString::fromStdString(s);
}

// Paso de las marcas de un eje: 1, 2 o 5 por una potencia de 10, con unas `marcas` en el rango.
double PasoBonito(double rango, double marcas) {
    // Written as a negation so that NaN is caught too. The step must stay positive and finite,
    // because the axis loops advance by it.
    if (!(rango > 0) || !std::isfinite(rango)) return 1;
    // Example: a range of 104 with 10 marks gives 10.4, whose power of ten is 10; 1 x 10 falls
    // short and 2 x 10 is enough, so the step is 20. Rounding is always upwards, so marks come out
    // no denser than asked.
    const double bruto = rango / std::max(1.0, marcas);
    const double potencia = std::pow(10.0, std::floor(std::log10(bruto)));
    for (const double m : {1.0, 2.0, 5.0})
        if (m * potencia >= bruto) return m * potencia;
    // Reached when the raw step is above 5 times the power: 7.3 gives 10.
    return 10 * potencia;
}

// Decimals needed to write the marks of a step: 0.2 gives 1 and 0.05 gives 2, with 3 as the limit.
// The 1e-9 keeps rounding in the logarithm from turning an exact 0.1 into 2 decimals.
int DecimalesDe(double paso) {
    if (paso >= 1) return 0;
    return std::min(3, static_cast<int>(std::ceil(-std::log10(paso) - 1e-9)));
}

// ZonasEn and DibujaPerfil both measure this font. The size is in points, so its height in pixels
// follows the resolution of the device.
QFont LetraBase() {
    QFont f;
    f.setStyleHint(QFont::SansSerif);
    // Sin ligaduras: el texto del PDF se ha de poder leer y buscar tal cual ("fi", no "ﬁ").
    f.setStyleStrategy(QFont::PreferNoShaping);
    f.setPointSizeF(8.0);
    return f;
}

// Stacks three lines measured in line heights: the title takes 0 to 1.2, the note on elevations
// 1.2 to 2.2, and the legend is centred at 2.7. Together they need 3.2 of the 3.3 that ZonasDe
// reserves, so a further line means enlarging that zone.
void DibujaCabecera(QPainter& p, const QRectF& r, const PerfilLongitudinal& perfil, const VistaPerfil& v,
                    const QRectF& grafico, double alto, double e) {
    QFont negrita = p.font();
    negrita.setBold(true);
    negrita.setPointSizeF(p.font().pointSizeF() * 1.2);
    // The outfall is the last vertex of the path. DibujaPerfil only makes sure that there are
    // reaches, so an empty vertex list is handled here.
    const std::int16_t desague = perfil.vertices.empty() ? 0 : perfil.vertices.back().numero;
    p.save();
    p.setFont(negrita);
    p.setPen(Qt::black);
    p.drawText(QRectF(r.left(), r.top(), r.width(), alto * 1.2), Qt::AlignLeft | Qt::AlignVCenter,
               QStringLiteral("Perfil longitudinal desde el vértice %1 hasta el desagüe (vértice %2)")
                   .arg(perfil.cabecera)
                   .arg(desague));
    p.restore();
    // Pixels per metre on each axis; their ratio is the vertical exaggeration. With 1000 px for
    // 500 m and 300 px for 6 m, 2 and 50 px/m give 25 times. The lower bounds avoid dividing by
    // zero in a view without extent.
    const double px = grafico.width() / std::max(1e-9, v.x1 - v.x0);
    const double pz = grafico.height() / std::max(1e-9, v.z1 - v.z0);
    QString cotas =
        perfil.cotasAbsolutas
            ? QStringLiteral("Cotas (m) con la solera del desagüe a %1 m").arg(Cifra(perfil.cotaDesague, 3))
            : QStringLiteral("Cotas (m) relativas a la solera del desagüe");
    // La misma regla de los vértices que el fichero de SWMM.
    cotas += QStringLiteral(", claves enfrentadas donde el tubo crece");
    cotas +=
        QStringLiteral(".  Escala vertical %1 veces la horizontal.").arg(Cifra(pz / std::max(1e-12, px), 1));
    if (!perfil.conResultados) cotas += QStringLiteral("  Sin resultados de cálculo: no hay láminas.");
    p.drawText(QRectF(r.left(), r.top() + alto * 1.2, r.width(), alto), Qt::AlignLeft | Qt::AlignVCenter,
               cotas);

    // Leyenda: muestra y texto.
    double x = r.left();
    const double y = r.top() + alto * 2.7;
    // Each call draws at x and then moves x past its text, so the order of the calls is the order
    // of the legend. The width is measured on the painter's device, since screen metrics would not
    // fit a printer.
    auto muestra = [&](const QPen& pen, const QBrush& relleno, const QString& texto) {
        const QRectF caja(x, y - alto * 0.3, 22 * e, alto * 0.6);
        p.save();
        if (relleno.style() != Qt::NoBrush) p.fillRect(caja, relleno);
        p.setPen(pen);
        p.drawLine(QPointF(caja.left(), caja.center().y()), QPointF(caja.right(), caja.center().y()));
        p.restore();
        x += 26 * e;
        const double ancho = QFontMetricsF(p.font(), p.device()).horizontalAdvance(texto);
        p.drawText(QRectF(x, y - alto / 2, ancho + 2, alto), Qt::AlignLeft | Qt::AlignVCenter, texto);
        x += ancho + 14 * e;
    };
    muestra(QPen(ColorSolera, 2 * e), Qt::NoBrush, QStringLiteral("Solera"));
    muestra(QPen(ColorClave, 1.2 * e), QBrush(ColorTubo), QStringLiteral("Clave"));
    QColor agua = ColorMaximo;
    agua.setAlpha(110);
    muestra(QPen(ColorMaximo, 1.5 * e), QBrush(agua), QStringLiteral("Lámina para Qmax"));
    muestra(QPen(ColorNegras, 1.5 * e, Qt::DashLine), Qt::NoBrush,
            QStringLiteral("Lámina para la punta de negras"));
    muestra(QPen(ColorIncumple, 2 * e), QBrush(ColorTuboIncumple), QStringLiteral("Incumple algún criterio"));
}

void DibujaEjes(QPainter& p, const QRectF& g, const VistaPerfil& v, double alto, double e) {
    const QFontMetricsF m(p.font(), p.device());
    p.save();
    // Cotas.
    const double pasoZ = PasoBonito(v.z1 - v.z0, g.height() / (alto * 3));
    const int dz = DecimalesDe(pasoZ);
    // Starts at the first multiple of the step inside the view: from -0.7 with step 0.5,
    // ceil(-1.4) is -1 and the first mark is -0.5. The small tolerance keeps the last mark when
    // the repeated sums drift slightly past the top.
    for (double z = std::ceil(v.z0 / pasoZ) * pasoZ; z <= v.z1 + pasoZ * 1e-6; z += pasoZ) {
        const double y = APuntos(g, v, v.x0, z).y();
        p.setPen(QPen(QColor(225, 225, 225), 1 * e));
        p.drawLine(QPointF(g.left(), y), QPointF(g.right(), y));
        p.setPen(Qt::black);
        p.drawText(QRectF(g.left() - 200 * e, y - alto / 2, 196 * e, alto), Qt::AlignRight | Qt::AlignVCenter,
                   Cifra(z, dz));
    }
    // Distancias, con su título a la derecha: las marcas que lo pisarían no llevan número.
    const QString titulo = QStringLiteral("Distancia (m)");
    const double libre = g.right() - m.horizontalAdvance(titulo) - 8 * e;
    p.setPen(Qt::black);
    p.drawText(QRectF(g.left(), g.bottom() + 4 * e, g.width(), alto), Qt::AlignRight | Qt::AlignTop, titulo);
    // Allows two widths of a long number per mark, so neighbouring labels keep some space between
    // them.
    const double pasoX =
        PasoBonito(v.x1 - v.x0, g.width() / (m.horizontalAdvance(QStringLiteral("00000.0")) * 2));
    const int dx = DecimalesDe(pasoX);
    for (double x = std::ceil(v.x0 / pasoX) * pasoX; x <= v.x1 + pasoX * 1e-6; x += pasoX) {
        const double px = APuntos(g, v, x, v.z0).x();
        p.setPen(QPen(QColor(235, 235, 235), 1 * e));
        p.drawLine(QPointF(px, g.top()), QPointF(px, g.bottom()));
        p.setPen(Qt::black);
        p.drawLine(QPointF(px, g.bottom()), QPointF(px, g.bottom() + 4 * e));
        const QString t = Cifra(x, dx);
        // The label is centred on its mark, so half its width decides whether it reaches the
        // title. The grid line and the tick are drawn either way.
        if (px + m.horizontalAdvance(t) / 2 < libre)
            p.drawText(QRectF(px - 100 * e, g.bottom() + 4 * e, 200 * e, alto),
                       Qt::AlignHCenter | Qt::AlignTop, t);
    }

    p.restore();
}

// The view may be zoomed or shifted, which puts points outside the plot; the clip cuts them off.
// Within a reach the fills go first and the lines last, so that crown and invert stay visible over
// the water.
void DibujaTubos(QPainter& p, const QRectF& g, const PerfilLongitudinal& perfil, const VistaPerfil& v,
                 double alto, double e) {
    p.save();
    p.setClipRect(g);
    p.setRenderHint(QPainter::Antialiasing, true);
    auto punto = [&](double x, double z) { return APuntos(g, v, x, z); };
    // Vértices: una línea fina del pie del gráfico a la solera.
    p.setPen(QPen(QColor(160, 160, 160), 1 * e, Qt::DotLine));
    for (const VerticePerfil& w : perfil.vertices)
        p.drawLine(punto(w.distancia, w.solera), QPointF(punto(w.distancia, w.solera).x(), g.bottom()));
    QColor agua = ColorMaximo;
    agua.setAlpha(110);
    for (const TramoPerfil& t : perfil.tramos) {
        // The corners go along the invert and back along the crown; another order would make the
        // outline cross itself.
        const QPolygonF tubo({punto(t.inicio, t.soleraInicio), punto(t.fin, t.soleraFin),
                              punto(t.fin, t.claveFin), punto(t.inicio, t.claveInicio)});
        // Fills carry no outline: invert, crown and water lines are drawn separately with their
        // own widths, and the ends of the pipe stay open.
        p.setPen(Qt::NoPen);
        p.setBrush(t.incumple ? ColorTuboIncumple : ColorTubo);
        p.drawPolygon(tubo);
        if (perfil.conResultados) {
            const QPolygonF lamina({punto(t.inicio, t.soleraInicio), punto(t.fin, t.soleraFin),
                                    punto(t.fin, t.laminaMaximoFin), punto(t.inicio, t.laminaMaximoInicio)});
            p.setBrush(agua);
            p.drawPolygon(lamina);
            p.setPen(QPen(ColorMaximo, 1.5 * e));
            p.drawLine(punto(t.inicio, t.laminaMaximoInicio), punto(t.fin, t.laminaMaximoFin));
            p.setPen(QPen(ColorNegras, 1.5 * e, Qt::DashLine));
            p.drawLine(punto(t.inicio, t.laminaNegrasInicio), punto(t.fin, t.laminaNegrasFin));
        }
        // A reach that fails a criterion gets both lines in the warning colour, besides its fill.
        p.setBrush(Qt::NoBrush);
        p.setPen(QPen(t.incumple ? ColorIncumple : ColorClave, 1.2 * e));
        p.drawLine(punto(t.inicio, t.claveInicio), punto(t.fin, t.claveFin));
        p.setPen(QPen(t.incumple ? ColorIncumple : ColorSolera, 2 * e));
        p.drawLine(punto(t.inicio, t.soleraInicio), punto(t.fin, t.soleraFin));
        // The text sits just above the mid-height of the pipe, at the middle of the reach.
        if (perfil.conResultados && t.enCargaMaximo) {
            const QPointF c = punto((t.inicio + t.fin) / 2, (t.claveInicio + t.claveFin) / 2);
            p.setPen(ColorMaximo);
            p.drawText(QRectF(c.x() - 60 * e, c.y() - alto * 1.1, 120 * e, alto), Qt::AlignCenter,
                       QStringLiteral("en carga"));
        }
    }
    p.restore();
}

// Takes the plot rectangle as well as its own, because horizontal positions come from the plot
// while rows come from the band.
void DibujaBanda(QPainter& p, const QRectF& b, const QRectF& g, const PerfilLongitudinal& perfil,
                 const VistaPerfil& v, double e) {
    const double fila = b.height() / NumFilas;
    const QFontMetricsF m(p.font(), p.device());
    p.save();
    p.setPen(QPen(Qt::black, 1 * e));
    p.drawRect(b);
    for (int i = 0; i < NumFilas; ++i) {
        const double y = b.top() + i * fila;
        if (i > 0) p.drawLine(QPointF(b.left(), y), QPointF(b.right(), y));
        p.drawText(QRectF(b.left() - 400 * e, y, 396 * e, fila), Qt::AlignRight | Qt::AlignVCenter,
                   QString::fromUtf8(Filas[i]));
    }
    // Set only after the row titles, which lie to the left of the band and would be cut away.
    p.setClipRect(b);
    auto x = [&](double d) { return APuntos(g, v, d, v.z0).x(); };
    // Filas de los vértices: el valor centrado en su distancia, sin pisar al anterior.
    for (int i = 0; i < 3; ++i) {
        // Right edge of the last value written in this row. It starts far to the left so the first
        // value always fits, and restarts per row because the widths differ.
        double libre = -1e300;
        const double y = b.top() + i * fila;
        for (const VerticePerfil& w : perfil.vertices) {
            const QString t = i == 0   ? QString::number(w.numero)
                              : i == 1 ? Cifra(w.distancia, 2)
                                       : Cifra(w.solera, 3);
            const double ancho = m.horizontalAdvance(t) + 4 * e;
            // Centrado en su distancia, pero dentro de la banda en los extremos.
            double izquierda = x(w.distancia) - ancho / 2;
            // std::clamp needs its lower limit not to exceed the upper one; the inner max ensures
            // that when the text is wider than the band.
            if (w.distancia == perfil.vertices.front().distancia ||
                w.distancia == perfil.vertices.back().distancia)
                izquierda = std::clamp(izquierda, b.left(), std::max(b.left(), b.right() - ancho));
            // Skipped values leave the limit as it was. With texts 40 wide at 100, 130 and 145,
            // the first ends at 120, the second would start at 110 and is dropped, and the third
            // starts at 125 and is written. This relies on vertices being in order of distance.
            if (izquierda < libre) continue;
            p.drawText(QRectF(izquierda, y, ancho, fila), Qt::AlignCenter, t);
            libre = izquierda + ancho;
        }
    }
    // Filas de los ramales: entre sus dos vértices.
    for (const TramoPerfil& t : perfil.tramos) {
        const double a = x(t.inicio), c = x(t.fin);
        // Set again for each reach, since the text of the previous one may have left the pen red.
        p.setPen(QPen(Qt::black, 1 * e));
        p.drawLine(QPointF(a, b.top() + 3 * fila), QPointF(a, b.bottom()));
        p.drawLine(QPointF(c, b.top() + 3 * fila), QPointF(c, b.bottom()));
        // Same order as rows 3 to 6 of Filas. Without results the filling cell stays blank.
        const QString textos[] = {QStringLiteral("(%1-%2)").arg(t.desde).arg(t.hasta),
                                  Utf8(t.seccion) + QLatin1Char(' ') + Cifra(t.tamano, 3),
                                  Cifra(t.pendiente, 3),
                                  perfil.conResultados ? Cifra(t.llenadoMaximo, 1) : QString()};
        p.setPen(t.incumple ? ColorIncumple : QColor(Qt::black));
        for (int i = 0; i < 4; ++i) {
            // Leaves a small margin on both sides. In a reach too narrow for it the width stops at
            // zero instead of going negative, and longer texts end in an ellipsis.
            const QRectF celda(a + 2 * e, b.top() + (3 + i) * fila, std::max(0.0, c - a - 4 * e), fila);
            p.drawText(celda, Qt::AlignCenter, m.elidedText(textos[i], Qt::ElideRight, celda.width()));
        }
    }
    p.restore();
}

// Five equal rows: a bold heading across the full width, then four pairs of label and value.
// ZonasDe reserves 1.5 line heights per row for these same five.
void DibujaCajetin(QPainter& p, const QRectF& r, const CajetinPerfil& c, double e) {
    p.save();
    p.setPen(QPen(Qt::black, 1.5 * e));
    p.setBrush(Qt::white);
    p.drawRect(r);
    const double fila = r.height() / 5;
    const QFontMetricsF m(p.font(), p.device());
    // One label sets the column width for all rows, so the values start at the same position.
    const double etiqueta = m.horizontalAdvance(QStringLiteral("Localización:")) + 10 * e;
    const QString titulos[] = {QString(), QStringLiteral("Proyecto:"), QStringLiteral("Localización:"),
                               QStringLiteral("Autor:"), QStringLiteral("Fecha:")};
    const QString valores[] = {QStringLiteral("ZUV - Perfil longitudinal"), c.titulo, c.localizacion, c.autor,
                               c.fecha};
    for (int i = 0; i < 5; ++i) {
        const double y = r.top() + i * fila;
        if (i > 0) {
            p.setPen(QPen(Qt::black, 0.8 * e));
            p.drawLine(QPointF(r.left(), y), QPointF(r.right(), y));
        }
        p.setPen(Qt::black);
        if (i == 0) {
            QFont negrita = p.font();
            negrita.setBold(true);
            p.save();
            p.setFont(negrita);
            p.drawText(QRectF(r.left() + 6 * e, y, r.width() - 12 * e, fila),
                       Qt::AlignLeft | Qt::AlignVCenter, valores[0]);
            p.restore();
            continue;
        }
        p.drawText(QRectF(r.left() + 6 * e, y, etiqueta, fila), Qt::AlignLeft | Qt::AlignVCenter, titulos[i]);
        const QRectF valor(r.left() + 6 * e + etiqueta, y, r.width() - 12 * e - etiqueta, fila);
        p.drawText(valor, Qt::AlignLeft | Qt::AlignVCenter,
                   m.elidedText(valores[i], Qt::ElideRight, valor.width()));
    }
    p.restore();
}

} // namespace

// Range taken from inverts and crowns; water levels do not widen it.
VistaPerfil VistaCompleta(const PerfilLongitudinal& perfil) {
    VistaPerfil v;
    // The default view spans one metre each way, so the conversions still have a range to divide
    // by.
    if (perfil.tramos.empty()) return v;
    double zmin = perfil.tramos.front().soleraInicio, zmax = perfil.tramos.front().claveInicio;
    for (const TramoPerfil& t : perfil.tramos) {
        zmin = std::min({zmin, t.soleraInicio, t.soleraFin});
        zmax = std::max({zmax, t.claveInicio, t.claveFin});
    }
    // Length and height count as at least 1 m, so a flat or very short profile still gets a usable
    // view. For 200 m and elevations 0 to 5 the view is -4 to 204 and -0.4 to 5.6, with more room
    // at the top.
    const double L = std::max(perfil.Longitud(), 1.0);
    double rango = std::max(zmax - zmin, 1.0);
    v.x0 = -0.02 * L;
    v.x1 = L * 1.02;
    v.z0 = zmin - 0.08 * rango;
    v.z1 = zmax + 0.12 * rango;
    return v;
}

CajetinPerfil CajetinPerfilDe(const Proyecto& p) {
    // Filled by position: the four fields are all strings, so swapping two would compile and print
    // them under the wrong label.
    return {Utf8(Recorta(p.Titulo)), Utf8(Recorta(p.Localizacion)), Utf8(Recorta(p.Autor)),
            QDate::currentDate().toString(QStringLiteral("dd/MM/yyyy"))};
}

// Places the header from the top and the title block and band from the bottom; the plot gets what
// is left. With 1000 x 800, line height 16, scale 1 and no title block, the header ends at 60.8,
// the band starts at 640.8 and the plot runs from 70.4 to 612.
ZonasPerfil ZonasDe(const QRectF& area, double altoLinea, double escala, bool conCajetin) {
    ZonasPerfil z;
    const double m = 8 * escala, h = altoLinea;
    const double etiquetas = 16 * h; // columna de las cotas y de los títulos de la banda
    const QRectF dentro = area.adjusted(m, m, -m, -m);
    const double altoCajetin = conCajetin ? 5 * h * 1.5 : 0;
    z.cabecera = QRectF(dentro.left(), dentro.top(), dentro.width(), 3.3 * h);
    const double pie = dentro.bottom() - (conCajetin ? altoCajetin + m : 0);
    const double altoBanda = NumFilas * h * 1.35;
    z.banda = QRectF(dentro.left() + etiquetas, pie - altoBanda, dentro.width() - etiquetas, altoBanda);
    const double arriba = z.cabecera.bottom() + 0.6 * h;
    // The 1.8 lines kept free under the plot hold the distance numbers. The minimum of 10 keeps
    // the height positive in a tiny area.
    z.grafico =
        QRectF(z.banda.left(), arriba, z.banda.width(), std::max(10.0, z.banda.top() - 1.8 * h - arriba));
    if (conCajetin) {
        // At least 60 line heights or 45 % of the width, whichever is greater, but never wider
        // than the sheet inside its margins.
        const double ancho = std::min(dentro.width(), std::max(dentro.width() * 0.45, 60 * h));
        z.cajetin = QRectF(dentro.right() - ancho, dentro.bottom() - altoCajetin, ancho, altoCajetin);
    }
    return z;
}

// Scale and line height must be worked out as in DibujaPerfil; otherwise these zones would not
// match what was painted.
ZonasPerfil ZonasEn(const QPaintDevice* dispositivo, const QRectF& area, bool conCajetin) {
    const double e = dispositivo ? dispositivo->logicalDpiY() / 96.0 : 1.0;
    const double alto = QFontMetricsF(LetraBase(), dispositivo).height();
    return ZonasDe(area, alto, e, conCajetin);
}

// Pixels grow downwards and elevations upwards, so heights are measured from the bottom edge. With
// a plot 400 px wide starting at 100 and a view of 0 to 200 m, pixel 200 is 50 m.
QPointF ADatos(const QRectF& g, const VistaPerfil& v, const QPointF& punto) {
    const double x = v.x0 + (punto.x() - g.left()) / std::max(1e-9, g.width()) * (v.x1 - v.x0);
    const double z = v.z0 + (g.bottom() - punto.y()) / std::max(1e-9, g.height()) * (v.z1 - v.z0);
    return {x, z};
}

// Does not limit the result to the plot: a point outside the view gives a pixel outside the
// rectangle, and the callers clip.
QPointF APuntos(const QRectF& g, const VistaPerfil& v, double distancia, double cota) {
    const double x = g.left() + (distancia - v.x0) / std::max(1e-12, v.x1 - v.x0) * g.width();
    const double y = g.bottom() - (cota - v.z0) / std::max(1e-12, v.z1 - v.z0) * g.height();
    return {x, y};
}

void DibujaPerfil(QPainter& p, const QRectF& area, const PerfilLongitudinal& perfil, const VistaPerfil& vista,
                  const CajetinPerfil* cajetin) {
    p.save();
    // Multiplying pen widths and gaps by this keeps their physical size: at 600 dpi it is 6.25.
    const double e = p.device() ? p.device()->logicalDpiY() / 96.0 : 1.0;
    p.setFont(LetraBase());
    const double alto = QFontMetricsF(p.font(), p.device()).height();
    p.fillRect(area, Qt::white);
    p.setPen(Qt::black);
    const ZonasPerfil z = ZonasDe(area, alto, e, cajetin != nullptr);
    // Only the message is painted, plus the title block if requested. This exit needs its own
    // restore to balance the save above.
    if (!perfil.error.empty() || perfil.tramos.empty()) {
        p.drawText(area, Qt::AlignCenter | Qt::TextWordWrap,
                   perfil.error.empty() ? QStringLiteral("No hay recorrido que dibujar.")
                                        : Utf8(perfil.error));
        if (cajetin) DibujaCajetin(p, z.cajetin, *cajetin, e);
        p.restore();
        return;
    }
    DibujaCabecera(p, z.cabecera, perfil, vista, z.grafico, alto, e);
    DibujaEjes(p, z.grafico, vista, alto, e);
    DibujaTubos(p, z.grafico, perfil, vista, alto, e);
    // The frame comes after the pipes so that their fills do not cover its inner edge, and without
    // a brush so that it does not cover them.
    p.setPen(QPen(Qt::black, 1 * e));
    p.setBrush(Qt::NoBrush);
    p.drawRect(z.grafico);
    DibujaBanda(p, z.banda, z.grafico, perfil, vista, e);
    if (cajetin) DibujaCajetin(p, z.cajetin, *cajetin, e);
    p.restore();
}

} // namespace zuv
