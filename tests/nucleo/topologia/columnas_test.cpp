// Lectura de lo que se escribe en una celda de ramal y texto con que se muestra.
#include <gtest/gtest.h>

#include "nucleo/topologia/columnas_ramal.h"
#include "tests/comun/separador_decimal.h"

namespace zuv::pruebas {
namespace {

struct Caso {
    const char* nombre;
    int columna;
    std::string texto;
    bool vale;
    // Read only when vale is true; the rejected cases leave it empty.
    Valor esperado;
};

TEST(LeeCeldaRamal, AdmiteLosNumerosYRechazaLoDemas) {
    ConSeparador coma(",");
    // The vertex cases mark the limits: 31999 passes, 0 and 32000 do not. Blank is an error in a
    // vertex column but a null value in a numeric one. With the comma as separator the point is
    // accepted too, and a section name may have 50 characters but not 51.
    const Caso casos[] = {
        {"vertice", ColDesde, "7", true, Valor(std::int16_t{7})},
        {"vertice con blancos", ColHasta, " 31999 ", true, Valor(std::int16_t{31999})},
        {"vertice en blanco", ColDesde, "", false, {}},
        {"vertice cero", ColDesde, "0", false, {}},
        {"vertice 32000", ColHasta, "32000", false, {}},
        {"vertice con decimales", ColDesde, "3,5", false, {}},
        {"vertice texto", ColDesde, "A1", false, {}},
        {"numero con coma", 2, "150,5", true, Valor(150.5)},
        {"numero con punto", 2, "150.5", true, Valor(150.5)},
        {"numero negativo sin cero", 6, "-,5", true, Valor(-0.5)},
        {"exponente", 7, "1,5E-3", true, Valor(0.0015)},
        {"en blanco es nulo", 6, "  ", true, Valor::Nulo()},
        {"texto", 2, "abc", false, {}},
        {"numero y texto", 2, "12m", false, {}},
        {"dos separadores", 2, "1,2,3", false, {}},
        {"sólo signo", 2, "-", false, {}},
        {"exponente sin cifras", 2, "1E", false, {}},
        {"fuera de rango", 2, "1E999", false, {}},
        {"nombre", ColSeccion, "OVOIDE Ñ", true, Valor("OVOIDE Ñ")},
        {"nombre de 50", ColSeccion, std::string(50, 'x'), true, Valor(std::string(50, 'x'))},
        {"nombre de 51", ColSeccion, std::string(51, 'x'), false, {}},
    };
    for (const Caso& c : casos) {
        const LecturaCelda l = LeeCeldaRamal(c.columna, c.texto);
        EXPECT_EQ(l.valor.has_value(), c.vale) << c.nombre;
        // Checking l.valor as well avoids dereferencing an empty result when a valid case is
        // wrongly rejected; the line above has already reported that mismatch.
        if (c.vale && l.valor) {
            EXPECT_EQ(*l.valor, c.esperado) << c.nombre;
        } else {
            // A rejection must bring its reason, since the user would otherwise get no
            // explanation.
            EXPECT_FALSE(l.error.empty()) << c.nombre;
        }
    }
}

TEST(LeeCeldaRamal, ElMotivoNombraLaColumnaYElTexto) {
    // The messages are compared whole: they quote the column heading and the text as typed, except
    // for a blank vertex, which has a sentence of its own with no text to quote.
    EXPECT_EQ(LeeCeldaRamal(2, "abc").error,
              "La columna \"Longitud (m)\" no admite \"abc\": no es un número.");
    EXPECT_EQ(LeeCeldaRamal(ColDesde, "").error, "La columna \"Vértice inicial\" no puede quedar en blanco.");
    EXPECT_EQ(
        LeeCeldaRamal(ColHasta, "0").error,
        "La columna \"Vértice final\" no admite \"0\": el número de vértice ha de ser un entero mayor que 0 "
        "y menor que 32000.");
}

TEST(TextoCeldaRamal, NumerosEnLaFormaRegional) {
    ConSeparador coma(",");
    EXPECT_EQ(TextoCeldaRamal(6, Valor(0.013f)), "0,013");
    // Widened to double, 0.013f is about 0.01300000027; the cell must still show 0,013 and not
    // those extra digits.
    EXPECT_EQ(TextoCeldaRamal(6, Valor(static_cast<double>(0.013f))), "0,013"); // real de 32 bits en la tabla
    EXPECT_EQ(TextoCeldaRamal(2, Valor(120.25)), "120,25");
    EXPECT_EQ(TextoCeldaRamal(2, Valor(0.1)), "0,1");
    EXPECT_EQ(TextoCeldaRamal(ColDesde, Valor(std::int16_t{12})), "12");
    // A null value and one never filled in are both shown as an empty cell.
    EXPECT_EQ(TextoCeldaRamal(2, Valor::Nulo()), "");
    EXPECT_EQ(TextoCeldaRamal(2, Valor()), "");
    // The blanks that pad a fixed-length name are removed from the end before showing it.
    EXPECT_EQ(TextoCeldaRamal(ColSeccion, Valor("C   ")), "C");
    // The two vertices may arrive with different numeric types; the real 2.0 is written as 2,
    // without decimals.
    EXPECT_EQ(NombreRamal(Valor(std::int16_t{3}), Valor(2.0)), "(3-2)");
}

} // namespace
} // namespace zuv::pruebas
