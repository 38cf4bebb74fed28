/*
 * Runs VerificaDatos over small networks and checks how it validates, replaces or rejects input
 * data. RedDe builds a project with valid data, a test spoils some fields and moves it into an
 * EjecucionDePrueba, and the outcome is read back from the same object: adopted values in x.p, log
 * lines in Registro() and window lines in avisador.lineas. Expected messages are literal text, so
 * wording, spacing and order are part of what is tested. Most tests stop after the verification;
 * the one on blanks runs the whole calculation, because it also compares results.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <bit>
#include <cmath>
#include <functional>
#include <limits>

#include "nucleo/calculo/calculo.h"
#include "nucleo/calculo/errores.h"
#include "nucleo/calculo/verifica.h"
#include "tests/nucleo/calculo/ayuda_calculo.h"

namespace zuv {
namespace {

using pruebas::EjecucionDePrueba;
using pruebas::RedDe;

// Tail of the messages that refer to a branch, appended to the literals below. The leading spaces
// belong to the expected text, so changing them breaks the comparisons.
const std::string E12 = "       (1-2)";
const std::string E23 = "       (2-3)";

// Spoils data in the sections checked before the rain data and compares the complete log, so a
// missing, extra or reordered line fails. Branch data are indexed from 1: branch 1 is 1-2 and
// branch 2 is 2-3.
TEST(VerificaDatos, RegistroCompletoDeUnaRedConFaltas) {
    Proyecto p = RedDe({{1, 2}, {2, 3}});
    p.TamanoMinimo = 0.05f;     // se aplica: se anota
    p.PendienteMinima = 0.001f; // no se aplica: se cambia sin anotarlo
    p.CoefPuntaIndustriales = 0.5f;
    p.Nombre[1] = TextoFijo("marco", 50); // no existe "MARCO"
    // Two faults meet in branch 1: the unknown section becomes C first, and then 0.35 is adjusted
    // to 0.4 for that section. The size message names C, which shows the order of the two steps.
    p.Tamano[1] = Valor(0.35f);
    p.Manning[1] = Valor(-0.02f);
    // Close to 0.4 but left as typed: no message is expected, the value stays 0.405 and the size
    // stays fixed.
    p.Tamano[2] = Valor(0.405);
    p.Pendiente[2] = Valor(7.0f);
    // A zero Manning coefficient is replaced by 0.013 silently, whereas the negative one of branch
    // 1 is replaced with a message. That is why the expected log has a Manning line for 1-2 and
    // none for 2-3.
    p.Manning[2] = Valor(std::int16_t{0});
    p.Superficie[2] = Valor(-1.0f);
    p.CLC[2] = Valor(1.2f);
    // Unlike Manning, a zero here is reported: the log must say that .9 is adopted. The zero time
    // below is likewise reported, as 5 min.
    p.CLL[2] = Valor(std::int16_t{0});
    p.Tiempo[2] = Valor(std::int16_t{0});
    p.CaudalD[2] = Valor(-0.001f);
    p.CaudalI[2] = Valor(-0.1);
    EjecucionDePrueba x(std::move(p));
    // Starts at a value that differs from the expected code, so the check also proves that
    // VerificaDatos writes its output argument.
    std::int16_t error = -1;
    VerificaDatos(*x.e, error);
    EXPECT_EQ(error, SinError);

    // Sections come in a fixed order, each opened by its heading and closed by an empty line.
    // Numbers below one are written without the leading zero, such as .4 for 0.4.
    const std::vector<std::string> registro = {
        "",
        "-- Verifica criterios:",
        "Adopta tamaño mínimo (m): .4",
        "",
        "-- Verifica coeficientes de punta:",
        "Adopta como coeficiente de punta aguas domésticas valor variable según caudal circulante",
        "Adopta como coeficiente de punta aguas industriales 1",
        "",
        "-- Verifica datos ramales:",
        "Adopta C como tipo de sección para el ramal" + E12,
        "Adopta  .4 m como tamaño para la sección C del ramal" + E12,
        "Adopta  .013 como coeficiente de Manning para el ramal" + E12,
        "Adopta  1.5 % como pendiente para el ramal" + E23,
        "",
        "-- Verifica datos cuencas:",
        "Adopta 0 como superficie de la cuenca del ramal" + E23,
        "Adopta .7 como coef. escorrentia lluvias cortas de la cuenca del ramal" + E23,
        "Adopta .9 como coef. escorrentia lluvias largas de la cuenca del ramal" + E23,
        "Adopta 5 min como tiempo de escorrentia superficial de la cuenca del ramal" + E23,
        "Adopta 0 como caudal aguas negras domesticas de la cuenca del ramal" + E23,
        "Adopta 0 como caudal aguas negras industriales de la cuenca del ramal" + E23,
        "",
        "-- Verifica datos lluvia:",
        // Con los datos usuales las dos curvas no casan a 120 min.
        "OJO: Las curvas de intensidad de lluvia de corta y de larga duración",
        "     no son congruentes para una lluvia de duración 120 min:",
        "     La intensidad para D=120 min en curva lluvia corta (l/s.ha):    33.7",
        "     La intensidad para D=120 min en curva lluvia larga (l/s.ha):    56.9",
        "",
    };
    EXPECT_EQ(x.Registro(), registro);
    std::vector<std::string> ventana = registro;
    // The window differs from the log in one line only: the rain heading has two spaces after the
    // dashes. Index 22 is its position in the list above, so adding or removing an earlier
    // expected line means moving this index too.
    ventana[22] = "--  Verifica datos lluvia:";
    EXPECT_EQ(x.avisador.lineas, ventana);

    // The project was moved into x, so the adopted values have to be read from x.p and not from p.
    const Proyecto& q = x.p;
    EXPECT_EQ(q.Nombre[1], TextoFijo("C", 50));
    EXPECT_EQ(q.Tamano[1], Valor(0.4f));
    EXPECT_EQ(q.Tamano[2], Valor(0.405));
    // Element 0 belongs to no branch and stays 0. Branch 1 is 1 (free to be sized) because 0.35
    // was changed to 0.4; branch 2 is 0 because 0.405 was kept.
    EXPECT_EQ(q.DimensionarTamano, (std::vector<std::int16_t>{0, 1, 0}));
    EXPECT_EQ(q.Pendiente[1], Valor(0.5f));
    EXPECT_EQ(q.Pendiente[2], Valor(1.5f));
    // Both slopes end up free, but by different routes: branch 1 takes 0.5 without a line in the
    // log, while the 7 % of branch 2 is replaced by 1.5 with a message.
    EXPECT_EQ(q.DimensionarPendiente, (std::vector<std::int16_t>{0, 1, 1}));
    EXPECT_EQ(q.Manning[1], Valor(0.013f));
    EXPECT_EQ(q.Manning[2], Valor(0.013f));
    EXPECT_EQ(q.Superficie[2], Valor(std::int16_t{0}));
    EXPECT_EQ(q.CLC[2], Valor(0.7f));
    EXPECT_EQ(q.Tiempo[2], Valor(5.0f));
    EXPECT_EQ(q.CaudalI[2], Valor(std::int16_t{0}));
    EXPECT_EQ(q.TamanoMinimo, 0.4f);
    EXPECT_EQ(q.PendienteMinima, 0.01f);
    EXPECT_EQ(q.CoefPuntaIndustriales, 1.0f);
    EXPECT_EQ(q.NumCriteriosAplicables, 10);
}

// Checks the project's own default values, which are repaired before they can serve as
// replacements for other data. A bad default is not an error: the code stays SinError even when
// the Manning default is NaN.
TEST(VerificaDatos, ValoresPorDefectoFueraDeRango) {
    struct Caso {
        // The rows put a value on an accepted limit and others beyond it. For example, a CLL of
        // 0.1 is kept while 0.09 and 1.01 become 0.9, and a slope of 10 is kept while 11 and 0.01
        // become 0.6. NaN needs its own row because comparisons such as less-than or greater-than
        // are false for it, so a plain range test written that way would let it through.
        float manning, clc, cll, tiempo, pendiente, tamano;
        // These two may hold text, an empty value or a null instead of a number. The text "-0.1"
        // is read as a number in range and kept as it is; the exponents 0 and 0.2 become -0.2, and
        // an empty or null surface becomes 2500.
        Valor exponente, superficie;
        const char* seccion;
        // Applies to the whole row: either all nine defaults are replaced or all nine are kept. A
        // row that mixes both outcomes would not fit the checks below.
        bool cambian;
    };
    // En el borde se conservan; un poco fuera (o sin número) se sustituyen.
    const Caso casos[] = {
        {0.001f, 0.05f, 0.1f, 0.0001f, 10.0f, 4.0f, Valor("-0.1"), Valor(0.5f), "O", false},
        {0.0009f, 0.04f, 1.01f, 0.0f, 0.01f, 4.01f, Valor(std::int16_t{0}), Valor(), "c", true},
        {std::numeric_limits<float>::quiet_NaN(), 1.5f, 0.09f, -1.0f, 11.0f, 0.09f, Valor(0.2), Valor::Nulo(),
         "", true},
    };
    for (const Caso& c : casos) {
        Proyecto p = RedDe({{1, 2}});
        p.ManningDefecto = c.manning;
        p.CLCDefecto = c.clc;
        p.CLLDefecto = c.cll;
        p.TiempoDefecto = c.tiempo;
        p.PendienteDefecto = c.pendiente;
        p.TamanoDefecto = c.tamano;
        p.ExponenteDefecto = c.exponente;
        p.SuperficieMinimaDefecto = c.superficie;
        p.SeccionDefecto = TextoFijo(c.seccion, 50);
        EjecucionDePrueba x(std::move(p));
        std::int16_t error = -1;
        VerificaDatos(*x.e, error);
        EXPECT_EQ(error, SinError);
        const Proyecto& q = x.p;
        if (c.cambian) {
            // The replacements are fixed values, the same for both rows that change, whichever
            // side of the range the bad value was on.
            EXPECT_EQ(q.ManningDefecto, 0.013f);
            EXPECT_EQ(q.CLCDefecto, 0.7f);
            EXPECT_EQ(q.CLLDefecto, 0.9f);
            EXPECT_EQ(q.TiempoDefecto, 5.0f);
            EXPECT_EQ(q.PendienteDefecto, 0.6f);
            EXPECT_EQ(q.TamanoDefecto, 0.4f);
            EXPECT_EQ(q.ExponenteDefecto, Valor(-0.2));
            EXPECT_EQ(q.SuperficieMinimaDefecto, Valor(std::int16_t{2500}));
            EXPECT_EQ(q.SeccionDefecto, TextoFijo("C", 50));
        } else {
            // Exact comparison on purpose: a value within range must come back untouched, not
            // rounded or converted.
            EXPECT_EQ(q.ManningDefecto, c.manning);
            EXPECT_EQ(q.CLCDefecto, c.clc);
            EXPECT_EQ(q.CLLDefecto, c.cll);
            EXPECT_EQ(q.TiempoDefecto, c.tiempo);
            EXPECT_EQ(q.PendienteDefecto, c.pendiente);
            EXPECT_EQ(q.TamanoDefecto, c.tamano);
            EXPECT_EQ(q.ExponenteDefecto, c.exponente);
            EXPECT_EQ(q.SuperficieMinimaDefecto, c.superficie);
            // The expected section is written out instead of taken from the row, so another row
            // with cambian set to false would also have to use "O".
            EXPECT_EQ(q.SeccionDefecto, TextoFijo("O", 50));
        }
    }
}

// One branch as typed, followed by what the verification must leave in it.
struct CasoRamal {
    // Also becomes the visible name of the test instance, so it must be unique in the list and
    // contain only characters that GoogleTest accepts in names.
    const char* nombre;
    const char* seccion;
    Valor tamano, pendiente, manning;
    // Resultado.
    const char* seccionFinal;
    Valor tamanoFinal;
    // 1 if the size is left free for the later sizing, 0 if it is fixed; librePendiente does the
    // same for the slope. A typed value that had to be changed becomes free, since it is no longer
    // the user's choice.
    std::int16_t libreTamano;
    Valor pendienteFinal;
    std::int16_t librePendiente;
    // The exact lines of the branch section, in order. An empty list demands silence, which is how
    // the cases with silent replacements are told from those with reported ones.
    std::vector<std::string> mensajes;
    // Last and with an initial value so that the rows can leave it out; only
    // PendienteNegativaSinMinima passes 0. A member added after it would force that value to be
    // written in rows that set the new one.
    std::int16_t aplicaMinima = 1; // criterio de pendiente mínima (0,02 %)
};

class DatosDeRamal : public ::testing::TestWithParam<CasoRamal> {};

// Builds a network with a single branch, so the lines of the branch section can only come from the
// case under test.
TEST_P(DatosDeRamal, TamanoPendienteYManning) {
    const CasoRamal& c = GetParam();
    Proyecto p = RedDe({{1, 2}});
    p.Nombre[1] = TextoFijo(c.seccion, 50);
    p.Tamano[1] = c.tamano;
    p.Pendiente[1] = c.pendiente;
    p.Manning[1] = c.manning;
    // Switches the minimum slope criterion on or off. With it on, a slope of -1 is raised to the
    // minimum of 0.02; with it off, the same -1 falls back to the default of 0.5.
    p.Aplica[1] = c.aplicaMinima;
    p.PendienteMinima = 0.02f;
    EjecucionDePrueba x(std::move(p));
    std::int16_t error = -1;
    VerificaDatos(*x.e, error);
    EXPECT_EQ(error, SinError);
    const auto& l = x.avisador.lineas;
    // Cuts out the lines between the branch heading and the next empty line, so messages from
    // other sections, such as the rain notice, do not affect the case.
    const auto desde = std::find(l.begin(), l.end(), "-- Verifica datos ramales:") + 1;
    const auto hasta = std::find(desde, l.end(), "");
    EXPECT_EQ(std::vector<std::string>(desde, hasta), c.mensajes);
    EXPECT_EQ(x.p.Nombre[1], TextoFijo(c.seccionFinal, 50));
    EXPECT_EQ(x.p.Tamano[1], c.tamanoFinal);
    EXPECT_EQ(x.p.DimensionarTamano[1], c.libreTamano);
    EXPECT_EQ(x.p.Pendiente[1], c.pendienteFinal);
    EXPECT_EQ(x.p.DimensionarPendiente[1], c.librePendiente);
}

// A valid coefficient shared by the cases that are not about Manning, so that no Manning line
// appears in their messages.
const Valor m013(0.013f);
INSTANTIATE_TEST_SUITE_P(
    Casos, DatosDeRamal,
    ::testing::Values(CasoRamal{"CircularASerie",
                                "C",
                                Valor(0.35f),
                                Valor(1.0f),
                                m013,
                                "C",
                                Valor(0.4f),
                                1,
                                Valor(1.0f),
                                0,
                                {"Adopta  .4 m como tamaño para la sección C del ramal" + E12}},
                      CasoRamal{"CircularCasiDeSerie",
                                "C",
                                Valor(0.405),
                                Valor(1.0f),
                                m013,
                                "C",
                                Valor(0.405),
                                0,
                                Valor(1.0f),
                                0,
                                {}},
                      CasoRamal{"MayorQueLaSerie",
                                "C",
                                Valor(3.5f),
                                Valor(1.0f),
                                m013,
                                "C",
                                Valor(0.0f),
                                1,
                                Valor(1.0f),
                                0,
                                {"Adopta  0 m como tamaño para la sección C del ramal" + E12}},
                      CasoRamal{"OvoideLibre",
                                "O",
                                Valor(std::int16_t{0}),
                                Valor(1.0f),
                                m013,
                                "O",
                                Valor(0.9f),
                                1,
                                Valor(1.0f),
                                0,
                                {"Adopta  .9 m como tamaño para la sección O del ramal" + E12}},
                      // Otra sección: su altura total (galería de 2 m con cuna de 0,5 + 0,5), libre si era 0.
                      CasoRamal{"GaleriaLibre",
                                "galeria",
                                Valor(std::int16_t{0}),
                                Valor(1.0f),
                                m013,
                                "GALERIA",
                                Valor(3.0),
                                1,
                                Valor(1.0f),
                                0,
                                {"Adopta  3 m como tamaño para la sección GALERIA del ramal" + E12}},
                      CasoRamal{"MarcoFijo",
                                "Marco 2x2",
                                Valor(2.0),
                                Valor(1.0f),
                                m013,
                                "MARCO 2X2",
                                Valor(2.0),
                                0,
                                Valor(1.0f),
                                0,
                                {}},
                      CasoRamal{"PendienteLibre",
                                "C",
                                Valor(0.4f),
                                Valor(std::int16_t{0}),
                                m013,
                                "C",
                                Valor(0.4f),
                                0,
                                Valor(0.5f),
                                1,
                                {}},
                      CasoRamal{"PendienteBajoLaMinima",
                                "C",
                                Valor(0.4f),
                                Valor(0.01),
                                m013,
                                "C",
                                Valor(0.4f),
                                0,
                                Valor(0.02f),
                                1,
                                {"Adopta  .02 % como pendiente para el ramal" + E12}},
                      // Con el criterio de la mínima, una pendiente negativa es una más por debajo.
                      CasoRamal{"PendienteNegativaConMinima",
                                "C",
                                Valor(0.4f),
                                Valor(-1.0f),
                                m013,
                                "C",
                                Valor(0.4f),
                                0,
                                Valor(0.02f),
                                1,
                                {"Adopta  .02 % como pendiente para el ramal" + E12}},
                      // Sin él quedaría negativa: se toma la de por defecto y queda libre.
                      CasoRamal{"PendienteNegativaSinMinima",
                                "C",
                                Valor(0.4f),
                                Valor(-1.0f),
                                m013,
                                "C",
                                Valor(0.4f),
                                0,
                                Valor(0.5f),
                                1,
                                {"Adopta  .5 % como pendiente para el ramal" + E12},
                                0},
                      CasoRamal{"ManningNegativo",
                                "C",
                                Valor(0.4f),
                                Valor(1.0f),
                                Valor(-0.1),
                                "C",
                                Valor(0.4f),
                                0,
                                Valor(1.0f),
                                0,
                                {"Adopta  .013 como coeficiente de Manning para el ramal" + E12}}),
    [](const auto& info) { return std::string(info.param.nombre); });

struct CasoLluvia {
    const char* nombre;
    // Applied to a project that is otherwise valid, so the outcome of a case is due only to the
    // fields changed here.
    std::function<void(Proyecto&)> cambia;
    std::int16_t error;
    // Compared with the end of the log only. When a list starts at the rain heading and goes
    // straight on to the empty line, it proves that the rain section wrote nothing.
    std::vector<std::string> ultimas; // las últimas líneas del registro
};

class DatosDeLluvia : public ::testing::TestWithParam<CasoLluvia> {};

// Checks the returned code and the end of the log for one change in the rain data.
TEST_P(DatosDeLluvia, CodigosYMensajes) {
    const CasoLluvia& c = GetParam();
    Proyecto p = RedDe({{1, 2}});
    // Curvas congruentes a 120 min para que el aviso no tape lo que se mira.
    p.K1Largas = 57.0f; // 33,7 l/s·ha a 120 min, como la de cortas
    // Runs after the curves are made to agree, so a case can still override K1Largas, as
    // SinCongruenciaEn120 does.
    c.cambia(p);
    EjecucionDePrueba x(std::move(p));
    std::int16_t error = -1;
    VerificaDatos(*x.e, error);
    EXPECT_EQ(error, c.error);
    const auto registro = x.Registro();
    // Must stop the test when it fails: the subtraction below would otherwise step back past the
    // beginning of the log.
    ASSERT_GE(registro.size(), c.ultimas.size());
    EXPECT_EQ(std::vector<std::string>(registro.end() - static_cast<std::ptrdiff_t>(c.ultimas.size()),
                                       registro.end()),
              c.ultimas);
}

// The closing empty line tells how the section ended. It is missing when a positive exponent or an
// intensity without a real value cuts the check short, and present when the data are accepted or
// when the short curve turns out lower than the long one. The order of the messages in a case is
// also the order of the checks.
INSTANTIATE_TEST_SUITE_P(
    Casos, DatosDeLluvia,
    ::testing::Values(
        CasoLluvia{"Correcta", [](Proyecto&) {}, SinError, {"-- Verifica datos lluvia:", ""}},
        // Tras un exponente positivo no se escribe la línea en blanco del final.
        CasoLluvia{"ExponenteCortas",
                   [](Proyecto& p) { p.K3Cortas = 0.1f; },
                   ErrorExponenteCortas,
                   {"-- Verifica datos lluvia:", "El exponente k3c debe ser negativo. Curva decreciente"}},
        CasoLluvia{"ExponenteLargas",
                   [](Proyecto& p) { p.K3Largas = 0.2f; },
                   ErrorExponenteLargas,
                   {"-- Verifica datos lluvia:", "El exponente k3l debe ser negativo. Curva decreciente"}},
        CasoLluvia{"ExponenteNulo",
                   [](Proyecto& p) {
                       // Zero is accepted; only a positive exponent is rejected. A power of zero
                       // makes the short curve flat at k1, so k1 is set to 34, close to the 33.7
                       // of the long curve at 120 min, to keep the notice about the curves from
                       // appearing.
                       p.K3Cortas = 0.0f;
                       p.K1Cortas = 34.0f;
                   },
                   SinError,
                   {"-- Verifica datos lluvia:", ""}},
        CasoLluvia{"CortasMenores",
                   [](Proyecto& p) { p.K1Cortas = 1.0f; },
                   ErrorIntensidades,
                   {"Las intensidades de lluvias de corta son menores que las de larga duración", ""}},
        CasoLluvia{"Duraciones",
                   [](Proyecto& p) {
                       p.DuracionMinima = -1.0f;
                       // Shows that the maximum is compared with the minimum already adopted.
                       // Against the typed -1, a maximum of 5 would be valid; against the adopted
                       // 8 it is too short and becomes 4320.
                       p.DuracionMaxima = 5.0f;
                       // The default is given as text and is still used as the number 8.
                       p.DuracionMinimaDefecto = Valor("8");
                   },
                   SinError,
                   {"Adopta como duración mínima de lluvia (min): 8",
                    "Adopta como duración máxima de lluvia (min): 4320", ""}},
        // Una duración mínima por defecto negativa daría hidrogramas sin orden: se toman 10 min.
        CasoLluvia{"DuracionPorDefectoNegativa",
                   [](Proyecto& p) {
                       // Above the 4320 limit, so the default is looked up, and being negative it
                       // is refused in its turn.
                       p.DuracionMinima = 5000.0f;
                       p.DuracionMinimaDefecto = Valor(std::int16_t{-5});
                   },
                   SinError,
                   {"Adopta como duración mínima de lluvia (min): 10", ""}},
        CasoLluvia{"Factores",
                   [](Proyecto& p) {
                       p.FactorRetornoCortas = 0.0f;
                       p.FactorRetornoLargas = -2.0f;
                       // Below the 1.01 threshold, so 1.2 is adopted. The two cases that follow
                       // sit on the threshold and just above it, and are kept.
                       p.FactorProgresion = 1.005f;
                       p.SuperficieMinima = 0.0f;
                       p.ExponenteSuperficie = 0.3f;
                       // The default replaces the zero surface above, again from text. The message
                       // must show 3000 and not the 2500 that is adopted when the default itself
                       // is not usable.
                       p.SuperficieMinimaDefecto = Valor("3000");
                   },
                   SinError,
                   {"Adopta como factor por periodo de retorno lluvias cortas: 1",
                    "Adopta como factor por periodo de retorno lluvias largas: 1",
                    "Adopta como factor de progresión de duraciones de lluvia: 1.2",
                    "Adopta como superficie mínima coef. desigual reparto: 3000",
                    "Adopta como exponente superficie para coef. desigual reparto:-.2", ""}},
        // Un factor tecleado como 1,01 (1,00999999 en 32 bits) está en el umbral: se conserva.
        CasoLluvia{"FactorEnElUmbral",
                   [](Proyecto& p) { p.FactorProgresion = 1.01f; },
                   SinError,
                   {"-- Verifica datos lluvia:", ""}},
        CasoLluvia{"FactorSobreElUmbral",
                   [](Proyecto& p) { p.FactorProgresion = 1.0101f; },
                   SinError,
                   {"-- Verifica datos lluvia:", ""}},
        // A 120 min justos no se comparan las curvas aunque no casen.
        CasoLluvia{"SinCongruenciaEn120",
                   [](Proyecto& p) {
                       p.DuracionMinima = 120.0f;
                       // Intensity is proportional to k1: if 57 gives 33.7 at 120 min, 96.4 gives
                       // about 57. The curves clearly disagree, so the absence of the notice is
                       // due to the minimum duration of 120 min and not to matching values.
                       p.K1Largas = 96.4f;
                   },
                   SinError,
                   {"-- Verifica datos lluvia:", ""}},
        // La congruencia a 120 min va antes y se escribe (a 119,99 min la base es positiva); la
        // duración mínima se mira después, en la comprobación de que las curvas decrecen.
        CasoLluvia{"BaseNegativaEnCortas",
                   [](Proyecto& p) { p.K2Cortas = -20.0f; },
                   ErrorIntensidadNoReal,
                   {"     La intensidad para D=120 min en curva lluvia larga (l/s.ha):    33.7",
                    "La curva de intensidad de lluvia no tiene valor real para la duración (min): 10"}},
        // Por encima de 120 min la base es D/60 + k2: 2,00017 - 2,05 no es positiva.
        CasoLluvia{"BaseNegativaJustoTras120",
                   [](Proyecto& p) { p.K2Largas = -2.05f; },
                   ErrorIntensidadNoReal,
                   {"-- Verifica datos lluvia:",
                    "La curva de intensidad de lluvia no tiene valor real para la duración (min): 120.01"}}),
    [](const auto& info) { return std::string(info.param.nombre); });

// The check for unreadable numbers goes through all the data and reports every fault before
// stopping. General data come first, then the branches in order.
TEST(VerificaDatos, ValoresSinNumeroParanSinCambiarNada) {
    // Un texto que no se lee como número o un valor no finito paran el cálculo; un blanco no.
    Proyecto p = RedDe({{1, 2}, {2, 3}});
    p.K2Largas = std::numeric_limits<float>::infinity();
    p.Manning[1] = Valor("abc");
    p.Longitud[2] = Valor(std::numeric_limits<double>::quiet_NaN());
    p.CaudalI[2] = Valor("1,2,3");
    // A blank is not a fault, so it gets no message. It also remains null, because the run stops
    // before blanks are turned into zeros.
    p.CaudalD[2] = Valor::Nulo();
    // This value and the size below would normally be replaced, by 1 and 0.4. They are here to
    // prove that no replacement is made once a number cannot be read.
    p.CoefPuntaIndustriales = 0.5f;
    p.Tamano[1] = Valor(0.35f);
    EjecucionDePrueba x(std::move(p));
    std::int16_t error = -1;
    VerificaDatos(*x.e, error);
    EXPECT_EQ(error, ErrorValorNoNumerico);
    // The whole window is compared: there is no section heading in it, so this check comes before
    // the usual sections begin.
    EXPECT_EQ(x.avisador.lineas,
              (std::vector<std::string>{
                  "Falta el valor numérico del dato: k2 lluvias largas",
                  "Falta el valor numérico del coeficiente de Manning del ramal" + E12,
                  "Falta el valor numérico de la longitud del ramal" + E23,
                  "Falta el valor numérico del caudal aguas negras industriales de la cuenca del ramal" + E23,
              }));
    EXPECT_EQ(x.p.CoefPuntaIndustriales, 0.5f);
    EXPECT_EQ(x.p.Tamano[1], Valor(0.35f));
    EXPECT_TRUE(x.p.CaudalD[2].EsNulo());
}

// Los diez datos numéricos de un ramal en blanco: cada uno pasa a ser el entero 0 y recibe el trato
// del 0 de su campo, con el mismo registro, los mismos datos adoptados y los mismos resultados que
// el ramal con los diez ceros tecleados.
TEST(VerificaDatos, BlancosComoCeros) {
    // Pointers to members, so that the same ten fields can be filled and later compared in a loop.
    // The order has no effect.
    std::vector<Valor> Proyecto::*const campos[] = {
        &Proyecto::Longitud,   &Proyecto::Tamano, &Proyecto::Pendiente, &Proyecto::Manning,
        &Proyecto::Superficie, &Proyecto::CLC,    &Proyecto::CLL,       &Proyecto::Tiempo,
        &Proyecto::CaudalD,    &Proyecto::CaudalI};
    // Puts the same value in the ten fields of branch 2. Branch 1 keeps its own data and gets a
    // surface of 2, so the two networks built from this differ only in blank against zero.
    const auto Red = [&](const Valor& v) {
        Proyecto p = RedDe({{1, 2}, {2, 3}});
        p.Superficie[1] = Valor(2.0f);
        for (const auto c : campos)
            (p.*c)[2] = v;
        return p;
    };
    EjecucionDePrueba blancos(Red(Valor::Nulo())), ceros(Red(Valor(std::int16_t{0})));
    // Runs the whole calculation and not just VerificaDatos, because the results are compared as
    // well.
    const ResultadoCalculo rb = EjecutaCalculo(*blancos.e), rc = EjecutaCalculo(*ceros.e);
    EXPECT_EQ(rb.error, SinError);
    EXPECT_EQ(rc.error, SinError);
    const auto registro = blancos.Registro();
    // Drops the lines with the processing time, which can differ between two runs with equal data.
    // It takes the list by value, so the original log stays complete for the search below.
    const auto Sin = [](std::vector<std::string> l) {
        l.erase(std::remove_if(l.begin(), l.end(),
                               [](const std::string& s) { return s.starts_with("Tiempo de proceso"); }),
                l.end());
        return l;
    };
    EXPECT_EQ(Sin(registro), Sin(ceros.Registro()));
    // Comparing the logs only proves that they are equal. These lines prove that the zero was
    // really treated as out of range in the fields that do not admit it.
    for (const std::string& m :
         {"Adopta .7 como coef. escorrentia lluvias cortas de la cuenca del ramal" + E23,
          "Adopta .9 como coef. escorrentia lluvias largas de la cuenca del ramal" + E23,
          "Adopta 5 min como tiempo de escorrentia superficial de la cuenca del ramal" + E23})
        EXPECT_NE(std::find(registro.begin(), registro.end(), m), registro.end()) << m;

    const Proyecto& q = blancos.p;
    const Valor cero(std::int16_t{0});
    // In these four fields zero is a valid value, so the blank stays as the integer 0 instead of
    // being replaced by a default.
    for (const auto c : {&Proyecto::Longitud, &Proyecto::Superficie, &Proyecto::CaudalD, &Proyecto::CaudalI})
        EXPECT_EQ((q.*c)[2], cero);
    EXPECT_EQ(q.Manning[2], Valor(0.013f));
    EXPECT_EQ(q.CLC[2], Valor(0.7f));
    EXPECT_EQ(q.CLL[2], Valor(0.9f));
    EXPECT_EQ(q.Tiempo[2], Valor(5.0f));
    // A blank size or slope counts as not chosen, so both are left free.
    EXPECT_EQ(q.DimensionarTamano[2], 1);
    EXPECT_EQ(q.DimensionarPendiente[2], 1);
    // Covers the final size and slope too, whose values are not written out in this test.
    for (const auto c : campos)
        EXPECT_EQ((q.*c)[2], (ceros.p.*c)[2]);
    const auto mb = MatricesResultados(q);
    // as_const gives this call the same constness as the one on q, so both use the same form of
    // the function and return comparable matrices.
    const auto mc = MatricesResultados(std::as_const(ceros.p));
    // The elements are pointers, so they are dereferenced to compare contents; the addresses
    // belong to two different projects.
    for (std::size_t m = 0; m < mb.size(); ++m)
        EXPECT_EQ(*mb[m], *mc[m]) << m;
}

// Cada umbral de los criterios, de los coeficientes de punta y de la lluvia: el valor del umbral
// (tal como queda en 32 bits un valor tecleado en él) se conserva sin mensaje, y el real de 32 bits
// más cercano al otro lado se sustituye con su mensaje. En las condiciones "como mucho" el umbral
// es el que se sustituye y su vecino el que se conserva.
TEST(VerificaDatos, UmbralesEnReales32Bits) {
    // Next representable float downwards. From 0 it gives the negative number closest to zero,
    // about -1.4e-45, which must still count as negative.
    const auto Bajo = [](float x) { return std::nextafter(x, -std::numeric_limits<float>::infinity()); };
    const auto Sobre = [](float x) { return std::nextafter(x, std::numeric_limits<float>::infinity()); };
    struct Caso {
        const char* dato;
        float Proyecto::*campo;
        // The value to be kept, its neighbour to be replaced and the value then adopted. The last
        // one may equal the threshold: one step above a maximum slope of 5 goes back to 5, a
        // change that only an exact comparison and the message can show.
        float conserva, sustituye, adopta;
        std::string mensaje;
    };
    // The retorno factors and the minimum surface work the other way round from the minimum
    // criteria: 0 itself is replaced and the smallest positive float is kept. DuracionMinima and
    // DuracionMaxima appear twice because they have a limit on both sides.
    const Caso casos[] = {
        {"TamanoMinimo", &Proyecto::TamanoMinimo, 0.1f, Bajo(0.1f), 0.4f, "Adopta tamaño mínimo (m): .4"},
        {"PendienteMinima", &Proyecto::PendienteMinima, 0.01f, Bajo(0.01f), 0.01f,
         "Adopta pendiente mínima (%): .01"},
        {"PendienteMaxima", &Proyecto::PendienteMaxima, 5.0f, Sobre(5.0f), 5.0f,
         "Adopta pendiente máxima (%): 5"},
        {"VelocidadMaximaMenor1", &Proyecto::VelocidadMaximaMenor1, 6.0f, Sobre(6.0f), 6.0f,
         "Adopta velocidad máxima (D<1) (m/s): 6"},
        {"VelocidadMaximaMayor1", &Proyecto::VelocidadMaximaMayor1, 10.0f, Sobre(10.0f), 10.0f,
         "Adopta velocidad máxima (D>1) (m/s): 10"},
        {"VelocidadMinimaPluviales", &Proyecto::VelocidadMinimaPluviales, 0.5f, Bajo(0.5f), 0.5f,
         "Adopta velocidad mínima pluviales (m/s): .5"},
        {"VelocidadMinimaNegras", &Proyecto::VelocidadMinimaNegras, 0.3f, Bajo(0.3f), 0.3f,
         "Adopta velocidad mínima negras (m/s): .3"},
        {"VelocidadMinimaLlena", &Proyecto::VelocidadMinimaLlena, 0.5f, Bajo(0.5f), 0.5f,
         "Adopta velocidad mínima sección llena (m/s): .5"},
        {"VelocidadMinimaLlena10", &Proyecto::VelocidadMinimaLlena10, 0.0f, Bajo(0.0f), 0.0f,
         "Adopta velocidad mínima Qll/10 (m/s): 0"},
        {"VelocidadMinimaLlena100", &Proyecto::VelocidadMinimaLlena100, 0.0f, Bajo(0.0f), 0.0f,
         "Adopta velocidad mínima Qll/100 (m/s): 0"},
        {"LlenadoMaximoPluviales", &Proyecto::LlenadoMaximoPluviales, 100.0f, Sobre(100.0f), 100.0f,
         "Llenado máximo pluviales (%): 100"},
        {"LlenadoMaximoNegras", &Proyecto::LlenadoMaximoNegras, 100.0f, Sobre(100.0f), 100.0f,
         "Llenado máximo negras (%): 100"},
        {"CoefPuntaDomesticas", &Proyecto::CoefPuntaDomesticas, 1.0f, Bajo(1.0f), 0.0f,
         "Adopta como coeficiente de punta aguas domésticas valor variable según caudal circulante"},
        {"CoefPuntaIndustriales", &Proyecto::CoefPuntaIndustriales, 1.0f, Bajo(1.0f), 1.0f,
         "Adopta como coeficiente de punta aguas industriales 1"},
        {"DuracionMinima", &Proyecto::DuracionMinima, 0.0f, Bajo(0.0f), 10.0f,
         "Adopta como duración mínima de lluvia (min): 10"},
        {"DuracionMinima", &Proyecto::DuracionMinima, 4320.0f, Sobre(4320.0f), 10.0f,
         "Adopta como duración mínima de lluvia (min): 10"},
        {"DuracionMaxima", &Proyecto::DuracionMaxima, 4320.0f, Sobre(4320.0f), 4320.0f,
         "Adopta como duración máxima de lluvia (min): 4320"},
        // Con la duración mínima de 10 min.
        {"DuracionMaxima", &Proyecto::DuracionMaxima, 10.0f, Bajo(10.0f), 4320.0f,
         "Adopta como duración máxima de lluvia (min): 4320"},
        {"FactorRetornoCortas", &Proyecto::FactorRetornoCortas, Sobre(0.0f), 0.0f, 1.0f,
         "Adopta como factor por periodo de retorno lluvias cortas: 1"},
        {"FactorRetornoLargas", &Proyecto::FactorRetornoLargas, Sobre(0.0f), 0.0f, 1.0f,
         "Adopta como factor por periodo de retorno lluvias largas: 1"},
        {"FactorProgresion", &Proyecto::FactorProgresion, 1.01f, Bajo(1.01f), 1.2f,
         "Adopta como factor de progresión de duraciones de lluvia: 1.2"},
        {"SuperficieMinima", &Proyecto::SuperficieMinima, Sobre(0.0f), 0.0f, 2500.0f,
         "Adopta como superficie mínima coef. desigual reparto: 2500"},
        {"ExponenteSuperficie", &Proyecto::ExponenteSuperficie, 0.0f, Sobre(0.0f), -0.2f,
         "Adopta como exponente superficie para coef. desigual reparto:-.2"},
    };
    for (const Caso& c : casos) {
        for (const bool sustituido : {false, true}) {
            Proyecto p = RedDe({{1, 2}});
            // All the criteria have to be applied, because one that is not applied is corrected
            // without a message and the check on the log would fail.
            p.Aplica.fill(1);
            p.K1Largas = 57.0f; // curvas congruentes a 120 min
            p.*c.campo = sustituido ? c.sustituye : c.conserva;
            EjecucionDePrueba x(std::move(p));
            std::int16_t error = -1;
            VerificaDatos(*x.e, error);
            const auto registro = x.Registro();
            // Searches for the exact line, so the way the adopted number is written is tested too.
            const bool anotado = std::find(registro.begin(), registro.end(), c.mensaje) != registro.end();
            const float queda = x.p.*c.campo;
            const float espera = sustituido ? c.adopta : c.conserva;
            EXPECT_EQ(anotado, sustituido) << c.dato << " " << (sustituido ? c.sustituye : c.conserva);
            // Compares bits instead of values, so that 0 and -0, which are equal as floats, are
            // told apart.
            EXPECT_EQ(std::bit_cast<std::uint32_t>(queda), std::bit_cast<std::uint32_t>(espera))
                << c.dato << " queda " << queda;
        }
    }
}

// Alters the catalogue so that the section a branch needs is missing or has no valid geometry. It
// is an error only when no usable default section is left to take its place.
TEST(VerificaDatos, CatalogoSinLaSeccionQueHaceFalta) {
    struct Caso {
        const char* sql;
        const char* seccion;
        const char* defecto;
        std::int16_t error;
        // Only checked when an error is expected, which is why the row that ends well leaves it
        // empty.
        std::string mensaje; // la última línea de la ventana
    };
    // Two rows delete the same section "O" and differ only in the default. With "O" as default
    // there is nothing to fall back on and the calculation stops; with "C" the branch becomes
    // circular.
    const Caso casos[] = {
        // Sin "C" no hay sección por defecto para un nombre desconocido.
        {"DELETE FROM Secciones WHERE Nombre = 'C'", "XYZ", "C", ErrorSeccionCatalogo,
         "No existe en el catálogo la sección C"},
        {"DELETE FROM Secciones WHERE Nombre = 'O'", "O", "O", ErrorSeccionCatalogo,
         "No existe en el catálogo la sección O"},
        // Sin "O" pero con "C" por defecto: el ramal pasa a circular y el cálculo sigue.
        {"DELETE FROM Secciones WHERE Nombre = 'O'", "O", "C", SinError, ""},
        {"UPDATE Secciones SET \"Calado Máximo\" = 0 WHERE Nombre = 'MARCO 2X1'", "MARCO 2X1", "C",
         ErrorSeccionCatalogo, "No tiene geometría válida en el catálogo la sección MARCO 2X1"},
    };
    for (const Caso& c : casos) {
        Proyecto p = RedDe({{1, 2}});
        p.Nombre[1] = TextoFijo(c.seccion, 50);
        p.SeccionDefecto = TextoFijo(c.defecto, 50);
        EjecucionDePrueba x(std::move(p));
        // The catalogue is changed through the database of this run, so it has to happen after x
        // is built and before the verification reads it.
        x.db->Ejecuta(c.sql);
        std::int16_t error = -1;
        VerificaDatos(*x.e, error);
        EXPECT_EQ(error, c.error) << c.sql;
        if (c.error != SinError) {
            // La verificación acaba entera, con su línea en blanco final, y el cálculo para después.
            const auto& l = x.avisador.lineas;
            // Guarantees the two elements read below: the error message at the end and the empty
            // line just before it.
            ASSERT_GE(l.size(), 2u);
            EXPECT_EQ(l.back(), c.mensaje);
            EXPECT_EQ(l[l.size() - 2], "") << c.sql;
            // Finding the rain heading shows that a catalogue error in a branch does not cut short
            // the sections that follow.
            EXPECT_NE(std::find(l.begin(), l.end(), "--  Verifica datos lluvia:"), l.end()) << c.sql;
        } else {
            EXPECT_EQ(x.p.Nombre[1], TextoFijo("C", 50));
            EXPECT_NE(std::find(x.avisador.lineas.begin(), x.avisador.lineas.end(),
                                "Adopta C como tipo de sección para el ramal" + E12),
                      x.avisador.lineas.end());
        }
    }
}

// Interrupts at two points: at a heading, and at the very message of an error. In both the code
// must be SinError, so an interruption prevails over the error that was being reported.
TEST(VerificaDatos, InterrupcionDevuelveCeroYParaEnSeguida) {
    for (const char* en :
         {"-- Verifica datos ramales:", "El exponente k3c debe ser negativo. Curva decreciente"}) {
        Proyecto p = RedDe({{1, 2}});
        // Without the interruption this exponent would end in ErrorExponenteCortas, and the
        // Manning value below would write a line after the branch heading. Both give the run
        // something more to do, so stopping late would show.
        p.K3Cortas = 1.0f;
        p.Manning[1] = Valor(-1.0f);
        EjecucionDePrueba x(std::move(p));
        // Asks for the interruption when the line shown in the window is exactly this one. The
        // pointer is captured by value and compared by content, since the other side is a
        // std::string.
        x.avisador.interrumpeEn = [en](const std::string& l) { return l == en; };
        std::int16_t error = -1;
        VerificaDatos(*x.e, error);
        EXPECT_EQ(error, SinError) << en;
        // The line that caused the interruption must be the last: not even the closing empty line
        // may follow it.
        EXPECT_EQ(x.avisador.lineas.back(), en);
        EXPECT_TRUE(x.e->Interrumpido);
    }
}

} // namespace
} // namespace zuv
