// Importación de una red de GeoPackage, GeoJSON o CSV con las capas que escribe la exportación
// (exporta_red.h): vértices, ramales y, si la hay, la de los datos generales.
//
// Se lee todo antes de tocar nada: un dato que no vale rechaza el fichero entero con el fichero,
// la capa, el elemento (o la fila del CSV) y el motivo, y el proyecto queda como estaba.
//
// Los vértices toman la posición de su punto (o de "x" e "y" si no lo tienen). Los ramales toman
// sus vértices de "Desde" y "Hasta"; si éstos están en blanco, de los extremos de su línea, cada
// uno unido al vértice más cercano si está a no más de la tolerancia. Si un ramal tiene las dos
// cosas, han de coincidir. Los resultados que traiga la capa de ramales no se leen: el proyecto
// importado está sin calcular.
#pragma once

#include <cstddef>
#include <string>
#include <vector>

#include "nucleo/proyecto/proyecto.h"

namespace zuv {

struct ErrorImportacion {
    std::string fichero;
    std::string capa;         // vacía si el fallo es del fichero
    std::size_t elemento = 0; // 1..; 0 si el fallo no es de un elemento
    bool filas = false;       // CSV: el elemento es la fila de datos
    bool lineas = false;      // SWMM: el elemento es la línea del fichero
    std::string motivo;
    // "Fichero "...", capa "...", fila 12: motivo."
    std::string Texto() const;
};

// Lee la red de ruta sobre p, que trae los datos de partida (los usuales): los datos generales
// de la capa "proyecto", la red de las otras dos. p sólo cambia si todo se lee bien.
// tolerancia (unidades del plano, >= 0): distancia máxima entre el extremo de una línea y su vértice.
bool ImportaRed(const std::string& ruta, double tolerancia, Proyecto& p, ErrorImportacion& error);

// Un vértice movido en el SIG: con longitudDeLinea, cada ramal con línea cuya longitud difiere de la
// guardada en más de la tolerancia toma la de su línea, y avisos lo cuenta ramal por ramal.
struct OpcionesImportacion {
    double tolerancia = 0;
    bool longitudDeLinea = false;
};
bool ImportaRed(const std::string& ruta, const OpcionesImportacion& opciones, Proyecto& p,
                std::vector<std::string>& avisos, ErrorImportacion& error);

// Mayor número de ramales que guarda el fichero de proyecto (su cuenta es un entero de 16 bits).
constexpr std::size_t MaximoRamales = 32767;
// Números de vértice que admite el programa.
constexpr int VerticeMinimoImportado = 1, VerticeMaximoImportado = 31999;

} // namespace zuv
