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
    default:
        return TextoNumero(std::int16_t{0});
    }
}

std::string AlineaDerecha(const std::string& texto, std::int16_t ancho) {
    const std::size_t w = ancho < 0 ? 0 : static_cast<std::size_t>(ancho);
    const std::string t = std::string(w, ' ') + texto;
    // Se cuentan caracteres, no bytes: el texto puede llevar acentos.
    const std::size_t total = CuentaCaracteres(t);
    std::size_t saltar = total - w;
    std::size_t i = 0;
    while (saltar > 0 && i < t.size()) {
        ++i;
        while (i < t.size() && (static_cast<unsigned char>(t[i]) & 0xC0) == 0x80)
            ++i;
        --saltar;
    }
    return t.substr(i);
}

std::string TextoEntero(std::int32_t n) {
    return std::to_string(n);
}

void EtiquetaRamal(const Proyecto& p, std::int16_t ramal, std::string& etiqueta, std::string& descripcion) {
    etiqueta = AlineaDerecha("(" + TextoEntero(p.Desde[ramal]) + "-" + TextoEntero(p.Hasta[ramal]) + ")", 12);
    descripcion = AlineaDerecha(Recorta(p.Nombre[ramal]), 10) +
                  "; H (m):" + FormateaNumero(p.Tamano[ramal].Numero(), 6, 3) +
                  "; J (%):" + FormateaNumero(p.Pendiente[ramal].Numero(), 6, 3) +
                  "; n:" + FormateaNumero(p.Manning[ramal].Numero(), 6, 4) +
                  "; L (m):" + FormateaNumero(p.Longitud[ramal].Numero(), 7, 1);
}

} // namespace zuv
