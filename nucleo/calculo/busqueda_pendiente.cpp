#include "nucleo/calculo/busqueda_pendiente.h"

#include <algorithm>
#include <cmath>
#include <cstring>
#include <limits>

namespace zuv {

namespace {

bool Finitos(const VectorSeccion& v) {
    for (int i = 1; i <= PuntosSeccion; ++i)
        if (!std::isfinite(v[i])) return false;
    return true;
}

// Clave del tanteo: 0 por debajo del caudal mínimo, si no el tramo de la curva (1..100).
int Clave(const TanteoDetallado& t) {
    return t.minimo ? 0 : t.posicion.indice;
}

// Lo que anota el observador de la búsqueda; nada de esto cambia lo que la búsqueda devuelve.
bool VelocidadAdmisible(const Tanteo& t, const LimitesTanteo& l) {
    return l.pendienteFija || (t.velocidad >= l.velocidadMinima && t.velocidad <= l.velocidadMaxima);
}

PendienteProbada Probada(float s, const Tanteo& t) {
    return {s, t.velocidad, t.llenado};
}

void AnotaPrimeraVelocidad(HechosBusqueda& h, float s, const Tanteo& t, const LimitesTanteo& l) {
    if (h.velocidadAdmisible || !VelocidadAdmisible(t, l)) return;
    h.velocidadAdmisible = true;
    h.primeraVelocidad = Probada(s, t);
}

void AnotaDesborde(HechosBusqueda& h, float s) {
    h.desborda = true;
    h.pendienteDesborde = s;
}

// Recorrido paso a paso, para los casos que la búsqueda por grupos no cubre. Observa: con hechos
// que anotar (h no nulo); sin ellos el código es el de siempre.
template <bool Observa>
PendienteBuscada BuscaPasoAPaso(const EvaluadorTanteo& ev, float arriba, float abajo, const LimitesTanteo& l,
                                HechosBusqueda* h) {
    PendienteBuscada r;
    float s = arriba;
    while (s >= abajo) {
        const Tanteo t = ev.En(s).tanteo;
        if (t.desborde) {
            if constexpr (Observa) AnotaDesborde(*h, s);
            break;
        }
        if constexpr (Observa) {
            if (h->llevaAlguna) {
                h->hayAnterior = true;
                h->anterior = h->ultima;
            }
            h->llevaAlguna = true;
            h->ultima = Probada(s, t);
            AnotaPrimeraVelocidad(*h, s, t, l);
        }
        if (Cumple(t, l)) {
            r.exito = true;
            if constexpr (Observa) {
                h->exito = true;
                h->elegida = h->ultima;
            }
            break;
        }
        const float siguiente = BajaPendiente(s);
        // Por encima de unos 2000 % el paso ya no cambia el real de 32 bits: se para ahí.
        if (!(siguiente < s)) break;
        s = siguiente;
    }
    r.pendiente = s;
    return r;
}

// Primer j de [a, b] en que se cumple `pred`, sabiendo que se cumple en b y que, una vez
// cumplido, se sigue cumpliendo.
template <class Pred> std::size_t PrimeroQueCumple(std::size_t a, std::size_t b, Pred pred) {
    if (pred(a)) return a;
    while (b - a > 1) {
        const std::size_t m = a + (b - a) / 2;
        if (pred(m))
            b = m;
        else
            a = m;
    }
    return b;
}

// Series de pendientes guardadas por hilo: el intervalo de la búsqueda es el mismo en un cálculo.
constexpr std::size_t MaximoPasosGuardados = 4'000'000;

struct SerieGuardada {
    float arriba = 0, abajo = 0;
    bool usada = false;
    std::vector<float> s;
};

} // namespace

EvaluadorTanteo::EvaluadorTanteo(const SeccionCatalogo& seccion, double tamano, double manning, double caudal)
    : s_(seccion), tamano_(tamano), manning_(manning), caudal_(caudal) {
    k_ = FactorEscala(tamano, seccion.yh[PuntosSeccion]);
    k83_ = std::pow(k_, 8.0 / 3.0);
    k2_ = k_ * k_;
    regular_ = tamano > 0 && std::isfinite(tamano) && k_ > 0 && std::isfinite(k83_) && std::isfinite(k2_) &&
               manning > 0 && std::isfinite(manning) && caudal >= 0 && std::isfinite(caudal) &&
               IndiceCaudalMaximo(seccion.yqmax, seccion.yh[PuntosSeccion]) >= 3 && Finitos(seccion.yh) &&
               Finitos(seccion.Ah) && Finitos(seccion.Arh23);
}

TanteoDetallado EvaluadorTanteo::En(double pendiente) const {
    TanteoDetallado r;
    // K = k^(8/3) · √(J/100) / n; sin n, pendiente o escala válidos no hay caudal posible.
    const double K =
        (manning_ > 0 && pendiente >= 0 && k_ >= 0) ? k83_ * std::sqrt(pendiente / 100) / manning_ : 0.0;
    double objetivo = caudal_ / K;
    if (std::isnan(objetivo)) objetivo = 0;
    r.minimo = objetivo < 0.0001;
    r.posicion = BuscaEnVector(objetivo, s_.yh[PuntosSeccion], s_.yqmax, s_.Arh23);
    if (r.posicion.desborde == 1) {
        r.tanteo.desborde = true;
        return r;
    }
    const double calado = Interpola(s_.yh, r.posicion.indice, r.posicion.fraccion);
    const double area = Interpola(s_.Ah, r.posicion.indice, r.posicion.fraccion) * k2_;
    r.tanteo.llenado = tamano_ > 0 ? calado * k_ / tamano_ : 0.0;
    // Sin área mojada la velocidad no está definida: infinita, para que no pase el máximo.
    r.tanteo.velocidad = area > 0 ? caudal_ / area : std::numeric_limits<double>::infinity();
    return r;
}

TramosSeccion::TramosSeccion(const SeccionCatalogo& s) {
    // Para cada tramo, el valor interpolado más alto que puede dar (fracción 1, o 0 si el tramo
    // de la curva es plano) y el más bajo (fracción 0).
    auto fraccionAlta = [&](int b) { return std::fabs(s.Arh23[b + 1] - s.Arh23[b]) > 0.00001 ? 1.0 : 0.0; };
    literal[0] = false;
    for (int b = 1; b < PuntosSeccion; ++b) {
        const double d = s.Arh23[b + 1] - s.Arh23[b];
        const bool plano = !(std::fabs(d) > 0.00001);
        literal[b] = !plano && !(d > 0 && s.yh[b + 1] >= s.yh[b] && s.Ah[b + 1] >= s.Ah[b]);
    }
    grupo[0] = 0;
    grupo[1] = 1;
    for (int b = 2; b < PuntosSeccion; ++b) {
        const bool limpio = Interpola(s.yh, b - 1, fraccionAlta(b - 1)) <= Interpola(s.yh, b, 0.0) &&
                            Interpola(s.Ah, b - 1, fraccionAlta(b - 1)) <= Interpola(s.Ah, b, 0.0);
        const bool sigue = limpio && !literal[b] && !literal[b - 1];
        grupo[b] = static_cast<std::int16_t>(grupo[b - 1] + (sigue ? 0 : 1));
    }
}

const std::vector<float>& SeriePendientes(float arriba, float abajo) {
    static const std::vector<float> vacia;
    thread_local SerieGuardada guardadas[4];
    thread_local unsigned siguiente = 0;
    for (const auto& g : guardadas)
        if (g.usada && std::memcmp(&g.arriba, &arriba, sizeof arriba) == 0 &&
            std::memcmp(&g.abajo, &abajo, sizeof abajo) == 0)
            return g.s;
    const double pasos = (static_cast<double>(arriba) - static_cast<double>(abajo)) / PasoPendiente;
    if (!(pasos < static_cast<double>(MaximoPasosGuardados))) return vacia;

    SerieGuardada& g = guardadas[siguiente++ % 4];
    g.usada = true;
    g.arriba = arriba;
    g.abajo = abajo;
    g.s.clear();
    g.s.reserve(static_cast<std::size_t>(std::max(0.0, pasos)) + 3);
    float s = arriba;
    while (s >= abajo) {
        g.s.push_back(s);
        const float sig = BajaPendiente(s);
        if (!(sig < s)) break;
        s = sig;
    }
    g.s.push_back(s);
    return g.s;
}

namespace {

template <bool Observa>
PendienteBuscada Busca(const EvaluadorTanteo& ev, const TramosSeccion& tramos, float arriba, float abajo,
                       const LimitesTanteo& l, HechosBusqueda* h) {
    if (!ev.Regular() || !(abajo > 0)) return BuscaPasoAPaso<Observa>(ev, arriba, abajo, l, h);
    // Un intervalo de pocos pasos (una pendiente fija) se recorre sin guardar su serie, que
    // echaría de la memoria la del intervalo del cálculo.
    if (!((static_cast<double>(arriba) - static_cast<double>(abajo)) / PasoPendiente >= 32))
        return BuscaPasoAPaso<Observa>(ev, arriba, abajo, l, h);
    const std::vector<float>& S = SeriePendientes(arriba, abajo);
    if (S.size() < 32) return BuscaPasoAPaso<Observa>(ev, arriba, abajo, l, h);

    // Pendientes probadas: S[0..N-1]; S[N] es la que queda si ninguna sirve.
    const std::size_t N = S.size() - 1;
    auto en = [&](std::size_t j) { return ev.En(S[j]); };

    // Primer paso que desborda (N si ninguno): el caudal adimensional no decrece con j.
    std::size_t desborde = N;
    if (en(N - 1).tanteo.desborde) {
        desborde = en(0).tanteo.desborde
                       ? 0
                       : PrimeroQueCumple(1, N - 1, [&](std::size_t j) { return en(j).tanteo.desborde; });
    }

    // Con observador: lo visto al elegir la pendiente del paso i.
    auto anotaExito = [&](std::size_t i) {
        if constexpr (Observa) {
            h->exito = h->llevaAlguna = true;
            h->elegida = h->ultima = Probada(S[i], en(i).tanteo);
            if (i > 0) {
                h->hayAnterior = true;
                h->anterior = Probada(S[i - 1], en(i - 1).tanteo);
            }
        }
    };
    PendienteBuscada r;
    std::size_t j = 0;
    while (j < desborde) {
        const TanteoDetallado inicio = en(j);
        const int clave = Clave(inicio);
        if (tramos.literal[static_cast<std::size_t>(clave)]) {
            // Tramo sin monotonía: paso a paso mientras dure.
            for (; j < desborde; ++j) {
                const TanteoDetallado t = en(j);
                if (Clave(t) != clave) break;
                if constexpr (Observa) AnotaPrimeraVelocidad(*h, S[j], t.tanteo, l);
                if (Cumple(t.tanteo, l)) {
                    r.exito = true;
                    r.pendiente = S[j];
                    anotaExito(j);
                    return r;
                }
            }
            continue;
        }
        const int grupo = tramos.grupo[static_cast<std::size_t>(clave)];
        auto fuera = [&](std::size_t i) {
            return tramos.grupo[static_cast<std::size_t>(Clave(en(i)))] != grupo;
        };
        const std::size_t fin =
            fuera(desborde - 1) ? PrimeroQueCumple(j + 1, desborde - 1, fuera) - 1 : desborde - 1;

        // En el grupo [j, fin] la velocidad no crece y el llenado no decrece con j.
        const Tanteo ultimo = en(fin).tanteo;
        if constexpr (Observa) {
            if (!h->velocidadAdmisible && (l.pendienteFija || ultimo.velocidad <= l.velocidadMaxima)) {
                const std::size_t jv = l.pendienteFija ? j : PrimeroQueCumple(j, fin, [&](std::size_t i) {
                    return en(i).tanteo.velocidad <= l.velocidadMaxima;
                });
                AnotaPrimeraVelocidad(*h, S[jv], en(jv).tanteo, l);
            }
        }
        const bool posible = (l.pendienteFija || ultimo.velocidad <= l.velocidadMaxima) &&
                             ultimo.llenado >= l.llenadoMinimo &&
                             (l.pendienteFija || inicio.tanteo.velocidad >= l.velocidadMinima) &&
                             inicio.tanteo.llenado <= l.llenadoMaximo;
        if (posible) {
            const std::size_t jv = l.pendienteFija ? j : PrimeroQueCumple(j, fin, [&](std::size_t i) {
                return en(i).tanteo.velocidad <= l.velocidadMaxima;
            });
            const std::size_t jl = PrimeroQueCumple(
                j, fin, [&](std::size_t i) { return en(i).tanteo.llenado >= l.llenadoMinimo; });
            const std::size_t primero = std::max(jv, jl);
            if (Cumple(en(primero).tanteo, l)) {
                r.exito = true;
                r.pendiente = S[primero];
                anotaExito(primero);
                return r;
            }
        }
        j = fin + 1;
    }
    r.pendiente = S[desborde];
    if constexpr (Observa) {
        if (desborde < N) AnotaDesborde(*h, S[desborde]);
        if (desborde > 0) {
            h->llevaAlguna = true;
            h->ultima = Probada(S[desborde - 1], en(desborde - 1).tanteo);
        }
    }
    return r;
}

} // namespace

PendienteBuscada BuscaPendiente(const EvaluadorTanteo& ev, const TramosSeccion& tramos, float arriba,
                                float abajo, const LimitesTanteo& l, HechosBusqueda* h) {
    return h ? Busca<true>(ev, tramos, arriba, abajo, l, h)
             : Busca<false>(ev, tramos, arriba, abajo, l, nullptr);
}

} // namespace zuv
