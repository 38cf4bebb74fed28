/*
 * Turns the facts noted during the sizing search into sentences that say why a pipe ended with its
 * size and slope. The work has two layers: MotivoRechazo, CondicionPendiente and CondicionTamano
 * reduce the recorded figures to one enumerator, and the text functions switch on it and add the
 * numbers. ExplicaRamal joins the pieces for one pipe, and TextoExplicacion repeats it for the
 * network. The search is not run again here, so its facts are used only when the record
 * corresponds to the project.
 */
#include "nucleo/resultados/explicacion.h"

#include <cmath>

#include "nucleo/base/formato.h"
#include "nucleo/base/texto.h"
#include "nucleo/calculo/textos.h"
#include "nucleo/proyecto/ficheros.h"
#include "nucleo/proyecto/intencion.h"
#include "nucleo/resultados/incumplimientos.h"
#include "nucleo/resultados/texto_fichero.h"

namespace zuv {

namespace {

// The number is formatted in a field 24 wide and then trimmed, so that it can sit inside a
// sentence without padding.
std::string Cifra(double x, int decimales) {
    return Recorta(FormateaNumero(x, 24, static_cast<std::int16_t>(decimales)));
}
std::string Metros(double x) {
    return Cifra(x, 3) + " m";
}
std::string Porcentaje(double x) {
    return Cifra(x, 3) + " %";
}
std::string Caudal(double x) {
    return Cifra(x, 3) + " m3/s";
}
std::string Velocidad(double x) {
    return Cifra(x, 2) + " m/s";
}
// Takes a fraction, not a percentage: 0.753 is shown as 75.3 %.
std::string Llenado(double fraccion) {
    return Cifra(100.0 * fraccion, 1) + " %";
}

bool PendienteLibre(const BusquedaObservada& b) {
    return b.pendienteLibre == 1;
}

// Each of the two properties has three states, tested in this order: free now, chosen by an
// earlier calculation, fixed. A k beyond the end of the vectors counts as not free.
std::string TextoLibertad(const Proyecto& p, std::size_t k) {
    const bool t = k < p.DimensionarTamano.size() && p.DimensionarTamano[k] != 0;
    const bool s = k < p.DimensionarPendiente.size() && p.DimensionarPendiente[k] != 0;
    const bool tAntes = !t && TamanoElegidoAntes(p, k), sAntes = !s && PendienteElegidaAntes(p, k);
    // One property chosen earlier is enough to enter here, so the other may be in any of its three
    // states and the sentence is put together from two halves. The plain sentences further down
    // cover only free and fixed.
    if (tAntes || sAntes) {
        const std::string tamano = t        ? "Tamaño libre (lo elige el cálculo)"
                                   : tAntes ? "Tamaño elegido en un cálculo anterior"
                                            : "Tamaño fijo";
        const std::string pendiente = s        ? "pendiente libre (la elige el cálculo)"
                                      : sAntes ? "pendiente elegida en un cálculo anterior"
                                               : "pendiente fija";
        return tamano + " y " + pendiente + "; Redimensionar lo vuelve a dejar a dimensionar.";
    }
    if (t && s) return "Tamaño y pendiente libres: los elige el cálculo.";
    if (t) return "Tamaño libre (lo elige el cálculo) y pendiente fija.";
    if (s) return "Tamaño fijo y pendiente libre (la elige el cálculo).";
    return "Tamaño y pendiente fijos.";
}

// El tamaño con que la búsqueda se quedó, si lo hay.
const TanteoDeTamano* Elegido(const DimensionadoDeRamal& d) {
    // Only the last size tried is looked at. The pointer goes into d.tamanos, so it must not
    // outlive d.
    if (!d.tamanos.empty() && d.tamanos.back().exito) return &d.tamanos.back();
    return nullptr;
}

std::string TextoElegido(const TanteoDeTamano& t, const BusquedaObservada& b) {
    const HechosBusqueda& h = t.busqueda;
    // The size can be chosen (t.exito) although its slope search failed (h.exito), when the
    // section has no other size. MotivoRechazo then cannot give Ninguno, so TextoRechazo supplies
    // a real reason to follow "aunque".
    if (!h.exito) return "la sección tiene un solo tamaño y se queda con él aunque " + TextoRechazo(t, b);
    std::string s = "cumple con la pendiente " + Porcentaje(h.elegida.pendiente) + ": velocidad " +
                    Velocidad(h.elegida.velocidad);
    s += PendienteLibre(b) ? " (máxima " + Velocidad(t.velocidadMaxima) + ")"
                           : " (con la pendiente fija no se limita)";
    s += ", llenado " + Llenado(h.elegida.llenado) + " (máximo " + Llenado(b.llenadoMaximo) + ")";
    return s;
}

std::string TextoCondicionTamano(const DimensionadoDeRamal& d, const TanteoDeTamano& elegido) {
    // The sentences take elegido to be the last entry of d.tamanos, as Elegido returns it;
    // CondicionTamano looks at d alone.
    switch (CondicionTamano(d)) {
    case GobiernaTamano::UnicoTamano:
        return "la sección no tiene serie de tamaños: sólo " + Metros(elegido.tamano) + ".";
    case GobiernaTamano::TamanoMinimo:
        return "es el primero de la serie desde el tamaño mínimo (" + Metros(d.busqueda.tamanoMinimo) +
               "), y ya cumple.";
    case GobiernaTamano::TamanoFijo:
        // The tolerance is half of the last decimal that Metros shows. With a pipe of 0.400 m, a
        // chosen 0.4003 m counts as its own size, while 0.500 m takes the other sentence.
        if (std::fabs(elegido.tamano - d.busqueda.tamanoInicial) < 0.0005)
            return "es el del ramal (" + Metros(elegido.tamano) + "), que cumple.";
        return "es el primero de la serie desde el tamaño del ramal (" + Metros(d.busqueda.tamanoInicial) +
               ").";
    case GobiernaTamano::AnteriorRechazado: {
        // Index size() - 2 exists because CondicionTamano gives AnteriorRechazado only when at
        // least two sizes were tried.
        const TanteoDeTamano& previo = d.tamanos[d.tamanos.size() - 2];
        return "el tamaño anterior de la serie, " + Metros(previo.tamano) + ", " +
               TextoRechazo(previo, d.busqueda) + ".";
    }
    }
    return {};
}

std::string TextoCondicionPendiente(const DimensionadoDeRamal& d, const TanteoDeTamano& elegido) {
    const HechosBusqueda& h = elegido.busqueda;
    // The h.anterior figures are read only in the two cases that CondicionPendiente returns after
    // checking h.hayAnterior; elsewhere there may be no previous slope to quote.
    switch (CondicionPendiente(elegido, d.busqueda)) {
    case GobiernaPendiente::PendienteFija:
        return "es la del ramal (" + Porcentaje(d.busqueda.pendienteInicial) + "), que no se dimensiona.";
    case GobiernaPendiente::PendienteMaxima:
        return "es la máxima admisible (" + Porcentaje(h.elegida.pendiente) +
               "): a ella ya se cumplen la velocidad y el llenado.";
    case GobiernaPendiente::VelocidadMaxima:
        return "la velocidad máxima: a " + Porcentaje(h.anterior.pendiente) + " la velocidad era " +
               Velocidad(h.anterior.velocidad) + ", mayor que " + Velocidad(elegido.velocidadMaxima) +
               "; a " + Porcentaje(h.elegida.pendiente) + " es " + Velocidad(h.elegida.velocidad) + ".";
    case GobiernaPendiente::LlenadoMinimo:
        return "el llenado mínimo: a " + Porcentaje(h.anterior.pendiente) + " el llenado era " +
               Llenado(h.anterior.llenado) + ", menor que " + Llenado(d.busqueda.llenadoMinimo) + ".";
    case GobiernaPendiente::PrimeraQueCumple:
        return "es la primera, bajando desde la máxima, que cumple la velocidad y el llenado.";
    case GobiernaPendiente::SinPendiente:
        // With no slope found, h.elegida has nothing to quote, so the slope comes from the end of
        // the step.
        return "la búsqueda no halló pendiente que cumpla: queda en " + Porcentaje(d.fin.pendiente) + ".";
    }
    return {};
}

std::string TextoCabeceraPaso(const Proyecto& p, const DimensionadoDeRamal& d) {
    std::string s;
    // Durations count from 1; a number outside the table just leaves out the prefix.
    if (d.duracion >= 1 && static_cast<std::size_t>(d.duracion) < p.Duraciones.size())
        s = "Duración " + Cifra(p.Duraciones[static_cast<std::size_t>(d.duracion)].Numero(), 1) + " min: ";
    // d.fin is consulted only once the step has finished, so an interrupted step is described with
    // the design flow.
    const bool negras = d.acabado && d.fin.porNegras;
    s += std::string("se dimensiona para ") +
         (negras ? "la punta de aguas negras, " : "el caudal de proyecto (pluviales + negras medio), ") +
         Caudal(d.busqueda.caudal) +
         (d.paso.capacidad > 0 ? ", porque su capacidad era " + Caudal(d.paso.capacidad)
                               : ", porque aún no tenía capacidad (un ramal libre empieza sin ella)") +
         "; llenado máximo " + Llenado(d.busqueda.llenadoMaximo) + ".";
    return s;
}

std::string TextoResultadoPaso(const DimensionadoDeRamal& d) {
    // This must come first: the rest of the function reads d.fin, which describes a finished step.
    if (!d.acabado) return "El cálculo se interrumpió en este paso.";
    const FinPasoObservado& f = d.fin;
    if (f.exito)
        return "Queda con " + Metros(f.tamano) + " y " + Porcentaje(f.pendiente) + " (capacidad " +
               Caudal(f.capacidad) + ").";
    // The two adjustments are independent, so the sentence may carry both, one or neither before
    // the final figures.
    std::string s = "Ningún tamaño de la serie lo lleva dentro de los criterios";
    if (f.alMaximoSerie) s += "; el tamaño pasa al máximo de la serie, " + Metros(f.tamano);
    if (f.aPendienteMaxima) s += "; la pendiente, a la máxima, " + Porcentaje(f.pendiente);
    return s + ". Queda con " + Metros(f.tamano) + " y " + Porcentaje(f.pendiente) + " (capacidad " +
           Caudal(f.capacidad) + ").";
}

// Gives one line for a step that a later one followed: d.paso holds the size and slope on entry
// and d.fin those on leaving. If the step did not finish, only the entry values are told.
std::string TextoBreve(const Proyecto& p, const DimensionadoDeRamal& d) {
    std::string s = "  ";
    if (d.duracion >= 1 && static_cast<std::size_t>(d.duracion) < p.Duraciones.size())
        s += "Duración " + Cifra(p.Duraciones[static_cast<std::size_t>(d.duracion)].Numero(), 1) + " min: ";
    s += "para " + Caudal(d.busqueda.caudal) + ", " + Metros(d.paso.tamano) + " al " +
         Porcentaje(d.paso.pendiente);
    if (d.acabado) {
        // Both size and slope must agree within 1e-6 to say that nothing changed; the values are
        // doubles, so they are not compared with ==.
        const bool igual = std::fabs(d.fin.tamano - d.paso.tamano) < 1e-6 &&
                           std::fabs(d.fin.pendiente - d.paso.pendiente) < 1e-6;
        s += igual ? ", sigue igual"
                   : " pasa a " + Metros(d.fin.tamano) + " al " + Porcentaje(d.fin.pendiente);
        if (!d.fin.exito) s += " (ningún tamaño basta)";
    }
    return s + ".";
}

void ExplicaPaso(const Proyecto& p, const DimensionadoDeRamal& d, std::vector<std::string>& l) {
    l.push_back(TextoCabeceraPaso(p, d));
    // More than one size tried for a pipe of fixed size would seem to contradict TextoLibertad, so
    // the reason is given before the list.
    if (d.busqueda.tamanoLibre == 0 && d.tamanos.size() > 1)
        l.push_back(
            "Su tamaño es fijo, pero un tamaño de las series C u O que no basta se cambia por el siguiente "
            "de la serie.");
    if (!d.tamanos.empty()) l.push_back("Tamaños probados:");
    for (const TanteoDeTamano& t : d.tamanos) {
        // This is the outcome of the size, not of its slope search: a section with a single size
        // is listed as chosen even when t.busqueda.exito is false, and TextoElegido words that
        // case.
        const bool elegido = t.exito;
        l.push_back("  " + Metros(t.tamano) + ": " +
                    (elegido ? "elegido; " + TextoElegido(t, d.busqueda)
                             : "se deja: " + TextoRechazo(t, d.busqueda)) +
                    ".");
    }
    if (d.acabado && !d.fin.exito && !d.tamanos.empty() && !d.tamanos.back().exito)
        l.push_back("  (no hay tamaño mayor en la serie)");
    l.push_back(TextoResultadoPaso(d));
    // The conditions that fixed size and slope need a chosen size to refer to. Without one, a
    // finished step says that no size was enough, and an interrupted one adds nothing.
    if (const TanteoDeTamano* e = Elegido(d)) {
        l.push_back("Fija el tamaño: " + TextoCondicionTamano(d, *e));
        l.push_back("Fija la pendiente: " + TextoCondicionPendiente(d, *e));
    } else if (d.acabado) {
        l.push_back("Fija el tamaño: ningún tamaño de la serie basta.");
    }
}

void ComprobacionFinal(const Proyecto& p, std::int16_t ramal, std::vector<std::string>& l) {
    const auto k = static_cast<std::size_t>(ramal);
    // Reads 0 for a pipe beyond the end of the vector, so a project with incomplete results does
    // not cause an access out of range.
    auto num = [&](const std::vector<Valor>& v) { return k < v.size() ? v[k].Numero() : 0.0; };
    // The two early returns must stay ahead of the list of failures: an empty list is reported as
    // meeting all the criteria, which would be untrue with stale results or with no criteria to
    // apply.
    if (p.wKalOK == Falso) {
        l.push_back("Sin resultados que correspondan a los datos: no hay comprobación final.");
        return;
    }
    l.push_back("Comprobación final: capacidad " + Caudal(num(p.Capacidad)) + ", Qmax " +
                Caudal(num(p.CaudalMaxima)) + ", punta de negras " + Caudal(num(p.CaudalNegras)) + ".");
    if (p.NumCriteriosAplicables == 0) {
        l.push_back("  No hay criterios aplicables: no se comprueba nada.");
        return;
    }
    const std::vector<Incumplimiento> fallos = IncumplimientosRamal(p, ramal);
    if (fallos.empty()) {
        l.push_back("  Se cumplen todos los criterios de proyecto.");
        return;
    }
    for (const Incumplimiento& i : fallos)
        l.push_back("  " + i.mensaje + ": " + TextoIncumplimiento(i) + ".");
}

} // namespace

// The order of the tests matters, because each one settles which of the recorded figures mean
// something for the next: first whether slopes were searched at all, then whether the slope is
// free, and last whether some slope gave an admissible velocity.
Rechazo MotivoRechazo(const TanteoDeTamano& t, const BusquedaObservada& b) {
    const HechosBusqueda& h = t.busqueda;
    if (t.buscado && h.exito) return Rechazo::Ninguno;
    // No slope search was made for this size, so the reason lies in the check at the steepest
    // slope: either the flow did not fit there or the velocity was too low.
    if (!t.buscado)
        return t.desbordeTope ? Rechazo::DesbordePendienteMaxima : Rechazo::VelocidadMinimaPendienteMaxima;
    // With a fixed slope the velocity gives no reason for rejection. Once the flow fits, a filling
    // of 0.82 against a maximum of 0.75 gives Llenado, and a filling that does not exceed the
    // maximum gives LlenadoMinimo.
    if (!PendienteLibre(b)) {
        if (!h.llevaAlguna) return Rechazo::DesbordePendienteFija;
        return h.ultima.llenado > b.llenadoMaximo ? Rechazo::Llenado : Rechazo::LlenadoMinimo;
    }
    // The last slope tells the two velocity cases apart. With limits of 0.6 and 3.0 m/s, a last
    // velocity of 0.5 that still carried the flow gives VelocidadMinima, and one of 3.4 gives
    // Velocidad.
    if (!h.velocidadAdmisible)
        return h.llevaAlguna && h.ultima.velocidad < b.velocidadMinima ? Rechazo::VelocidadMinima
                                                                       : Rechazo::Velocidad;
    // Some slope had an admissible velocity, so the filling decides, taken at the first such
    // slope: below the minimum it is LlenadoMinimo, otherwise Llenado.
    return h.primeraVelocidad.llenado < b.llenadoMinimo ? Rechazo::LlenadoMinimo : Rechazo::Llenado;
}

// Reads the limit from the slope tried just before the chosen one. With a maximum of 3.00 m/s, if
// 2.0 % gave 3.05 and the chosen 1.9 % gives 2.98, the velocity governs. It is tested before the
// filling, so it wins when the previous slope failed both.
GobiernaPendiente CondicionPendiente(const TanteoDeTamano& elegido, const BusquedaObservada& b) {
    const HechosBusqueda& h = elegido.busqueda;
    if (!h.exito) return GobiernaPendiente::SinPendiente;
    if (!PendienteLibre(b)) return GobiernaPendiente::PendienteFija;
    // Nothing was tried before the chosen slope, so it is the first of the descent, the steepest;
    // this also keeps the next tests from reading an empty h.anterior.
    if (!h.hayAnterior) return GobiernaPendiente::PendienteMaxima;
    if (h.anterior.velocidad > elegido.velocidadMaxima) return GobiernaPendiente::VelocidadMaxima;
    if (h.anterior.llenado < b.llenadoMinimo) return GobiernaPendiente::LlenadoMinimo;
    return GobiernaPendiente::PrimeraQueCumple;
}

// The number of sizes tried is looked at first: from two on, the rejection of the one before
// explains the choice, whether the size was free or fixed. The single-size mark and the freedom of
// the size matter only when there was one try.
GobiernaTamano CondicionTamano(const DimensionadoDeRamal& d) {
    if (d.tamanos.size() >= 2) return GobiernaTamano::AnteriorRechazado;
    if (!d.tamanos.empty() && d.tamanos.back().unico) return GobiernaTamano::UnicoTamano;
    return d.busqueda.tamanoLibre != 0 ? GobiernaTamano::TamanoMinimo : GobiernaTamano::TamanoFijo;
}

// Returns a fragment in lower case and without a final full stop, because the callers place it
// after "se deja:", after "aunque" or after the previous size. Each case quotes the figures on
// which MotivoRechazo based its answer.
std::string TextoRechazo(const TanteoDeTamano& t, const BusquedaObservada& b) {
    const HechosBusqueda& h = t.busqueda;
    switch (MotivoRechazo(t, b)) {
    case Rechazo::Ninguno:
        return "cumple";
    case Rechazo::DesbordePendienteMaxima:
        return "no lleva el caudal ni a la pendiente máxima (" + Porcentaje(t.pendienteTope) +
               "): su capacidad es " + Caudal(t.capacidadTope) + " y el caudal " + Caudal(b.caudal);
    case Rechazo::VelocidadMinimaPendienteMaxima:
        return "a la pendiente máxima (" + Porcentaje(t.pendienteTope) + ") la velocidad, " +
               Velocidad(t.velocidadTope) + ", no llega a la mínima, " + Velocidad(b.velocidadMinima);
    case Rechazo::DesbordePendienteFija:
        return "no lleva el caudal a su pendiente fija (" + Porcentaje(b.pendienteInicial) + ")";
    case Rechazo::Velocidad: {
        std::string s = "la velocidad pasa de la máxima (" + Velocidad(t.velocidadMaxima) +
                        ") en todas las pendientes que llevan el caudal: " + Velocidad(h.ultima.velocidad) +
                        " a la más suave que lo lleva, " + Porcentaje(h.ultima.pendiente);
        // The search down the slopes stopped for one of two reasons, and the text says which: the
        // flow no longer fitted at a milder slope, or the minimum slope was reached.
        s += h.desborda ? " (a " + Porcentaje(h.pendienteDesborde) + " ya no cabe)"
                        : " (la mínima admisible, " + Porcentaje(b.pendienteMinima) + ")";
        return s;
    }
    case Rechazo::VelocidadMinima:
        return "ninguna pendiente da una velocidad entre la mínima (" + Velocidad(b.velocidadMinima) +
               ") y la máxima (" + Velocidad(t.velocidadMaxima) + ")";
    case Rechazo::Llenado:
        // Llenado comes from two branches of MotivoRechazo with different evidence: h.ultima for a
        // fixed slope and h.primeraVelocidad for a free one. The text must quote the same one that
        // was compared.
        if (!PendienteLibre(b))
            return "a su pendiente fija (" + Porcentaje(h.ultima.pendiente) + ") el llenado es " +
                   Llenado(h.ultima.llenado) + ", mayor que el máximo, " + Llenado(b.llenadoMaximo);
        return "a la pendiente más fuerte con la velocidad admisible (" +
               Porcentaje(h.primeraVelocidad.pendiente) + ", " + Velocidad(h.primeraVelocidad.velocidad) +
               ") el llenado es " + Llenado(h.primeraVelocidad.llenado) + ", mayor que el máximo, " +
               Llenado(b.llenadoMaximo) + "; a pendientes más suaves no baja";
    case Rechazo::LlenadoMinimo:
        return "el llenado no llega al mínimo, " + Llenado(b.llenadoMinimo);
    }
    // Every enumerator returns inside the switch; this covers only a value outside the
    // enumeration.
    return {};
}

// A pipe number outside 1..NumRamales gives an empty list, not an error. Otherwise the lines go in
// a fixed order: name, freedom to size, record of the search and final check.
std::vector<std::string> ExplicaRamal(const Proyecto& p, const RegistroDimensionado* r, std::int16_t ramal) {
    std::vector<std::string> l;
    if (ramal < 1 || ramal > p.NumRamales) return l;
    const auto k = static_cast<std::size_t>(ramal);
    std::string etiqueta, descripcion;
    EtiquetaRamal(p, ramal, etiqueta, descripcion);
    l.push_back("Ramal " + Recorta(etiqueta) + ": " + Recorta(descripcion));
    l.push_back(TextoLibertad(p, k));

    // A missing record and one from other data are treated alike, since old search facts would
    // explain figures that the pipe no longer has.
    if (!r || !r->Corresponde(p)) {
        l.push_back(
            "El registro del dimensionado se toma durante el cálculo: calcule la red (\"Cálculo\") para "
            "ver los tamaños probados y qué fijó este tamaño y esta pendiente.");
    } else {
        const std::vector<DimensionadoDeRamal>& d = r->Dimensionados(ramal);
        // No sizing step is a normal outcome, with two causes: there were no rains, or the
        // capacity was already enough in every duration.
        if (d.empty()) {
            if (p.NumDuraciones <= 0)
                l.push_back("La red no tiene superficie vertiente: no hay lluvias y no se dimensionó.");
            else
                l.push_back(
                    "No se dimensionó: su capacidad no quedó por debajo de su caudal en ninguna duración.");
        } else {
            if (d.size() > 1) {
                l.push_back("Se dimensionó en " + std::to_string(d.size()) +
                            " duraciones; las anteriores a la última:");
                // Writing i + 1 < size leaves out the last step, which is explained in full below.
                // With three steps, 0 and 1 get a short line and 2 gets the detail.
                for (std::size_t i = 0; i + 1 < d.size(); ++i)
                    l.push_back(TextoBreve(p, d[i]));
                l.push_back("La última, que deja el tamaño y la pendiente finales:");
            }
            ExplicaPaso(p, d.back(), l);
        }
    }
    // This runs with or without a record, because it relies only on the results kept in the
    // project.
    ComprobacionFinal(p, ramal, l);
    return l;
}

std::string TextoExplicacion(const Proyecto& p, const RegistroDimensionado* r) {
    std::string t = "ZUV\nEXPLICACION DEL DIMENSIONADO\n" + std::string(76, '-') + "\n\n";
    t += "Proyecto    :" + Recorta(p.Titulo) + "\n";
    t += "Localización:" + Recorta(p.Localizacion) + "\n";
    t += "Autor       :" + Recorta(p.Autor) + "\n\n";
    for (std::int16_t k = 1; k <= p.NumRamales; ++k) {
        for (const std::string& linea : ExplicaRamal(p, r, k))
            t += linea + "\n";
        t += "\n";
    }
    return t;
}

bool EscribeExplicacion(const Proyecto& p, const RegistroDimensionado* r, const std::string& ruta,
                        std::string& error) {
    // The conversion for the file is made here, at the last moment; TextoExplicacion keeps the
    // text in UTF-8 for other uses.
    return EscribeFicheroSeguro(ruta, TextoDeFichero(TextoExplicacion(p, r)), error);
}

} // namespace zuv
