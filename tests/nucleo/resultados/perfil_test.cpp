// Perfil longitudinal: cotas de un recorrido de tres ramales calculadas a mano, láminas por el
// llenado, ramales que incumplen, vértices de partida y recorridos sin desagüe.
#include <gtest/gtest.h>

#include "nucleo/proyecto/resultados.h"
#include "nucleo/resultados/perfil.h"
#include "tests/nucleo/calculo/ayuda_calculo.h"

namespace zuv {
namespace {

// 1 -> 2 -> 3 -> 4 y un afluente 5 -> 2. Tramos de 100 m al 1 % (C 0.40), 50 m al 0.5 % (C 0.50)
// y 80 m al 2 % (C 0.60). Con el desagüe (vértice 4) a la cota 10: soleras 12.85, 11.85, 11.60 y
// 10.00 en las distancias 0, 100, 150 y 230.
Proyecto TresTramos() {
    Proyecto p = pruebas::RedDe({{1, 2}, {2, 3}, {3, 4}, {5, 2}});
    DimensionaResultados(p);
    const double L[] = {0, 100, 50, 80, 60}, J[] = {0, 1.0, 0.5, 2.0, 1.0}, H[] = {0, 0.4, 0.5, 0.6, 0.3};
    const double llenado[] = {0, 50, 120, 30, 40}, negras[] = {0, 10, 20, 10, 5};
    for (std::size_t k = 1; k <= 4; ++k) {
        p.Longitud[k] = Valor(L[k]);
        p.Pendiente[k] = Valor(J[k]);
        p.Tamano[k] = Valor(H[k]);
        p.Llenado[k] = Valor(llenado[k]);
        p.LlenadoNegras[k] = Valor(negras[k]);
        p.Capacidad[k] = Valor(1.0);
        p.CaudalMaxima[k] = Valor(k == 2 ? 1.2 : 0.5);
        p.CaudalNegras[k] = Valor(0.01);
    }
    p.Aplica.fill(0);
    p.NumCriteriosAplicables = 0;
    p.Aplica[0] = 1; // con algún criterio aplicable se comprueba la capacidad
    p.TamanoMinimo = 0.1f;
    p.NumCriteriosAplicables = 1;
    p.wKalOK = Verdadero;
    return p;
}

TEST(Perfil, CotasDeTresTramosCalculadasAMano) {
    const Proyecto p = TresTramos();
    const PerfilLongitudinal r = CalculaPerfil(p, 1, 10.0);
    ASSERT_TRUE(r.error.empty()) << r.error;
    ASSERT_EQ(r.tramos.size(), 3u);
    ASSERT_EQ(r.vertices.size(), 4u);
    const struct {
        std::int16_t numero;
        double distancia, solera;
    } vertices[] = {{1, 0, 12.85}, {2, 100, 11.85}, {3, 150, 11.60}, {4, 230, 10.00}};
    for (std::size_t i = 0; i < 4; ++i) {
        EXPECT_EQ(r.vertices[i].numero, vertices[i].numero);
        EXPECT_NEAR(r.vertices[i].distancia, vertices[i].distancia, 1e-9);
        EXPECT_NEAR(r.vertices[i].solera, vertices[i].solera, 1e-9);
    }
    const struct {
        std::int16_t ramal;
        double soleraInicio, soleraFin, claveInicio, claveFin, maxInicio, negrasFin;
        bool enCarga, incumple;
    } tramos[] = {
        // Llenado del 50 % de 0.40 m: lámina 0.20 m sobre la solera; negras al 10 %: 0.04 m.
        {1, 12.85, 11.85, 13.25, 12.25, 13.05, 11.89, false, false},
        // El 120 % es una parte de la capacidad: el tubo va lleno y la lámina está en la clave.
        {2, 11.85, 11.60, 12.35, 12.10, 12.35, 11.70, true, true},
        {3, 11.60, 10.00, 12.20, 10.60, 11.78, 10.06, false, false},
    };
    for (std::size_t i = 0; i < 3; ++i) {
        const TramoPerfil& t = r.tramos[i];
        SCOPED_TRACE(t.ramal);
        EXPECT_EQ(t.ramal, tramos[i].ramal);
        EXPECT_NEAR(t.soleraInicio, tramos[i].soleraInicio, 1e-9);
        EXPECT_NEAR(t.soleraFin, tramos[i].soleraFin, 1e-9);
        EXPECT_NEAR(t.claveInicio, tramos[i].claveInicio, 1e-9);
        EXPECT_NEAR(t.claveFin, tramos[i].claveFin, 1e-9);
        EXPECT_NEAR(t.laminaMaximoInicio, tramos[i].maxInicio, 1e-9);
        EXPECT_NEAR(t.laminaNegrasFin, tramos[i].negrasFin, 1e-9);
        EXPECT_EQ(t.enCargaMaximo, tramos[i].enCarga);
        EXPECT_EQ(t.incumple, tramos[i].incumple);
    }
    EXPECT_NEAR(r.Longitud(), 230, 1e-9);

    // Sin cota del desagüe, las cotas son relativas a su solera: las mismas menos 10.
    const PerfilLongitudinal rel = CalculaPerfil(p, 1, std::nullopt);
    EXPECT_FALSE(rel.cotasAbsolutas);
    for (std::size_t i = 0; i < 4; ++i)
        EXPECT_NEAR(rel.vertices[i].solera, vertices[i].solera - 10, 1e-9);

    // Desde el afluente: 5 -> 2 -> 3 -> 4; y desde un ramal, su vértice de partida.
    const PerfilLongitudinal afl = CalculaPerfil(p, 5, 0.0);
    ASSERT_EQ(afl.tramos.size(), 3u);
    EXPECT_EQ(afl.tramos[0].ramal, 4);
    EXPECT_NEAR(afl.vertices[0].solera, 1.85 + 0.6, 1e-9);
    EXPECT_EQ(PerfilDesdeRamal(p, 2, std::nullopt).cabecera, 2);
}

TEST(Perfil, VerticesDePartidaConLasCabecerasPrimero) {
    const Proyecto p = TresTramos();
    EXPECT_EQ(VerticesDePartida(p), (std::vector<std::int16_t>{1, 5, 2, 3}));
    EXPECT_TRUE(EsCabecera(p, 5));
    EXPECT_FALSE(EsCabecera(p, 2));
    EXPECT_FALSE(EsCabecera(p, 4)); // el desagüe no es de partida
}

TEST(Perfil, RecorridosQueNoSePuedenHacer) {
    Proyecto p = TresTramos();
    EXPECT_EQ(CalculaPerfil(p, 4, std::nullopt).error, "Del vértice 4 no sale ningún ramal.");
    EXPECT_EQ(PerfilDesdeRamal(p, 9, std::nullopt).error, "El ramal no existe.");
    p.Hasta[3] = 1; // 1 -> 2 -> 3 -> 1: sin desagüe
    const PerfilLongitudinal r = CalculaPerfil(p, 1, std::nullopt);
    EXPECT_EQ(r.error, "El recorrido desde el vértice 1 vuelve al vértice 1: la red no tiene desagüe.");
    EXPECT_TRUE(r.tramos.empty());
    // Sin resultados válidos no hay láminas ni criterios.
    p = TresTramos();
    p.wKalOK = Falso;
    const PerfilLongitudinal s = CalculaPerfil(p, 1, std::nullopt);
    EXPECT_FALSE(s.conResultados);
    EXPECT_FALSE(s.tramos[1].incumple);
    EXPECT_NEAR(s.tramos[0].laminaMaximoInicio, s.tramos[0].soleraInicio, 1e-12);
}

} // namespace
} // namespace zuv
