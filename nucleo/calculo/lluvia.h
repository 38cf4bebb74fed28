// Lluvias de proyecto: curva intensidad-duración, coeficiente de desigual reparto y serie de
// duraciones. Duraciones en min, intensidades en l/s·ha, superficies en ha.
#pragma once

#include <cstdint>
#include <vector>

#include "nucleo/proyecto/proyecto.h"

namespace zuv {

struct Intensidad {
    double I = 0;           // l/s·ha
    std::int16_t clase = 1; // 1 lluvia corta (D <= 120 min), 2 lluvia larga
    bool real = true;       // false si la base de la potencia no es positiva: I no vale
};

// Intensidad de la lluvia de duración D (min) en la curva de cortas o de largas.
Intensidad IntensidadLluvia(const Proyecto& p, float D);

// Coeficiente de desigual reparto de una superficie acumulada A (ha): el entero 1, o
// A^ExponenteSuperficie (real de 64 bits) si el exponente es negativo y A supera SuperficieMinima.
Valor CoefDesigualRepartoDe(const Proyecto& p, const Valor& superficieAcumulada);

// Serie de duraciones (min) entre DuracionMinima y el límite DL; vacía si SuperficieTotal es 0.
// LongitudMaxima (m) y TiempoMaximo (min) de la red.
std::vector<float> SerieDuraciones(const Proyecto& p, const Valor& SuperficieTotal,
                                   const Valor& LongitudMaxima, float TiempoMaximo);

} // namespace zuv
