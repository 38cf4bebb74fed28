// Posiciones y tamaños en twips (1/1440 de pulgada): la única conversión a píxeles.
#pragma once

#include <QRect>
#include <QSize>

class QWidget;

namespace zuv {

// 15 twips por píxel a 96 puntos por pulgada; se escala con los puntos lógicos de la pantalla.
int TwipsAPixeles(double twips, double puntosPorPulgada);
double PixelesATwips(double pixeles, double puntosPorPulgada);

// Con los puntos lógicos del widget (96 si no hay).
int Pixeles(const QWidget* w, double twips);
QRect RectanguloTwips(const QWidget* w, double x, double y, double ancho, double alto);

} // namespace zuv
