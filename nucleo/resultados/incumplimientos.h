// Criterios que incumple un ramal con sus resultados finales, y por cuánto: las mismas
// comprobaciones, en el mismo orden y con la misma precisión que las observaciones del informe.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "nucleo/proyecto/proyecto.h"

namespace zuv {

struct Incumplimiento {
    int numero = 0;         // 1..13, el orden de las comprobaciones
    std::string mensaje;    // el texto de las observaciones del informe
    std::string magnitud;   // qué se compara ("Velocidad a sección llena" ...)
    double valor = 0;       // el del ramal
    double limite = 0;      // el del criterio (la capacidad, en el caso del caudal)
    std::string unidad;     // "m", "%", "m/s", "m3/s"
    bool porEncima = false; // el valor supera el límite; si no, no llega a él
    int decimales = 3;
    bool femenino = true; // "mínima"/"máxima" o "mínimo"/"máximo"
};

// Sin criterios aplicables no hay comprobación (ni la de la capacidad): lista vacía.
std::vector<Incumplimiento> IncumplimientosRamal(const Proyecto& p, std::int16_t ramal);

// "Velocidad a sección llena 0.45 m/s, mínima 0.60 m/s: falta 0.15 m/s (25.0 %)"; las diferencias
// de porcentajes se dan en puntos.
std::string TextoIncumplimiento(const Incumplimiento& i);

} // namespace zuv
