// Círculo: ángulo de la lámina por serie, segmento de diámetro 1 y franja entre dos niveles.
#include <algorithm>
#include <cmath>

#include "nucleo/base/numeros.h"
#include "nucleo/catalogo/geometria.h"

namespace zuv {

double AnguloCircular(double f) {
    if (std::fabs(f - 0.5) <= 1.0 / 6.0) {
        const double d = f - 0.5;
        return (8.0 / 3.0) * std::pow(d, 3) + 4.0 * d + Pi;
    }
    // Fuera de 0..1 la raíz no existe: se toma el extremo (ángulo 0 o 2·Pi).
    const double d = std::max(f < 0.5 ? f : 1.0 - f, 0.0);
    const double t = std::sqrt(d) *
                     (4.0 + (2.0 / 3.0) * d + (3.0 / 10.0) * std::pow(d, 2) + (5.0 / 28.0) * std::pow(d, 3));
    return f < 0.5 ? t : 2.0 * Pi - t;
}

Segmento SegmentoCircular(double f) {
    Segmento s;
    if (f >= 1.0) {
        s.angulo = 2.0 * Pi;
        s.area = Pi / 4.0;
        s.ancho = 0.0;
        return s;
    }
    if (!(f > 0.0)) return s; // por debajo del fondo no hay agua
    s.angulo = AnguloCircular(f);
    s.area = (s.angulo - std::sin(s.angulo)) / 8.0;
    s.ancho = std::sin(s.angulo / 2.0);
    return s;
}

Franja FranjaCircular(double D, double y0, double y) {
    Franja r;
    if (!(D > 0.0)) return r;
    Segmento s = SegmentoCircular(y / D);
    if (y0 > 0.0) {
        const Segmento s0 = SegmentoCircular(y0 / D);
        s.area -= s0.area;
        s.angulo -= s0.angulo;
    }
    r.area = D * D * s.area;
    r.perimetro = D * s.angulo / 2.0;
    r.ancho = D * s.ancho;
    return r;
}

} // namespace zuv
