// Posiciones y tamaños de las ventanas del colector, dados en twips (1/1440 de pulgada).
#pragma once

#include <QWidget>

namespace zuv {

// 15 twips por píxel a 96 puntos por pulgada, a escala con los puntos lógicos de la pantalla.
inline int PixelesDeTwips(const QWidget* ventana, int twips) {
    const int ppp = ventana ? ventana->logicalDpiX() : 96;
    return (twips * ppp + 720) / 1440;
}

} // namespace zuv
