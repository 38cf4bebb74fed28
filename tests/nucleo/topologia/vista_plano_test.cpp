// Vista del plano: normalización a la superficie, encuadre, zoom, teclas, arrastre y su espera.
#include <gtest/gtest.h>

#include <cmath>

#include "nucleo/topologia/vista_plano.h"

namespace zuv::pruebas {
namespace {

void EsperaRectangulo(const Rectangulo& r, const Rectangulo& e, const char* caso) {
    EXPECT_NEAR(r.XMin, e.XMin, 1e-9) << caso;
    EXPECT_NEAR(r.YMin, e.YMin, 1e-9) << caso;
    EXPECT_NEAR(r.XMax, e.XMax, 1e-9) << caso;
    EXPECT_NEAR(r.YMax, e.YMax, 1e-9) << caso;
}

TEST(VistaPlano, LaNormalizacionSoloHaceCrecerLaVentanaHastaLaProporcionDeLaSuperficie) {
    const struct {
        const char* caso;
        Rectangulo antes;
        double ancho, alto;
        Rectangulo despues;
    } casos[] = {
        // Un solo vértice: 100 por 100 y luego el ancho a la proporción, centrado en él.
        {"un vértice", {500, 300, 500, 300}, 800, 600, {500 - 200.0 / 3, 250, 500 + 200.0 / 3, 350}},
        // Vértices en una horizontal: el alto pasa a 100 y después crece a la proporción.
        {"horizontal", {0, 50, 1000, 50}, 800, 600, {0, 50 - 375, 1000, 50 + 375}},
        // El ancho se corrige sólo por debajo de 10; el alto, por debajo de 100.
        {"ancho 12, alto 50", {0, 0, 12, 50}, 100, 100, {-44, -25, 56, 75}},
        {"ancho 8", {0, 0, 8, 400}, 100, 100, {-196, 0, 204, 400}},
        {"ya en proporción", {0, 0, 2000, 1500}, 800, 600, {0, 0, 2000, 1500}},
        {"más alta que la superficie", {0, 0, 1000, 1500}, 800, 600, {-500, 0, 1500, 1500}},
    };
    for (const auto& c : casos)
        EsperaRectangulo(NormalizaVista(c.antes, c.ancho, c.alto), c.despues, c.caso);
    EXPECT_DOUBLE_EQ(UnidadDibujo({0, 0, 1200, 900}), 2.0);
}

TEST(VistaPlano, ElEncuadreDejaUnDosPorCientoDeMargenYSinVerticesCreceCadaVez) {
    Rectangulo ext = VistaInicial;
    // Sin vértices se quedan los extremos y crecen: 1 % por lado guardado y otro 1 % en la vista.
    EsperaRectangulo(Encuadra(ext, {}), {-40, -30, 2040, 1530}, "primera vez");
    EsperaRectangulo(ext, {-20, -15, 2020, 1515}, "extremos tras la primera");
    EsperaRectangulo(Encuadra(ext, {}), {-20 - 2 * 20.4, -15 - 2 * 15.3, 2020 + 2 * 20.4, 1515 + 2 * 15.3},
                     "segunda vez");

    Rectangulo e2 = VistaInicial;
    EsperaRectangulo(Encuadra(e2, {0.0, 100.0, 1000.0, 300.0}), {-20, 96, 1020, 304}, "vértices");
    // Un vértice: ventana sin ancho ni alto, que arregla la normalización.
    Rectangulo e3 = VistaInicial;
    EsperaRectangulo(Encuadra(e3, {7.0, 8.0, 7.0, 8.0}), {7, 8, 7, 8}, "un vértice");
}

TEST(VistaPlano, ElMargenDejaLoEncuadradoLejosDelBordeSinPerderProporcion) {
    const Margenes numeros{4, 4, 28, 16}; // los números van a la derecha y debajo del vértice
    const struct {
        const char* caso;
        Rectangulo vista;
        double ancho, alto; // píxeles
        Margenes m;
        bool justo; // la vista llena lo que dejan los márgenes en un sentido (lo encuadrado la llena)
    } casos[] = {
        {"red ancha", {100, 50, 300, 50}, 1200, 800, numeros, true},
        {"red alta", {0, 0, 100, 5000}, 1200, 800, numeros, true},
        {"red en proporción", {0, 0, 2000, 1500}, 800, 600, {20, 20, 20, 20}, true},
        {"un vértice", {7, 8, 7, 8}, 640, 480, numeros, false},
        // Sin sitio para los márgenes, la vista normalizada de siempre.
        {"márgenes que no caben", {0, 0, 2000, 1500}, 50, 40, {20, 20, 20, 20}, false},
    };
    for (const auto& c : casos) {
        const Rectangulo v = ConMargen(c.vista, c.ancho, c.alto, c.m);
        // La normalización al dibujar no la vuelve a cambiar.
        EsperaRectangulo(NormalizaVista(v, c.ancho, c.alto), v, c.caso);
        const Transformacion t{v, 0, 0, c.ancho, c.alto};
        const double izq = t.PxX(c.vista.XMin), der = c.ancho - t.PxX(c.vista.XMax);
        const double arr = t.PxY(c.vista.YMax), aba = c.alto - t.PxY(c.vista.YMin);
        if (2 * (c.m.izq + c.m.der) > c.ancho) {
            EsperaRectangulo(v, NormalizaVista(c.vista, c.ancho, c.alto), c.caso);
            continue;
        }
        EXPECT_GE(izq, c.m.izq - 1e-6) << c.caso;
        EXPECT_GE(der, c.m.der - 1e-6) << c.caso;
        EXPECT_GE(arr, c.m.arriba - 1e-6) << c.caso;
        EXPECT_GE(aba, c.m.abajo - 1e-6) << c.caso;
        if (c.justo) {
            const bool llenaAncho = std::abs(izq - c.m.izq) < 1e-6 && std::abs(der - c.m.der) < 1e-6;
            const bool llenaAlto = std::abs(arr - c.m.arriba) < 1e-6 && std::abs(aba - c.m.abajo) < 1e-6;
            EXPECT_TRUE(llenaAncho || llenaAlto)
                << c.caso << ": " << izq << " " << der << " " << arr << " " << aba;
        }
    }
}

TEST(VistaPlano, ZoomConMinimoDeCienYTeclasDeUnSexto) {
    EsperaRectangulo(Zoom({0, 0, 110, 200}, 0.8), {5, 20, 105, 180}, "Zoom + a 110 da 100, no 88");
    EsperaRectangulo(Zoom({0, 0, 1000, 600}, 1.2), {-100, -60, 1100, 660}, "Zoom - crece un 20 %");
    EsperaRectangulo(Zoom({0, 0, 50, 50}, 1.2), {-25, -25, 75, 75}, "Zoom - de una ventana pequeña");

    const Rectangulo v{0, 0, 600, 300};
    const struct {
        TeclaVista t;
        Rectangulo r;
    } teclas[] = {
        {TeclaVista::Izquierda, {100, 0, 700, 300}}, {TeclaVista::Derecha, {-100, 0, 500, 300}},
        {TeclaVista::Arriba, {0, -50, 600, 250}},    {TeclaVista::Abajo, {0, 50, 600, 350}},
        {TeclaVista::Acerca, {100, 50, 500, 250}},   {TeclaVista::Aleja, {-100, -50, 700, 350}},
    };
    for (const auto& k : teclas)
        EsperaRectangulo(MueveVista(v, k.t), k.r, "tecla");
}

TEST(VistaPlano, ElArrastreDevuelveElPuntoAgarradoBajoElRatonYEsperaLoQueTardoElDibujo) {
    Arrastre a;
    a.Empieza(100, 50);
    EXPECT_TRUE(a.activo);
    // El ratón está ahora sobre el punto (130, 40) de la vista vieja.
    const Rectangulo v = Desplaza({0, 0, 600, 300}, a.ArrastreX, a.ArrastreY, 130, 40);
    EsperaRectangulo(v, {-30, 10, 570, 310}, "desplazada");
    Transformacion t{v, 0, 0, 600, 300};
    const Transformacion antes{{0, 0, 600, 300}, 0, 0, 600, 300};
    EXPECT_NEAR(t.MundoX(antes.PxX(130)), 100, 1e-9);
    EXPECT_NEAR(t.MundoY(antes.PxY(40)), 50, 1e-9);

    EXPECT_TRUE(a.TocaRedibujar(0.0));
    a.Anota(10.0, 10.004); // el redibujo tardó 4 ms
    EXPECT_FALSE(a.TocaRedibujar(10.0079));
    EXPECT_TRUE(a.TocaRedibujar(10.008));
    a.Termina();
    EXPECT_FALSE(a.activo);
}

TEST(VistaPlano, LaTransformacionLlevaLaVistaAlMarcoConLaYHaciaArriba) {
    const Transformacion t{{100, 200, 300, 300}, 10, 20, 400, 200};
    EXPECT_DOUBLE_EQ(t.PxX(100), 10);
    EXPECT_DOUBLE_EQ(t.PxX(300), 410);
    EXPECT_DOUBLE_EQ(t.PxY(300), 20); // arriba
    EXPECT_DOUBLE_EQ(t.PxY(200), 220);
    EXPECT_DOUBLE_EQ(t.MundoX(t.PxX(123.5)), 123.5);
    EXPECT_DOUBLE_EQ(t.MundoY(t.PxY(251.25)), 251.25);
    EXPECT_DOUBLE_EQ(t.Escala(), 2);
}

} // namespace
} // namespace zuv::pruebas
