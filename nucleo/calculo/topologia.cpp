/*
 * Checks that the ramales of a network drain to one outlet and works out the order and size of
 * their hydrographs. IndiceRed sorts the ramales by end and start vertex, so each step downstream
 * becomes a single lookup in siguiente_. VerificaTopologia builds that index, rejects self-loops,
 * bifurcations, circuits and second outlets in that order, and then calls OrdenaRed, which relies
 * on those checks having passed. The results go into the project's OrdenCalculo, PuntosHidrograma
 * and MaxPuntosHidrograma, while a failed check leaves a code in error and a message.
 */
#include "nucleo/calculo/topologia.h"

#include <algorithm>

#include "nucleo/calculo/ejecucion.h"
#include "nucleo/calculo/errores.h"
#include "nucleo/calculo/textos.h"

namespace zuv {

namespace {

// One slot for each value of a 16-bit vertex number.
constexpr std::size_t NumCasillas = 65536;

// Sorting on the ramal as second key keeps the ramales of one vertex in increasing order, which
// the spans returned by Busca depend on. With end vertices 5, 3, 5 for ramales 1 to 3, the pairs
// become (3,2), (5,1), (5,3) and ramales becomes 2, 1, 3.
void Ordena(const std::vector<std::int16_t>& vertices, std::int16_t n, auto& pares,
            std::vector<std::int16_t>& ramales) {
    pares.clear();
    for (std::int16_t i = 1; i <= n; ++i)
        pares.push_back({vertices[static_cast<std::size_t>(i)], i});
    std::sort(pares.begin(), pares.end(), [](const auto& x, const auto& y) {
        return x.vertice != y.vertice ? x.vertice < y.vertice : x.ramal < y.ramal;
    });
    ramales.clear();
    for (const auto& par : pares)
        ramales.push_back(par.ramal);
}

} // namespace

IndiceRed::IndiceRed(const Proyecto& p) {
    const std::int16_t n = static_cast<std::int16_t>(CuentaRamales(p));
    Ordena(p.Hasta, n, llegan_, ramalesLlegan_);
    Ordena(p.Desde, n, salen_, ramalesSalen_);
    // salen_ has to be filled before this point, because RamalesQueSalen searches it. Slot 0 is
    // unused, as ramales are numbered from 1.
    siguiente_.assign(static_cast<std::size_t>(n) + 1, 0);
    for (std::int16_t i = 1; i <= n; ++i) {
        const auto s = RamalesQueSalen(p.Hasta[static_cast<std::size_t>(i)]);
        siguiente_[static_cast<std::size_t>(i)] = s.empty() ? std::int16_t{0} : s.front();
    }
}

// The offset found in pares is applied unchanged to ramales, so both lists must keep the same
// order. For pairs (3,2), (5,1), (5,3), vertex 5 gives offset 1 and length 2, that is ramales 1
// and 3. An unknown vertex gives an empty span. The span is a view into the index and must not
// outlive it.
std::span<const std::int16_t> IndiceRed::Busca(const std::vector<Par>& pares,
                                               const std::vector<std::int16_t>& ramales,
                                               std::int16_t vertice) {
    const auto menor = [](const Par& x, std::int16_t v) { return x.vertice < v; };
    const auto desde = std::lower_bound(pares.begin(), pares.end(), vertice, menor);
    auto hasta = desde;
    while (hasta != pares.end() && hasta->vertice == vertice)
        ++hasta;
    return {ramales.data() + (desde - pares.begin()), static_cast<std::size_t>(hasta - desde)};
}

std::span<const std::int16_t> IndiceRed::RamalesQueLlegan(std::int16_t vertice) const {
    return Busca(llegan_, ramalesLlegan_, vertice);
}

std::span<const std::int16_t> IndiceRed::RamalesQueSalen(std::int16_t vertice) const {
    return Busca(salen_, ramalesSalen_, vertice);
}

VerticeFinal VerticeFinalDesde(const Proyecto& p, const IndiceRed& red, std::int16_t ramal) {
    // Un recorrido sin salida vuelve a un vértice ya pasado a más tardar tras NumRamales pasos;
    // se anotan los vértices para decir por cuál se cierra.
    VerticeFinal r;
    std::vector<bool> visto(NumCasillas, false);
    // Shifts the signed vertex number to an index: -32768 goes to 0 and 32767 to 65535, so
    // negative vertices work too.
    auto casilla = [](std::int16_t v) {
        return static_cast<std::size_t>(static_cast<std::int32_t>(v) + 32768);
    };
    std::int16_t b = ramal;
    std::int16_t v = p.Hasta[static_cast<std::size_t>(b)];
    visto[casilla(v)] = true;
    while ((b = red.Siguiente(b)) != 0) {
        v = p.Hasta[static_cast<std::size_t>(b)];
        // On a closed walk vertice stays at 0, so callers must look at cerrado first.
        if (visto[casilla(v)]) {
            r.cerrado = true;
            r.repetido = v;
            return r;
        }
        visto[casilla(v)] = true;
    }
    r.vertice = v;
    return r;
}

std::int16_t OrdenaRed(Proyecto& p, const IndiceRed& red, std::int16_t verticeFinal) {
    const std::int16_t n = p.NumRamales;
    const std::size_t tn = static_cast<std::size_t>(n) + 1;

    // Nivel: 1 para los ramales que acaban en el desagüe, el del ramal de aguas abajo + 1 para los
    // demás (en un árbol cada ramal tiene un solo ramal aguas abajo).
    std::vector<std::int32_t> nivel(tn, 0);
    std::vector<std::int16_t> pila;
    std::int32_t maximo = 0;
    for (std::int16_t k = 1; k <= n; ++k) {
        std::int16_t b = k;
        // The walk stops at a level already known or at the outlet, so each ramal is stacked only
        // once over the whole loop. A circuit would meet neither and the walk would not end, which
        // is why the network must be checked beforehand.
        while (nivel[static_cast<std::size_t>(b)] == 0 &&
               p.Hasta[static_cast<std::size_t>(b)] != verticeFinal) {
            const std::int16_t s = red.Siguiente(b);
            if (s == 0) break; // red sin comprobar: no llega al desagüe
            pila.push_back(b);
            b = s;
        }
        std::int32_t l = nivel[static_cast<std::size_t>(b)];
        if (l == 0) l = nivel[static_cast<std::size_t>(b)] = 1;
        // The stack unwinds from the ramal nearest the outlet upwards, adding one level each time.
        // In a chain 1, 2, 3 where 3 reaches the outlet, 3 gets level 1, 2 gets 2 and 1 gets 3.
        while (!pila.empty()) {
            nivel[static_cast<std::size_t>(pila.back())] = ++l;
            pila.pop_back();
        }
        maximo = std::max(maximo, nivel[static_cast<std::size_t>(k)]);
    }

    // Orden: niveles de mayor a menor, a igual nivel por número de ramal.
    std::vector<std::int32_t> cuenta(static_cast<std::size_t>(maximo) + 2, 0);
    // Counting sort: the extra +1 makes the running sums give, for each level, how many ramales
    // lie on higher ones. Levels 3, 2, 1, 2 for ramales 1 to 4 give starts 0, 1 and 3, and the
    // order 1, 2, 4, 3.
    for (std::int16_t k = 1; k <= n; ++k)
        ++cuenta[static_cast<std::size_t>(maximo - nivel[static_cast<std::size_t>(k)]) + 1];
    for (std::size_t l = 1; l < cuenta.size(); ++l)
        cuenta[l] += cuenta[l - 1];
    p.OrdenCalculo.assign(tn, 0);
    for (std::int16_t k = 1; k <= n; ++k)
        p.OrdenCalculo[static_cast<std::size_t>(
            ++cuenta[static_cast<std::size_t>(maximo - nivel[static_cast<std::size_t>(k)])])] = k;

    // Puntos: 4 por ramal más los de los ramales que llegan a su inicio.
    std::vector<std::int32_t> puntos(tn, 4);
    std::int32_t maxPuntos = 4;
    std::int16_t excede = 0;
    // Upstream ramales come first, so puntos of b is complete before it is passed on. Two head
    // ramales joining a third give it 4 + 4 + 4 = 12. The sums are kept in 32 bits because they
    // can pass the 16-bit range before the limit is reported.
    for (std::size_t o = 1; o < tn; ++o) {
        const std::int16_t b = p.OrdenCalculo[o];
        if (excede == 0 && puntos[static_cast<std::size_t>(b)] > MaximoPuntosFichero) excede = b;
        const std::int16_t k = red.Siguiente(b);
        if (k != 0) {
            puntos[static_cast<std::size_t>(k)] += puntos[static_cast<std::size_t>(b)];
            maxPuntos = std::max(maxPuntos, puntos[static_cast<std::size_t>(k)]);
        }
    }
    // When a ramal exceeds the limit the counts stay at 0, although OrdenCalculo has already been
    // filled.
    p.PuntosHidrograma.assign(tn, 0);
    if (excede != 0) {
        // Cuentas que no caben en 16 bits: no se guardan.
        p.MaxPuntosHidrograma = 0;
        return excede;
    }
    for (std::size_t k = 1; k < tn; ++k)
        p.PuntosHidrograma[k] = static_cast<std::int16_t>(puntos[k]);
    p.MaxPuntosHidrograma = static_cast<std::int16_t>(maxPuntos);
    return 0;
}

void VerificaTopologia(Ejecucion& e, std::int16_t& error) {
    Proyecto& p = e.p;
    error = SinError;
    e.SoloRegistro("-- Verifica topologia de la red:");

    std::string texto;
    if (p.NumRamales < 1) {
        error = ErrorSinRamales;
        e.Aviso(mensaje::SinRamales);
        return;
    }
    const IndiceRed red(p);
    const std::int16_t n = p.NumRamales;

    for (std::int16_t i = 1; i <= n; ++i) {
        // Ramales que salen del final de i; el recorrido se para al encontrar el propio i.
        const auto salen = red.RamalesQueSalen(p.Hasta[static_cast<std::size_t>(i)]);
        std::size_t cuenta = salen.size();
        const auto propio = std::find(salen.begin(), salen.end(), i);
        // The count includes i itself and the lower-numbered ramales before it. If i is 3 and the
        // list is 1, 3, the count is 2 and the bifurcation replaces the self-loop error; with 3, 4
        // it is 1 and the self-loop stands.
        if (propio != salen.end()) {
            cuenta = static_cast<std::size_t>(propio - salen.begin()) + 1;
            error = ErrorMismoVertice;
            texto = std::string(mensaje::MismoVertice) + TextoNumero(i);
        }
        if (cuenta > 1) {
            error = ErrorBifurcacion;
            texto = std::string(mensaje::Bifurcacion) + TextoEntero(p.Hasta[static_cast<std::size_t>(i)]);
        }
        if (error != SinError) {
            e.Aviso(texto);
            return;
        }
    }

    // Desagüe: el mismo para todos los ramales.
    std::vector<std::int16_t> salida(static_cast<std::size_t>(n) + 1, 0);
    std::vector<std::int8_t> estado(static_cast<std::size_t>(n) + 1, 0); // 0 sin ver, 1 en curso, 2 hecho
    std::vector<std::int16_t> camino;
    std::int16_t verticeFinal = 0;
    for (std::int16_t d = 1; d <= n; ++d) {
        // Recorrido con memoria: cada ramal toma el desagüe de su ramal de aguas abajo.
        std::int16_t b = d;
        bool cerrado = false;
        while (estado[static_cast<std::size_t>(b)] != 2) {
            // Every earlier walk ended with its ramales in state 2, so a state 1 can only belong
            // to the current walk, which has therefore closed on itself.
            if (estado[static_cast<std::size_t>(b)] == 1) {
                cerrado = true;
                break;
            }
            estado[static_cast<std::size_t>(b)] = 1;
            camino.push_back(b);
            const std::int16_t s = red.Siguiente(b);
            if (s == 0) {
                salida[static_cast<std::size_t>(b)] = p.Hasta[static_cast<std::size_t>(b)];
                estado[static_cast<std::size_t>(b)] = 2;
                // This ramal already has its outlet, so it leaves camino; the loop below fills in
                // only those upstream of it.
                camino.pop_back();
                break;
            }
            b = s;
        }
        if (cerrado) {
            error = ErrorCircuitoCerrado;
            // The walk is repeated from d because this loop tracks ramales, while the message
            // needs the repeated vertex.
            e.Aviso(std::string(mensaje::CircuitoCerrado) +
                    TextoEntero(VerticeFinalDesde(p, red, d).repetido));
            return;
        }
        const std::int16_t v = salida[static_cast<std::size_t>(b)];
        for (const std::int16_t c : camino) {
            salida[static_cast<std::size_t>(c)] = v;
            estado[static_cast<std::size_t>(c)] = 2;
        }
        camino.clear();
        // The outlet of ramal 1 is the reference against which the others are compared.
        if (d == 1) {
            verticeFinal = v;
        } else if (v != verticeFinal) {
            error = ErrorDosVerticesFinales;
            e.Aviso(std::string(mensaje::DosVerticesFinales) + TextoNumero(v) + " y" +
                    TextoNumero(verticeFinal));
            return;
        }
    }

    // From here on there are no circuits and a single outlet, as OrdenaRed requires.
    const std::int16_t excede = OrdenaRed(p, red, verticeFinal);
    if (excede != 0) {
        error = ErrorFueraHidrogramas;
        std::string etiqueta, descripcion;
        EtiquetaRamal(p, excede, etiqueta, descripcion);
        e.Aviso(std::string(mensaje::FueraHidrogramas) + etiqueta);
    }
}

} // namespace zuv
