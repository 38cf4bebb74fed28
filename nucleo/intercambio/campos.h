// Campos de las capas de intercambio: los nombres de los datos (los de las tablas Temporal y
// Nodos), los de los resultados (los del informe, con sus unidades) y la columna "Tipos", que
// guarda el tipo de cada Valor y, cuando el formato de texto no lo conserva, su valor exacto.
#pragma once

#include <array>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "nucleo/proyecto/campos_ramal.h"
#include "nucleo/proyecto/proyecto.h"

namespace zuv {

// Nombres de las capas (en GeoPackage) y sufijos de los ficheros (en GeoJSON y CSV).
constexpr const char* CapaVertices = "vertices";
constexpr const char* CapaRamales = "ramales";
constexpr const char* CapaProyecto = "proyecto";

// Campos de la capa de vértices (los de Nodos) y su columna de valores exactos.
constexpr const char* CampoNumeroVertice = "Nombre";
constexpr const char* CampoX = "x";
constexpr const char* CampoY = "y";
constexpr const char* CampoTipos = "Tipos";

// Los trece campos de datos de un ramal son los de ColumnasRamal, con los nombres de Temporal.
constexpr std::size_t NumCamposRamal = ColumnasRamal.size();

// Columnas de resultados: nombre con su unidad, en el orden de MatricesResultados.
constexpr std::size_t NumCamposResultado = 21;
extern const std::array<const char*, NumCamposResultado> CamposResultado;

// Texto más corto que devuelve exactamente el valor ("." como separador).
std::string TextoExacto(double v);
std::string TextoExacto(float v);

// Número que se escribe en una columna numérica para un Valor: nada para vacío, nulo o texto; un
// real de 32 bits se escribe como el real de 64 bits de su texto más corto (0,013 y no
// 0,0130000002682209), que al leerlo con el tipo "S" vuelve a dar el mismo real de 32 bits.
std::optional<double> NumeroDeColumna(const Valor& v);

// Pieza de la columna "Tipos" para un Valor: V vacío, N nulo, E entero de 16 bits, L de 32, S real
// de 32, D real de 64, T texto. Una D lleva detrás "=" y el valor exacto cuando éste necesita más
// de 15 cifras (los formatos de texto de GDAL escriben a veces menos); una T lleva el texto, con
// los blancos, "%" y los caracteres de control en la forma %XX.
std::string PiezaTipo(const Valor& v);
// La columna entera: las piezas separadas por un blanco.
std::string ColumnaTipos(const std::vector<Valor>& valores);

// Lo que dice una pieza de "Tipos" al leer.
struct PistaTipo {
    char tipo = 0;                // 0: sin pista
    std::optional<double> exacto; // para D
    std::string texto;            // para T
};
// Las piezas de una columna "Tipos"; vacía si la columna no tiene exactamente n piezas válidas
// (una columna tocada a mano se ignora: mandan los valores de las demás columnas).
std::vector<PistaTipo> LeeColumnaTipos(std::string_view texto, std::size_t n);

// Valor de un campo numérico leído (nada: en blanco) con la pista de su tipo. La pista sólo se
// aplica si el número cabe en ese tipo sin cambiar; si no, o sin pista, un entero es entero de 16
// o de 32 bits y un real, real de 64 bits. `entero` dice si el número se leyó como entero.
Valor ValorConPista(std::optional<double> numero, bool entero, const PistaTipo& pista);

} // namespace zuv
