/*
 * Converts twips to pixels and back, taking the horizontal logical density of a widget, or 96
 * without one.
 */
#include "ventanas/base/twips.h"

#include <QWidget>
#include <algorithm>
#include <cmath>

namespace zuv {

int TwipsAPixeles(double twips, double puntosPorPulgada) {
    // Rounds to the nearest pixel: 700 twips at 96 are 46.67, so 47.
    return static_cast<int>(std::lround(twips * puntosPorPulgada / 1440.0));
}

double PixelesATwips(double pixeles, double puntosPorPulgada) {
    return puntosPorPulgada > 0 ? pixeles * 1440.0 / puntosPorPulgada : pixeles * 15.0;
}

int Pixeles(const QWidget* w, double twips) {
    const double ppp = w ? w->logicalDpiX() : 96.0;
    return TwipsAPixeles(twips, ppp > 0 ? ppp : 96.0);
}

QRect RectanguloTwips(const QWidget* w, double x, double y, double ancho, double alto) {
    // Negative sizes become 0; positions may be negative.
    return QRect(Pixeles(w, x), Pixeles(w, y), std::max(0, Pixeles(w, ancho)), std::max(0, Pixeles(w, alto)));
}

} // namespace zuv
