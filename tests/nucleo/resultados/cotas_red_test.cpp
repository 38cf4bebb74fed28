// Cotas, profundidades, recubrimientos, comprobaciones de cotas y excavación de la red: una red de
// tres ramales calculada a mano, las redes que no se pueden acotar, el perfil como segunda cuenta
// de las soleras en árboles al azar, y el anejo del informe.
#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <random>

#include "nucleo/resultados/anejo_cotas.h"
#include "nucleo/resultados/cotas_red.h"
#include "nucleo/resultados/perfil.h"
#include "tests/comun/red_azar.h"
#include "tests/nucleo/calculo/ayuda_calculo.h"

namespace zuv {
namespace {

// 1 -> 2 (100 m, 1 %, 0,3 m), 3 -> 2 (50 m, 2 %, 0,4 m), 2 -> 4 (80 m, 0,5 %, 0,5 m); desagüe 4 a
// 100 m. A mano: soleras del ramal 3 100,4 y 100; en el vértice 2 el de 0,3 entra 0,2 más alto y el
// de 0,4, 0,1 (claves enfrentadas): ramal 1 101,6 y 100,6, ramal 2 101,5 y 100,5.
Proyecto TresRamales() {
    // Reaches are numbered in this order from 1: reach 1 is 1-2, reach 2 is 3-2 and reach 3 is
    // 2-4. The expected tables below follow that numbering.
    Proyecto p = pruebas::RedDe({{1, 2}, {3, 2}, {2, 4}});
    // Position 0 is filler so that the index is the reach number. Slopes are percentages: 1 % over
    // 100 m drops 1 m, from 101.6 to 100.6.
    const double L[] = {0, 100, 50, 80}, J[] = {0, 1, 2, 0.5}, D[] = {0, 0.3, 0.4, 0.5};
    for (int k = 1; k <= 3; ++k) {
        p.Longitud[k] = Valor(L[k]);
        p.Pendiente[k] = Valor(J[k]);
        p.Tamano[k] = Valor(D[k]);
    }
    p.Cotas.SoleraDesague = 100.0;
    p.Cotas.Terreno = {{1, 103.0}, {2, 102.5}, {3, 102.0}, {4, 101.2}};
    // Chosen just under the 2.1 m depth at the start of reach 3, so that one reach exceeds it by
    // 0.05. The minimum cover is not set here and keeps its default of 1 m.
    p.Cotas.ProfundidadMaxima = 2.05;
    return p;
}
// Outer widths by reach number, with position 0 unused. They match the diameters here, so cover is
// depth minus diameter.
const std::vector<double> kAnchos = {0, 0.3, 0.4, 0.5};

// The optional fields are those that depend on the ground level: without it at an end there is no
// depth or cover there, and no excavation for the whole reach. The invert levels exist regardless.
struct Esperado {
    double soleraInicio, soleraFin;
    std::optional<double> recubrimientoInicio, recubrimientoFin, profundidadInicio, profundidadFin,
        excavacion;
    double falta, sobra;
};

void Compara(const CotasRamal& r, const Esperado& e, int k) {
    SCOPED_TRACE("ramal " + std::to_string(k));
    constexpr double t = 1e-9;
    EXPECT_NEAR(r.soleraInicio, e.soleraInicio, t);
    EXPECT_NEAR(r.soleraFin, e.soleraFin, t);
    const auto opcional = [](std::optional<double> a, std::optional<double> b, const char* que) {
        // This ASSERT only leaves the lambda, so the remaining fields are still compared. It also
        // guarantees that both values exist before they are dereferenced.
        ASSERT_EQ(a.has_value(), b.has_value()) << que;
        if (a) {
            EXPECT_NEAR(*a, *b, 1e-9) << que;
        }
    };
    opcional(r.recubrimientoInicio, e.recubrimientoInicio, "recubrimiento inicio");
    opcional(r.recubrimientoFin, e.recubrimientoFin, "recubrimiento final");
    opcional(r.profundidadInicio, e.profundidadInicio, "profundidad inicio");
    opcional(r.profundidadFin, e.profundidadFin, "profundidad final");
    opcional(r.excavacion, e.excavacion, "excavación");
    EXPECT_NEAR(r.faltaRecubrimiento, e.falta, t);
    EXPECT_NEAR(r.sobraProfundidad, e.sobra, t);
}

// Excavation is length × trench width × mean depth. Reach 1: 100 × 0.9 × (1.4 + 1.9) / 2 = 148.5;
// reach 2 gives 62.5 and reach 3 145.2, in total 356.2. Without ground at vertex 3, reach 2 is
// left out and 293.7 remains. A missing cover is measured against 1 m: reach 2 has 0.1 and lacks
// 0.9.
TEST(CotasRed, TresRamalesAMano) {
    struct Caso {
        const char* nombre;
        std::function<void(Proyecto&)> cambia;
        // Slot 0 stays empty in each case so that the index is the reach number.
        Esperado ramal[4];
        double total;
        // The depth of a vertex is the greatest among the reaches that meet there: at vertex 2
        // they give 1.9, 2.0 and 2.1, so 2.1 is expected.
        std::vector<std::optional<double>> profundidadVertices; // 1..4
    };
    // Zanjas de 0,9, 1,0 y 1,1 m (ancho más 0,3 a cada lado).
    const Caso casos[] = {
        {"terreno en todos",
         [](Proyecto&) {},
         {{},
          {101.6, 100.6, 1.1, 1.6, 1.4, 1.9, 148.5, 0, 0},
          {101.5, 100.5, 0.1, 1.6, 0.5, 2.0, 62.5, 0.9, 0},
          {100.4, 100.0, 1.6, 0.7, 2.1, 1.2, 145.2, 0.3, 0.05}},
         356.2,
         {1.4, 2.1, 0.5, 1.2}},
        {"sin terreno en el vértice 3",
         [](Proyecto& p) { p.Cotas.Terreno.erase(3); },
         {{},
          {101.6, 100.6, 1.1, 1.6, 1.4, 1.9, 148.5, 0, 0},
          {101.5, 100.5, std::nullopt, 1.6, std::nullopt, 2.0, std::nullopt, 0, 0},
          {100.4, 100.0, 1.6, 0.7, 2.1, 1.2, 145.2, 0.3, 0.05}},
         293.7,
         {1.4, 2.1, std::nullopt, 1.2}},
        {"comprobaciones en blanco",
         [](Proyecto& p) {
             p.Cotas.RecubrimientoMinimo.reset();
             p.Cotas.ProfundidadMaxima.reset();
         },
         {{},
          {101.6, 100.6, 1.1, 1.6, 1.4, 1.9, 148.5, 0, 0},
          {101.5, 100.5, 0.1, 1.6, 0.5, 2.0, 62.5, 0, 0},
          {100.4, 100.0, 1.6, 0.7, 2.1, 1.2, 145.2, 0, 0}},
         356.2,
         {1.4, 2.1, 0.5, 1.2}},
    };
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.nombre);
        // Each case changes its own new copy of the network, so a ground level erased in one is
        // present again in the next.
        Proyecto p = TresRamales();
        c.cambia(p);
        const CotasDeRed r = CalculaCotasRed(p, kAnchos);
        ASSERT_EQ(r.error, "");
        ASSERT_EQ(r.ramales.size(), 4u);
        for (int k = 1; k <= 3; ++k)
            Compara(r.ramales[static_cast<std::size_t>(k)], c.ramal[k], k);
        EXPECT_NEAR(r.excavacionTotal, c.total, 1e-9);
        ASSERT_EQ(r.vertices.size(), 4u);
        for (std::size_t j = 0; j < 4; ++j) {
            EXPECT_EQ(r.vertices[j].numero, static_cast<std::int32_t>(j + 1));
            ASSERT_EQ(r.vertices[j].profundidad.has_value(), c.profundidadVertices[j].has_value()) << j + 1;
            if (r.vertices[j].profundidad) {
                EXPECT_NEAR(*r.vertices[j].profundidad, *c.profundidadVertices[j], 1e-9);
            }
        }
    }
}

// Levels are worked out from the outlet upwards, so the network must have one known outlet, one
// way out of each vertex and a path from each reach to that outlet. In the last case, 3-4 and 4-3
// feed each other: there is a single outlet, vertex 2, but the loop does not reach it.
TEST(CotasRed, RedesQueNoSeAcotan) {
    struct Caso {
        const char* nombre;
        std::vector<std::pair<int, int>> ramales;
        bool conDesague;
        const char* error;
    };
    const Caso casos[] = {
        {"sin cota del desagüe", {{1, 2}}, false, "Falta la cota de solera del desagüe."},
        {"dos desagües",
         {{1, 2}, {3, 4}},
         true,
         "La red ha de tener un único desagüe para calcular sus cotas."},
        {"bifurcación", {{1, 2}, {1, 3}, {3, 4}, {2, 4}}, true, "Del vértice 1 sale más de un ramal"},
        {"bucle aparte", {{1, 2}, {3, 4}, {4, 3}}, true, "El ramal (3-4) no llega al desagüe."},
    };
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.nombre);
        Proyecto p = pruebas::RedDe(c.ramales);
        if (c.conDesague) p.Cotas.SoleraDesague = 10.0;
        p.Cotas.Terreno = {{1, 20.0}};
        const CotasDeRed r = CalculaCotasRed(p, {});
        EXPECT_EQ(r.error.rfind(c.error, 0), 0u) << r.error;
        // An error must come with no reaches, so a caller cannot mistake partial levels for a
        // result.
        EXPECT_TRUE(r.ramales.empty());
    }
}

// Las soleras de cada ramal son las del perfil desde su vértice de partida con la misma cota del
// desagüe: dos cuentas distintas de la misma regla, en árboles al azar.
TEST(CotasRed, SolerasComoElPerfilEnArbolesAlAzar) {
    // A fixed seed makes the random networks repeat from run to run with the same library, so a
    // failure can be reproduced from the red and k printed.
    std::mt19937 azar(22);
    for (int red = 0; red < 60; ++red) {
        // Sizes go from 2 to 26 as red advances, and each network has its own seed.
        Proyecto p = pruebas::ArbolDeMedida(static_cast<std::int16_t>(2 + red % 25), 1000u + red);
        std::uniform_real_distribution<double> pendiente(0.0, 3.0), largo(0.0, 150.0);
        const double tamanos[] = {0.3, 0.4, 0.5, 0.6, 0.8, 1.0};
        for (std::size_t k = 1; k <= CuentaRamales(p); ++k) {
            // The ranges start at 0, so flat or very short reaches are admitted as well as
            // ordinary ones.
            p.Pendiente[k] = Valor(pendiente(azar));
            p.Longitud[k] = Valor(largo(azar));
            p.Tamano[k] = Valor(tamanos[azar() % 6]);
        }
        p.Cotas.SoleraDesague = 250.0 + red;
        const CotasDeRed r = CalculaCotasRed(p, {});
        ASSERT_EQ(r.error, "") << red;
        for (std::size_t k = 1; k <= CuentaRamales(p); ++k) {
            const PerfilLongitudinal perfil =
                PerfilDesdeRamal(p, static_cast<std::int16_t>(k), p.Cotas.SoleraDesague);
            ASSERT_EQ(perfil.error, "");
            // The first stretch of the profile is the reach it starts from, so it can be compared
            // directly with reach k. Both calculations share the outlet level but travel the
            // network separately.
            EXPECT_NEAR(r.ramales[k].soleraInicio, perfil.tramos.front().soleraInicio, 1e-9)
                << red << " " << k;
            EXPECT_NEAR(r.ramales[k].soleraFin, perfil.tramos.front().soleraFin, 1e-9) << red << " " << k;
        }
    }
}

TEST(CotasRed, AnejoDiceQueIncumpleYCuanto) {
    Proyecto p = TresRamales();
    const std::string t = TextoAnejoCotas(p, CalculaCotasRed(p, kAnchos));
    for (const char* linea :
         {"Cota de solera del desagüe: 100.000 m\n",
          "(3-2): recubrimiento sobre la clave menor que el mínimo (1.000 m) en 0.900 m.\n",
          "(2-4): recubrimiento sobre la clave menor que el mínimo (1.000 m) en 0.300 m.\n",
          "(2-4): profundidad de la solera mayor que la máxima (2.050 m) en 0.050 m.\n",
          "Excavación total: 356.2 m3\n"})
        EXPECT_NE(t.find(linea), std::string::npos) << linea << "\n" << t;
    // With both limits blank the same levels break no rule. The annex must say that the check is
    // not made, so that the lack of warnings is not read as a check passed.
    p.Cotas.RecubrimientoMinimo.reset();
    p.Cotas.ProfundidadMaxima.reset();
    const std::string sin = TextoAnejoCotas(p, CalculaCotasRed(p, kAnchos));
    EXPECT_NE(sin.find("Recubrimiento mínimo sobre la clave: no se comprueba\n"), std::string::npos);
    EXPECT_NE(sin.find("Ningún ramal incumple las comprobaciones de cotas.\n"), std::string::npos);
}

} // namespace
} // namespace zuv
