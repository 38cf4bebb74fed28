// Dimensionamiento de un colector aislado: con un caudal, una sección del catálogo, un tamaño, una
// pendiente y un coeficiente de Manning (tamaño o pendiente a 0: se dimensionan con criterios fijos)
// calcula el régimen uniforme del colector. No usa ningún proyecto.
#pragma once

#include <cstdint>
#include <string>

#include "nucleo/catalogo/seccion.h"
#include "nucleo/proyecto/basedatos.h"

namespace zuv {

// Criterios fijos de la utilidad (no salen del proyecto).
constexpr float TamanoInicialColector = 0.15f;    // m: tamaño si es 0 y primero de la búsqueda
constexpr float ManningColector = 0.013f;         // n si es 0 o menor
constexpr double PendienteNulaColector = 0.01;    // %: hasta aquí la pendiente se dimensiona
constexpr float PendienteMinimaColector = 0.02f;  // %: extremos de la búsqueda de pendiente
constexpr float PendienteMaximaColector = 1.5f;   // %
constexpr double VelocidadMaximaColector = 5;     // m/s, para cualquier tamaño
constexpr double ToleranciaTamanoColector = 0.05; // m: diferencia con la serie que conserva el tamaño
constexpr float CaudalNuloColector = 0.0001f;     // m3/s: hasta aquí no se dimensiona nada

// Códigos del cálculo.
constexpr std::int16_t ColectorCorrecto = 0;
constexpr std::int16_t ColectorExceso = 1;       // el caudal supera lo que lleva la sección
constexpr std::int16_t ColectorSinSeccion = 200; // el nombre no está en el catálogo

// Régimen uniforme del colector a su tamaño.
struct ResultadosDeColector {
    double V = 0;       // m/s, velocidad del caudal circulante
    double llenado = 0; // %, del caudal circulante
    double Qmax = 0;    // m3/s, caudal máximo (capacidad)
    double Vmax = 0;    // m/s, velocidad del caudal máximo
    double Qll = 0;     // m3/s, caudal a sección llena
    double Vll = 0;     // m/s
    double V10 = 0;     // m/s, velocidad de Qll/10
    double V100 = 0;    // m/s, velocidad de Qll/100
    double yqmax = 0;   // m, calado del caudal máximo de la curva escalada
    std::int16_t desborde = 0;
};

// Sección de tamaño D (m; 0 o menos: la del catálogo) con pendiente J (%), Manning n y caudal Q (m3/s).
ResultadosDeColector ResultadosColector(double D, double Q, double J, double n,
                                        const SeccionCatalogo& seccion);

// Datos de entrada y salida del cálculo: D y J vuelven como se adoptan, n con su valor por defecto.
struct Colector {
    std::string nombre; // en mayúsculas
    float Q = 0;        // m3/s
    float D = 0;        // m
    double J = 0;       // %: leída en doble precisión; la búsqueda la lleva en 32 bits
    float n = 0;
    ResultadosDeColector resultados;
    std::int16_t codigo = ColectorCorrecto;
};

// Dimensiona (si hace falta) y calcula el colector; deja el código en c.codigo y lo devuelve.
std::int16_t DimensionaColector(BaseDatos& catalogo, Colector& c);

} // namespace zuv
