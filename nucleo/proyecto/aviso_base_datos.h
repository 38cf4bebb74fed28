// El aviso de un fallo de la base de datos: el mismo cuadro en las ventanas y en las órdenes, con
// el título "ERROR:" y el texto del fallo, que nombra el fichero.
#pragma once

#include <string>

#include "nucleo/proyecto/basedatos.h"
#include "nucleo/proyecto/dialogos.h"

namespace zuv {

// Avisa del fallo tal como lo describe la base de datos. Devuelve el texto mostrado.
std::string AvisaErrorBaseDatos(Dialogos& d, const ErrorBaseDatos& e);
// Lo mismo precedido de lo que no se ha podido hacer, en su propia línea.
std::string AvisaErrorBaseDatos(Dialogos& d, const std::string& queFallo, const ErrorBaseDatos& e);

} // namespace zuv
