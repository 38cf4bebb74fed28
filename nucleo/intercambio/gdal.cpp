/*
 * Turns a network path into a format by its extension, derives from it the path of each layer, and
 * opens a file through GDAL with only the driver of that format. GDAL's messages reach the caller
 * through an ErroresGdal object: while it lives, Recoge writes into it, and its text can then be
 * added to the program's own errors. The path helpers at the end accept /vsimem/ names as well as
 * disk ones.
 */
#include "nucleo/intercambio/gdal.h"

#include <cpl_conv.h>
#include <cpl_error.h>
#include <cpl_vsi.h>
#include <gdal_priv.h>
#include <mutex>

#include "nucleo/base/texto.h"
#include "nucleo/proyecto/ficheros.h"

namespace zuv {

namespace {

// A dot before the last slash belongs to a folder, so "/obra.v2/red" has no extension and gives an
// empty text.
std::string Extension(const std::string& ruta) {
    const auto barra = ruta.find_last_of('/');
    const auto punto = ruta.find_last_of('.');
    if (punto == std::string::npos || (barra != std::string::npos && punto < barra)) return {};
    return Mayusculas(ruta.substr(punto + 1));
}

// GDAL calls this for each message with the object given to CPLPushErrorHandlerEx. Debug messages
// are dropped. The last text is kept whole in ultimo, while textos keeps the first four, cut to
// 500 bytes, and cuenta goes on counting past them.
void CPL_STDCALL Recoge(CPLErr clase, CPLErrorNum, const char* mensaje) {
    auto* errores = static_cast<ErroresGdal*>(CPLGetErrorHandlerUserData());
    if (!errores || !mensaje || clase < CE_Warning) return;
    errores->ultimo = mensaje;
    // Un fichero puede dar un aviso por fila: bastan los primeros para decir qué pasa.
    constexpr std::size_t MaximoTextos = 4, LongitudTexto = 500;
    if (errores->textos.size() < MaximoTextos)
        errores->textos.emplace_back(std::string(mensaje).substr(0, LongitudTexto));
    ++errores->cuenta;
}

} // namespace

std::optional<FormatoRed> FormatoDeRuta(const std::string& ruta) {
    const std::string e = Extension(ruta);
    if (e == "GPKG") return FormatoRed::GeoPackage;
    if (e == "GEOJSON" || e == "JSON") return FormatoRed::GeoJSON;
    if (e == "CSV") return FormatoRed::CSV;
    if (e == "DXF") return FormatoRed::DXF;
    // A .dbf also names a Shapefile network, because its project layer is only a table.
    if (e == "SHP" || e == "DBF") return FormatoRed::Shapefile;
    return std::nullopt;
}

const char* NombreFormato(FormatoRed f) {
    switch (f) {
    case FormatoRed::GeoPackage:
        return "GPKG";
    case FormatoRed::GeoJSON:
        return "GeoJSON";
    case FormatoRed::CSV:
        return "CSV";
    case FormatoRed::DXF:
        return "DXF";
    case FormatoRed::Shapefile:
        return "ESRI Shapefile";
    }
    return "";
}

RutasRed RutasDeRed(const std::string& ruta, FormatoRed f) {
    RutasRed r;
    if (f == FormatoRed::GeoPackage || f == FormatoRed::DXF) {
        r.vertices = r.ramales = r.proyecto = ruta;
        r.unFichero = true;
        return r;
    }
    const auto barra = ruta.find_last_of('/');
    const auto punto = ruta.find_last_of('.');
    std::string base = ruta, extension;
    if (punto != std::string::npos && (barra == std::string::npos || punto > barra)) {
        base = ruta.substr(0, punto);
        extension = ruta.substr(punto);
    }
    // Se puede dar cualquiera de los ficheros de la red.
    for (const char* sufijo : {"_vertices", "_ramales", "_proyecto"}) {
        const std::string s = sufijo;
        // One layer suffix at most is removed: "red_ramales.csv" leaves "red", which then gives
        // red_vertices.csv, red_ramales.csv and red_proyecto.csv. The strict comparison keeps the
        // base from ending up empty.
        if (base.size() > s.size() && base.compare(base.size() - s.size(), s.size(), s) == 0) {
            base.resize(base.size() - s.size());
            break;
        }
    }
    // The path given may be the .dbf, so its own extension can't be reused for the layers with
    // geometry.
    if (f == FormatoRed::Shapefile) extension = ".shp";
    r.vertices = base + "_vertices" + extension;
    r.ramales = base + "_ramales" + extension;
    r.proyecto = base + "_proyecto" + (f == FormatoRed::Shapefile ? std::string(".dbf") : extension);
    return r;
}

std::string ConExtension(const std::string& ruta, const std::string& extension) {
    const auto barra = ruta.find_last_of('/');
    const auto punto = ruta.find_last_of('.');
    if (punto == std::string::npos || (barra != std::string::npos && punto < barra)) return ruta + extension;
    return ruta.substr(0, punto) + extension;
}

std::vector<std::string> FicherosShapefile(const std::string& ruta) {
    std::vector<std::string> r;
    for (const char* e : {".shp", ".shx", ".dbf", ".prj", ".cpg"}) {
        const std::string f = ConExtension(ruta, e);
        if (ExisteRuta(f)) r.push_back(f);
    }
    return r;
}

void IniciaGdal() {
    static std::once_flag una;
    // call_once makes concurrent first calls wait until the drivers are registered.
    std::call_once(una, [] { GDALAllRegister(); });
}

ErroresGdal::ErroresGdal() {
    IniciaGdal();
    // GDAL keeps the address of this object, which is why the class can't be copied. Handlers form
    // a stack in each thread: objects must be destroyed in the reverse order of their creation and
    // in the same thread, since the destructor removes whichever handler is on top.
    CPLPushErrorHandlerEx(Recoge, this);
    CPLErrorReset();
}

ErroresGdal::~ErroresGdal() {
    CPLPopErrorHandler();
}

std::string ErroresGdal::Detalle() const {
    return ultimo.empty() ? std::string() : ": " + ultimo;
}

std::string ErroresGdal::Textos() const {
    std::string t;
    for (const std::string& m : textos)
        t += (t.empty() ? "" : "; ") + m;
    // With ten messages, four texts are joined and "; ... (10 mensajes)" tells that there were
    // more.
    if (cuenta > textos.size()) t += "; ... (" + std::to_string(cuenta) + " mensajes)";
    return t;
}

// Leaves ultimo untouched, so Detalle() can still give a message received before this call.
void ErroresGdal::Olvida() {
    textos.clear();
    cuenta = 0;
}

void CierraDataset::operator()(GDALDataset* d) const {
    GDALClose(d);
}

Dataset AbreVectorial(const std::string& ruta, FormatoRed f) {
    IniciaGdal();
    // GDAL expects both lists to end in a null pointer; opciones has four slots so that one stays
    // null after the CSV options.
    const char* const controladores[] = {NombreFormato(f), nullptr};
    const char* opciones[4] = {nullptr, nullptr, nullptr, nullptr};
    if (f == FormatoRed::CSV) {
        // Todo como texto: los números los lee el programa, con "." o ",".
        opciones[0] = "AUTODETECT_TYPE=NO";
        // A blank cell then reads as null, and IsFieldSetAndNotNull tells it from a written value.
        opciones[1] = "EMPTY_STRING_AS_NULL=YES";
    }
    return Dataset(
        GDALDataset::Open(ruta.c_str(), GDAL_OF_VECTOR | GDAL_OF_READONLY, controladores, opciones));
}

bool ExisteRuta(const std::string& ruta) {
    VSIStatBufL s;
    // Only a regular file counts: a folder with that name gives false.
    return VSIStatL(ruta.c_str(), &s) == 0 && VSI_ISREG(s.st_mode);
}

ClaseLectura ClaseDeLectura(const std::string& ruta) {
    VSIStatBufL s;
    if (VSIStatL(ruta.c_str(), &s) != 0) return ClaseLectura::NoExiste;
    if (VSI_ISREG(s.st_mode)) return ClaseLectura::Fichero;
    return VSI_ISDIR(s.st_mode) ? ClaseLectura::Carpeta : ClaseLectura::Otra;
}

std::string MotivoNoFichero(ClaseLectura c) {
    switch (c) {
    case ClaseLectura::NoExiste:
        return "no existe el fichero";
    case ClaseLectura::Carpeta:
        return "es una carpeta, no un fichero";
    case ClaseLectura::Otra:
        // Una tubería o un dispositivo no se pueden leer enteros antes de importar (ni esperar a
        // que alguien escriba en ellos).
        return "no es un fichero normal (es una tubería o un dispositivo)";
    case ClaseLectura::Fichero:
        break;
    }
    return {};
}

bool EscribeFicheroRuta(const std::string& ruta, const std::string& contenido, std::string& error) {
    if (!ruta.starts_with("/vsimem/")) return EscribeFicheroSeguro(ruta, contenido, error);
    VSILFILE* f = VSIFOpenL(ruta.c_str(), "wb");
    // With elements of one byte the result is the number of bytes written, so an empty content
    // succeeds if the file could be opened.
    const bool escrito = f && VSIFWriteL(contenido.data(), 1, contenido.size(), f) == contenido.size();
    if (f && VSIFCloseL(f) != 0) return false;
    if (!escrito) error = "no se puede escribir en memoria";
    return escrito;
}

void BorraRuta(const std::string& ruta) {
    if (ExisteRuta(ruta)) VSIUnlink(ruta.c_str());
}

bool RenombraRuta(const std::string& origen, const std::string& destino) {
    return VSIRename(origen.c_str(), destino.c_str()) == 0;
}

std::string NombreFichero(const std::string& ruta) {
    const auto barra = ruta.find_last_of('/');
    return barra == std::string::npos ? ruta : ruta.substr(barra + 1);
}

} // namespace zuv
