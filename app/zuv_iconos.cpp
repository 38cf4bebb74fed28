// zuv-iconos ICONO.svg CARPETA LADO...: dibuja el icono del programa en PNG, uno por lado (píxeles),
// en CARPETA/LADOxLADO/apps/zuv.png, como los pide el tema hicolor. Lo usa la compilación; no
// necesita pantalla.
#include <QDir>
#include <QGuiApplication>
#include <QImage>
#include <QPainter>
#include <QString>
#include <QSvgRenderer>
#include <cstdlib>
#include <iostream>

namespace {

// Lados que tiene sentido pedir: los del tema, con margen.
constexpr int LadoMinimo = 8;
constexpr int LadoMaximo = 1024;

bool DibujaIcono(QSvgRenderer& svg, int lado, const QString& carpeta) {
    QImage imagen(lado, lado, QImage::Format_ARGB32_Premultiplied);
    imagen.fill(Qt::transparent);
    QPainter pintor(&imagen);
    pintor.setRenderHint(QPainter::Antialiasing);
    svg.render(&pintor, QRectF(0, 0, lado, lado));
    pintor.end();
    const QString sub = QStringLiteral("%1x%1/apps").arg(lado);
    if (!QDir(carpeta).mkpath(sub)) return false;
    return imagen.save(QDir(carpeta).filePath(sub + QStringLiteral("/zuv.png")), "PNG");
}

} // namespace

int main(int argc, char** argv) {
    if (argc < 4) {
        std::cerr << "Uso: zuv-iconos ICONO.svg CARPETA LADO...\n";
        return 2;
    }
    if (!std::getenv("QT_QPA_PLATFORM")) setenv("QT_QPA_PLATFORM", "offscreen", 1);
    QGuiApplication aplicacion(argc, argv);
    QSvgRenderer svg(QString::fromLocal8Bit(argv[1]));
    if (!svg.isValid()) {
        std::cerr << "zuv-iconos: no se puede leer el icono " << argv[1] << "\n";
        return 1;
    }
    const QString carpeta = QString::fromLocal8Bit(argv[2]);
    for (int i = 3; i < argc; ++i) {
        bool ok = false;
        const int lado = QString::fromLocal8Bit(argv[i]).toInt(&ok);
        if (!ok || lado < LadoMinimo || lado > LadoMaximo) {
            std::cerr << "zuv-iconos: lado no válido: " << argv[i] << "\n";
            return 2;
        }
        if (!DibujaIcono(svg, lado, carpeta)) {
            std::cerr << "zuv-iconos: no se puede escribir el icono de " << lado << " en " << argv[2] << "\n";
            return 1;
        }
    }
    return 0;
}
