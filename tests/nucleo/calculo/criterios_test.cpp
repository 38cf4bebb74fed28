/*
 * Checks that CompruebaCriterios compares one branch's results with the project limits and returns
 * the right text and flag. ConCriterios supplies limits with every criterion switched on and a
 * default Ramal meets them all, so each test changes only the values or flags it is about and
 * passes both through Comprueba. The returned text is compared whole, so the wording, the order of
 * the sentences and the \r\n after each fault are all part of what is fixed here.
 */
#include <gtest/gtest.h>

#include "nucleo/calculo/criterios.h"

namespace zuv {
namespace {

// Criterios de un proyecto usual, todos aplicables.
Proyecto ConCriterios() {
    Proyecto p;
    p.TamanoMinimo = 0.4f;
    p.PendienteMinima = 0.02f;
    p.PendienteMaxima = 1.5f;
    p.VelocidadMaximaMenor1 = 4.0f;
    p.VelocidadMaximaMayor1 = 5.0f;
    p.VelocidadMinimaPluviales = 0.6f;
    p.VelocidadMinimaNegras = 0.6f;
    p.VelocidadMinimaLlena = 1.0f;
    p.VelocidadMinimaLlena10 = 0.6f;
    p.VelocidadMinimaLlena100 = 0.3f;
    p.LlenadoMaximoPluviales = 100.0f;
    p.LlenadoMaximoNegras = 70.0f;
    // The flags in Aplica and their count are separate fields; whoever changes one has to change
    // the other, as the tests below do.
    p.Aplica.fill(1);
    p.NumCriteriosAplicables = NumCriterios;
    return p;
}

// Resultados de un ramal que cumple todo con los criterios de arriba.
struct Ramal {
    // Each default leaves room on its side of the limit: 0.3 of capacity against a flow of 0.2,
    // 1.5 at full section against a minimum of 1.0, 1.6 between 0.6 and 4.0. A case that changes
    // one value therefore gets only the observations that value causes.
    double Tamano = 0.5, Pendiente = 0.5, Velocidad = 1.5, VelocidadQll10 = 0.9, VelocidadQll100 = 0.5,
           Capacidad = 0.3, CaudalNegras = 0.01, VelocidadNegras = 0.8, LlenadoNegras = 20,
           CaudalMaxima = 0.2, VelocidadMaxima = 1.6, Llenado = 60;
};

// Twelve numbers of one type go in by position, so a swapped pair would compile; naming the
// members here keeps the order in one place.
Comprobacion Comprueba(const Proyecto& p, const Ramal& r) {
    return CompruebaCriterios(p, r.Tamano, r.Pendiente, r.Velocidad, r.VelocidadQll10, r.VelocidadQll100,
                              r.Capacidad, r.CaudalNegras, r.VelocidadNegras, r.LlenadoNegras, r.CaudalMaxima,
                              r.VelocidadMaxima, r.Llenado);
}

// The all-clear text has no \r\n at its end, unlike the faults, and comes only when at least one
// criterion applies; with none the text is empty.
const std::string Cumple = "  Comprobación: Se cumplen todos los criterios de proyecto";
const std::string Capacidad = "El caudal circulante excede la capacidad de la sección\r\n";
const std::string VelocidadMaxima = "La velocidad de circulación  es superior a la máxima admisible\r\n";

TEST(CompruebaCriterios, CasosDeUnRamal) {
    // cambia is a plain function pointer, so the lambdas in the table cannot capture anything and
    // work only on the Ramal they are given.
    struct Caso {
        const char* nombre;
        void (*cambia)(Ramal&);
        std::string observaciones;
    };
    const Caso casos[] = {
        {"cumple todo", [](Ramal&) {}, Cumple},
        // Un tubo de 0.4 m en 64 bits cumple el mínimo de 0.4 m guardado en 32 bits.
        {"tamaño igual al mínimo", [](Ramal& r) { r.Tamano = 0.4; }, Cumple},
        {"tamaño bajo el mínimo", [](Ramal& r) { r.Tamano = 0.39; },
         "El tamaño de la sección es inferior al mínimo especificado\r\n"},
        {"pendiente igual a la mínima", [](Ramal& r) { r.Pendiente = 0.02; }, Cumple},
        {"pendiente bajo la mínima", [](Ramal& r) { r.Pendiente = 0.019; },
         "La pendiente del ramal es inferior a la mínima admisible\r\n"},
        {"pendiente igual a la máxima", [](Ramal& r) { r.Pendiente = 1.5; }, Cumple},
        {"pendiente sobre la máxima", [](Ramal& r) { r.Pendiente = 1.6; },
         "La pendiente del ramal es superior a la máxima admisible\r\n"},
        // 4.5 m/s: pasa el máximo de 4 (tamaños < 1 m) pero no el de 5 (tamaños >= 1 m).
        {"0.99 m juzgado con el máximo menor",
         [](Ramal& r) {
             r.Tamano = 0.99;
             r.VelocidadMaxima = 4.5;
         },
         VelocidadMaxima},
        {"1.00 m juzgado con el máximo mayor",
         [](Ramal& r) {
             r.Tamano = 1.0;
             r.VelocidadMaxima = 4.5;
         },
         Cumple},
        {"velocidad de negras sobre el máximo", [](Ramal& r) { r.VelocidadNegras = 4.1; }, VelocidadMaxima},
        {"1.2 m sobre el máximo mayor",
         [](Ramal& r) {
             r.Tamano = 1.2;
             r.VelocidadMaxima = 5.1;
         },
         VelocidadMaxima},
        {"negras sobre la capacidad", [](Ramal& r) { r.CaudalNegras = 0.31; }, Capacidad},
        {"máximo sobre la capacidad", [](Ramal& r) { r.CaudalMaxima = 0.31; }, Capacidad},
        {"velocidad de pluviales baja", [](Ramal& r) { r.VelocidadMaxima = 0.5; },
         "La velocidad para n+p es inferior a la mínima admisible\r\n"},
        // Sin caudal de tormenta no se mira su velocidad mínima.
        {"sin caudal de tormenta",
         [](Ramal& r) {
             r.CaudalMaxima = 0;
             r.VelocidadMaxima = 0;
         },
         Cumple},
        {"velocidad de negras baja", [](Ramal& r) { r.VelocidadNegras = 0.5; },
         "La velocidad para las aguas negras es inferior a la mínima admisible\r\n"},
        {"sin caudal de negras",
         [](Ramal& r) {
             // A velocity of 0 is below the 0.6 minimum, but with no sewage flow that minimum is
             // not looked at.
             r.CaudalNegras = 0;
             r.VelocidadNegras = 0;
         },
         Cumple},
        // Las de sección llena se miran siempre, haya o no caudal.
        {"sin caudales, sección llena lenta",
         [](Ramal& r) {
             // Only the 0.9 falls short, of the 1.0 minimum; the zero velocities raise nothing
             // because their flows are zero too.
             r.CaudalNegras = r.CaudalMaxima = r.VelocidadNegras = r.VelocidadMaxima = 0;
             r.Velocidad = 0.9;
         },
         "La velocidad a sección llena es inferior a la mínima admisible\r\n"},
        {"Qll/10 lenta", [](Ramal& r) { r.VelocidadQll10 = 0.59; },
         "La velocidad para Qll/10 es inferior a la mínima admisible\r\n"},
        {"Qll/100 lenta", [](Ramal& r) { r.VelocidadQll100 = 0.29; },
         "La velocidad para Qll/100 es inferior a la mínima admisible\r\n"},
        {"llenado de negras alto", [](Ramal& r) { r.LlenadoNegras = 70.1; },
         "El grado de llenado para aguas negras es superior al admisible\r\n"},
        {"llenado de negras igual al máximo", [](Ramal& r) { r.LlenadoNegras = 70; }, Cumple},
        {"llenado de pluviales alto", [](Ramal& r) { r.Llenado = 101; },
         "El grado de llenado para aguas negras+pluviales es superior al admisible\r\n"},
    };
    const Proyecto p = ConCriterios();
    for (const auto& c : casos) {
        Ramal r;
        c.cambia(r);
        const Comprobacion k = Comprueba(p, r);
        EXPECT_EQ(k.observaciones, c.observaciones) << c.nombre;
        EXPECT_EQ(k.incumple, c.observaciones == Cumple ? 0 : 1) << c.nombre;
    }
}

TEST(CompruebaCriterios, TodasLasObservacionesEnSuOrden) {
    // Breaks the minimums, the capacity and both filling limits in one branch. The slope maximum
    // cannot join them, since the slope is already below its minimum, and both velocities stay
    // under their maximum.
    Ramal r;
    r.Tamano = 0.3;
    r.Pendiente = 0.01;
    // 0.001 is below both the sewage flow of 0.01 and the peak flow of 0.2, yet the capacity
    // sentence is expected once.
    r.Capacidad = 0.001;
    r.VelocidadNegras = 0.1;
    r.VelocidadMaxima = 0.2;
    r.Velocidad = 0.1;
    r.VelocidadQll10 = 0.1;
    r.VelocidadQll100 = 0.1;
    r.LlenadoNegras = 90;
    r.Llenado = 150;
    const Comprobacion k = Comprueba(ConCriterios(), r);
    EXPECT_EQ(k.observaciones,
              "El tamaño de la sección es inferior al mínimo especificado\r\n"
              "La pendiente del ramal es inferior a la mínima admisible\r\n" +
                  Capacidad +
                  "La velocidad para n+p es inferior a la mínima admisible\r\n"
                  "La velocidad para las aguas negras es inferior a la mínima admisible\r\n"
                  "La velocidad a sección llena es inferior a la mínima admisible\r\n"
                  "La velocidad para Qll/10 es inferior a la mínima admisible\r\n"
                  "La velocidad para Qll/100 es inferior a la mínima admisible\r\n"
                  "El grado de llenado para aguas negras es superior al admisible\r\n"
                  "El grado de llenado para aguas negras+pluviales es superior al admisible\r\n");
    // A flag, not a count: ten observations still give 1.
    EXPECT_EQ(k.incumple, 1);
}

TEST(CompruebaCriterios, BanderasDeAplicacion) {
    // Fails two criteria, capacity (1 against 0.3) and minimum size (0.1 against 0.4), so that the
    // flags alone decide which are reported.
    Ramal sobreCapacidad;
    sobreCapacidad.CaudalMaxima = 1;
    sobreCapacidad.Tamano = 0.1;

    // Ningún criterio aplicable: ni siquiera se mira la capacidad.
    Proyecto ninguno = ConCriterios();
    ninguno.Aplica.fill(0);
    ninguno.NumCriteriosAplicables = 0;
    const Comprobacion a = Comprueba(ninguno, sobreCapacidad);
    EXPECT_EQ(a.observaciones, "");
    EXPECT_EQ(a.incumple, 0);

    // Con una bandera cualquiera la capacidad se mira siempre; el resto sólo con la suya.
    for (int k = 0; k < NumCriterios; ++k) {
        // Copied from ninguno each turn, so exactly one flag is on at a time.
        Proyecto uno = ninguno;
        uno.Aplica[k] = 1;
        uno.NumCriteriosAplicables = 1;
        Ramal r;
        // Sewage of 1 exceeds the 0.3 capacity while its velocity and filling stay at passing
        // values, so no flag can add a second sentence.
        r.CaudalNegras = 1;
        const Comprobacion c = Comprueba(uno, r);
        EXPECT_EQ(c.observaciones, Capacidad) << "criterio " << k;
        EXPECT_EQ(c.incumple, 1);
    }
    // La bandera del tamaño mínimo sola: sólo ese y la capacidad.
    Proyecto tamano = ninguno;
    tamano.Aplica[0] = 1;
    tamano.NumCriteriosAplicables = 1;
    EXPECT_EQ(Comprueba(tamano, sobreCapacidad).observaciones,
              "El tamaño de la sección es inferior al mínimo especificado\r\n" + Capacidad);
}

} // namespace
} // namespace zuv
