// Galería: cuna semicircular de radio r, cuello de ancho 2·r y alto n, andenes a ambos lados,
// hastiales de ancho a y bóveda semicircular de diámetro a con la clave h sobre el andén.
#include <algorithm>

#include "nucleo/base/numeros.h"
#include "nucleo/catalogo/geometria.h"

namespace zuv {

Franja GeometriaGaleria(double h, double a, double r, double n, double y) {
    if (y <= 0.0) return {};
    if (y <= r) return FranjaCircular(2.0 * r, 0.0, y);
    if (y <= r + n) return {Pi * (r * r) / 2.0 + 2.0 * r * (y - r), Pi * r + 2.0 * (y - r), 2.0 * r};

    const double e = y - r - n; // m sobre el andén
    Franja g{Pi * (r * r) / 2.0 + 2.0 * r * n, Pi * r + 2.0 * n + (a - 2.0 * r), 0.0};
    // Con h < a/2 no hay hastiales: la bóveda arranca en el andén y queda cortada a la altura h.
    const double hw = std::max(h - a / 2.0, 0.0);
    if (e <= hw) {
        g.area += a * e;
        g.perimetro += 2.0 * e;
        g.ancho = a;
        return g;
    }
    g.area += a * hw;
    g.perimetro += 2.0 * hw;
    const double v = a / 2.0 + (e - hw);
    if (v < a) {
        const Franja b = FranjaCircular(a, a / 2.0, v);
        g.area += b.area;
        g.perimetro += b.perimetro;
        g.ancho = b.ancho;
    } else {
        g.area += Pi * ((a / 2.0) * (a / 2.0)) / 2.0;
        g.perimetro += Pi * a / 2.0;
        g.ancho = 0.0;
    }
    return g;
}

} // namespace zuv
