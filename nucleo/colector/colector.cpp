#include "nucleo/colector/colector.h"

#include <cmath>

#include "nucleo/calculo/dimensiona.h"
#include "nucleo/catalogo/catalogo.h"
#include "nucleo/catalogo/uniforme.h"

namespace zuv {

ResultadosDeColector ResultadosColector(double D, double Q, double J, double n,
                                        const SeccionCatalogo& seccion) {
    const double k = D > 0 ? FactorEscala(D, seccion.yMax) : 1.0;
    const double K = FactorManning(k, J / 100, n);
    const double k2 = k * k;

    // Sección escalada al tamaño del colector y su curva de caudales.
    const double yMax = seccion.yMax * k;
    double yqmax = seccion.yqmax * k;
    VectorSeccion yh{}, Ah{}, Qc{};
    for (int i = 1; i <= PuntosSeccion; ++i) {
        yh[i] = seccion.yh[i] * k;
        Ah[i] = seccion.Ah[i] * k2;
        Qc[i] = K * seccion.Arh23[i];
    }

    ResultadosDeColector r;
    // El primero de los máximos iguales fija el calado del caudal máximo.
    for (int i = 1; i <= PuntosSeccion; ++i) {
        if (Qc[i] > r.Qmax) {
            r.Qmax = Qc[i];
            r.Vmax = Qc[i] / Ah[i];
            yqmax = yh[i];
        }
    }
    r.yqmax = yqmax;
    r.Qll = Qc[PuntosSeccion];
    r.Vll = r.Qll / Ah[PuntosSeccion];

    const auto velocidadDe = [&](double q) {
        const PosicionVector pos = BuscaEnVector(q, yMax, yqmax, Qc);
        const double area = Interpola(Ah, pos.indice, pos.fraccion);
        return area > 0 ? q / area : 0.0;
    };
    r.V10 = velocidadDe(r.Qll / 10);
    r.V100 = velocidadDe(r.Qll / 100);

    const PosicionVector pos = BuscaEnVector(Q, yMax, yqmax, Qc);
    r.desborde = pos.desborde;
    if (pos.desborde == 1) {
        // Sobre la capacidad: el llenado es la proporción del caudal a sección llena.
        r.llenado = 100 * Q / r.Qll;
        r.V = Q / Ah[PuntosSeccion];
    } else {
        const double calado = Interpola(yh, pos.indice, pos.fraccion);
        const double area = Interpola(Ah, pos.indice, pos.fraccion);
        r.llenado = 100 * calado / yMax;
        r.V = area > 0 ? Q / area : 0.0;
    }
    return r;
}

std::int16_t DimensionaColector(BaseDatos& catalogo, Colector& c) {
    c.resultados = {};
    if (!ExisteSeccion(catalogo, c.nombre)) return c.codigo = ColectorSinSeccion;

    std::int16_t tamanoLibre = 0;
    std::int16_t pendienteLibre = 0;
    if (c.D <= 0) {
        c.D = TamanoInicialColector;
        tamanoLibre = 1;
    }
    const TamanoDeSerie serie = TamanoSerie(catalogo, c.nombre, c.D);
    if (serie.n == 1) {
        // Una sección fuera de las series sólo tiene su propia altura.
        tamanoLibre = 0;
        c.D = static_cast<float>(serie.serie);
    }
    if (std::fabs(c.D - serie.serie) > ToleranciaTamanoColector) {
        c.D = static_cast<float>(serie.serie);
        if (serie.n > 1) tamanoLibre = 1;
    }

    float pendienteBaja = static_cast<float>(c.J);
    float pendienteAlta = static_cast<float>(c.J);
    if (c.J <= PendienteNulaColector) {
        pendienteLibre = 1;
        pendienteBaja = PendienteMinimaColector;
        pendienteAlta = PendienteMaximaColector;
    }
    if (c.n <= 0) c.n = ManningColector;

    SeccionCatalogo seccion;
    LeeSeccion(catalogo, c.nombre, seccion);

    const float tamanoFijo = c.D;
    std::int16_t exito = 1;
    if (c.Q > CaudalNuloColector && (tamanoLibre == 1 || pendienteLibre == 1)) {
        double tamano = c.D;
        float pendiente = static_cast<float>(c.J);
        // Llenado 0..100 como fracción de la altura: no hay límite de llenado.
        DimensionaRamal(tamanoLibre, pendienteLibre, 100, 0, pendienteBaja, pendienteAlta,
                        TamanoInicialColector, 0, VelocidadMaximaColector, VelocidadMaximaColector, c.nombre,
                        seccion, c.Q, c.n, pendiente, tamano, exito);
        c.J = pendiente;
        c.D = static_cast<float>(tamano);
    } else if (c.Q <= CaudalNuloColector) {
        if (pendienteLibre == 1) c.J = pendienteBaja;
        if (tamanoLibre == 1) c.D = TamanoInicialColector;
    }

    if (exito != 1) {
        if (pendienteLibre == 1) c.J = pendienteAlta;
        if (tamanoLibre == 1) {
            const CapacidadesDeSerie capacidades = CapacidadesSerie(catalogo, c.nombre, c.J / 100.0, c.n);
            if (capacidades.n > 0 && !capacidades.tamanos.empty()) c.D = capacidades.tamanos.back();
        } else {
            // La búsqueda pasa de un tamaño fijo de la serie a los siguientes y, si ninguno basta,
            // deja el tamaño a 0; se vuelve al tamaño dado para dar sus resultados y no los de la
            // sección del catálogo.
            c.D = tamanoFijo;
        }
    }

    c.resultados = ResultadosColector(c.D, c.Q, c.J, c.n, seccion);
    c.codigo = c.resultados.desborde == 1 ? ColectorExceso : ColectorCorrecto;
    return c.codigo;
}

} // namespace zuv
