#include "nucleo/calculo/tormenta.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <stdexcept>
#include <string>

#include "nucleo/base/formato.h"
#include "nucleo/calculo/dimensiona.h"
#include "nucleo/calculo/ejecucion.h"
#include "nucleo/calculo/errores.h"
#include "nucleo/calculo/hidraulica.h"
#include "nucleo/calculo/hidrograma.h"
#include "nucleo/calculo/lluvia.h"
#include "nucleo/calculo/punta.h"
#include "nucleo/calculo/textos.h"
#include "nucleo/calculo/topologia.h"
#include "nucleo/calculo/variante.h"
#include "nucleo/calculo/vectores.h"

namespace zuv {

namespace {

// Suma tt (min) a los tiempos 1..n, en doble precisión y redondeando cada uno a 32 bits.
ZUV_VECTORES_ANCHOS void Traslada(int n, float* t, double tt) {
    for (int i = 1; i <= n; ++i)
        t[i] = static_cast<float>(t[i] + tt);
}

// Un hidrograma que no cabe en reales de 32 bits (datos extremos): el cálculo para.
bool FueraDeRango(Ejecucion& e, std::int16_t ramal, std::int16_t& error) {
    error = ErrorFueraDeRango;
    std::string etiqueta, descripcion;
    EtiquetaRamal(e.p, ramal, etiqueta, descripcion);
    e.Aviso(mensaje::FueraDeRango + etiqueta);
    return true;
}

// Listas de trabajo del bucle, reservadas una vez por cálculo: el hidrograma de la subcuenca, dos
// para las sumas parciales de un ramal al que llegan varios y las de la suma literal.
struct Trabajo {
    std::vector<float> ht, hq;
    std::array<std::vector<float>, 2> pt, pq;
    std::vector<float> lt, lq;
};

// Datos de un ramal que el bucle lee en cada duración y que no cambian durante el cálculo, leídos
// de sus Valor una vez: el tamaño y la pendiente sí cambian (el dimensionado) y se leen cada vez.
struct DatosRamal {
    float clc = 0, cll = 0; // coeficientes de escorrentía de lluvias cortas y largas
    float superficie = 0;   // ha
    float tiempo = 0;       // min, de escorrentía
    float longitud = 0;     // m
    double manning = 0;
};

std::vector<DatosRamal> LeeDatosRamales(const Proyecto& p) {
    std::vector<DatosRamal> d(static_cast<std::size_t>(std::max<std::int16_t>(p.NumRamales, 0)) + 1);
    for (std::size_t k = 1; k < d.size(); ++k) {
        d[k].clc = static_cast<float>(p.CLC[k].Numero());
        d[k].cll = static_cast<float>(p.CLL[k].Numero());
        d[k].superficie = static_cast<float>(p.Superficie[k].Numero());
        d[k].tiempo = static_cast<float>(p.Tiempo[k].Numero());
        d[k].longitud = static_cast<float>(p.Longitud[k].Numero());
        d[k].manning = p.Manning[k].Numero();
    }
    return d;
}

// Hidrograma del ramal k al final de la subcuenca más los de los ramales que llegan (su hueco 0 de
// esta duración, ya calculado), escrito en el sitio s del almacén. Devuelve su número de puntos.
int SumaEnSitio(Ejecucion& e, const IndiceRed& red, std::size_t k, const DatosRamal& r, float D,
                const Intensidad& in, Trabajo& w, const AlmacenHidrogramas::Sitio& s) {
    Proyecto& p = e.p;
    const float C = in.clase == 1 ? r.clc : r.cll;
    HidrogramaCuenca(D, in.I, r.superficie, C, r.tiempo, w.ht, w.hq);
    const auto llegan = red.RamalesQueLlegan(p.Desde[k]);
    // El sitio tiene PuntosHidrograma(k) puntos: 4 más los de los que llegan.
    int n = 4;
    for (const std::int16_t u : llegan)
        n += p.PuntosHidrograma[static_cast<std::size_t>(u)];
    if (n != p.PuntosHidrograma[k]) throw std::logic_error("puntos de hidrograma distintos de los previstos");

    if (e.literales && e.literales->sumaHidrogramas) {
        w.lt = w.ht;
        w.lq = w.hq;
        int m = 4;
        for (const std::int16_t u : llegan)
            e.literales->sumaHidrogramas(m, w.lt, w.lq, p.PuntosHidrograma[static_cast<std::size_t>(u)],
                                         e.hidrogramas.Tiempos(u, 0), e.hidrogramas.Caudales(u, 0));
        std::copy(w.lt.begin() + 1, w.lt.begin() + n + 1, s.t + 1);
        std::copy(w.lq.begin() + 1, w.lq.begin() + n + 1, s.q + 1);
        return n;
    }
    if (llegan.empty()) {
        std::copy(w.ht.begin() + 1, w.ht.begin() + 5, s.t + 1);
        std::copy(w.hq.begin() + 1, w.hq.begin() + 5, s.q + 1);
        return 4;
    }
    // La última suma va directa al sitio; las anteriores, a las listas parciales.
    const float* ct = w.ht.data();
    const float* cq = w.hq.data();
    int m = 4;
    for (std::size_t r = 0; r < llegan.size(); ++r) {
        const std::int16_t u = llegan[r];
        const bool ultima = r + 1 == llegan.size();
        float* dt = ultima ? s.t : w.pt[r % 2].data();
        float* dq = ultima ? s.q : w.pq[r % 2].data();
        m = SumaHidrogramasEn(m, ct, cq, p.PuntosHidrograma[static_cast<std::size_t>(u)],
                              e.hidrogramas.Tiempos(u, 0).data(), e.hidrogramas.Caudales(u, 0).data(), dt,
                              dq);
        ct = dt;
        cq = dq;
    }
    return m;
}

// Un ramal en una duración. Devuelve true si el usuario interrumpió o si el cálculo para (error);
// entonces sus huecos quedan como estaban.
bool HidrogramaRamal(Ejecucion& e, const IndiceRed& red, std::size_t k, const DatosRamal& r, float D,
                     const Intensidad& in, Trabajo& w, std::int16_t& error,
                     std::int16_t& RamalesNoDimensionados) {
    Proyecto& p = e.p;
    const std::int16_t ramal = static_cast<std::int16_t>(k);
    const AlmacenHidrogramas::Sitio s = e.hidrogramas.Prepara(ramal);
    const int n = SumaEnSitio(e, red, k, r, D, in, w, s);

    // Punta: la primera de las iguales.
    const Punta punta = BuscaPunta(n, s.q);
    const float Qp = punta.caudal;
    float tp = punta.indice > 0 ? s.t[punta.indice] : 0.0f;
    // Caudal de proyecto: punta por el coeficiente de desigual reparto más el medio de negras.
    const float Qd = static_cast<float>(
        SumaValores(ProductoValores(Valor(Qp), p.CoefDesigualReparto[k]), p.CaudalNegrasMedio[k]).Numero());
    if (!punta.finito || !std::isfinite(Qd)) return FueraDeRango(e, ramal, error);

    // La cuenta se lleva aparte y se suma sin pasar del máximo de 16 bits: un ramal cuenta una vez
    // por duración y una red grande puede superarlo.
    std::int16_t fallos = 0;
    const bool interrumpido = PasoDimensionado(e, ramal, Qd, fallos);
    RamalesNoDimensionados = static_cast<std::int16_t>(
        std::min<std::int32_t>(32767, RamalesNoDimensionados + std::max<std::int32_t>(0, fallos)));
    if (interrumpido) return true;

    // Tiempo de recorrido del ramal (min): traslada el hidrograma hasta su final.
    const float L = r.longitud;
    if (L > 0.0f) {
        double V =
            VelocidadCaudal(e.SeccionRamal(k), p.Tamano[k].Numero(), p.Pendiente[k].Numero(), r.manning, Qd)
                .velocidad;
        if (!(V >= 0.0001)) V = 0.0001; // m/s; también si la velocidad no tiene número
        const double tt = static_cast<double>(L) / V / 60.0;
        tp = static_cast<float>(tp + tt);
        Traslada(n, s.t, tt);
    }
    // El último tiempo es el mayor: si cabe, caben todos.
    if (!std::isfinite(tp) || !std::isfinite(s.t[n])) return FueraDeRango(e, ramal, error);

    e.hidrogramas.Confirma(ramal, 0);
    // El peor: a igual punta gana la duración posterior.
    if (Qp >= p.CaudalPluvialMaximo[k].Numero()) {
        p.CaudalPluvialMaximo[k] = Valor(Qp);
        p.CaudalMaxima[k] = Valor(Qd);
        p.DuracionLluvia[k] = Valor(D);
        p.TiempoPico[k] = Valor(tp);
        e.hidrogramas.IgualaPeorAlActual(ramal);
    }
    return false;
}

} // namespace

bool BucleLluvias(Ejecucion& e, const IndiceRed& red, std::int16_t& error,
                  std::int16_t& RamalesNoDimensionados) {
    Proyecto& p = e.p;
    Trabajo w;
    for (auto& v : w.pt)
        v.assign(static_cast<std::size_t>(std::max<std::int16_t>(p.MaxPuntosHidrograma, 0)) + 1, 0.0f);
    w.pq = w.pt;
    const std::vector<DatosRamal> datos = LeeDatosRamales(p);
    for (std::size_t d = 1; d <= static_cast<std::size_t>(p.NumDuraciones); ++d) {
        const float D = static_cast<float>(p.Duraciones[d].Numero());
        const Intensidad in = IntensidadLluvia(p, D);
        if (!in.real) {
            // La verificación de la lluvia ya lo impide; sin intensidad no se sigue.
            error = ErrorIntensidadNoReal;
            return e.Aviso(mensaje::IntensidadNoReal + TextoNumero(D));
        }
        if (e.Aviso("Duración lluvia (min):" + FormateaNumero(D, 6, 1) +
                    "     Intensidad de la lluvia (l/s ha):" + FormateaNumero(in.I, 6, 1)))
            return true;
        for (std::size_t o = 1; o <= static_cast<std::size_t>(p.NumRamales); ++o) {
            const auto k = static_cast<std::size_t>(p.OrdenCalculo[o]);
            if (HidrogramaRamal(e, red, k, datos[k], D, in, w, error, RamalesNoDimensionados)) return true;
        }
    }
    e.hidrogramas.LiberaSobrantes();
    return false;
}

} // namespace zuv
