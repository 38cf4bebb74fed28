#include <cstdio>

#include "nucleo/base/texto.h"
#include "nucleo/calculo/ejecucion.h"
#include "nucleo/informes/informe_red.h"

namespace zuv {

bool EscribeInformeRed(Ejecucion& e) {
    std::string texto =
        TextoInformeRed(e.p, FechaHoraActual(),
                        [&](std::int16_t ramal, std::span<const float>& t, std::span<const float>& q) {
                            t = e.hidrogramas.Tiempos(ramal, 1);
                            q = e.hidrogramas.Caudales(ramal, 1);
                        });
    A1252EnSitio(texto);
    std::FILE* f = std::fopen(e.p.FicheroResultados.c_str(), "wb");
    if (!f) return false;
    bool bien = std::fwrite(texto.data(), 1, texto.size(), f) == texto.size();
    if (std::fclose(f) != 0) bien = false;
    return bien;
}

} // namespace zuv
