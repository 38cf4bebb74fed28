/*
 * Places a flow or other value on a section's stored curve and scales that curve to a conduit.
 * IndiceCaudalMaximo bounds the rising part that BuscaEnVector searches, and the index and
 * fraction found there serve Interpola on any parallel vector. FactorEscala's k feeds
 * FactorManning, whose K multiplies Arh23 in CurvaCaudales.
 */
#include "nucleo/catalogo/uniforme.h"

#include <cmath>

#include "nucleo/base/numeros.h"

namespace zuv {

// Halves go to the even number: yqmax / yMax = 0.5 gives 50.5 and so 50, while 0.75 gives 75.5 and
// so 76.
std::int16_t IndiceCaudalMaximo(double yqmax, double yMax) {
    const double x = EnteroCercano(100.0 * yqmax / yMax + 0.5);
    // Un cociente no finito (yMax 0) o fuera del vector no debe dar un índice inválido.
    if (!std::isfinite(x) || x < 1.0) return 1;
    if (x > PuntosSeccion) return PuntosSeccion;
    return static_cast<std::int16_t>(x);
}

PosicionVector BuscaEnVector(double valor, double yMax, double yqmax, const VectorSeccion& v) {
    PosicionVector r;
    if (valor < 0.0001) return r;

    int hi = IndiceCaudalMaximo(yqmax, yMax);
    if (hi < 1) hi = 1;
    if (valor > v[hi]) {
        r.desborde = 1;
        // El último punto se da como el final del último tramo para no leer más allá de v[101].
        if (hi > PuntosSeccion - 1) {
            r.indice = PuntosSeccion - 1;
            r.fraccion = 1;
        } else {
            r.indice = static_cast<std::int16_t>(hi);
        }
        return r;
    }

    // Bisection: hi only moves to points above valor and lo to points not above it, until they are
    // neighbours.
    int lo = 1;
    do {
        const int mid = static_cast<int>(EnteroCercano((lo + hi) / 2.0));
        if (v[mid] > valor)
            hi = mid;
        else
            lo = mid;
    } while (hi - lo > 1);

    r.indice = static_cast<std::int16_t>(lo > PuntosSeccion - 1 ? PuntosSeccion - 1 : lo);
    // On a flat stretch the division would blow up, so the fraction stays 0.
    const double delta = v[r.indice + 1] - v[r.indice];
    r.fraccion = std::fabs(delta) > 0.00001 ? (valor - v[r.indice]) / delta : 0.0;
    return r;
}

double Interpola(const VectorSeccion& v, int indice, double fraccion) {
    if (indice >= PuntosSeccion) return v[PuntosSeccion];
    if (indice < 1) indice = 1;
    return v[indice] + (v[indice + 1] - v[indice]) * fraccion;
}

double FactorEscala(double tamano, double yMax) {
    if (!(yMax > 0.0) || !std::isfinite(yMax)) return 0.0;
    return tamano / yMax;
}

double FactorManning(double k, double pendiente, double manning) {
    // The negated comparisons also turn NaN into 0.
    if (!(manning > 0.0) || !(pendiente >= 0.0) || !(k >= 0.0)) return 0.0;
    return std::pow(k, 8.0 / 3.0) * std::sqrt(pendiente) / manning;
}

VectorSeccion CurvaCaudales(const SeccionCatalogo& s, double K) {
    VectorSeccion q{};
    for (int i = 1; i <= PuntosSeccion; ++i)
        q[i] = K * s.Arh23[i];
    return q;
}

} // namespace zuv
