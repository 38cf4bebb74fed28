// Listado del catálogo "TMPCAT.TXT": todas las secciones de TiposSecciones, una línea de 79
// caracteres cada una, en Windows-1252 con CR LF.
#pragma once

#include <string>
#include <vector>

#include "nucleo/catalogo/operaciones.h"
#include "nucleo/proyecto/basedatos.h"

namespace zuv {

// Líneas del listado (UTF-8, sin fin de línea).
std::vector<std::string> LineasListadoCatalogo(const std::vector<FilaCatalogo>& filas);

// Escribe el listado en `ruta`; false y el motivo (que nombra el fichero) en error si no puede.
bool EscribeListadoCatalogo(BaseDatos& db, const std::string& ruta, std::string& error);

enum class ResultadoListado { Escrito, CatalogoIlegible, ListadoNoEscrito };

// La orden "--listado-catalogo FICHERO [--catalogo BASE]": abre (o crea, con las secciones
// incluidas) el catálogo en `base` y escribe el listado en `fichero`. Si no puede, deja en error
// el motivo, que nombra el fichero.
ResultadoListado ListadoCatalogoLineaOrdenes(const std::string& fichero, const std::string& base,
                                             std::string& error);

} // namespace zuv
