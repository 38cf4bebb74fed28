// Proyectos pequeños con su registro de mensajes y su informe esperados, revisados a mano una vez
// y comparados en cada ejecución (la fecha, la hora y el tiempo de proceso se enmascaran).
// Con ZUV_REGENERA=1 la prueba vuelve a escribir los ficheros esperados.
#include <gtest/gtest.h>

#include <cstdlib>

#include "nucleo/calculo/calculo.h"
#include "nucleo/proyecto/red_texto.h"
#include "tests/nucleo/calculo/ayuda_calculo.h"

namespace zuv {
namespace {

using pruebas::Contenido;
using pruebas::EjecucionDePrueba;

// Sustituye lo que sigue a cada prefijo, hasta el fin de línea.
std::string Enmascara(std::string texto) {
    for (const char* prefijo : {"Fecha       :", "Tiempo de proceso (s):"}) {
        for (std::size_t i = texto.find(prefijo); i != std::string::npos; i = texto.find(prefijo, i + 1)) {
            const std::size_t desde = i + std::string(prefijo).size();
            const std::size_t fin = texto.find("\r\n", desde);
            texto.replace(desde, fin - desde, "<enmascarado>");
        }
    }
    return texto;
}

struct CasoGolden {
    const char* nombre;
    std::string red; // fichero de la red en texto
    std::int16_t error;
};

class Golden : public ::testing::TestWithParam<CasoGolden> {};

TEST_P(Golden, RegistroEInformeComoLosRevisados) {
    const CasoGolden& c = GetParam();
    std::string texto, error;
    ASSERT_TRUE(LeeFicheroEntero(c.red, texto, error)) << error;
    Proyecto p;
    ASSERT_TRUE(LeeRedTexto(texto, p, error)) << error;
    EjecucionDePrueba x(std::move(p));
    EXPECT_EQ(EjecutaCalculo(*x.e).error, c.error);
    const std::string base = std::string(ZUV_DIR_GOLDEN) + "/" + c.nombre;
    const std::pair<std::string, std::string> ficheros[] = {
        {x.p.FicheroMensajes, base + ".MEN"},
        {x.p.FicheroResultados, base + ".TXT"},
    };
    for (const auto& [obtenido, esperado] : ficheros) {
        // Un cálculo que para no escribe el informe.
        if (c.error != 0 && esperado.ends_with(".TXT")) {
            EXPECT_FALSE(ExisteFichero(obtenido));
            continue;
        }
        const std::string hecho = Enmascara(Contenido(obtenido));
        if (std::getenv("ZUV_REGENERA")) {
            ASSERT_TRUE(EscribeFicheroSeguro(esperado, hecho, error)) << error;
            continue;
        }
        EXPECT_EQ(hecho, Contenido(esperado)) << esperado;
    }
}

INSTANTIATE_TEST_SUITE_P(
    Casos, Golden,
    ::testing::Values(
        CasoGolden{"ejemplo", ZUV_RED_EJEMPLO, 0},
        CasoGolden{"sin_lluvia", std::string(ZUV_DIR_GOLDEN) + "/sin_lluvia.red", 0},
        CasoGolden{"faltas", std::string(ZUV_DIR_GOLDEN) + "/faltas.red", 0},
        CasoGolden{"bifurcacion", std::string(ZUV_DIR_GOLDEN) + "/bifurcacion.red", 1},
        CasoGolden{"pendiente_bajo_cero", std::string(ZUV_DIR_GOLDEN) + "/pendiente_bajo_cero.red", 0},
        CasoGolden{"umbrales_blancos", std::string(ZUV_DIR_GOLDEN) + "/umbrales_blancos.red", 0}),
    [](const auto& info) { return std::string(info.param.nombre); });

} // namespace
} // namespace zuv
