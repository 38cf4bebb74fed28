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
// se puede añadir a un mensaje propio. Se guardan también los primeros textos de lo que GDAL
// recoge desde el último Olvida(): al leer una capa, un error o un aviso quiere decir que algo no
// se ha leído (una fila que se salta, el resto del fichero que ya no se lee).
class ErroresGdal {
  public:
    ErroresGdal();
    ~ErroresGdal();
    ErroresGdal(const ErroresGdal&) = delete;
    ErroresGdal& operator=(const ErroresGdal&) = delete;
    // ": " y el último error de GDAL, o nada.
    std::string Detalle() const;
    // Los textos recogidos desde Olvida(), separados por "; " (a lo sumo unos pocos).
    std::string Textos() const;
    bool HayAvisos() const { return cuenta > 0; }
    void Olvida();
    std::string ultimo;
    std::vector<std::string> textos;
    std::size_t cuenta = 0;
};

struct CierraDataset {
    void operator()(GDALDataset* d) const;
};
using Dataset = std::unique_ptr<GDALDataset, CierraDataset>;

// Abre un fichero vectorial para leer con el controlador del formato; nulo si no se puede.
Dataset AbreVectorial(const std::string& ruta, FormatoRed f);

// Existe el fichero (también en /vsimem/, que usan el fuzzer y las pruebas).
bool ExisteRuta(const std::string& ruta);
// Lo que hay en una ruta que se va a leer: un fichero, una carpeta u otra cosa (una tubería, un
// dispositivo), que no se lee.
enum class ClaseLectura { NoExiste, Fichero, Carpeta, Otra };
ClaseLectura ClaseDeLectura(const std::string& ruta);
// El motivo de no leer una ruta que no es un fichero; vacío si lo es.
std::string MotivoNoFichero(ClaseLectura c);
void BorraRuta(const std::string& ruta);
// Escribe un fichero pequeño entero: en /vsimem/ por GDAL, en el disco como un fichero seguro.
bool EscribeFicheroRuta(const std::string& ruta, const std::string& contenido, std::string& error);
// Renombra sustituyendo el destino; false si no se puede.
bool RenombraRuta(const std::string& origen, const std::string& destino);
// Nombre del fichero sin su carpeta.
std::string NombreFichero(const std::string& ruta);

} // namespace zuv
