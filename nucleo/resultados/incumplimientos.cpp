/*
 * Compares one branch's final results with the project's design criteria and describes every
 * breach found. IncumplimientosRamal reads the branch's figures once, runs the checks in a fixed
 * order and appends one record per failed check. TextoIncumplimiento works from such a record
 * alone, so the sentence can be built later without the project. The project is only read and no
 * state is kept between calls.
 */
#include "nucleo/resultados/incumplimientos.h"

#include <cmath>

#include "nucleo/base/formato.h"
#include "nucleo/base/texto.h"

namespace zuv {

namespace {

std::string Cifra(double x, int decimales) {
    return Recorta(FormateaNumero(x, 24, static_cast<std::int16_t>(decimales)));
}

} // namespace

std::vector<Incumplimiento> IncumplimientosRamal(const Proyecto& p, std::int16_t ramal) {
    std::vector<Incumplimiento> r;
    if (p.NumCriteriosAplicables == 0) return r;
    const auto k = static_cast<std::size_t>(ramal);
    auto num = [&](const std::vector<Valor>& v) {
        // A branch number beyond the matrix reads as 0, and so does a negative one, which the cast
        // to size_t turns into a huge index. The narrowing matters at the limit: 0.6 held in 64
        // bits is slightly below 0.6 rounded to 32 bits, so mixing precisions could report a
        // breach between equal figures.
        return k < v.size() ? static_cast<float>(v[k].Numero()) : 0.0f;
    };
    // Como en las observaciones del informe: todo en reales de 32 bits.
    const float tam = num(p.Tamano), pen = num(p.Pendiente), vll = num(p.Velocidad),
                v10 = num(p.VelocidadQll10);
    const float v100 = num(p.VelocidadQll100), cap = num(p.Capacidad), qn = num(p.CaudalNegras);
    const float vn = num(p.VelocidadNegras), gn = num(p.LlenadoNegras), qm = num(p.CaudalMaxima);
    const float vm = num(p.VelocidadMaxima), gm = num(p.Llenado);
    auto aplica = [&](int i) { return p.Aplica[static_cast<std::size_t>(i)] == 1; };
    auto anota = [&](int numero, const char* mensaje, const char* magnitud, double valor, double limite,
                     const char* unidad, bool encima, int decimales) {
        const std::string m = magnitud;
        // Only sizes and fill levels take the masculine ending. Flows fall on the feminine side,
        // but check 6 writes "capacidad" and does not use this flag.
        const bool femenino = !(m.starts_with("Tamaño") || m.starts_with("Llenado"));
        r.push_back({numero, mensaje, magnitud, valor, limite, unidad, encima, decimales, femenino});
    };
    const char* velocidadMaxima = "La velocidad de circulación  es superior a la máxima admisible";

    // Comparisons are strict here and in the checks below, so a value equal to its limit passes.
    if (aplica(0) && tam < p.TamanoMinimo)
        anota(1, "El tamaño de la sección es inferior al mínimo especificado", "Tamaño", tam, p.TamanoMinimo,
              "m", false, 3);
    if (aplica(1) && pen < p.PendienteMinima)
        anota(2, "La pendiente del ramal es inferior a la mínima admisible", "Pendiente", pen,
              p.PendienteMinima, "%", false, 3);
    if (aplica(2) && pen > p.PendienteMaxima)
        anota(3, "La pendiente del ramal es superior a la máxima admisible", "Pendiente", pen,
              p.PendienteMaxima, "%", true, 3);
    // La velocidad mayor de las dos que se comparan con la máxima.
    auto velocidadAlta = [&](int numero, float maxima) {
        // Callers get here when at least one of the two speeds exceeds the maximum, so reporting
        // the larger one is enough. A tie is reported as n+p.
        const bool negras = vn > vm;
        anota(numero, velocidadMaxima, negras ? "Velocidad para las aguas negras" : "Velocidad para n+p",
              negras ? vn : vm, maxima, "m/s", true, 2);
    };
    if (aplica(3) && tam < 1 && (vn > p.VelocidadMaximaMenor1 || vm > p.VelocidadMaximaMenor1))
        velocidadAlta(4, p.VelocidadMaximaMenor1);
    if (aplica(4) && tam >= 1 && (vn > p.VelocidadMaximaMayor1 || vm > p.VelocidadMaximaMayor1))
        velocidadAlta(5, p.VelocidadMaximaMayor1);
    // The capacity check has no switch in Aplica, so from here on the index in Aplica no longer
    // follows the check number: check 7 reads flag 5, check 12 reads flag 11 and check 13 reads
    // flag 10.
    if (qn > cap || qm > cap) {
        const bool negras = qn > qm;
        anota(6, "El caudal circulante excede la capacidad de la sección",
              negras ? "Caudal punta de aguas negras" : "Caudal máximo (n+p)", negras ? qn : qm, cap, "m3/s",
              true, 3);
    }
    // With no flow there is no speed to judge, so a dry branch is not reported as too slow.
    if (aplica(5) && qm > 0 && vm < p.VelocidadMinimaPluviales)
        anota(7, "La velocidad para n+p es inferior a la mínima admisible", "Velocidad para n+p", vm,
              p.VelocidadMinimaPluviales, "m/s", false, 2);
    if (aplica(6) && qn > 0 && vn < p.VelocidadMinimaNegras)
        anota(8, "La velocidad para las aguas negras es inferior a la mínima admisible",
              "Velocidad para las aguas negras", vn, p.VelocidadMinimaNegras, "m/s", false, 2);
    if (aplica(7) && vll < p.VelocidadMinimaLlena)
        anota(9, "La velocidad a sección llena es inferior a la mínima admisible",
              "Velocidad a sección llena", vll, p.VelocidadMinimaLlena, "m/s", false, 2);
    if (aplica(8) && v10 < p.VelocidadMinimaLlena10)
        anota(10, "La velocidad para Qll/10 es inferior a la mínima admisible", "Velocidad para Qll/10", v10,
              p.VelocidadMinimaLlena10, "m/s", false, 2);
    if (aplica(9) && v100 < p.VelocidadMinimaLlena100)
        anota(11, "La velocidad para Qll/100 es inferior a la mínima admisible", "Velocidad para Qll/100",
              v100, p.VelocidadMinimaLlena100, "m/s", false, 2);
    if (aplica(11) && gn > p.LlenadoMaximoNegras)
        anota(12, "El grado de llenado para aguas negras es superior al admisible",
              "Llenado para aguas negras", gn, p.LlenadoMaximoNegras, "%", true, 1);
    if (aplica(10) && gm > p.LlenadoMaximoPluviales)
        anota(13, "El grado de llenado para aguas negras+pluviales es superior al admisible",
              "Llenado para n+p", gm, p.LlenadoMaximoPluviales, "%", true, 1);
    return r;
}

std::string TextoIncumplimiento(const Incumplimiento& i) {
    const int d = i.decimales;
    const std::string u = " " + i.unidad;
    std::string t = i.magnitud + " " + Cifra(i.valor, d) + u + ", ";
    if (i.numero == 6)
        t += "capacidad ";
    else
        t += std::string(i.porEncima ? "máxim" : "mínim") + (i.femenino ? "a " : "o ");
    // For n+p fill of 87.5 % against a maximum of 75 %, the text ends "excede en 12.5 puntos (16.7
    // %)": the gap is in points and the bracket is relative to the limit, 12.5 / 75.
    const std::string diferencia = i.unidad == "%" ? " puntos" : u;
    t += Cifra(i.limite, d) + u + ": " + (i.porEncima ? "excede en " : "falta ") +
         Cifra(std::fabs(i.valor - i.limite), d) + diferencia;
    // A zero limit, such as a capacity of 0, would divide by zero, so the relative figure is left
    // out.
    if (i.limite != 0 && std::isfinite(i.limite))
        t += " (" + Cifra(100.0 * std::fabs(i.valor - i.limite) / std::fabs(i.limite), 1) + " %)";
    return t;
}

} // namespace zuv
