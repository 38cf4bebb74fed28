/*
 * Checks how numbers, aligned texts and ramal labels are written in the messages, comparing whole
 * strings, so each space counts.
 */
#include <gtest/gtest.h>

#include "nucleo/base/texto.h"
#include "nucleo/calculo/textos.h"

namespace zuv {
namespace {

// A positive number keeps a space where the sign would go, and the zero before the point is
// dropped: 0.4 gives " .4" and -0.2 gives "-.2".
TEST(TextoNumero, FormaDeLosMensajes) {
    EXPECT_EQ(TextoNumero(0.4), " .4");
    EXPECT_EQ(TextoNumero(-0.2), "-.2");
    EXPECT_EQ(TextoNumero(1.0), " 1");
    EXPECT_EQ(TextoNumero(std::int16_t{100}), " 100");
    EXPECT_EQ(TextoNumero(std::int16_t{-3}), "-3");
    EXPECT_EQ(TextoNumero(0.013f), " .013");
    EXPECT_EQ(TextoNumero(1e-5), " 1E-05");
    EXPECT_EQ(TextoNumero(Valor(2.5f)), " 2.5");
    EXPECT_EQ(TextoNumero(Valor()), " 0");
}

TEST(AlineaDerecha, CortaPorLaIzquierda) {
    // Los últimos 10 caracteres de un texto de 11: se pierde el de la izquierda.
    EXPECT_EQ(AlineaDerecha("(1234-5678)", 10), "1234-5678)");
    EXPECT_EQ(AlineaDerecha("(1-2)", 12), "       (1-2)");
    // The width counts characters, not bytes: ñ takes two bytes in UTF-8 and there is still room
    // for one space.
    EXPECT_EQ(AlineaDerecha("ñu", 3), " ñu");
}

TEST(EtiquetaRamal, EtiquetaYDescripcion) {
    Proyecto p;
    p.DimensionaRamales(1);
    p.Desde[1] = 12;
    p.Hasta[1] = 7;
    p.Nombre[1] = TextoFijo("C", 50);
    p.Tamano[1] = Valor(0.4);
    p.Pendiente[1] = Valor(0.5f);
    p.Manning[1] = Valor(0.013f);
    p.Longitud[1] = Valor(std::int16_t{120});
    std::string etiqueta, descripcion;
    EtiquetaRamal(p, 1, etiqueta, descripcion);
    // Aligned to 12 characters: six spaces plus the six of (12-7).
    EXPECT_EQ(etiqueta, "      (12-7)");
    EXPECT_EQ(descripcion, "         C; H (m): 0.400; J (%): 0.500; n:0.0130; L (m):  120.0");
}

} // namespace
} // namespace zuv
