#include "app/dialogos_consola.h"

namespace zuv {

Respuesta DialogosConsola::Mensaje(const std::string& titulo, const std::string& texto, Botones botones,
                                   Icono) {
    // Las líneas de un mensaje se separan con CR; en la consola, una por línea.
    std::string lineas = texto;
    for (char& c : lineas)
        if (c == '\r') c = '\n';
    salida_ << titulo << (titulo.empty() ? "" : " ") << lineas << '\n';
    salida_.flush();
    switch (botones) {
    case Botones::SiNo:
    case Botones::SiNoCancelar:
        return Respuesta::Si;
    case Botones::ReintentarCancelar:
        return Respuesta::Reintentar;
    case Botones::Aceptar:
    case Botones::AceptarCancelar:
        break;
    }
    return Respuesta::Aceptar;
}

} // namespace zuv
