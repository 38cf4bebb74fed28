/*
 * Turns text typed by the user into real numbers, and checks, cuts or rounds values. There are two
 * ways of reading: a lenient one, shared by LeeNumero and CabeEnReal, takes the number at the
 * start and ignores the rest, while LeeNumeroCompleto rejects the text if anything is left over.
 * Both rewrite the text in a plain form with "." and pass it to std::from_chars, which ignores the
 * locale. Both look at SeparadorDecimal, so it must be set before the first reading.
 */
#include "nucleo/base/numeros.h"

#include <cfloat>
#include <charconv>
#include <cmath>

namespace zuv {

std::string SeparadorDecimal = ".";

namespace {

// Orden de magnitud decimal de la forma normal ("-12.5e+3" da 4; el cero, 0): sólo se mira cuando
// from_chars no puede dar el valor, para saber si es enorme o diminuto.
long OrdenDeMagnitud(const std::string& forma) {
    const auto e = forma.find('e');
    long exponente = 0;
    if (e != std::string::npos) {
        // The sign is skipped here and applied below. Digits stop counting once the exponent
        // reaches 100000, so a long run of them cannot overflow.
        for (std::size_t i = e + 1; i < forma.size(); ++i)
            if (forma[i] >= '0' && forma[i] <= '9' && exponente < 100000)
                exponente = exponente * 10 + (forma[i] - '0');
        if (forma.find('-', e) != std::string::npos) exponente = -exponente;
    }
    const std::size_t inicio = forma[0] == '-' ? 1 : 0;
    const std::string mantisa = forma.substr(inicio, e == std::string::npos ? e : e - inicio);
    const auto punto = mantisa.find('.');
    const std::string entera = mantisa.substr(0, punto);
    // Leading zeros do not count: "0012.5e3" gives 4 - 2 - 1 = 1, plus 3, so 4.
    if (const auto c = entera.find_first_not_of('0'); c != std::string::npos)
        return static_cast<long>(entera.size() - c - 1) + exponente;
    // Nothing but zeros before the point: in "0.05e-3" the first nonzero decimal is at c = 1, so
    // the order is -3 - 2 = -5.
    const std::string decimales = punto == std::string::npos ? std::string() : mantisa.substr(punto + 1);
    const auto c = decimales.find_first_not_of('0');
    return c == std::string::npos ? 0 : exponente - static_cast<long>(c + 1);
}

// El número del principio del texto; desborda es verdadero si no cabe en un real de 64 bits.
double LeeNumeroDesborde(std::string_view texto, bool& desborda) {
    desborda = false;
    // Se copian los caracteres útiles a una forma normal ("-12.5e+3") y se convierte de una vez.
    std::string limpio;
    // Blanks are dropped wherever they stand, so "1 234" reads as 1234.
    limpio.reserve(texto.size());
    for (const char c : texto)
        if (c != ' ' && c != '\t' && c != '\r' && c != '\n') limpio += c;

    // Only the first byte of the separator is compared, and no other mark is accepted: with ","
    // configured, "1.5" reads as 1.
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
    // A lone sign or separator is not a number. Leaving here also guarantees that forma is not
    // empty when forma[0] is read below.
    if (!cifras) return 0.0;
    if (i < limpio.size() && (limpio[i] == 'E' || limpio[i] == 'e')) {
        std::size_t j = i + 1;
        // The exponent is built apart and joined only if it has digits, so "3E+" still reads as 3.
        std::string exponente = "e";
        if (j < limpio.size() && (limpio[j] == '+' || limpio[j] == '-')) exponente += limpio[j++];
        bool cifrasExp = false;
        while (j < limpio.size() && limpio[j] >= '0' && limpio[j] <= '9') {
            exponente += limpio[j++];
            cifrasExp = true;
        }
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
    if (ec != std::errc() || !std::isfinite(valor)) {
        // from_chars reports the same error for 1e999 and 1e-999; their orders, 999 and -999, tell
        // the enormous from the tiny.
        desborda = ec == std::errc::result_out_of_range ? OrdenDeMagnitud(forma) >= 0 : !std::isfinite(valor);
        return 0.0;
    }
    return valor;
}

} // namespace

double LeeNumero(std::string_view texto) {
    bool desborda = false;
    return LeeNumeroDesborde(texto, desborda);
}

bool CabeEnReal(std::string_view texto, const RealDeCaja& real) {
    bool desborda = false;
    // The product is what must fit: 1e37 fits in 32 bits, but times 60 it is 6e38, above the limit
    // of about 3.4e38.
    const double valor = LeeNumeroDesborde(texto, desborda) * real.factor;
    if (desborda || !std::isfinite(valor)) return false;
    // Al pasar a 32 bits se redondea: lo que no llega a infinito cabe.
    return real.doble || std::isfinite(static_cast<float>(valor));
}

double MayorDeCaja(const RealDeCaja& real) {
    const double mayor = real.doble ? DBL_MAX : FLT_MAX;
    // Dividing by a factor below 1 would give a limit beyond the type's own range.
    return real.factor > 1 ? mayor / real.factor : mayor;
}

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
    // The zero just added does not count as a typed digit, so "." alone is rejected while "-.5"
    // becomes "-0.5".
    bool hay = cifras();
    const std::string_view marca = SeparadorDecimal;
    if (i < texto.size() && (texto[i] == '.' || texto[i] == ',')) {
        ++i;
        forma += '.';
        // cifras() must come first in the ||: with hay already true it would not run, and the
        // decimals of "5.25" would be left unread.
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
    // An inner blank or a second separator ends up here: "1.234,5" stops at the comma and is
    // rejected.
    if (i != texto.size()) return std::nullopt;
    double valor = 0.0;
    const auto [fin, ec] = std::from_chars(forma.data(), forma.data() + forma.size(), valor);
    // Unlike in LeeNumero, a number too tiny for 64 bits gives nothing rather than 0.
    if (ec != std::errc() || fin != forma.data() + forma.size() || !std::isfinite(valor)) return std::nullopt;
    return valor;
}

double Redondea(double valor, int decimales) {
    const double escala = std::pow(10.0, decimales);
    // With one decimal, 1.29 gives 1.2, and -1.25 goes through floor(-12.5) = -13 to -1.3.
    return std::floor(valor * escala) / escala;
}

double EnteroCercano(double valor) {
    // nearbyint follows the current rounding mode; in the default one 2.5 gives 2 and 3.5 gives 4.
    return std::nearbyint(valor);
}

} // namespace zuv
