/*
 * Keeps an EPSG code in a small text file next to the project. RutaEpsg derives its path,
 * RecuerdaEpsg writes or deletes it, and EpsgRecordado reads it back through LeeEpsg, the same
 * parser that serves typed text.
 */
#include "nucleo/intercambio/epsg_proyecto.h"

#include <charconv>
#include <filesystem>

#include "nucleo/proyecto/ficheros.h"

namespace zuv {

std::string RutaEpsg(const std::string& rutaProyecto) {
    const auto barra = rutaProyecto.find_last_of('/');
    const auto punto = rutaProyecto.find_last_of('.');
    // The dot must come after the last slash: "/a.b/red" has no extension and becomes
    // "/a.b/red.EPSG".
    const bool conExtension = punto != std::string::npos && (barra == std::string::npos || punto > barra);
    return (conExtension ? rutaProyecto.substr(0, punto) : rutaProyecto) + ".EPSG";
}

int LeeEpsg(const std::string& texto) {
    const auto inicio = texto.find_first_not_of(" \t\r\n");
    if (inicio == std::string::npos) return 0;
    const std::string t = texto.substr(inicio, texto.find_last_not_of(" \t\r\n") - inicio + 1);
    if (t.empty()) return 0;
    int v = 0;
    const auto r = std::from_chars(t.data(), t.data() + t.size(), v);
    // Rejects trailing characters, as in "25830x", and numbers outside 1 to 999999.
    if (r.ec != std::errc() || r.ptr != t.data() + t.size() || v <= 0 || v > 999999) return -1;
    return v;
}

int EpsgRecordado(const std::string& rutaProyecto) {
    const std::string ruta = RutaEpsg(rutaProyecto);
    std::error_code ec;
    // Un fichero de fuera: sólo se lee si es del tamaño de un número.
    const auto bytes = std::filesystem::file_size(ruta, ec);
    if (ec || bytes > 32) return 0;
    std::string texto, error;
    if (!LeeFicheroEntero(ruta, texto, error)) return 0;
    const int v = LeeEpsg(texto);
    // The -1 of a malformed text becomes 0 here, so callers see it as nothing remembered.
    return v > 0 ? v : 0;
}

bool RecuerdaEpsg(const std::string& rutaProyecto, int epsg, std::string& error) {
    const std::string ruta = RutaEpsg(rutaProyecto);
    if (epsg <= 0) {
        std::error_code ec;
        // The error code is dropped, so deleting a file that does not exist also counts as done.
        std::filesystem::remove(ruta, ec);
        return true;
    }
    return EscribeFicheroSeguro(ruta, std::to_string(epsg) + "\r\n", error);
}

} // namespace zuv
