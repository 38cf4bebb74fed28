// El cálculo completo con las formas del motor y con las literales (suma de hidrogramas que
// interpola desde el principio, búsqueda de pendiente paso a paso, sección leída del catálogo cada
// vez) da los mismos datos, resultados y ficheros, byte a byte salvo la fecha y el tiempo.
#include <gtest/gtest.h>

#include <random>

#include "nucleo/calculo/calculo.h"
#include "nucleo/proyecto/resultados.h"
#include "tests/comun/red_azar.h"
#include "tests/nucleo/calculo/ayuda_calculo.h"
#include "tests/nucleo/calculo/formas_literales.h"

namespace zuv {
namespace {

using pruebas::Contenido;
using pruebas::EjecucionDePrueba;

// Árbol al azar con secciones de serie y de un solo tamaño, tamaños y pendientes libres o fijos, y
// uno de cada ocho una cadena larga: hidrogramas de cientos de puntos que se suman por tramos.
Proyecto RedAlAzar(std::mt19937& azar) {
    pruebas::OpcionesRedAzar o;
    o.conCadenas = true;
    o.secciones = {"C", "C", "C", "O", "MARCO 2X1", "GALERIA"};
    o.probTamanoLibre = o.probPendienteLibre = 0.5;
    return pruebas::RedAlAzar(azar, o);
}

// Líneas de un fichero sin la que empieza por `salvo` (la fecha o el tiempo de proceso).
std::string Sin(const std::string& texto, const std::string& salvo) {
    std::string r;
    std::size_t i = 0;
    while (i < texto.size()) {
        std::size_t fin = texto.find("\r\n", i);
        fin = fin == std::string::npos ? texto.size() : fin + 2;
        if (texto.compare(i, salvo.size(), salvo) != 0) r += texto.substr(i, fin - i);
        i = fin;
    }
    return r;
}

TEST(FormasDelMotor, MismosResultadosQueLasLiterales) {
    std::mt19937 azar(31337);
    int dimensionados = 0;
    for (int caso = 0; caso < 80; ++caso) {
        const Proyecto modelo = RedAlAzar(azar);
        EjecucionDePrueba rapida(modelo), literal(modelo);
        literal.e->literales = &pruebas::FormasLiteralesDelMotor();
        const ResultadoCalculo a = EjecutaCalculo(*rapida.e), b = EjecutaCalculo(*literal.e);
        ASSERT_EQ(a.error, b.error) << caso;
        ASSERT_EQ(a.RamalesNoDimensionados, b.RamalesNoDimensionados) << caso;
        ASSERT_EQ(a.RamalesSobreCapacidad, b.RamalesSobreCapacidad) << caso;
        const Proyecto &p = rapida.p, &q = literal.p;
        for (std::size_t k = 1; k <= static_cast<std::size_t>(p.NumRamales); ++k) {
            ASSERT_EQ(p.Tamano[k], q.Tamano[k]) << caso << " ramal " << k;
            ASSERT_EQ(p.Pendiente[k], q.Pendiente[k]) << caso << " ramal " << k;
            if (!(p.Tamano[k] == modelo.Tamano[k])) ++dimensionados;
        }
        const auto mp = MatricesResultados(p), mq = MatricesResultados(q);
        for (std::size_t m = 0; m < mp.size(); ++m)
            ASSERT_EQ(*mp[m], *mq[m]) << caso << " matriz " << m;
        ASSERT_EQ(p.Duraciones, q.Duraciones);
        ASSERT_EQ(Sin(Contenido(p.FicheroMensajes), "Tiempo de proceso"),
                  Sin(Contenido(q.FicheroMensajes), "Tiempo de proceso"))
            << caso;
        ASSERT_EQ(Sin(Contenido(p.FicheroResultados), "Fecha"), Sin(Contenido(q.FicheroResultados), "Fecha"))
            << caso;
        ASSERT_EQ(Contenido(p.FicheroHidrogramas), Contenido(q.FicheroHidrogramas)) << caso;
    }
    EXPECT_GT(dimensionados, 80); // los casos pasan de verdad por el dimensionado
}

} // namespace
} // namespace zuv
