#include "nucleo/intercambio/proyecto_importado.h"

#include "nucleo/base/texto.h"
#include "nucleo/proyecto/archivo.h"
#include "nucleo/proyecto/ficheros.h"

namespace zuv {

bool GuardaProyectoImportado(Proyecto& p, const std::string& ruta, std::string& error) {
    const std::size_t caracteres = CuentaCaracteres(ruta);
    if (caracteres < 5 || Mayusculas(ruta.substr(ruta.size() - 4)) != ".ZUV") {
        error = "La extensión ha de ser ZUV";
        return false;
    }
    p.hKal = p.hKalTot = p.wKalOK = Falso;
    p.camDatProy = Falso;
    ComponeCabecera(p);
    std::string contenido;
    try {
        contenido = ContenidoFicheroProyecto(p);
    } catch (const std::exception& e) {
        error = "No se ha podido componer el proyecto: " + std::string(e.what());
        return false;
    }
    // Los hermanos se llaman como los deja GuardarProyecto: la ruta sin sus tres últimas letras.
    const std::string base = PrimerosCaracteres(ruta, caracteres - 3);
    for (const char* extension : {"MEN", "TXT", "HID"}) {
        std::string e;
        if (!EscribeFicheroSeguro(base + extension, std::string(), e)) {
            error = "No se ha podido escribir \"" + base + extension + "\": " + e;
            return false;
        }
    }
    std::string e;
    if (!EscribeFicheroSeguro(ruta, contenido, e)) {
        error = "No se ha podido escribir \"" + ruta + "\": " + e;
        return false;
    }
    return true;
}

} // namespace zuv
