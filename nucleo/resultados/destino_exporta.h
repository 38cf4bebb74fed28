// Fichero al que se exporta una vista de resultados: el diálogo de guardar y, si el fichero ya
// existe, la pregunta de siempre antes de sustituirlo.
#pragma once

#include <optional>
#include <string>

namespace zuv {

class Dialogos;

// Ruta elegida, o nada si el usuario cancela o no quiere sobrescribir.
std::optional<std::string> EligeDestino(Dialogos& d, const std::string& titulo, const std::string& carpeta,
                                        const std::string& nombre, const std::string& extension,
                                        const std::string& descripcion);

// Escribe el contenido en la ruta (fichero nuevo que sustituye al anterior sólo si está completo)
// y avisa del resultado por Dialogos.
bool EscribeExportado(Dialogos& d, const std::string& ruta, const std::string& contenido);

} // namespace zuv
