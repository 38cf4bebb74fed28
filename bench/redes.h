// Redes para medir el cálculo: árboles al azar y cadenas, con todos los tamaños y pendientes
// libres, cuencas y aguas negras, y vértices con coordenadas.
#pragma once

#include <cstdint>

#include "nucleo/proyecto/proyecto.h"

namespace zuv::bancos {

// Árbol al azar de n ramales: el ramal i sale del vértice i + 1 hacia uno anterior elegido al azar;
// el vértice 1 es el desagüe. Datos variados de una red urbana.
Proyecto ArbolAlAzar(std::int16_t n, std::uint32_t semilla);

// Cadena de n ramales: i + 1 -> i. El último lleva los hidrogramas de todos (los más largos).
Proyecto Cadena(std::int16_t n, std::uint32_t semilla);

} // namespace zuv::bancos
