// Los trece datos de un ramal, en el orden de la rejilla, de la tabla Temporal y de las capas de
// intercambio: su campo, su título en la rejilla, su etiqueta en el cuadro de un ramal y la matriz
// del proyecto que lo guarda. Todo lo que nombra o recorre los datos de un ramal lee esta tabla.
#pragma once

#include <array>
#include <cstddef>
#include <string>
#include <vector>

#include "nucleo/proyecto/proyecto.h"

namespace zuv {

enum class ClaseColumna { Vertice, Numero, Texto };

struct ColumnaRamal {
    const char* campo;    // en Temporal y en las capas de intercambio
    const char* titulo;   // cabecera de la rejilla
    int ancho;            // en unidades horizontales de la ventana de la rejilla
    const char* etiqueta; // en el cuadro "Datos asociados al ramal"
    ClaseColumna clase;
    std::vector<Valor> Proyecto::*valores; // los que son Valor; nulo en Desde, Hasta y Nombre
};

constexpr int NumColumnasRamal = 13;
constexpr int ColDesde = 0, ColHasta = 1, ColSeccion = 3, ColPendiente = 5;

inline constexpr std::array<ColumnaRamal, NumColumnasRamal> ColumnasRamal = {{
    {"Desde", "Vértice inicial", 800, " nº del vértice inicial", ClaseColumna::Vertice, nullptr},
    {"Hasta", "Vértice final", 800, " nº del vértice final", ClaseColumna::Vertice, nullptr},
    {"Longitud", "Longitud (m)", 910, " Longitud (m)", ClaseColumna::Numero, &Proyecto::Longitud},
    {"Nombre", "Nombre del tipo de sección", 1110, " Nombre del tipo de sección", ClaseColumna::Texto,
     nullptr},
    {"Tamaño", "Tamaño (0 para dimensionar) (m)", 1210, " Tamaño (0 para dimensionar) (m)",
     ClaseColumna::Numero, &Proyecto::Tamano},
    {"Pendiente", "Pendiente (0 para dimensionar) (%)", 1210, " Pendiente  (0 para dimensionar) (%)",
     ClaseColumna::Numero, &Proyecto::Pendiente},
    {"Manning", "Coeficiente de rugosidad de Manning", 1110, " Coeficiente de rugosidad de Manning",
     ClaseColumna::Numero, &Proyecto::Manning},
    {"Superficie", "Superficie vertiente (ha)", 1110, " Superficie de la subcuenca tributaria (ha)",
     ClaseColumna::Numero, &Proyecto::Superficie},
    {"CLC", "Coeficiente de escorrentía. Lluvias cortas", 1110, " Coef. escorrentía para lluvias cortas",
     ClaseColumna::Numero, &Proyecto::CLC},
    {"CLL", "Coeficiente de escorrentía. Lluvias largas", 1110, " Coef.escorrentía lluvias largas",
     ClaseColumna::Numero, &Proyecto::CLL},
    {"Tiempo", "Tiempo de escorrentía superficial (min)", 1110, " Tiempo de escorrentía superficial (min)",
     ClaseColumna::Numero, &Proyecto::Tiempo},
    {"CaudalD", "Caudal de aguas negras domésticas (m3/s)", 1110, " Caudal aguas negras domésticas (m3/s)",
     ClaseColumna::Numero, &Proyecto::CaudalD},
    {"CaudalI", "Caudal de aguas negras industriales (m3/s)", 1110,
     " Caudal aguas negras industriales (m3/s)", ClaseColumna::Numero, &Proyecto::CaudalI},
}};

// Los diez datos que son Valor (todos menos Desde, Hasta y Nombre), en el orden de la tabla: su
// columna en ColumnasRamal y su matriz en el proyecto.
constexpr std::size_t NumValoresRamal = 10;
inline constexpr std::array<int, NumValoresRamal> ColumnasValorRamal = [] {
    std::array<int, NumValoresRamal> r{};
    std::size_t k = 0;
    for (int c = 0; c < NumColumnasRamal; ++c)
        if (ColumnasRamal[static_cast<std::size_t>(c)].valores) r[k++] = c;
    return r;
}();
std::array<std::vector<Valor>*, NumValoresRamal> MatricesValorRamal(Proyecto& p);
std::array<const std::vector<Valor>*, NumValoresRamal> MatricesValorRamal(const Proyecto& p);

// "Desde, Hasta, ...": las trece columnas de Temporal para una sentencia, entre comillas.
std::string ListaColumnasTemporal();

} // namespace zuv
