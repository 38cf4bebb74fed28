#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <functional>
#include <ostream>

#include "nucleo/base/numeros.h"
#include "nucleo/catalogo/geometria.h"
#include "nucleo/catalogo/operaciones.h"

namespace zuv {
namespace {

// Ángulo exacto de la lámina en un círculo lleno hasta el calado relativo f.
double AnguloExacto(double f) {
    return 2.0 * std::acos(1.0 - 2.0 * f);
}

struct CasoAngulo {
    double f;
    double tolerancia; // rad: error de la serie frente al arco coseno en ese calado
};

void PrintTo(const CasoAngulo& c, std::ostream* os) {
    *os << "f = " << c.f;
}

class AnguloCircularTest : public ::testing::TestWithParam<CasoAngulo> {};

// La serie se aparta del arco coseno como mucho 1,2e-3 rad, en los bordes de la banda ±1/6 en
// torno a 1/2; cerca de 1/2 y de los extremos es mucho más precisa.
TEST_P(AnguloCircularTest, SerieCercaDelArcoCoseno) {
    const auto& c = GetParam();
    EXPECT_NEAR(AnguloCircular(c.f), AnguloExacto(c.f), c.tolerancia) << c.f;
}

INSTANTIATE_TEST_SUITE_P(Casos, AnguloCircularTest,
                         ::testing::Values(CasoAngulo{0.5, 1e-15}, // cúbica: exactamente Pi
                                           CasoAngulo{0.6, 6e-5},  // cúbica en torno a 1/2
                                           CasoAngulo{0.3, 7e-4},  // raíz con d = f
                                           CasoAngulo{0.9, 5e-6},  // raíz con d = 0,1 y 2·Pi − θ'
                                           CasoAngulo{0.02, 1e-8}, // cerca del fondo
                                           CasoAngulo{0.98, 1e-8}, // cerca de la clave
                                           CasoAngulo{1.0 / 3.0, 1.2e-3}, CasoAngulo{2.0 / 3.0, 1.2e-3}));

TEST(SegmentoCircular, MitadYLleno) {
    const auto mitad = FranjaCircular(1, 0, 0.5);
    EXPECT_NEAR(mitad.area, Pi / 8, 1e-15);
    EXPECT_NEAR(mitad.ancho, 1, 1e-15);
    EXPECT_NEAR(mitad.perimetro, Pi / 2, 1e-15);
    for (const double y : {2.0, 2.5}) { // lleno o por encima
        const auto lleno = FranjaCircular(2, 0, y);
        EXPECT_DOUBLE_EQ(lleno.area, Pi);
        EXPECT_DOUBLE_EQ(lleno.perimetro, 2 * Pi);
        EXPECT_EQ(lleno.ancho, 0);
    }
    // Franja entre dos niveles: la mitad superior de un círculo.
    const auto superior = FranjaCircular(2, 1, 2);
    EXPECT_NEAR(superior.area, Pi / 2, 1e-15);
    EXPECT_NEAR(superior.perimetro, Pi, 1e-15);
    // Diámetro nulo o negativo, calado negativo: nada.
    for (const auto& g : {FranjaCircular(0, 0, 1), FranjaCircular(-1, 0, 1), FranjaCircular(1, 0, -0.5)}) {
        EXPECT_EQ(g.area, 0);
        EXPECT_EQ(g.perimetro, 0);
        EXPECT_EQ(g.ancho, 0);
    }
}

// El área a un calado es la integral del ancho de la lámina: se comprueba con la regla del
// trapecio en 20000 pasos, para cada forma, en todos sus tramos. Las formas con arcos no cuadran
// exactamente: la serie del ángulo yerra hasta 1,2e-3 rad y el área de una franja de un círculo
// grande (los arcos laterales del ovoide tienen 3 m de diámetro) multiplica ese error por D².
// Un error de fórmula (un tramo desplazado, un término de más o de menos) da décimas de m2.
struct CasoForma {
    const char* nombre;
    std::function<Franja(double)> forma;
    double altura;
    double tolerancia; // m2
};

class AreaEsIntegralDelAncho : public ::testing::TestWithParam<CasoForma> {};

TEST_P(AreaEsIntegralDelAncho, EnCadaCalado) {
    const auto& c = GetParam();
    const int pasos = 20000;
    const double dy = c.altura / pasos;
    double integral = 0;
    double peor = 0;
    // En y = 0 todo es 0: el ancho del fondo es el de justo encima.
    double anterior = c.forma(1e-12).ancho;
    for (int i = 1; i <= pasos; ++i) {
        const double y = i * dy;
        const double ancho = c.forma(y).ancho;
        integral += (anterior + ancho) / 2 * dy;
        anterior = ancho;
        if (i % 1000 == 0) {
            // La serie del ángulo da anchos y áreas que no son exactamente coherentes: 0,1 %.
            const double error = std::fabs(c.forma(y).area - integral);
            peor = std::max(peor, error);
            EXPECT_LE(error, c.tolerancia) << c.nombre << " y = " << y;
        }
    }
    RecordProperty("error_maximo", std::to_string(peor));
}

INSTANTIATE_TEST_SUITE_P(
    Formas, AreaEsIntegralDelAncho,
    ::testing::Values(
        CasoForma{"circulo", [](double y) { return FranjaCircular(1.2, 0, y); }, 1.2, 5e-4},
        CasoForma{"ovoide", [](double y) { return GeometriaOvoide(1.5, 1, y); }, 1.5, 2.5e-3},
        CasoForma{"ovoide_lados_rectos", [](double y) { return GeometriaOvoide(2.2, 1, y); }, 2.2, 5e-4},
        CasoForma{"marco", [](double y) { return GeometriaMarco(2, 2, 0.2, 0.3, y); }, 2, 1e-9},
        CasoForma{"galeria", [](double y) { return GeometriaGaleria(2, 2, 0.4, 0.3, y); }, 2.7, 1e-3},
        CasoForma{"por_anchos",
                  [](double y) {
                      ListaPuntos iy{}, ia{};
                      iy = {0, 0, 0.4, 0.5, 1.5};
                      ia = {0, 0.6, 0.6, 2, 2};
                      return GeometriaPorAnchos(1.5, iy, ia, y);
                  },
                  1.5, 1e-7}),
    [](const auto& info) { return std::string(info.param.nombre); });

TEST(GeometriaOvoide, RadiosYUniones) {
    // h = 1,5, a = 1: R = 0,5, rb = 0,25, rho = 1,5, unión a 0,1 con ancho 0,4 por ambos lados.
    const double justoDebajo = GeometriaOvoide(1.5, 1, 0.1).ancho;
    const double justoEncima = GeometriaOvoide(1.5, 1, 0.1 + 1e-9).ancho;
    EXPECT_NEAR(justoDebajo, 0.4, 2e-4); // precisión de la serie del ángulo
    EXPECT_NEAR(justoEncima, 0.4, 2e-4);
    EXPECT_NEAR(GeometriaOvoide(1.5, 1, 1.0).ancho, 1.0, 1e-12);
    // Lleno: semicírculo superior, arcos laterales y arco inferior.
    const auto lleno = GeometriaOvoide(1.5, 1, 1.5);
    EXPECT_EQ(lleno.ancho, 0);
    // Perímetro exacto: Pi·R arriba, rho·alfa en cada lado y rb·(Pi − 2·alfa) abajo, donde alfa es
    // el ángulo bajo la horizontal de la recta de los centros: cos(alfa) = (rho − R) / (rho − rb).
    const double R = 0.5, rb = 0.25, rho = 1.5;
    const double alfa = std::acos((rho - R) / (rho - rb));
    const double inferior = rb * (Pi - 2 * alfa);
    const double laterales = 2 * rho * alfa;
    // Con la serie del ángulo el perímetro y el área llenos se apartan de los exactos en 1,3e-4 m y
    // 1,4e-4 m2 (el área exacta, 1,148533 m2, sale de integrar el ancho exacto).
    EXPECT_NEAR(lleno.perimetro, Pi * R + laterales + inferior, 3e-4);
    EXPECT_NEAR(lleno.area, 1.148533, 3e-4);
}

TEST(GeometriaOvoide, LadosRectosCuandoLosRadiosCasiCoinciden) {
    // h = 2,2, a = 1: rb = 0,6 > R = 0,5. Lados rectos de ancho 1,2 (nivel 0,6) a 1,0 (nivel 1,7).
    EXPECT_NEAR(GeometriaOvoide(2.2, 1, 1.15).ancho, 1.1, 1e-12);
    EXPECT_NEAR(GeometriaOvoide(2.2, 1, 0.6).ancho, 1.2, 1e-3);
    EXPECT_NEAR(GeometriaOvoide(2.2, 1, 1.7).ancho, 1.0, 1e-12);
    // h = 1,999, a = 1: R − rb = 0,0005, también lados rectos (de 0,999 a 1 entre 0,4995 y 1,4995).
    EXPECT_NEAR(GeometriaOvoide(1.999, 1, 1.0).ancho, 0.999 + 0.001 * (1.0 - 0.4995) / 0.9995, 1e-12);
}

TEST(GeometriaMarco, CartelasYPerimetroLleno) {
    // Puntos (0; 1,6), (0,2; 2), (1,8; 2), (2; 1,6).
    const auto lleno = GeometriaMarco(2, 2, 0.2, 0.2, 2);
    EXPECT_NEAR(lleno.perimetro, 1.6 + 4 * std::sqrt(0.08) + 3.2 + 1.6, 1e-12);
    EXPECT_NEAR(lleno.area, 4 - 4 * 0.2 * 0.2 / 2, 1e-12);
    EXPECT_NEAR(GeometriaMarco(2, 2, 0.2, 0.2, 0.1).ancho, 1.8, 1e-12);
    EXPECT_NEAR(GeometriaMarco(2, 2, 0.2, 0.2, 1.0).ancho, 2.0, 1e-12);
}

TEST(GeometriaPorAnchos, RectanguloEnForma) {
    ListaPuntos iy{}, ia{};
    iy[1] = 0, ia[1] = 1, iy[2] = 1, ia[2] = 1;
    for (const double y : {0.1, 0.37, 0.99}) {
        const auto g = GeometriaPorAnchos(1, iy, ia, y);
        EXPECT_NEAR(g.area, y, 1e-15);
        EXPECT_NEAR(g.perimetro, 1 + 2 * y, 1e-15);
        EXPECT_EQ(g.ancho, 1);
    }
    // Lleno: solera, paredes y techo.
    EXPECT_DOUBLE_EQ(GeometriaPorAnchos(1, iy, ia, 1).perimetro, 4);
}

TEST(GeometriaGaleria, TramosDeLaSeccion) {
    // h = 2, a = 2, r = 0,4, n = 0,3: cuna hasta 0,4, cuello hasta 0,7, hastiales hasta 1,7.
    EXPECT_NEAR(GeometriaGaleria(2, 2, 0.4, 0.3, 0.4).ancho, 0.8, 1e-15); // diámetro de la cuna
    EXPECT_NEAR(GeometriaGaleria(2, 2, 0.4, 0.3, 0.5).ancho, 0.8, 1e-15); // cuello
    const auto anden = GeometriaGaleria(2, 2, 0.4, 0.3, 1.0);
    EXPECT_EQ(anden.ancho, 2);
    EXPECT_NEAR(anden.area, Pi * 0.16 / 2 + 0.8 * 0.3 + 2 * 0.3, 1e-12);
    EXPECT_NEAR(anden.perimetro, Pi * 0.4 + 2 * 0.3 + (2 - 0.8) + 2 * 0.3, 1e-12);
    const auto lleno = GeometriaGaleria(2, 2, 0.4, 0.3, 2.7);
    EXPECT_EQ(lleno.ancho, 0);
    EXPECT_NEAR(lleno.area, Pi * 0.16 / 2 + 0.8 * 0.3 + 2 * 1 + Pi / 2, 1e-12);
    EXPECT_NEAR(lleno.perimetro, Pi * 0.4 + 0.6 + 1.2 + 2 + Pi, 1e-12);
}

TEST(ParametrosSeccion, EmpaquetaYDesempaquetaPorTipo) {
    VectorParametrosSeccion p{};
    ParametrosForma f;
    f.h = 2, f.a = 3, f.ch = 0.2, f.ca = 0.3, f.r = 0.5, f.n = 0.4;
    ParametrosSeccion(2, SeccionGaleria, p, f);
    EXPECT_EQ(p[1], 2);
    EXPECT_EQ(p[2], 3);
    EXPECT_EQ(p[3], 0); // la galería no usa cartelas
    EXPECT_EQ(p[5], 0.5);
    EXPECT_EQ(p[6], 0.4);
    ParametrosForma g;
    ParametrosSeccion(1, SeccionGaleria, p, g);
    EXPECT_EQ(g.h, 2);
    EXPECT_EQ(g.r, 0.5);
    EXPECT_EQ(g.ch, 0);
    // Galería h = 2, r = 0,5, n = 0,3: tamaño 2 y altura total 2,8.
    p = {};
    p[1] = 2, p[5] = 0.5, p[6] = 0.3;
    const auto s = SeccionCalculada("G", SeccionGaleria, p);
    EXPECT_EQ(s.tama, 2);
    EXPECT_DOUBLE_EQ(s.yMax, 2.8);
    // Un tipo desconocido no toca nada.
    VectorParametrosSeccion q{};
    ParametrosSeccion(2, 9, q, f);
    EXPECT_EQ(q, VectorParametrosSeccion{});
}

struct CasoPuntos {
    const char* nombre;
    std::vector<std::pair<double, double>> puntos;
    int N;
};

class EmpaquetaPorAnchos : public ::testing::TestWithParam<CasoPuntos> {};

TEST_P(EmpaquetaPorAnchos, AcabaEnElPrimerPuntoNoValido) {
    const auto& c = GetParam();
    ParametrosForma f;
    for (std::size_t k = 0; k < c.puntos.size(); ++k) {
        f.iy[k + 1] = c.puntos[k].first;
        f.ia[k + 1] = c.puntos[k].second;
    }
    VectorParametrosSeccion p{};
    ParametrosSeccion(2, SeccionPorAnchos, p, f);
    EXPECT_EQ(p[2], c.N);
    EXPECT_EQ(p[1], f.iy[c.N]);
    for (int k = 1; k <= c.N; ++k) {
        EXPECT_EQ(p[k + 2], f.iy[k]);
        EXPECT_EQ(p[k + 22], f.ia[k]);
    }
    for (int k = c.N + 1; k <= 20; ++k)
        EXPECT_EQ(p[k + 22], 0) << k;
    EXPECT_EQ(p[43], 0);
    // Desempaquetado: los mismos N puntos.
    ParametrosForma g;
    ParametrosSeccion(1, SeccionPorAnchos, p, g);
    EXPECT_EQ(g.N, c.N);
    for (int k = 1; k <= c.N; ++k)
        EXPECT_EQ(g.iy[k], f.iy[k]);
}

std::vector<std::pair<double, double>> Veinte() {
    std::vector<std::pair<double, double>> v;
    for (int k = 0; k < 20; ++k)
        v.push_back({0.1 * k, 1 + k});
    return v;
}

INSTANTIATE_TEST_SUITE_P(Casos, EmpaquetaPorAnchos,
                         ::testing::Values(CasoPuntos{"tres", {{0, 1}, {0.5, 2}, {1, 2}}, 3},
                                           CasoPuntos{"cero_tras_el_primero", {{0, 0}, {0, 1}, {1, 1}}, 1},
                                           CasoPuntos{"dos_en_la_solera", {{0, 1}, {0, 2}, {1, 2}}, 1},
                                           CasoPuntos{"altura_que_baja", {{0, 1}, {1, 1}, {0.5, 1}}, 2},
                                           CasoPuntos{"iguales_valen", {{0, 1}, {1, 1}, {1, 2}, {2, 2}}, 4},
                                           CasoPuntos{"veinte", Veinte(), 20}),
                         [](const auto& info) { return std::string(info.param.nombre); });

TEST(ParametrosSeccion, PuntosDanadosNoLeenFueraDeLasListas) {
    for (const double n : {2.5, -3.0, 1e9, std::nan("")}) {
        VectorParametrosSeccion p{};
        p[2] = n;
        ParametrosForma f;
        ParametrosSeccion(1, SeccionPorAnchos, p, f);
        EXPECT_GE(f.N, 0);
        EXPECT_LE(f.N, 20);
    }
    VectorParametrosSeccion p{};
    p[2] = 2.5; // los medios al par
    ParametrosForma f;
    ParametrosSeccion(1, SeccionPorAnchos, p, f);
    EXPECT_EQ(f.N, 2);
}

TEST(CalculaSeccion, InvariantesDeLosVectores) {
    for (const int tipo : {1, 2, 3, 4, 5}) {
        VectorParametrosSeccion p{};
        p[1] = 1.8, p[2] = 1.2, p[3] = 0.1, p[4] = 0.1, p[5] = 0.3, p[6] = 0.2;
        if (tipo == 5)
            p = {0, 1.8, 3, 0, 0.9, 1.8, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 1, 1.5, 1.5};
        const auto s = CalculaSeccion(tipo, p);
        EXPECT_EQ(s.yh[1], 0) << tipo;
        EXPECT_EQ(s.yh[101], s.yMax) << tipo;
        EXPECT_EQ(s.Ah[101], s.Ahll) << tipo;
        EXPECT_DOUBLE_EQ(s.Rhll, s.Ahll / s.phll) << tipo;
        int primero = 1;
        for (int i = 1; i <= 101; ++i)
            if (s.Arh23[i] > s.Arh23[primero]) primero = i;
        EXPECT_EQ(s.yqmax, s.yh[primero]) << tipo;
        for (int i = 2; i <= 101; ++i)
            EXPECT_NEAR(s.yh[i] - s.yh[i - 1], s.yMax / 100, 1e-12);
    }
}

TEST(CalculaSeccion, ElUltimoPuntoCierraElTecho) {
    // 100 · (1,8 / 100) no es exactamente 1,8; la sección llena de un marco incluye su techo.
    ASSERT_NE(100 * (1.8 / 100), 1.8);
    VectorParametrosSeccion p{};
    p[1] = 1.8, p[2] = 2;
    const auto s = CalculaSeccion(SeccionMarco, p);
    EXPECT_DOUBLE_EQ(s.phll, 2 + 2 * 1.8 + 2);
    EXPECT_EQ(s.bAncho[101], 2);
}

struct CasoDegenerado {
    const char* nombre;
    int tipo;
    std::vector<double> p; // p[1..]
};

class GeometriaDegenerada : public ::testing::TestWithParam<CasoDegenerado> {};

TEST_P(GeometriaDegenerada, ValoresFinitos) {
    const auto& c = GetParam();
    VectorParametrosSeccion p{};
    for (std::size_t k = 0; k < c.p.size(); ++k)
        p[k + 1] = c.p[k];
    const auto s = CalculaSeccion(c.tipo, p);
    for (const double x : {s.yMax, s.yqmax, s.Ahll, s.phll, s.Rhll})
        EXPECT_TRUE(std::isfinite(x)) << c.nombre;
    for (int i = 1; i <= 101; ++i) {
        EXPECT_TRUE(std::isfinite(s.yh[i])) << c.nombre << " " << i;
        EXPECT_TRUE(std::isfinite(s.Ah[i])) << c.nombre << " " << i;
        EXPECT_TRUE(std::isfinite(s.Arh23[i])) << c.nombre << " " << i;
        EXPECT_TRUE(std::isfinite(s.bAncho[i])) << c.nombre << " " << i;
    }
    if (s.yMax == 0) {
        EXPECT_EQ(s.Ahll, 0) << c.nombre;
        EXPECT_EQ(s.yqmax, 0) << c.nombre;
    }
}

INSTANTIATE_TEST_SUITE_P(
    Casos, GeometriaDegenerada,
    ::testing::Values(
        CasoDegenerado{"todo_cero", 1, {}}, CasoDegenerado{"circulo_negativo", 1, {-1}},
        CasoDegenerado{"ovoide_alto_cero", 2, {0, 1}}, CasoDegenerado{"ovoide_h_menor_a", 2, {1, 1.5}},
        CasoDegenerado{"ovoide_ancho_cero", 2, {1.5, 0}}, CasoDegenerado{"ovoide_h_igual_a", 2, {1, 1}},
        CasoDegenerado{"marco_cero", 3, {0, 0, 0, 0}},
        CasoDegenerado{"marco_cartela_enorme", 3, {1, 1, 0.8, 0.7}},
        CasoDegenerado{"marco_negativo", 3, {1, -1, 0, 0}},
        CasoDegenerado{"galeria_hastial_negativo", 4, {0.5, 2, 0, 0, 0.3, 0.2}},
        CasoDegenerado{"galeria_sin_cuna", 4, {2, 2, 0, 0, 0, 0}},
        CasoDegenerado{"galeria_radio_negativo", 4, {2, 2, 0, 0, -0.3, 0.2}},
        CasoDegenerado{"anchos_un_punto", 5, {1, 1, 0}}, CasoDegenerado{"anchos_cero", 5, {}},
        CasoDegenerado{"anchos_n_enorme", 5, {1, 1e9, 1}}, CasoDegenerado{"tipo_desconocido", 7, {1}}),
    [](const auto& info) { return std::string(info.param.nombre); });

TEST(GeometriaDegenerada, SeccionesConSentido) {
    // h < a: círculo de diámetro a cortado a la altura h (sin arco inferior de radio negativo).
    EXPECT_NEAR(GeometriaOvoide(1, 1.5, 0.75).ancho, 1.5, 1e-12);
    EXPECT_GT(GeometriaOvoide(1, 1.5, 1).area, 0);
    // Hastial negativo: la bóveda arranca en el andén.
    const auto g = GeometriaGaleria(0.5, 2, 0.3, 0.2, 0.5 + 0.5);
    EXPECT_GT(g.area, Pi * 0.09 / 2 + 0.6 * 0.2);
    EXPECT_NEAR(g.ancho, 2 * std::sqrt(1 - 0.5 * 0.5), 2e-3);
}

} // namespace
} // namespace zuv
