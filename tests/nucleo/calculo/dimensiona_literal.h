// El dimensionado recorriendo las pendientes paso a paso, sin atajos: el oráculo con el que se
// comparan la búsqueda rápida (pruebas) y su coste (bancos de medida).
#pragma once

#include <string>

#include "nucleo/base/texto.h"
#include "nucleo/calculo/dimensiona.h"

namespace zuv::pruebas {

// C and O come in a series of sizes; case and outer blanks are ignored, so " c " counts as C.
inline bool NombreDeSerie(const std::string& nombre) {
    const std::string n = Mayusculas(Recorta(nombre));
    return n == "C" || n == "O";
}

// Without success, pendiente is the slope where the walk stopped, which can lie below the range;
// tanteos counts the hydraulic trials, the cost being compared.
struct BusquedaLiteral {
    bool exito = false;
    float pendiente = 0;
    long tanteos = 0;
};

// De arriba hacia abajo en pasos de 0.0001 sobre un real de 32 bits.
inline BusquedaLiteral BuscaPendienteLiteral(const SeccionCatalogo& s, double tamano, double manning,
                                             double caudal, float arriba, float abajo, bool fija, double vmin,
                                             double vmax, double lmin, double lmax) {
    BusquedaLiteral r;
    r.pendiente = arriba;
    while (r.pendiente >= abajo) {
        const Tanteo t = HidraulicaTanteo(s, tamano, manning, caudal, r.pendiente);
        ++r.tanteos;
        if (t.desborde) break;
        if ((fija || (t.velocidad >= vmin && t.velocidad <= vmax)) && t.llenado >= lmin &&
            t.llenado <= lmax) {
            r.exito = true;
            break;
        }
        // Subtracted in 64 bits and rounded to 32 at each step: the rounding builds up along the
        // walk, and the fast search has to give exactly these values. At 3000 neighbouring floats
        // are about 0.00024 apart, so 2999.9999 rounds back to 3000.
        const float siguiente = static_cast<float>(static_cast<double>(r.pendiente) - 0.0001);
        if (!(siguiente < r.pendiente)) break; // el paso ya no baja el real de 32 bits
        r.pendiente = siguiente;
    }
    return r;
}

// Goes up the sizes until one is accepted or the series runs out, and returns the number of
// trials.
inline long DimensionaRamalLiteral(std::int16_t tamanoLibre, std::int16_t pendienteLibre,
                                   double llenadoMaximo, double llenadoMinimo, double pendienteMinima,
                                   double pendienteMaxima, double tamanoMinimo, double velocidadMinima,
                                   double velocidadMaximaMenor1, double velocidadMaximaMayor1,
                                   const std::string& nombre, const SeccionCatalogo& s, double caudal,
                                   double manning, float& pendiente, double& tamano, std::int16_t& exito) {
    long tanteos = 0;
    double T = tamanoLibre != 0 ? tamanoMinimo : tamano;
    const bool libre = pendienteLibre == 1;
    // The range is copied before the loop because pendiente is overwritten there, and each size
    // must start from the same range.
    const float arriba = libre ? static_cast<float>(pendienteMaxima) : pendiente;
    const float abajo = libre ? static_cast<float>(pendienteMinima) : pendiente;
    exito = 0;
    while (exito == 0) {
        const TamanoDeSerie D = TamanoSerie(nombre, T, s.yMax);
        tamano = D.serie;
        if (!(D.serie > 0)) break;
        const double Vmax = D.serie > 1 ? velocidadMaximaMayor1 : velocidadMaximaMenor1;
        int n = D.n;
        if (!NombreDeSerie(nombre) && tamanoLibre == 0) n = 1;
        const Tanteo previo =
            HidraulicaTanteo(s, D.serie, manning, caudal, static_cast<float>(pendienteMaxima));
        ++tanteos;
        // A size that overflows or runs too slowly even at the maximum slope is skipped, leaving
        // pendiente untouched.
        if (!previo.desborde && previo.velocidad >= velocidadMinima) {
            const BusquedaLiteral b =
                BuscaPendienteLiteral(s, D.serie, manning, caudal, arriba, abajo, !libre, velocidadMinima,
                                      Vmax, llenadoMinimo, llenadoMaximo);
            tanteos += b.tanteos;
            pendiente = b.pendiente;
            if (b.exito) exito = 1;
        }
        // A single size has no successor, so it ends as a success even when no slope fitted.
        if (exito == 0 && n == 1) exito = 1;
        // 0.40 becomes 0.45, which TamanoSerie takes up to 0.50, the next size.
        T = D.serie + 0.05;
    }
    return tanteos;
}

} // namespace zuv::pruebas
