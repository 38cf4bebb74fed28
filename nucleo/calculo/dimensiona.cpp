/*
 * Finds the size and slope with which a pipe carries its flow within the velocity and filling
 * limits. The search goes through the series of sizes upwards, and at each size that passes a
 * first trial at the maximum slope it looks for a slope from the steepest down. TamanoSerie
 * supplies each next size, EvaluadorTanteo the trials and BuscaPendiente the slope. The remaining
 * functions answer questions about the series themselves: the size that fits a request, the
 * largest one and the capacity of each.
 */
#include "nucleo/calculo/dimensiona.h"

#include <cmath>
#include <optional>

#include "nucleo/base/texto.h"
#include "nucleo/calculo/busqueda_pendiente.h"
#include "nucleo/calculo/hidraulica.h"
#include "nucleo/calculo/observador_dimensionado.h"
#include "nucleo/catalogo/catalogo.h"

namespace zuv {

// Both series must stay in ascending order: TamanoSerie returns the first size that fits and
// MaximoSerie takes the last as the largest.
const std::vector<float> SerieCircular = {0.15f, 0.20f, 0.25f, 0.30f, 0.40f, 0.50f, 0.60f, 0.80f, 1.00f,
                                          1.20f, 1.40f, 1.50f, 1.60f, 1.80f, 2.00f, 2.50f, 3.00f};
const std::vector<float> SerieOvoide = {0.90f, 1.05f, 1.20f, 1.35f, 1.50f, 1.80f, 2.10f};

namespace {

// La serie de tamaños de la sección por su nombre: sólo "C" y "O" tienen serie.
const std::vector<float>* SerieDe(const std::string& nombre) {
    const std::string n = Mayusculas(Recorta(nombre));
    if (n == "C") return &SerieCircular;
    if (n == "O") return &SerieOvoide;
    // Callers take a null series to mean a section with a single size, its own height.
    return nullptr;
}

} // namespace

TamanoDeSerie TamanoSerie(const std::string& nombre, double tamano, double yMaxSeccion) {
    const std::vector<float>* serie = SerieDe(nombre);
    // The requested size is ignored here, so asking for a larger one gives yMax again and never
    // the 0 that marks the end of a series.
    if (!serie) return {yMaxSeccion, 1};
    TamanoDeSerie r;
    r.n = static_cast<std::int16_t>(serie->size());
    for (const float S : *serie) {
        // Takes the first size that is larger than the request or within 0.02 of it. In the
        // circular series 0.41 gives 0.40, as they differ by 0.01, while 0.45 goes on to 0.50.
        if (S > tamano || std::fabs(S - tamano) < 0.02) {
            r.serie = S;
            return r;
        }
    }
    return r; // más allá de la serie: 0
}

TamanoDeSerie TamanoSerie(BaseDatos& catalogo, const std::string& nombre, double tamano) {
    // A section with a series needs nothing from the catalogue, so it is not read and the 0.0
    // passed as height is never used.
    if (SerieDe(nombre)) return TamanoSerie(nombre, tamano, 0.0);
    SeccionCatalogo s;
    LeeSeccion(catalogo, Recorta(nombre), s);
    return TamanoSerie(nombre, tamano, s.yMax);
}

MaximoDeSerie MaximoSerie(const std::string& nombre, double tamano) {
    MaximoDeSerie r;
    const std::vector<float>* serie = SerieDe(nombre);
    if (!serie) return r;
    r.maximo = serie->back();
    // The 0.001 margin keeps rounding from announcing a larger size: with a maximum of 3.00, a
    // pipe of 2.9995 already counts as the largest.
    r.hay = r.maximo - tamano > 0.001;
    return r;
}

CapacidadesDeSerie CapacidadesSerie(BaseDatos& catalogo, const std::string& nombre, double pendiente,
                                    double manning) {
    CapacidadesDeSerie r;
    SeccionCatalogo s;
    LeeSeccion(catalogo, Recorta(nombre), s);
    std::vector<float> tamanos;
    // The series is chosen by the catalogue's section type, not by the name as in SerieDe.
    // SinSeccion leaves the list empty, so n is 0.
    switch (static_cast<int>(s.tipo)) {
    case SinSeccion:
        break;
    case SeccionCircular:
        tamanos = SerieCircular;
        break;
    case SeccionOvoide:
        tamanos = SerieOvoide;
        break;
    default:
        tamanos = {static_cast<float>(s.yMax)};
        break;
    }
    r.n = static_cast<std::int16_t>(tamanos.size());
    // Position 0 is filler, so the sizes occupy 1..n: the circular series gives n = 17 and vectors
    // of 18 elements.
    r.tamanos.assign(1, 0.0f);
    r.capacidades.assign(1, 0.0f);
    for (const float t : tamanos) {
        r.tamanos.push_back(t);
        // The slope is a fraction here, 0.005 for 0.5 %: it goes in without the division by 100
        // that Dimensiona applies to its own.
        r.capacidades.push_back(
            static_cast<float>(CaracteristicasSeccion(t, pendiente, manning, s).Capacidad));
    }
    return r;
}

Tanteo HidraulicaTanteo(const SeccionCatalogo& seccion, double tamano, double manning, double caudal,
                        double pendiente) {
    // Builds an evaluator for a single trial; the slope is in %. For many trials of the same size,
    // keeping one evaluator avoids repeating its construction.
    return EvaluadorTanteo(seccion, tamano, manning, caudal).En(pendiente).tanteo;
}

namespace {

// La búsqueda; con Observa cuenta al observador lo que ve, sin él el código es el de siempre.
template <bool Observa>
void Dimensiona(std::int16_t tamanoLibre, std::int16_t pendienteLibre, double llenadoMaximo,
                double llenadoMinimo, double pendienteMinima, double pendienteMaxima, double tamanoMinimo,
                double velocidadMinima, double velocidadMaximaMenor1, double velocidadMaximaMayor1,
                const std::string& nombre, const SeccionCatalogo& seccion, double caudal, double manning,
                float& pendiente, double& tamano, std::int16_t& exito, ObservadorDimensionado* observador) {
    exito = 0;
    // Must come before the loop, because pendiente and tamano are also outputs and the observer
    // has to receive their incoming values.
    if constexpr (Observa)
        observador->EmpiezaBusqueda({tamanoLibre, pendienteLibre, llenadoMaximo, llenadoMinimo,
                                     pendienteMinima, pendienteMaxima, tamanoMinimo, velocidadMinima,
                                     velocidadMaximaMenor1, velocidadMaximaMayor1, caudal, manning, pendiente,
                                     tamano});
    // Los extremos del intervalo de pendientes se toman como reales de 32 bits, igual que la
    // pendiente que se busca: una pendiente fija de 0.5 se busca de f32(0.5) a f32(0.5).
    const bool libre = pendienteLibre == 1;
    const float tope = static_cast<float>(pendienteMaxima);
    // Copies, because pendiente is overwritten after each search. With a fixed slope of 0.5, the
    // next size must again search from 0.5 and not from where the previous search stopped.
    const float arriba = libre ? tope : pendiente;
    const float abajo = libre ? static_cast<float>(pendienteMinima) : pendiente;
    const bool enSerie = SerieDe(nombre) != nullptr;

    LimitesTanteo limites;
    limites.pendienteFija = !libre;
    limites.velocidadMinima = velocidadMinima;
    limites.llenadoMinimo = llenadoMinimo;
    limites.llenadoMaximo = llenadoMaximo;
    // Depends on the section's curve and not on the size, so it is built once, at the first size
    // that gets past the first trial, and reused for the rest.
    std::optional<TramosSeccion> tramos;

    // tamanoLibre decides where the walk starts; n decides whether it may go on to another size.
    // tamano has to be read here, before the loop overwrites it.
    double T = tamanoLibre != 0 ? tamanoMinimo : tamano;
    for (;;) {
        const TamanoDeSerie D = TamanoSerie(nombre, T, seccion.yMax);
        tamano = D.serie;
        // On this exit exito is still 0 and tamano has just been set to 0.
        if (!(D.serie > 0)) return; // se acabó la serie
        limites.velocidadMaxima = D.serie > 1 ? velocidadMaximaMayor1 : velocidadMaximaMenor1;
        const int n = (!enSerie && tamanoLibre == 0) ? 1 : D.n;

        // Un tamaño que ni con la pendiente más fuerte lleva el caudal (o no llega a la
        // velocidad mínima) no se busca.
        const EvaluadorTanteo ev(seccion, D.serie, manning, caudal);
        const Tanteo previo = ev.En(tope).tanteo;
        TanteoDeTamano visto;
        if constexpr (Observa) {
            visto.tamano = D.serie;
            visto.velocidadMaxima = limites.velocidadMaxima;
            visto.unico = n == 1;
            visto.pendienteTope = tope;
            visto.desbordeTope = previo.desborde;
            visto.capacidadTope = CaracteristicasSeccion(D.serie, tope / 100.0, manning, seccion).Capacidad;
            visto.velocidadTope = previo.velocidad;
            visto.llenadoTope = previo.llenado;
        }
        // With a free slope, discarding the size here loses no solution: lowering the slope does
        // not reduce the filling or raise the velocity, so overflow or too little velocity at the
        // top persists further down. pendiente keeps its earlier value when the search is skipped.
        if (!previo.desborde && previo.velocidad >= velocidadMinima) {
            if (!tramos) tramos.emplace(seccion);
            const PendienteBuscada b =
                BuscaPendiente(ev, *tramos, arriba, abajo, limites, Observa ? &visto.busqueda : nullptr);
            pendiente = b.pendiente;
            if constexpr (Observa) visto.buscado = true;
            if (b.exito) {
                exito = 1;
                if constexpr (Observa) {
                    visto.exito = true;
                    observador->Tamano(visto);
                }
                return;
            }
        }
        // Una sección de un solo tamaño acaba aquí, haya o no encontrado pendiente.
        if (n == 1) {
            // For a single-size section exito = 1 means that the walk has ended, not that the
            // limits are met. pendiente is then where the search stopped, or its incoming value if
            // there was no search.
            exito = 1;
            if constexpr (Observa) {
                visto.exito = true;
                observador->Tamano(visto);
            }
            return;
        }
        if constexpr (Observa) observador->Tamano(visto);
        // The 0.05 exceeds the 0.02 tolerance of TamanoSerie, so the same size cannot come back
        // and the loop advances. No size is skipped, since neighbours are at least 0.05 apart:
        // 0.30 asks for 0.35 and gets 0.40.
        T = D.serie + 0.05;
    }
}

} // namespace

void DimensionaRamal(std::int16_t tamanoLibre, std::int16_t pendienteLibre, double llenadoMaximo,
                     double llenadoMinimo, double pendienteMinima, double pendienteMaxima,
                     double tamanoMinimo, double velocidadMinima, double velocidadMaximaMenor1,
                     double velocidadMaximaMayor1, const std::string& nombre, const SeccionCatalogo& seccion,
                     double caudal, double manning, float& pendiente, double& tamano, std::int16_t& exito,
                     ObservadorDimensionado* observador) {
    // The true instance uses the observer without checking it, so this test is what guarantees
    // that it is not null.
    if (observador)
        Dimensiona<true>(tamanoLibre, pendienteLibre, llenadoMaximo, llenadoMinimo, pendienteMinima,
                         pendienteMaxima, tamanoMinimo, velocidadMinima, velocidadMaximaMenor1,
                         velocidadMaximaMayor1, nombre, seccion, caudal, manning, pendiente, tamano, exito,
                         observador);
    else
        Dimensiona<false>(tamanoLibre, pendienteLibre, llenadoMaximo, llenadoMinimo, pendienteMinima,
                          pendienteMaxima, tamanoMinimo, velocidadMinima, velocidadMaximaMenor1,
                          velocidadMaximaMayor1, nombre, seccion, caudal, manning, pendiente, tamano, exito,
                          nullptr);
}

void DimensionaRamal(std::int16_t tamanoLibre, std::int16_t pendienteLibre, double llenadoMaximo,
                     double llenadoMinimo, double pendienteMinima, double pendienteMaxima,
                     double tamanoMinimo, double velocidadMinima, double velocidadMaximaMenor1,
                     double velocidadMaximaMayor1, const std::string& nombre, const SeccionCatalogo& seccion,
                     double caudal, double manning, float& pendiente, double& tamano, std::int16_t& exito) {
    // The explicit nullptr selects the overload with one more parameter; without it this function
    // would call itself.
    DimensionaRamal(tamanoLibre, pendienteLibre, llenadoMaximo, llenadoMinimo, pendienteMinima,
                    pendienteMaxima, tamanoMinimo, velocidadMinima, velocidadMaximaMenor1,
                    velocidadMaximaMayor1, nombre, seccion, caudal, manning, pendiente, tamano, exito,
                    nullptr);
}

} // namespace zuv
