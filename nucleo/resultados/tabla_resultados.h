// La tabla de trabajo TablaZUV: una fila por ramal con los resultados principales del último
// cálculo, tal como los guardan sus matrices (sin redondear).
#pragma once

#include "nucleo/proyecto/basedatos.h"
#include "nucleo/proyecto/proyecto.h"

namespace zuv {

// Vacía TablaZUV y añade una fila por ramal. Se para en el primer resultado que falte (la matriz
// es más corta o el valor nunca se calculó): esa fila no se añade. true si ha puesto todas.
bool RellenaTablaResultados(const Proyecto& p, BaseDatos& db);

// Texto de la referencia de un ramal: "3: 5 - 6".
std::string ReferenciaRamal(int ramal, int desde, int hasta);

} // namespace zuv
