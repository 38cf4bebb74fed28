// zuv-calculo: las órdenes de intercambio de la red (--exporta-red, --importa-red, --exporta-swmm).
#pragma once

#include <ostream>
#include <string>

#include "app/linea_ordenes.h"

namespace zuv {

// Abre el proyecto orden.ruta y escribe su red en orden.red; en la salida, los ficheros escritos.
int ExportaRedLinea(const OrdenLinea& orden, const std::string& carpeta, Dialogos& dialogos,
                    std::ostream& salida, std::ostream& errores);
// Lee la red de orden.red y escribe el proyecto orden.destino con sus ficheros hermanos vacíos.
int ImportaRedLinea(const OrdenLinea& orden, const std::string& carpeta, std::ostream& errores);
// Abre el proyecto calculado orden.ruta y escribe su fichero de entrada de SWMM en orden.swmm.
int ExportaSwmmLinea(const OrdenLinea& orden, const std::string& carpeta, Dialogos& dialogos,
                     std::ostream& errores);

// La orden de intercambio que pide orden.accion (una de las tres de arriba).
int IntercambioLinea(const OrdenLinea& orden, const std::string& carpeta, Dialogos& dialogos,
                     std::ostream& salida, std::ostream& errores);

} // namespace zuv
