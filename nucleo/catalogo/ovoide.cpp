// Ovoide: arco superior de radio a/2, arco inferior de radio (h − a)/2 y arcos laterales tangentes.
#include <algorithm>

#include "nucleo/catalogo/geometria.h"

namespace zuv {

Franja GeometriaOvoide(double h, double a, double y) {
    if (y <= 0.0 || h <= 0.0 || a <= 0.0) return {};
    const double R = a / 2.0;
    // Con h < a no hay arco inferior: la sección queda como el círculo de diámetro a cortado a la
    // altura h, continua con el caso h = a (un círculo).
    const double rb = std::max((h - a) / 2.0, 0.0);
    double rho = 0.0;
    double yj = rb;
    if (R - rb > 0.001) {
        rho = R * (R + rb) / (R - rb);
        yj = rb - (rb * rb + R * rb) / (rho - rb);
    }

    Franja r = FranjaCircular(2.0 * rb, 0.0, std::min(y, yj));
    if (y <= yj) return r;

    if (rho > 0.0) {
        // Los centros de los arcos laterales están a rho − R del eje, al otro lado.
        const double u0 = yj + rho - R - 2.0 * rb;
        const double v = std::min(y - yj + u0, rho);
        const Franja s = FranjaCircular(2.0 * rho, u0, v);
        r.area += s.area - 2.0 * (rho - R) * (v - u0);
        r.perimetro += s.perimetro;
        r.ancho = s.ancho - 2.0 * (rho - R);
    } else {
        // Lados rectos desde el ancho 2·rb en el nivel rb hasta 2·R en el nivel 2·rb + R.
        const Franja t = Trapecio(R + rb, 2.0 * rb, 2.0 * R, std::min(y - rb, R + rb));
        r.area += t.area;
        r.perimetro += t.perimetro;
        r.ancho = t.ancho;
    }

    if (y > R + 2.0 * rb) {
        const Franja c = FranjaCircular(2.0 * R, R, std::min(y - 2.0 * rb, 2.0 * R));
        r.area += c.area;
        r.perimetro += c.perimetro;
        r.ancho = c.ancho;
    }
    return r;
}

} // namespace zuv
