#include "calculo/tormenta.h"

#include <algorithm>
#include <cmath>
#include <string>

#include "calculo/dimensiona.h"
#include "calculo/ejecucion.h"
#include "calculo/errores.h"
#include "calculo/hidraulica.h"
#include "calculo/hidrograma.h"
#include "calculo/lluvia.h"
#include "calculo/textos.h"
#include "calculo/topologia.h"
#include "calculo/variante.h"
#include "base/formato.h"

namespace zuv {

namespace {

// Un hidrograma que no cabe en reales de 32 bits (datos extremos): el cálculo para.
bool FueraDeRango(Ejecucion& e, std::int16_t ramal, std::int16_t& error) {
    error = ErrorFueraDeRango;
    std::string etiqueta, descripcion;
    EtiquetaRamal(e.p, ramal, etiqueta, descripcion);
    e.Aviso(mensaje::FueraDeRango + etiqueta);
    return true;
}

// Un ramal en una duración. Devuelve true si el usuario interrumpió o si el cálculo para (error).
bool HidrogramaRamal(Ejecucion& e, const IndiceRed& red, std::size_t k, float D, const Intensidad& in,
                     std::vector<float>& t, std::vector<float>& q, std::int16_t& error,
                     std::int16_t& RamalesNoDimensionados) {
    Proyecto& p = e.p;
    const std::int16_t ramal = static_cast<std::int16_t>(k);
    const float C = static_cast<float>((in.clase == 1 ? p.CLC[k] : p.CLL[k]).Numero());
    HidrogramaCuenca(D, in.I, static_cast<float>(p.Superficie[k].Numero()), C,
                     static_cast<float>(p.Tiempo[k].Numero()), t, q);
    int n = 4;
    const auto suma =
        e.literales && e.literales->sumaHidrogramas ? e.literales->sumaHidrogramas : SumaHidrogramas;
    for (const std::int16_t u : red.RamalesQueLlegan(p.Desde[k]))
        suma(n, t, q, p.PuntosHidrograma[static_cast<std::size_t>(u)], e.hidrogramas.Tiempos(u, 0),
             e.hidrogramas.Caudales(u, 0));

    // Punta: la primera de las iguales.
    float Qp = 0.0f, tp = 0.0f;
    bool finito = true;
    for (int i = 1; i <= n; ++i) {
        finito = finito && std::isfinite(q[static_cast<std::size_t>(i)]);
        if (q[static_cast<std::size_t>(i)] > Qp) {
            Qp = q[static_cast<std::size_t>(i)];
            tp = t[static_cast<std::size_t>(i)];
        }
    }
    // Caudal de proyecto: punta por el coeficiente de desigual reparto más el medio de negras.
    const float Qd = static_cast<float>(
        SumaValores(ProductoValores(Valor(Qp), p.CoefDesigualReparto[k]), p.CaudalNegrasMedio[k]).Numero());
    if (!finito || !std::isfinite(Qd)) return FueraDeRango(e, ramal, error);

    // La cuenta se lleva aparte y se suma sin pasar del máximo de 16 bits: un ramal cuenta una vez
    // por duración y una red grande puede superarlo.
    std::int16_t fallos = 0;
    const bool interrumpido = PasoDimensionado(e, ramal, Qd, fallos);
    RamalesNoDimensionados = static_cast<std::int16_t>(
        std::min<std::int32_t>(32767, RamalesNoDimensionados + std::max<std::int32_t>(0, fallos)));
    if (interrumpido) return true;

    // Tiempo de recorrido del ramal (min): traslada el hidrograma hasta su final.
    const float L = static_cast<float>(p.Longitud[k].Numero());
    if (L > 0.0f) {
        double V = VelocidadCaudal(e, p.Nombre[k], p.Tamano[k].Numero(), p.Pendiente[k].Numero(),
                                   p.Manning[k].Numero(), Qd)
                       .velocidad;
        if (!(V >= 0.0001)) V = 0.0001; // m/s; también si la velocidad no tiene número
        const double tt = static_cast<double>(L) / V / 60.0;
        tp = static_cast<float>(tp + tt);
        for (int i = 1; i <= n; ++i)
            t[static_cast<std::size_t>(i)] = static_cast<float>(t[static_cast<std::size_t>(i)] + tt);
    }
    // El último tiempo es el mayor: si cabe, caben todos.
    if (!std::isfinite(tp) || !std::isfinite(t[static_cast<std::size_t>(n)]))
        return FueraDeRango(e, ramal, error);

    // El peor: a igual punta gana la duración posterior.
    if (Qp >= p.CaudalPluvialMaximo[k].Numero()) {
        p.CaudalPluvialMaximo[k] = Valor(Qp);
        p.CaudalMaxima[k] = Valor(Qd);
        p.DuracionLluvia[k] = Valor(D);
        p.TiempoPico[k] = Valor(tp);
        e.hidrogramas.Guarda(ramal, 1, t, q);
    }
    // El hueco 0 se queda con los vectores (t y q ya no hacen falta): sin copia.
    e.hidrogramas.GuardaIntercambiando(ramal, 0, t, q);
    return false;
}

} // namespace

bool BucleLluvias(Ejecucion& e, const IndiceRed& red, std::int16_t& error,
                  std::int16_t& RamalesNoDimensionados) {
    Proyecto& p = e.p;
    std::vector<float> t, q;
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
        for (std::size_t o = 1; o <= static_cast<std::size_t>(p.NumRamales); ++o)
            if (HidrogramaRamal(e, red, static_cast<std::size_t>(p.OrdenCalculo[o]), D, in, t, q, error,
                                RamalesNoDimensionados))
                return true;
    }
    return false;
}

} // namespace zuv
