// Fichero de entrada de SWMM 5 (.inp) de una red calculada, para comprobarla con onda dinámica:
//  - nudos (JUNCTIONS) en los vértices, con la cota de solera que sale de las pendientes desde el
//    desagüe (cota 0), y vertido libre (OUTFALLS) en el desagüe;
//  - conductos (CONDUITS) con su longitud, su Manning y las cotas de solera de sus extremos
//    (LINK_OFFSETS ELEVATION), y su sección (XSECTIONS): CIRCULAR, EGG para el ovoide de proporción
//    normal (alto = 1,5 ancho), RECT_CLOSED para el marco sin cartabones y CUSTOM con una curva
//    de forma (CURVES, SHAPE) de los 101 anchos del catálogo para todas las demás;
//  - en el vértice inicial de cada ramal, el hidrograma de su subcuenca para la duración de
//    lluvia pésima del ramal (INFLOWS y TIMESERIES, horas y m3/s) y el caudal medio de aguas
//    negras como caudal de tiempo seco (DWF);
//  - opciones de un cálculo de onda dinámica (DYNWAVE) que cubre la lluvia y el paso de los
//    peores hidrogramas por la red.
// Números con "." y textos en Windows-1252; líneas con CR LF.
#pragma once

#include <string>

#include "nucleo/proyecto/basedatos.h"
#include "nucleo/proyecto/proyecto.h"

namespace zuv {

enum class FalloSwmm {
    Ninguno,
    Datos,     // sin resultados válidos, una sección que no está en el catálogo, hidrogramas que no son
    Escritura, // el fichero no se puede escribir
};

// rutaHidrogramas: el fichero .HID del cálculo (la copia de trabajo TMP.HID del proyecto abierto).
// Con un fallo deja el motivo en error y no escribe nada.
FalloSwmm ExportaSwmm(const Proyecto& p, BaseDatos& catalogo, const std::string& rutaHidrogramas,
                      const std::string& ruta, std::string& error);

} // namespace zuv
