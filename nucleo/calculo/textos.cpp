/*
 * Renders project values as message text: a Valor is sent to the TextoNumero overload for its
 * stored type, and a ramal's vertices and section data are joined into a label and a description.
 */
#include "nucleo/calculo/textos.h"

#include "nucleo/base/formato.h"
#include "nucleo/base/texto.h"

namespace zuv {

std::string TextoNumero(const Valor& valor) {
    switch (valor.Tipo()) {
    case TipoValor::Entero:
        return TextoNumero(valor.ComoEntero());
    case TipoValor::Largo:
        return TextoNumero(valor.ComoLargo());
    case TipoValor::Simple:
        return TextoNumero(valor.ComoSimple());
    case TipoValor::Doble:
        return TextoNumero(valor.ComoDoble());
    case TipoValor::Texto:
        return TextoNumero(valor.Numero());
    // Empty and null values both land here and print as the integer 0.
    default:
        return TextoNumero(std::int16_t{0});
    }
}

// Both output strings are overwritten, and ramal indexes the project's vectors directly, so it
// must be a valid position.
void EtiquetaRamal(const Proyecto& p, std::int16_t ramal, std::string& etiqueta, std::string& descripcion) {
    etiqueta = AlineaDerecha("(" + TextoEntero(p.Desde[ramal]) + "-" + TextoEntero(p.Hasta[ramal]) + ")", 12);
    descripcion = AlineaDerecha(Recorta(p.Nombre[ramal]), 10) +
                  "; H (m):" + FormateaNumero(p.Tamano[ramal].Numero(), 6, 3) +
                  "; J (%):" + FormateaNumero(p.Pendiente[ramal].Numero(), 6, 3) +
                  "; n:" + FormateaNumero(p.Manning[ramal].Numero(), 6, 4) +
                  "; L (m):" + FormateaNumero(p.Longitud[ramal].Numero(), 7, 1);
}

} // namespace zuv
