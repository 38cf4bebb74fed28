/*
 * Checks LeeRedTexto, which turns a text description of a network into a Proyecto. Section
 * headings decide how the lines after them are read: key and value pairs, vertices or reaches.
 * Data not given keeps its usual default, and the tables end up sorted whatever the order of the
 * lines. On bad input it returns false and leaves a message that generally carries the line
 * number.
 */
#include <gtest/gtest.h>

#include "nucleo/base/texto.h"
#include "nucleo/proyecto/red_texto.h"

namespace zuv {
namespace {

TEST(RedTexto, LeeProyectoVerticesYRamales) {
    // The sample mixes both line endings, trailing blanks, comments after data, quoted names with
    // spaces, and rows deliberately out of order.
    const std::string texto = "# comentario\r\n"
                              "[proyecto]\n"
                              "Titulo = \"Red de la calle Mayor\"  \n"
                              "K1Largas = 57\n"
                              "Aplica = 1 1 1 1 1 1 1 1 1 1 1 0\n"
                              "SeccionDefecto = O\n"
                              "DuracionMinimaDefecto = 7.5\n"
                              "DuracionMaximaDefecto = 300\n"
                              "SuperficieMinimaDefecto = -\n"
                              "ExponenteDefecto = \"0,5\"\n"
                              "[vertices]\n"
                              "  2   10.5  -3\n"
                              "  1    0     0   # desagüe\n"
                              "[ramales]\n"
                              "  2 1  120   \"MARCO 2X1\"  1    0.2  0.015  1.5  0.7 0.9  10  0.002  -\n"
                              "  1 0  80    C            0    0    0.013  0    0.7 0.9  5   0      70000\n";
    Proyecto p;
    std::string error;
    ASSERT_TRUE(LeeRedTexto(texto, p, error)) << error;
    EXPECT_EQ(p.Titulo, TextoFijo("Red de la calle Mayor", 63));
    EXPECT_EQ(p.K1Largas, 57.0f);
    EXPECT_EQ(p.K1Cortas, 3662.3f); // lo demás, los valores usuales
    EXPECT_EQ(p.Aplica[11], 0);
    // Eleven ones and a final zero in Aplica: the count is derived from the flags and is not
    // itself in the text.
    EXPECT_EQ(p.NumCriteriosAplicables, 11);
    EXPECT_EQ(p.SeccionDefecto, TextoFijo("O", 50));
    // Los valores por defecto que son Valor guardan su clase: real, entero, en blanco y texto.
    EXPECT_EQ(p.DuracionMinimaDefecto, Valor(7.5));
    // 300 fits in 16 bits and is kept as such, 7.5 becomes a 64-bit real, and the quotes around
    // "0,5" keep it as text instead of a number.
    EXPECT_EQ(p.DuracionMaximaDefecto, Valor(std::int16_t{300}));
    EXPECT_EQ(p.SuperficieMinimaDefecto, Valor::Nulo());
    EXPECT_EQ(p.ExponenteDefecto, Valor(std::string("0,5")));
    // Ramales en orden (desde, hasta), como tras la rejilla; vértices por número.
    ASSERT_EQ(p.NumRamales, 2);
    // The text gives 2-1 before 1-0. After sorting, index 1 is 1-0 and index 2 is 2-1, so the
    // "MARCO 2X1" data must have moved to index 2 with its reach.
    EXPECT_EQ(p.Desde[1], 1);
    EXPECT_EQ(p.Hasta[1], 0);
    EXPECT_EQ(p.Nombre[2], TextoFijo("MARCO 2X1", 50));
    // Los enteros quedan enteros y los decimales reales de 64 bits; "-" deja la casilla en blanco.
    EXPECT_EQ(p.Longitud[2], Valor(std::int16_t{120}));
    EXPECT_EQ(p.Pendiente[2], Valor(0.2));
    EXPECT_EQ(p.CaudalI[2], Valor::Nulo());
    // 70000 is over 32767, the 16-bit maximum, so it is stored as a 32-bit integer, while 120
    // stays in 16 bits.
    EXPECT_EQ(p.CaudalI[1], Valor(std::int32_t{70000}));
    EXPECT_EQ(p.NumNodos, Valor(std::int32_t{2}));
    // Vertex 2 comes first in the text but second here, with its coordinates.
    EXPECT_EQ(p.NumeroNodo[1], 1);
    EXPECT_EQ(p.XNodo[2], 10.5);
    EXPECT_EQ(p.YNodo[2], -3.0);
}

// Each case has a single kind of mistake. Vertex 40000 is a valid number but lies outside the
// 16-bit range, and the repeated vertex is reported by its number, not by its line.
TEST(RedTexto, ErroresConSuLinea) {
    struct Caso {
        std::string texto, error;
    };
    const Caso casos[] = {
        {"[ramales]\n1 2 3\n", "línea 2: un ramal lleva 13 campos"},
        {"[ramales]\n1 2 80 C 0 0 0.013 x 0.7 0.9 5 0 0\n", "línea 2: valor no numérico: x"},
        {"[proyecto]\nK9 = 1\n", "línea 2: dato desconocido: K9"},
        {"[proyecto]\nK1Cortas = mucho\n", "línea 2: valor no numérico para K1Cortas"},
        {"[proyecto]\nExponenteDefecto = x\n", "línea 2: valor no numérico para ExponenteDefecto"},
        {"[otro]\n", "línea 1: apartado desconocido [otro]"},
        {"1 2\n", "línea 1: dato fuera de un apartado"},
        {"[vertices]\n40000 0 0\n", "línea 2: un vértice es"},
        {"[vertices]\n1 0 0\n1 5 5\n", "vértice repetido: 1"},
        {"[ramales]\n1 2 80 \"C 0 0\n", "línea 2: comillas sin cerrar"},
        {"[proyecto]\nAplica = 1 0\n", "línea 2: Aplica lleva 12 indicadores"},
    };
    for (const Caso& c : casos) {
        // A fresh project for each case, so nothing read before one error can affect the next.
        Proyecto p;
        std::string error;
        EXPECT_FALSE(LeeRedTexto(c.texto, p, error)) << c.texto;
        // rfind with position 0 only matches at the start, so a case may give just the beginning
        // of a longer message.
        EXPECT_EQ(error.rfind(c.error, 0), 0u) << error;
    }
}

} // namespace
} // namespace zuv
