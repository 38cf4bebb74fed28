/*
 * Turns what the user types in a branch cell into a typed value or a rejection message, and turns
 * stored values back into text. When reading, the column's class in ColumnasRamal picks the rule;
 * when showing, the type held by the value decides. No state is kept and the column index is used
 * unchecked, so callers must pass a valid one.
 */
#include "nucleo/topologia/columnas_ramal.h"

#include <cmath>

#include "nucleo/base/formato.h"
#include "nucleo/base/numeros.h"
#include "nucleo/base/texto.h"
#include "nucleo/proyecto/proyecto.h"

namespace zuv {

namespace {

std::string Columna(int c) {
    return std::string("La columna \"") + ColumnasRamal[c].titulo + "\"";
}

} // namespace

LecturaCelda LeeCeldaRamal(int columna, const std::string& texto) {
    const ColumnaRamal& c = ColumnasRamal[static_cast<std::size_t>(columna)];
    const std::string limpio = Recorta(texto);
    switch (c.clase) {
    case ClaseColumna::Vertice: {
        if (limpio.empty()) return {std::nullopt, Columna(columna) + " no puede quedar en blanco."};
        const auto n = LeeNumeroCompleto(limpio);
        // The floor test rejects fractions and also NaN, which never equals itself. The range test
        // then keeps the cast to int16_t from overflowing: 31999 is stored, 32000 refused.
        if (!n || *n != std::floor(*n) || *n < VerticeMinimo || *n > VerticeMaximo)
            return {std::nullopt,
                    Columna(columna) + " no admite \"" + limpio +
                        "\": el número de vértice ha de ser un entero mayor que 0 y menor que 32000."};
        return {Valor(static_cast<std::int16_t>(*n)), {}};
    }
    case ClaseColumna::Numero: {
        // Unlike in a vertex column, blank is a valid answer here and is stored as null.
        if (limpio.empty()) return {Valor::Nulo(), {}};
        const auto n = LeeNumeroCompleto(limpio);
        if (!n) return {std::nullopt, Columna(columna) + " no admite \"" + limpio + "\": no es un número."};
        return {Valor(*n), {}};
    }
    case ClaseColumna::Texto: {
        // The untrimmed text is both counted and stored, so surrounding blanks use up part of the
        // limit.
        const std::size_t n = CuentaCaracteres(texto);
        if (n > LongitudNombreSeccion)
            return {std::nullopt, Columna(columna) + " admite " + std::to_string(LongitudNombreSeccion) +
                                      " caracteres y el texto escrito tiene " + std::to_string(n) + "."};
        return {Valor(texto), {}};
    }
    }
    return {std::nullopt, {}};
}

std::string TextoCeldaRamal(int columna, const Valor& v) {
    if (v.EsNulo() || v.EsVacio()) return {};
    if (v.EsTexto()) return columna == ColSeccion ? RecortaDerecha(v.Texto()) : v.Texto();
    switch (v.Tipo()) {
    case TipoValor::Entero:
        return std::to_string(v.ComoEntero());
    case TipoValor::Largo:
        return std::to_string(v.ComoLargo());
    default:
        return TextoRegional(v.Numero());
    }
}

// A missing end shows as a question mark: 12 with a null end gives "(12-?)".
std::string NombreRamal(const Valor& desde, const Valor& hasta) {
    auto t = [](const Valor& v) {
        return v.EsNulo() || v.EsVacio() ? std::string("?") : std::to_string(static_cast<long>(v.Numero()));
    };
    return "(" + t(desde) + "-" + t(hasta) + ")";
}

} // namespace zuv
