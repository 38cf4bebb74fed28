// El plano de la red calculada: colores por los criterios, rótulos de los resultados y el texto
// de la consulta de un ramal.
#include <gtest/gtest.h>

#include "nucleo/base/texto.h"
#include "nucleo/calculo/criterios.h"
#include "nucleo/proyecto/resultados.h"
#include "nucleo/resultados/plano_resultados.h"
#include "tests/comun/separador_decimal.h"

namespace zuv::pruebas {
namespace {

// Tres ramales 1 -> 2 -> 3 -> 4 con resultados; sólo se aplica el llenado máximo de pluviales (75 %).
Proyecto RedCalculada() {
    Proyecto p;
    NuevoProyectoUsual(p);
    // Clears every criterion first, so index 10 is the one left in force and the 75 of
    // LlenadoMaximoPluviales alone decides which branch fails. CuentaCriteriosAplicables comes
    // after these writes; a later change to Aplica needs it again.
    p.Aplica.fill(0);
    p.Aplica[10] = 1;
    p.LlenadoMaximoPluviales = 75;
    CuentaCriteriosAplicables(p);
    p.DimensionaRamales(3);
    p.NumNodos = Valor(std::int16_t{4});
    p.DimensionaNodos(4);
    for (int j = 1; j <= 4; ++j) {
        p.NumeroNodo[j] = static_cast<std::int16_t>(j);
        p.XNodo[j] = 100.0 * j;
        // Lifting vertex 4 to 300 while the others stay at 50 gives the extents test a Y range
        // different from the X range of 100 to 400.
        p.YNodo[j] = j == 4 ? 300 : 50;
    }
    DimensionaResultados(p);
    for (int i = 1; i <= 3; ++i) {
        p.Desde[i] = static_cast<std::int16_t>(i);
        p.Hasta[i] = static_cast<std::int16_t>(i + 1);
        p.Nombre[i] = TextoFijo("C", LongitudNombreSeccion);
        p.Tamano[i] = Valor(0.4f);
        p.Pendiente[i] = Valor(0.5);
        p.Manning[i] = Valor(0.013f);
        p.Longitud[i] = Valor(120.0);
        // 0.0625 and the 1.25 below are exact in binary, so their labels are true ties when
        // rounded: the tests expect 0,063 and 1,3, where rounding halves to even would give 0,062
        // and 1,2.
        p.Caudal[i] = Valor(0.0625f);
        p.Velocidad[i] = Valor(1.25f);
        p.VelocidadQll10[i] = Valor(0.71f);
        p.VelocidadQll100[i] = Valor(0.34f);
        p.Capacidad[i] = Valor(0.062f);
        p.CaudalNegras[i] = Valor(0.0021f);
        p.VelocidadNegras[i] = Valor(0.5625f);
        p.LlenadoNegras[i] = Valor(8.04f);
        p.CaudalMaxima[i] = Valor(0.0305f);
        p.VelocidadMaxima[i] = Valor(1.0625f);
        p.Llenado[i] = Valor(i == 2 ? 80.0f : 60.0f); // el 2 pasa del 75 %
    }
    return p;
}

TEST(PlanoResultados, RojoElRamalQueIncumpleAlgunCriterioYAzulLosDemasConCualquierRotulo) {
    Proyecto p = RedCalculada();
    // Going through all the label options shows that the colour depends on the criteria and not on
    // the result being labelled.
    for (int opcion = 0; opcion < NumRotulosGrafico; ++opcion) {
        const RedPlano red = RedResultados(p, opcion);
        ASSERT_EQ(red.ramales.size(), 3u);
        ASSERT_EQ(red.vertices.size(), 4u);
        for (int i = 1; i <= 3; ++i) {
            const Comprobacion c = ComprobacionRamal(p, i);
            EXPECT_EQ(c.incumple, i == 2 ? 1 : 0);
            // The project numbers its branches from 1 and the plan stores them from 0, hence i -
            // 1: branch 2, with 80 against a limit of 75, is the red one at index 1.
            EXPECT_EQ(red.ramales[static_cast<std::size_t>(i - 1)].color, c.incumple ? Rojo : Azul)
                << i << " " << opcion;
        }
        // v2 is a position in vertices, not a vertex number: branch 3 ends at vertex 4, held at
        // index 3.
        EXPECT_EQ(red.ramales[2].v2, 3); // enlazados con sus vértices
    }
    // Sin criterios aplicables todo es azul.
    p.Aplica.fill(0);
    // The count has to be redone after emptying Aplica, before the network is built again.
    CuentaCriteriosAplicables(p);
    for (const RamalPlano& r : RedResultados(p, 5).ramales)
        EXPECT_EQ(r.color, Azul);
}

TEST(PlanoResultados, RotulosEnSeisCifrasSinLosBlancosDeDelante) {
    ConSeparador coma(",");
    const Proyecto p = RedCalculada();
    // Indexed by label option, so a new option needs its text here in the same position. Option 0
    // draws no label; flows carry three decimals, velocities and fillings one.
    const char* esperados[] = {"", "0,063", "1,3", "0,031", "1,1", "60,0", "0,002", "0,6", "8,0"};
    for (int opcion = 0; opcion < NumRotulosGrafico; ++opcion)
        EXPECT_EQ(RotuloRamalGrafico(p, 1, opcion), esperados[opcion]) << RotulosGrafico[opcion];
    EXPECT_EQ(RedResultados(p, 1).ramales[0].rotulo, "0,063");
    EXPECT_STREQ(RotulosGrafico[7], "Velocidad para Qn punta(m3/s)");
}

TEST(PlanoResultados, ConsultaDeUnRamalConSusCriteriosYResultados) {
    ConSeparador coma(",");
    const Proyecto p = RedCalculada();
    const auto c = ConsultaDeRamal(p, 2, 3);
    // Stops the test here if there is no answer, because the lines below dereference c.
    ASSERT_TRUE(c);
    EXPECT_EQ(c->titulo, "RESULTADOS DEL RAMAL:        (2-3)");
    // The text is compared whole, with its mix of \r\r and \r\n\r\r. The full-section capacity
    // takes one decimal, so 0.062 reads 0,1, while the other flows take three. The sentence about
    // filling appears because this branch reaches 80.
    EXPECT_EQ(c->texto,
              "Ramal 2- 3:          C; H (m): 0,400; J (%): 0,500; n:0,0130; L (m):  120,0\r\r"
              "El grado de llenado para aguas negras+pluviales es superior al admisible\r\n\r\r"
              "V sec.llena (m/s)= 1,3\r\rV Qll/10 (m/s)= 0,7\r\rV Qll/100  (m/s)= 0,3\r\r"
              "Qmax sección (m3/s)= 0,1\r\rQ negras punta (m3/s)= 0,002\r\rV negras punta (m/s)= 0,6\r\r"
              "% Llenado para Q negras punta = 8,0\r\rQmax p+n (m3/s)= 0,031\r\rV Qmax p+n (m/s)= 1,1\r\r"
              "% Llenado para Qmax p+n = 80,0");
    EXPECT_FALSE(ConsultaDeRamal(p, 3, 2)); // el sentido cuenta
    // Sin criterios aplicables queda una línea vacía donde iría su texto.
    Proyecto q = p;
    q.Aplica.fill(0);
    CuentaCriteriosAplicables(q);
    const std::string t = ConsultaDeRamal(q, 1, 2)->texto;
    // The two \r\r pairs end up together: one closes the data line and the other follows the empty
    // criteria text.
    EXPECT_NE(t.find("L (m):  120,0\r\r\r\rV sec.llena"), std::string::npos) << t;
}

TEST(PlanoResultados, ExtremosDeLosVerticesDelProyecto) {
    ConSeparador coma(",");
    const Proyecto p = RedCalculada();
    const Extremos e = ExtremosProyecto(p);
    EXPECT_EQ(*e.XMin, 100);
    EXPECT_EQ(*e.XMax, 400);
    EXPECT_EQ(*e.YMin, 50);
    EXPECT_EQ(*e.YMax, 300);
    // A project with no vertices gives extents without a value, so callers must check before
    // dereferencing as the lines above do.
    EXPECT_FALSE(ExtremosProyecto(Proyecto{}).XMin);
    EXPECT_EQ(RamalesConResultados(Proyecto{}), 0);
    EXPECT_EQ(NumeroConDecimales(0.05, 1), "0,1");
}

} // namespace
} // namespace zuv::pruebas
