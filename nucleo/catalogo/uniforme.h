// Consultas de régimen uniforme sobre los vectores guardados de una sección: escala a un tamaño,
// factor de Manning, búsqueda de un valor en la parte creciente de un vector e interpolación.
// Ningún cálculo evalúa la geometría: todo sale de los 101 puntos del catálogo.
#pragma once

#include <array>
#include <cstdint>

#include "nucleo/catalogo/seccion.h"

namespace zuv {

// Vector de 101 puntos indexado desde 1 (el elemento 0 existe y no se usa).
using VectorSeccion = std::array<double, PuntosSeccion + 1>;

// Resultado de BuscaEnVector: el valor está entre v[indice] y v[indice + 1], a la fracción dada.
struct PosicionVector {
    std::int16_t indice = 1;   // 1..100
    double fraccion = 0;       // 0..1
    std::int16_t desborde = 0; // 1: el valor supera el del calado de caudal máximo
};

// Índice del punto que se toma como calado de caudal máximo: el entero más cercano a
// 100 · yqmax / yMax + 0,5, los medios al par. Se queda dentro de 1..101 (los puntos del
// vector) cuando los datos están dañados, y es 1 cuando yMax es 0.
std::int16_t IndiceCaudalMaximo(double yqmax, double yMax);

// Sitúa `valor` en la parte creciente de v (1..101), por debajo del calado de caudal máximo.
// yMax e yqmax pueden ir escalados o no: sólo cuenta su cociente.
PosicionVector BuscaEnVector(double valor, double yMax, double yqmax, const VectorSeccion& v);

// v[indice] + (v[indice + 1] − v[indice]) · fraccion, en doble precisión como toda la hidráulica.
// Un índice fuera de 1..100 no lee fuera del vector: se toma el punto extremo.
double Interpola(const VectorSeccion& v, int indice, double fraccion);

// Factor de escala k = D / yMax de un conducto de tamaño D (m). 0 si la sección no tiene altura.
double FactorEscala(double tamano, double yMax);

// Factor de Manning K = k^(8/3) · √J / n, con la pendiente J en tanto por uno. 0 cuando n no es
// positivo o J o k son negativos: no hay caudal que calcular.
double FactorManning(double k, double pendiente, double manning);

// Curva de caudales Q[i] = K · Arh23[i] (m3/s) de la sección escalada: el caudal uniforme con el
// agua al calado k · yh[i]. Q[101] es el caudal a sección llena; el mayor, la capacidad.
VectorSeccion CurvaCaudales(const SeccionCatalogo& s, double K);

} // namespace zuv
