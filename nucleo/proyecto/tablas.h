// Tablas de trabajo de la base de datos (Temporal, Nodos, TablaZUV, Datos y la vista Ramales):
// por ellas editan y muestran las ventanas la red del proyecto.
#pragma once

#include "nucleo/proyecto/basedatos.h"
#include "nucleo/proyecto/proyecto.h"

namespace zuv {

// Crea las tablas de trabajo y la vista Ramales si faltan.
void CreaTablasTrabajo(BaseDatos& db);
// Proyecto -> Temporal y Nodos.
void CargaTablasRed(const Proyecto& p, BaseDatos& db);
// Temporal y Nodos -> Proyecto (renumera los ramales por ("Desde", "Hasta")).
void LeeTablasRed(Proyecto& p, BaseDatos& db);

} // namespace zuv
