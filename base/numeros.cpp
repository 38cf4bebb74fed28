/*
 * Reads numbers from text in a lenient way and a strict one, and adds two rounding helpers.
 * LeeNumero takes what it can from the start of the text and answers 0 when there is nothing
 * usable; LeeNumeroCompleto demands that the whole text be a number and otherwise returns nothing.
 * Both rebuild the text in a normal form with '.' before calling from_chars, which ignores the
 * locale, and both consult the global SeparadorDecimal.
 */
#include "base/numeros.h"

#include <charconv>
#include <cmath>

namespace zuv {

std::string SeparadorDecimal = ".";

// Blanks are dropped even between digits and reading stops at the first character that does not
// fit: "1 234abc" gives 1234. Only SeparadorDecimal counts as the decimal mark, so with ',' the
// text "12.5" gives 12.
double LeeNumero(std::string_view texto) {
    // Se copian los caracteres útiles a una forma normal ("-12.5e+3") y se convierte de una vez.
    std::string limpio;
    limpio.reserve(texto.size());
    for (const char c : texto)
        if (c != ' ' && c != '\t' && c != '\r' && c != '\n') limpio += c;

    const char marca = SeparadorDecimal.empty() ? '.' : SeparadorDecimal[0];
    std::string forma;
    std::size_t i = 0;
    if (i < limpio.size() && (limpio[i] == '+' || limpio[i] == '-')) {
        if (limpio[i] == '-') forma += '-';
        ++i;
    }
    bool cifras = false;
    while (i < limpio.size() && limpio[i] >= '0' && limpio[i] <= '9') {
        forma += limpio[i++];
        cifras = true;
    }
    if (i < limpio.size() && limpio[i] == marca) {
        ++i;
        forma += '.';
        while (i < limpio.size() && limpio[i] >= '0' && limpio[i] <= '9') {
            forma += limpio[i++];
            cifras = true;
        }
    }
    if (!cifras) return 0.0;
    if (i < limpio.size() && (limpio[i] == 'E' || limpio[i] == 'e')) {
        std::size_t j = i + 1;
        std::string exponente = "e";
        if (j < limpio.size() && (limpio[j] == '+' || limpio[j] == '-')) exponente += limpio[j++];
        bool cifrasExp = false;
        while (j < limpio.size() && limpio[j] >= '0' && limpio[j] <= '9') {
            exponente += limpio[j++];
            cifrasExp = true;
        }
        // An exponent without digits is ignored: "3e" is 3.
        if (cifrasExp) forma += exponente;
    }
    // from_chars no admite ".5": se antepone el cero.
    const bool negativo = forma[0] == '-';
    const std::string_view cuerpo = std::string_view(forma).substr(negativo ? 1 : 0);
    if (!cuerpo.empty() && cuerpo[0] == '.') forma = std::string(negativo ? "-0" : "0") + std::string(cuerpo);
    double valor = 0.0;
    const auto [fin, ec] = std::from_chars(forma.data(), forma.data() + forma.size(), valor);
    (void)fin;
    // Fuera de rango: un número enorme no se puede usar y uno diminuto es 0.
    if (ec != std::errc() || !std::isfinite(valor)) return 0.0;
    return valor;
}

// Blanks are allowed only at the ends. Both '.' and ',' serve as decimal mark whatever
// SeparadorDecimal is, so there are no thousands marks: "1.234,5" leaves ",5" unread and returns
// nothing.
std::optional<double> LeeNumeroCompleto(std::string_view texto) {
    auto esBlanco = [](char c) { return c == ' ' || c == '\t' || c == '\r' || c == '\n'; };
    while (!texto.empty() && esBlanco(texto.front()))
        texto.remove_prefix(1);
    while (!texto.empty() && esBlanco(texto.back()))
        texto.remove_suffix(1);
    std::string forma;
    std::size_t i = 0;
    auto cifras = [&] {
        const std::size_t desde = i;
        while (i < texto.size() && texto[i] >= '0' && texto[i] <= '9')
            forma += texto[i++];
        return i > desde;
    };
    if (i < texto.size() && (texto[i] == '+' || texto[i] == '-')) {
        if (texto[i] == '-') forma += '-';
        ++i;
    }
    forma += '0'; // from_chars no admite ".5"
    bool hay = cifras();
    const std::string_view marca = SeparadorDecimal;
    if (i < texto.size() && (texto[i] == '.' || texto[i] == ',')) {
        ++i;
        forma += '.';
        // cifras() goes first because it also consumes the digits; with hay in front, "12.5" would
        // short-circuit and leave the 5 unread. "5." and ".5" are both valid.
        hay = cifras() || hay;
    } else if (!marca.empty() && texto.substr(i, marca.size()) == marca) {
        i += marca.size();
        forma += '.';
        hay = cifras() || hay;
    }
    if (!hay) return std::nullopt;
    if (i < texto.size() && (texto[i] == 'E' || texto[i] == 'e')) {
        ++i;
        forma += 'e';
        if (i < texto.size() && (texto[i] == '+' || texto[i] == '-')) forma += texto[i++];
        if (!cifras()) return std::nullopt;
    }
    if (i != texto.size()) return std::nullopt;
    double valor = 0.0;
    const auto [fin, ec] = std::from_chars(forma.data(), forma.data() + forma.size(), valor);
    if (ec != std::errc() || fin != forma.data() + forma.size() || !std::isfinite(valor)) return std::nullopt;
    return valor;
}

double Redondea(double valor, int decimales) {
    const double escala = std::pow(10.0, decimales);
    return std::floor(valor * escala) / escala;
}

// Under the default rounding mode halves go to the even integer: 2.5 gives 2 and 3.5 gives 4.
double EnteroCercano(double valor) {
    return std::nearbyint(valor);
}

} // namespace zuv
