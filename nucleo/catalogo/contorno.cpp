#include "nucleo/catalogo/contorno.h"

#include <algorithm>
#include <cmath>

#include "nucleo/base/numeros.h"

namespace zuv {

namespace {

constexpr int Muestras = 400;

// Alturas donde cambia la forma: allí el ancho puede saltar.
std::vector<double> Quiebros(int tipo, const VectorParametrosSeccion& p) {
    ParametrosForma f;
    VectorParametrosSeccion copia = p;
    ParametrosSeccion(1, tipo, copia, f);
    switch (tipo) {
    case SeccionMarco:
        return {f.ch, f.h - f.ch};
    case SeccionGaleria:
        return {f.r, f.r + f.n, f.r + f.n + f.h - f.a / 2};
    case SeccionPorAnchos: {
        std::vector<double> y;
        for (int k = 1; k <= f.N; ++k)
            y.push_back(f.iy[k]);
        return y;
    }
    default:
        return {};
    }
}

double Ancho(int tipo, const VectorParametrosSeccion& p, double y) {
    const double w = GeometriaCalado(tipo, p, y).ancho;
    return std::isfinite(w) ? std::max(w, 0.0) : 0.0;
}

} // namespace

double AlturaSeccion(int tipo, const VectorParametrosSeccion& p) {
    return tipo == SeccionGaleria ? p[1] + p[5] + p[6] : p[1];
}

std::vector<PuntoContorno> ContornoSeccion(int tipo, const VectorParametrosSeccion& p) {
    const double H = AlturaSeccion(tipo, p);
    if (!(H > 0) || !std::isfinite(H)) return {};
    // Más puntos cerca de la solera y de la clave, donde una sección redonda cambia de ancho deprisa.
    std::vector<double> alturas;
    for (int i = 0; i <= Muestras; ++i)
        alturas.push_back(H * (1 - std::cos(Pi * i / Muestras)) / 2);
    for (double q : Quiebros(tipo, p))
        if (q > 0 && q < H) alturas.push_back(q);
    std::sort(alturas.begin(), alturas.end());
    alturas.erase(std::unique(alturas.begin(), alturas.end()), alturas.end());

    // A cada altura el ancho de abajo y el de arriba (la geometría da 0 en la solera misma).
    const double eps = H * 1e-9;
    std::vector<PuntoContorno> derecho;
    const auto anade = [&](double x, double y) {
        if (!derecho.empty() && derecho.back().x == x && derecho.back().y == y) return;
        derecho.push_back({x, y});
    };
    for (std::size_t i = 0; i < alturas.size(); ++i) {
        const double y = alturas[i];
        const double abajo = i == 0 ? Ancho(tipo, p, eps) : Ancho(tipo, p, y);
        const double arriba = i + 1 == alturas.size() ? abajo : Ancho(tipo, p, y + eps);
        anade(abajo / 2, y);
        if (std::fabs(arriba - abajo) > 1e-7 * H) anade(arriba / 2, y);
    }
    // El izquierdo, de arriba abajo; los puntos sobre el eje (ancho nulo) no se repiten.
    std::vector<PuntoContorno> contorno = derecho;
    for (auto q = derecho.rbegin(); q != derecho.rend(); ++q)
        if (q->x > 0) contorno.push_back({-q->x, q->y});
    return contorno;
}

} // namespace zuv
