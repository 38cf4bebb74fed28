#include <gtest/gtest.h>

#include "nucleo/base/formato.h"
#include "nucleo/base/numeros.h"
#include "nucleo/calculo/dimensiona.h"
#include "nucleo/calculo/hidraulica.h"
#include "nucleo/catalogo/catalogo.h"
#include "nucleo/proyecto/resultados.h"
#include "tests/nucleo/calculo/ayuda_calculo.h"

namespace zuv {
namespace {

// Un ramal (1-2) de la sección "C" del catálogo incluido, con los criterios usuales
// (0.02 % a 1.5 %, 4 m/s, 100 % y 70 %) y sin capacidad.
class PasoDimensionadoTest : public ::testing::Test {
  protected:
    void SetUp() override {
        separador_ = SeparadorDecimal;
        SeparadorDecimal = ".";
        p = pruebas::RedDe({{1, 2}}, dir.Ruta());
        DimensionaResultados(p);
        p.TamanoMinimo = 0.2f;
        p.Tamano[1] = Valor(0.2f);
        p.Pendiente[1] = Valor(1.5f);
        p.DimensionarTamano[1] = 1;
        p.DimensionarPendiente[1] = 1;
        p.Capacidad[1] = Valor(std::int16_t{0});
        p.CaudalNegras[1] = Valor(0.0f);
        db = AbreCatalogo(dir / "Catalogo.mdb");
        // Estas pruebas no llegan al final del cálculo: no hace falta informe.
        e = std::make_unique<Ejecucion>(p, *db, avisador, nullptr);
    }
    void TearDown() override { SeparadorDecimal = separador_; }

    bool Paso(double Qd) { return PasoDimensionado(*e, 1, Qd, fallos); }
    const SeccionCatalogo& C() { return e->Seccion("C"); }
    // Tamaño que elige el dimensionado para un caudal, con las pendientes del proyecto.
    double TamanoPara(double Q, double llenado) {
        float S = 1.5f;
        double T = 0.2;
        std::int16_t exito = 0;
        DimensionaRamal(1, 1, llenado, 0, p.PendienteMinima, p.PendienteMaxima, p.TamanoMinimo, 0,
                        p.VelocidadMaximaMenor1, p.VelocidadMaximaMayor1, "C", C(), Q, 0.013, S, T, exito);
        return exito ? T : -1;
    }

    pruebas::CarpetaTemporal dir;
    Proyecto p;
    pruebas::AvisadorAnota avisador;
    std::unique_ptr<BaseDatos> db;
    std::unique_ptr<Ejecucion> e;
    std::int16_t fallos = 0;
    std::string separador_;
};

TEST_F(PasoDimensionadoTest, ConCapacidadNoHaceNada) {
    p.Capacidad[1] = Valor(0.5);
    p.CaudalNegras[1] = Valor(0.5f);
    EXPECT_FALSE(Paso(0.5));
    EXPECT_TRUE(avisador.lineas.empty());
    EXPECT_EQ(p.Tamano[1], Valor(0.2f));
    EXPECT_EQ(fallos, 0);
}

TEST_F(PasoDimensionadoTest, SinCambioQueSeVeaSeVuelveADimensionar) {
    // Poco caudal: sigue en 0.2 m y al 1.5 %, sin mensaje ni nueva capacidad.
    EXPECT_FALSE(Paso(0.002));
    EXPECT_TRUE(avisador.lineas.empty());
    EXPECT_EQ(p.Tamano[1].Numero(), 0.2f);
    EXPECT_EQ(p.Pendiente[1], Valor(1.5f));
    EXPECT_EQ(p.Capacidad[1], Valor(std::int16_t{0}));
}

TEST_F(PasoDimensionadoTest, De020A025SinMensaje) {
    // La diferencia en 32 bits, 0.049999997, no pasa de 0.05: no hay mensaje ni nueva capacidad,
    // pero el tamaño cambia.
    double Q = 0.01;
    while (TamanoPara(Q, 1.0) < 0.25)
        Q *= 1.05;
    ASSERT_EQ(TamanoPara(Q, 1.0), 0.25f);
    EXPECT_FALSE(Paso(Q));
    EXPECT_EQ(p.Tamano[1].Numero(), 0.25f);
    EXPECT_EQ(p.Pendiente[1], Valor(1.5f));
    EXPECT_TRUE(avisador.lineas.empty());
    EXPECT_EQ(p.Capacidad[1], Valor(std::int16_t{0}));
}

TEST_F(PasoDimensionadoTest, CambioDeTamanoYPendienteConMensajes) {
    double Q = 0.01;
    while (TamanoPara(Q, 1.0) < 0.3)
        Q *= 1.05;
    ASSERT_EQ(TamanoPara(Q, 1.0), 0.30f);
    p.Pendiente[1] = Valor(0.6f);
    EXPECT_FALSE(Paso(Q));
    ASSERT_GE(avisador.lineas.size(), 1u);
    EXPECT_EQ(avisador.lineas[0],
              "Modificado el tamaño de la sección del ramal       (1-2) de   0.200 a   0.300 m");
    EXPECT_EQ(p.Tamano[1], Valor(0.3f));
    const float S = static_cast<float>(p.Pendiente[1].Numero());
    ASSERT_EQ(avisador.lineas.size(), 2u);
    EXPECT_EQ(avisador.lineas[1],
              "Modificada la pendiente del ramal       (1-2) de 0.600 a" + FormateaNumero(S, 6, 3) + " %");
    // Capacidad y valores a sección llena, de nuevo con el tamaño y la pendiente adoptados.
    const Caracteristicas c = CaracteristicasSeccion(0.3f, S / 100.0, 0.013f, C());
    EXPECT_EQ(p.Capacidad[1], Valor(c.Capacidad));
    EXPECT_EQ(p.Caudal[1], Valor(c.Caudal));
    EXPECT_EQ(p.Velocidad[1], Valor(c.Velocidad));
    EXPECT_EQ(p.VelocidadCapacidad[1], Valor(static_cast<float>(c.VelocidadCapacidad)));
    EXPECT_EQ(fallos, 0);
}

TEST_F(PasoDimensionadoTest, SeccionInsuficiente) {
    p.Tamano[1] = Valor(0.4f);
    p.Pendiente[1] = Valor(0.6f);
    EXPECT_FALSE(Paso(100));
    EXPECT_EQ(fallos, 1);
    const std::vector<std::string> esperadas = {
        "Ramal:       (1-2)",
        "         C; H (m): 0.400; J (%): 0.600; n:0.0130; L (m):  100.0",
        "Sección insuficiente para el caudal (m3/s): 100.000",
        "Modificado el tamaño de la sección de   0.400 al máximo de la serie    3.000 m",
        "Modificada la pendiente del ramal de 0.600 a la máxima permitida 1.500 %",
    };
    EXPECT_EQ(avisador.lineas, esperadas);
    EXPECT_EQ(p.Tamano[1], Valor(3.0f));
    EXPECT_EQ(p.Pendiente[1], Valor(1.5f));
    EXPECT_EQ(p.Capacidad[1], Valor(CaracteristicasSeccion(3.0, 1.5f / 100.0, 0.013f, C()).Capacidad));

    // Otra duración igual: vuelve a contar, ya sin cambios que anunciar.
    avisador.lineas.clear();
    EXPECT_FALSE(Paso(100));
    EXPECT_EQ(fallos, 2);
    EXPECT_EQ(avisador.lineas.size(), 3u);
}

TEST_F(PasoDimensionadoTest, ElCaudalDeNegrasMandaConSuLlenado) {
    // Sin lluvia el caudal de negras es el mayor: se dimensiona para él con el 70 %.
    float Q = 0.01f;
    while (!(TamanoPara(Q, 0.7) > TamanoPara(Q, 1.0)))
        Q *= 1.05f; // con el 100 % bastaría uno menor
    p.CaudalNegras[1] = Valor(Q);
    EXPECT_FALSE(Paso(0));
    EXPECT_EQ(p.Tamano[1].Numero(), TamanoPara(Q, 0.7));

    // Si no cabe, el mensaje lleva el caudal de proyecto, no el de negras.
    avisador.lineas.clear();
    p.CaudalNegras[1] = Valor(80.0f);
    p.Capacidad[1] = Valor(std::int16_t{0});
    EXPECT_FALSE(Paso(0.001));
    ASSERT_GE(avisador.lineas.size(), 3u);
    EXPECT_EQ(avisador.lineas[2], "Sección insuficiente para el caudal (m3/s):   0.001");
}

TEST_F(PasoDimensionadoTest, InterrupcionEnLosMensajes) {
    avisador.interrumpeEn = [](const std::string& l) { return l.rfind("Ramal:", 0) == 0; };
    p.Tamano[1] = Valor(0.4f);
    EXPECT_TRUE(Paso(100));
    EXPECT_EQ(avisador.lineas.size(), 1u);
    EXPECT_EQ(p.Tamano[1], Valor(0.4f));
    EXPECT_EQ(fallos, 1);
}

TEST_F(PasoDimensionadoTest, RamalFijoDeSeccionSinSerie) {
    // Tamaño y pendiente fijos de una sección que no es "C" ni "O": éxito sin buscar nada.
    p.Nombre[1] = TextoFijo("MARCO 2X1", LongitudNombreSeccion);
    p.DimensionarTamano[1] = p.DimensionarPendiente[1] = 0;
    ASSERT_TRUE(ExisteSeccion(*db, "MARCO 2X1")) << "el catálogo incluido cambió";
    const SeccionCatalogo& m = e->Seccion("MARCO 2X1");
    p.Tamano[1] = Valor(m.yMax);
    p.Capacidad[1] = Valor(0.0);
    EXPECT_FALSE(Paso(200));
    EXPECT_TRUE(avisador.lineas.empty());
    EXPECT_EQ(p.Tamano[1].Numero(), m.yMax);
    EXPECT_EQ(fallos, 0);
}

} // namespace
} // namespace zuv
