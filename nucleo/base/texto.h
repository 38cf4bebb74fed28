// Textos: conversión entre UTF-8 (dentro del programa) y Windows-1252 (en todos los ficheros),
// y los textos fijos de N caracteres.
#pragma once

#include <cstddef>
#include <string>
#include <string_view>

namespace zuv {

// UTF-8 -> Windows-1252; el carácter que no existe en 1252 se escribe "?".
std::string A1252(std::string_view utf8);
// Lo mismo, añadido al final de out.
void AnadeA1252(std::string_view utf8, std::string& out);
// Windows-1252 -> UTF-8; los cinco códigos sin carácter (81, 8D, 8F, 90, 9D) pasan a U+0081.. tal cual.
std::string De1252(std::string_view cp1252);
// El carácter (punto de código) de un byte de Windows-1252, con la misma regla.
char32_t PuntoCodigoDe1252(unsigned char b);

// Número de caracteres (puntos de código) de un texto UTF-8.
std::size_t CuentaCaracteres(std::string_view utf8);
// Los primeros n caracteres de un texto UTF-8.
std::string PrimerosCaracteres(std::string_view utf8, std::size_t n);

// Texto fijo de n caracteres: se rellena con blancos a la derecha o se corta.
std::string TextoFijo(std::string_view utf8, std::size_t n);

// Sin blancos al principio ni al final.
std::string Recorta(std::string_view texto);
std::string RecortaDerecha(std::string_view texto);

// Mayúsculas de las letras ASCII y de las de Latin-1 (á -> Á, ñ -> Ñ ...).
std::string Mayusculas(std::string_view utf8);

} // namespace zuv
