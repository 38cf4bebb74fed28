// Hidráulica de un ramal en régimen uniforme sobre los vectores de su sección.
// Tamaños en m, pendientes como fracción salvo que se diga, caudales en m3/s, velocidades en m/s.
#pragma once

#include <string>

#include "nucleo/catalogo/seccion.h"

namespace zuv {

struct Caracteristicas {
    double Capacidad = 0, VelocidadCapacidad = 0, Caudal = 0, Velocidad = 0;
};
// Capacidad en el calado de caudal máximo del catálogo y valores a sección llena.
Caracteristicas CaracteristicasSeccion(double tamano, double pendiente, double manning,
                                       const SeccionCatalogo& seccion);

struct VelocidadDeCaudal {
    double calado = 0, llenado = 0, velocidad = 0; // m, %, m/s
};
// pendiente en %, sobre una sección ya leída (la del ramal, Ejecucion::SeccionRamal).
VelocidadDeCaudal VelocidadCaudal(const SeccionCatalogo& seccion, double tamano, double pendiente,
                                  double manning, double caudal);

struct ResultadosDeRamal {
    double Capacidad = 0, Caudal = 0, Velocidad = 0, VelocidadQll10 = 0, VelocidadQll100 = 0,
           VelocidadNegras = 0, LlenadoNegras = 0, VelocidadMaxima = 0, Llenado = 0;
};
// pendiente como fracción; trabaja sobre una copia de la sección.
ResultadosDeRamal ResultadosRamal(double tamano, SeccionCatalogo seccion, double pendiente, double manning,
                                  double QNegras, double QMaxima);

} // namespace zuv
