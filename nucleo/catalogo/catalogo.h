// Catálogo de secciones en la base de datos: tablas, secciones incluidas y lectura por nombre.
#pragma once

#include <memory>
#include <string>

#include "nucleo/catalogo/seccion.h"
#include "nucleo/proyecto/basedatos.h"

namespace zuv {

// Abre la base de datos de RutaCatalogo y crea lo que falte: tablas de trabajo, tablas del
// catálogo, vista TiposSecciones y, si el catálogo se acaba de crear, las secciones incluidas.
std::unique_ptr<BaseDatos> AbreCatalogo(const std::string& ruta);

// Hay una fila de Secciones con ese Nombre (sin distinguir mayúsculas).
bool ExisteSeccion(BaseDatos& db, const std::string& nombre);
// Lee la sección de ese nombre; si no existe, s.tipo = 0 y nada más cambia. Devuelve s.tipo != 0.
bool LeeSeccion(BaseDatos& db, const std::string& nombre, SeccionCatalogo& s);

} // namespace zuv
