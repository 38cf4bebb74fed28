#include "nucleo/calculo/hidraulica.h"

#include <cmath>

#include "nucleo/catalogo/uniforme.h"

namespace zuv {

namespace {

// Cociente que no puede dar NaN ni infinito en un resultado: sin área no hay velocidad.
double Velocidad(double caudal, double area) {
    return area > 0 ? caudal / area : 0.0;
}

} // namespace

Caracteristicas CaracteristicasSeccion(double tamano, double pendiente, double manning,
                                       const SeccionCatalogo& seccion) {
    Caracteristicas c;
    const double k = FactorEscala(tamano, seccion.yMax);
    const double K = FactorManning(k, pendiente, manning);
    const int i = IndiceCaudalMaximo(seccion.yqmax, seccion.yMax);
    c.Capacidad = K * seccion.Arh23[i];
    c.Caudal = K * seccion.Arh23[PuntosSeccion];
    c.VelocidadCapacidad = Velocidad(c.Capacidad, (k * k) * seccion.Ah[i]);
    c.Velocidad = Velocidad(c.Caudal, (k * k) * seccion.Ah[PuntosSeccion]);
    return c;
}

VelocidadDeCaudal VelocidadCaudal(const SeccionCatalogo& seccion, double tamano, double pendiente,
                                  double manning, double caudal) {
    VelocidadDeCaudal r;
    const double k = FactorEscala(tamano, seccion.yMax);
    const double K = FactorManning(k, pendiente / 100, manning);
    // Sin factor de Manning (sección vacía, n nulo) un caudal nulo no es 0/0: no hay caudal.
    double objetivo = caudal / K;
    if (std::isnan(objetivo)) objetivo = 0;
    // Por encima de la capacidad la búsqueda se queda en el punto de capacidad (fracción 0) y la
    // velocidad es la de ese calado; el desborde no se usa aquí.
    const PosicionVector pos = BuscaEnVector(objetivo, seccion.yMax, seccion.yqmax, seccion.Arh23);
    double area = Interpola(seccion.Ah, pos.indice, pos.fraccion) * (k * k);
    if (area < 0.0001) area = 0.0001;
    r.calado = Interpola(seccion.yh, pos.indice, pos.fraccion) * k;
    r.velocidad = caudal / area;
    r.llenado = tamano > 0 ? 100 * r.calado / tamano : 0.0;
    return r;
}

ResultadosDeRamal ResultadosRamal(double tamano, SeccionCatalogo seccion, double pendiente, double manning,
                                  double QNegras, double QMaxima) {
    ResultadosDeRamal r;
    const double k = tamano > 0 ? FactorEscala(tamano, seccion.yh[PuntosSeccion]) : 1.0;
    const double K = FactorManning(k, pendiente, manning);

    // Escala la sección y convierte Arh23 en la curva de caudales; la capacidad es el mayor
    // caudal de la curva (gana el primero de varios iguales).
    VectorSeccion& Q = seccion.Arh23;
    double ycap = 0;
    for (int i = 1; i <= PuntosSeccion; ++i) {
        seccion.yh[i] *= k;
        seccion.Ah[i] *= k * k;
        Q[i] = K * seccion.Arh23[i];
        if (Q[i] > r.Capacidad) {
            r.Capacidad = Q[i];
            ycap = seccion.yh[i];
        }
    }
    const double alto = seccion.yh[PuntosSeccion], areaLlena = seccion.Ah[PuntosSeccion];
    r.Caudal = Q[PuntosSeccion];
    r.Velocidad = Velocidad(r.Caudal, areaLlena);

    auto velocidadPara = [&](double q) {
        const PosicionVector pos = BuscaEnVector(q, alto, ycap, Q);
        const double area = Interpola(seccion.Ah, pos.indice, pos.fraccion);
        return area > 0.0001 ? q / area : 0.0;
    };
    r.VelocidadQll10 = velocidadPara(r.Caudal / 10);
    r.VelocidadQll100 = velocidadPara(r.Caudal / 100);

    // Velocidad y llenado (%) de un caudal; por encima de la capacidad el llenado es el
    // porcentaje de la capacidad y la velocidad la de la sección llena.
    auto caudalEnRamal = [&](double Qx, double& velocidad, double& llenado) {
        if (Qx >= r.Capacidad) {
            if (r.Capacidad > 0) {
                llenado = 100 * Qx / r.Capacidad;
            } else {
                // Sin capacidad (sección sin altura, pendiente o n nulos): llena si lleva caudal.
                llenado = Qx > 0 ? 100.0 : 0.0;
            }
            velocidad = Velocidad(Qx, areaLlena);
            return;
        }
        const PosicionVector pos = BuscaEnVector(Qx, alto, ycap, Q);
        const double calado = Interpola(seccion.yh, pos.indice, pos.fraccion);
        const double area = Interpola(seccion.Ah, pos.indice, pos.fraccion);
        velocidad = area > 0.0001 ? Qx / area : 0.0;
        llenado = alto > 0 ? 100 * calado / alto : 0.0;
    };
    caudalEnRamal(QNegras, r.VelocidadNegras, r.LlenadoNegras);
    caudalEnRamal(QMaxima, r.VelocidadMaxima, r.Llenado);
    return r;
}

} // namespace zuv
