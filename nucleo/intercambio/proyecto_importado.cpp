/*
 * Saves an imported project as a new .ZUV together with its sibling files. The path is checked
 * first, then the result flags are cleared and the content composed in memory, and only then is
 * the whole set handed to GuardaConjunto.
 */
#include "nucleo/intercambio/proyecto_importado.h"

#include "nucleo/base/texto.h"
#include "nucleo/proyecto/archivo.h"
#include "nucleo/proyecto/conjunto.h"
#include "nucleo/proyecto/ficheros.h"

namespace zuv {

bool GuardaProyectoImportado(Proyecto& p, const std::string& ruta, std::string& error) {
    const std::size_t caracteres = CuentaCaracteres(ruta);
    // Five characters means at least one before the extension: "a.zuv" passes, ".zuv" does not.
    if (caracteres < 5 || Mayusculas(ruta.substr(ruta.size() - 4)) != ".ZUV") {
        error = "La extensión ha de ser ZUV";
        return false;
    }
    // Cleared before composing, so the content is built from a project without results. The change
    // stays in p even if saving fails.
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
    // El proyecto y sus hermanos vacíos se guardan juntos, como GuardarProyecto.
    std::vector<PiezaConjunto> piezas;
    // ZUV has to stay last, because piezas.back() receives the project content below.
    for (const char* extension : {"MEN", "TXT", "HID", "ZUV"}) {
        PiezaConjunto pieza;
        pieza.extension = extension;
        piezas.push_back(std::move(pieza));
    }
    piezas.back().contenido = std::move(contenido);
    if (!GuardaConjunto(ruta, piezas, error)) return false;
    return true;
}

} // namespace zuv
