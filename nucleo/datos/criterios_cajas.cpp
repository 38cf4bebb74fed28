/*
 * Moves the project's criteria into texts and ticks and back again. The boxes returned by
 * AbreCriterios must be kept unchanged as `abiertas`, because GuardaCriterios compares against
 * them to find the edited values.
 */
#include "nucleo/datos/criterios_cajas.h"

#include "nucleo/base/formato.h"
#include "nucleo/base/numeros.h"

namespace zuv {

CajasCriterios AbreCriterios(Proyecto& p) {
    CajasCriterios cajas;
    const auto criterios = p.Criterios();
    for (std::size_t k = 0; k < NumCriterios; ++k) {
        cajas.valores[k] = TextoRegional(*criterios[k], 7);
        cajas.aplica[k] = p.Aplica[k] == 1;
    }
    p.camCri = p.acpCri = Falso;
    return cajas;
}

void GuardaCriterios(Proyecto& p, CajasCriterios cajas, const CajasCriterios& abiertas) {
    p.camCri = p.acpCri = Falso;
    const auto criterios = p.Criterios();
    for (std::size_t k = 0; k < NumCriterios; ++k) {
        std::string& texto = cajas.valores[k];
        if (texto != abiertas.valores[k]) {
            if (texto.empty()) texto = "0";
            *criterios[k] = static_cast<float>(LeeNumero(texto));
        }
        p.Aplica[k] = cajas.aplica[k] ? 1 : 0;
    }
    // Must follow the loop, so that it works on the new Aplica values.
    CuentaCriteriosAplicables(p);
}

void CierraCriterios(Proyecto& p, const CajasCriterios& cajas, const CajasCriterios& abiertas) {
    // Both flags are tested before GuardaCriterios, which clears them.
    if (p.acpCri && p.camCri) {
        GuardaCriterios(p, cajas, abiertas);
        p.camDatProy = Verdadero;
        p.wSave = Falso;
    }
    p.camCri = Falso;
}

} // namespace zuv
