// El colector desde la línea de órdenes: zuv-calculo --colector --caudal Q [--seccion NOMBRE]
// [--tamano D] [--pendiente J] [--manning n] [--informe FICHERO|-]. Mismo cálculo e informe que la
// ventana; los números se escriben como en sus cajas.
#pragma once

#include <ostream>
#include <string>
#include <vector>

#include "colector/textos_colector.h"

namespace zuv {

// Códigos de salida propios.
constexpr int SalidaColectorExceso = 1;
constexpr int SalidaColectorSinSeccion = 2;

struct OpcionesColector {
    CajasColector cajas;     // como si se hubieran tecleado; vacías toman su valor por defecto
    bool hayCaudal = false;
    std::string informe;     // vacío: "Dimen.txt" en la carpeta del programa; "-": la salida
};

// Reconoce una opción del colector en args[i] (y su valor en args[i + 1]); avanza i. Devuelve false
// si args[i] no es una de ellas; deja en error el texto de un valor que falta.
bool LeeOpcionColector(const std::vector<std::string>& args, std::size_t& i, OpcionesColector& o,
                       std::string& error);

// Calcula e informa. Devuelve 0, SalidaColectorExceso o SalidaColectorSinSeccion; `fallo` recibe
// la causa de un error de fichero o de base de datos (y entonces se devuelve -1).
int EjecutaColector(const OpcionesColector& o, const std::string& dirAplicacion, const std::string& rutaCatalogo,
                    std::ostream& salida, std::ostream& errores, std::string& fallo);

} // namespace zuv
