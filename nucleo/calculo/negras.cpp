/*
 * Derives mean and peak wastewater flows per branch, applying separate peak factors to the
 * domestic and industrial parts; the accumulated mean flows must already be in the project.
 */
#include "nucleo/calculo/negras.h"

#include <cmath>

namespace zuv {

double CoefPuntaDomesticasDe(const Proyecto& p, float Qd) {
    if (!(Qd > 0.0f)) return 1.0;
    if (p.CoefPuntaDomesticas != 0.0f) return p.CoefPuntaDomesticas;
    const float litros = 1000.0f * Qd; // l/s
    // For Qd = 0.004 m3/s, 4 l/s, this gives 1.5 + 2.5 / 2 = 2.75.
    return 1.5 + 2.5 / std::sqrt(static_cast<double>(litros));
}

void CaudalesNegras(Proyecto& p) {
    for (std::size_t i = 1; i <= static_cast<std::size_t>(p.NumRamales); ++i) {
        const float Qd = static_cast<float>(p.CaudalDomesticas[i].Numero());
        const float Qi = static_cast<float>(p.CaudalIndustriales[i].Numero());
        const double Cpd = CoefPuntaDomesticasDe(p, Qd);
        p.CaudalNegrasMedio[i] = Valor(Qd + Qi);
        const double punta =
            static_cast<double>(p.CoefPuntaIndustriales) * Qi + static_cast<double>(Qd) * Cpd;
        p.CaudalNegras[i] = Valor(static_cast<float>(punta));
    }
}

} // namespace zuv
