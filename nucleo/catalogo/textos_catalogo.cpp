/*
 * Builds the catalogue's variable texts from fixed phrases, numbers and names.
 */
#include "nucleo/catalogo/textos_catalogo.h"

#include "nucleo/base/formato.h"
#include "nucleo/base/numeros.h"
#include "nucleo/base/texto_numero.h"

namespace zuv {

std::string TextoDecimal(double valor) {
    std::string t = TextoGeneral(valor, 15, false);
    // TextoGeneral writes a point, so only the first one found is swapped; whole numbers pass
    // unchanged.
    if (const auto punto = t.find('.'); punto != std::string::npos) t.replace(punto, 1, SeparadorDecimal);
    return t;
}

std::string TextoPreguntaBorrar(const std::string& nombre, int ramales) {
    std::string t = PreguntaEliminar;
    // With no ramales the plain question stands; 1 takes the singular "la usa 1 ramal".
    if (ramales <= 0) return t;
    t += "\r\rLa sección " + nombre +
         (ramales == 1 ? " la usa 1 ramal" : " la usan " + std::to_string(ramales) + " ramales") +
         " del proyecto abierto.";
    return t;
}

std::string TextoPosicion(int fila, const std::string& texto) {
    return "Posición: " + TextoNumero(static_cast<std::int32_t>(fila)) + " ---- Valor:" + texto;
}

} // namespace zuv
