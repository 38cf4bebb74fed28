// Explicación del dimensionado: los motivos de cada tamaño dejado y lo que fija el elegido, frente
// a ramales resueltos a mano; lo que anota la búsqueda rápida frente al recorrido paso a paso; los
// criterios que incumple un ramal fijo, y por cuánto.
#include <gtest/gtest.h>

#include <cmath>
#include <random>

#include "nucleo/base/numeros.h"
#include "nucleo/calculo/busqueda_pendiente.h"
#include "nucleo/calculo/calculo.h"
#include "nucleo/calculo/criterios.h"
#include "nucleo/calculo/dimensiona.h"
#include "nucleo/proyecto/resultados.h"
#include "nucleo/resultados/explicacion.h"
#include "nucleo/resultados/incumplimientos.h"
#include "tests/comun/casos_azar.h"
#include "tests/nucleo/calculo/ayuda_calculo.h"
#include "tests/nucleo/calculo/secciones_prueba.h"

namespace zuv {
namespace {

// Capacidad a sección llena de un círculo de diámetro D (m) por Manning: Q = A R^(2/3) √J / n.
double QllenaCirculo(double D, double pendiente, double n) {
    const double A = pruebas::Pi * D * D / 4;
    return A * std::pow(D / 4, 2.0 / 3.0) * std::sqrt(pendiente / 100) / n;
}

struct TamanoEsperado {
    double tamano;
    Rechazo motivo;
};

struct CasoDimensionado {
    const char* nombre;
    double caudal, velocidadMaxima, llenadoMaximo;
    std::vector<TamanoEsperado> tamanos; // el último es el elegido
    GobiernaTamano tamano;
    GobiernaPendiente pendiente;
};

// Un círculo libre de n = 0.013 entre 0.1 % y 1.5 %, tamaño mínimo 0.15 m, para 0.35 m3/s. Las
// cifras de los comentarios, con el círculo exacto: a 1.5 % la capacidad de 0.40 m es 0.274 m3/s
// (desborda; los menores, más aún) y la de 0.50 m, 0.498. En 0.50 m la velocidad es 2.59 m/s a
// 1.5 % y baja hasta 1.85 m/s a 0.745 %, la más suave que lo lleva; baja de 2 m/s a 0.833 %, con
// un llenado del 83 %. En 0.60 m baja de 2 m/s a 0.742 % (llenado del 59 %) y de 1.5 m/s a 0.369 %
// (77 %).
class DimensionadoAMano : public ::testing::TestWithParam<CasoDimensionado> {};

TEST_P(DimensionadoAMano, MotivosDeCadaTamanoYLoQueFijaElElegido) {
    const CasoDimensionado& c = GetParam();
    const SeccionCatalogo circulo = pruebas::SeccionCircular(1.0);
    RegistroDimensionado registro;
    float S = 1.5f;
    double T = 0;
    std::int16_t exito = 0;
    DimensionaRamal(1, 1, c.llenadoMaximo, 0, 0.1, 1.5, 0.15, 0, c.velocidadMaxima, 6, "C", circulo, c.caudal,
                    0.013, S, T, exito, &registro);
    ASSERT_EQ(exito, 1);
    ASSERT_EQ(registro.Dimensionados(0).size(), 1u);
    const DimensionadoDeRamal& d = registro.Dimensionados(0).back();
    ASSERT_EQ(d.tamanos.size(), c.tamanos.size());
    for (std::size_t i = 0; i < c.tamanos.size(); ++i) {
        SCOPED_TRACE(c.tamanos[i].tamano);
        EXPECT_NEAR(d.tamanos[i].tamano, c.tamanos[i].tamano, 1e-6);
        EXPECT_EQ(MotivoRechazo(d.tamanos[i], d.busqueda), c.tamanos[i].motivo);
        EXPECT_EQ(d.tamanos[i].exito, i + 1 == c.tamanos.size());
    }
    EXPECT_NEAR(T, c.tamanos.back().tamano, 1e-6);
    EXPECT_EQ(CondicionTamano(d), c.tamano);
    EXPECT_EQ(CondicionPendiente(d.tamanos.back(), d.busqueda), c.pendiente);
    EXPECT_EQ(d.tamanos.back().busqueda.elegida.pendiente, S);

    // Las cifras de los motivos.
    for (const TanteoDeTamano& t : d.tamanos) {
        const HechosBusqueda& h = t.busqueda;
        switch (MotivoRechazo(t, d.busqueda)) {
        case Rechazo::DesbordePendienteMaxima:
            // La capacidad está en el calado de caudal máximo, el 94 % de la altura: 1.0755 veces
            // la de sección llena.
            EXPECT_NEAR(t.capacidadTope, 1.0755 * QllenaCirculo(t.tamano, 1.5, 0.013),
                        0.003 * t.capacidadTope);
            EXPECT_LT(t.capacidadTope, c.caudal);
            break;
        case Rechazo::Velocidad:
            EXPECT_NEAR(h.ultima.velocidad, 1.85, 0.03);
            EXPECT_NEAR(h.ultima.pendiente, 0.745, 0.003);
            EXPECT_TRUE(h.desborda);
            EXPECT_GT(h.ultima.velocidad, c.velocidadMaxima);
            break;
        case Rechazo::Llenado:
            EXPECT_NEAR(h.primeraVelocidad.pendiente, 0.833, 0.003);
            EXPECT_NEAR(h.primeraVelocidad.llenado, 0.834, 0.006);
            EXPECT_LE(h.primeraVelocidad.velocidad, c.velocidadMaxima);
            break;
        default:
            break;
        }
    }
    const HechosBusqueda& elegida = d.tamanos.back().busqueda;
    if (c.pendiente == GobiernaPendiente::VelocidadMaxima) {
        EXPECT_LE(elegida.elegida.velocidad, c.velocidadMaxima);
        EXPECT_GT(elegida.anterior.velocidad, c.velocidadMaxima);
        EXPECT_EQ(BajaPendiente(elegida.anterior.pendiente), elegida.elegida.pendiente);
    }
}

// Los tamaños de 0.15 a 0.40 m, que desbordan, y los que siguen.
std::vector<TamanoEsperado> Con(std::initializer_list<TamanoEsperado> resto) {
    std::vector<TamanoEsperado> t;
    for (const double D : {0.15, 0.20, 0.25, 0.30, 0.40})
        t.push_back({D, Rechazo::DesbordePendienteMaxima});
    t.insert(t.end(), resto.begin(), resto.end());
    return t;
}

INSTANTIATE_TEST_SUITE_P(
    Casos, DimensionadoAMano,
    ::testing::Values(CasoDimensionado{"desborde", 0.35, 6.0, 0.80, Con({{0.50, Rechazo::Ninguno}}),
                                       GobiernaTamano::AnteriorRechazado, GobiernaPendiente::PendienteMaxima},
                      CasoDimensionado{"velocidad", 0.35, 1.5, 0.85,
                                       Con({{0.50, Rechazo::Velocidad}, {0.60, Rechazo::Ninguno}}),
                                       GobiernaTamano::AnteriorRechazado, GobiernaPendiente::VelocidadMaxima},
                      CasoDimensionado{"llenado", 0.35, 2.0, 0.80,
                                       Con({{0.50, Rechazo::Llenado}, {0.60, Rechazo::Ninguno}}),
                                       GobiernaTamano::AnteriorRechazado, GobiernaPendiente::VelocidadMaxima},
                      CasoDimensionado{"tamano_minimo",
                                       0.01,
                                       6.0,
                                       0.80,
                                       {{0.15, Rechazo::Ninguno}},
                                       GobiernaTamano::TamanoMinimo,
                                       GobiernaPendiente::PendienteMaxima}),
    [](const auto& info) { return std::string(info.param.nombre); });

TEST(DimensionadoAMano, TextosDeLosMotivos) {
    const std::string separador = SeparadorDecimal;
    SeparadorDecimal = ".";
    const SeccionCatalogo circulo = pruebas::SeccionCircular(1.0);
    RegistroDimensionado registro;
    float S = 1.5f;
    double T = 0;
    std::int16_t exito = 0;
    DimensionaRamal(1, 1, 0.80, 0, 0.1, 1.5, 0.15, 0, 2.0, 6, "C", circulo, 0.35, 0.013, S, T, exito,
                    &registro);
    const DimensionadoDeRamal& d = registro.Dimensionados(0).back();
    const std::string desborde = TextoRechazo(d.tamanos[4], d.busqueda);
    EXPECT_EQ(
        desborde.rfind("no lleva el caudal ni a la pendiente máxima (1.500 %): su capacidad es 0.27", 0), 0u)
        << desborde;
    EXPECT_NE(desborde.find(" y el caudal 0.350 m3/s"), std::string::npos) << desborde;
    const std::string llenado = TextoRechazo(d.tamanos[5], d.busqueda);
    EXPECT_EQ(llenado.rfind("a la pendiente más fuerte con la velocidad admisible (0.83", 0), 0u) << llenado;
    EXPECT_NE(llenado.find("mayor que el máximo, 80.0 %"), std::string::npos) << llenado;
    SeparadorDecimal = separador;
}

// Lo que anota la búsqueda rápida (por grupos y bisección) es lo mismo que se ve recorriendo las
// pendientes una a una.
HechosBusqueda HechosPasoAPaso(const SeccionCatalogo& s, double T, double n, double Q, float arriba,
                               float abajo, const LimitesTanteo& l) {
    HechosBusqueda h;
    float p = arriba;
    while (p >= abajo) {
        const Tanteo t = HidraulicaTanteo(s, T, n, Q, p);
        if (t.desborde) {
            h.desborda = true;
            h.pendienteDesborde = p;
            break;
        }
        if (h.llevaAlguna) {
            h.hayAnterior = true;
            h.anterior = h.ultima;
        }
        h.llevaAlguna = true;
        h.ultima = {p, t.velocidad, t.llenado};
        const bool velocidad =
            l.pendienteFija || (t.velocidad >= l.velocidadMinima && t.velocidad <= l.velocidadMaxima);
        if (velocidad && !h.velocidadAdmisible) {
            h.velocidadAdmisible = true;
            h.primeraVelocidad = h.ultima;
        }
        if (velocidad && t.llenado >= l.llenadoMinimo && t.llenado <= l.llenadoMaximo) {
            h.exito = true;
            h.elegida = h.ultima;
            break;
        }
        const float siguiente = BajaPendiente(p);
        if (!(siguiente < p)) break;
        p = siguiente;
    }
    if (!h.exito) h.hayAnterior = false, h.anterior = {};
    return h;
}

void Iguales(const PendienteProbada& a, const PendienteProbada& b, const char* que) {
    EXPECT_EQ(a.pendiente, b.pendiente) << que;
    EXPECT_EQ(a.velocidad, b.velocidad) << que;
    EXPECT_EQ(a.llenado, b.llenado) << que;
}

TEST(HechosBusqueda, IgualesQueElRecorridoPasoAPaso) {
    std::mt19937_64 g(4242);
    std::uniform_real_distribution<double> u(0, 1);
    int exitos = 0, velocidades = 0;
    const int casos = pruebas::CasosAlAzar(1200);
    for (int caso = 0; caso < casos; ++caso) {
        SeccionCatalogo s = pruebas::SeccionCircular(1.0, true);
        if (g() % 4 == 0) s.yqmax = s.yh[10 + g() % 80];
        if (g() % 5 == 0) std::swap(s.Ah[30 + g() % 40], s.Ah[71 + g() % 20]);
        const TramosSeccion tramos(s);
        const double T = 0.15 + 2.85 * u(g), n = 0.009 + 0.008 * u(g);
        const double Q = std::pow(10.0, -3 + 4 * u(g));
        const float arriba = static_cast<float>(0.3 + 4.7 * u(g));
        const float abajo = static_cast<float>(std::max(0.01, arriba - (g() % 3 == 0 ? 3.0 : 0.4) * u(g)));
        LimitesTanteo l;
        l.pendienteFija = g() % 8 == 0;
        l.velocidadMinima = g() % 3 == 0 ? 0.5 * u(g) : 0.0;
        l.velocidadMaxima = 0.5 + 6 * u(g);
        l.llenadoMinimo = g() % 4 == 0 ? 0.3 * u(g) : 0.0;
        l.llenadoMaximo = 0.3 + 0.7 * u(g);

        const EvaluadorTanteo ev(s, T, n, Q);
        HechosBusqueda rapida;
        const PendienteBuscada b = BuscaPendiente(ev, tramos, arriba, abajo, l, &rapida);
        // Observar no cambia lo que se busca.
        const PendienteBuscada sin = BuscaPendiente(ev, tramos, arriba, abajo, l);
        ASSERT_EQ(b.exito, sin.exito);
        ASSERT_EQ(b.pendiente, sin.pendiente);
        const HechosBusqueda literal = HechosPasoAPaso(s, T, n, Q, arriba, abajo, l);
        SCOPED_TRACE(testing::Message()
                     << "caso " << caso << ": T " << T << ", n " << n << ", Q " << Q << ", de " << arriba
                     << " a " << abajo << " %, fija " << l.pendienteFija);
        ASSERT_EQ(rapida.exito, literal.exito);
        EXPECT_EQ(rapida.desborda, literal.desborda);
        EXPECT_EQ(rapida.pendienteDesborde, literal.pendienteDesborde);
        EXPECT_EQ(rapida.llevaAlguna, literal.llevaAlguna);
        if (literal.llevaAlguna) Iguales(rapida.ultima, literal.ultima, "última");
        EXPECT_EQ(rapida.velocidadAdmisible, literal.velocidadAdmisible);
        if (literal.velocidadAdmisible)
            Iguales(rapida.primeraVelocidad, literal.primeraVelocidad, "primera velocidad");
        if (literal.exito) {
            Iguales(rapida.elegida, literal.elegida, "elegida");
            EXPECT_EQ(rapida.hayAnterior, literal.hayAnterior);
            if (literal.hayAnterior) Iguales(rapida.anterior, literal.anterior, "anterior");
        }
        if (::testing::Test::HasFailure()) return;
        exitos += literal.exito;
        velocidades += !literal.exito && literal.llevaAlguna && !literal.velocidadAdmisible;
    }
    EXPECT_GT(exitos, casos / 10);
    EXPECT_LT(exitos, casos * 9 / 10);
    EXPECT_GT(velocidades, 0);
}

// Velocidad (m/s) de un círculo de diámetro D para el caudal fraccion × Qll: el calado del
// segmento circular que lleva ese caudal, por bisección sobre la fórmula de Manning.
double VelocidadCirculo(double D, double pendiente, double n, double fraccion) {
    const double Q = fraccion * QllenaCirculo(D, pendiente, n);
    auto segmento = [&](double y, double& A) {
        const double t = 2 * std::acos(1 - 2 * y / D);
        A = D * D / 8 * (t - std::sin(t));
        return A * std::pow(A / (D * t / 2), 2.0 / 3.0) * std::sqrt(pendiente / 100) / n;
    };
    double a = 1e-9, b = 0.5 * D, A = 0;
    for (int i = 0; i < 80; ++i) {
        const double m = (a + b) / 2;
        (segmento(m, A) < Q ? a : b) = m;
    }
    segmento(a, A);
    return Q / A;
}

// Un ramal fijo, C de 0.30 m al 0.2 % con n = 0.013: a sección llena lleva 0.0432 m3/s a
// 0.612 m/s (Manning), muy por encima del caudal de su cuenca pequeña, así que no se dimensiona.
// Con la velocidad mínima a sección llena de 0.9 m/s y la de Qll/10 de 0.5 m/s incumple dos
// criterios: le faltan 0.288 m/s (32 %) a sección llena y 0.109 m/s (22 %) para Qll/10, que
// corre a 0.391 m/s.
TEST(RamalFijo, CriteriosQueIncumpleYPorCuanto) {
    const std::string separador = SeparadorDecimal;
    SeparadorDecimal = ".";
    Proyecto p = pruebas::RedDe({{1, 2}});
    p.Tamano[1] = Valor(0.3f);
    p.Pendiente[1] = Valor(0.2f);
    p.Superficie[1] = Valor(0.05f);
    p.Aplica.fill(0);
    p.Aplica[7] = 1; // velocidad mínima a sección llena
    p.Aplica[8] = 1; // velocidad mínima para Qll/10
    p.VelocidadMinimaLlena = 0.9f;
    p.VelocidadMinimaLlena10 = 0.5f;
    pruebas::EjecucionDePrueba x(p);
    RegistroDimensionado registro;
    x.e->observador = &registro;
    ASSERT_EQ(EjecutaCalculo(*x.e).error, 0);
    registro.Sella(x.p);
    EXPECT_TRUE(registro.Dimensionados(1).empty());
    EXPECT_EQ(registro.PasosVistos(1), x.p.NumDuraciones);
    EXPECT_EQ(x.p.Tamano[1].Numero(), 0.3f);
    EXPECT_EQ(x.p.Pendiente[1].Numero(), 0.2f);

    const double vll = QllenaCirculo(0.3, 0.2, 0.013) / (pruebas::Pi * 0.09 / 4);
    const double v10 = VelocidadCirculo(0.3, 0.2, 0.013, 0.1);
    EXPECT_NEAR(vll, 0.612, 0.001);
    EXPECT_NEAR(v10, 0.391, 0.001);
    const std::vector<Incumplimiento> f = IncumplimientosRamal(x.p, 1);
    ASSERT_EQ(f.size(), 2u);
    EXPECT_EQ(f[0].numero, 9);
    EXPECT_EQ(f[0].mensaje, "La velocidad a sección llena es inferior a la mínima admisible");
    EXPECT_NEAR(f[0].valor, vll, 0.005);
    EXPECT_FLOAT_EQ(static_cast<float>(f[0].limite), 0.9f);
    EXPECT_FALSE(f[0].porEncima);
    EXPECT_EQ(f[1].numero, 10);
    EXPECT_EQ(f[1].mensaje, "La velocidad para Qll/10 es inferior a la mínima admisible");
    EXPECT_NEAR(f[1].valor, v10, 0.01);
    EXPECT_FLOAT_EQ(static_cast<float>(f[1].limite), 0.5f);
    EXPECT_EQ(TextoIncumplimiento(f[0]).rfind(
                  "Velocidad a sección llena 0.61 m/s, mínima 0.90 m/s: falta 0.29 m/s (32.", 0),
              0u)
        << TextoIncumplimiento(f[0]);

    const std::vector<std::string> l = ExplicaRamal(x.p, &registro, 1);
    const auto tiene = [&](const std::string& trozo) {
        for (const std::string& s : l)
            if (s.find(trozo) != std::string::npos) return true;
        return false;
    };
    EXPECT_TRUE(tiene("Tamaño y pendiente fijos."));
    EXPECT_TRUE(
        tiene("No se dimensionó: su capacidad no quedó por debajo de su caudal en ninguna duración."));
    EXPECT_TRUE(
        tiene("  La velocidad a sección llena es inferior a la mínima admisible: Velocidad a sección llena "
              "0.61 m/s, mínima 0.90 m/s: falta 0.29 m/s"));
    EXPECT_TRUE(
        tiene("  La velocidad para Qll/10 es inferior a la mínima admisible: Velocidad para Qll/10 0.39 m/s, "
              "mínima 0.50 m/s: falta 0.11 m/s"));
    SeparadorDecimal = separador;
}

// Las comprobaciones con cifras dicen lo mismo que las observaciones del informe.
TEST(Incumplimientos, LosMismosQueLasObservaciones) {
    std::mt19937 g(77);
    std::uniform_real_distribution<double> u(0, 1);
    Proyecto p = pruebas::RedDe({{1, 2}});
    DimensionaResultados(p);
    for (int caso = 0; caso < 3000; ++caso) {
        for (auto& a : p.Aplica)
            a = static_cast<std::int16_t>(g() % 2);
        CuentaCriteriosAplicables(p);
        for (float* c : p.Criterios())
            *c = static_cast<float>(3 * u(g));
        p.LlenadoMaximoNegras = p.LlenadoMaximoPluviales = static_cast<float>(100 * u(g));
        auto pon = [&](std::vector<Valor>& v, double x) { v[1] = Valor(x); };
        pon(p.Tamano, g() % 5 == 0 ? 1.0 : 2 * u(g));
        pon(p.Pendiente, 3 * u(g));
        for (auto* v :
             {&p.Velocidad, &p.VelocidadQll10, &p.VelocidadQll100, &p.VelocidadNegras, &p.VelocidadMaxima})
            pon(*v, 3 * u(g));
        for (auto* v : {&p.Capacidad, &p.CaudalNegras, &p.CaudalMaxima})
            pon(*v, g() % 4 == 0 ? 0.0 : u(g));
        pon(p.LlenadoNegras, 120 * u(g));
        pon(p.Llenado, 120 * u(g));
        auto n = [&](const std::vector<Valor>& v) { return v[1].Numero(); };
        const Comprobacion c =
            CompruebaCriterios(p, n(p.Tamano), n(p.Pendiente), n(p.Velocidad), n(p.VelocidadQll10),
                               n(p.VelocidadQll100), n(p.Capacidad), n(p.CaudalNegras), n(p.VelocidadNegras),
                               n(p.LlenadoNegras), n(p.CaudalMaxima), n(p.VelocidadMaxima), n(p.Llenado));
        std::string observaciones;
        for (const Incumplimiento& i : IncumplimientosRamal(p, 1)) {
            observaciones += i.mensaje + "\r\n";
            ASSERT_EQ(i.porEncima, i.valor > i.limite) << caso << " " << i.numero;
        }
        if (c.incumple == 0)
            EXPECT_TRUE(observaciones.empty()) << caso;
        else
            EXPECT_EQ(observaciones, c.observaciones) << caso;
    }
}

} // namespace
} // namespace zuv
