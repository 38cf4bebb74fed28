// Dibujo y búsquedas del plano sin pantalla: la flecha de un ramal, vértices, redibujo completo y
// de arrastre, la cruz en O exclusivo, distancia a un segmento, vértice y ramal bajo el ratón y
// ajuste de un vértice nuevo a los demás.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>

#include "nucleo/topologia/busqueda_plano.h"
#include "nucleo/topologia/dibujo_plano.h"
#include "tests/nucleo/topologia/lienzo_registro.h"

namespace zuv::pruebas {
namespace {

RedPlano Red(std::vector<VerticePlano> v, std::vector<std::pair<int, int>> ramales) {
    RedPlano r;
    r.vertices = std::move(v);
    for (auto [a, b] : ramales) {
        RamalPlano rp;
        rp.desde = a;
        rp.hasta = b;
        r.ramales.push_back(rp);
    }
    EnlazaVertices(r);
    return r;
}

TEST(FlechaRamal, PuntaDeSeisUnidadesYTresDeAnchoAUnaUnidadDeCadaVertice) {
    const auto f = FlechaRamal(0, 0, 100, 0, 1);
    ASSERT_TRUE(f);
    EXPECT_DOUBLE_EQ(f->Sx, 1);
    EXPECT_DOUBLE_EQ(f->Ex, 99);
    EXPECT_DOUBLE_EQ(f->Bx, 93);
    EXPECT_DOUBLE_EQ(f->P1y, -1.5);
    EXPECT_DOUBLE_EQ(f->P2y, 1.5);
    EXPECT_DOUBLE_EQ(f->P1x, 93);

    // Un ramal de menos de 8u: la punta mide L - 2u y la flecha sigue parando a una unidad.
    const auto corta = FlechaRamal(10, 10, 10, 15, 1);
    ASSERT_TRUE(corta);
    EXPECT_DOUBLE_EQ(corta->Ey, 14);
    EXPECT_DOUBLE_EQ(corta->By, 11); // 14 - (5 - 2)
    EXPECT_DOUBLE_EQ(corta->Sy, 11);

    // En diagonal la base es perpendicular y de 3u.
    const auto d = FlechaRamal(0, 0, 30, 40, 2);
    ASSERT_TRUE(d);
    EXPECT_NEAR(std::hypot(d->P1x - d->P2x, d->P1y - d->P2y), 6, 1e-12);
    EXPECT_NEAR((d->P1x - d->Bx) * (d->Ex - d->Bx) + (d->P1y - d->By) * (d->Ey - d->By), 0, 1e-12);
    EXPECT_NEAR(std::hypot(d->Ex - d->Bx, d->Ey - d->By), 12, 1e-12);

    EXPECT_FALSE(FlechaRamal(5, 5, 5, 5, 1)); // vértices que coinciden
}

TEST(DibujaPlano, VerticeYRamalEnPixelesDelMarco) {
    LienzoRegistro l(600, 300);
    l.FijaVista({0, 0, 1200, 600}); // u = 2, 0,5 píxeles por unidad del mundo
    DibujaNodo(l, 100, 200, 7);
    ASSERT_EQ(l.trazos.size(), 2u);
    EXPECT_EQ(l.trazos[0].tipo, Trazo::Disco);
    EXPECT_DOUBLE_EQ(l.trazos[0].a, 50);
    EXPECT_DOUBLE_EQ(l.trazos[0].b, 200);
    EXPECT_DOUBLE_EQ(l.trazos[0].c, 1); // radio u = 2 del mundo
    EXPECT_EQ(l.trazos[1].texto, "7");
    EXPECT_DOUBLE_EQ(l.trazos[1].a, 50.25);  // x + u/4
    EXPECT_DOUBLE_EQ(l.trazos[1].b, 200.25); // y - u/4, hacia abajo en la pantalla

    l.trazos.clear();
    EXPECT_TRUE(DibujaRamal(l, 0, 300, 200, 300, Rojo));
    const auto lineas = l.De(Trazo::Linea);
    ASSERT_EQ(lineas.size(), 4u);
    for (const Trazo& t : lineas)
        EXPECT_EQ(t.color, Rojo);
    // El asta de S = (2, 300) a B = (186, 300); la punta en E = (198, 300).
    EXPECT_DOUBLE_EQ(lineas[0].a, 1);
    EXPECT_DOUBLE_EQ(lineas[0].c, 93);
    EXPECT_DOUBLE_EQ(lineas[1].a, 99);
    EXPECT_FALSE(DibujaRamal(l, 3, 3, 3, 3, Azul));
}

TEST(DibujaPlano, ElNumeroDelVerticeVaAlLadoPorDondeNoLlegaNingunaFlecha) {
    const struct {
        const char* caso;
        std::vector<std::pair<double, double>> origenes; // ramales que acaban en el vértice 5
        bool derecha, abajo;                             // dónde ha de quedar su número
    } casos[] = {
        {"sin ramales", {}, true, true},
        {"llega por abajo a la derecha", {{400, 200}}, true, false},
        {"llega por la derecha, en horizontal", {{450, 300}}, false, true},
        {"por la derecha y por abajo a la izquierda", {{450, 300}, {200, 200}}, false, false},
        {"por los cuatro lados, el sitio de siempre",
         {{400, 200}, {400, 400}, {200, 200}, {200, 400}},
         true,
         true},
    };
    for (const auto& c : casos) {
        std::vector<VerticePlano> v{{0, 5, 300, 300}};
        std::vector<std::pair<int, int>> ramales;
        for (const auto& [x, y] : c.origenes) {
            v.push_back({0, static_cast<std::int32_t>(10 + v.size()), x, y});
            ramales.emplace_back(v.back().numero, 5);
        }
        const RedPlano red = Red(v, ramales);
        LienzoRegistro l(600, 600);
        Rectangulo vista{0, 0, 600, 600};
        DibujaRed(l, vista, red, false);
        const auto textos = l.De(Trazo::Texto);
        const auto cinco =
            std::find_if(textos.begin(), textos.end(), [](const Trazo& t) { return t.texto == "5"; });
        ASSERT_NE(cinco, textos.end()) << c.caso;
        const double px = l.T().PxX(300), py = l.T().PxY(300), alto = l.AltoLinea();
        EXPECT_EQ(cinco->a > px, c.derecha) << c.caso;
        EXPECT_EQ(cinco->b > py, c.abajo) << c.caso;
        if (c.origenes.size() == 4) continue;
        // Ningún extremo de las líneas de las puntas cae dentro del número.
        for (const Trazo& t : l.De(Trazo::Linea))
            for (auto [x, y] : {std::pair{t.a, t.b}, std::pair{t.c, t.d}})
                EXPECT_FALSE(x >= cinco->a && x <= cinco->a + alto && y >= cinco->b && y <= cinco->b + alto)
                    << c.caso << ": " << x << ", " << y;
    }
}

TEST(DibujaPlano, ElRedibujoSeSaltaLosRamalesSinPosicionYEnArrastreSoloPintaVertices) {
    RedPlano red = Red({{1, 1, 0, 0}, {2, 2, 300, 0}, {3, 3, 300, 0}, {4, 4, 300, 200}},
                       {{1, 2}, {2, 9}, {2, 3}, {4, 2}});
    red.ramales[0].rotulo = "120";
    red.ramales[3].rotulo = "0,50";
    red.ramales[3].color = Rojo;
    LienzoRegistro l(800, 600);
    Rectangulo vista{0, 0, 300, 200};
    Cruz cruz{true, 5, 5};
    DibujaRed(l, vista, red, false, &cruz);
    EXPECT_FALSE(cruz.visible);
    EXPECT_NEAR(vista.Ancho() / vista.Alto(), 800.0 / 600.0, 1e-9); // la vista queda normalizada
    ASSERT_FALSE(l.trazos.empty());
    EXPECT_EQ(l.trazos[0].tipo, Trazo::Borra);
    EXPECT_EQ(l.trazos[0].modo, ModoPluma::Copia);
    // (2-9) no tiene vértice final y (2-3) los tiene en el mismo punto: sólo dos flechas.
    EXPECT_EQ(l.De(Trazo::Linea).size(), 8u);
    EXPECT_EQ(l.De(Trazo::Disco).size(), 4u);
    EXPECT_EQ(l.Textos(), (std::vector<std::string>{"120", "0,50", "1", "2", "3", "4"}));
    const auto textos = l.De(Trazo::Texto);
    EXPECT_EQ(textos[0].color, Rojo); // los rótulos en rojo, en el punto medio
    EXPECT_NEAR(textos[0].a, l.T().PxX(150), 1e-9);
    EXPECT_NEAR(textos[0].b, l.T().PxY(0), 1e-9);
    EXPECT_EQ(textos[2].color, Negro);
    EXPECT_EQ(l.De(Trazo::Linea)[4].color, Rojo);
    EXPECT_EQ(l.ModoActual(), ModoPluma::Xor);

    LienzoRegistro arrastre(800, 600);
    DibujaRed(arrastre, vista, red, true);
    EXPECT_TRUE(arrastre.De(Trazo::Linea).empty());
    EXPECT_EQ(arrastre.Textos(), (std::vector<std::string>{"1", "2", "3", "4"}));
}

TEST(DibujaPlano, LaCruzSeDibujaEnOExclusivoDeLadoALadoYSeQuitaDibujandolaOtraVez) {
    LienzoRegistro l(400, 200);
    l.FijaVista({0, 0, 400, 200});
    l.Modo(ModoPluma::Copia);
    Cruz cruz;
    DibujaCruz(l, cruz, 100, 50, false);
    ASSERT_EQ(l.trazos.size(), 2u);
    EXPECT_TRUE(cruz.visible);
    for (const Trazo& t : l.trazos) {
        EXPECT_EQ(t.modo, ModoPluma::Xor);
        EXPECT_EQ(t.grosor, 1);
        EXPECT_EQ(t.color, Verde);
    }
    EXPECT_DOUBLE_EQ(l.trazos[0].b, 0);
    EXPECT_DOUBLE_EQ(l.trazos[0].d, 200);
    EXPECT_DOUBLE_EQ(l.trazos[1].a, 0);
    EXPECT_DOUBLE_EQ(l.trazos[1].c, 400);
    EXPECT_EQ(l.ModoActual(), ModoPluma::Copia); // modo y grosor como estaban
    EXPECT_EQ(l.GrosorActual(), 2);

    DibujaCruz(l, cruz, 100, 50, false); // mismo sitio: nada
    EXPECT_EQ(l.trazos.size(), 2u);
    DibujaCruz(l, cruz, 120, 60, false); // la vieja otra vez (se quita) y la nueva
    ASSERT_EQ(l.trazos.size(), 6u);
    EXPECT_DOUBLE_EQ(l.trazos[2].a, 100);
    EXPECT_DOUBLE_EQ(l.trazos[4].a, 120);
    DibujaCruz(l, cruz, 0, 0, true);
    EXPECT_EQ(l.trazos.size(), 8u);
    EXPECT_FALSE(cruz.visible);
    DibujaCruz(l, cruz, 0, 0, true); // quitar lo que no se ve no dibuja
    EXPECT_EQ(l.trazos.size(), 8u);
}

TEST(BuscaPlano, DistanciaConSignoYDentroSoloEntreLosExtremos) {
    const struct {
        double px, py;
        double d;
        bool dentro;
    } casos[] = {
        {50, -10, 10, true}, {50, 10, -10, true}, {0, 5, -5, true},
        {100, 0, 0, true},   {110, 1, -1, false}, // más allá del final, aunque cerca de su prolongación
        {-0.5, 0, 0, false},
    };
    for (const auto& c : casos) {
        const Distancia d = DistanciaASegmento(0, 0, 100, 0, c.px, c.py);
        EXPECT_DOUBLE_EQ(d.d, c.d) << c.px << "," << c.py;
        EXPECT_EQ(d.dentro, c.dentro) << c.px << "," << c.py;
    }
    // Un segmento casi de un punto: distancia al cuadrado y fuera.
    const Distancia p = DistanciaASegmento(1, 1, 1.01, 1.01, 4, 5);
    EXPECT_DOUBLE_EQ(p.d, 25);
    EXPECT_FALSE(p.dentro);
}

TEST(BuscaPlano, ElRamalMasCercanoDentroDeVeinteUnidadesYElPrimeroSiEmpatan) {
    // Dos horizontales a 0 y a 20 y una vertical; u = 1.
    const RedPlano red = Red({{1, 1, 0, 0}, {2, 2, 100, 0}, {3, 3, 0, 20}, {4, 4, 100, 20}, {5, 5, 200, -50}},
                             {{1, 2}, {3, 4}, {5, 2}});
    const struct {
        double x, y;
        int ramal;
    } casos[] = {
        {50, 10, 0},                                  // justo en medio: el primero
        {50, 10.5, 1},                                // el segundo está más cerca
        {50, 9.5, 0},    {50, 39.9, 1}, {50, 40, -1}, // tolerancia estricta de 20u
        {105, 20.5, -1},                              // más allá del final, cerca de su prolongación
        {150, -25, 2},
    };
    for (const auto& c : casos)
        EXPECT_EQ(BuscaRamal(red, c.x, c.y, 1), c.ramal) << c.x << "," << c.y;
    EXPECT_EQ(BuscaRamal(red, 50, 40, 2), 1); // con u = 2 la tolerancia es 40
}

TEST(BuscaPlano, ElVerticeDelCuadradoDeBordesEnterosYElPrimeroDeLaTabla) {
    const RedPlano red = Red({{10, 4, 0.4, 0}, {11, 9, 0.6, 0.2}, {12, 3, 50, 50}}, {});
    // u = 0,1: t = 1. (1,4; 0) da los bordes 0 y 2: el primero de la tabla es el 4.
    double x = 1.4, y = 0;
    EXPECT_EQ(BuscaNodo(red, x, y, 0.1), 0);
    EXPECT_DOUBLE_EQ(x, 0.4);
    // (1,5; 0): 1,5 se redondea a 2 y el borde queda en 1; 0,4 y 0,6 se quedan fuera aunque
    // el 0,6 esté a 0,9 del clic.
    x = 1.5;
    y = 0;
    EXPECT_EQ(BuscaNodo(red, x, y, 0.1), -1);
    EXPECT_DOUBLE_EQ(x, 1.5);
    x = 45;
    y = 55;
    EXPECT_EQ(BuscaNodo(red, x, y, 1), 2);
    EXPECT_EQ(VerticesEnCuadro(red, 0.5, 0, 1), (std::vector<int>{0, 1}));
    EXPECT_TRUE(VerticesEnCuadro(red, 100, 100, 5).empty());
}

TEST(BuscaPlano, AjustaCadaCoordenadaAlVerticeMasCercanoAMenosDeCuatroUnidades) {
    const RedPlano red = Red({{1, 5, 100, 200}, {2, 2, 300, 600}, {3, 8, 103, 203}}, {});
    const struct {
        double x, y, ex, ey;
    } casos[] = {
        {102, 500, 103, 500},     // la x del más cercano (el 8), la y no
        {700, 197, 700, 200},     // sólo la y, del 5
        {101.5, 201.5, 100, 200}, // a la misma distancia de los dos: el de número menor, el 5
        {104, 600, 103, 600},     {107, 597, 107, 600}, // a 4u exactas de x no se ajusta
        {1000, 1000, 1000, 1000},
    };
    for (const auto& c : casos) {
        double x = c.x, y = c.y;
        AjustaANodos(red, x, y, 1);
        EXPECT_DOUBLE_EQ(x, c.ex) << c.x << "," << c.y;
        EXPECT_DOUBLE_EQ(y, c.ey) << c.x << "," << c.y;
    }
}

} // namespace
} // namespace zuv::pruebas
