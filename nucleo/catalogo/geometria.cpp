// Parámetros de forma por tipo, geometría a un calado y vectores de 101 puntos de una sección.
#include "nucleo/catalogo/geometria.h"

#include <cmath>

#include "nucleo/base/numeros.h"

namespace zuv {

namespace {

void EmpaquetaPorAnchos(VectorParametrosSeccion& p, const ParametrosForma& f) {
    // Sólo el primer punto puede estar en la solera; una altura nula o menor que la anterior
    // acaba la lista (su altura queda escrita).
    int N = MaxPuntosAnchos;
    for (int j = 1; j <= MaxPuntosAnchos; ++j) {
        p[j + 2] = f.iy[j];
        const bool aceptado = j == 1 || (f.iy[j] != 0.0 && f.iy[j] >= f.iy[j - 1]);
        if (!aceptado) {
            N = j - 1;
            break;
        }
    }
    p[1] = f.iy[N];
    p[2] = N;
    for (int k = 1; k <= N; ++k)
        p[22 + k] = f.ia[k];
}

void DesempaquetaPorAnchos(const VectorParametrosSeccion& p, ParametrosForma& f) {
    f.h = p[1];
    // Un número de puntos dañado no puede leer fuera de las listas.
    const double N = EnteroCercano(p[2]);
    f.N = std::isfinite(N) ? static_cast<int>(std::fmin(std::fmax(N, 0.0), MaxPuntosAnchos)) : 0;
    for (int k = 1; k <= f.N; ++k) {
        f.iy[k] = p[k + 2];
        f.ia[k] = p[k + 22];
    }
}

} // namespace

void ParametrosSeccion(int modo, int tipo, VectorParametrosSeccion& p, ParametrosForma& f) {
    const bool desempaqueta = modo == 1;
    switch (tipo) {
    case SeccionCircular:
        if (desempaqueta)
            f.h = p[1];
        else
            p[1] = f.h;
        break;
    case SeccionOvoide:
        if (desempaqueta) {
            f.h = p[1];
            f.a = p[2];
        } else {
            p[1] = f.h;
            p[2] = f.a;
        }
        break;
    case SeccionMarco:
        if (desempaqueta) {
            f.h = p[1];
            f.a = p[2];
            f.ch = p[3];
            f.ca = p[4];
        } else {
            p[1] = f.h;
            p[2] = f.a;
            p[3] = f.ch;
            p[4] = f.ca;
        }
        break;
    case SeccionGaleria:
        if (desempaqueta) {
            f.h = p[1];
            f.a = p[2];
            f.r = p[5];
            f.n = p[6];
        } else {
            p[1] = f.h;
            p[2] = f.a;
            p[5] = f.r;
            p[6] = f.n;
        }
        break;
    case SeccionPorAnchos:
        if (desempaqueta)
            DesempaquetaPorAnchos(p, f);
        else
            EmpaquetaPorAnchos(p, f);
        break;
    default:
        break;
    }
}

GeometriaEnCalado GeometriaCalado(int tipo, const VectorParametrosSeccion& p, double y) {
    VectorParametrosSeccion copia = p;
    ParametrosForma f; // las entradas de más allá de N quedan a 0
    ParametrosSeccion(1, tipo, copia, f);
    Franja g;
    switch (tipo) {
    case SeccionCircular:
        g = FranjaCircular(f.h, 0.0, y);
        break;
    case SeccionOvoide:
        g = GeometriaOvoide(f.h, f.a, y);
        break;
    case SeccionMarco:
        g = GeometriaMarco(f.h, f.a, f.ch, f.ca, y);
        break;
    case SeccionGaleria:
        g = GeometriaGaleria(f.h, f.a, f.r, f.n, y);
        break;
    case SeccionPorAnchos:
        g = GeometriaPorAnchos(p[1], f.iy, f.ia, y);
        break;
    default:
        break;
    }
    GeometriaEnCalado r;
    r.area = g.area;
    r.perimetro = g.perimetro;
    r.ancho = g.ancho;
    r.radio = g.perimetro != 0.0 ? g.area / g.perimetro : 0.0;
    return r;
}

GeometriaSeccion CalculaSeccion(int tipo, const VectorParametrosSeccion& p) {
    GeometriaSeccion s;
    s.yMax = tipo == SeccionGaleria ? p[1] + p[5] + p[6] : p[1];
    const double paso = s.yMax / 100.0;
    double maximo = 0.0;
    for (int i = 1; i <= PuntosSeccion; ++i) {
        // El último punto es exactamente la altura total: 100 · (yMax / 100) puede quedar una
        // unidad del último dígito por debajo o por encima, y entonces no se cerraría el techo.
        const double y = i == PuntosSeccion ? s.yMax : (i - 1) * paso;
        const GeometriaEnCalado g = GeometriaCalado(tipo, p, y);
        s.yh[i] = y;
        s.Ah[i] = g.area;
        s.bAncho[i] = g.ancho;
        // Un radio negativo sólo sale de parámetros absurdos; su potencia no existe.
        s.Arh23[i] = g.radio > 0.0 ? std::pow(g.radio, 2.0 / 3.0) * g.area : 0.0;
        if (s.Arh23[i] > maximo) {
            maximo = s.Arh23[i];
            s.yqmax = s.yh[i];
        }
        if (i == PuntosSeccion) {
            s.Ahll = g.area;
            s.phll = g.perimetro;
            s.Rhll = g.radio;
        }
    }
    return s;
}

} // namespace zuv
