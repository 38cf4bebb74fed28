// Redes al azar para las pruebas de los resultados: árboles con secciones de serie y de un solo
// tamaño, tamaños y pendientes libres o fijos, cuencas y aguas negras.
#pragma once

#include <random>

#include "nucleo/proyecto/proyecto.h"

namespace zuv::pruebas {

// Builds the network from the caller's generator, so the same seed and the same order of draws
// repeat it. Adding, removing or moving a draw changes the values that come after it.
inline Proyecto RedResultadosAlAzar(std::mt19937& azar, int maximoRamales = 14) {
    std::uniform_real_distribution<double> u(0.0, 1.0);
    Proyecto p;
    NuevoProyectoUsual(p);
    const int n = std::uniform_int_distribution<int>(1, maximoRamales)(azar);
    p.DimensionaRamales(static_cast<std::int16_t>(n));
    // "C" is repeated to weight the draw: three chances in five, against one for each of the
    // others.
    const char* secciones[] = {"C", "C", "C", "O", "MARCO 2X1"};
    for (std::size_t i = 1; i <= static_cast<std::size_t>(n); ++i) {
        p.Desde[i] = static_cast<std::int16_t>(i + 1);
        // The final vertex is drawn from 1 to i, below the initial one, i + 1. Branch 3 leaves
        // vertex 4 and reaches 1, 2 or 3, so there are no cycles, each vertex above 1 has a single
        // way out and everything drains to vertex 1.
        p.Hasta[i] = static_cast<std::int16_t>(std::uniform_int_distribution<std::size_t>(1, i)(azar));
        p.Nombre[i] = TextoFijo(secciones[std::uniform_int_distribution<std::size_t>(0, 4)(azar)], 50);
        p.Longitud[i] =
            u(azar) < 0.1 ? Valor(std::int16_t{0}) : Valor(static_cast<float>(20 + 200 * u(azar)));
        // About 60 % of the sizes stay at 0, to be chosen by the calculation; the rest are fixed
        // between 0.2 and 1.7.
        p.Tamano[i] = u(azar) < 0.6 ? Valor(std::int16_t{0}) : Valor(0.2 + 1.5 * u(azar));
        p.Pendiente[i] =
            u(azar) < 0.6 ? Valor(std::int16_t{0}) : Valor(static_cast<float>(0.05 + 2 * u(azar)));
        p.Manning[i] = Valor(0.011 + 0.005 * u(azar));
        p.Superficie[i] = u(azar) < 0.15 ? Valor(std::int16_t{0}) : Valor(3 * u(azar));
        p.CLC[i] = Valor(static_cast<float>(0.5 + 0.4 * u(azar)));
        p.CLL[i] = Valor(static_cast<float>(0.7 + 0.3 * u(azar)));
        p.Tiempo[i] = Valor(static_cast<float>(3 + 15 * u(azar)));
        p.CaudalD[i] = Valor(0.004 * u(azar));
        p.CaudalI[i] = u(azar) < 0.2 ? Valor(0.01 * u(azar)) : Valor(std::int16_t{0});
    }
    p.K1Largas = 57.0f;
    p.FactorProgresion = static_cast<float>(1.05 + 0.3 * u(azar));
    p.SuperficieMinima = static_cast<float>(2 + 10 * u(azar));
    return p;
}

} // namespace zuv::pruebas
