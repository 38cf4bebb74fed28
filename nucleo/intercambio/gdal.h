// Lo común del intercambio con GDAL/OGR: el registro de los controladores, los mensajes de GDAL
// recogidos como texto, el formato de un fichero por su extensión y los nombres de los ficheros
// de cada capa en los formatos que guardan una sola capa por fichero (GeoJSON y CSV).
#pragma once

#include <memory>
#include <optional>
#include <string>
#include <vector>

class GDALDataset;

namespace zuv {

enum class FormatoRed { GeoPackage, GeoJSON, CSV, DXF, Shapefile };

// Por la extensión, sin distinguir mayúsculas: .gpkg, .geojson (o .json), .csv, .dxf, .shp.
std::optional<FormatoRed> FormatoDeRuta(const std::string& ruta);
const char* NombreFormato(FormatoRed f);

// Ficheros de una red. En GeoPackage los tres son el mismo fichero (tres capas); en GeoJSON y CSV
// la ruta dada, sin su extensión ni un sufijo de capa que ya tuviera, más "_vertices",
// "_ramales" y "_proyecto" y la extensión: red.csv -> red_vertices.csv, red_ramales.csv ...
struct RutasRed {
    std::string vertices, ramales, proyecto;
    bool unFichero = false;
};
// En Shapefile, la capa sin geometría del proyecto es sólo su tabla: red_proyecto.dbf.
RutasRed RutasDeRed(const std::string& ruta, FormatoRed f);
// Los ficheros de un Shapefile que existen junto a ruta (.shp, .shx, .dbf, .prj, .cpg).
std::vector<std::string> FicherosShapefile(const std::string& ruta);
// La ruta con otra extensión (".dbf").
std::string ConExtension(const std::string& ruta, const std::string& extension);

// Registra los controladores de GDAL una vez.
void IniciaGdal();

// Mientras vive, los mensajes de GDAL no salen por la salida de errores: se guardan y el último
// se puede añadir a un mensaje propio.
class ErroresGdal {
  public:
    ErroresGdal();
    ~ErroresGdal();
    ErroresGdal(const ErroresGdal&) = delete;
    ErroresGdal& operator=(const ErroresGdal&) = delete;
    // ": " y el último error de GDAL, o nada.
    std::string Detalle() const;
    std::string ultimo;
};

struct CierraDataset {
    void operator()(GDALDataset* d) const;
};
using Dataset = std::unique_ptr<GDALDataset, CierraDataset>;

// Abre un fichero vectorial para leer con el controlador del formato; nulo si no se puede.
Dataset AbreVectorial(const std::string& ruta, FormatoRed f);

// Existe el fichero (también en /vsimem/, que usan el fuzzer y las pruebas).
bool ExisteRuta(const std::string& ruta);
void BorraRuta(const std::string& ruta);
// Renombra sustituyendo el destino; false si no se puede.
bool RenombraRuta(const std::string& origen, const std::string& destino);
// Escribe el texto entero en la ruta (también en /vsimem/); false si no se puede.
bool EscribeRuta(const std::string& ruta, const std::string& texto);
// Nombre del fichero sin su carpeta.
std::string NombreFichero(const std::string& ruta);

} // namespace zuv
