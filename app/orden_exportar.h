// La orden "Exportar resultados": datos y resultados de cada ramal en un fichero de texto de
// columnas de 10 caracteres.
#pragma once

#include <string>

namespace zuv {

class Principal;

// Nombre propuesto para el fichero: el título sin sus cuatro últimos caracteres y sin carpeta
// (lo que sigue a la última "/", "\" o ":").
std::string NombreProyecto(const std::string& caption);

void ExportarResultados(Principal& w);

} // namespace zuv
