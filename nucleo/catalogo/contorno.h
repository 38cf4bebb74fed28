// Contorno de una sección a su tamaño, sacado de su propia geometría: a cada altura, medio ancho
// de la lámina a cada lado del eje. Lo dibujan el editor de secciones y los esquemas de referencia.
#pragma once

#include <vector>

#include "nucleo/catalogo/geometria.h"

namespace zuv {

struct PuntoContorno {
    double x = 0; // m desde el eje, positivo a la derecha
    double y = 0; // m sobre la solera
};

// Polígono cerrado (el último punto no repite el primero): el lado derecho de abajo arriba y el
// izquierdo de arriba abajo. Donde el ancho salta (un andén, un escalón de una sección por anchos)
// lleva los dos puntos a la misma altura. Vacío si la sección no tiene altura.
std::vector<PuntoContorno> ContornoSeccion(int tipo, const VectorParametrosSeccion& p);

// Altura total de la sección (m), la de CalculaSeccion.
double AlturaSeccion(int tipo, const VectorParametrosSeccion& p);

} // namespace zuv
