/*
 * Keeps, beside the project, which sizes and slopes were left at 0 for the calculation to choose,
 * and which values it chose. AnotaIntencion runs before a calculation and updates the marks from
 * the current values; AnotaElegidos runs after it and records the results; Redimensiona puts the
 * marked values back to 0. The marks live in p.Cotas.Intencion, keyed by the Desde/Hasta pair and
 * not by index, so they survive a reordering, and two ramales with the same pair share one entry.
 */
#include "nucleo/proyecto/intencion.h"

#include <algorithm>
#include <cmath>
#include <optional>

namespace zuv {

namespace {

using Clave = std::pair<std::int16_t, std::int16_t>;

Clave ClaveDe(const Proyecto& p, std::size_t k) {
    return {p.Desde[k], p.Hasta[k]};
}

std::optional<double> Numero(const std::vector<Valor>& v, std::size_t k) {
    // Null, blank, non-finite and out-of-range positions all give no value, so callers can tell
    // "nothing written" from a written 0.
    if (k >= v.size() || v[k].EsNulo() || v[k].EsVacio()) return std::nullopt;
    const double x = v[k].Numero();
    if (!std::isfinite(x)) return std::nullopt;
    return x;
}

// El mismo valor que se eligió, con la holgura de guardarlo en 32 bits.
bool Igual(double a, double b) {
    // The tolerance is absolute below 1 and relative above: 0.000001 for b = 0.4, 0.001 for b =
    // 1000. Storing 0.4 as a float shifts it by about 6e-9, well inside.
    return std::fabs(a - b) <= 1e-6 * std::max(1.0, std::fabs(b));
}

void Marca(bool& marca, double elegido, std::optional<double> valor) {
    // A missing value leaves the mark as it was. With elegido = 0.4, a 0 sets the mark, 0.4 keeps
    // it and 0.5 clears it.
    if (!valor) return;
    if (*valor == 0)
        marca = true;
    else if (marca && !Igual(*valor, elegido))
        marca = false;
}

std::size_t Ramales(const Proyecto& p) {
    const std::size_t n = CuentaRamales(p);
    // The arrays carry an unused element 0, hence size - 1; the test for empty avoids an unsigned
    // wrap to a huge count. The smallest of the three keeps ClaveDe within both arrays.
    return std::min({n, p.Desde.size() ? p.Desde.size() - 1 : 0, p.Hasta.size() ? p.Hasta.size() - 1 : 0});
}

const IntencionRamal* Intencion(const Proyecto& p, std::size_t k) {
    if (k < 1 || k > Ramales(p)) return nullptr;
    const auto it = p.Cotas.Intencion.find(ClaveDe(p, k));
    return it == p.Cotas.Intencion.end() ? nullptr : &it->second;
}

} // namespace

void AnotaIntencion(Proyecto& p) {
    // Building a new map drops the entries of ramales that are gone or no longer marked.
    std::map<Clave, IntencionRamal> nueva;
    for (std::size_t k = 1; k <= Ramales(p); ++k) {
        IntencionRamal i;
        if (const auto it = p.Cotas.Intencion.find(ClaveDe(p, k)); it != p.Cotas.Intencion.end())
            i = it->second;
        Marca(i.tamano, i.tamanoElegido, Numero(p.Tamano, k));
        Marca(i.pendiente, i.pendienteElegida, Numero(p.Pendiente, k));
        if (i.tamano || i.pendiente) nueva[ClaveDe(p, k)] = i;
    }
    p.Cotas.Intencion = std::move(nueva);
}

void AnotaElegidos(Proyecto& p) {
    for (std::size_t k = 1; k <= Ramales(p); ++k) {
        const auto it = p.Cotas.Intencion.find(ClaveDe(p, k));
        if (it == p.Cotas.Intencion.end()) continue;
        // Recorded only for marked values; this is what the next AnotaIntencion compares against
        // to notice a hand edit.
        if (it->second.tamano) it->second.tamanoElegido = Numero(p.Tamano, k).value_or(0);
        if (it->second.pendiente) it->second.pendienteElegida = Numero(p.Pendiente, k).value_or(0);
    }
}

std::size_t Redimensiona(Proyecto& p) {
    std::size_t puestos = 0;
    for (std::size_t k = 1; k <= Ramales(p); ++k) {
        const IntencionRamal* i = Intencion(p, k);
        if (!i) continue;
        // Numero checks its own bounds but the assignment does not, hence the size test. A blank
        // value also differs from 0.0, so it is set and counted; one already at 0 is not, and a
        // second call in a row returns 0.
        if (i->tamano && k < p.Tamano.size() && Numero(p.Tamano, k) != 0.0) {
            p.Tamano[k] = Valor(0.0);
            ++puestos;
        }
        if (i->pendiente && k < p.Pendiente.size() && Numero(p.Pendiente, k) != 0.0) {
            p.Pendiente[k] = Valor(0.0);
            ++puestos;
        }
    }
    // The project is flagged as changed only when some value was really altered.
    if (puestos) p.camDatProy = Verdadero;
    return puestos;
}

bool TamanoElegidoAntes(const Proyecto& p, std::size_t k) {
    const IntencionRamal* i = Intencion(p, k);
    const auto v = Numero(p.Tamano, k);
    // Being marked is not enough: if the value was edited since, it no longer matches the recorded
    // one and the answer is false.
    return i && i->tamano && v && *v != 0 && Igual(*v, i->tamanoElegido);
}

bool PendienteElegidaAntes(const Proyecto& p, std::size_t k) {
    const IntencionRamal* i = Intencion(p, k);
    const auto v = Numero(p.Pendiente, k);
    return i && i->pendiente && v && *v != 0 && Igual(*v, i->pendienteElegida);
}

} // namespace zuv
