/*
 * Divides the section's vectors by their full-section values, so flow and velocity end at 1;
 * unusable full values leave validas false.
 */
#include "nucleo/catalogo/llenado_parcial.h"

#include <cmath>

namespace zuv {

CurvasLlenado CurvasLlenadoParcial(const SeccionCatalogo& s) {
    CurvasLlenado c;
    const double Qll = s.Arh23[PuntosSeccion];
    const double All = s.Ah[PuntosSeccion];
    if (!(Qll > 0) || !(All > 0) || !(s.yMax > 0) || !std::isfinite(Qll) || !std::isfinite(All)) return c;
    const double Vll = Qll / All;
    for (int i = 1; i <= PuntosSeccion; ++i) {
        c.calado[i] = s.yh[i] / s.yMax;
        c.caudal[i] = s.Arh23[i] / Qll;
        // Arh23 1 over area 2, against Vll 0.4, gives 1.25.
        c.velocidad[i] = s.Ah[i] > 0 ? s.Arh23[i] / s.Ah[i] / Vll : 0.0;
    }
    c.validas = true;
    return c;
}

} // namespace zuv
