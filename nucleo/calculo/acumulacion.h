// Acumulación aguas abajo: superficie vertiente, caudales medios de aguas negras y longitud del
// recorrido más largo de cada ramal, en orden de cálculo.
#pragma once

#include "nucleo/calculo/topologia.h"
#include "nucleo/proyecto/proyecto.h"

namespace zuv {

struct Acumulados {
    Valor LongitudMaxima = Valor(std::int16_t{0});  // m, el mayor LongitudRecorrido
    Valor SuperficieTotal = Valor(std::int16_t{0}); // ha, la mayor SuperficieAcumulada
};

// SuperficieAcumulada, CaudalDomesticas, CaudalIndustriales y LongitudRecorrido de todos los
// ramales, con la precisión de los datos sumados. Los valores deben tener número.
Acumulados AcumulaRed(Proyecto& p, const IndiceRed& red);

} // namespace zuv
