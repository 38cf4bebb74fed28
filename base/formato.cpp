/*
 * Turns doubles into text in two ways. TextoGeneral looks for the fewest digits that still give
 * the value back and writes them with '.', and TextoRegional swaps that point for
 * SeparadorDecimal. FormateaNumero builds a right-aligned column with fixed decimals, and falls
 * back on the general form when the scaled value is not finite or has more than 15 digits.
 * SeparadorDecimal is a shared global read on each call, so it has to be set before formatting;
 * LeeSeparadorDecimal only returns the environment's separator and stores nothing.
 */
#include "base/formato.h"

#include "base/texto.h"

#include <charconv>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <locale>
#include <sstream>

namespace zuv {

std::string LeeSeparadorDecimal() {
    try {
        std::ostringstream s;
        // std::locale("") takes the user's locale and throws if the environment names one that is
        // not installed. Only this stream is imbued, so the global locale stays as it was.
        s.imbue(std::locale(""));
        s << 1.2f;
        const std::string t = s.str();
        // In "1.2" or "1,2" the separator is the second character.
        if (t.size() >= 2) return t.substr(1, 1);
    } catch (const std::exception&) {
        // Configuración regional inválida en el entorno: se queda la de C.
    }
    return ".";
}

namespace {

// Forma científica "d.ddddde+XX" del valor con p cifras. Con to_chars y from_chars, que no dependen
// de la configuración regional de C (la que fija Qt al arrancar escribiría "d,dddd").
std::string Cientifica(double magnitud, int p) {
    char buf[64];
    const auto r = std::to_chars(buf, buf + sizeof buf, magnitud, std::chars_format::scientific, p - 1);
    return std::string(buf, r.ptr);
}

// Mantisa (cifras sin punto, sin ceros finales) y exponente decimal del valor con p cifras.
void Descompone(double magnitud, int p, std::string& cifras, int& exponente) {
    // With p = 2, 1200 becomes "1.2e+03", which leaves cifras "12" and exponente 3. atoi accepts
    // the '+' sign.
    const std::string t = Cientifica(magnitud, p);
    const auto e = t.find('e');
    exponente = std::atoi(t.c_str() + e + 1);
    cifras.clear();
    for (std::size_t i = 0; i < e; ++i)
        if (t[i] != '.') cifras += t[i];
    // Zeros appear when rounding at the digit limit: 0.1 + 0.2 with 15 digits is
    // "3.00000000000000e-01" and ends as "3". One digit is always kept.
    while (cifras.size() > 1 && cifras.back() == '0')
        cifras.pop_back();
}

// Tells whether p digits are enough to read the same value back. Up to 7 digits the comparison is
// made as float, so 0.1f widened to double passes with the single digit "1e-01" instead of
// dragging its binary tail along.
bool Devuelve(double magnitud, int p, int cifrasMax) {
    const std::string t = Cientifica(magnitud, p);
    if (cifrasMax <= 7) {
        float f = 0;
        std::from_chars(t.data(), t.data() + t.size(), f);
        return f == static_cast<float>(magnitud);
    }
    double d = 0;
    std::from_chars(t.data(), t.data() + t.size(), d);
    return d == magnitud;
}

} // namespace

std::string TextoGeneral(double valor, int cifrasMax, bool sinCeroInicial) {
    if (std::isnan(valor)) return "NaN";
    if (std::isinf(valor)) return valor < 0 ? "-Inf" : "Inf";
    if (valor == 0) return "0";
    const bool negativo = valor < 0;
    const double magnitud = negativo ? -valor : valor;
    int p = 1;
    // If no shorter form gives the value back, p stops at cifrasMax and the text is simply rounded
    // to that many digits.
    while (p < cifrasMax && !Devuelve(magnitud, p, cifrasMax))
        ++p;
    std::string cifras;
    int exponente = 0;
    Descompone(magnitud, p, cifras, exponente);

    std::string texto = negativo ? "-" : "";
    const int n = static_cast<int>(cifras.size());
    // With cifrasMax 7, 1e7 is written "1E+07" and 0.00001 "1E-05", while 0.0001 still goes in
    // plain form.
    if (exponente >= cifrasMax || exponente < -4) {
        texto += cifras[0];
        if (n > 1) texto += "." + cifras.substr(1);
        char e[16];
        std::snprintf(e, sizeof e, "E%c%02d", exponente < 0 ? '-' : '+', std::abs(exponente));
        return texto + e;
    }
    // 0.0012 has cifras "12" and exponente -3: two zeros go after the point, giving "0.0012", or
    // ".0012" with sinCeroInicial.
    if (exponente < 0) {
        if (!sinCeroInicial) texto += "0";
        texto += ".";
        texto.append(static_cast<std::size_t>(-exponente - 1), '0');
        return texto + cifras;
    }
    // An integer whose final zeros were dropped gets them back: "12" with exponente 3 becomes
    // "1200".
    if (n <= exponente + 1) {
        texto += cifras;
        texto.append(static_cast<std::size_t>(exponente + 1 - n), '0');
        return texto;
    }
    return texto + cifras.substr(0, exponente + 1) + "." + cifras.substr(exponente + 1);
}

std::string TextoRegional(double valor, int cifras) {
    std::string texto = TextoGeneral(valor, cifras, false);
    if (const auto punto = texto.find('.'); punto != std::string::npos) texto.replace(punto, 1, SeparadorDecimal);
    return texto;
}

namespace {

// Paso 6: forma general del valor sin redondear, ajustada a `ancho` conservando el exponente.
std::string FormaExponencial(double valor, int ancho) {
    std::string t = TextoGeneral(valor, 15, false);
    if (static_cast<int>(t.size()) <= ancho) return t;
    const auto e = t.find('E');
    if (e == std::string::npos) return t.substr(0, static_cast<std::size_t>(ancho));
    // The mantissa is cut, not rounded: "1.2345E+20" in 8 places keeps the 4 of "E+20" and gives
    // "1.23E+20".
    const std::string cola = t.substr(e);
    const int cabe = ancho - static_cast<int>(cola.size());
    if (cabe <= 0) return cola.substr(0, static_cast<std::size_t>(ancho));
    return t.substr(0, static_cast<std::size_t>(cabe)) + cola;
}

} // namespace

namespace {
// Potencias de 10 exactas en doble precisión: las mismas que da pow(10, d), sin calcularlas cada vez.
constexpr double kPotencias10[] = {1e0,  1e1,  1e2,  1e3,  1e4,  1e5,  1e6,  1e7,  1e8,  1e9,  1e10, 1e11,
                                   1e12, 1e13, 1e14, 1e15, 1e16, 1e17, 1e18, 1e19, 1e20, 1e21, 1e22};
} // namespace

std::string FormateaNumero(double valor, std::int16_t ancho, std::int16_t decimales) {
    const int w = ancho < 1 ? 1 : ancho;
    const int d = decimales < 0 ? 0 : decimales;
    const bool negativo = valor < 0;
    const double magnitud = negativo ? -valor : valor;
    const double escala = d < 23 ? kPotencias10[d] : std::pow(10.0, d);
    // Rounding is done on the magnitude, so halves move away from zero: -2.5 without decimals
    // gives "-3".
    const double n = std::floor(escala * magnitud + 0.5);

    std::string numero;
    // Below 1e15 a double holds each integer exactly, and the digits fit in both long long and
    // cifras. NaN and infinities must also leave here, before the conversion to integer.
    if (!std::isfinite(n) || n >= 1e15) {
        numero = FormaExponencial(valor, w);
    } else {
        char cifras[24];
        const auto fin = std::to_chars(cifras, cifras + sizeof cifras, static_cast<long long>(n)).ptr;
        const int l = static_cast<int>(fin - cifras);
        numero.reserve(static_cast<std::size_t>(l + d) + 2 + SeparadorDecimal.size());
        if (negativo) numero += '-';
        // The digits are those of the scaled integer, so the separator goes d places from the end.
        // With d = 2, 12.5 is "1250" and splits into "12" and "50"; 0.05 is just "5" and needs a
        // zero in front to fill the decimals.
        if (l <= d) {
            numero += '0';
            numero += SeparadorDecimal;
            numero.append(static_cast<std::size_t>(d - l), '0');
            numero.append(cifras, static_cast<std::size_t>(l));
        } else if (d <= 0) {
            numero.append(cifras, static_cast<std::size_t>(l));
        } else {
            numero.append(cifras, static_cast<std::size_t>(l - d));
            numero += SeparadorDecimal;
            numero.append(cifras + (l - d), static_cast<std::size_t>(d));
        }
    }
    // Se cuentan caracteres: el separador puede ser un carácter de más de un byte.
    const std::size_t caracteres = SeparadorDecimal.size() == 1 ? numero.size() : CuentaCaracteres(numero);
    const auto anchura = static_cast<std::size_t>(w);
    // Text that does not fit loses its last characters, so the result is exactly w characters wide
    // whatever the value.
    if (caracteres >= anchura)
        return SeparadorDecimal.size() == 1 ? numero.substr(0, anchura) : PrimerosCaracteres(numero, anchura);
    return std::string(anchura - caracteres, ' ') + numero;
}

// A value that survives the trip through float is taken as single precision and shown with up to 7
// digits; the rest get up to 15.
std::string TextoRegional(double valor) {
    const bool simple = std::isfinite(valor) && static_cast<double>(static_cast<float>(valor)) == valor;
    return TextoRegional(valor, simple ? 7 : 15);
}

} // namespace zuv
