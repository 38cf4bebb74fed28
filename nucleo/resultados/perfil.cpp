/*
 * Builds the longitudinal profile of the route from a vertex to the outlet and offers the vertices
 * where such a route can start. CalculaPerfil walks downstream collecting reaches and distances,
 * then climbs back from the outlet to set invert levels, and finally derives crowns, water
 * surfaces and vertices from them. That order is needed because distances grow from the head while
 * levels are known only at the outlet. PerfilDesdeRamal is a way into it by branch number. Project
 * arrays are read from element 1, so n branches need n + 1 elements.
 */
#include "nucleo/resultados/perfil.h"

#include <algorithm>
#include <cmath>
#include <map>
#include <set>

#include "nucleo/base/texto.h"
#include "nucleo/calculo/criterios.h"

namespace zuv {

namespace {

double Num(const std::vector<Valor>& v, std::size_t k) {
    return k < v.size() ? v[k].Numero() : 0.0;
}

// Para cada vértice, el ramal de número más bajo que sale de él.
std::map<std::int16_t, std::int16_t> RamalesQueSalen(const Proyecto& p) {
    std::map<std::int16_t, std::int16_t> r;
    // Branches are visited in ascending order and emplace ignores a key already present, so the
    // lowest number stays. Assigning with [] instead would keep the highest.
    for (std::int16_t k = 1; k <= p.NumRamales && static_cast<std::size_t>(k) < p.Desde.size(); ++k)
        r.emplace(p.Desde[static_cast<std::size_t>(k)], k);
    return r;
}

bool Incumple(const Proyecto& p, std::size_t k) {
    // The arguments are positional and all plain numbers, so a swapped pair would compile and
    // compare the wrong figures.
    return CompruebaCriterios(p, Num(p.Tamano, k), Num(p.Pendiente, k), Num(p.Velocidad, k),
                              Num(p.VelocidadQll10, k), Num(p.VelocidadQll100, k), Num(p.Capacidad, k),
                              Num(p.CaudalNegras, k), Num(p.VelocidadNegras, k), Num(p.LlenadoNegras, k),
                              Num(p.CaudalMaxima, k), Num(p.VelocidadMaxima, k), Num(p.Llenado, k))
               .incumple != 0;
}

// Calado relativo de un llenado (%): por encima de 100 el llenado es una parte de la capacidad y el
// tubo va lleno.
double CaladoRelativo(double llenado) {
    // Fill of 60 % gives 0.6 and 130 % gives 1. Negative or non-finite fill counts as an empty
    // pipe, which keeps NaN out of the levels.
    if (!std::isfinite(llenado) || llenado <= 0) return 0;
    return std::min(llenado, 100.0) / 100.0;
}

} // namespace

PerfilLongitudinal CalculaPerfil(const Proyecto& p, std::int16_t vertice, std::optional<double> cotaDesague) {
    PerfilLongitudinal r;
    r.cabecera = vertice;
    r.cotasAbsolutas = cotaDesague.has_value();
    r.cotaDesague = cotaDesague.value_or(0.0);
    // Both a valid calculation and a fill value for the last branch are required. Otherwise fills
    // stay at 0, the water surfaces lie on the invert and no reach is marked as failing.
    r.conResultados = p.wKalOK != Falso && p.Llenado.size() > static_cast<std::size_t>(p.NumRamales);
    if (p.NumRamales < 1 || p.Desde.size() <= static_cast<std::size_t>(p.NumRamales)) {
        r.error = "La red no tiene ramales.";
        return r;
    }
    const std::map<std::int16_t, std::int16_t> salen = RamalesQueSalen(p);
    // The starting vertex is already marked as visited, so a loop that closes on it is caught as
    // well: 1-2, 2-3, 3-1 stops on returning to 1.
    std::set<std::int16_t> vistos{vertice};
    std::int16_t v = vertice;
    double x = 0;
    // The walk ends at the first vertex that no branch leaves, which is taken as the outlet.
    for (auto it = salen.find(v); it != salen.end(); it = salen.find(v)) {
        const std::int16_t k = it->second;
        const auto i = static_cast<std::size_t>(k);
        TramoPerfil t;
        t.ramal = k;
        t.desde = p.Desde[i];
        t.hasta = p.Hasta[i];
        t.seccion = Recorta(p.Nombre[i]);
        t.inicio = x;
        const double L = Num(p.Longitud, i);
        // An invalid or negative length adds nothing, so distances never run backwards.
        x += std::isfinite(L) && L > 0 ? L : 0.0;
        t.fin = x;
        t.pendiente = Num(p.Pendiente, i);
        t.tamano = Num(p.Tamano, i);
        if (r.conResultados) {
            t.llenadoMaximo = Num(p.Llenado, i);
            t.llenadoNegras = Num(p.LlenadoNegras, i);
            t.enCargaMaximo = t.llenadoMaximo >= 100;
            t.enCargaNegras = t.llenadoNegras >= 100;
            t.incumple = Incumple(p, i);
        }
        r.tramos.push_back(t);
        v = p.Hasta[i];
        if (!vistos.insert(v).second) {
            r.error = "El recorrido desde el vértice " + std::to_string(vertice) + " vuelve al vértice " +
                      std::to_string(v) + ": la red no tiene desagüe.";
            // A route that loops has no outlet to measure levels from, so the partial reaches are
            // dropped and only the error is returned.
            r.tramos.clear();
            return r;
        }
    }
    if (r.tramos.empty()) {
        r.error = "Del vértice " + std::to_string(vertice) + " no sale ningún ramal.";
        return r;
    }
    // Cotas de solera desde el desagüe hacia arriba: cada tramo sube su longitud por su pendiente.
    double z = r.cotaDesague;
    // Going backwards, the lower end of a reach is known before its upper end. With the outlet at
    // 100 m, a last reach of 50 m at 2 % rises 50 × 2 / 100 = 1 m and starts at 101 m. A
    // non-finite slope counts as level.
    for (auto it = r.tramos.rbegin(); it != r.tramos.rend(); ++it) {
        it->soleraFin = z;
        const double caida =
            (it->fin - it->inicio) * (std::isfinite(it->pendiente) ? it->pendiente : 0.0) / 100.0;
        it->soleraInicio = z + caida;
        z = it->soleraInicio;
    }
    for (TramoPerfil& t : r.tramos) {
        // Depth is the same at both ends of a reach, so the water surface runs parallel to the
        // invert. A height of 0.5 m at 60 % fill puts it 0.3 m above. Without a valid height,
        // crown and surface collapse onto the invert.
        const double H = std::isfinite(t.tamano) && t.tamano > 0 ? t.tamano : 0.0;
        t.claveInicio = t.soleraInicio + H;
        t.claveFin = t.soleraFin + H;
        const double cm = CaladoRelativo(t.llenadoMaximo) * H, cn = CaladoRelativo(t.llenadoNegras) * H;
        t.laminaMaximoInicio = t.soleraInicio + cm;
        t.laminaMaximoFin = t.soleraFin + cm;
        t.laminaNegrasInicio = t.soleraInicio + cn;
        t.laminaNegrasFin = t.soleraFin + cn;
    }
    for (const TramoPerfil& t : r.tramos)
        r.vertices.push_back({t.desde, t.inicio, t.soleraInicio});
    // Each reach contributed its upstream vertex; the outlet has no reach leaving it and is added
    // apart.
    r.vertices.push_back({r.tramos.back().hasta, r.tramos.back().fin, r.tramos.back().soleraFin});
    return r;
}

PerfilLongitudinal PerfilDesdeRamal(const Proyecto& p, std::int16_t ramal,
                                    std::optional<double> cotaDesague) {
    if (ramal < 1 || ramal > p.NumRamales || p.Desde.size() <= static_cast<std::size_t>(ramal)) {
        PerfilLongitudinal r;
        r.error = "El ramal no existe.";
        return r;
    }
    // The route is chosen by vertex, so if several branches leave it, the profile follows the
    // lowest-numbered one, which may not be the branch asked for.
    return CalculaPerfil(p, p.Desde[static_cast<std::size_t>(ramal)], cotaDesague);
}

bool EsCabecera(const Proyecto& p, std::int16_t vertice) {
    bool sale = false;
    for (std::int16_t k = 1; k <= p.NumRamales && static_cast<std::size_t>(k) < p.Hasta.size(); ++k) {
        // One arriving branch settles the answer, but a true result needs the whole scan. A vertex
        // that no branch touches gives false.
        if (p.Hasta[static_cast<std::size_t>(k)] == vertice) return false;
        sale = sale || p.Desde[static_cast<std::size_t>(k)] == vertice;
    }
    return sale;
}

std::int16_t CabeceraMasLarga(const Proyecto& p) {
    const std::size_t n = CuentaRamales(p);
    if (n == 0 || p.Desde.size() <= n || p.LongitudRecorrido.size() <= n) return 0;
    const std::map<std::int16_t, std::int16_t> salen = RamalesQueSalen(p);
    std::multimap<std::int16_t, std::int16_t> llegan;
    for (std::size_t k = 1; k <= n; ++k)
        llegan.emplace(p.Hasta[k], static_cast<std::int16_t>(k));
    // El ramal de desagüe con el recorrido más largo y, aguas arriba, el afluente más largo.
    std::int16_t ramal = 0;
    // The strict comparison keeps the lowest branch number when two routes to an outlet are
    // equally long.
    for (std::size_t k = 1; k <= n; ++k)
        if (!salen.count(p.Hasta[k]) &&
            (ramal == 0 ||
             p.LongitudRecorrido[k].Numero() > p.LongitudRecorrido[static_cast<std::size_t>(ramal)].Numero()))
            ramal = static_cast<std::int16_t>(k);
    std::set<std::int16_t> vistos;
    // Each step moves to the longest branch arriving at the current one's upstream vertex, until
    // none arrives. The visited set stops the climb if it enters a loop; then, or when there is no
    // outlet branch, the result is 0.
    while (ramal != 0 && vistos.insert(ramal).second) {
        const std::int16_t desde = p.Desde[static_cast<std::size_t>(ramal)];
        std::int16_t arriba = 0;
        const auto [a, b] = llegan.equal_range(desde);
        for (auto it = a; it != b; ++it)
            if (arriba == 0 || p.LongitudRecorrido[static_cast<std::size_t>(it->second)].Numero() >
                                   p.LongitudRecorrido[static_cast<std::size_t>(arriba)].Numero())
                arriba = it->second;
        if (arriba == 0) return desde;
        ramal = arriba;
    }
    return 0;
}

std::vector<std::int16_t> VerticesDePartida(const Proyecto& p) {
    std::set<std::int16_t> salen, llegan;
    for (std::int16_t k = 1; k <= p.NumRamales && static_cast<std::size_t>(k) < p.Hasta.size(); ++k) {
        salen.insert(p.Desde[static_cast<std::size_t>(k)]);
        llegan.insert(p.Hasta[static_cast<std::size_t>(k)]);
    }
    std::vector<std::int16_t> cabeceras, otros;
    // The sets remove duplicates and sort by number. Branches 1-3, 2-3 and 3-4 give 1, 2, 3: the
    // heads 1 and 2 first, then 3, while 4 is left out because nothing leaves it.
    for (const std::int16_t v : salen)
        (llegan.count(v) ? otros : cabeceras).push_back(v);
    cabeceras.insert(cabeceras.end(), otros.begin(), otros.end());
    return cabeceras;
}

} // namespace zuv
