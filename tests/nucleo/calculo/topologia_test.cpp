/*
 * Checks the validation of a net of ramales and what comes out of it: the calculation order and
 * the points that each hydrograph needs. A table of small nets fixes error codes and messages, and
 * two long chains fix the size limit. VerificaTopologia is also compared, on random nets from
 * RedAlAzar, with a slow and direct version written here, TopologiaLiteral. The project's vectors
 * are numbered from 1 and the expected ones from 0, so comparisons between them skip position 0.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <map>
#include <random>

#include "nucleo/calculo/errores.h"
#include "nucleo/calculo/topologia.h"
#include "nucleo/proyecto/ficheros.h"
#include "tests/nucleo/calculo/ayuda_calculo.h"

namespace zuv {
namespace {

using pruebas::EjecucionDePrueba;
using pruebas::RedDe;

struct CasoTopologia {
    const char* nombre;
    std::vector<std::pair<int, int>> ramales;
    std::int16_t error;
    std::string mensaje; // lo que sigue a la cabecera en la ventana; vacío si nada
    // orden lists ramal numbers; puntos goes by ramal number, not by that order.
    std::vector<std::int16_t> orden, puntos;
    std::int16_t maxPuntos;
};

class Topologia : public ::testing::TestWithParam<CasoTopologia> {};

TEST_P(Topologia, ErroresOrdenYPuntos) {
    const CasoTopologia& c = GetParam();
    EjecucionDePrueba x(RedDe(c.ramales), false);
    // No case expects -1, so an error code left unwritten makes the comparison fail.
    std::int16_t error = -1;
    VerificaTopologia(*x.e, error);
    EXPECT_EQ(error, c.error);
    if (c.mensaje.empty()) {
        EXPECT_TRUE(x.avisador.lineas.empty());
    } else {
        ASSERT_EQ(x.avisador.lineas.size(), 1u);
        EXPECT_EQ(x.avisador.lineas[0], c.mensaje);
    }
    if (c.error != SinError) return;
    EXPECT_EQ(std::vector<std::int16_t>(x.p.OrdenCalculo.begin() + 1, x.p.OrdenCalculo.end()), c.orden);
    EXPECT_EQ(std::vector<std::int16_t>(x.p.PuntosHidrograma.begin() + 1, x.p.PuntosHidrograma.end()),
              c.puntos);
    EXPECT_EQ(x.p.MaxPuntosHidrograma, c.maxPuntos);
}

// Each ramal needs 4 points plus those of the ramales that reach its upper vertex: in Union the
// third has 4 + 4 + 4 = 12. In CabeceraCompartida two ramales leave vertex 1, but none reaches it,
// so it is not a bifurcation. In DosDesagues the message names first the outlet that differs (4)
// and then that of the first ramal (2).
INSTANTIATE_TEST_SUITE_P(
    Casos, Topologia,
    ::testing::Values(
        CasoTopologia{"UnRamal", {{1, 2}}, 0, "", {1}, {4}, 4},
        CasoTopologia{"Union", {{1, 3}, {2, 3}, {3, 4}}, 0, "", {1, 2, 3}, {4, 4, 12}, 12},
        CasoTopologia{"DosAlDesague", {{5, 9}, {6, 9}}, 0, "", {1, 2}, {4, 4}, 4},
        CasoTopologia{"NumeradosAlReves", {{2, 3}, {1, 2}}, 0, "", {2, 1}, {8, 4}, 8},
        // Dos ramales de cabecera que salen del mismo vértice y se juntan más abajo.
        CasoTopologia{
            "CabeceraCompartida", {{1, 2}, {1, 3}, {2, 4}, {3, 4}}, 0, "", {1, 2, 3, 4}, {4, 4, 8, 8}, 8},
        CasoTopologia{"SinRamales", {}, ErrorSinRamales, "No se han definido ramales en la red", {}, {}, 0},
        CasoTopologia{"DosDesagues",
                      {{1, 2}, {3, 4}},
                      ErrorDosVerticesFinales,
                      "Existen dos o mas vértices finales: 4 y 2",
                      {},
                      {},
                      0},
        CasoTopologia{"Bifurcacion",
                      {{1, 2}, {2, 3}, {2, 4}},
                      ErrorBifurcacion,
                      "Existe bifurcación en el vértice: 2",
                      {},
                      {},
                      0},
        CasoTopologia{"MismoVertice",
                      {{1, 2}, {5, 5}},
                      ErrorMismoVertice,
                      "Igual vértices de cabecera y de desagüe en el ramal: 2",
                      {},
                      {},
                      0},
        // El ramal 2 empieza y acaba en 5, y antes de él sale otro de 5: manda la bifurcación.
        CasoTopologia{"BifurcacionSobreMismoVertice",
                      {{5, 7}, {5, 5}},
                      ErrorBifurcacion,
                      "Existe bifurcación en el vértice: 5",
                      {},
                      {},
                      0},
        CasoTopologia{"Circuito",
                      {{1, 2}, {2, 1}},
                      ErrorCircuitoCerrado,
                      "Existe un circuito cerrado en la red que pasa por el vértice: 2",
                      {},
                      {},
                      0},
        // Se entra en el circuito desde fuera: el vértice nombrado es el de entrada.
        CasoTopologia{"CircuitoConCola",
                      {{7, 1}, {1, 2}, {2, 1}},
                      ErrorCircuitoCerrado,
                      "Existe un circuito cerrado en la red que pasa por el vértice: 1",
                      {},
                      {},
                      0},
        // El primer ramal sale bien; el circuito aparece con el segundo, antes de comparar desagües.
        CasoTopologia{"CircuitoAparte",
                      {{1, 2}, {3, 4}, {4, 3}},
                      ErrorCircuitoCerrado,
                      "Existe un circuito cerrado en la red que pasa por el vértice: 4",
                      {},
                      {},
                      0}),
    [](const auto& info) { return std::string(info.param.nombre); });

TEST(Topologia, CabeceraSoloEnElRegistro) {
    EjecucionDePrueba x(RedDe({{1, 2}}), false);
    std::int16_t error = -1;
    VerificaTopologia(*x.e, error);
    // The log is closed before its file is read, so that no text is still waiting in memory.
    x.e->registro.Cierra();
    EXPECT_EQ(pruebas::Contenido(x.p.DirAplicacion + "TMP.MEN"), "-- Verifica topologia de la red:\r\n");
    EXPECT_TRUE(x.avisador.lineas.empty());
}

// Una cadena de n ramales: el último recoge 4·n puntos.
std::vector<std::pair<int, int>> Cadena(int n) {
    std::vector<std::pair<int, int>> r;
    for (int i = 1; i <= n; ++i)
        r.emplace_back(i, i + 1);
    return r;
}

TEST(Topologia, RedQueNoCabeEnElFicheroDeHidrogramas) {
    {
        // 4095 ramales give 4 · 4095 = 16380 points and still fit; one more gives 16384 and is
        // rejected. The block ends this run before the second one starts.
        EjecucionDePrueba x(RedDe(Cadena(4095)), false);
        std::int16_t error = -1;
        VerificaTopologia(*x.e, error);
        EXPECT_EQ(error, SinError);
        EXPECT_EQ(x.p.MaxPuntosHidrograma, 16380);
    }
    EjecucionDePrueba x(RedDe(Cadena(4096)), false);
    std::int16_t error = -1;
    VerificaTopologia(*x.e, error);
    EXPECT_EQ(error, ErrorFueraHidrogramas);
    ASSERT_EQ(x.avisador.lineas.size(), 1u);
    EXPECT_EQ(
        x.avisador.lineas[0],
        "La red excede el fichero de hidrogramas: más de 4095 ramales aguas arriba del ramal (4096-4097)");
}

TEST(Topologia, RamalesQueLleganEnOrdenCreciente) {
    const Proyecto p = RedDe({{3, 9}, {1, 9}, {9, 10}, {2, 9}, {-5, 1}});
    const IndiceRed red(p);
    const auto llegan = red.RamalesQueLlegan(9);
    EXPECT_EQ(std::vector<std::int16_t>(llegan.begin(), llegan.end()), (std::vector<std::int16_t>{1, 2, 4}));
    EXPECT_TRUE(red.RamalesQueLlegan(-5).empty());
    EXPECT_EQ(red.RamalesQueLlegan(1).size(), 1u);
    // The 5 is a ramal number: from -5 the path goes through 1 and 9 to 10, which no ramal leaves.
    EXPECT_EQ(VerticeFinalDesde(p, red, 5).vertice, 10);
}

// La forma literal: niveles por pasadas, búsquedas recorriendo todos los ramales.
struct Literal {
    std::int16_t error = 0;
    std::vector<std::int16_t> orden, puntos;
    std::int32_t maxPuntos = 0;
};

std::vector<std::int16_t> LleganLiteral(const Proyecto& p, std::int16_t v) {
    std::vector<std::int16_t> r;
    for (std::int16_t j = 1; j <= p.NumRamales; ++j)
        if (p.Hasta[static_cast<std::size_t>(j)] == v) r.push_back(j);
    return r;
}

// Reference version in plain loops, with the error codes as numbers: 3 no ramales, 4 same vertex,
// 1 bifurcation, 5 circuit, 2 two outlets. The order of the checks matters, because it decides
// which error a net with several returns.
Literal TopologiaLiteral(const Proyecto& p) {
    Literal r;
    const std::int16_t n = p.NumRamales;
    auto H = [&](int i) { return p.Hasta[static_cast<std::size_t>(i)]; };
    auto Dd = [&](int i) { return p.Desde[static_cast<std::size_t>(i)]; };
    if (n < 1) return r.error = 3, r;
    // Counts the ramales that leave the vertex where i ends. Those that share a headwater vertex
    // which nothing reaches are therefore not counted.
    for (int i = 1; i <= n && r.error == 0; ++i) {
        int cuenta = 0;
        for (int j = 1; j <= n; ++j) {
            if (Dd(j) == H(i)) {
                ++cuenta;
                if (j == i) {
                    r.error = 4;
                    break;
                }
            }
        }
        // Replaces error 4 when another ramal was counted before i. With {5,7},{5,5} the count at
        // i = 2 is 2 and the result is 1; with the two swapped, the loop breaks at a count of 1
        // and error 4 stays.
        if (cuenta > 1) r.error = 1;
    }
    if (r.error) return r;
    std::int16_t final = 0;
    for (int d = 1; d <= n; ++d) {
        std::int16_t v = H(d);
        int pasos = 0;
        bool cerrado = false;
        for (;;) {
            int k = 0;
            for (int j = 1; j <= n && !k; ++j)
                if (Dd(j) == v) k = j;
            if (!k) break;
            v = H(k);
            // A path without circuits uses each ramal at most once, so more than n steps prove a
            // circuit. With 1-2 and 2-1 the third step passes n = 2.
            if (++pasos > n) {
                cerrado = true;
                break;
            }
        }
        if (cerrado) return r.error = 5, r;
        if (d == 1)
            final = v;
        else if (v != final)
            return r.error = 2, r;
    }
    // Level 0 means not yet given, 1 is for the ramales that end at the outlet, and each ramal
    // upstream adds 1.
    std::vector<int> nivel(static_cast<std::size_t>(n) + 1, 0);
    int maximo = 0;
    // Repeats until a pass gives no level: a ramal that gets its level from one with a higher
    // number can pass it upstream only in the next pass.
    for (bool dado = true; dado;) {
        dado = false;
        for (int k = 1; k <= n; ++k) {
            int dar;
            std::int16_t v;
            if (nivel[static_cast<std::size_t>(k)] == 0) {
                if (H(k) != final) continue;
                dar = 1;
                v = H(k);
            } else {
                dar = nivel[static_cast<std::size_t>(k)] + 1;
                v = Dd(k);
            }
            for (const std::int16_t u : LleganLiteral(p, v)) {
                if (nivel[static_cast<std::size_t>(u)] != 0) continue;
                nivel[static_cast<std::size_t>(u)] = dar;
                maximo = std::max(maximo, dar);
                dado = true;
            }
        }
    }
    // Goes from the farthest level to the outlet and, within a level, by ramal number. Each ramal
    // thus comes after those that drain into it, which the sum of points below needs.
    for (int l = maximo; l >= 1; --l)
        for (int k = 1; k <= n; ++k)
            if (nivel[static_cast<std::size_t>(k)] == l) r.orden.push_back(static_cast<std::int16_t>(k));
    r.puntos.assign(static_cast<std::size_t>(n), 4);
    r.maxPuntos = 4;
    for (const std::int16_t b : r.orden) {
        for (int k = 1; k <= n; ++k) {
            if (Dd(k) != H(b)) continue;
            r.puntos[static_cast<std::size_t>(k - 1)] += r.puntos[static_cast<std::size_t>(b - 1)];
            r.maxPuntos = std::max<std::int32_t>(r.maxPuntos, r.puntos[static_cast<std::size_t>(k - 1)]);
            // One is enough: the first check has already rejected nets where two ramales leave a
            // vertex that another reaches.
            break;
        }
    }
    return r;
}

// Redes al azar: árboles (cada ramal nuevo llega a un vértice ya puesto), con a veces un ramal de
// más que bifurca, cierra un circuito o abre otro desagüe, y numeración barajada.
Proyecto RedAlAzar(std::mt19937& azar) {
    // After the loop the tree has vertices 1 to n+1 and siguiente is n+2, a vertex not yet used.
    const int n = std::uniform_int_distribution<int>(1, 40)(azar);
    std::vector<std::pair<int, int>> ramales;
    std::vector<int> vertices = {1};
    int siguiente = 2;
    for (int i = 0; i < n; ++i) {
        const int abajo = vertices[std::uniform_int_distribution<std::size_t>(0, vertices.size() - 1)(azar)];
        ramales.emplace_back(siguiente, abajo);
        vertices.push_back(siguiente++);
    }
    // Un ramal de cabecera acaba en el vértice de más abajo (1); otros vértices reciben.
    switch (std::uniform_int_distribution<int>(0, 5)(azar)) {
    case 0:
        ramales.emplace_back(1, siguiente);
        break; // sigue aguas abajo
    case 1:    // bifurca donde acaba un ramal (si es el desagüe, sólo lo alarga)
        ramales.emplace_back(
            ramales[std::uniform_int_distribution<std::size_t>(0, ramales.size() - 1)(azar)].second,
            siguiente);
        break;
    case 2:
        // There are at least 2 vertices, so the index is 1 or more and the target is not vertex 1:
        // the ramal closes a circuit instead of joining a vertex to itself.
        ramales.emplace_back(1, vertices[vertices.size() / 2]);
        break; // circuito
    case 3:
        // Neither vertex belongs to the tree, so this ramal stands apart with its own outlet.
        ramales.emplace_back(siguiente + 1, siguiente + 2);
        break; // otro desagüe
    default:
        break;
    }
    // Without the shuffle the tree's ramales would be numbered from the outlet upwards, and the
    // search for the order would see just that one pattern.
    std::shuffle(ramales.begin(), ramales.end(), azar);
    return RedDe(ramales);
}

// Errors 3 and 4 are not counted at the end because RedAlAzar cannot give them: it creates at
// least one ramal and none that starts and ends at the same vertex.
TEST(Topologia, IgualQueLaFormaLiteralEnRedesAlAzar) {
    std::mt19937 azar(20240611);
    std::map<int, int> porError;
    // One run serves all the nets, so data left by an earlier one, even after an error, must not
    // affect the next.
    EjecucionDePrueba x(RedDe({}), false);
    for (int caso = 0; caso < 2000; ++caso) {
        x.p = RedAlAzar(azar);
        // Calculated first, from the net alone, because VerificaTopologia writes its results into
        // x.p.
        const Literal l = TopologiaLiteral(x.p);
        std::int16_t error = -1;
        VerificaTopologia(*x.e, error);
        ASSERT_EQ(error, l.error) << "caso " << caso;
        ++porError[error];
        if (error != 0) continue;
        ASSERT_EQ(std::vector<std::int16_t>(x.p.OrdenCalculo.begin() + 1, x.p.OrdenCalculo.end()), l.orden);
        ASSERT_EQ(std::vector<std::int16_t>(x.p.PuntosHidrograma.begin() + 1, x.p.PuntosHidrograma.end()),
                  l.puntos);
        ASSERT_EQ(x.p.MaxPuntosHidrograma, l.maxPuntos);
    }
    // Los casos al azar llegan a todas las salidas.
    for (const int codigo : {0, 1, 2, 5})
        EXPECT_GT(porError[codigo], 50) << codigo;
}

} // namespace
} // namespace zuv
