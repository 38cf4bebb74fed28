/*
 * Generates random sewer networks for tests and measurements. In all of them branch i starts at
 * vertex i + 1 and ends at a vertex from 1 to i, so there are no loops and everything drains to
 * vertex 1. RedAlAzar draws from the caller's generator and so advances it, while the other
 * builders seed their own and repeat the same network for the same arguments. Since every value
 * comes from one sequence, adding, removing or reordering a draw changes all that follow it.
 */
#include "tests/comun/red_azar.h"

#include "nucleo/base/texto.h"
#include "nucleo/proyecto/resultados.h"

namespace zuv::pruebas {

Proyecto RedAlAzar(std::mt19937& azar, const OpcionesRedAzar& o) {
    std::uniform_real_distribution<double> u(0.0, 1.0);
    Proyecto p;
    NuevoProyectoUsual(p);
    // When chains are allowed, about one network in eight is a chain of 15 to 35 branches,
    // whatever maximoRamales says. When they are not, the short circuit also skips the draw.
    const bool cadena = o.conCadenas && std::uniform_int_distribution<int>(0, 7)(azar) == 0;
    const int n = cadena ? std::uniform_int_distribution<int>(15, 35)(azar)
                         : std::uniform_int_distribution<int>(1, o.maximoRamales)(azar);
    p.DimensionaRamales(static_cast<std::int16_t>(n));
    for (std::size_t i = 1; i <= static_cast<std::size_t>(n); ++i) {
        p.Desde[i] = static_cast<std::int16_t>(i + 1);
        // In a chain, branch 3 goes from vertex 4 to vertex 3; otherwise its end is drawn among 1,
        // 2 and 3.
        p.Hasta[i] =
            static_cast<std::int16_t>(cadena ? i : std::uniform_int_distribution<std::size_t>(1, i)(azar));
        // o.secciones must not be empty: size() - 1 would wrap around to the largest size_t.
        p.Nombre[i] = TextoFijo(
            o.secciones[std::uniform_int_distribution<std::size_t>(0, o.secciones.size() - 1)(azar)], 50);
        p.Longitud[i] =
            u(azar) < 0.1 ? Valor(std::int16_t{0}) : Valor(static_cast<float>(20 + 200 * u(azar)));
        // A zero stands for a free size. As u is below 1, a probability of 0 never gives a free
        // size and 1 always does; fixed sizes fall between 0.2 and 1.7. The slope below follows
        // the same scheme.
        p.Tamano[i] = u(azar) < o.probTamanoLibre ? Valor(std::int16_t{0}) : Valor(0.2 + 1.5 * u(azar));
        p.Pendiente[i] = u(azar) < o.probPendienteLibre ? Valor(std::int16_t{0})
                                                        : Valor(static_cast<float>(0.05 + 2 * u(azar)));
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

namespace {

// Datos de cada ramal; superficie media de la cuenca en ha.
void Rellena(Proyecto& p, std::mt19937& azar, double superficie) {
    // Expects the branches to be dimensioned already, since it loops over NumRamales and writes by
    // index.
    std::uniform_real_distribution<double> u(0.0, 1.0);
    for (std::size_t i = 1; i <= static_cast<std::size_t>(p.NumRamales); ++i) {
        p.Nombre[i] = TextoFijo("C", LongitudNombreSeccion);
        p.Longitud[i] = Valor(30.0 + 120.0 * u(azar));
        // Size and slope are both left at zero for every branch, the value RedAlAzar uses for free
        // ones.
        p.Tamano[i] = Valor(std::int16_t{0});
        p.Pendiente[i] = Valor(std::int16_t{0});
        p.Manning[i] = Valor(0.013);
        // The factor runs from 0.2 to 1.8 and averages 1, so the mean stays at superficie. With a
        // mean of 4, areas go from 0.8 to 7.2.
        p.Superficie[i] = Valor(superficie * (0.2 + 1.6 * u(azar)));
        p.CLC[i] = Valor(0.6 + 0.25 * u(azar));
        p.CLL[i] = Valor(0.8 + 0.15 * u(azar));
        p.Tiempo[i] = Valor(5.0 + 10.0 * u(azar));
        p.CaudalD[i] = Valor(0.003 * u(azar));
        p.CaudalI[i] = i % 9 == 0 ? Valor(0.004 * u(azar)) : Valor(std::int16_t{0});
    }
    // Vertices run from 1 to n + 1: one start for each branch plus the common outlet.
    const std::size_t m = static_cast<std::size_t>(p.NumRamales) + 1;
    p.NumNodos = Valor(static_cast<std::int32_t>(m));
    p.DimensionaNodos(m);
    for (std::size_t j = 1; j <= m; ++j) {
        p.NumeroNodo[j] = static_cast<std::int16_t>(j);
        p.XNodo[j] = 5000.0 * u(azar);
        p.YNodo[j] = 5000.0 * u(azar);
    }
}

// Red de n ramales: el ramal i va del vértice i + 1 al que elige `hasta`.
template <class Hasta>
Proyecto RedDe(const std::string& titulo, std::int16_t n, std::uint32_t semilla, Hasta hasta) {
    Proyecto p;
    NuevoProyectoUsual(p);
    p.Titulo = TextoFijo(titulo, LongitudTextoCabecera);
    std::mt19937 azar(semilla);
    p.DimensionaRamales(n);
    for (std::size_t i = 1; i <= static_cast<std::size_t>(n); ++i) {
        p.Desde[i] = static_cast<std::int16_t>(i + 1);
        // hasta must return a value from 1 to i, or the network could contain loops. It shares the
        // generator with Rellena, so the draws it makes also shift the branch data.
        p.Hasta[i] = static_cast<std::int16_t>(hasta(i, azar));
    }
    // Cuencas menores cuanto mayor es la red, para que los colectores de abajo quepan en la serie.
    Rellena(p, azar, 400.0 / n);
    return p;
}

} // namespace

// Every earlier vertex is equally likely as the end of a branch, which yields an irregular,
// branching tree.
Proyecto ArbolDeMedida(std::int16_t n, std::uint32_t semilla) {
    return RedDe("Árbol al azar de " + std::to_string(n) + " ramales", n, semilla,
                 [](std::size_t i, std::mt19937& azar) {
                     return std::uniform_int_distribution<std::size_t>(1, i)(azar);
                 });
}

// Each branch ends where the previous one starts, giving the longest possible path: n branches in
// a row, with branch 1 receiving all the others. The rule draws nothing, so the same seed gives
// different branch data from the tree.
Proyecto CadenaDeMedida(std::int16_t n, std::uint32_t semilla) {
    return RedDe("Cadena de " + std::to_string(n) + " ramales", n, semilla,
                 [](std::size_t i, std::mt19937&) { return i; });
}

// Fills p with a network and made-up results marked as valid, without running any calculation.
void RedDeMedidaCalculada(Proyecto& p, std::int16_t n, std::uint32_t semilla) {
    NuevoProyectoUsual(p);
    std::mt19937 azar(semilla);
    std::uniform_real_distribution<double> u(0.0, 1.0);
    p.Titulo = TextoFijo("Red de prueba de " + std::to_string(n) + " ramales", LongitudTextoCabecera);

    // El vértice 1 es el final; el ramal i va del vértice i + 1 a uno anterior.
    p.DimensionaRamales(n);
    const char* secciones[] = {"C", "OVOIDE", "MARCO 2x1", "GALERÍA"};
    for (std::size_t i = 1; i <= static_cast<std::size_t>(n); ++i) {
        p.Desde[i] = static_cast<std::int16_t>(i + 1);
        // Truncation gives 0 to i - 1, and adding 1 moves it to 1 to i. For i = 4 and u = 0.6, 2.4
        // becomes 2 and the end is vertex 3.
        p.Hasta[i] =
            static_cast<std::int16_t>(1 + static_cast<std::size_t>(u(azar) * static_cast<double>(i)));
        p.Longitud[i] = Valor(20.0 + 80.0 * u(azar));
        p.Nombre[i] = TextoFijo(secciones[i % 4], LongitudNombreSeccion);
        // Every third branch has size 0 and every fifth a null slope. The DimensionarTamano and
        // DimensionarPendiente flags set further down use the same remainders, so both places must
        // change together.
        p.Tamano[i] = i % 3 == 0 ? Valor(std::int16_t{0}) : Valor(0.3 + 0.1 * static_cast<double>(i % 10));
        p.Pendiente[i] = i % 5 == 0 ? Valor::Nulo() : Valor(static_cast<float>(0.2 + u(azar)));
        p.Manning[i] = Valor(0.013);
        p.Superficie[i] = Valor(5.0 * u(azar));
        p.CLC[i] = Valor(0.7f);
        p.CLL[i] = Valor(0.9f);
        p.Tiempo[i] = Valor(std::int16_t{5});
        p.CaudalD[i] = Valor(0.002 * u(azar));
        // Every seventh branch holds its flow as text with a decimal comma, so the network mixes
        // text, null and numeric values.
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
    // Thirty durations plus the unused element 0.
    p.Duraciones.assign(31, Valor());
    double d = 10.0;
    // Each duration is 1.1 times the one before: 10, 11, 12.1 and so on up to about 158.6.
    for (std::size_t k = 1; k <= 30; ++k, d *= 1.1)
        p.Duraciones[k] = Valor(static_cast<float>(d));
    for (std::size_t i = 1; i <= static_cast<std::size_t>(n); ++i) {
        // Runs from n down to 1. Branches flowing into branch i have higher numbers, so this order
        // places upstream branches before the ones that receive them.
        p.OrdenCalculo[i] = static_cast<std::int16_t>(static_cast<std::size_t>(n) + 1 - i);
        p.DimensionarTamano[i] = i % 3 == 0;
        p.DimensionarPendiente[i] = i % 5 == 0;
        // Stays between 20 and 199, under the maximum of 200 set above.
        p.PuntosHidrograma[i] = static_cast<std::int16_t>(20 + i % 180);
        for (auto* r : MatricesResultados(p))
            (*r)[i] = Valor(u(azar));
    }
    p.hKal = p.hKalTot = p.wKalOK = Verdadero;
    CuentaCriteriosAplicables(p);
}

} // namespace zuv::pruebas
