// El colector desde la línea de órdenes: zuv-calculo --colector --caudal Q [--seccion NOMBRE]
// [--tamano D] [--pendiente J] [--manning n] [--informe FICHERO|-]. Mismo cálculo e informe que la
// ventana; los números se escriben como en sus cajas.
#pragma once

#include <ostream>
#include <string>

#include "nucleo/colector/textos_colector.h"

namespace zuv {

// Códigos de salida propios.
constexpr int SalidaColectorExceso = 1;
constexpr int SalidaColectorSinSeccion = 2;
// Fallos que no son del cálculo (EjecutaColector los devuelve con su causa en `fallo`).
constexpr int FalloColectorInforme = -1;  // el informe no se puede escribir
constexpr int FalloColectorCatalogo = -2; // el catálogo no se puede abrir o leer

struct OpcionesColector {
    CajasColector cajas; // como si se hubieran tecleado; vacías toman su valor por defecto
    bool hayCaudal = false;
    std::string informe; // vacío: "Dimen.txt" en la carpeta del programa; "-": la salida
};

// Opciones que toman un valor: --caudal, --seccion, --tamano, --pendiente, --manning, --informe.
bool EsOpcionColector(const std::string& opcion);
// Guarda el valor de una de esas opciones.
void FijaOpcionColector(OpcionesColector& o, const std::string& opcion, const std::string& valor);

// Calcula e informa: en la salida, las cajas y los diez valores como quedan en la ventana (o el
// informe, con "--informe -"); los mensajes de error, en errores. Devuelve 0,
// SalidaColectorExceso, SalidaColectorSinSeccion o uno de los fallos, con su causa en `fallo`.
int EjecutaColector(const OpcionesColector& o, const std::string& dirAplicacion,
                    const std::string& rutaCatalogo, std::ostream& salida, std::ostream& errores,
                    std::string& fallo);

} // namespace zuv
