// Dimensionado de ramales: series de tamaños, tanteo hidráulico, búsqueda de tamaño y pendiente y
// el paso del bucle de lluvias que la usa.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "nucleo/catalogo/seccion.h"
#include "nucleo/proyecto/basedatos.h"

namespace zuv {

struct Ejecucion;
class ObservadorDimensionado;

// Tamaños de las series (m, reales de 32 bits) de las secciones "C" y "O".
extern const std::vector<float> SerieCircular;
extern const std::vector<float> SerieOvoide;

struct TamanoDeSerie {
    double serie = 0; // m; 0 si la serie se acaba
    std::int16_t n = 0;
};
// Tamaño de la serie al que se redondea `tamano` (m). Para una sección que no es "C" ni "O" lee
// la sección y da su altura total con n = 1.
TamanoDeSerie TamanoSerie(BaseDatos& catalogo, const std::string& nombre, double tamano);
// Lo mismo con la altura total (m) de la sección ya leída.
TamanoDeSerie TamanoSerie(const std::string& nombre, double tamano, double yMaxSeccion);

struct MaximoDeSerie {
    bool hay = false;
    float maximo = 0; // m
};
MaximoDeSerie MaximoSerie(const std::string& nombre, double tamano);

struct CapacidadesDeSerie {
    std::int16_t n = 0;
    std::vector<float> tamanos, capacidades; // 1..n (elemento 0 sin usar), m y m3/s
};
// pendiente como fracción.
CapacidadesDeSerie CapacidadesSerie(BaseDatos& catalogo, const std::string& nombre, double pendiente,
                                    double manning);

struct Tanteo {
    double llenado = 0;   // fracción de la altura
    double velocidad = 0; // m/s; infinita cuando el área mojada es nula
    bool desborde = false;
};
// pendiente en %.
Tanteo HidraulicaTanteo(const SeccionCatalogo& seccion, double tamano, double manning, double caudal,
                        double pendiente);

// Búsqueda del primer tamaño de la serie (y la pendiente más fuerte del intervalo) que lleva el
// caudal dentro de los criterios. Argumentos en el orden del algoritmo; llenados como fracción
// de la altura, pendientes en %, tamaños en m. pendiente (real de 32 bits) y tamano de entrada y
// salida; exito = 1 si lo consigue.
void DimensionaRamal(std::int16_t tamanoLibre, std::int16_t pendienteLibre, double llenadoMaximo,
                     double llenadoMinimo, double pendienteMinima, double pendienteMaxima,
                     double tamanoMinimo, double velocidadMinima, double velocidadMaximaMenor1,
                     double velocidadMaximaMayor1, const std::string& nombre, const SeccionCatalogo& seccion,
                     double caudal, double manning, float& pendiente, double& tamano, std::int16_t& exito);
// La misma búsqueda contándole al observador (si no es nulo) cada tamaño que prueba y por qué lo
// deja o se queda con él.
void DimensionaRamal(std::int16_t tamanoLibre, std::int16_t pendienteLibre, double llenadoMaximo,
                     double llenadoMinimo, double pendienteMinima, double pendienteMaxima,
                     double tamanoMinimo, double velocidadMinima, double velocidadMaximaMenor1,
                     double velocidadMaximaMayor1, const std::string& nombre, const SeccionCatalogo& seccion,
                     double caudal, double manning, float& pendiente, double& tamano, std::int16_t& exito,
                     ObservadorDimensionado* observador);

// Paso de dimensionado del bucle de lluvias para el ramal k con caudal de proyecto Qd (m3/s).
// Devuelve true si el usuario interrumpió.
bool PasoDimensionado(Ejecucion& e, std::int16_t k, double Qd, std::int16_t& RamalesNoDimensionados);

} // namespace zuv
