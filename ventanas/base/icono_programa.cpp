#include "ventanas/base/icono_programa.h"

#include <QPainter>
#include <QSvgRenderer>

// Fuera del espacio de nombres, como pide Q_INIT_RESOURCE.
static void IniciaRecursoIcono() {
    Q_INIT_RESOURCE(icono_programa);
}

namespace zuv {

QPixmap DibujoPrograma(int lado) {
    static const bool iniciado = (IniciaRecursoIcono(), true);
    (void)iniciado;
    QPixmap p(lado, lado);
    p.fill(Qt::transparent);
    // Se dibuja aquí y no con el complemento de imágenes SVG: no depende de lo instalado.
    QSvgRenderer svg(QStringLiteral(":/zuv/zuv.svg"));
    QPainter g(&p);
    g.setRenderHint(QPainter::Antialiasing);
    svg.render(&g);
    return p;
}

QIcon IconoPrograma() {
    QIcon icono;
    for (int lado : {16, 32, 48, 64, 128})
        icono.addPixmap(DibujoPrograma(lado));
    return icono;
}

} // namespace zuv
