#include "nucleo/topologia/dibujo_plano.h"

#include <cmath>
#include <unordered_map>

namespace zuv {

void EnlazaVertices(RedPlano& red) {
    std::unordered_map<std::int32_t, int> primero;
    primero.reserve(red.vertices.size());
    for (std::size_t i = 0; i < red.vertices.size(); ++i)
        primero.emplace(red.vertices[i].numero, static_cast<int>(i));
    auto busca = [&](const std::optional<std::int32_t>& n) {
        if (!n) return -1;
        const auto it = primero.find(*n);
        return it == primero.end() ? -1 : it->second;
    };
    for (RamalPlano& r : red.ramales) {
        r.v1 = busca(r.desde);
        r.v2 = busca(r.hasta);
    }
}

std::optional<Flecha> FlechaRamal(double x1, double y1, double x2, double y2, double u) {
    const double L = std::hypot(x2 - x1, y2 - y1);
    if (!(L > 0)) return std::nullopt;
    const double c = (x2 - x1) / L, s = (y2 - y1) / L;
    Flecha f{};
    f.Sx = x1 + u * c;
    f.Sy = y1 + u * s;
    f.Ex = x2 - u * c;
    f.Ey = y2 - u * s;
    const double b = std::min(6 * u, L - 2 * u);
    f.Bx = f.Ex - b * c;
    f.By = f.Ey - b * s;
    // (s, -c) es la perpendicular a la dirección.
    f.P1x = f.Bx + 1.5 * u * s;
    f.P1y = f.By - 1.5 * u * c;
    f.P2x = f.Bx - 1.5 * u * s;
    f.P2y = f.By + 1.5 * u * c;
    return f;
}

LadoNumero LadoLibre(const std::vector<std::pair<double, double>>& dirs) {
    // (signo en x, signo en y del mundo) de cada lado, en el orden en que se prueban.
    constexpr struct {
        LadoNumero lado;
        int sx, sy;
    } lados[] = {{LadoNumero::AbajoDerecha, 1, -1},
                 {LadoNumero::ArribaDerecha, 1, 1},
                 {LadoNumero::AbajoIzquierda, -1, -1},
                 {LadoNumero::ArribaIzquierda, -1, 1}};
    for (const auto& l : lados) {
        bool libre = true;
        for (const auto& [dx, dy] : dirs) {
            const double L = std::hypot(dx, dy);
            if (!(L > 0)) continue;
            // Un ramal casi horizontal o casi vertical también pasa por encima del número: su
            // punta tiene 1,5u a cada lado.
            if (l.sx * dx / L > -0.2 && l.sy * dy / L > -0.2) {
                libre = false;
                break;
            }
        }
        if (libre) return l.lado;
    }
    return LadoNumero::AbajoDerecha;
}

void DibujaNodo(Lienzo& l, double x, double y, std::int32_t numero, LadoNumero lado) {
    const Transformacion& t = l.T();
    const double u = UnidadDibujo(t.vista);
    l.Disco(t.PxX(x), t.PxY(y), u * t.Escala(), Negro, Negro);
    const std::string texto = std::to_string(numero);
    const bool izquierda = lado == LadoNumero::AbajoIzquierda || lado == LadoNumero::ArribaIzquierda;
    const bool arriba = lado == LadoNumero::ArribaDerecha || lado == LadoNumero::ArribaIzquierda;
    // Ancho del texto estimado por el alto de la letra: el lienzo no mide textos (px).
    const double ancho = 0.65 * l.AltoLinea() * static_cast<double>(texto.size());
    const double px = izquierda ? t.PxX(x - u / 4) - ancho : t.PxX(x + u / 4);
    const double py = arriba ? t.PxY(y + u / 4) - l.AltoLinea() : t.PxY(y - u / 4);
    l.Texto(px, py, texto, Negro);
}

bool DibujaRamal(Lienzo& l, double x1, double y1, double x2, double y2, Color c) {
    const Transformacion& t = l.T();
    const auto f = FlechaRamal(x1, y1, x2, y2, UnidadDibujo(t.vista));
    if (!f) return false;
    auto linea = [&](double ax, double ay, double bx, double by) {
        l.Linea(t.PxX(ax), t.PxY(ay), t.PxX(bx), t.PxY(by), c);
    };
    linea(f->Sx, f->Sy, f->Bx, f->By);
    linea(f->Ex, f->Ey, f->P2x, f->P2y);
    linea(f->Ex, f->Ey, f->P1x, f->P1y);
    linea(f->P2x, f->P2y, f->P1x, f->P1y);
    return true;
}

namespace {

void TrazaCruz(Lienzo& l, double x, double y) {
    const Transformacion& t = l.T();
    // En el píxel del ratón: la vuelta de píxel a mundo y a píxel puede quedarse a una milésima por
    // debajo y la línea caería en la columna de al lado.
    const double px = std::round(t.PxX(x)), py = std::round(t.PxY(y));
    l.Linea(px, t.y0, px, t.y0 + t.alto, Verde);
    l.Linea(t.x0, py, t.x0 + t.ancho, py, Verde);
}

} // namespace

void DibujaCruz(Lienzo& l, Cruz& cruz, double x, double y, bool borra) {
    const ModoPluma modo = l.ModoActual();
    const double grosor = l.GrosorActual();
    l.Modo(ModoPluma::Xor);
    l.Grosor(1);
    const bool movida = x != cruz.x || y != cruz.y;
    if (cruz.visible && (borra || movida)) {
        TrazaCruz(l, cruz.x, cruz.y);
        cruz.visible = false;
    }
    if (!borra && !cruz.visible) {
        TrazaCruz(l, x, y);
        cruz.visible = true;
        cruz.x = x;
        cruz.y = y;
    }
    l.Grosor(grosor);
    l.Modo(modo);
}

void DibujaRed(Lienzo& l, Rectangulo& vista, const RedPlano& red, bool arrastrando, Cruz* cruz) {
    vista = NormalizaVista(vista, l.AnchoMarco(), l.AltoMarco());
    l.FijaVista(vista);
    // Borrar el marco se lleva la cruz.
    if (cruz) cruz->visible = false;
    l.Modo(ModoPluma::Copia);
    l.Grosor(2);
    l.Borra();
    const Transformacion& t = l.T();
    if (!arrastrando) {
        // Primero las flechas y después los rótulos, que así no quedan tapados por otra flecha.
        for (const RamalPlano& r : red.ramales) {
            const VerticePlano *a, *b;
            if (VerticesDe(red, r, a, b)) DibujaRamal(l, a->x, a->y, b->x, b->y, r.color);
        }
        for (const RamalPlano& r : red.ramales) {
            const VerticePlano *a, *b;
            if (r.rotulo.empty() || !VerticesDe(red, r, a, b) || (a->x == b->x && a->y == b->y)) continue;
            l.Texto(t.PxX((a->x + b->x) / 2), t.PxY((a->y + b->y) / 2), r.rotulo, Rojo);
        }
    }
    // Hacia dónde salen los ramales de cada vértice, para dejar su número en un lado libre.
    std::vector<std::vector<std::pair<double, double>>> salidas(red.vertices.size());
    for (const RamalPlano& r : red.ramales) {
        const VerticePlano *a, *b;
        if (!VerticesDe(red, r, a, b)) continue;
        salidas[static_cast<std::size_t>(r.v1)].emplace_back(b->x - a->x, b->y - a->y);
        salidas[static_cast<std::size_t>(r.v2)].emplace_back(a->x - b->x, a->y - b->y);
    }
    for (std::size_t i = 0; i < red.vertices.size(); ++i) {
        const VerticePlano& v = red.vertices[i];
        DibujaNodo(l, v.x, v.y, v.numero, LadoLibre(salidas[i]));
    }
    l.Modo(ModoPluma::Xor);
}

} // namespace zuv
