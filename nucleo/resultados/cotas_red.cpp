/*
 * Calculates the levels of a tree-shaped network from the invert level of its single outfall.
 * CalculaSoleras walks upstream and sets both inverts of each branch; CalculaCotasRed then derives
 * crowns, cover, depths, trench width and excavation from them, and finally one level per vertex.
 * Ground levels are optional, and whatever depends on a missing one stays empty. Failures come
 * back as text in the error field, with no branches or vertices in the result.
 */
#include "nucleo/resultados/cotas_red.h"

#include <algorithm>
#include <cmath>
#include <map>
#include <set>

#include "nucleo/resultados/perfil.h"

namespace zuv {

namespace {

double Positivo(double v) {
    // Negative, infinite and NaN values become 0, so a bad size or length adds nothing to a level.
    return std::isfinite(v) && v > 0 ? v : 0.0;
}

double Num(const std::vector<Valor>& v, std::size_t k) {
    // An index beyond the matrix, like an empty or null cell, reads as 0.
    const double x = k < v.size() ? v[k].Numero() : 0.0;
    return std::isfinite(x) ? x : 0.0;
}

std::optional<double> Terreno(const DatosCotas& c, std::int32_t vertice) {
    const auto it = c.Terreno.find(vertice);
    if (it == c.Terreno.end()) return std::nullopt;
    return it->second;
}

std::optional<double> Resta(std::optional<double> a, double b) {
    // An unknown ground level carries through as an unknown cover or depth instead of turning into
    // a number.
    if (!a) return std::nullopt;
    return *a - b;
}

// Soleras desde el desagüe: cada ramal sube su longitud por su pendiente y entra en el vértice de
// abajo con el escalón de la regla de los vértices.
bool CalculaSoleras(const Proyecto& p, std::size_t n, double desague, CotasDeRed& r) {
    std::map<std::int16_t, std::size_t> sale;
    std::multimap<std::int16_t, std::size_t> llegan;
    for (std::size_t k = 1; k <= n; ++k) {
        // emplace refuses a repeated key, which reveals a second branch leaving the same vertex.
        // With at most one way out, each vertex has a single path downstream.
        if (!sale.emplace(p.Desde[k], k).second) {
            r.error = "Del vértice " + std::to_string(p.Desde[k]) +
                      " sale más de un ramal: las cotas se calculan en una red en árbol.";
            return false;
        }
        llegan.emplace(p.Hasta[k], k);
    }
    std::set<std::int16_t> desagues;
    // An outfall receives branches but has none leaving. The set counts it once however many
    // arrive; a network that is just a closed loop yields none and is rejected below.
    for (const auto& [v, k] : llegan)
        if (!sale.count(v)) desagues.insert(v);
    if (desagues.size() != 1) {
        r.error = "La red ha de tener un único desagüe para calcular sus cotas.";
        return false;
    }
    std::vector<bool> hecho(n + 1, false);
    std::vector<std::int16_t> pendientes{*desagues.begin()};
    // A vertex is pushed only after the branch leaving it has its levels, so the downstream
    // soleraInicio read below is already final.
    while (!pendientes.empty()) {
        const std::int16_t v = pendientes.back();
        pendientes.pop_back();
        const auto [a, b] = llegan.equal_range(v);
        for (auto it = a; it != b; ++it) {
            const std::size_t k = it->second;
            if (hecho[k]) continue;
            hecho[k] = true;
            CotasRamal& c = r.ramales[k];
            const auto s = sale.find(v);
            c.soleraFin = s == sale.end() ? desague
                                          : r.ramales[s->second].soleraInicio +
                                                EscalonSolera(Positivo(Num(p.Tamano, k)),
                                                              Positivo(Num(p.Tamano, s->second)));
            // The slope is a percentage: 50 m at 2 rises 1.00 m. It is not clamped to positive, so
            // an adverse slope puts the upstream end lower.
            c.soleraInicio = c.soleraFin + Positivo(Num(p.Longitud, k)) * Num(p.Pendiente, k) / 100.0;
            pendientes.push_back(p.Desde[k]);
        }
    }
    // Branches in a loop apart from the outfall are not visited: with 1-2 and 2-9 draining to 9, a
    // pair 5-6 and 6-5 passes the earlier checks and is caught here.
    for (std::size_t k = 1; k <= n; ++k)
        if (!hecho[k]) {
            r.error = "El ramal (" + std::to_string(p.Desde[k]) + "-" + std::to_string(p.Hasta[k]) +
                      ") no llega al desagüe.";
            return false;
        }
    return true;
}

void CompruebaRamal(const DatosCotas& c, CotasRamal& t) {
    // The worse end decides. With a minimum of 1.00, a cover of 0.80 gives a shortfall of 0.20,
    // and 1.20 at the other end gives -0.20, which max discards. Ends without ground level are
    // skipped.
    if (c.RecubrimientoMinimo)
        for (const auto& h : {t.recubrimientoInicio, t.recubrimientoFin})
            if (h) t.faltaRecubrimiento = std::max(t.faltaRecubrimiento, *c.RecubrimientoMinimo - *h);
    if (c.ProfundidadMaxima)
        for (const auto& h : {t.profundidadInicio, t.profundidadFin})
            if (h) t.sobraProfundidad = std::max(t.sobraProfundidad, *h - *c.ProfundidadMaxima);
}

} // namespace

CotasDeRed CalculaCotasRed(const Proyecto& p, const std::vector<double>& anchos) {
    CotasDeRed r;
    const DatosCotas& c = p.Cotas;
    const std::size_t n = CuentaRamales(p);
    if (!c.SoleraDesague) {
        r.error = "Falta la cota de solera del desagüe.";
        return r;
    }
    // Desde and Hasta are indexed directly from 1 to n, so both need n + 1 elements; the other
    // matrices are read through Num, which tolerates short ones.
    if (n == 0 || p.Desde.size() <= n || p.Hasta.size() <= n) {
        r.error = "La red no tiene ramales.";
        return r;
    }
    r.ramales.assign(n + 1, CotasRamal{});
    if (!CalculaSoleras(p, n, *c.SoleraDesague, r)) {
        // The walk may have filled some branches before failing; they are dropped so that no
        // partial levels get out.
        r.ramales.clear();
        return r;
    }
    std::map<std::int32_t, double> soleraVertice;
    for (std::size_t k = 1; k <= n; ++k) {
        CotasRamal& t = r.ramales[k];
        const double H = Positivo(Num(p.Tamano, k)), L = Positivo(Num(p.Longitud, k));
        t.claveInicio = t.soleraInicio + H;
        t.claveFin = t.soleraFin + H;
        t.terrenoInicio = Terreno(c, p.Desde[k]);
        t.terrenoFin = Terreno(c, p.Hasta[k]);
        t.recubrimientoInicio = Resta(t.terrenoInicio, t.claveInicio);
        t.recubrimientoFin = Resta(t.terrenoFin, t.claveFin);
        t.profundidadInicio = Resta(t.terrenoInicio, t.soleraInicio);
        t.profundidadFin = Resta(t.terrenoFin, t.soleraFin);
        // The extra width applies to both sides: 0.40 with 0.30 per side gives 1.00. Without a
        // supplied width the size is used.
        t.anchoZanja = Positivo(k < anchos.size() ? anchos[k] : H) + 2.0 * Positivo(c.SobreanchoZanja);
        // Length times width times the mean of the end depths: 50 m, 1.00 wide, 1.00 and 2.00
        // deep, gives 75 m3. An invert above ground counts as depth 0. Unless both ground levels
        // are known there is no volume, and the total leaves the branch out.
        if (t.profundidadInicio && t.profundidadFin)
            t.excavacion = L * t.anchoZanja *
                           (std::max(0.0, *t.profundidadInicio) + std::max(0.0, *t.profundidadFin)) / 2.0;
        if (t.excavacion) r.excavacionTotal += *t.excavacion;
        CompruebaRamal(c, t);
        // Assignment replaces a level left by an arriving branch, while emplace does not replace
        // an existing one, so the leaving branch wins whatever the order of the branches.
        soleraVertice[p.Desde[k]] = t.soleraInicio;     // la del ramal que sale
        soleraVertice.emplace(p.Hasta[k], t.soleraFin); // el desagüe, si no sale ninguno
    }
    // The map is sorted by key, so vertices come out in ascending number.
    for (const auto& [v, z] : soleraVertice) {
        CotasVertice cv;
        cv.numero = v;
        cv.terreno = Terreno(c, v);
        cv.solera = z;
        cv.profundidad = Resta(cv.terreno, z);
        r.vertices.push_back(cv);
    }
    return r;
}

} // namespace zuv
