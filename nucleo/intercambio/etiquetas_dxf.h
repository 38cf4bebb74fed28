// Las etiquetas de los ramales que se pueden poner en el plano DXF. Van aparte del resto del
// intercambio porque no necesitan GDAL: la línea de órdenes las comprueba al leer sus opciones.
#pragma once

#include <array>
#include <string>

namespace zuv {

// Etiquetas que se pueden elegir, como en el esquema de la red: "" (ninguna) y los campos de datos
// de un ramal menos los vértices.
extern const std::array<const char*, 12> EtiquetasDxf;
// true si nombre es una de ellas (sin distinguir mayúsculas; "Tamano" vale por "Tamaño").
bool EsEtiquetaDxf(const std::string& nombre);
// Nombre comparable: en mayúsculas y "TAMANO" como "TAMAÑO".
std::string NormalizaEtiquetaDxf(const std::string& nombre);
// Índice en EtiquetasDxf, o -1.
int IndiceEtiquetaDxf(const std::string& nombre);

} // namespace zuv
