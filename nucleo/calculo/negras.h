// Caudales de aguas negras: medio total y punta total de cada ramal a partir de los caudales
// medios acumulados, domésticos e industriales (m3/s).
#pragma once

#include "nucleo/proyecto/proyecto.h"

namespace zuv {

// Coeficiente de punta de las aguas domésticas para un caudal medio acumulado Qd (m3/s): 1 sin
// caudal, el fijo del proyecto, o 1,5 + 2,5/√(Qd en l/s) con el coeficiente variable (0).
double CoefPuntaDomesticasDe(const Proyecto& p, float Qd);

// CaudalNegrasMedio y CaudalNegras (reales de 32 bits) de todos los ramales.
void CaudalesNegras(Proyecto& p);

} // namespace zuv
