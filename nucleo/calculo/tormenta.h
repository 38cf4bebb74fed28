// Bucle de lluvias: para cada duración y cada ramal en orden de cálculo, el hidrograma de la
// subcuenca más los de los ramales que llegan, su punta, el dimensionado si falta capacidad, el
// tiempo de recorrido del ramal y el peor hidrograma.
#pragma once

#include <cstdint>
#include <vector>

namespace zuv {

struct Ejecucion;
class IndiceRed;

// Devuelve true si el usuario interrumpió o si el cálculo para con un error (una duración sin
// intensidad, un hidrograma fuera de rango).
bool BucleLluvias(Ejecucion& e, const IndiceRed& red, std::int16_t& error,
                  std::int16_t& RamalesNoDimensionados);

} // namespace zuv
