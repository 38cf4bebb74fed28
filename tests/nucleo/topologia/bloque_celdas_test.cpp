// Bloque de celdas copiado de una hoja de cálculo o para pegar en ella.
#include <gtest/gtest.h>

#include "nucleo/topologia/bloque_celdas.h"

namespace zuv::pruebas {
namespace {

TEST(BloqueCeldas, LeeLoQueCopiaUnaHojaDeCalculo) {
    // An empty optional means the text is not a block. Blank lines at the end are dropped but one
    // in the middle stays as a row with one empty cell, and a tab at the end of a line adds an
    // empty cell.
    const struct {
        const char* caso;
        std::string texto;
        std::optional<BloqueCeldas> bloque;
    } casos[] = {
        {"CR LF y fin de línea al final", "1\t2\t75,5\r\n2\t3\t80\r\n",
         BloqueCeldas{{"1", "2", "75,5"}, {"2", "3", "80"}}},
        {"LF sin fin al final", "1\t2\n3\t4", BloqueCeldas{{"1", "2"}, {"3", "4"}}},
        {"CR solo", "a\rb\r", BloqueCeldas{{"a"}, {"b"}}},
        {"celdas vacías en medio y al final", "1\t\t3\t\r\n", BloqueCeldas{{"1", "", "3", ""}}},
        {"filas de distinto largo y espacios de los lados", " C \t0.4\r\n7\r\n",
         BloqueCeldas{{"C", "0.4"}, {"7"}}},
        {"línea en blanco en medio", "1\r\n\r\n2\r\n\r\n", BloqueCeldas{{"1"}, {""}, {"2"}}},
        {"nada", "", std::nullopt},
        {"sólo fines de línea", "\r\n\r\n", std::nullopt},
        {"demasiadas columnas", std::string(MaxColumnasBloque, '\t'), std::nullopt},
    };
    for (const auto& c : casos)
        EXPECT_EQ(LeeBloque(c.texto), c.bloque) << c.caso;
    // n tabs make n + 1 cells: one tab fewer than the maximum just fits, while the last case of
    // the table, with as many tabs as the maximum, goes one over.
    EXPECT_EQ(LeeBloque(std::string(MaxColumnasBloque - 1, '\t'))->front().size(), MaxColumnasBloque);
    // The final x keeps the line ends from being trailing blanks, which would be dropped before
    // counting as rows.
    EXPECT_FALSE(LeeBloque(std::string(MaxFilasBloque + 1, '\n') + "x"));
}

TEST(BloqueCeldas, EscribeTabuladoresYCrLfQueSeVuelvenALeerIgual) {
    const BloqueCeldas b{{"1", "2", "120", "C", ""}, {"2", "3", "0,5", "", "7"}};
    // The empty fifth cell of the first row still gets its tab; without it the row would be read
    // back with four cells.
    EXPECT_EQ(EscribeBloque(b), "1\t2\t120\tC\t\r\n2\t3\t0,5\t\t7\r\n");
    EXPECT_EQ(LeeBloque(EscribeBloque(b)), b);
}

} // namespace
} // namespace zuv::pruebas
