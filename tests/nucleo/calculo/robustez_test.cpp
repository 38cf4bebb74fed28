// Proyectos con datos extremos o dañados: el cálculo acaba siempre en orden, con un código o
// completo, y ningún número sin definir (NaN, infinito) llega al registro, al informe, al fichero de
// hidrogramas ni a los datos y resultados que se guardan.
#include <gtest/gtest.h>

#include <bit>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <limits>
#include <map>
#include <random>

#include "nucleo/calculo/calculo.h"
#include "nucleo/calculo/errores.h"
#include "nucleo/proyecto/resultados.h"
#include "tests/nucleo/calculo/ayuda_calculo.h"

namespace zuv {
namespace {

using pruebas::Contenido;
using pruebas::EjecucionDePrueba;

// Un dato de ramal: casi siempre razonable, a veces extremo, en blanco o no numérico.
Valor DatoAlAzar(std::mt19937& azar, double tipico, bool sinNumero) {
    // The last four values are outside the float range (1e300 is too large, 1e-300 too small), so
    // the case that converts to float draws only from the first eight.
    const double extremos[] = {0.0, -1.0, 1e-30, 1e30, 3e38, 1e-6, 1e6, -1e30, 1e300, 1e-300, -1e300, 5e-324};
    // With sinNumero the die has faces 0 to 19, seven of them special; without it, faces 5 to 19,
    // where only 5 (zero) and 6 (an extreme double) are. NaN, null and text therefore need
    // sinNumero.
    std::uniform_int_distribution<int> dado(sinNumero ? 0 : 5, 19);
    switch (dado(azar)) {
    case 0:
        return Valor(extremos[std::uniform_int_distribution<std::size_t>(0, 11)(azar)]);
    case 1:
        return Valor(static_cast<float>(extremos[std::uniform_int_distribution<std::size_t>(0, 7)(azar)]));
    case 2:
        return Valor(std::numeric_limits<double>::quiet_NaN());
    case 3:
        return Valor::Nulo();
    case 4:
        return Valor("abc");
    case 5:
        return Valor(std::int16_t{0});
    case 6:
        return Valor(extremos[std::uniform_int_distribution<std::size_t>(0, 11)(azar)]);
    default:
        return Valor(tipico * std::uniform_real_distribution<double>(0.1, 3.0)(azar));
    }
}

// Changes a value rarely: 3 times in 61 to an extreme and once in 61 to infinity. It is applied to
// more than twenty fields per project, so higher odds would leave few projects that reach a
// complete calculation.
float RealAlAzar(std::mt19937& azar, float tipico) {
    const float extremos[] = {0.0f, -1.0f, 1e-30f, 1e30f, 3e38f, -50.0f, 120.0f, 4320.0f};
    std::uniform_int_distribution<int> dado(0, 60);
    const int d = dado(azar);
    if (d < 3) return extremos[std::uniform_int_distribution<std::size_t>(0, 7)(azar)];
    if (d == 3) return std::numeric_limits<float>::infinity();
    return tipico;
}

// The draws follow a fixed order. Adding, removing or moving one changes the data of the cases
// that come after it for the same seed.
Proyecto ProyectoAlAzar(std::mt19937& azar) {
    Proyecto p;
    NuevoProyectoUsual(p);
    const int n = std::uniform_int_distribution<int>(0, 25)(azar);
    // Uno de cada cuatro proyectos lleva además valores en blanco o que no son números.
    const bool sinNumero = std::uniform_int_distribution<int>(0, 3)(azar) == 0;
    p.DimensionaRamales(static_cast<std::int16_t>(n));
    const char* secciones[] = {"C", "O", "MARCO 2X1", "GALERIA", "CAUCE DOBLE", "XYZ", "", "c"};
    for (std::size_t i = 1; i <= static_cast<std::size_t>(n); ++i) {
        // Ramal i goes from vertex i+1 to one of 1..i (ramal 3 from 4 to 1, 2 or 3), so the net
        // starts as a tree that drains to vertex 1.
        p.Desde[i] = static_cast<std::int16_t>(i + 1);
        p.Hasta[i] = static_cast<std::int16_t>(std::uniform_int_distribution<std::size_t>(1, i)(azar));
        p.Nombre[i] = TextoFijo(secciones[std::uniform_int_distribution<std::size_t>(0, 7)(azar)], 50);
        p.Longitud[i] = DatoAlAzar(azar, 80, sinNumero);
        p.Tamano[i] = DatoAlAzar(azar, 0.5, sinNumero);
        p.Pendiente[i] = DatoAlAzar(azar, 0.8, sinNumero);
        p.Manning[i] = DatoAlAzar(azar, 0.013, sinNumero);
        p.Superficie[i] = DatoAlAzar(azar, 1.0, sinNumero);
        p.CLC[i] = DatoAlAzar(azar, 0.3, sinNumero);
        p.CLL[i] = DatoAlAzar(azar, 0.3, sinNumero);
        p.Tiempo[i] = DatoAlAzar(azar, 8, sinNumero);
        p.CaudalD[i] = DatoAlAzar(azar, 0.002, sinNumero);
        p.CaudalI[i] = DatoAlAzar(azar, 0.001, sinNumero);
    }
    // Un ramal de más, a veces: de un vértice a sí mismo, otro desagüe o un circuito.
    if (n > 1 && std::uniform_int_distribution<int>(0, 9)(azar) == 0)
        p.Hasta[1] = p.Desde[static_cast<std::size_t>(n)];
    for (float* c : p.Criterios())
        *c = RealAlAzar(azar, *c);
    for (float* f : {&p.CoefPuntaDomesticas,
                     &p.CoefPuntaIndustriales,
                     &p.FactorRetornoCortas,
                     &p.K1Cortas,
                     &p.K2Cortas,
                     &p.K3Cortas,
                     &p.FactorRetornoLargas,
                     &p.K1Largas,
                     &p.K2Largas,
                     &p.K3Largas,
                     &p.DuracionMinima,
                     &p.DuracionMaxima,
                     &p.FactorProgresion,
                     &p.ExponenteSuperficie,
                     &p.SuperficieMinima,
                     &p.ManningDefecto,
                     &p.CLCDefecto,
                     &p.CLLDefecto,
                     &p.TiempoDefecto,
                     &p.PendienteDefecto,
                     &p.TamanoDefecto})
        *f = RealAlAzar(azar, *f);
    return p;
}

// Only single and double values can be NaN or infinite; the other types pass without a call to
// Numero().
bool Finito(const Valor& v) {
    return !(v.Tipo() == TipoValor::Simple || v.Tipo() == TipoValor::Doble) || std::isfinite(v.Numero());
}

TEST(Robustez, DatosExtremosSinNumerosIndefinidos) {
    std::mt19937 azar(4242);
    std::map<int, int> codigos;
    // ZUV_CASOS changes the number of cases. Fewer than 22 cannot meet the two minimums at the
    // end, which ask for more than 10 cases each.
    const int casos = std::getenv("ZUV_CASOS") ? std::atoi(std::getenv("ZUV_CASOS")) : 300;
    for (int caso = 0; caso < casos; ++caso) {
        EjecucionDePrueba x(ProyectoAlAzar(azar));
        const ResultadoCalculo r = EjecutaCalculo(*x.e);
        ++codigos[r.error];
        // The texts are read whatever the error code, since a calculation that stops must not
        // write undefined numbers either. The search respects case and also matches inside words,
        // so a fixed text such as "Informe" would trip it.
        const std::string textos[] = {Contenido(x.p.FicheroMensajes), Contenido(x.p.FicheroResultados)};
        for (const std::string& t : textos)
            for (const char* mal : {"NaN", "Inf"})
                ASSERT_EQ(t.find(mal), std::string::npos) << "caso " << caso << ": " << mal << "\n" << t;
        const std::string hid = Contenido(x.p.FicheroHidrogramas);
        // Reads the file as consecutive 4-byte floats; memcpy avoids reading a float from an
        // address that may not be aligned. A remainder of under 4 bytes is not looked at.
        for (std::size_t b = 0; b + 4 <= hid.size(); b += 4) {
            std::uint32_t bits = 0;
            std::memcpy(&bits, hid.data() + b, 4);
            ASSERT_TRUE(std::isfinite(std::bit_cast<float>(bits)))
                << "caso " << caso << " registro " << b / 4;
        }
        // Results and adopted data are checked only in completed calculations: a case that stops
        // may still hold the NaN it was given as input.
        if (r.error != 0) continue;
        for (const auto* m : MatricesResultados(x.p))
            for (const Valor& v : *m)
                ASSERT_TRUE(Finito(v)) << "caso " << caso;
        for (const auto* m : {&x.p.Tamano, &x.p.Pendiente, &x.p.Manning, &x.p.Duraciones})
            for (const Valor& v : *m)
                ASSERT_TRUE(Finito(v)) << "caso " << caso;
    }
    if (std::getenv("ZUV_CASOS"))
        for (const auto& [c, k] : codigos)
            std::fprintf(stderr, "código %d: %d\n", c, k);
    // Los casos llegan a cálculos completos y a los que paran.
    EXPECT_GT(codigos[0], 10);
    // Without these minimums the test could pass with cases that nearly all stop early and check
    // little.
    EXPECT_GT(codigos[ErrorValorNoNumerico], 10);
}

} // namespace
} // namespace zuv
