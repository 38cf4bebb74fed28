// Un texto de las vistas de resultados (UTF-8, líneas con "\n") tal como se escribe en un fichero
// del programa: Windows-1252 y CR LF.
#pragma once

#include <string>
#include <string_view>

namespace zuv {

std::string TextoDeFichero(std::string_view texto);

} // namespace zuv
