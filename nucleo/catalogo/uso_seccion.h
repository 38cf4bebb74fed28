// Cuántos ramales del proyecto usan una sección del catálogo (antes de borrarla).
#pragma once

#include <string>

#include "nucleo/proyecto/proyecto.h"

namespace zuv {

// Ramales 1..NumRamales cuyo nombre de sección es `nombre`, comparados como los compara el
// cálculo: sin blancos alrededor y sin distinguir mayúsculas.
int RamalesConSeccion(const Proyecto& p, const std::string& nombre);

} // namespace zuv
