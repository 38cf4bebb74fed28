// Exportación de la red a GeoPackage, GeoJSON, CSV y DXF, por la extensión del fichero.
//
// Capa "vertices": puntos con "Nombre" (número), "x", "y" y "Tipos" (los valores exactos de x e y
// cuando el formato de texto podría no conservarlos; en blanco casi siempre). Capa "ramales":
// líneas del vértice inicial al final con los trece campos de Temporal, "Tipos" y, si los
// resultados corresponden a los datos, los resultados con los nombres del informe. Capa
// "proyecto": los datos generales (datos_generales.h). Coordenadas del proyecto: las de un sistema
// EPSG si se da, si no locales.
#pragma once

#include <string>
#include <vector>

#include "nucleo/proyecto/proyecto.h"

namespace zuv {

struct OpcionesExportacion {
    // Separador decimal de los números del CSV ("." o ","); el CSV separa sus campos con ";".
    char separadorDecimal = '.';
    // DXF: campo de datos cuyo valor se escribe junto a cada ramal ("Longitud" ... "CaudalI", como
    // en el esquema de la red); vacío, ninguno.
    std::string etiqueta;
    // Código EPSG del sistema de coordenadas del proyecto, que llevan GeoPackage y GeoJSON; 0: las
    // coordenadas son locales (GeoPackage lo dice con su sistema "Coordenadas del proyecto" y GeoJSON
    // en su descripción).
    int epsg = 0;
};

// Motivo por el que un código EPSG no vale (vacío si vale): ha de ser un sistema de coordenadas
// proyectado, en metros, que GDAL conozca.
std::string CompruebaEpsg(int epsg);

// Resultados que se exportan: los del último cálculo si corresponden a los datos.
bool ExportaResultados(const Proyecto& p);

// Escribe la red. Cada fichero se escribe aparte y sustituye al anterior sólo cuando está completo.
// Devuelve false con el motivo en error (nada queda a medias); en escritos, los ficheros escritos.
bool ExportaRed(const Proyecto& p, const std::string& ruta, const OpcionesExportacion& opciones,
                std::vector<std::string>& escritos, std::string& error);

} // namespace zuv
