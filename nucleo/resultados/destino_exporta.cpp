/*
 * Asks the user for a destination path and writes the exported text to it, with every question and
 * warning going through Dialogos. The overwrite question of the save dialog is turned off because
 * EligeDestino puts its own.
 */
#include "nucleo/resultados/destino_exporta.h"

#include "nucleo/proyecto/dialogos.h"
#include "nucleo/proyecto/ficheros.h"

namespace zuv {

std::optional<std::string> EligeDestino(Dialogos& d, const std::string& titulo, const std::string& carpeta,
                                        const std::string& nombre, const std::string& extension,
                                        const std::string& descripcion) {
    ElegirFichero e;
    e.titulo = titulo;
    e.carpeta = carpeta;
    e.nombre = nombre;
    e.extension = extension;
    e.filtro = {descripcion + " (*." + extension + ")", "*." + extension};
    e.preguntaSobrescribir = false;
    const auto ruta = d.FicheroGuardar(e);
    // An empty path counts as a cancellation, the same as no path.
    if (!ruta || ruta->empty()) return std::nullopt;
    if (ExisteFichero(*ruta)) {
        const Respuesta r =
            d.Mensaje("ZUV", "El fichero\r" + *ruta + "\r ya existe.\r¿Desea sobreescribirlo?",
                      Botones::SiNoCancelar, Icono::Ninguno);
        // No and Cancel end the same way: the save dialog is not opened again.
        if (r != Respuesta::Si) return std::nullopt;
    }
    return ruta;
}

bool EscribeExportado(Dialogos& d, const std::string& ruta, const std::string& contenido) {
    std::string error;
    // Success returns true without a message; only a failure is announced, with its cause from
    // error.
    if (!EscribeFicheroSeguro(ruta, contenido, error)) {
        d.Avisa("ERROR:", "No se ha podido escribir el fichero \"" + ruta + "\".\r" + error, Icono::Critico);
        return false;
    }
    return true;
}

} // namespace zuv
