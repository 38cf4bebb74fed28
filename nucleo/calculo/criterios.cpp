/*
 * Checks a pipe's size, slope, velocities and filling against the project limits and gathers one
 * message for each limit that is broken. The inputs are first narrowed to 32-bit reals, then pass
 * through a row of independent checks that append to the same text. That text also decides the
 * verdict: if it is still empty at the end, the pipe complies. The checks do not stop at the first
 * failure, so a pipe can collect several lines.
 */
#include "nucleo/calculo/criterios.h"

namespace zuv {

namespace {

// Índices de Aplica y de Criterios(), en el orden del fichero.
enum Criterio {
    // The values count up from 0 to 11 and index p.Aplica directly. Inserting or moving an entry
    // shifts the ones after it, and their checks would then read the flag of another criterion.
    CTamanoMinimo = 0,
    CPendienteMinima,
    CPendienteMaxima,
    CVelocidadMaximaMenor1,
    CVelocidadMaximaMayor1,
    CVelocidadMinimaPluviales,
    CVelocidadMinimaNegras,
    CVelocidadMinimaLlena,
    CVelocidadMinimaLlena10,
    CVelocidadMinimaLlena100,
    CLlenadoMaximoPluviales,
    CLlenadoMaximoNegras,
};

const char* const TextoVelocidadMaxima = "La velocidad de circulación  es superior a la máxima admisible";

} // namespace

Comprobacion CompruebaCriterios(const Proyecto& p, double Tamano, double Pendiente, double Velocidad,
                                double VelocidadQll10, double VelocidadQll100, double Capacidad,
                                double CaudalNegras, double VelocidadNegras, double LlenadoNegras,
                                double CaudalMaxima, double VelocidadMaxima, double Llenado) {
    Comprobacion c;
    c.incumple = 1;
    // With no applicable criteria the capacity check is skipped too, and observaciones stays empty
    // instead of carrying the sentence that all criteria are met.
    if (p.NumCriteriosAplicables == 0) {
        c.incumple = 0;
        return c;
    }

    // Todo se compara como real de 32 bits, la precisión de los criterios: un tubo de 0.4 m
    // cumple un tamaño mínimo de 0.4 m aunque el valor del ramal venga en 64 bits.
    const float tam = static_cast<float>(Tamano), pen = static_cast<float>(Pendiente);
    const float vll = static_cast<float>(Velocidad), v10 = static_cast<float>(VelocidadQll10);
    const float v100 = static_cast<float>(VelocidadQll100), cap = static_cast<float>(Capacidad);
    const float qn = static_cast<float>(CaudalNegras), vn = static_cast<float>(VelocidadNegras);
    const float gn = static_cast<float>(LlenadoNegras), qm = static_cast<float>(CaudalMaxima);
    const float vm = static_cast<float>(VelocidadMaxima), gm = static_cast<float>(Llenado);

    auto aplica = [&](Criterio k) { return p.Aplica[k] == 1; };
    auto anota = [&](const char* mensaje) { c.observaciones += std::string(mensaje) + "\r\n"; };

    if (aplica(CTamanoMinimo) && tam < p.TamanoMinimo)
        anota("El tamaño de la sección es inferior al mínimo especificado");
    if (aplica(CPendienteMinima) && pen < p.PendienteMinima)
        anota("La pendiente del ramal es inferior a la mínima admisible");
    if (aplica(CPendienteMaxima) && pen > p.PendienteMaxima)
        anota("La pendiente del ramal es superior a la máxima admisible");
    // This check and the next exclude each other, so their shared text appears at most once. A
    // size of exactly 1 belongs to the next one.
    if (aplica(CVelocidadMaximaMenor1) && tam < 1 &&
        (vn > p.VelocidadMaximaMenor1 || vm > p.VelocidadMaximaMenor1))
        anota(TextoVelocidadMaxima);
    if (aplica(CVelocidadMaximaMayor1) && tam >= 1 &&
        (vn > p.VelocidadMaximaMayor1 || vm > p.VelocidadMaximaMayor1))
        anota(TextoVelocidadMaxima);
    // Does not depend on any Aplica flag. The comparison is strict, so a flow equal to the
    // capacity passes.
    if (qn > cap || qm > cap) anota("El caudal circulante excede la capacidad de la sección");
    // A pipe without flow has no velocity to judge, hence the qm > 0 condition; the wastewater
    // check does the same with qn.
    if (aplica(CVelocidadMinimaPluviales) && qm > 0 && vm < p.VelocidadMinimaPluviales)
        anota("La velocidad para n+p es inferior a la mínima admisible");
    if (aplica(CVelocidadMinimaNegras) && qn > 0 && vn < p.VelocidadMinimaNegras)
        anota("La velocidad para las aguas negras es inferior a la mínima admisible");
    if (aplica(CVelocidadMinimaLlena) && vll < p.VelocidadMinimaLlena)
        anota("La velocidad a sección llena es inferior a la mínima admisible");
    if (aplica(CVelocidadMinimaLlena10) && v10 < p.VelocidadMinimaLlena10)
        anota("La velocidad para Qll/10 es inferior a la mínima admisible");
    if (aplica(CVelocidadMinimaLlena100) && v100 < p.VelocidadMinimaLlena100)
        anota("La velocidad para Qll/100 es inferior a la mínima admisible");
    if (aplica(CLlenadoMaximoNegras) && gn > p.LlenadoMaximoNegras)
        anota("El grado de llenado para aguas negras es superior al admisible");
    if (aplica(CLlenadoMaximoPluviales) && gm > p.LlenadoMaximoPluviales)
        anota("El grado de llenado para aguas negras+pluviales es superior al admisible");

    // A new check only has to call anota before this point: incumple already holds 1 and is
    // cleared here only when no message was added.
    if (c.observaciones.empty()) {
        c.observaciones = "  Comprobación: Se cumplen todos los criterios de proyecto";
        c.incumple = 0;
    }
    return c;
}

} // namespace zuv
