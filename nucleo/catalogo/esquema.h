// Nombres de las tablas del catálogo y de sus campos de valor, en un solo sitio: el nombre de una
// tabla con acentos se escribe siempre igual (SQLite sólo iguala mayúsculas y minúsculas ASCII).
#pragma once

#include <array>
#include <string>

#include "nucleo/catalogo/seccion.h"
#include "nucleo/proyecto/basedatos.h"

namespace zuv {

struct TablaVector {
    const char* tabla; // con espacios y acentos: se cita entre comillas en SQL
    const char* campo;
    int elementos; // filas que se leen por sección
};

inline constexpr TablaVector VectorParametros{"Vector Parámetros", "Parámetro", NumParametros};
inline constexpr TablaVector VectorCalados{"Vector Calados", "Calado", PuntosSeccion};
inline constexpr TablaVector VectorAreas{"Vector Areas", "Area", PuntosSeccion};
inline constexpr TablaVector VectorArh23{"Vector arh23", "Arh23", PuntosSeccion};
inline constexpr TablaVector VectorAnchos{"Vector Anchos", "ancho", PuntosSeccion};

inline constexpr std::array<TablaVector, 5> TablasVector{VectorParametros, VectorCalados, VectorAreas,
                                                         VectorArh23, VectorAnchos};

// "Nombre" -> "\"Nombre\"": sólo para los identificadores fijos de arriba, nunca para datos.
inline std::string Cita(const char* identificador) {
    return std::string("\"") + identificador + "\"";
}

// Número guardado en una columna; lo que no es un número finito (nulo, texto, NaN) cuenta como 0.
double NumeroGuardado(const Sentencia& s, int columna);

// Enlaza una referencia: como entero si lo es (así se guarda), tal cual si está dañada.
void EnlazaReferencia(Sentencia& s, int i, double ref);

// Crea las tablas del catálogo, la vista TiposSecciones y sus disparadores si faltan.
// Devuelve true cuando la tabla Secciones no existía (catálogo nuevo). No escribe nada si no falta
// nada, así que un catálogo de sólo lectura completo se puede usar.
bool CreaTablasCatalogo(BaseDatos& db);

} // namespace zuv
