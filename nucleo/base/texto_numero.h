// Texto de un número dentro de los mensajes del cálculo, del registro y de las ventanas (siempre
// con "." como separador, sea cual sea el de la configuración regional) y su ajuste a un campo.
#pragma once

#include <cstdint>
#include <string>

namespace zuv {

// Un blanco delante si no es negativo, "." como separador, sin cero delante del separador
// (0.4 -> " .4"), el texto más corto que devuelve el valor con 7 cifras (32 bits) o 15 (64 bits),
// forma exponencial para magnitudes extremas.
std::string TextoNumero(float valor);
std::string TextoNumero(double valor);
std::string TextoNumero(std::int16_t valor);
std::string TextoNumero(std::int32_t valor);

// Los últimos `ancho` caracteres de `ancho` blancos seguidos del texto.
std::string AlineaDerecha(const std::string& texto, std::int16_t ancho);

// Texto decimal de n sin blancos.
std::string TextoEntero(std::int32_t n);

} // namespace zuv
