#include "ventanas/topologia/lienzo_qt.h"

#include <QHash>
#include <QImage>
#include <QPaintDevice>
#include <QPainter>
#include <QStaticText>
#include <cmath>
#include <vector>

namespace zuv {

namespace {

QColor Qt_(Color c) {
    return QColor(c.r, c.g, c.b);
}

// Textos ya compuestos, por letra y texto: los números de los vértices y los rótulos se repiten
// de un redibujo a otro. Se vacía si crece demasiado.
QStaticText& TextoCompuesto(const QString& letra, const QFont& f, const QString& texto) {
    static QHash<QString, QHash<QString, QStaticText>> cache;
    static int cuenta = 0;
    if (cuenta > 50000) {
        cache.clear();
        cuenta = 0;
    }
    QHash<QString, QStaticText>& deLetra = cache[letra];
    auto it = deLetra.find(texto);
    if (it == deLetra.end()) {
        QStaticText t(texto);
        t.setTextFormat(Qt::PlainText);
        t.setPerformanceHint(QStaticText::AggressiveCaching);
        t.prepare(QTransform(), f);
        it = deLetra.insert(texto, t);
        ++cuenta;
    }
    return *it;
}

// Disco de un vértice ya dibujado, con su borde, centrado en su imagen. Se guardan unos pocos:
// en un redibujo todos los vértices tienen el mismo.
const QImage& DiscoDibujado(double radio, double grosor, Color borde, Color relleno) {
    struct Disco {
        long radio, grosor; // centésimas de píxel
        Color borde, relleno;
        QImage imagen;
    };
    static std::vector<Disco> cache;
    const long r = std::lround(radio * 100), g = std::lround(grosor * 100);
    for (const Disco& d : cache)
        if (d.radio == r && d.grosor == g && d.borde == borde && d.relleno == relleno) return d.imagen;
    if (cache.size() >= 16) cache.erase(cache.begin());
    const int lado = static_cast<int>(std::ceil(2 * (radio + grosor))) + 2;
    QImage im(lado, lado, QImage::Format_ARGB32_Premultiplied);
    im.fill(Qt::transparent);
    QPainter p(&im);
    p.setRenderHint(QPainter::Antialiasing);
    p.setPen(QPen(Qt_(borde), grosor));
    p.setBrush(Qt_(relleno));
    p.drawEllipse(QPointF(lado / 2.0, lado / 2.0), radio, radio);
    p.end();
    cache.push_back({r, g, borde, relleno, im});
    return cache.back().imagen;
}

} // namespace

LienzoQt::LienzoQt(QPainter& p)
    : p_(p), escala_(p.device() ? p.device()->logicalDpiX() / 96.0 : 1.0), letra_(p.font()),
      claveLetra_(p.font().key()), medidas_(p.font(), p.device()),
      imagen_(p.device() && p.device()->devType() == QInternal::Image) {
    if (QPaintDevice* d = p.device()) FijaMarco(0, 0, d->width(), d->height());
    // Extremos cuadrados: las puntas redondas cuestan curvas en cada línea.
    pluma_.setCapStyle(Qt::SquareCap);
    pluma_.setJoinStyle(Qt::MiterJoin);
    Grosor(2);
    Modo(ModoPluma::Copia);
}

void LienzoQt::PonModo(ModoPluma m) {
    colorPluma_.reset();
    // Sin suavizado: el O exclusivo ha de tocar cada píxel igual las dos veces.
    p_.setRenderHint(QPainter::Antialiasing, false);
    p_.setCompositionMode(m == ModoPluma::Xor ? QPainter::RasterOp_SourceXorDestination
                                              : QPainter::CompositionMode_SourceOver);
}

void LienzoQt::PonGrosor(double px) {
    pluma_.setWidthF(px * escala_);
    p_.setPen(pluma_);
}

void LienzoQt::Pluma(Color c) {
    if (colorPluma_ == c) return;
    // En O exclusivo se pinta el complemento: sobre el blanco del plano se ve el color pedido.
    if (ModoActual() == ModoPluma::Xor)
        pluma_.setColor(QColor(255 - c.r, 255 - c.g, 255 - c.b));
    else
        pluma_.setColor(Qt_(c));
    colorPluma_ = c;
    p_.setPen(pluma_);
}

void LienzoQt::Borra() {
    const QPainter::CompositionMode antes = p_.compositionMode();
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
    claveLetra_ = f.key();
    p_.setFont(f);
    medidas_ = QFontMetricsF(f, p_.device());
}

void LienzoQt::Linea(double x1, double y1, double x2, double y2, Color c) {
    Pluma(c);
    p_.drawLine(QPointF(x1, y1), QPointF(x2, y2));
}

void LienzoQt::Disco(double x, double y, double radio, Color borde, Color relleno) {
    if (imagen_ && ModoActual() == ModoPluma::Copia) {
        const QImage& d = DiscoDibujado(radio, pluma_.widthF(), borde, relleno);
        p_.drawImage(QPointF(x - d.width() / 2.0, y - d.height() / 2.0), d);
        return;
    }
    Pluma(borde);
    p_.setBrush(Qt_(relleno));
    p_.drawEllipse(QPointF(x, y), radio, radio);
    p_.setBrush(Qt::NoBrush);
}

void LienzoQt::Texto(double x, double y, const std::string& texto, Color c) {
    Pluma(c);
    if (imagen_) {
        p_.drawStaticText(QPointF(x, y), TextoCompuesto(claveLetra_, letra_, QString::fromStdString(texto)));
        return;
    }
    p_.drawText(QPointF(x, y + medidas_.ascent()), QString::fromStdString(texto));
}

double LienzoQt::AltoLinea() const {
    return medidas_.height();
}

} // namespace zuv
