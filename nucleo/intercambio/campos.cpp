/*
 * Carries typed values through a numeric column plus a text of type hints, so that they can be
 * rebuilt with their type. On the way out, NumeroDeColumna gives the number and ColumnaTipos the
 * hints, one piece per value in the same order. On the way back, LeeColumnaTipos parses the hints
 * and ValorConPista joins a hint with the number read. When a number is present and disagrees with
 * its hint, the number prevails, so a hint restores type and lost digits but does not bring back
 * an old value. The titles of the result columns are kept here too.
 */
#include "nucleo/intercambio/campos.h"

#include <charconv>
#include <cmath>
#include <limits>

#include "nucleo/proyecto/resultados.h"

namespace zuv {

// Los títulos del informe de resultados; los dos que el informe no muestra (la velocidad a caudal
// máximo y la punta pluvial sin coeficiente) se nombran de la misma manera.
const std::array<const char*, NumCamposResultado> CamposResultado = {
    "Longitud recorrido (m)",
    "Superf. vertiente (ha)",
    "Coef. desigual reparto",
    "Q máximo (m3/s)",
    "V para Q máximo (m/s)",
    "Q sección llena (m3/s)",
    "V sección llena (m/s)",
    "V para Qll/10 (m/s)",
    "V para Qll/100 (m/s)",
    "Negras domésticas (m3/s)",
    "Negras industriales (m3/s)",
    "Negras total medio (m3/s)",
    "Negras total punta (m3/s)",
    "Aguas negras punta V (m/s)",
    "Aguas negras punta Llenado (%)",
    "Aguas pluviales máximo + negras medio Q (m3/s)",
    "Aguas pluviales máximo + negras medio V (m/s)",
    "Aguas pluviales máximo + negras medio Llenado (%)",
    "Q pluvial máximo (m3/s)",
    "Duración lluvia para el Qmax (min)",
    "Tiempo en el que se produce Qmax (min)",
};

// to_chars gives the shortest text that reads back to the same value, independent of the locale.
// It adds no final null, hence the length taken from r.ptr.
std::string TextoExacto(double v) {
    char b[40];
    const auto r = std::to_chars(b, b + sizeof b, v);
    return std::string(b, r.ptr);
}

// A float needs its own overload: 0.1f gives "0.1" here, while widened to double first it would
// give "0.10000000149011612".
std::string TextoExacto(float v) {
    char b[40];
    const auto r = std::to_chars(b, b + sizeof b, v);
    return std::string(b, r.ptr);
}

namespace {

double LeeExacto(std::string_view t, bool& ok) {
    double v = 0;
    const auto r = std::from_chars(t.data(), t.data() + t.size(), v);
    // The whole text must be used, so "1.5x" fails, and infinity and NaN are refused too.
    ok = r.ec == std::errc() && r.ptr == t.data() + t.size() && std::isfinite(v);
    return v;
}

// Cifras significativas del texto más corto de v.
int CifrasSignificativas(double v) {
    const std::string t = TextoExacto(v);
    int cifras = 0;
    bool empezado = false;
    for (const char c : t) {
        if (c == 'e' || c == 'E') break;
        if (c < '0' || c > '9') continue;
        if (c != '0') empezado = true;
        if (empezado) ++cifras;
    }
    // Los ceros finales de un entero ("1e+20" no los tiene; "100" sí) no cuentan.
    std::size_t fin = t.find_first_of("eE");
    if (fin == std::string::npos) fin = t.size();
    // Only without a decimal point can final zeros be mere place holders: "1200" counts 4 digits
    // and ends with 2. The test cifras > 1 keeps at least one digit once one has been counted.
    if (t.find('.') == std::string::npos)
        for (std::size_t i = fin; i > 0 && t[i - 1] == '0' && cifras > 1; --i)
            --cifras;
    return cifras;
}

// NaN fails the comparison with floor and infinity fails the range, so the casts made after this
// test stay within the type.
bool Entero16(double v) {
    return v == std::floor(v) && v >= -32768.0 && v <= 32767.0;
}
bool Entero32(double v) {
    return v == std::floor(v) && v >= -2147483648.0 && v <= 2147483647.0;
}

char HexDigito(int n) {
    return static_cast<char>(n < 10 ? '0' + n : 'A' + n - 10);
}

int ValorHex(char c) {
    if (c >= '0' && c <= '9') return c - '0';
    if (c >= 'A' && c <= 'F') return c - 'A' + 10;
    if (c >= 'a' && c <= 'f') return c - 'a' + 10;
    return -1;
}

std::string CodificaTexto(std::string_view t) {
    std::string r;
    for (const char c : t) {
        const auto u = static_cast<unsigned char>(c);
        // Spaces separate the pieces and % marks an escape, so both must be encoded: "a b%"
        // becomes "a%20b%25". Going through unsigned char keeps UTF-8 bytes above 0x7F out of the
        // first test, and they pass unchanged.
        if (u <= 0x20 || u == 0x7F || c == '%') {
            r += '%';
            r += HexDigito(u >> 4);
            r += HexDigito(u & 15);
        } else {
            r += c;
        }
    }
    return r;
}

bool DecodificaTexto(std::string_view t, std::string& r) {
    r.clear();
    for (std::size_t i = 0; i < t.size(); ++i) {
        if (t[i] != '%') {
            r += t[i];
            continue;
        }
        if (i + 2 >= t.size()) return false;
        const int a = ValorHex(t[i + 1]), b = ValorHex(t[i + 2]);
        if (a < 0 || b < 0) return false;
        r += static_cast<char>(a * 16 + b);
        i += 2;
    }
    return true;
}

// Relative comparison wide enough for a number rounded to 15 digits: 0.333333333333333 and
// 0.3333333333333333 differ by about 3e-16, with about 3e-14 allowed. Zero is near only to zero.
bool Cercanos(double a, double b) {
    if (a == b) return true;
    return std::fabs(a - b) <= 1e-13 * std::max(std::fabs(a), std::fabs(b));
}

} // namespace

std::optional<double> NumeroDeColumna(const Valor& v) {
    switch (v.Tipo()) {
    case TipoValor::Entero:
        return static_cast<double>(v.ComoEntero());
    case TipoValor::Largo:
        return static_cast<double>(v.ComoLargo());
    case TipoValor::Doble:
        if (!std::isfinite(v.ComoDoble())) return std::nullopt;
        return v.ComoDoble();
    case TipoValor::Simple: {
        const float f = v.ComoSimple();
        if (!std::isfinite(f)) return std::nullopt;
        bool ok = false;
        const double d = LeeExacto(TextoExacto(f), ok);
        // Casi siempre el real de 64 bits del texto vuelve al mismo de 32; si no, el valor tal cual.
        if (ok && static_cast<float>(d) == f) return d;
        return static_cast<double>(f);
    }
    default:
        return std::nullopt;
    }
}

std::string PiezaTipo(const Valor& v) {
    switch (v.Tipo()) {
    case TipoValor::Vacio:
        return "V";
    case TipoValor::Nulo:
        return "N";
    case TipoValor::Entero:
        return "E";
    case TipoValor::Largo:
        return "L";
    case TipoValor::Simple:
        // Un real no finito no cabe en la columna: se guarda aquí.
        return std::isfinite(v.ComoSimple()) ? "S" : "S=" + TextoExacto(v.ComoSimple());
    // Up to 15 significant digits the letter alone is enough; 1/3 needs 16, so its text is added
    // after D=.
    case TipoValor::Doble:
        // El -0 tampoco lo guardan todos los formatos (SQLite lo escribe 0).
        if (!std::isfinite(v.ComoDoble()) || CifrasSignificativas(v.ComoDoble()) > 15 ||
            (v.ComoDoble() == 0 && std::signbit(v.ComoDoble())))
            return "D=" + TextoExacto(v.ComoDoble());
        return "D";
    case TipoValor::Texto:
        return "T" + CodificaTexto(v.Texto());
    }
    return "N";
}

std::string ColumnaTipos(const std::vector<Valor>& valores) {
    std::string r;
    for (const Valor& v : valores) {
        if (!r.empty()) r += ' ';
        r += PiezaTipo(v);
    }
    return r;
}

// All or nothing: an unknown letter, a malformed piece or a count other than n gives an empty
// vector, so hints are not applied to the wrong values. With n above 0, empty therefore means that
// there are no usable hints.
std::vector<PistaTipo> LeeColumnaTipos(std::string_view texto, std::size_t n) {
    std::vector<PistaTipo> r;
    std::size_t i = 0;
    while (i < texto.size()) {
        while (i < texto.size() && texto[i] == ' ')
            ++i;
        if (i >= texto.size()) break;
        std::size_t fin = texto.find(' ', i);
        if (fin == std::string_view::npos) fin = texto.size();
        const std::string_view pieza = texto.substr(i, fin - i);
        i = fin;
        if (r.size() >= n) return {};
        PistaTipo p;
        p.tipo = pieza[0];
        const std::string_view resto = pieza.substr(1);
        switch (p.tipo) {
        case 'V':
        case 'N':
        case 'E':
        case 'L':
            if (!resto.empty()) return {};
            break;
        case 'S':
        case 'D':
            if (!resto.empty()) {
                if (resto[0] != '=') return {};
                const std::string_view t = resto.substr(1);
                double v = 0;
                const auto res = std::from_chars(t.data(), t.data() + t.size(), v);
                if (res.ec != std::errc() || res.ptr != t.data() + t.size()) {
                    // from_chars no lee "inf" ni "nan" con signo en todas las versiones: se miran aparte.
                    if (t == "inf")
                        v = std::numeric_limits<double>::infinity();
                    else if (t == "-inf")
                        v = -std::numeric_limits<double>::infinity();
                    else if (t == "nan" || t == "-nan")
                        v = std::numeric_limits<double>::quiet_NaN();
                    else
                        return {};
                }
                p.exacto = v;
            }
            break;
        case 'T':
            if (!DecodificaTexto(resto, p.texto)) return {};
            break;
        default:
            return {};
        }
        r.push_back(std::move(p));
    }
    if (r.size() != n) return {};
    return r;
}

Valor ValorConPista(std::optional<double> numero, bool entero, const PistaTipo& pista) {
    // With a blank column the hint can still supply an empty value, a text or a non-finite real,
    // which have no number. A finite exact value is not restored: the blank prevails and the
    // result is null.
    if (!numero) {
        switch (pista.tipo) {
        case 'V':
            return Valor();
        case 'T':
            return Valor(pista.texto);
        case 'S':
            if (pista.exacto && !std::isfinite(*pista.exacto))
                return Valor(static_cast<float>(*pista.exacto));
            return Valor::Nulo();
        case 'D':
            if (pista.exacto && !std::isfinite(*pista.exacto)) return Valor(*pista.exacto);
            return Valor::Nulo();
        default:
            return Valor::Nulo();
        }
    }
    const double v = *numero;
    switch (pista.tipo) {
    case 'E':
        if (Entero16(v)) return Valor(static_cast<std::int16_t>(v));
        break;
    case 'L':
        if (Entero32(v)) return Valor(static_cast<std::int32_t>(v));
        break;
    case 'S': {
        const float f = static_cast<float>(v);
        // Accepts v if the float equals it or if the float's shortest text does. 0.1 returns as
        // float; 0.123456789 does not, because its float reads 0.12345679, so it goes on as a
        // double and keeps its digits.
        if (std::isfinite(f) && (static_cast<double>(f) == v || NumeroDeColumna(Valor(f)) == v))
            return Valor(f);
        break;
    }
    case 'D':
        // The hint gives back digits the column rounded off; if the two are not close, the number
        // in the column stands.
        if (pista.exacto && std::isfinite(*pista.exacto) && Cercanos(v, *pista.exacto))
            return Valor(*pista.exacto);
        return Valor(v);
    default:
        break;
    }
    // Reached when the hint does not fit the number. An integer column takes the smallest type
    // that holds it: 40000 with hint E becomes 32 bits.
    if (entero) {
        if (Entero16(v)) return Valor(static_cast<std::int16_t>(v));
        if (Entero32(v)) return Valor(static_cast<std::int32_t>(v));
    }
    return Valor(v);
}

} // namespace zuv
