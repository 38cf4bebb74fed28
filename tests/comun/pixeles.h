// Colores de una imagen del plano en las pruebas, con el suavizado de los bordes.
#pragma once

#include <QColor>
#include <QImage>
#include <QPoint>
#include <cstdlib>

#include "nucleo/topologia/lienzo.h"

namespace zuv::pruebas {

// Si hay un píxel de ese color (cada componente a menos de 70) a dos píxeles o menos de p.
inline bool HayColor(const QImage& im, QPoint p, Color c) {
    for (int dy = -2; dy <= 2; ++dy)
        for (int dx = -2; dx <= 2; ++dx) {
            const QPoint q = p + QPoint(dx, dy);
            if (!im.rect().contains(q)) continue;
            const QColor k = im.pixelColor(q);
            if (std::abs(k.red() - c.r) < 70 && std::abs(k.green() - c.g) < 70 &&
                std::abs(k.blue() - c.b) < 70)
                return true;
        }
    return false;
}

} // namespace zuv::pruebas
