/*
 * Adds and multiplies Valor operands while choosing the result type from theirs. Both public
 * operations go through Opera, which turns text into numbers, ranks the two types and computes in
 * the wider one, moving up when the result does not fit. TieneNumero is the separate check that
 * callers make beforehand, since Opera itself does not reject unreadable text.
 */
#include "nucleo/calculo/variante.h"

#include <cmath>
#include <cstdint>
#include <limits>
#include <string>

#include "nucleo/base/numeros.h"

namespace zuv {

namespace {

// El texto entero (sin blancos) tiene la forma de un número: signo, cifras, separador, exponente.
bool TextoEsNumero(const std::string& texto) {
    // Blanks are dropped wherever they stand, so "1 000" reads as 1000.
    std::string s;
    for (const char c : texto)
        if (c != ' ' && c != '\t' && c != '\r' && c != '\n') s += c;
    const char marca = SeparadorDecimal.empty() ? '.' : SeparadorDecimal[0];
    std::size_t i = 0;
    if (i < s.size() && (s[i] == '+' || s[i] == '-')) ++i;
    bool cifras = false;
    while (i < s.size() && s[i] >= '0' && s[i] <= '9')
        ++i, cifras = true;
    if (i < s.size() && s[i] == marca) {
        ++i;
        while (i < s.size() && s[i] >= '0' && s[i] <= '9')
            ++i, cifras = true;
    }
    // One flag serves both sides of the separator: digits on either side are enough, but a lone
    // sign or separator is not a number.
    if (!cifras) return false;
    if (i < s.size() && (s[i] == 'E' || s[i] == 'e')) {
        ++i;
        if (i < s.size() && (s[i] == '+' || s[i] == '-')) ++i;
        bool cifrasExp = false;
        while (i < s.size() && s[i] >= '0' && s[i] <= '9')
            ++i, cifrasExp = true;
        if (!cifrasExp) return false;
    }
    // Leftover characters reject the text, as in "12m".
    return i == s.size();
}

// Rango de los tipos: 0 vacío, 1 entero, 2 entero de 32, 3 real de 32, 4 real de 64.
int Rango(TipoValor t) {
    switch (t) {
    case TipoValor::Entero:
        return 1;
    case TipoValor::Largo:
        return 2;
    case TipoValor::Simple:
        return 3;
    case TipoValor::Doble:
        return 4;
    default:
        return 0;
    }
}

template <typename Op> Valor Opera(const Valor& a0, const Valor& b0, Op op) {
    const Valor a = ComoNumerico(a0);
    const Valor b = ComoNumerico(b0);
    const int ra = Rango(a.Tipo());
    const int rb = Rango(b.Tipo());
    if (ra == 0 && rb == 0) return Valor(std::int16_t{0});
    if (ra == 0) return b;
    if (rb == 0) return a;
    const int r = std::max(ra, rb);
    // A 32-bit real has 24 bits of precision and cannot hold every 32-bit integer, 16777217 for
    // one, so this mix is computed in 64 bits.
    const bool largoConSimple = (ra == 2 && rb == 3) || (ra == 3 && rb == 2);
    if (r == 4 || largoConSimple) return Valor(op(a.Numero(), b.Numero()));
    if (r == 3) {
        const float x = op(static_cast<float>(a.Numero()), static_cast<float>(b.Numero()));
        if (std::isinf(x)) return Valor(op(a.Numero(), b.Numero()));
        return Valor(x);
    }
    // Enteros: se opera en 64 bits y se elige el tipo que lo contiene.
    const std::int64_t x = op(static_cast<std::int64_t>(a.Numero()), static_cast<std::int64_t>(b.Numero()));
    if (r == 1 && x >= std::numeric_limits<std::int16_t>::min() &&
        x <= std::numeric_limits<std::int16_t>::max())
        return Valor(static_cast<std::int16_t>(x));
    if (x >= std::numeric_limits<std::int32_t>::min() && x <= std::numeric_limits<std::int32_t>::max())
        return Valor(static_cast<std::int32_t>(x));
    return Valor(op(a.Numero(), b.Numero()));
}

} // namespace

bool TieneNumero(const Valor& v) {
    switch (v.Tipo()) {
    case TipoValor::Nulo:
        return false;
    case TipoValor::Texto:
        // The form alone is not enough, because a well-formed text can carry an exponent too large
        // for a finite real.
        return TextoEsNumero(v.Texto()) && std::isfinite(v.Numero());
    case TipoValor::Simple:
    case TipoValor::Doble:
        return std::isfinite(v.Numero());
    default:
        return true;
    }
}

Valor ComoNumerico(const Valor& v) {
    if (v.EsTexto()) return Valor(v.Numero());
    return v;
}

Valor SumaValores(const Valor& a, const Valor& b) {
    return Opera(a, b, [](auto x, auto y) { return x + y; });
}

Valor ProductoValores(const Valor& a, const Valor& b) {
    return Opera(a, b, [](auto x, auto y) { return x * y; });
}

} // namespace zuv
