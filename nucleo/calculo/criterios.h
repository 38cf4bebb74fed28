// Comprobación de los criterios de proyecto de un ramal.
#pragma once

#include <cstdint>
#include <string>

#include "nucleo/proyecto/proyecto.h"

namespace zuv {

struct Comprobacion {
    std::string observaciones; // una línea (mensaje + CR LF) por criterio incumplido
    std::int16_t incumple = 0;
};

// Compara en la precisión de los criterios (reales de 32 bits).
Comprobacion CompruebaCriterios(const Proyecto& p, double Tamano, double Pendiente, double Velocidad,
                                double VelocidadQll10, double VelocidadQll100, double Capacidad,
                                double CaudalNegras, double VelocidadNegras, double LlenadoNegras,
                                double CaudalMaxima, double VelocidadMaxima, double Llenado);

} // namespace zuv
