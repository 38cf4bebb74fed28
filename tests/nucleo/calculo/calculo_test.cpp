/*
 * Runs the full calculation on small networks and checks what it leaves behind: the error code,
 * the log, the lines sent to the window, the project's result fields and the files on disk. The
 * usual path is to build a Proyecto with RedDe, hand it to an EjecucionDePrueba, call
 * EjecutaCalculo and then read x.p and x.Registro(). Inputs, leftover files, catalogue changes and
 * the interrupting hook must be in place before that call. Branch arrays count from 1, so branch k
 * sits at index k and slot 0 is padding.
 */
#include <gtest/gtest.h>

#include <algorithm>

#include "nucleo/calculo/calculo.h"
#include "nucleo/calculo/errores.h"
#include "nucleo/calculo/hidrogramas.h"
#include "tests/nucleo/calculo/ayuda_calculo.h"

namespace zuv {
namespace {

using pruebas::Contenido;
using pruebas::EjecucionDePrueba;
using pruebas::RedDe;

// Dos ramales de cabecera que se juntan en 3 y siguen hasta 4, con cuencas y aguas negras.
Proyecto Union() {
    // Branches are numbered by their position in this list, so 3-4 is branch 3. Branches 1 and 2
    // keep the 100 m that RedDe gives, which makes the longest route to the end of branch 3 100 +
    // 250 = 350 m.
    Proyecto p = RedDe({{1, 3}, {2, 3}, {3, 4}});
    const float superficies[] = {0, 2.0f, 1.5f, 0.5f};
    for (std::size_t i = 1; i <= 3; ++i) {
        p.Superficie[i] = Valor(superficies[i]);
        p.Tiempo[i] = Valor(8.0f);
        p.CaudalD[i] = Valor(0.002f);
    }
    p.Longitud[3] = Valor(250.0f);
    p.Tamano[3] = Valor(0.6f); // fijo
    p.Pendiente[3] = Valor(0.8f);
    return p;
}

// rfind with start position 0 can only match at the very beginning, so this counts lines that
// start with prefijo; the same text further along a line does not count.
std::size_t Cuenta(const std::vector<std::string>& l, const std::string& prefijo) {
    return static_cast<std::size_t>(
        std::count_if(l.begin(), l.end(), [&](const std::string& s) { return s.rfind(prefijo, 0) == 0; }));
}

TEST(Calculo, RegistroDeUnCalculoCompleto) {
    EjecucionDePrueba x(Union());
    const ResultadoCalculo r = EjecutaCalculo(*x.e);
    EXPECT_EQ(r.error, SinError);
    const auto registro = x.Registro();
    const Proyecto& p = x.p;
    ASSERT_GT(p.NumDuraciones, 1);
    EXPECT_EQ(registro.front(), "-- Verifica topologia de la red:");
    EXPECT_EQ(Cuenta(registro, "Duración lluvia (min):"), static_cast<std::size_t>(p.NumDuraciones));
    // Tras la verificación, la sección de pluviales; al final el resumen y el tiempo.
    const auto pluviales = std::find(registro.begin(), registro.end(), "-- Cálculo caudales pluviales:");
    ASSERT_NE(pluviales, registro.end());
    EXPECT_EQ(*(pluviales - 1), "");
    EXPECT_EQ((pluviales + 1)->rfind("Duración lluvia (min):  10.0     Intensidad de la lluvia (l/s ha):", 0),
              0u);
    const auto resumen = std::find(registro.begin(), registro.end(), "RESUMEN RESULTADOS");
    ASSERT_NE(resumen, registro.end());
    EXPECT_EQ(*(resumen - 1), "");
    EXPECT_EQ(*(resumen + 1), "Ramal     Capacidad      Qmax   DllQmax     tQmax");
    EXPECT_EQ((resumen + 2)->substr(0, 12), "       (1-3)");
    EXPECT_EQ((resumen + 4)->substr(0, 12), "       (3-4)");
    // Eight lines from the title to the end: title, column header, three branch rows, blank,
    // process time and closing line.
    EXPECT_EQ(registro.end() - resumen, 8);
    EXPECT_EQ(*(registro.end() - 3), "");
    EXPECT_EQ((registro.end() - 2)->rfind("Tiempo de proceso (s): ", 0), 0u);
    EXPECT_EQ(registro.back(), "CALCULO COMPLETO");
    // La ventana recibe la línea del tiempo pero no las que son sólo del registro.
    EXPECT_EQ(x.avisador.lineas.back().rfind("Tiempo de proceso (s):", 0), 0u);
    EXPECT_EQ(Cuenta(x.avisador.lineas, "-- Verifica topologia"), 0u);
    EXPECT_EQ(Cuenta(x.avisador.lineas, "CALCULO COMPLETO"), 0u);

    // hKal is Verdadero after a topology failure too (see ErrorDeTopologiaYCierre); hKalTot and
    // wKalOK are the ones that tell a complete run from a stopped one.
    EXPECT_EQ(p.hKal, Verdadero);
    EXPECT_EQ(p.hKalTot, Verdadero);
    EXPECT_EQ(p.wKalOK, Verdadero);
    EXPECT_EQ(p.wSave, Falso);
    EXPECT_FALSE(x.e->registro.Abierto());
    EXPECT_FALSE(x.e->hidrogramas.Abierto());
}

TEST(Calculo, ResultadosAcumuladosYPeorHidrograma) {
    EjecucionDePrueba x(Union());
    ASSERT_EQ(EjecutaCalculo(*x.e).error, SinError);
    const Proyecto& p = x.p;
    EXPECT_EQ(p.SuperficieAcumulada[3], Valor(2.0f + 1.5f + 0.5f));
    // The expected value repeats the additions in 32-bit floats so that its rounding matches the
    // accumulated one; a literal 0.006f could differ in the last bit.
    EXPECT_EQ(p.CaudalDomesticas[3], Valor(0.002f + 0.002f + 0.002f));
    EXPECT_EQ(p.LongitudRecorrido[3], Valor(350.0f));
    EXPECT_EQ(p.CoefDesigualReparto[3], Valor(std::int16_t{1}));
    EXPECT_EQ(p.PuntosHidrograma, (std::vector<std::int16_t>{0, 4, 4, 12}));
    for (std::size_t k = 1; k <= 3; ++k) {
        // Peor duración: una de la serie; su punta, la del caudal de proyecto sin las negras.
        const float D = p.DuracionLluvia[k].ComoSimple();
        // Duraciones keeps an unused slot 0, so the search starts one past it; otherwise the
        // padding could count as a match.
        EXPECT_TRUE(std::find(p.Duraciones.begin() + 1, p.Duraciones.end(), Valor(D)) != p.Duraciones.end());
        EXPECT_EQ(p.CaudalMaxima[k],
                  Valor(p.CaudalPluvialMaximo[k].ComoSimple() + p.CaudalNegrasMedio[k].ComoSimple()));
        EXPECT_EQ(p.TiempoPico[k].Tipo(), TipoValor::Simple);
        EXPECT_EQ(p.Capacidad[k].Tipo(), TipoValor::Doble);
        EXPECT_GT(p.Capacidad[k].Numero(), p.CaudalMaxima[k].Numero()) << k;
    }
    // El fichero de hidrogramas: cada ramal 4·12 registros, el último acaba con su peor hidrograma.
    const std::string hid = Contenido(p.FicheroHidrogramas);
    // 96 + 24 + 24 = 144 records of 4 bytes, 576 bytes in all, or 48 records for each of the three
    // branches.
    EXPECT_EQ(hid.size(), 4u * (2 * 4 * 12 + 2 * 12 + 2 * 12));
}

TEST(Calculo, SinSuperficieNoHayLluvias) {
    Proyecto p = RedDe({{1, 2}, {2, 3}});
    p.CaudalD[1] = Valor(0.01f);
    EjecucionDePrueba x(std::move(p));
    ASSERT_EQ(EjecutaCalculo(*x.e).error, SinError);
    // With no durations the rain loop has nothing to go through, so the per-branch maxima are not
    // written and stay empty rather than zero.
    EXPECT_EQ(x.p.NumDuraciones, 0);
    const auto registro = x.Registro();
    EXPECT_EQ(Cuenta(registro, "Duración lluvia"), 0u);
    for (std::size_t k = 1; k <= 2; ++k) {
        EXPECT_TRUE(x.p.CaudalMaxima[k].EsVacio());
        EXPECT_TRUE(x.p.TiempoPico[k].EsVacio());
    }
    const auto resumen = std::find(registro.begin(), registro.end(), "RESUMEN RESULTADOS");
    ASSERT_NE(resumen, registro.end());
    // The first 22 characters hold the branch (12) and its capacity (10); the three columns after
    // them show the empty maxima printed as zeros.
    EXPECT_EQ((resumen + 2)->substr(22), "     0.000      0.00      0.00");
    // El fichero de hidrogramas se crea aunque quede vacío.
    EXPECT_TRUE(ExisteFichero(x.p.FicheroHidrogramas));
    EXPECT_EQ(Contenido(x.p.FicheroHidrogramas), "");
}

TEST(Calculo, LongitudNulaSoloAvisa) {
    Proyecto p = RedDe({{1, 2}});
    p.Longitud[1] = Valor(std::int16_t{0});
    p.Superficie[1] = Valor(1.0f);
    EjecucionDePrueba x(std::move(p));
    ASSERT_EQ(EjecutaCalculo(*x.e).error, SinError);
    const auto registro = x.Registro();
    const auto ojo = std::find(registro.begin(), registro.end(), "OJO: La longitud de la red es nula");
    ASSERT_NE(ojo, registro.end());
    // The run carries on right after the warning: here the heading follows it directly, while in
    // the complete run of Union() a blank line comes before.
    EXPECT_EQ(*(ojo + 1), "-- Cálculo caudales pluviales:");
    // Sin recorrido no hay traslado: la punta del único ramal es la de su cuenca.
    EXPECT_EQ(x.p.TiempoPico[1], Valor(10.0f));
}

TEST(Calculo, RamalDeCabeceraSinCuenca) {
    // 1 -> 2 sin cuenca, 2 -> 3 con ella: el primero sólo se traslada, el segundo no cambia.
    Proyecto p = RedDe({{1, 2}, {2, 3}});
    p.Superficie[2] = Valor(1.0f);
    p.Tamano[1] = p.Tamano[2] = Valor(0.4f);
    p.Pendiente[1] = p.Pendiente[2] = Valor(1.0f);
    EjecucionDePrueba x(std::move(p));
    ASSERT_EQ(EjecutaCalculo(*x.e).error, SinError);
    EXPECT_EQ(x.p.CaudalPluvialMaximo[1], Valor(0.0f));
    // El tiempo de la punta es el de recorrido: 100 m a la velocidad de un caudal nulo (0,0001 m/s).
    EXPECT_FLOAT_EQ(x.p.TiempoPico[1].ComoSimple(), static_cast<float>(100.0 / 0.0001 / 60.0));
    // The same branch with its basin, alone. It joins nodes 2 and 3 but is the first in its list,
    // so its data go at index 1, against index 2 in x.
    Proyecto solo = RedDe({{2, 3}});
    solo.Superficie[1] = Valor(1.0f);
    solo.Tamano[1] = Valor(0.4f);
    solo.Pendiente[1] = Valor(1.0f);
    EjecucionDePrueba y(std::move(solo));
    ASSERT_EQ(EjecutaCalculo(*y.e).error, SinError);
    EXPECT_EQ(x.p.CaudalPluvialMaximo[2], y.p.CaudalPluvialMaximo[1]);
}

TEST(Calculo, AIgualPuntaGanaLaDuracionPosterior) {
    // Curvas planas: la misma intensidad en todas las duraciones y una cuenca rápida.
    Proyecto p = RedDe({{1, 2}});
    // With K3 at zero and the same K1 in both curves, no duration rains harder than another, so
    // only the tie rule picks the winner.
    p.K3Cortas = p.K3Largas = 0.0f;
    p.K1Cortas = p.K1Largas = 100.0f;
    p.Superficie[1] = Valor(1.0f);
    p.Tiempo[1] = Valor(1.0f);
    p.Longitud[1] = Valor(3000.0f);
    EjecucionDePrueba x(std::move(p));
    ASSERT_EQ(EjecutaCalculo(*x.e).error, SinError);
    ASSERT_GT(x.p.NumDuraciones, 2);
    EXPECT_EQ(x.p.DuracionLluvia[1], x.p.Duraciones[static_cast<std::size_t>(x.p.NumDuraciones)]);
}

TEST(Calculo, ErrorDeTopologiaYCierre) {
    EjecucionDePrueba x(RedDe({}));
    // Restos de un cálculo anterior que no deben quedar junto a las matrices nuevas.
    x.p.NumDuraciones = 3;
    // Slot 0 plus three durations; after the run only slot 0 may remain, hence the expected size
    // of 1.
    x.p.Duraciones.assign(4, Valor(10.0f));
    x.p.MaxPuntosHidrograma = 12;
    // Un fichero de hidrogramas anterior no se toca: el cálculo para antes de abrirlo.
    {
        std::FILE* f = std::fopen(x.p.FicheroHidrogramas.c_str(), "wb");
        std::fputs("anterior", f);
        std::fclose(f);
    }
    const ResultadoCalculo r = EjecutaCalculo(*x.e);
    EXPECT_EQ(r.error, ErrorSinRamales);
    EXPECT_EQ(x.Registro(), (std::vector<std::string>{
                                "-- Verifica topologia de la red:", "No se han definido ramales en la red",
                                "PROCESO INTERRUMPIDO", "ERROR: nº 3"}));
    EXPECT_EQ(Contenido(x.p.FicheroHidrogramas), "anterior");
    EXPECT_EQ(x.p.NumDuraciones, 0);
    EXPECT_EQ(x.p.Duraciones.size(), 1u);
    EXPECT_EQ(x.p.MaxPuntosHidrograma, 0);
    EXPECT_EQ(x.p.hKal, Verdadero);
    EXPECT_EQ(x.p.hKalTot, Falso);
    EXPECT_EQ(x.p.wKalOK, Falso);
}

TEST(Calculo, InterrupcionEnElBucleDeLluvias) {
    EjecucionDePrueba x(Union());
    {
        std::FILE* f = std::fopen(x.p.FicheroResultados.c_str(), "wb");
        std::fputs("informe anterior", f);
        std::fclose(f);
    }
    int duraciones = 0;
    // The && stops at other lines, so the counter rises only on duration lines and the hook
    // returns true at the second one. It holds duraciones by reference, which therefore has to
    // outlive the run.
    x.avisador.interrumpeEn = [&](const std::string& l) {
        return l.rfind("Duración lluvia", 0) == 0 && ++duraciones == 2;
    };
    const ResultadoCalculo r = EjecutaCalculo(*x.e);
    EXPECT_EQ(r.error, ErrorInterrumpido);
    const auto registro = x.Registro();
    // size() is unsigned: with fewer than three lines, size() - 3 would wrap round to a huge
    // index.
    ASSERT_GE(registro.size(), 3u);
    EXPECT_EQ(registro[registro.size() - 3].rfind("Duración lluvia", 0), 0u);
    EXPECT_EQ(registro[registro.size() - 2], "PROCESO INTERRUMPIDO");
    EXPECT_EQ(registro.back(), "ERROR: nº 100");
    EXPECT_EQ(Contenido(x.p.FicheroResultados), "informe anterior");
    EXPECT_EQ(x.p.hKalTot, Falso);
    EXPECT_EQ(x.p.wKalOK, Falso);
    EXPECT_FALSE(x.e->hidrogramas.Abierto());
}

TEST(Calculo, InterrupcionEnLaVerificacionAbreElAlmacen) {
    EjecucionDePrueba x(Union());
    x.avisador.interrumpeEn = [](const std::string& l) { return l == "-- Verifica datos cuencas:"; };
    EXPECT_EQ(EjecutaCalculo(*x.e).error, ErrorInterrumpido);
    // Unlike the topology failure, a stop at this heading leaves a hydrograph file behind.
    EXPECT_TRUE(ExisteFichero(x.p.FicheroHidrogramas));
    EXPECT_EQ(x.Registro().back(), "ERROR: nº 100");
}

TEST(Calculo, CatalogoDanadoParaEnOrden) {
    EjecucionDePrueba x(Union());
    x.db->Ejecuta("DROP TABLE [Vector Areas]");
    const ResultadoCalculo r = EjecutaCalculo(*x.e);
    EXPECT_EQ(r.error, ErrorCatalogo);
    const auto registro = x.Registro();
    ASSERT_GE(registro.size(), 3u);
    EXPECT_NE(registro[registro.size() - 3].find("Catalogo.mdb"), std::string::npos);
    EXPECT_EQ(registro.back(), "ERROR: nº 11");
    EXPECT_FALSE(x.e->hidrogramas.Abierto());
}

TEST(Calculo, TextoDelAvisoDeResultadosIncorrectos) {
    EXPECT_EQ(TextoResultadosIncorrectos({0, 0, 0}), "");
    EXPECT_EQ(TextoResultadosIncorrectos({0, 2, 0}),
              "Existen secciones que no han podido dimensionarse correctamente");
    // The third figure is printed in the text; the second only matters for being above zero, as 2
    // and 1 give the same sentence. The \r goes in front of the capacity sentence even when it
    // stands alone.
    EXPECT_EQ(TextoResultadosIncorrectos({0, 0, 3}), "\rEn 3 ramales el caudal máximo supera su capacidad.");
    EXPECT_EQ(TextoResultadosIncorrectos({0, 1, 1}),
              "Existen secciones que no han podido dimensionarse correctamente\rEn 1 ramales el caudal "
              "máximo supera su capacidad.");
}

} // namespace
} // namespace zuv
