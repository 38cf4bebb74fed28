// Campos del proyecto por su nombre en el modelo, en el orden del fichero de proyecto: los reales
// de 32 bits de los datos generales, los criterios y los valores por defecto, y los cuatro Valor
// por defecto. Los usan los textos que nombran campos (la red en texto, el intercambio de la red).
#pragma once

#include <array>

#include "nucleo/proyecto/proyecto.h"

namespace zuv {

struct CampoRealProyecto {
    const char* nombre;
    float Proyecto::*campo;
};

struct CampoValorProyecto {
    const char* nombre;
    Valor Proyecto::*campo;
};

const std::array<CampoRealProyecto, 33>& CamposRealesProyecto();
const std::array<CampoValorProyecto, 4>& CamposValorProyecto();

} // namespace zuv
