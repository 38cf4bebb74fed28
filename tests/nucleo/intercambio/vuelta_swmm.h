// La red que vuelve de un fichero de SWMM exportado, comparada con la del proyecto: vértices con su
// posición, ramales con sus extremos, sección, longitud (las nulas, nulas), tamaño, pendiente y
// Manning, dentro de las diez cifras con que se escriben.
#pragma once

#include <gtest/gtest.h>

#include <cmath>
#include <map>
#include <set>

#include "nucleo/base/texto.h"
#include "nucleo/intercambio/importa_swmm.h"
#include "nucleo/proyecto/proyecto.h"

namespace zuv::pruebas {

// Imports the exported text into a fresh project and compares it with p branch by branch and then
// vertex by vertex. A failed import or a different number of branches stops the comparison,
// because the loop indexes both projects with the same i. An ASSERT here returns from this helper
// alone, so the calling test carries on.
inline void CompruebaVueltaSwmm(const Proyecto& p, BaseDatos& catalogo, const std::string& inp) {
    Proyecto q;
    NuevoProyectoUsual(q);
    std::vector<std::string> avisos;
    ErrorImportacion error;
    ASSERT_TRUE(ImportaSwmm(inp, catalogo, q, avisos, error)) << error.Texto();
    ASSERT_EQ(q.NumRamales, p.NumRamales);
    // The margin grows with the expected value but is floored at 1: with 1e-9, an expected 250
    // allows 2.5e-7, while 0.013 still allows 1e-9.
    const auto cerca = [](double a, double b, double relativo) {
        return std::fabs(a - b) <= relativo * std::max(1.0, std::fabs(b));
    };
    std::set<int> usados;
    for (std::size_t i = 1; i <= static_cast<std::size_t>(p.NumRamales); ++i) {
        SCOPED_TRACE("ramal " + std::to_string(i));
        EXPECT_EQ(q.Desde[i], p.Desde[i]);
        EXPECT_EQ(q.Hasta[i], p.Hasta[i]);
        usados.insert(p.Desde[i]);
        usados.insert(p.Hasta[i]);
        EXPECT_EQ(Recorta(q.Nombre[i]), Recorta(p.Nombre[i]));
        const double L = p.Longitud[i].Numero();
        // A length that does not read as positive has to come back as exactly 0, with no margin.
        if (L > 0)
            EXPECT_TRUE(cerca(q.Longitud[i].Numero(), L, 1e-9)) << q.Longitud[i].Numero() << " " << L;
        else
            EXPECT_EQ(q.Longitud[i].Numero(), 0.0);
        EXPECT_TRUE(cerca(q.Tamano[i].Numero(), p.Tamano[i].Numero(), 1e-7));
        EXPECT_TRUE(cerca(q.Pendiente[i].Numero(), p.Pendiente[i].Numero(), 1e-6))
            << q.Pendiente[i].Numero() << " " << p.Pendiente[i].Numero();
        EXPECT_TRUE(cerca(q.Manning[i].Numero(), p.Manning[i].Numero(), 1e-9));
    }
    // Vertices are matched by number, so their order in the imported project does not matter. The
    // size check then catches extra vertices, since p's vertices without a branch are left out of
    // the expected set.
    std::map<int, std::pair<double, double>> vq;
    for (std::size_t j = 1; j < q.NumeroNodo.size(); ++j)
        vq[q.NumeroNodo[j]] = {q.XNodo[j], q.YNodo[j]};
    EXPECT_EQ(vq.size(), usados.size());
    for (std::size_t j = 1; j < p.NumeroNodo.size(); ++j) {
        if (!usados.count(p.NumeroNodo[j])) continue;
        SCOPED_TRACE("vértice " + std::to_string(p.NumeroNodo[j]));
        ASSERT_EQ(vq.count(p.NumeroNodo[j]), 1u);
        EXPECT_TRUE(cerca(vq[p.NumeroNodo[j]].first, p.XNodo[j], 1e-9));
        EXPECT_TRUE(cerca(vq[p.NumeroNodo[j]].second, p.YNodo[j], 1e-9));
    }
}

} // namespace zuv::pruebas
