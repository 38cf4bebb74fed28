/*
 * Fills a project with a reproducible random tree and with made-up results, without running a
 * calculation. The branches come first, then the vertices, then the result arrays, which are sized
 * before they are written. One generator, started from the seed, feeds all the random values in
 * sequence, so adding, removing or moving a draw changes the data that follow it.
 */
#include "bench/generador.h"

#include <random>

#include "nucleo/base/texto.h"
#include "nucleo/proyecto/resultados.h"

namespace zuv::bancos {

void GeneraRed(Proyecto& p, std::int16_t n, std::uint32_t semilla) {
    NuevoProyectoUsual(p);
    std::mt19937 azar(semilla);
    std::uniform_real_distribution<double> u(0.0, 1.0);
    p.Titulo = TextoFijo("Red de prueba de " + std::to_string(n) + " ramales", LongitudTextoCabecera);

    // El vértice 1 es el final; el ramal i va del vértice i + 1 a uno anterior.
    p.DimensionaRamales(n);
    const char* secciones[] = {"C", "OVOIDE", "MARCO 2x1", "GALERÍA"};
    // The end vertex is drawn from 1 to i, below the start i + 1, so there are no cycles and all
    // paths reach vertex 1. With i = 4 and u = 0.6, 1 + int(2.4) = 3: branch 4 goes from 5 to 3.
    // Since i + 1 is stored in 16 bits, n can be at most 32766.
    for (std::size_t i = 1; i <= static_cast<std::size_t>(n); ++i) {
        p.Desde[i] = static_cast<std::int16_t>(i + 1);
        p.Hasta[i] =
            static_cast<std::int16_t>(1 + static_cast<std::size_t>(u(azar) * static_cast<double>(i)));
        p.Longitud[i] = Valor(20.0 + 80.0 * u(azar));
        p.Nombre[i] = TextoFijo(secciones[i % 4], LongitudNombreSeccion);
        // Zero every third branch and a null slope every fifth; the flags DimensionarTamano and
        // DimensionarPendiente below repeat these same conditions and must change with them.
        p.Tamano[i] = i % 3 == 0 ? Valor(std::int16_t{0}) : Valor(0.3 + 0.1 * static_cast<double>(i % 10));
        p.Pendiente[i] = i % 5 == 0 ? Valor::Nulo() : Valor(static_cast<float>(0.2 + u(azar)));
        p.Manning[i] = Valor(0.013);
        p.Superficie[i] = Valor(5.0 * u(azar));
        p.CLC[i] = Valor(0.7f);
        p.CLL[i] = Valor(0.9f);
        p.Tiempo[i] = Valor(std::int16_t{5});
        p.CaudalD[i] = Valor(0.002 * u(azar));
        p.CaudalI[i] = i % 7 == 0 ? Valor("0,001") : Valor::Nulo();
    }
    const std::size_t m = static_cast<std::size_t>(n) + 1;
    p.NumNodos = Valor(static_cast<std::int32_t>(m));
    p.DimensionaNodos(m);
    for (std::size_t j = 1; j <= m; ++j) {
        p.NumeroNodo[j] = static_cast<std::int16_t>(j);
        p.XNodo[j] = 1000.0 * u(azar);
        p.YNodo[j] = 1000.0 * u(azar);
    }

    DimensionaResultados(p);
    p.MaxPuntosHidrograma = 200;
    p.NumDuraciones = 30;
    // Position 0 is left unused, hence 31 places for 30 durations, which grow by 10 % from 10 to
    // about 158.6.
    p.Duraciones.assign(31, Valor());
    double d = 10.0;
    for (std::size_t k = 1; k <= 30; ++k, d *= 1.1)
        p.Duraciones[k] = Valor(static_cast<float>(d));
    for (std::size_t i = 1; i <= static_cast<std::size_t>(n); ++i) {
        // Descending order, n first: whatever flows into branch i has a higher number, so it comes
        // earlier.
        p.OrdenCalculo[i] = static_cast<std::int16_t>(static_cast<std::size_t>(n) + 1 - i);
        p.DimensionarTamano[i] = i % 3 == 0;
        p.DimensionarPendiente[i] = i % 5 == 0;
        // Goes from 20 to 199, below the maximum of 200 set above.
        p.PuntosHidrograma[i] = static_cast<std::int16_t>(20 + i % 180);
        for (auto* r : MatricesResultados(p))
            (*r)[i] = Valor(u(azar));
    }
    p.hKal = p.hKalTot = p.wKalOK = Verdadero;
    CuentaCriteriosAplicables(p);
}

} // namespace zuv::bancos
