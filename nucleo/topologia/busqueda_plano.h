// Búsquedas en el plano (RutGraf): el vértice o el ramal bajo el ratón y el ajuste de un vértice
// nuevo a la línea de los demás. Las tolerancias van en unidades de dibujo u.
#pragma once

#include <vector>

#include "nucleo/topologia/dibujo_plano.h"

namespace zuv {

// Distancia con signo del punto (px, py) a la recta del segmento, y si su proyección cae dentro
// del segmento. Un segmento de menos de 0,001 de largo al cuadrado da la distancia al cuadrado
// al primer punto y fuera.
struct Distancia {
    double d = 0;
    bool dentro = false;
};
Distancia DistanciaASegmento(double x1, double y1, double x2, double y2, double px, double py);

// Los vértices (índices en red.vertices, en el orden de la tabla) dentro del cuadrado de medio
// lado t alrededor de (x, y); los bordes se redondean a números enteros, como en la consulta de
// la tabla.
std::vector<int> VerticesEnCuadro(const RedPlano& red, double x, double y, double t);
// BuscaNodo: el primer vértice a 10u o menos (en el cuadrado), o -1. Si lo hay, x e y pasan a ser
// sus coordenadas.
int BuscaNodo(const RedPlano& red, double& x, double& y, double u);

// AjustaANodos: x toma la x del vértice de x más cercana si está a menos de 4u, y lo mismo la y,
// cada una por su lado. Entre vértices a la misma distancia gana el de número menor.
void AjustaANodos(const RedPlano& red, double& x, double& y, double u);

// BuscaRamal / BuscaRamalEnTabla: el ramal más cercano a menos de 20u cuya proyección cae dentro
// del segmento; a igual distancia, el primero. Índice en red.ramales, o -1.
int BuscaRamal(const RedPlano& red, double x, double y, double u);

} // namespace zuv
