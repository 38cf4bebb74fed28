// Textos de valores y de ramales que usan los mensajes del cálculo y los informes.
#pragma once

#include <cstdint>
#include <string>

#include "nucleo/base/texto_numero.h"
#include "nucleo/proyecto/proyecto.h"

namespace zuv {

// TextoNumero de un Valor según su tipo; vacío o nulo como 0.
std::string TextoNumero(const Valor& valor);

// Etiqueta "(desde-hasta)" en 12 caracteres y descripción de la sección del ramal.
void EtiquetaRamal(const Proyecto& p, std::int16_t ramal, std::string& etiqueta, std::string& descripcion);

} // namespace zuv
