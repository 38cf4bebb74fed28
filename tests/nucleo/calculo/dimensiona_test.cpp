#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <random>

#include "nucleo/calculo/busqueda_pendiente.h"
#include "nucleo/calculo/dimensiona.h"
#include "nucleo/calculo/hidraulica.h"
#include "nucleo/catalogo/catalogo.h"
#include "nucleo/catalogo/uniforme.h"
#include "tests/comun/carpeta_temporal.h"
#include "tests/comun/casos_azar.h"
#include "tests/nucleo/calculo/dimensiona_literal.h"
#include "tests/nucleo/calculo/secciones_prueba.h"

namespace zuv {
namespace {

using pruebas::DimensionaRamalLiteral;

TEST(TamanoSerie, RedondeoALaSerie) {
    struct Caso {
        const char* nombre;
        double tamano, serie;
        int n;
    };
    const Caso casos[] = {
        {"C", 0.41, 0.40f, 17}, // a menos de 0.02 de 0.40
        {"C", 0.43, 0.50f, 17},  {"C", 0.38, 0.40f, 17}, {"C", 0.1, 0.15f, 17},
        {"C", 3.0, 3.0f, 17},    {"C", 3.01, 3.0f, 17},  {"C", 3.5, 0, 17}, // más allá de la serie
        {"O", 0.5, 0.90f, 7},    {"O", 1.06, 1.05f, 7},  {"O", 2.2, 0, 7},
        {" c ", 0.2, 0.20f, 17}, // el nombre se compara sin blancos ni mayúsculas
        {"MARCO", 0.5, 1.75, 1}, // otra sección: su altura total
    };
    for (const auto& c : casos) {
        const TamanoDeSerie t = TamanoSerie(c.nombre, c.tamano, 1.75);
        EXPECT_EQ(t.serie, c.serie) << c.nombre << " " << c.tamano;
        EXPECT_EQ(t.n, c.n) << c.nombre << " " << c.tamano;
    }
}

TEST(MaximoSerie, MaximoYSiLoSupera) {
    struct Caso {
        const char* nombre;
        double tamano;
        bool hay;
        float maximo;
    };
    const Caso casos[] = {{"C", 2.5, true, 3.0f}, {"C", 2.9995, false, 3.0f}, {"C", 3.0, false, 3.0f},
                          {"O", 1.8, true, 2.1f}, {"O", 2.1, false, 2.1f},    {"MARCO", 0.1, false, 0}};
    for (const auto& c : casos) {
        const MaximoDeSerie m = MaximoSerie(c.nombre, c.tamano);
        EXPECT_EQ(m.hay, c.hay) << c.nombre << " " << c.tamano;
        EXPECT_EQ(m.maximo, c.maximo) << c.nombre;
    }
}

TEST(CatalogoDeSeries, TamanosYCapacidadesPorTipo) {
    pruebas::CarpetaTemporal dir;
    auto db = AbreCatalogo(dir / "Catalogo.mdb");
    const SeccionCatalogo circulo = pruebas::SeccionCircular(1.0, true);
    const SeccionCatalogo rect = pruebas::SeccionRectangular(1.2, 2.0, true);
    pruebas::GuardaSeccion(*db, "CIRCULO", circulo, 1001);
    pruebas::GuardaSeccion(*db, "MARCO 2X1.2", rect, 1002);

    // Las series dependen del tipo de la sección, no de su nombre.
    const CapacidadesDeSerie c = CapacidadesSerie(*db, "circulo", 0.005, 0.013);
    ASSERT_EQ(c.n, 17);
    ASSERT_EQ(c.tamanos.size(), 18u);
    EXPECT_EQ(c.tamanos[1], 0.15f);
    EXPECT_EQ(c.tamanos[17], 3.0f);
    for (int i = 1; i <= 17; ++i) {
        EXPECT_EQ(c.capacidades[i],
                  static_cast<float>(CaracteristicasSeccion(c.tamanos[i], 0.005, 0.013, circulo).Capacidad));
        if (i > 1) {
            EXPECT_GT(c.capacidades[i], c.capacidades[i - 1]);
        }
    }
    const CapacidadesDeSerie m = CapacidadesSerie(*db, "MARCO 2X1.2", 0.005, 0.013);
    ASSERT_EQ(m.n, 1);
    EXPECT_EQ(m.tamanos[1], 1.2f);
    EXPECT_EQ(CapacidadesSerie(*db, "NO HAY", 0.005, 0.013).n, 0);

    // Fuera de las series se lee la altura del catálogo.
    EXPECT_EQ(TamanoSerie(*db, "MARCO 2X1.2", 0.3).serie, 1.2);
    EXPECT_EQ(TamanoSerie(*db, "NO HAY", 0.3).serie, 0);
    EXPECT_EQ(TamanoSerie(*db, "C", 0.3).serie, 0.30f);
}

// El tanteo es la cuenta de régimen uniforme de la curva del catálogo.
TEST(HidraulicaTanteo, CuentaDeLaCurva) {
    std::mt19937_64 g(7);
    std::uniform_real_distribution<double> u(0, 1);
    const SeccionCatalogo s = pruebas::SeccionCircular(1.0, true);
    for (int caso = 0; caso < 2000; ++caso) {
        const double T = 0.15 + 2.85 * u(g), n = 0.01 + 0.006 * u(g), J = 0.01 + 5 * u(g);
        const double Q = std::pow(10.0, -5 + 6 * u(g));
        const Tanteo t = HidraulicaTanteo(s, T, n, Q, J);
        const double k = T / s.yh[101], K = std::pow(k, 8.0 / 3.0) * std::sqrt(J / 100) / n;
        const PosicionVector p = BuscaEnVector(Q / K, s.yh[101], s.yqmax, s.Arh23);
        ASSERT_EQ(t.desborde, p.desborde == 1);
        if (t.desborde) continue;
        EXPECT_EQ(t.llenado, Interpola(s.yh, p.indice, p.fraccion) * k / T);
        const double area = Interpola(s.Ah, p.indice, p.fraccion) * (k * k);
        if (area > 0) {
            EXPECT_EQ(t.velocidad, Q / area);
        } else {
            EXPECT_TRUE(std::isinf(t.velocidad));
        }
    }
}

struct Criterios {
    double llenadoMaximo = 1.0, llenadoMinimo = 0, pendienteMinima = 0.01, pendienteMaxima = 5,
           tamanoMinimo = 0.15, velocidadMinima = 0, vmaxMenor1 = 6, vmaxMayor1 = 10;
};

struct Resultado {
    std::int16_t exito = 0;
    float pendiente = 0;
    double tamano = 0;
};

Resultado Dimensiona(std::int16_t tl, std::int16_t pl, const Criterios& c, const std::string& nombre,
                     const SeccionCatalogo& s, double Q, double n, float pendiente, double tamano) {
    Resultado r{0, pendiente, tamano};
    DimensionaRamal(tl, pl, c.llenadoMaximo, c.llenadoMinimo, c.pendienteMinima, c.pendienteMaxima,
                    c.tamanoMinimo, c.velocidadMinima, c.vmaxMenor1, c.vmaxMayor1, nombre, s, Q, n,
                    r.pendiente, r.tamano, r.exito);
    return r;
}

Resultado Literal(std::int16_t tl, std::int16_t pl, const Criterios& c, const std::string& nombre,
                  const SeccionCatalogo& s, double Q, double n, float pendiente, double tamano) {
    Resultado r{0, pendiente, tamano};
    DimensionaRamalLiteral(tl, pl, c.llenadoMaximo, c.llenadoMinimo, c.pendienteMinima, c.pendienteMaxima,
                           c.tamanoMinimo, c.velocidadMinima, c.vmaxMenor1, c.vmaxMayor1, nombre, s, Q, n,
                           r.pendiente, r.tamano, r.exito);
    return r;
}

TEST(DimensionaRamal, LaPendienteMasFuerteQueCumple) {
    const SeccionCatalogo s = pruebas::SeccionCircular(1.0, true);
    const Criterios c; // 0.01 % a 5 %, 6 m/s
    // Poco caudal: al 5 % no pasa de 6 m/s, así que se queda el 5 % con el primer tamaño.
    const Resultado a = Dimensiona(1, 1, c, "C", s, 0.01, 0.013, 0.5f, 0.4);
    EXPECT_EQ(a.exito, 1);
    EXPECT_EQ(a.tamano, 0.15f);
    EXPECT_EQ(a.pendiente, 5.0f);

    // Con un máximo de 3 m/s el primer tubo que lleva 0.3 m3/s corre demasiado al 5 %: la
    // elegida es la más fuerte por debajo con la que no pasa de 3 m/s, y la del paso anterior
    // de la serie sí pasaba.
    Criterios lento = c;
    lento.vmaxMenor1 = lento.vmaxMayor1 = 3;
    const Resultado b = Dimensiona(1, 1, lento, "C", s, 0.3, 0.013, 0.5f, 0.4);
    ASSERT_EQ(b.exito, 1);
    EXPECT_EQ(b.tamano, 0.40f);
    EXPECT_LT(b.pendiente, 5.0f);
    EXPECT_GT(b.pendiente, 1.0f);
    const Tanteo elegido = HidraulicaTanteo(s, b.tamano, 0.013, 0.3, b.pendiente);
    EXPECT_LE(elegido.velocidad, 3);
    EXPECT_LE(elegido.llenado, 1.0);
    const std::vector<float>& serie = SeriePendientes(5.0f, 0.01f);
    const auto it = std::find(serie.begin(), serie.end(), b.pendiente);
    ASSERT_NE(it, serie.end());
    ASSERT_NE(it, serie.begin());
    const Tanteo previo = HidraulicaTanteo(s, b.tamano, 0.013, 0.3, *(it - 1));
    EXPECT_GT(previo.velocidad, 3);
    EXPECT_EQ(b.pendiente, Literal(1, 1, lento, "C", s, 0.3, 0.013, 0.5f, 0.4).pendiente);
}

TEST(DimensionaRamal, PendienteFijaSeBuscaEnSuPropiaPrecision) {
    const SeccionCatalogo s = pruebas::SeccionCircular(1.0, true);
    Criterios c;
    c.pendienteMaxima = 0.5; // la pendiente fija del ramal coincide con la máxima
    // 0.5 no es exacto en ningún real: el intervalo es f32(0.5)..f32(0.5) y se encuentra.
    const Resultado r = Dimensiona(1, 0, c, "C", s, 0.05, 0.013, 0.5f, 0.15);
    EXPECT_EQ(r.exito, 1);
    EXPECT_EQ(r.pendiente, 0.5f);
    // Con la pendiente fija no cuenta la velocidad: aunque corra a más del máximo, vale.
    c.vmaxMenor1 = 0.1;
    c.pendienteMaxima = 5;
    const Resultado v = Dimensiona(1, 0, c, "C", s, 0.05, 0.013, 0.7f, 0.15);
    EXPECT_EQ(v.exito, 1);
    EXPECT_EQ(v.pendiente, 0.7f);
}

TEST(DimensionaRamal, LaSerieNoBastaParaElCaudal) {
    const SeccionCatalogo s = pruebas::SeccionCircular(1.0, true);
    const Criterios c;
    // Más de lo que lleva un tubo de 3.00 m al 5 %: fracasa y el tamaño queda en 0 (serie agotada).
    const Resultado r = Dimensiona(1, 1, c, "C", s, 500, 0.013, 0.5f, 0.4);
    EXPECT_EQ(r.exito, 0);
    EXPECT_EQ(r.tamano, 0);
    EXPECT_EQ(r.pendiente, 0.5f); // ningún tamaño pasó del tanteo previo
    // Un tamaño fijo de la serie no está protegido: se prueban los siguientes.
    const Resultado f = Dimensiona(0, 0, c, "C", s, 2.0, 0.013, 0.3f, 0.4);
    EXPECT_EQ(f.exito, 1);
    EXPECT_GT(f.tamano, 0.4);
}

TEST(DimensionaRamal, UnMetroSeJuzgaConElMaximoDeHastaUnMetro) {
    const SeccionCatalogo s = pruebas::SeccionCircular(1.0, true);
    Criterios c;
    c.tamanoMinimo = 1.0;
    c.vmaxMenor1 = 2;
    c.vmaxMayor1 = 9;
    const Resultado r = Dimensiona(1, 1, c, "C", s, 1.0, 0.013, 0.5f, 0.4);
    ASSERT_EQ(r.exito, 1);
    EXPECT_EQ(r.tamano, 1.0f);
    EXPECT_LE(HidraulicaTanteo(s, 1.0, 0.013, 1.0, r.pendiente).velocidad, 2);
}

TEST(DimensionaRamal, SeccionDeUnSoloTamano) {
    const SeccionCatalogo s = pruebas::SeccionRectangular(1.2, 2.0, true);
    const Criterios c;
    // Cabe: la altura de la sección y la pendiente más fuerte que no pasa de 6 m/s.
    const Resultado a = Dimensiona(1, 1, c, "MARCO", s, 1.0, 0.015, 0.5f, 0.3);
    EXPECT_EQ(a.exito, 1);
    EXPECT_EQ(a.tamano, s.yMax);
    // No cabe ni al 5 %: éxito igualmente, y la pendiente se queda sin tocar (no hubo búsqueda).
    const Resultado b = Dimensiona(1, 1, c, "MARCO", s, 100, 0.015, 0.5f, 0.3);
    EXPECT_EQ(b.exito, 1);
    EXPECT_EQ(b.pendiente, 0.5f);
    // Cabe al 5 % pero a ninguna pendiente cumple la velocidad: éxito con la pendiente un paso
    // por debajo del intervalo.
    Criterios lento = c;
    lento.vmaxMenor1 = lento.vmaxMayor1 = 0.01;
    const Resultado d = Dimensiona(1, 1, lento, "MARCO", s, 1.0, 0.015, 0.5f, 0.3);
    EXPECT_EQ(d.exito, 1);
    EXPECT_LT(d.pendiente, 0.01f);
    EXPECT_EQ(d.pendiente, SeriePendientes(5.0f, 0.01f).back());
    // Sin sección en el catálogo (altura 0): no hay tamaño posible.
    EXPECT_EQ(Dimensiona(1, 1, c, "NO HAY", SeccionCatalogo{}, 1.0, 0.015, 0.5f, 0.3).exito, 0);
}

TEST(DimensionaRamal, PendienteQueElPasoNoBaja) {
    // Por encima de unos 2000 % restar 0.0001 ya no cambia el real de 32 bits: la búsqueda
    // termina en vez de repetir la misma pendiente para siempre.
    const SeccionCatalogo s = pruebas::SeccionCircular(1.0, true);
    Criterios c;
    c.llenadoMaximo = 0.0001; // ningún llenado lo cumple
    c.pendienteMaxima = 5000;
    const Resultado r = Dimensiona(0, 0, c, "X", s, 0.5, 0.013, 3000.0f, 1.0);
    EXPECT_EQ(r.exito, 1); // sección de un solo tamaño
    EXPECT_EQ(r.pendiente, 3000.0f);
    const std::vector<float>& serie = SeriePendientes(3000.0f, 2999.0f);
    EXPECT_EQ(serie.size(), 2u);
}

// Secciones para el oráculo: las de verdad y otras retocadas para que aparezcan tramos planos,
// saltos de interpolación y vectores que no crecen.
SeccionCatalogo SeccionAleatoria(std::mt19937_64& g) {
    std::uniform_real_distribution<double> u(0, 1);
    SeccionCatalogo s;
    switch (g() % 7) {
    case 0:
        s = pruebas::SeccionCircular(1.0, false);
        break;
    case 1:
        s = pruebas::SeccionCircular(1.0, true);
        break;
    case 2:
        s = pruebas::SeccionCircular(0.3 + 2 * u(g), true);
        break;
    case 3:
        s = pruebas::SeccionRectangular(0.5 + u(g), 0.5 + 2 * u(g), g() % 2 == 0);
        break;
    case 4: {
        // Áreas que a trechos más que doblan de un punto al siguiente, puestas junto al punto
        // medio entre dos reales de 32 bits: la interpolación al final de un tramo puede pasar
        // del primer valor del siguiente y partir la búsqueda en grupos.
        s = pruebas::SeccionCircular(1.0, false);
        double a = 1e-6;
        for (int i = 2; i <= PuntosSeccion; ++i) {
            a *= (g() % 3 == 0) ? 2.0 + static_cast<double>(g() % 1000) / 1000 : 1.01;
            const float f = static_cast<float>(a);
            const double medio = (static_cast<double>(f) + std::nextafterf(f, 1e30f)) / 2;
            s.Ah[i] = medio + static_cast<double>(static_cast<int>(g() % 3) - 1) * std::ldexp(medio, -53);
        }
        break;
    }
    case 5: {
        // Tramos que decrecen o se quedan planos.
        s = pruebas::SeccionCircular(1.0, true);
        for (int m = 0; m < 4; ++m) {
            const int i = 2 + static_cast<int>(g() % 90);
            switch (g() % 4) {
            case 0:
                std::swap(s.Ah[i], s.Ah[i + 1]);
                break;
            case 1:
                s.Arh23[i + 1] = s.Arh23[i] + 0.000005;
                break;
            case 2:
                s.yh[i + 1] = s.yh[i] - 0.001;
                break;
            default:
                std::swap(s.Arh23[i], s.Arh23[i + 1]);
                break;
            }
        }
        break;
    }
    default: {
        // Calado de caudal máximo bajo: la búsqueda desborda pronto.
        s = pruebas::SeccionCircular(1.0, true);
        s.yqmax = s.yh[3 + g() % 60];
        break;
    }
    }
    return s;
}

float PendienteAleatoria(std::mt19937_64& g, double a, double b) {
    std::uniform_real_distribution<double> u(a, b);
    return static_cast<float>(u(g));
}

TEST(BuscaPendiente, IgualQueElRecorridoPasoAPaso) {
    std::mt19937_64 g(20240307);
    std::uniform_real_distribution<double> u(0, 1);
    int exitos = 0;
    const int casos = pruebas::CasosAlAzar(5000);
    for (int caso = 0; caso < casos; ++caso) {
        const SeccionCatalogo s = SeccionAleatoria(g);
        const TramosSeccion tramos(s);
        const double T = 0.15 + 2.85 * u(g), n = 0.009 + 0.008 * u(g);
        const double Q = g() % 20 == 0 ? 0.0 : std::pow(10.0, -5 + 6 * u(g));
        float arriba = PendienteAleatoria(g, 0.01, 5), abajo = PendienteAleatoria(g, 0.005, arriba);
        if (g() % 5 == 0) abajo = static_cast<float>(std::max(0.005, arriba - 0.02 * u(g)));
        if (g() % 50 == 0) std::swap(arriba, abajo);
        LimitesTanteo l;
        l.pendienteFija = g() % 6 == 0;
        l.velocidadMinima = g() % 3 == 0 ? 0.0 : 1.5 * u(g);
        l.velocidadMaxima = 0.5 + 8 * u(g);
        l.llenadoMinimo = g() % 3 == 0 ? 0.0 : 0.4 * u(g);
        l.llenadoMaximo = g() % 4 == 0 ? 1.0 : 0.2 + 0.8 * u(g);

        const EvaluadorTanteo ev(s, T, n, Q);
        const PendienteBuscada rapida = BuscaPendiente(ev, tramos, arriba, abajo, l);
        const pruebas::BusquedaLiteral literal =
            pruebas::BuscaPendienteLiteral(s, T, n, Q, arriba, abajo, l.pendienteFija, l.velocidadMinima,
                                           l.velocidadMaxima, l.llenadoMinimo, l.llenadoMaximo);
        ASSERT_EQ(rapida.exito, literal.exito) << "caso " << caso;
        ASSERT_EQ(rapida.pendiente, literal.pendiente) << "caso " << caso;
        exitos += rapida.exito;
    }
    // Los casos reparten éxitos y fracasos, y no sólo en la primera pendiente.
    EXPECT_GT(exitos, casos / 10);
    EXPECT_LT(exitos, casos * 4 / 5);
}

TEST(DimensionaRamal, IgualQueElDimensionadoPasoAPaso) {
    std::mt19937_64 g(1789);
    std::uniform_real_distribution<double> u(0, 1);
    const char* nombres[] = {"C", "O", "MARCO", "c"};
    for (int caso = 0; caso < pruebas::CasosAlAzar(1500); ++caso) {
        const SeccionCatalogo s = SeccionAleatoria(g);
        Criterios c;
        c.llenadoMaximo = g() % 3 == 0 ? 1.0 : 0.5 + 0.5 * u(g);
        c.llenadoMinimo = g() % 2 == 0 ? 0.0 : 0.2 * u(g);
        c.pendienteMaxima = g() % 3 == 0 ? 5.0 : 0.1 + 4.9 * u(g);
        c.pendienteMinima = g() % 3 == 0 ? 0.01 : c.pendienteMaxima * u(g);
        // Intervalos anchos sólo en parte de los casos: el recorrido literal es lento.
        if (caso % 4 != 0) c.pendienteMinima = std::max(c.pendienteMinima, c.pendienteMaxima - 0.3);
        c.tamanoMinimo = 0.1 + 1.2 * u(g);
        c.velocidadMinima = g() % 2 == 0 ? 0.0 : 0.8 * u(g);
        c.vmaxMenor1 = 2 + 4 * u(g);
        c.vmaxMayor1 = 3 + 7 * u(g);
        const std::int16_t tl = static_cast<std::int16_t>(g() % 2);
        const std::int16_t pl = static_cast<std::int16_t>(g() % 3); // 2: fija (sólo 1 la libera)
        const std::string nombre = nombres[g() % 4];
        const double Q = std::pow(10.0, -4 + 5 * u(g)), n = 0.01 + 0.006 * u(g);
        const float S = PendienteAleatoria(g, 0.01, 3);
        const double T = 0.1 + 2 * u(g);

        const Resultado a = Dimensiona(tl, pl, c, nombre, s, Q, n, S, T);
        const Resultado b = Literal(tl, pl, c, nombre, s, Q, n, S, T);
        ASSERT_EQ(a.exito, b.exito) << "caso " << caso;
        ASSERT_EQ(a.tamano, b.tamano) << "caso " << caso;
        ASSERT_EQ(a.pendiente, b.pendiente) << "caso " << caso;
    }
}

} // namespace
} // namespace zuv
