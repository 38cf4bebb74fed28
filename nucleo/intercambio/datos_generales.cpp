/*
 * Turns the general data of a Proyecto into rows of name and text, and puts such rows back.
 * FilasDatosGenerales walks the field tables in a fixed order, and AplicaFilaGeneral looks a name
 * up in the same tables, so one table entry serves both directions. TextoValor and LeeValor are
 * the matching pair for Valor fields, with the type letter in front. Reading parses into a local
 * variable first and assigns to the project once the text has been accepted.
 */
#include "nucleo/intercambio/datos_generales.h"

#include <charconv>
#include <cmath>

#include "nucleo/base/texto.h"
#include "nucleo/intercambio/campos.h"
#include "nucleo/proyecto/campos_proyecto.h"

namespace zuv {

namespace {

// The pointer to member lets one entry both read and write its field through p.*c.campo; longitud
// is the length passed to TextoFijo when the text comes back.
struct CampoTexto {
    const char* nombre;
    std::string Proyecto::*campo;
    std::size_t longitud;
};

const CampoTexto kTextos[] = {
    {"Titulo", &Proyecto::Titulo, LongitudTextoCabecera},
    {"Localizacion", &Proyecto::Localizacion, LongitudTextoCabecera},
    {"Autor", &Proyecto::Autor, LongitudTextoCabecera},
    {"Referencia", &Proyecto::Referencia, LongitudTextoCabecera},
};

constexpr const char* kAplica = "Aplica";
constexpr const char* kSeccionDefecto = "SeccionDefecto";
// Sólo el tipo: la cuenta sale de la capa de vértices.
constexpr const char* kNumNodos = "NumNodos";

// Numbers carry "=" after the type letter, so an Entero of 10 gives "E=10"; the remaining types
// reuse the piece format of the "Tipos" column.
std::string TextoValor(const Valor& v) {
    switch (v.Tipo()) {
    case TipoValor::Entero:
        return "E=" + std::to_string(v.ComoEntero());
    case TipoValor::Largo:
        return "L=" + std::to_string(v.ComoLargo());
    case TipoValor::Simple:
        return "S=" + TextoExacto(v.ComoSimple());
    case TipoValor::Doble:
        return "D=" + TextoExacto(v.ComoDoble());
    default:
        return PiezaTipo(v);
    }
}

// The whole text must be consumed: "12x" and " 12" fail, and so does "40000" for a 16-bit integer,
// because from_chars reports it out of range.
template <typename T> bool LeeNumero(const std::string& t, T& v) {
    const auto r = std::from_chars(t.data(), t.data() + t.size(), v);
    return r.ec == std::errc() && r.ptr == t.data() + t.size();
}

bool LeeValor(const std::string& t, Valor& v) {
    if (t.empty()) return false;
    // "E=10" leaves "10"; a text without "=" in second place, such as "E10", leaves an empty
    // remainder that LeeNumero rejects.
    const std::string resto = t.size() > 2 && t[1] == '=' ? t.substr(2) : std::string();
    switch (t[0]) {
    case 'E': {
        std::int16_t n = 0;
        if (!LeeNumero(resto, n)) return false;
        v = Valor(n);
        return true;
    }
    case 'L': {
        std::int32_t n = 0;
        if (!LeeNumero(resto, n)) return false;
        v = Valor(n);
        return true;
    }
    case 'S': {
        float f = 0;
        if (!LeeNumero(resto, f)) return false;
        v = Valor(f);
        return true;
    }
    case 'D': {
        double d = 0;
        if (!LeeNumero(resto, d)) return false;
        v = Valor(d);
        return true;
    }
    default: {
        // V, N y T se escriben como en la columna "Tipos".
        const auto piezas = LeeColumnaTipos(t, 1);
        // Other letters end up here too, so the type is checked again; a text that splits into
        // several pieces comes back as an empty list and is refused.
        if (piezas.size() != 1 || (piezas[0].tipo != 'V' && piezas[0].tipo != 'N' && piezas[0].tipo != 'T'))
            return false;
        v = ValorConPista(std::nullopt, false, piezas[0]);
        return true;
    }
    }
}

} // namespace

std::vector<FilaGeneral> FilasDatosGenerales(const Proyecto& p) {
    std::vector<FilaGeneral> f;
    for (const auto& c : kTextos)
        f.push_back({c.nombre, RecortaDerecha(p.*c.campo)});
    for (const auto& c : CamposRealesProyecto())
        f.push_back({c.nombre, TextoExacto(p.*c.campo)});
    std::string aplica;
    for (const std::int16_t a : p.Aplica)
        aplica += (aplica.empty() ? "" : " ") + std::to_string(a);
    f.push_back({kAplica, aplica});
    f.push_back({kSeccionDefecto, RecortaDerecha(p.SeccionDefecto)});
    for (const auto& c : CamposValorProyecto())
        f.push_back({c.nombre, TextoValor(p.*c.campo)});
    // Types other than Entero are written as "L", so the row holds one of the two letters that
    // AplicaFilaGeneral accepts.
    f.push_back({kNumNodos, p.NumNodos.Tipo() == TipoValor::Entero ? "E" : "L"});
    return f;
}

std::string AplicaFilaGeneral(Proyecto& p, const std::string& campo, const std::string& valor) {
    for (const auto& c : kTextos)
        if (campo == c.nombre) {
            p.*c.campo = TextoFijo(valor, c.longitud);
            return {};
        }
    if (campo == kSeccionDefecto) {
        p.SeccionDefecto = TextoFijo(valor, LongitudNombreSeccion);
        return {};
    }
    for (const auto& c : CamposRealesProyecto())
        if (campo == c.nombre) {
            float f = 0;
            // from_chars also accepts "inf" and "nan" for reals, hence the separate check for a
            // finite value.
            if (!LeeNumero(valor, f) || !std::isfinite(f))
                return "el valor de \"" + campo + "\" no es un número";
            p.*c.campo = f;
            return {};
        }
    for (const auto& c : CamposValorProyecto())
        if (campo == c.nombre) {
            Valor v;
            if (!LeeValor(valor, v)) return "el valor de \"" + campo + "\" no está bien escrito";
            p.*c.campo = std::move(v);
            return {};
        }
    if (campo == kAplica) {
        // Filled apart from p.Aplica, so a list that fails halfway leaves the project as it was.
        std::array<std::int16_t, NumCriterios> a{};
        std::size_t k = 0, i = 0;
        while (i < valor.size()) {
            if (valor[i] == ' ') {
                ++i;
                continue;
            }
            std::size_t fin = valor.find(' ', i);
            if (fin == std::string::npos) fin = valor.size();
            std::int16_t n = 0;
            // The count is checked before the number is stored, so one integer too many is refused
            // instead of written past the array.
            if (k >= a.size() || !LeeNumero(valor.substr(i, fin - i), n))
                return "\"Aplica\" ha de tener doce enteros (1 se aplica, 0 no)";
            a[k++] = n;
            i = fin;
        }
        // Catches the opposite case, a list that ends too soon, including a blank one.
        if (k != a.size()) return "\"Aplica\" ha de tener doce enteros (1 se aplica, 0 no)";
        p.Aplica = a;
        return {};
    }
    if (campo == kNumNodos) {
        if (valor != "E" && valor != "L") return "el tipo de \"NumNodos\" ha de ser E o L";
        // La cuenta la pone quien lee los vértices; aquí sólo su tipo.
        p.NumNodos = valor == "E" ? Valor(std::int16_t{0}) : Valor(std::int32_t{0});
        return {};
    }
    return "campo desconocido \"" + campo + "\"";
}

} // namespace zuv
