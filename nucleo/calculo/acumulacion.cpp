/*
 * Adds up areas and flows and finds the longest route along the network, in a single pass over the
 * branches. Each one combines its own data with the results already stored in those that arrive at
 * its starting node, so OrdenCalculo must place these before it; otherwise stale values would be
 * added.
 */
#include "nucleo/calculo/acumulacion.h"

#include "nucleo/calculo/variante.h"

namespace zuv {

Acumulados AcumulaRed(Proyecto& p, const IndiceRed& red) {
    Acumulados a;
    for (std::size_t o = 1; o <= static_cast<std::size_t>(p.NumRamales); ++o) {
        const std::size_t k = static_cast<std::size_t>(p.OrdenCalculo[o]);
        Valor superficie = p.Superficie[k];
        Valor domesticas = p.CaudalD[k];
        Valor industriales = p.CaudalI[k];
        // El mayor recorrido de los ramales que llegan (el primero de los iguales); 0 sin ninguno.
        Valor recorrido = Valor(std::int16_t{0});
        bool hay = false;
        for (const std::int16_t j0 : red.RamalesQueLlegan(p.Desde[k])) {
            const std::size_t j = static_cast<std::size_t>(j0);
            superficie = SumaValores(superficie, p.SuperficieAcumulada[j]);
            domesticas = SumaValores(domesticas, p.CaudalDomesticas[j]);
            industriales = SumaValores(industriales, p.CaudalIndustriales[j]);
            // The first arrival is taken even if its route is 0, so the Valor comes from a branch
            // and not from the initial zero.
            if (!hay || p.LongitudRecorrido[j].Numero() > recorrido.Numero())
                recorrido = p.LongitudRecorrido[j];
            hay = true;
        }
        // With no arrivals these three are still the input data, not passed through SumaValores.
        p.SuperficieAcumulada[k] = ComoNumerico(superficie);
        p.CaudalDomesticas[k] = ComoNumerico(domesticas);
        p.CaudalIndustriales[k] = ComoNumerico(industriales);
        // A branch of 50 m reached by routes of 120 and 80 m stores 170.
        p.LongitudRecorrido[k] = SumaValores(p.Longitud[k], recorrido);
        if (p.LongitudRecorrido[k].Numero() > a.LongitudMaxima.Numero())
            a.LongitudMaxima = p.LongitudRecorrido[k];
        // This is a maximum, not a sum: two separate outlets with 5 and 8 ha give 8. Without
        // branches both totals stay at 0.
        if (p.SuperficieAcumulada[k].Numero() > a.SuperficieTotal.Numero())
            a.SuperficieTotal = p.SuperficieAcumulada[k];
    }
    return a;
}

} // namespace zuv
