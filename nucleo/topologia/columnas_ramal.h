// Las trece columnas de un ramal en la tabla de trabajo Temporal: su campo, su título en la
// rejilla y su etiqueta en el cuadro de un ramal, y cómo se lee lo que el usuario escribe en ellas.
#pragma once

#include <array>
#include <optional>
#include <string>

#include "nucleo/proyecto/valor.h"

namespace zuv {

enum class ClaseColumna { Vertice, Numero, Texto };

struct ColumnaRamal {
    const char* campo;    // en Temporal
    const char* titulo;   // cabecera de la rejilla
    int ancho;            // en unidades horizontales de la ventana de la rejilla
    const char* etiqueta; // en el cuadro "Datos asociados al ramal"
    ClaseColumna clase;
};

constexpr int NumColumnasRamal = 13;
constexpr int ColDesde = 0, ColHasta = 1, ColSeccion = 3, ColPendiente = 5;
// Los números de vértice válidos.
constexpr int VerticeMinimo = 1, VerticeMaximo = 31999;

extern const std::array<ColumnaRamal, NumColumnasRamal> ColumnasRamal;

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
