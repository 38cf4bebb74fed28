// Geometría de las secciones del catálogo: área, perímetro mojado, radio hidráulico y ancho de la
// lámina a un calado, y los vectores de 101 puntos que se guardan en el catálogo. Sólo la usa la
// definición de secciones; el cálculo de la red trabaja siempre con los vectores guardados.
// Longitudes en m, áreas en m2.
#pragma once

#include <array>

#include "nucleo/catalogo/seccion.h"
#include "nucleo/catalogo/uniforme.h"

namespace zuv {

constexpr int MaxPuntosAnchos = 20;

using VectorParametrosSeccion = std::array<double, NumParametros + 1>; // p[1..43]
using ListaPuntos = std::array<double, MaxPuntosAnchos + 1>;           // [1..20]

// Parámetros de forma desempaquetados.
struct ParametrosForma {
    double h = 0;     // m: diámetro, alto, o alto desde el andén a la clave en una galería
    double a = 0;     // m: ancho
    double ch = 0;    // m: altura de cartela
    double ca = 0;    // m: anchura de cartela
    double r = 0;     // m: radio de la cuna de una galería
    double n = 0;     // m: altura del cuello de una galería
    int N = 0;        // puntos de una sección por anchos
    ListaPuntos iy{}; // m: alturas sobre la solera
    ListaPuntos ia{}; // m: anchos a esas alturas
};

// Modo 1 desempaqueta p en f; cualquier otro modo empaqueta f en p (sólo los elementos del tipo).
void ParametrosSeccion(int modo, int tipo, VectorParametrosSeccion& p, ParametrosForma& f);

// Área, perímetro mojado y ancho de la lámina de una forma a un calado.
struct Franja {
    double area = 0;      // m2
    double perimetro = 0; // m
    double ancho = 0;     // m
};

struct GeometriaEnCalado {
    double area = 0;      // m2
    double perimetro = 0; // m
    double radio = 0;     // m, área / perímetro (0 sin perímetro)
    double ancho = 0;     // m
};

// Resultado de una sección completa (los significados de SeccionCatalogo).
struct GeometriaSeccion {
    double yMax = 0, yqmax = 0, Ahll = 0, phll = 0, Rhll = 0;
    VectorSeccion yh{}, Ah{}, Arh23{}, bAncho{};
};

GeometriaSeccion CalculaSeccion(int tipo, const VectorParametrosSeccion& p);
GeometriaEnCalado GeometriaCalado(int tipo, const VectorParametrosSeccion& p, double y);

// Círculo de diámetro 1: ángulo central (rad) de la lámina al calado relativo f (0 ≤ f < 1),
// por serie, no por arco coseno.
double AnguloCircular(double f);

struct Segmento {
    double area = 0;   // con diámetro 1
    double angulo = 0; // rad
    double ancho = 0;  // con diámetro 1
};
// Segmento de un círculo de diámetro 1 lleno hasta el calado relativo f.
Segmento SegmentoCircular(double f);

// Parte de un círculo de diámetro D entre los niveles y0 e y (desde su punto más bajo, y0 ≤ y).
Franja FranjaCircular(double D, double y0, double y);
// Banda de alto dh cuyo ancho pasa de b0 abajo a b1 arriba, llena hasta t sobre su fondo.
// El perímetro es el de los dos lados inclinados.
Franja Trapecio(double dh, double b0, double b1, double t);
// Sección por anchos de altura total H con los puntos (iy, ia), 20 entradas.
Franja GeometriaPorAnchos(double H, const ListaPuntos& iy, const ListaPuntos& ia, double y);
Franja GeometriaMarco(double h, double a, double ch, double ca, double y);
Franja GeometriaOvoide(double h, double a, double y);
Franja GeometriaGaleria(double h, double a, double r, double n, double y);

} // namespace zuv
