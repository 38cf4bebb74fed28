/*
 * Flattens the hydrographs of one pipe into semicolon-separated rows, with an outer loop over the
 * durations and an inner one over the points of each curve. HidrogramaQueSeMuestra picks the
 * curve, so the rows of the worst duration can come from the stored file while the others are the
 * recomputed ones.
 */
#include "nucleo/resultados/csv_hidrogramas.h"

#include "nucleo/base/formato.h"
#include "nucleo/base/texto.h"
#include "nucleo/calculo/textos.h"
#include "nucleo/resultados/texto_fichero.h"

namespace zuv {

// The result is a reference into h, so it lasts only as long as h does, and i must be a valid
// index of duraciones.
const Hidrograma& HidrogramaQueSeMuestra(const HidrogramasDeRamal& h, std::size_t i) {
    if (static_cast<int>(i) == h.peor && h.hayAlmacen) return h.peorAlmacen;
    return h.duraciones[i].hidrograma;
}

std::string TextoCsvHidrogramas(const Proyecto& p, const HidrogramasDeRamal& h) {
    const auto k = static_cast<std::size_t>(h.ramal);
    const double c = k < p.CoefDesigualReparto.size() ? p.CoefDesigualReparto[k].Numero() : 1.0;
    std::string etiqueta, descripcion;
    if (h.ramal >= 1 && h.ramal <= p.NumRamales) EtiquetaRamal(p, h.ramal, etiqueta, descripcion);
    std::string t = "Ramal;" + Recorta(etiqueta) + "\n";
    t += "Duración (min);Peor;Tiempo (min);Caudal (m3/s)\n";
    for (std::size_t i = 0; i < h.duraciones.size(); ++i) {
        const Hidrograma& g = HidrogramaQueSeMuestra(h, i);
        const std::string d = TextoRegional(h.duraciones[i].duracion);
        const char* peor = static_cast<int>(i) == h.peor ? "sí" : "no";
        // Points count from 1 up to Puntos(); slot 0 of t and q is not a point.
        for (int j = 1; j <= g.Puntos(); ++j) {
            const auto u = static_cast<std::size_t>(j);
            // Como en el informe: el caudal por el coeficiente, redondeado a 32 bits.
            const float q = static_cast<float>(g.q[u] * c);
            t += d + ";" + peor + ";" + TextoRegional(g.t[u]) + ";" + TextoRegional(q) + "\n";
        }
    }
    return t;
}

std::string FicheroCsvHidrogramas(const Proyecto& p, const HidrogramasDeRamal& h) {
    return TextoDeFichero(TextoCsvHidrogramas(p, h));
}

} // namespace zuv
