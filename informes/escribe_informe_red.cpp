/*
 * Builds the complete report in memory before opening the output file, pulling hydrographs through
 * a callback.
 */
#include <cstdio>

#include "calculo/ejecucion.h"
#include "informes/informe_red.h"
#include "base/texto.h"

namespace zuv {

bool EscribeInformeRed(Ejecucion& e) {
    const std::string texto = A1252(TextoInformeRed(e.p, FechaHoraActual(), [&](std::int16_t ramal, std::vector<float>& t, std::vector<float>& q) {
        e.hidrogramas.Lee(ramal, 1, t, q);
    }));
    std::FILE* f = std::fopen(e.p.FicheroResultados.c_str(), "wb");
    if (!f) return false;
    bool bien = std::fwrite(texto.data(), 1, texto.size(), f) == texto.size();
    // Buffered bytes may fail only on closing, so that counts too.
    if (std::fclose(f) != 0) bien = false;
    return bien;
}

} // namespace zuv
