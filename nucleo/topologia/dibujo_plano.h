// Dibujo del plano de la red (RutGraf): vértices, flechas de los ramales, la cruz del cursor y el
// redibujo completo. Los tamaños van en unidades de dibujo u (UnidadDibujo), en coordenadas del
// mundo; el lienzo las pasa a píxeles.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "nucleo/topologia/lienzo.h"

namespace zuv {

struct VerticePlano {
    std::int64_t rowid = 0; // fila de Nodos (0 si no viene de la tabla)
    std::int32_t numero = 0;
    double x = 0, y = 0;
};

struct RamalPlano {
    std::optional<std::int32_t> desde, hasta; // vacío: el campo está en blanco
    std::string rotulo;
    Color color = Azul;
    // Índices en RedPlano::vertices de sus dos vértices; -1 si no está.
    int v1 = -1, v2 = -1;
};

// Lo que se dibuja: los vértices y los ramales en el orden de sus tablas.
struct RedPlano {
    std::vector<VerticePlano> vertices;
    std::vector<RamalPlano> ramales;
};

// Los dos vértices de un ramal, si están los dos.
inline bool VerticesDe(const RedPlano& red, const RamalPlano& r, const VerticePlano*& a,
                       const VerticePlano*& b) {
    const auto n = red.vertices.size();
    if (r.v1 < 0 || r.v2 < 0 || static_cast<std::size_t>(r.v1) >= n || static_cast<std::size_t>(r.v2) >= n)
        return false;
    a = &red.vertices[static_cast<std::size_t>(r.v1)];
    b = &red.vertices[static_cast<std::size_t>(r.v2)];
    return true;
}

// Pone v1 y v2 de cada ramal: el primer vértice con cada número, como la búsqueda que recorre
// los vértices desde el primero y para al encontrar los dos.
void EnlazaVertices(RedPlano& red);

// Puntos de la flecha de un ramal: empieza y acaba una unidad antes de cada vértice; la punta
// es un triángulo de 6u de largo (o L - 2u si es más corto) y 3u de ancho.
struct Flecha {
    double Sx, Sy;             // arranque
    double Ex, Ey;             // punta
    double Bx, By;             // centro de la base de la punta
    double P1x, P1y, P2x, P2y; // esquinas de la base
};
// Nada si los dos puntos coinciden (no hay dirección).
std::optional<Flecha> FlechaRamal(double x1, double y1, double x2, double y2, double u);

// Dónde va el número de un vértice respecto de él; abajo a la derecha es el sitio de siempre.
enum class LadoNumero { AbajoDerecha, ArribaDerecha, AbajoIzquierda, ArribaIzquierda };

// El primero de los cuatro lados por el que no sale ningún ramal del vértice (dirs: hacia el otro
// vértice de cada uno, en el mundo): así el número no queda bajo una punta de flecha. Con ramales
// por los cuatro, abajo a la derecha.
LadoNumero LadoLibre(const std::vector<std::pair<double, double>>& dirs);

// Un vértice: disco negro de radio u y su número; abajo a la derecha, con su esquina superior
// izquierda en (x + u/4, y - u/4); en los otros lados, a la misma distancia del vértice.
void DibujaNodo(Lienzo& l, double x, double y, std::int32_t numero,
                LadoNumero lado = LadoNumero::AbajoDerecha);
// Un ramal: la flecha de (x1, y1) a (x2, y2) en su color (cuatro líneas). false si no se puede
// dibujar (vértices que coinciden).
bool DibujaRamal(Lienzo& l, double x1, double y1, double x2, double y2, Color c);

// La cruz del cursor: una línea vertical y otra horizontal por el punto, de lado a lado del marco,
// en verde y en O exclusivo con grosor 1. Recuerda dónde está para quitarla.
struct Cruz {
    bool visible = false;
    double x = 0, y = 0;
};
// borra: la quita; si no, la lleva a (x, y). Deja el lienzo en O exclusivo con grosor 2.
void DibujaCruz(Lienzo& l, Cruz& cruz, double x, double y, bool borra);

// DibujaRed: normaliza la vista al marco del lienzo (la deja corregida en vista), quita la cruz,
// borra y dibuja los ramales (salvo durante un arrastre), sus rótulos en rojo en el punto medio
// y luego los vértices; acaba en O exclusivo. Se salta el ramal sin alguno de sus vértices o con
// los dos en el mismo punto.
void DibujaRed(Lienzo& l, Rectangulo& vista, const RedPlano& red, bool arrastrando, Cruz* cruz = nullptr);

} // namespace zuv
