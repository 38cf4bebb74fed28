#include "bench/redes.h"

#include <random>

#include "nucleo/base/texto.h"

namespace zuv::bancos {

namespace {

// Datos de cada ramal; superficie media de la cuenca en ha.
void Rellena(Proyecto& p, std::mt19937& azar, double superficie) {
    std::uniform_real_distribution<double> u(0.0, 1.0);
    for (std::size_t i = 1; i <= static_cast<std::size_t>(p.NumRamales); ++i) {
        p.Nombre[i] = TextoFijo("C", LongitudNombreSeccion);
        p.Longitud[i] = Valor(30.0 + 120.0 * u(azar));
        p.Tamano[i] = Valor(std::int16_t{0});
        p.Pendiente[i] = Valor(std::int16_t{0});
        p.Manning[i] = Valor(0.013);
        p.Superficie[i] = Valor(superficie * (0.2 + 1.6 * u(azar)));
        p.CLC[i] = Valor(0.6 + 0.25 * u(azar));
        p.CLL[i] = Valor(0.8 + 0.15 * u(azar));
        p.Tiempo[i] = Valor(5.0 + 10.0 * u(azar));
        p.CaudalD[i] = Valor(0.003 * u(azar));
        p.CaudalI[i] = i % 9 == 0 ? Valor(0.004 * u(azar)) : Valor(std::int16_t{0});
    }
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
        p.Hasta[i] = static_cast<std::int16_t>(hasta(i, azar));
    }
    // Cuencas menores cuanto mayor es la red, para que los colectores de abajo quepan en la serie.
    Rellena(p, azar, 400.0 / n);
    return p;
}

} // namespace

Proyecto ArbolAlAzar(std::int16_t n, std::uint32_t semilla) {
    return RedDe("Árbol al azar de " + std::to_string(n) + " ramales", n, semilla,
                 [](std::size_t i, std::mt19937& azar) {
                     return std::uniform_int_distribution<std::size_t>(1, i)(azar);
                 });
}

Proyecto Cadena(std::int16_t n, std::uint32_t semilla) {
    return RedDe("Cadena de " + std::to_string(n) + " ramales", n, semilla,
                 [](std::size_t i, std::mt19937&) { return i; });
}

} // namespace zuv::bancos
