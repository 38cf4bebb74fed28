// Secciones con las que nace un catálogo nuevo.
#pragma once

#include "nucleo/proyecto/basedatos.h"

namespace zuv {

// Calcula por su geometría y guarda, como lo haría el editor, las secciones incluidas: circular
// "C", ovoide "O", tres marcos con cartelas, una galería y una sección por anchos. Se llama con
// una transacción abierta.
void CreaSeccionesIncluidas(BaseDatos& db);

} // namespace zuv
