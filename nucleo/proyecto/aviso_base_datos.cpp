/*
 * Shows a database failure in a critical dialog and returns the same text, with "\r" between the
 * caller's description and the exception's message.
 */
#include "nucleo/proyecto/aviso_base_datos.h"

namespace zuv {

std::string AvisaErrorBaseDatos(Dialogos& d, const ErrorBaseDatos& e) {
    const std::string texto = e.what();
    d.Avisa("ERROR:", texto, Icono::Critico);
    return texto;
}

std::string AvisaErrorBaseDatos(Dialogos& d, const std::string& queFallo, const ErrorBaseDatos& e) {
    const std::string texto = queFallo + "\r" + e.what();
    d.Avisa("ERROR:", texto, Icono::Critico);
    return texto;
}

} // namespace zuv
