// Matrices de resultados por ramal del cálculo.
#pragma once

#include "nucleo/proyecto/proyecto.h"

namespace zuv {

// (Re)crea las matrices de resultados y las cuatro matrices enteras con NumRamales elementos,
// todas a 0 o vacías.
void DimensionaResultados(Proyecto& p);

// Las 21 matrices de resultados en el orden del fichero de proyecto.
std::array<std::vector<Valor>*, 21> MatricesResultados(Proyecto& p);
std::array<const std::vector<Valor>*, 21> MatricesResultados(const Proyecto& p);

} // namespace zuv
