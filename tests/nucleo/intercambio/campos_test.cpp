// La columna "Tipos": cada clase de Valor vuelve igual desde lo que escribe una columna numérica y
// su pieza; una pieza que ya no cuadra con el número (el usuario lo cambió) cede ante el número.
#include <gtest/gtest.h>

#include <cmath>
#include <limits>

#include "nucleo/intercambio/campos.h"
#include "nucleo/intercambio/datos_generales.h"

namespace zuv {
namespace {

TEST(Tipos, CadaValorVuelveDeSuColumnaYSuPieza) {
    const Valor casos[] = {Valor(),
                           Valor::Nulo(),
                           Valor(std::int16_t{-32768}),
                           Valor(std::int32_t{2147483647}),
                           Valor(0.013f),
                           Valor(3.4e38f),
                           Valor(1e-45f),
                           Valor(0.1 + 0.2),
                           Valor(-0.0),
                           Valor(95.2),
                           Valor(123.45678901234567),
                           Valor(std::numeric_limits<double>::infinity()),
                           Valor(std::numeric_limits<float>::quiet_NaN()),
                           Valor(std::string("0,5 m % de \"x\"\ty")),
                           Valor(std::string())};
    std::vector<Valor> todos(std::begin(casos), std::end(casos));
    const auto pistas = LeeColumnaTipos(ColumnaTipos(todos), todos.size());
    ASSERT_EQ(pistas.size(), todos.size()) << ColumnaTipos(todos);
    for (std::size_t k = 0; k < todos.size(); ++k) {
        const Valor vuelta = ValorConPista(NumeroDeColumna(todos[k]), false, pistas[k]);
        EXPECT_EQ(vuelta, todos[k]) << k << ": " << PiezaTipo(todos[k]);
    }
    // Un real de 32 bits se escribe con su texto más corto, no con los decimales del de 64 bits.
    EXPECT_EQ(*NumeroDeColumna(Valor(0.013f)), 0.013);
    EXPECT_EQ(PiezaTipo(Valor(95.2)), "D");
    EXPECT_EQ(PiezaTipo(Valor(0.1 + 0.2)), "D=0.30000000000000004");
    EXPECT_EQ(PiezaTipo(Valor(std::string("a b"))), "Ta%20b");
}

TEST(Tipos, LaPistaSoloValeSiElNumeroCabeEnSuTipo) {
    const struct {
        const char* pieza;
        std::optional<double> numero;
        bool entero;
        Valor esperado;
    } casos[] = {
        {"E", 12.0, false, Valor(std::int16_t{12})},
        {"E", 12.5, false, Valor(12.5)},                  // editado en el SIG: manda el número
        {"E", 40000.0, true, Valor(std::int32_t{40000})}, // no cabe en 16 bits
        {"L", 3.0, false, Valor(std::int32_t{3})},
        {"S", 0.013, false, Valor(0.013f)},
        {"S", 0.01300012345, false, Valor(0.01300012345)},
        {"D=0.30000000000000004", 0.3, false, Valor(0.1 + 0.2)}, // el formato lo escribió con menos cifras
        {"D=0.30000000000000004", 0.31, false, Valor(0.31)},     // el usuario lo cambió
        {"N", 7.0, true, Valor(std::int16_t{7})},                // estaba en blanco y ya no
        {"N", std::nullopt, false, Valor::Nulo()},
        {"V", std::nullopt, false, Valor()},
        {"Tabc", std::nullopt, false, Valor("abc")},
        {"Tabc", 2.0, false, Valor(2.0)},
        {"", 2.0, true, Valor(std::int16_t{2})},
        {"", 2.0, false, Valor(2.0)},
        {"", std::nullopt, false, Valor::Nulo()},
    };
    for (const auto& c : casos) {
        PistaTipo pista;
        if (*c.pieza) {
            const auto p = LeeColumnaTipos(c.pieza, 1);
            ASSERT_EQ(p.size(), 1u) << c.pieza;
            pista = p[0];
        }
        EXPECT_EQ(ValorConPista(c.numero, c.entero, pista), c.esperado) << c.pieza;
    }
}

TEST(Tipos, UnaColumnaTocadaAManoSeIgnora) {
    for (const char* t : {"E D", "E D S N", "E X S", "D=abc D S", "T%4 D S", "E= D S", "ED D S"})
        EXPECT_TRUE(LeeColumnaTipos(t, 3).empty()) << t;
    EXPECT_EQ(LeeColumnaTipos("  E   D S ", 3).size(), 3u);
}

TEST(DatosGenerales, FilasQueVuelvenYFilasQueNo) {
    Proyecto p;
    NuevoProyectoUsual(p);
    Proyecto q;
    NuevoProyectoUsual(q);
    q.K1Cortas = 1;
    q.Aplica.fill(0);
    q.ExponenteDefecto = Valor("x");
    for (const auto& f : FilasDatosGenerales(p))
        EXPECT_EQ(AplicaFilaGeneral(q, f.campo, f.valor), "") << f.campo;
    EXPECT_EQ(q.K1Cortas, p.K1Cortas);
    EXPECT_EQ(q.Aplica, p.Aplica);
    EXPECT_EQ(q.ExponenteDefecto, Valor(-0.2));
    const struct {
        const char* campo;
        const char* valor;
        const char* motivo;
    } malas[] = {
        {"K1Cortas", "", "el valor de \"K1Cortas\" no es un número"},
        {"K1Cortas", "1e999", "el valor de \"K1Cortas\" no es un número"},
        {"Aplica", "1 1 1", "\"Aplica\" ha de tener doce enteros (1 se aplica, 0 no)"},
        {"ExponenteDefecto", "Q=1", "el valor de \"ExponenteDefecto\" no está bien escrito"},
        {"ExponenteDefecto", "E=70000", "el valor de \"ExponenteDefecto\" no está bien escrito"},
        {"NumNodos", "D", "el tipo de \"NumNodos\" ha de ser E o L"},
        {"Cabecera", "ZUV", "campo desconocido \"Cabecera\""},
    };
    for (const auto& m : malas)
        EXPECT_EQ(AplicaFilaGeneral(q, m.campo, m.valor), m.motivo) << m.campo;
    // Un texto largo se corta como todo texto fijo.
    EXPECT_EQ(AplicaFilaGeneral(q, "Titulo", std::string(70, 'x')), "");
    EXPECT_EQ(q.Titulo, std::string(63, 'x'));
}

} // namespace
} // namespace zuv
