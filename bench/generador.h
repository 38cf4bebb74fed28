// Generador de redes de prueba para los bancos de medida: un árbol de n ramales con todos sus
// datos y los resultados de un cálculo completo.
#pragma once

#include <cstdint>

#include "nucleo/proyecto/proyecto.h"

namespace zuv::bancos {

// Red en árbol de n ramales (n + 1 vértices, un único final), datos variados y resultados.
// DirAplicacion queda como estaba.
void GeneraRed(Proyecto& p, std::int16_t n, std::uint32_t semilla);

} // namespace zuv::bancos
