/*
 * Two predicates over DatosCotas: one compares against the defaults, the other requires both kinds
 * of elevation.
 */
#include "nucleo/proyecto/cotas.h"

namespace zuv {

bool CotasUsuales(const DatosCotas& c) {
    bool intencion = false;
    // An entry with both flags false does not count, just as EscribeFicheroCotas skips it.
    for (const auto& [clave, i] : c.Intencion)
        intencion = intencion || i.tamano || i.pendiente;
    return c.Terreno.empty() && !c.SoleraDesague && c.RecubrimientoMinimo == RecubrimientoMinimoUsual &&
           c.ProfundidadMaxima == ProfundidadMaximaUsual && c.SobreanchoZanja == SobreanchoZanjaUsual &&
           !c.PendienteTerreno && !intencion;
}

bool HayCotas(const DatosCotas& c) {
    return !c.Terreno.empty() && c.SoleraDesague.has_value();
}

} // namespace zuv
