// Cómo se lee lo que el usuario escribe en las trece columnas de un ramal (ColumnasRamal) y cómo
// se muestra lo que guardan.
#pragma once

#include <array>
#include <optional>
#include <string>

#include "nucleo/proyecto/campos_ramal.h"
#include "nucleo/proyecto/valor.h"

namespace zuv {

// Los números de vértice válidos.
constexpr int VerticeMinimo = 1, VerticeMaximo = 31999;

// Lo que queda de un texto escrito en una celda: el valor que se guarda o el motivo del rechazo.
struct LecturaCelda {
    std::optional<Valor> valor;
    std::string error; // texto del mensaje cuando no hay valor
};

// Un vértice ha de ser un entero de 1 a 31999; un número, un número o nada (nulo); un nombre de
// sección, hasta 50 caracteres.
LecturaCelda LeeCeldaRamal(int columna, const std::string& texto);

// Texto de una celda: los números en la forma regional, el nombre sin blancos detrás, nada si es nulo.
std::string TextoCeldaRamal(int columna, const Valor& v);

// "(desde-hasta)", como se nombra un ramal en las órdenes de deshacer.
std::string NombreRamal(const Valor& desde, const Valor& hasta);

} // namespace zuv
