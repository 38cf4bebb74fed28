// Bloque de celdas como texto separado por tabuladores: lo que copia y pega una hoja de cálculo
// (una fila por línea, las celdas separadas por tabuladores). Lo usa la rejilla de ramales.
#pragma once

#include <cstddef>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace zuv {

using BloqueCeldas = std::vector<std::vector<std::string>>;

// Más filas o columnas que éstas no caben en ninguna rejilla: un portapapeles con otra cosa.
constexpr std::size_t MaxFilasBloque = 100000, MaxColumnasBloque = 64;

// El bloque del texto: acepta fines de línea CR LF, LF o CR; la última línea vacía (el fin de
// línea del final) no es una fila, ni los espacios de los lados parte de una celda. Nada si pasa
// de los máximos o no hay ninguna celda.
std::optional<BloqueCeldas> LeeBloque(std::string_view texto);

// El texto del bloque: celdas separadas por tabuladores y cada fila acabada en CR LF.
std::string EscribeBloque(const BloqueCeldas& bloque);

} // namespace zuv
