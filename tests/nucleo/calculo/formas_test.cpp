// El cálculo completo con las formas del motor y con las literales (suma de hidrogramas que
// interpola desde el principio, búsqueda de pendiente paso a paso, sección leída del catálogo cada
// vez) da los mismos datos, resultados y ficheros, byte a byte salvo la fecha y el tiempo.
#include <gtest/gtest.h>

#include <random>

#include "nucleo/calculo/calculo.h"
#include "nucleo/proyecto/resultados.h"
#include "tests/nucleo/calculo/ayuda_calculo.h"
#include "tests/nucleo/calculo/formas_literales.h"

namespace zuv {
namespace {

using pruebas::Contenido;
using pruebas::EjecucionDePrueba;

// Árbol al azar con secciones de serie y de un solo tamaño, tamaños y pendientes libres o fijos.
Proyecto RedAlAzar(std::mt19937& azar) {
    std::uniform_real_distribution<double> u(0.0, 1.0);
    Proyecto p;
    NuevoProyectoUsual(p);
    // Uno de cada ocho, una cadena larga: hidrogramas de cientos de puntos que se suman por tramos.
    const bool cadena = std::uniform_int_distribution<int>(0, 7)(azar) == 0;
    const int n = cadena ? std::uniform_int_distribution<int>(15, 35)(azar)
                         : std::uniform_int_distribution<int>(1, 14)(azar);
    p.DimensionaRamales(static_cast<std::int16_t>(n));
    const char* secciones[] = {"C", "C", "C", "O", "MARCO 2X1", "GALERIA"};
    for (std::size_t i = 1; i <= static_cast<std::size_t>(n); ++i) {
        p.Desde[i] = static_cast<std::int16_t>(i + 1);
        p.Hasta[i] =
            static_cast<std::int16_t>(cadena ? i : std::uniform_int_distribution<std::size_t>(1, i)(azar));
        p.Nombre[i] = TextoFijo(secciones[std::uniform_int_distribution<std::size_t>(0, 5)(azar)], 50);
        p.Longitud[i] =
            u(azar) < 0.1 ? Valor(std::int16_t{0}) : Valor(static_cast<float>(20 + 200 * u(azar)));
        p.Tamano[i] = u(azar) < 0.5 ? Valor(std::int16_t{0}) : Valor(0.2 + 1.5 * u(azar));
        p.Pendiente[i] =
            u(azar) < 0.5 ? Valor(std::int16_t{0}) : Valor(static_cast<float>(0.05 + 2 * u(azar)));
        p.Manning[i] = Valor(0.011 + 0.005 * u(azar));
        p.Superficie[i] = u(azar) < 0.15 ? Valor(std::int16_t{0}) : Valor(3 * u(azar));
        p.CLC[i] = Valor(static_cast<float>(0.5 + 0.4 * u(azar)));
        p.CLL[i] = Valor(static_cast<float>(0.7 + 0.3 * u(azar)));
        p.Tiempo[i] = Valor(static_cast<float>(3 + 15 * u(azar)));
        p.CaudalD[i] = Valor(0.004 * u(azar));
        p.CaudalI[i] = u(azar) < 0.2 ? Valor(0.01 * u(azar)) : Valor(std::int16_t{0});
    }
    p.K1Largas = 57.0f;
    p.FactorProgresion = static_cast<float>(1.05 + 0.3 * u(azar));
    p.SuperficieMinima = static_cast<float>(2 + 10 * u(azar)); // a veces hay coeficiente de desigual reparto
    return p;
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
