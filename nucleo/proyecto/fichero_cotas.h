// Fichero de cotas "P.ZCT" junto a "P.ZUV": una base de datos SQLite con su versión de formato.
// SQLite porque el programa ya lo usa para el catálogo y una base de datos no se queda a medias al
// escribirla; un GeoPackage también es SQLite, pero sus tablas de geometría obligarían a repetir
// la posición de los vértices, que ya guarda el .ZUV, y a mantener las dos iguales.
#pragma once

#include <string>

#include "nucleo/proyecto/cotas.h"

namespace zuv {

inline constexpr const char* ExtensionCotas = "ZCT";
inline constexpr const char* TrabajoCotas = "TMP.ZCT"; // copia de trabajo, en DirTrabajo
constexpr int VersionFormatoCotas = 1;

// Escribe un fichero nuevo en ruta (borra el que hubiera). Lanza ErrorBaseDatos.
void EscribeFicheroCotas(const std::string& ruta, const DatosCotas& c);

// Lee el fichero; false con el motivo en error si no es un fichero de cotas de este programa, es
// de una versión posterior o sus datos no valen. c sólo cambia si se lee entero.
bool LeeFicheroCotas(const std::string& ruta, DatosCotas& c, std::string& error);

} // namespace zuv
