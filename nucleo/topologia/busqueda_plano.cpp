/*
 * Finds what lies near a point of the plan by scanning the vertices or branches in order. Vertex
 * searches use a square with rounded borders, while branch searches use the perpendicular distance
 * to the segment. BuscaNodo and AjustaANodos write the adjusted coordinates back into x and y;
 * when nothing is near enough they leave them as they were.
 */
#include "nucleo/topologia/busqueda_plano.h"

#include <cmath>
#include <limits>

#include "nucleo/base/numeros.h"

namespace zuv {

Distancia DistanciaASegmento(double x1, double y1, double x2, double y2, double px, double py) {
    const double dx = x2 - x1, dy = y2 - y1;
    const double g = dx * dx + dy * dy;
    if (g < 0.001) return {(px - x1) * (px - x1) + (py - y1) * (py - y1), false};
    // Position of the projection along the segment, 0 at the first point and 1 at the second. From
    // (0, 0) to (10, 0), the point (3, 4) gives t = 0.3 and a distance of -4.
    const double t = ((px - x1) * dx + (py - y1) * dy) / g;
    return {((px - x1) * dy - (py - y1) * dx) / std::sqrt(g), t >= 0 && t <= 1};
}

namespace {

// El cuadrado de la consulta de la tabla: bordes en números enteros (medios al par).
struct Cuadro {
    double xlo, xhi, ylo, yhi;
    // The centre is rounded first and each border afterwards: x = 10.4 with t = 2.5 gives 10, then
    // 7.5 and 12.5, so the borders are 8 and 12.
    Cuadro(double x, double y, double t)
        : xlo(EnteroCercano(EnteroCercano(x) - t)), xhi(EnteroCercano(EnteroCercano(x) + t)),
          ylo(EnteroCercano(EnteroCercano(y) - t)), yhi(EnteroCercano(EnteroCercano(y) + t)) {}
    bool Contiene(const VerticePlano& v) const {
        return v.x <= xhi && v.x >= xlo && v.y <= yhi && v.y >= ylo;
    }
};

} // namespace

std::vector<int> VerticesEnCuadro(const RedPlano& red, double x, double y, double t) {
    const Cuadro c(x, y, t);
    std::vector<int> dentro;
    for (std::size_t i = 0; i < red.vertices.size(); ++i)
        if (c.Contiene(red.vertices[i])) dentro.push_back(static_cast<int>(i));
    return dentro;
}

int BuscaNodo(const RedPlano& red, double& x, double& y, double u) {
    const Cuadro c(x, y, 10 * u);
    for (std::size_t i = 0; i < red.vertices.size(); ++i) {
        const VerticePlano& v = red.vertices[i];
        if (c.Contiene(v)) {
            x = v.x;
            y = v.y;
            return static_cast<int>(i);
        }
    }
    return -1;
}

void AjustaANodos(const RedPlano& red, double& x, double& y, double u) {
    if (red.vertices.empty()) return;
    // En el orden de los números: el primero empieza y otro sólo lo sustituye si está más cerca.
    const VerticePlano* cx = nullptr;
    const VerticePlano* cy = nullptr;
    double dx = 0, dy = 0;
    for (const VerticePlano& v : red.vertices) {
        const double ex = std::abs(v.x - x), ey = std::abs(v.y - y);
        if (!cx || ex < dx || (ex == dx && v.numero < cx->numero)) {
            cx = &v;
            dx = ex;
        }
        if (!cy || ey < dy || (ey == dy && v.numero < cy->numero)) {
            cy = &v;
            dy = ey;
        }
    }
    // Each axis may follow a different vertex: with u = 1, the point (10, 20) and vertices (12,
    // 50) and (40, 17), the result is (12, 17).
    const double t = 4 * u;
    if (dx < t) x = cx->x;
    if (dy < t) y = cy->y;
}

int BuscaRamal(const RedPlano& red, double x, double y, double u) {
    const double t = 20 * u;
    int hallado = -1;
    double mejor = std::numeric_limits<double>::infinity();
    for (std::size_t i = 0; i < red.ramales.size(); ++i) {
        const RamalPlano& r = red.ramales[i];
        const VerticePlano *a, *b;
        if (!VerticesDe(red, r, a, b)) continue;
        const Distancia d = DistanciaASegmento(a->x, a->y, b->x, b->y, x, y);
        // The sign only tells the side, so it is dropped here. A segment of almost no length comes
        // back as not inside and cannot be chosen.
        if (!d.dentro || !(std::abs(d.d) < t)) continue;
        if (hallado < 0 || std::abs(d.d) < mejor) {
            hallado = static_cast<int>(i);
            mejor = std::abs(d.d);
        }
    }
    return hallado;
}

} // namespace zuv
