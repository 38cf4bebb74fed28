/*
 * Checks that DimensionaResultados gives each result array NumRamales + 1 elements, index 0 being
 * spare, and empties the matrices.
 */
#include <gtest/gtest.h>

#include "nucleo/proyecto/resultados.h"

namespace zuv {
namespace {

TEST(DimensionaResultados, TodasLasMatricesConNumRamales) {
    Proyecto p;
    p.DimensionaRamales(3);
    // Starts with the wrong size and an old value, so both resizing and clearing are exercised.
    p.Caudal.assign(1, Valor(1.0));
    DimensionaResultados(p);
    for (const auto* m : MatricesResultados(p)) {
        ASSERT_EQ(m->size(), 4u);
        for (const auto& v : *m)
            EXPECT_TRUE(v.EsVacio());
    }
    EXPECT_EQ(p.OrdenCalculo.size(), 4u);
    EXPECT_EQ(p.PuntosHidrograma.size(), 4u);
}

} // namespace
} // namespace zuv
