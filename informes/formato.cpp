/*
 * Turns numbers into text in two ways. TextoGeneral looks for the fewest digits that read back as
 * the same value and then picks plain or exponential notation, with a dot as separator.
 * FormateaNumero rounds to fixed decimals, uses SeparadorDecimal and fills an exact width, falling
 * back on TextoGeneral through FormaExponencial when the scaled value is too large or not finite.
 */
#include "informes/formato.h"

#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <locale>
#include <sstream>

namespace zuv {

std::string LeeSeparadorDecimal() {
    try {
        std::ostringstream s;
        s.imbue(std::locale(""));
        s << 1.2f;
        const std::string t = s.str();
        // The separator is the second byte of the printed 1.2, so "1,2" gives ",".
        if (t.size() >= 2) return t.substr(1, 1);
    } catch (const std::exception&) {
        // Configuración regional inválida en el entorno: se queda la de C.
    }
    return ".";
}

namespace {

// Mantisa (cifras sin punto, sin ceros finales) y exponente decimal del valor con p cifras.
void Descompone(double magnitud, int p, std::string& cifras, int& exponente) {
    // p digits means p - 1 decimals: 1500 with p = 2 gives "1.5e+03", hence digits "15" and
    // exponent 3.
    char buf[64];
    std::snprintf(buf, sizeof buf, "%.*e", p - 1, magnitud);
    // buf: "d.ddddde+XX"
    std::string t(buf);
    const auto e = t.find('e');
    exponente = std::atoi(t.c_str() + e + 1);
    cifras.clear();
    for (std::size_t i = 0; i < e; ++i)
        if (t[i] != '.') cifras += t[i];
    while (cifras.size() > 1 && cifras.back() == '0') cifras.pop_back();
}

bool Devuelve(double magnitud, int p, int cifrasMax) {
    char buf[64];
    std::snprintf(buf, sizeof buf, "%.*e", p - 1, magnitud);
    // Up to 7 digits the comparison is made in single precision, so a float 0.1 widened to double
    // still stops at one digit.
    if (cifrasMax <= 7) return std::strtof(buf, nullptr) == static_cast<float>(magnitud);
    return std::strtod(buf, nullptr) == magnitud;
}

} // namespace

std::string TextoGeneral(double valor, int cifrasMax, bool sinCeroInicial) {
    if (std::isnan(valor)) return "NaN";
    if (std::isinf(valor)) return valor < 0 ? "-Inf" : "Inf";
    // Negative zero also compares equal to 0 and loses its sign here.
    if (valor == 0) return "0";
    const bool negativo = valor < 0;
    const double magnitud = negativo ? -valor : valor;
    int p = 1;
    while (p < cifrasMax && !Devuelve(magnitud, p, cifrasMax)) ++p;
    std::string cifras;
    int exponente = 0;
    Descompone(magnitud, p, cifras, exponente);

    std::string texto = negativo ? "-" : "";
    const int n = static_cast<int>(cifras.size());
    // With cifrasMax 7, 1234567 stays plain but 10000000 becomes "1E+07"; 0.0001 stays plain and
    // 0.00001 becomes "1E-05".
    if (exponente >= cifrasMax || exponente < -4) {
        texto += cifras[0];
        if (n > 1) texto += "." + cifras.substr(1);
        char e[16];
        std::snprintf(e, sizeof e, "E%c%02d", exponente < 0 ? '-' : '+', std::abs(exponente));
        return texto + e;
    }
    if (exponente < 0) {
        if (!sinCeroInicial) texto += "0";
        texto += ".";
        texto.append(static_cast<std::size_t>(-exponente - 1), '0');
        return texto + cifras;
    }
    // No fraction left: digits "15" with exponent 3 need two zeros to make "1500".
    if (n <= exponente + 1) {
        texto += cifras;
        texto.append(static_cast<std::size_t>(exponente + 1 - n), '0');
        return texto;
    }
    return texto + cifras.substr(0, exponente + 1) + "." + cifras.substr(exponente + 1);
}

namespace {

// Paso 6: forma general del valor sin redondear, ajustada a `ancho` conservando el exponente.
std::string FormaExponencial(double valor, int ancho) {
    std::string t = TextoGeneral(valor, 15, false);
    if (static_cast<int>(t.size()) <= ancho) return t;
    const auto e = t.find('E');
    if (e == std::string::npos) return t.substr(0, static_cast<std::size_t>(ancho));
    const std::string cola = t.substr(e);
    // The mantissa is cut, not rounded: "1.23456789E+20" in 8 characters leaves 4 for it, giving
    // "1.23E+20".
    const int cabe = ancho - static_cast<int>(cola.size());
    if (cabe <= 0) return cola.substr(0, static_cast<std::size_t>(ancho));
    return t.substr(0, static_cast<std::size_t>(cabe)) + cola;
}

} // namespace

std::string FormateaNumero(double valor, std::int16_t ancho, std::int16_t decimales) {
    const int w = ancho < 1 ? 1 : ancho;
    const int d = decimales < 0 ? 0 : decimales;
    const bool negativo = valor < 0;
    const double magnitud = negativo ? -valor : valor;
    // Halves round away from zero because the magnitude is rounded: with two decimals, 0.125 gives
    // 13 and -0.125 ends as -0.13.
    const double n = std::floor(std::pow(10.0, d) * magnitud + 0.5);

    std::string numero;
    // The limit also keeps n within long long for the conversion below.
    if (!std::isfinite(n) || n >= 1e15) {
        numero = FormaExponencial(valor, w);
    } else {
        const std::string cifras = std::to_string(static_cast<long long>(n));
        const int l = static_cast<int>(cifras.size());
        const std::string signo = negativo ? "-" : "";
        // Too few digits for a whole part: 0.05 with d = 2 gives "5", so one zero is added after
        // the separator.
        if (l <= d)
            numero = signo + "0" + SeparadorDecimal + std::string(static_cast<std::size_t>(d - l), '0') + cifras;
        else if (d <= 0)
            numero = signo + cifras;
        else
            numero = signo + cifras.substr(0, static_cast<std::size_t>(l - d)) + SeparadorDecimal +
                     cifras.substr(static_cast<std::size_t>(l - d));
    }
    // El separador es un solo carácter ASCII: contar bytes es contar caracteres.
    const std::string cortado = numero.substr(0, static_cast<std::size_t>(w));
    // Padding with w blanks and keeping the last w characters aligns right; an overlong number has
    // already lost its right end.
    const std::string relleno = std::string(static_cast<std::size_t>(w), ' ') + cortado;
    return relleno.substr(relleno.size() - static_cast<std::size_t>(w));
}

} // namespace zuv
