#include "nucleo/calculo/lluvia.h"

#include <cmath>

namespace zuv {

Intensidad IntensidadLluvia(const Proyecto& p, float D) {
    // Los datos son reales de 32 bits y se opera en esa precisión; la potencia es de 64 bits.
    Intensidad r;
    float factor, base, exponente;
    if (D <= 120.0f) {
        factor = p.FactorRetornoCortas * p.K1Cortas;
        base = D + p.K2Cortas;
        exponente = p.K3Cortas;
        r.clase = 1;
    } else {
        factor = p.FactorRetornoLargas * p.K1Largas;
        base = D / 60.0f + p.K2Largas;
        exponente = p.K3Largas;
        r.clase = 2;
    }
    // Una base no positiva no da potencia real: la intensidad no vale y el cálculo se para.
    if (!(base > 0.0f)) {
        r.real = false;
        return r;
    }
    r.I = static_cast<double>(factor) * std::pow(static_cast<double>(base), static_cast<double>(exponente));
    if (!std::isfinite(r.I)) {
        r.real = false;
        r.I = 0;
    }
    return r;
}

Valor CoefDesigualRepartoDe(const Proyecto& p, const Valor& superficieAcumulada) {
    const float A = static_cast<float>(superficieAcumulada.Numero()); // ha, sin escalar
    if (p.ExponenteSuperficie < 0.0f && A > p.SuperficieMinima)
        return Valor(std::pow(static_cast<double>(A), static_cast<double>(p.ExponenteSuperficie)));
    return Valor(std::int16_t{1});
}

std::vector<float> SerieDuraciones(const Proyecto& p, const Valor& SuperficieTotal,
                                   const Valor& LongitudMaxima, float TiempoMaximo) {
    std::vector<float> serie;
    if (SuperficieTotal.Numero() == 0.0) return serie;
    if (p.DuracionMinima == p.DuracionMaxima) {
        serie.push_back(p.DuracionMinima);
        return serie;
    }
    // Duración útil más larga: el recorrido más largo a 0,5 m/s más el mayor tiempo de escorrentía.
    float DL = static_cast<float>(LongitudMaxima.Numero()) / 30.0f + TiempoMaximo;
    if (DL > p.DuracionMaxima) DL = p.DuracionMaxima;
    if (DL < 10.0f) DL = 10.0f;
    float D = p.DuracionMinima;
    serie.push_back(D);
    while (serie.size() < 32767) {
        const float mas1 = D + 1.0f;
        const float porFactor = p.FactorProgresion * D;
        const float siguiente = mas1 > porFactor ? mas1 : porFactor;
        // Con un factor menor que 1 o números sin fin la serie no avanzaría.
        if (!(siguiente > D) || !std::isfinite(siguiente) || siguiente > DL) break;
        D = siguiente;
        serie.push_back(D);
    }
    return serie;
}

} // namespace zuv
