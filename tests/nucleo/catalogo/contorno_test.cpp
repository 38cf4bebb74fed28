// Contorno de una sección a su tamaño, curvas de llenado parcial y ramales que usan una sección.
#include <gtest/gtest.h>

#include <cmath>

#include "nucleo/base/numeros.h"
#include "nucleo/base/texto.h"
#include "nucleo/catalogo/contorno.h"
#include "nucleo/catalogo/llenado_parcial.h"
#include "nucleo/catalogo/operaciones.h"
#include "nucleo/catalogo/uso_seccion.h"

namespace zuv {
namespace {

// Shoelace formula: adds the cross products of consecutive vertices and halves the sum. The index
// wraps around, so the contour need not repeat its first point, and an empty one gives 0. The sign
// is kept: with y upwards, only a counterclockwise contour gives the positive areas the tests
// expect.
double AreaPoligono(const std::vector<PuntoContorno>& c) {
    double a = 0;
    for (std::size_t i = 0; i < c.size(); ++i) {
        const PuntoContorno& p = c[i];
        const PuntoContorno& q = c[(i + 1) % c.size()];
        a += p.x * q.y - q.x * p.y;
    }
    return a / 2;
}

// Mode 2 packs the shape data into the vector that the other functions take; mode 1 would do the
// reverse. The copy is needed because the last argument is a modifiable reference and f is const.
VectorParametrosSeccion Parametros(int tipo, const ParametrosForma& f) {
    VectorParametrosSeccion p{};
    ParametrosForma copia = f;
    ParametrosSeccion(2, tipo, p, copia);
    return p;
}

TEST(ContornoSeccion, AreaYMedidasComoLaGeometria) {
    ParametrosForma circulo;
    circulo.h = 1.2;
    ParametrosForma marco;
    marco.h = 2;
    marco.a = 3;
    marco.ch = 0.3;
    marco.ca = 0.4;
    ParametrosForma anchos;
    // Pairs of height and width. Two points share the height 0.4, which makes a horizontal step
    // from 0.6 to 2.0 wide.
    const double puntos[][2] = {{0, 0.6}, {0.4, 0.6}, {0.4, 2.0}, {1.5, 2.0}};
    for (int k = 1; k <= 4; ++k) {
        // The shape's lists are filled from index 1, where the packing starts reading.
        anchos.iy[k] = puntos[k - 1][0];
        anchos.ia[k] = puntos[k - 1][1];
    }
    ParametrosForma galeria;
    galeria.h = 2;
    galeria.a = 2;
    galeria.r = 0.5;
    galeria.n = 0.3;
    struct Caso {
        int tipo;
        ParametrosForma f;
        double area, ancho, alto; // exactos: m2, m, m
        double tolerancia;        // del área (un polígono dentro de una curva)
    };
    // The frame loses four triangles of 0.3 x 0.4 / 2, so 6 - 0.24 = 5.76. The gallery stacks a
    // half circle of radius 0.5, a neck 1 wide and 0.3 high, walls 2 wide and 1 high, and a half
    // circle of radius 1: 0.5 + 0.3 + 1 + 1 = 2.8 high.
    const Caso casos[] = {
        {1, circulo, Pi / 4 * 1.44, 1.2, 1.2, 1e-4},
        {3, marco, 6 - 2 * 0.3 * 0.4, 3, 2, 1e-9},
        {5, anchos, 0.4 * 0.6 + 1.1 * 2.0, 2, 1.5, 1e-9},
        {4, galeria, Pi * 0.25 / 2 + 2 * 0.5 * 0.3 + 2 * 1 + Pi / 2, 2, 2.8, 1e-3},
    };
    for (const Caso& c : casos) {
        const VectorParametrosSeccion p = Parametros(c.tipo, c.f);
        const auto contorno = ContornoSeccion(c.tipo, p);
        ASSERT_GT(contorno.size(), 3u) << c.tipo;
        EXPECT_NEAR(AreaPoligono(contorno), c.area, c.tolerancia) << c.tipo;
        // Ties the outline to the hydraulic calculation too, so the two cannot drift apart.
        EXPECT_NEAR(AreaPoligono(contorno), CalculaSeccion(c.tipo, p).Ahll, c.tolerancia) << c.tipo;
        double x = 0, y = 0;
        for (const auto& q : contorno) {
            x = std::max(x, std::fabs(q.x));
            y = std::max(y, q.y);
            EXPECT_GE(q.y, 0) << c.tipo;
        }
        // Doubling the largest |x| gives the width only because the outline is centred on x = 0.
        EXPECT_NEAR(2 * x, c.ancho, 1e-6) << c.tipo;
        EXPECT_NEAR(y, c.alto, 1e-12) << c.tipo;
    }
}

TEST(ContornoSeccion, EscalonesYEsquinasExactos) {
    // Marco: las ocho esquinas están en el contorno.
    ParametrosForma marco;
    marco.h = 2;
    marco.a = 2;
    marco.ch = 0.2;
    marco.ca = 0.2;
    const auto c = ContornoSeccion(3, Parametros(3, marco));
    const PuntoContorno esquinas[] = {{0.8, 0},  {1, 0.2},  {1, 1.8},  {0.8, 2},
                                      {-0.8, 2}, {-1, 1.8}, {-1, 0.2}, {-0.8, 0}};
    for (const auto& e : esquinas) {
        // A corner may appear at any position, and extra points are accepted.
        bool esta = false;
        for (const auto& q : c)
            esta = esta || (std::fabs(q.x - e.x) < 1e-6 && std::fabs(q.y - e.y) < 1e-6);
        EXPECT_TRUE(esta) << e.x << ", " << e.y;
    }
    // Sin altura no hay contorno.
    EXPECT_TRUE(ContornoSeccion(1, VectorParametrosSeccion{}).empty());
}

TEST(CurvasLlenado, CirculoConocido) {
    VectorParametrosSeccion p{};
    p[1] = 1;
    SeccionCatalogo s = SeccionCalculada("C", 1, p);
    RedondeaComoEditor(s);
    const CurvasLlenado c = CurvasLlenadoParcial(s);
    ASSERT_TRUE(c.validas);
    EXPECT_EQ(c.calado[1], 0);
    EXPECT_EQ(c.caudal[1], 0);
    EXPECT_EQ(c.velocidad[1], 0);
    // Index i stands for (i - 1) / 100 of the full depth, so 51 is the middle.
    EXPECT_NEAR(c.calado[51], 0.5, 1e-12);
    // A media sección la velocidad es la de sección llena y el caudal la mitad.
    EXPECT_NEAR(c.velocidad[51], 1.0, 1e-4);
    // Half a circle has half the area and half the wetted perimeter, so the hydraulic radius does
    // not change.
    EXPECT_NEAR(c.caudal[51], 0.5, 1e-4);
    EXPECT_EQ(c.caudal[101], 1);
    EXPECT_EQ(c.velocidad[101], 1);
    // El caudal mayor, un 7,6 % por encima del de sección llena, hacia el 94 % del calado.
    int mayor = 1;
    for (int i = 1; i <= 101; ++i)
        if (c.caudal[i] > c.caudal[mayor]) mayor = i;
    EXPECT_NEAR(c.caudal[mayor], 1.076, 2e-3);
    // The points are 0.01 apart, so this tolerance lets the maximum fall on a neighbouring one.
    EXPECT_NEAR(c.calado[mayor], 0.94, 0.011);

    // Sin caudal a sección llena no hay curvas.
    EXPECT_FALSE(CurvasLlenadoParcial(SeccionCatalogo{}).validas);
}

TEST(UsoSeccion, RamalesQueLaNombranComoElCalculo) {
    Proyecto p;
    p.DimensionaRamales(4);
    p.Nombre[1] = TextoFijo("C", 50);
    p.Nombre[2] = TextoFijo(" c", 50);
    p.Nombre[3] = TextoFijo("marco ñ", 50);
    p.Nombre[4] = TextoFijo("CC", 50);
    // Leading spaces and case are ignored, so " c" counts, but the whole name must match, so "CC"
    // does not.
    EXPECT_EQ(RamalesConSeccion(p, "C"), 2);
    EXPECT_EQ(RamalesConSeccion(p, "MARCO Ñ"), 1);
    // "marco ñ" contains an o, but part of a name is not a match.
    EXPECT_EQ(RamalesConSeccion(p, "O"), 0);
    EXPECT_EQ(RamalesConSeccion(p, ""), 0);
}

} // namespace
} // namespace zuv
