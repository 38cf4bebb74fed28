// Secciones formadas por bandas trapeciales: por anchos y marco rectangular con cartelas.
#include <algorithm>
#include <cmath>

#include "nucleo/catalogo/geometria.h"

namespace zuv {

Franja Trapecio(double dh, double b0, double b1, double t) {
    Franja r;
    if (t <= 0.0 || dh <= 0.0) {
        r.ancho = b0;
        return r;
    }
    const double m = std::min(t, dh);
    const double d = (b1 - b0) * m / dh;
    r.ancho = b0 + d;
    r.perimetro = 2.0 * std::sqrt(m * m + (d / 2.0) * (d / 2.0));
    r.area = m * (r.ancho + b0) / 2.0;
    return r;
}

Franja GeometriaPorAnchos(double H, const ListaPuntos& iy, const ListaPuntos& ia, double y) {
    Franja r;
    if (H <= 0.0 || y <= 0.0) return r;
    r.perimetro = ia[1]; // la solera se moja
    r.ancho = ia[1];
    double f = 0.0;
    double w = ia[1];
    for (int i = 2; i <= MaxPuntosAnchos; ++i) {
        bool ultima = false;
        if (y <= iy[i]) {
            // La lámina está en esta banda; con la sección llena también se moja el techo.
            if (y >= H) r.perimetro += ia[i];
            ultima = true;
        }
        const Franja t = Trapecio(iy[i] - f, w, ia[i], y - f);
        r.area += t.area;
        r.perimetro += t.perimetro;
        r.ancho = t.ancho;
        w = ia[i];
        f = iy[i];
        if (ultima) break;
    }
    return r;
}

Franja GeometriaMarco(double h, double a, double ch, double ca, double y) {
    ListaPuntos iy{}, ia{};
    iy[1] = 0.0;
    ia[1] = a - 2.0 * ca;
    iy[2] = ch;
    ia[2] = a;
    iy[3] = h - ch;
    ia[3] = a;
    iy[4] = h;
    ia[4] = a - 2.0 * ca;
    return GeometriaPorAnchos(h, iy, ia, y);
}

} // namespace zuv
