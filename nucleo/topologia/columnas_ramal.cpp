#include "nucleo/topologia/columnas_ramal.h"

#include <cmath>

#include "nucleo/base/formato.h"
#include "nucleo/base/numeros.h"
#include "nucleo/base/texto.h"
#include "nucleo/proyecto/proyecto.h"

namespace zuv {

const std::array<ColumnaRamal, NumColumnasRamal> ColumnasRamal = {{
    {"Desde", "Vértice inicial", 800, " nº del vértice inicial", ClaseColumna::Vertice},
    {"Hasta", "Vértice final", 800, " nº del vértice final", ClaseColumna::Vertice},
    {"Longitud", "Longitud (m)", 910, " Longitud (m)", ClaseColumna::Numero},
    {"Nombre", "Nombre del tipo de sección", 1110, " Nombre del tipo de sección", ClaseColumna::Texto},
    {"Tamaño", "Tamaño (0 para dimensionar) (m)", 1210, " Tamaño (0 para dimensionar) (m)",
     ClaseColumna::Numero},
    {"Pendiente", "Pendiente (0 para dimensionar) (%)", 1210, " Pendiente  (0 para dimensionar) (%)",
     ClaseColumna::Numero},
    {"Manning", "Coeficiente de rugosidad de Manning", 1110, " Coeficiente de rugosidad de Manning",
     ClaseColumna::Numero},
    {"Superficie", "Superficie vertiente (ha)", 1110, " Superficie de la subcuenca tributaria (ha)",
     ClaseColumna::Numero},
    {"CLC", "Coeficiente de escorrentía. Lluvias cortas", 1110, " Coef. escorrentía para lluvias cortas",
     ClaseColumna::Numero},
    {"CLL", "Coeficiente de escorrentía. Lluvias largas", 1110, " Coef.escorrentía lluvias largas",
     ClaseColumna::Numero},
    {"Tiempo", "Tiempo de escorrentía superficial (min)", 1110, " Tiempo de escorrentía superficial (min)",
     ClaseColumna::Numero},
    {"CaudalD", "Caudal de aguas negras domésticas (m3/s)", 1110, " Caudal aguas negras domésticas (m3/s)",
     ClaseColumna::Numero},
    {"CaudalI", "Caudal de aguas negras industriales (m3/s)", 1110,
     " Caudal aguas negras industriales (m3/s)", ClaseColumna::Numero},
}};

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
        if (!n || *n != std::floor(*n) || *n < VerticeMinimo || *n > VerticeMaximo)
            return {std::nullopt,
                    Columna(columna) + " no admite \"" + limpio +
                        "\": el número de vértice ha de ser un entero mayor que 0 y menor que 32000."};
        return {Valor(static_cast<std::int16_t>(*n)), {}};
    }
    case ClaseColumna::Numero: {
        if (limpio.empty()) return {Valor::Nulo(), {}};
        const auto n = LeeNumeroCompleto(limpio);
        if (!n) return {std::nullopt, Columna(columna) + " no admite \"" + limpio + "\": no es un número."};
        return {Valor(*n), {}};
    }
    case ClaseColumna::Texto: {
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

std::string NombreRamal(const Valor& desde, const Valor& hasta) {
    auto t = [](const Valor& v) {
        return v.EsNulo() || v.EsVacio() ? std::string("?") : std::to_string(static_cast<long>(v.Numero()));
    };
    return "(" + t(desde) + "-" + t(hasta) + ")";
}

} // namespace zuv
