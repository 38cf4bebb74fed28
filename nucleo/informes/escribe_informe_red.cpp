/*
 * Writes the network report to the project's results file, giving the text builder one callback
 * that supplies a branch's hydrograph and another that writes each piece.
 */
#include "nucleo/base/escritor_1252.h"
#include "nucleo/calculo/ejecucion.h"
#include "nucleo/informes/informe_red.h"

namespace zuv {

bool EscribeInformeRed(Ejecucion& e) {
    Escritor1252 fichero(e.p.FicheroResultados);
    if (!fichero.Abierto()) return false;
    EscribeTextoInformeRed(
        e.p, FechaHoraActual(),
        [&](std::int16_t ramal, std::span<const float>& t, std::span<const float>& q) {
            t = e.hidrogramas.Tiempos(ramal, 1);
            q = e.hidrogramas.Caudales(ramal, 1);
        },
        [&](std::string_view tramo) { fichero.Escribe(tramo); });
    // Closing decides the final result.
    return fichero.Cierra();
}

} // namespace zuv
