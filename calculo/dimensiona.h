// Dimensionado de ramales: series de tamaños, tanteo hidráulico, búsqueda de tamaño y pendiente y
// el paso del bucle de lluvias que la usa.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "catalogo/seccion.h"
#include "proyecto/basedatos.h"

namespace zuv {

struct Ejecucion;

struct TamanoDeSerie {
    double serie = 0; // m; 0 si la serie se acaba
    std::int16_t n = 0;
};
TamanoDeSerie TamanoSerie(BaseDatos& catalogo, const std::string& nombre, double tamano);

struct MaximoDeSerie {
    bool hay = false;
    float maximo = 0; // m
};
MaximoDeSerie MaximoSerie(const std::string& nombre, double tamano);

struct CapacidadesDeSerie {
    std::int16_t n = 0;
    std::vector<float> tamanos, capacidades; // 1..n
};
// pendiente como fracción.
CapacidadesDeSerie CapacidadesSerie(BaseDatos& catalogo, const std::string& nombre, double pendiente,
                                    double manning);

struct Tanteo {
    double llenado = 0, velocidad = 0;
    bool desborde = false;
};
// pendiente en %.
Tanteo HidraulicaTanteo(const SeccionCatalogo& seccion, double tamano, double manning, double caudal,
                        double pendiente);

// Argumentos en el orden del algoritmo; pendiente (%) y tamano (m) de entrada y salida.
void DimensionaRamal(BaseDatos& catalogo, std::int16_t tamanoLibre, std::int16_t pendienteLibre,
                     double llenadoMaximo, double llenadoMinimo, double pendienteMinima, double pendienteMaxima,
                     double tamanoMinimo, double velocidadMinima, double velocidadMaximaMenor1,
                     double velocidadMaximaMayor1, const std::string& nombre, const SeccionCatalogo& seccion,
                     double caudal, double manning, float& pendiente, double& tamano, std::int16_t& exito);

// Paso de dimensionado del bucle de lluvias para el ramal k con caudal de proyecto Qd (m3/s).
// Devuelve true si el usuario interrumpió.
bool PasoDimensionado(Ejecucion& e, std::int16_t k, double Qd, std::int16_t& RamalesNoDimensionados);

} // namespace zuv
