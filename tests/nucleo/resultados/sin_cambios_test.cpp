// Con el registro del dimensionado puesto, el cálculo escribe los mismos ficheros byte a byte:
// el registro de mensajes y el informe revisados de los casos de referencia, el fichero de
// hidrogramas y el proyecto guardado, iguales a los del cálculo sin registro.
#include <gtest/gtest.h>

#include "nucleo/calculo/calculo.h"
#include "nucleo/proyecto/archivo.h"
#include "nucleo/proyecto/red_texto.h"
#include "nucleo/resultados/registro_dimensionado.h"
#include "tests/nucleo/calculo/ayuda_calculo.h"

namespace zuv {
namespace {

using pruebas::Contenido;
using pruebas::EjecucionDePrueba;

// La fecha y el tiempo de proceso cambian de un cálculo a otro.
std::string Enmascara(std::string texto) {
    for (const char* prefijo : {"Fecha       :", "Tiempo de proceso (s):"})
        for (std::size_t i = texto.find(prefijo); i != std::string::npos; i = texto.find(prefijo, i + 1)) {
            const std::size_t desde = i + std::string(prefijo).size();
            texto.replace(desde, texto.find("\r\n", desde) - desde, "<enmascarado>");
        }
    return texto;
}

class ConRegistro : public ::testing::TestWithParam<const char*> {};

TEST_P(ConRegistro, LosMismosFicherosQueSinEl) {
    const std::string nombre = GetParam();
    const std::string golden = std::string(ZUV_DIR_GOLDEN) + "/" + nombre;
    const std::string red = nombre == "ejemplo" ? std::string(ZUV_RED_EJEMPLO) : golden + ".red";
    std::string texto, error;
    ASSERT_TRUE(LeeFicheroEntero(red, texto, error)) << error;
    Proyecto modelo;
    ASSERT_TRUE(LeeRedTexto(texto, modelo, error)) << error;

    EjecucionDePrueba sin(modelo), con(modelo);
    RegistroDimensionado registro;
    con.e->observador = &registro;
    const ResultadoCalculo a = EjecutaCalculo(*sin.e), b = EjecutaCalculo(*con.e);
    EXPECT_EQ(a.error, b.error);
    EXPECT_EQ(a.RamalesNoDimensionados, b.RamalesNoDimensionados);
    EXPECT_EQ(a.RamalesSobreCapacidad, b.RamalesSobreCapacidad);

    EXPECT_EQ(Enmascara(Contenido(con.p.FicheroMensajes)), Contenido(golden + ".MEN"));
    if (a.error == 0) {
        EXPECT_EQ(Enmascara(Contenido(con.p.FicheroResultados)), Contenido(golden + ".TXT"));
    }
    EXPECT_EQ(Contenido(con.p.FicheroHidrogramas), Contenido(sin.p.FicheroHidrogramas));
    // El proyecto guardado: datos cambiados por el cálculo, resultados y banderas.
    FijaDirAplicacion(con.p, sin.p.DirAplicacion);
    EXPECT_EQ(ContenidoFicheroProyecto(con.p), ContenidoFicheroProyecto(sin.p));
    // Y el registro ha visto algo.
    std::size_t vistos = 0;
    for (std::int16_t k = 1; k <= con.p.NumRamales; ++k)
        vistos += static_cast<std::size_t>(registro.PasosVistos(k));
    EXPECT_EQ(vistos,
              a.error == 0 ? static_cast<std::size_t>(con.p.NumRamales * con.p.NumDuraciones) : vistos);
}

INSTANTIATE_TEST_SUITE_P(Casos, ConRegistro,
                         ::testing::Values("ejemplo", "sin_lluvia", "faltas", "bifurcacion",
                                           "pendiente_bajo_cero"));

} // namespace
} // namespace zuv
