// Textos de números y de ramales que usan los mensajes del cálculo y los informes.
#pragma once

#include <cstdint>
#include <string>

#include "proyecto/proyecto.h"

namespace zuv {

// Texto de un número dentro de un mensaje: un blanco delante si no es negativo, "." como
// separador, sin cero delante del separador (0.4 -> " .4"), el texto más corto que devuelve el
// valor con 7 cifras (32 bits) o 15 (64 bits), forma exponencial para magnitudes extremas.
std::string TextoNumero(float valor);
std::string TextoNumero(double valor);
std::string TextoNumero(std::int16_t valor);
std::string TextoNumero(std::int32_t valor);
std::string TextoNumero(const Valor& valor); // según su tipo; vacío o nulo como 0

// Los últimos `ancho` caracteres de `ancho` blancos seguidos del texto.
std::string AlineaDerecha(const std::string& texto, std::int16_t ancho);

// Texto decimal de n sin blancos.
std::string TextoEntero(std::int32_t n);

// Etiqueta "(desde-hasta)" en 12 caracteres y descripción de la sección del ramal.
void EtiquetaRamal(const Proyecto& p, std::int16_t ramal, std::string& etiqueta, std::string& descripcion);

} // namespace zuv
