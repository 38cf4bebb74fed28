// Exportación de datos y resultados de los ramales a un fichero ASCII de 25 campos de 10 caracteres.
#pragma once

#include <string>
#include <vector>

#include "nucleo/proyecto/proyecto.h"

namespace zuv {

constexpr int CamposExportacion = 25;
constexpr int AnchoCampoExportacion = 10;

// Línea de cabecera: los 25 títulos de columna.
std::string CabeceraExportacion();

// Línea de un ramal (1..NumRamales). Devuelve false sin tocar `linea` cuando un campo numérico
// está en blanco (nulo): no se puede escribir como número.
bool LineaExportacion(const Proyecto& p, std::int16_t ramal, std::string& linea);

// Escribe el fichero en Windows-1252 con CR LF: cabecera y un ramal por línea. Ante un dato en
// blanco o un fallo de escritura devuelve false con la causa en `error`; las líneas ya escritas
// se quedan en el fichero.
bool EscribeExportacion(const Proyecto& p, const std::string& ruta, std::string& error);

} // namespace zuv
