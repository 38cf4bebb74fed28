// Filas de la tabla de trabajo Nodos (los vértices de la red: número y posición), como las edita
// el editor gráfico. Cada fila se reconoce por su rowid.
#pragma once

#include <cstdint>
#include <vector>

#include "nucleo/proyecto/basedatos.h"
#include "nucleo/topologia/dibujo_plano.h"
#include "nucleo/topologia/vista_plano.h"

namespace zuv {

// Los vértices en el orden de la tabla.
std::vector<VerticePlano> LeeNodos(BaseDatos& db);
// "SELECT Min(x), Min(y), Max(x), Max(y) FROM Nodos": nada para cada uno si no hay vértices.
Extremos ExtremosNodos(BaseDatos& db);
// El mayor número de vértice, o 0 sin vértices.
std::int32_t MayorNodo(BaseDatos& db);
bool ExisteNodo(BaseDatos& db, std::int32_t numero);
// true si algún ramal de Temporal empieza o acaba en el vértice.
bool NodoEnUso(BaseDatos& db, std::int32_t numero);

// Añade la fila; con rowid distinto de 0 la vuelve a poner con el mismo (deshacer una baja).
// Devuelve el rowid.
std::int64_t InsertaNodo(BaseDatos& db, const VerticePlano& v);
void BorraNodo(BaseDatos& db, std::int64_t rowid);
void CambiaNumeroNodo(BaseDatos& db, std::int64_t rowid, std::int32_t numero);

} // namespace zuv
