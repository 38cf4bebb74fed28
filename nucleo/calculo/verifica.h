// Verificación de los datos de entrada: valores por defecto, criterios, coeficientes de punta,
// ramales, cuencas y lluvia. Sustituye en el proyecto lo que falta o está fuera de rango, lo anota
// en el registro de mensajes y marca qué tamaños y pendientes quedan libres para el dimensionado.
#pragma once

#include <cstdint>

#include "nucleo/catalogo/seccion.h"

namespace zuv {

struct Ejecucion;

// error: 0; 1, 2 exponentes de lluvia positivos; 3 intensidades de cortas menores que de largas;
// y los códigos de un dato sin valor numérico, una sección que el catálogo no tiene o una curva de
// lluvia sin valor real (calculo/errores.h).
void VerificaDatos(Ejecucion& e, std::int16_t& error);

// La sección tiene una geometría con la que se puede calcular: altura positiva, vectores finitos,
// sección llena con área y caudal, calado de caudal máximo dentro de la sección.
bool SeccionUtilizable(const SeccionCatalogo& s);

} // namespace zuv
