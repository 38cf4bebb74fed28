// La tabla de trabajo Datos: los puntos (alto, ancho) de una sección por anchos mientras se
// definen en el diálogo de la sección.
#pragma once

#include <vector>

#include "nucleo/proyecto/basedatos.h"

namespace zuv {

struct PuntoAnchos {
    double alto = 0;  // m sobre la solera
    double ancho = 0; // m
    bool operator==(const PuntoAnchos&) const = default;
};

// "DELETE * FROM DATOS".
void VaciaTablaDatos(BaseDatos& db);
// Vacía la tabla y añade los puntos en su orden.
void LlenaTablaDatos(BaseDatos& db, const std::vector<PuntoAnchos>& puntos);
// "SELECT * FROM DATOS ORDER BY ALTO,ANCHO": lo que no es un número (una celda en blanco) cuenta 0.
// Lee como mucho `maximo` filas: una sección tiene 20 puntos, y una fila más ya dice que sobran.
std::vector<PuntoAnchos> LeeTablaDatos(BaseDatos& db, int maximo = 21);

} // namespace zuv
