/*
 * Works out world rectangles from other rectangles: fitting a view to the proportions of the
 * surface, adding pixel margins, framing, zooming and moving. The functions keep no state and
 * return the new view; Encuadra alone also changes its argument, the stored extents. ConMargen
 * relies on NormalizaVista for the proportions and then only widens the result.
 */
#include "nucleo/topologia/vista_plano.h"

#include <algorithm>
#include <cmath>

namespace zuv {

double UnidadDibujo(const Rectangulo& vista) {
    return vista.Ancho() / DivisorDibujo;
}

Rectangulo NormalizaVista(const Rectangulo& vista, double anchoPx, double altoPx) {
    // The negated comparisons also catch NaN, so a surface without a usable size leaves the view
    // as it was.
    if (!(anchoPx > 0) || !(altoPx > 0)) return vista;
    // The initial view, 2000 by 1500, on 1000 by 500 pixels: a is 2, w / h is 1.33, so w becomes
    // 3000 and the view runs from -500 to 2500 around x = 1000.
    const double a = anchoPx / altoPx;
    double w = vista.Ancho(), h = vista.Alto();
    if (std::abs(w) < 10) w = 100;
    if (std::abs(h) < 100) h = 100;
    // La proporción se compara en reales de 32 bits: sólo crece el lado que falta.
    if (static_cast<float>(w / h) > a)
        h = w / a;
    else
        w = a * h;
    const double cx = (vista.XMin + vista.XMax) / 2, cy = (vista.YMin + vista.YMax) / 2;
    return {cx - w / 2, cy - h / 2, cx + w / 2, cy + h / 2};
}

Rectangulo ConMargen(const Rectangulo& vista, double anchoPx, double altoPx, const Margenes& m) {
    const double dentroX = anchoPx - m.izq - m.der, dentroY = altoPx - m.arriba - m.abajo;
    // Margins that take more than half of either side count as no room.
    if (!(dentroX >= anchoPx / 2) || !(dentroY >= altoPx / 2)) return NormalizaVista(vista, anchoPx, altoPx);
    const Rectangulo v = NormalizaVista(vista, dentroX, dentroY);
    // One scale serves both axes because v already has the inner proportions. With 50 px margins
    // on 1000 by 500, the initial view becomes 3375 by 1500, u is 3.75 and the result is 3750 by
    // 1875, again 2 to 1.
    const double u = v.Ancho() / dentroX; // unidades del mundo por píxel
    return {v.XMin - m.izq * u, v.YMin - m.abajo * u, v.XMax + m.der * u, v.YMax + m.arriba * u};
}

Rectangulo Encuadra(Rectangulo& ext, const Extremos& e) {
    if (e.XMin) ext.XMin = *e.XMin;
    if (e.YMin) ext.YMin = *e.YMin;
    if (e.XMax) ext.XMax = *e.XMax;
    if (e.YMax) ext.YMax = *e.YMax;
    // Both steps reuse this same margin: 0 to 1000 is stored as -10 to 1010 and returned as -20 to
    // 1020.
    const double mx = (ext.XMax - ext.XMin) / 100, my = (ext.YMax - ext.YMin) / 100;
    ext = {ext.XMin - mx, ext.YMin - my, ext.XMax + mx, ext.YMax + my};
    return {ext.XMin - mx, ext.YMin - my, ext.XMax + mx, ext.YMax + my};
}

Rectangulo Zoom(const Rectangulo& v, double factor) {
    // The minimum applies to each side separately, so it can alter the proportions: 200 by 110 at
    // 0.8 gives 160 by 100.
    const double w = std::max(100.0, factor * v.Ancho()), h = std::max(100.0, factor * v.Alto());
    const double cx = (v.XMin + v.XMax) / 2, cy = (v.YMin + v.YMax) / 2;
    return {cx - w / 2, cy - h / 2, cx + w / 2, cy + h / 2};
}

Rectangulo MueveVista(const Rectangulo& v, TeclaVista t) {
    const double dx = v.Ancho() / 6, dy = v.Alto() / 6;
    switch (t) {
    // An arrow names the way the drawing appears to move, so the window shifts the opposite way.
    case TeclaVista::Izquierda:
        return {v.XMin + dx, v.YMin, v.XMax + dx, v.YMax};
    case TeclaVista::Derecha:
        return {v.XMin - dx, v.YMin, v.XMax - dx, v.YMax};
    case TeclaVista::Arriba:
        return {v.XMin, v.YMin - dy, v.XMax, v.YMax - dy};
    case TeclaVista::Abajo:
        return {v.XMin, v.YMin + dy, v.XMax, v.YMax + dy};
    case TeclaVista::Acerca:
        return {v.XMin + dx, v.YMin + dy, v.XMax - dx, v.YMax - dy};
    case TeclaVista::Aleja:
        return {v.XMin - dx, v.YMin - dy, v.XMax + dx, v.YMax + dy};
    }
    return v;
}

Rectangulo Desplaza(const Rectangulo& v, double ax, double ay, double x, double y) {
    // Both points are in world units of this same view. Grabbed at 100 with the mouse now over
    // 130, the window shifts by -30 and the mouse is over 100 again.
    const double dx = ax - x, dy = ay - y;
    return {v.XMin + dx, v.YMin + dy, v.XMax + dx, v.YMax + dy};
}

} // namespace zuv
