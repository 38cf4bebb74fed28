// SeccionCatalogo: una sección del catálogo en memoria, con sus vectores de 101 puntos guardados
// al tamaño de catálogo (se escalan con k = tamaño / yMax). Vectores indexados desde 1.
#pragma once

#include <array>
#include <cstdint>
#include <string>

namespace zuv {

constexpr int PuntosSeccion = 101;
constexpr int NumParametros = 43;

// Códigos de tipo de sección.
enum TipoSeccion : std::int16_t {
    SinSeccion = 0,
    SeccionCircular = 1,
    SeccionOvoide = 2,
    SeccionMarco = 3,
    SeccionGaleria = 4,
    SeccionPorAnchos = 5,
};

struct SeccionCatalogo {
    double Ref = 0;
    double tipo = 0; // 0 cuando el catálogo no tiene la sección
    std::string Nombre;
    double tama = 0;                                // m, tamaño nominal p[1]
    double yMax = 0;                                // m, altura total
    double yqmax = 0;                               // m, calado de caudal máximo
    double Ahll = 0;                                // m2
    double phll = 0;                                // m
    double Rhll = 0;                                // m
    std::array<double, PuntosSeccion + 1> yh{};     // m
    std::array<double, PuntosSeccion + 1> Ah{};     // m2
    std::array<double, PuntosSeccion + 1> Arh23{};  // m^(8/3)
    std::array<double, PuntosSeccion + 1> bAncho{}; // m
    std::array<double, NumParametros + 1> p{};
};

} // namespace zuv
