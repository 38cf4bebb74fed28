/*
 * Writes numbers for messages and fits text into fixed-width fields. Reals take their digits from
 * TextoGeneral and integers from std::to_string; ConSigno then puts a blank where the minus would
 * go.
 */
#include "nucleo/base/texto_numero.h"

#include "nucleo/base/formato.h"
#include "nucleo/base/texto.h"

namespace zuv {

namespace {
std::string ConSigno(const std::string& t) {
    return (!t.empty() && t[0] == '-') ? t : " " + t;
}
} // namespace

std::string TextoNumero(float valor) {
    // Seven figures hide the noise of widening to 64 bits: 0.1f is written " .1".
    return ConSigno(TextoGeneral(valor, 7, true));
}
std::string TextoNumero(double valor) {
    return ConSigno(TextoGeneral(valor, 15, true));
}
std::string TextoNumero(std::int16_t valor) {
    return ConSigno(std::to_string(valor));
}
std::string TextoNumero(std::int32_t valor) {
    return ConSigno(std::to_string(valor));
}

std::string AlineaDerecha(const std::string& texto, std::int16_t ancho) {
    const std::size_t w = ancho < 0 ? 0 : static_cast<std::size_t>(ancho);
    const std::string t = std::string(w, ' ') + texto;
    // Se cuentan caracteres, no bytes: el texto puede llevar acentos.
    const std::size_t total = CuentaCaracteres(t);
    // Equals the number of characters in texto, so exactly w remain: "abc" gives "  abc" with
    // width 5 and "bc" with width 2, losing the left side.
    std::size_t saltar = total - w;
    std::size_t i = 0;
    while (saltar > 0 && i < t.size()) {
        ++i;
        // Continuation bytes go with their first byte, so no accented letter is split.
        while (i < t.size() && (static_cast<unsigned char>(t[i]) & 0xC0) == 0x80)
            ++i;
        --saltar;
    }
    return t.substr(i);
}

std::string TextoEntero(std::int32_t n) {
    return std::to_string(n);
}

} // namespace zuv
