// Paso de dimensionado del bucle de lluvias: el ramal cuya capacidad no llega a su caudal se
// dimensiona para el mayor de sus dos caudales y se cuentan los que no lo consiguen.
#include <cmath>

#include "nucleo/base/formato.h"
#include "nucleo/base/texto.h"
#include "nucleo/calculo/dimensiona.h"
#include "nucleo/calculo/ejecucion.h"
#include "nucleo/calculo/hidraulica.h"
#include "nucleo/calculo/observador_dimensionado.h"
#include "nucleo/calculo/textos.h"

namespace zuv {

namespace {

// Un tamaño de serie es un real de 32 bits y se guarda así; la altura de otra sección, en 64.
Valor ValorTamano(double t) {
    const float f = static_cast<float>(t);
    return static_cast<double>(f) == t ? Valor(f) : Valor(t);
}

} // namespace

bool PasoDimensionado(Ejecucion& e, std::int16_t k, double Qd, std::int16_t& RamalesNoDimensionados) {
    Proyecto& p = e.p;
    const auto i = static_cast<std::size_t>(k);
    const double capacidad = p.Capacidad[i].Numero();
    const double negras = p.CaudalNegras[i].Numero();
    if (e.observador)
        e.observador->EmpiezaPaso({k, Qd, negras, capacidad, p.Tamano[i].Numero(), p.Pendiente[i].Numero()});
    if (!(capacidad < Qd) && !(capacidad < negras)) return false;

    // Se dimensiona para el mayor de los dos caudales, con el llenado máximo que le toca.
    double Qdim, limite;
    if (Qd > negras) {
        Qdim = Qd;
        limite = p.LlenadoMaximoPluviales / 100.0;
    } else {
        Qdim = negras;
        limite = p.LlenadoMaximoNegras / 100.0;
    }
    const double T = p.Tamano[i].Numero();
    const double S = p.Pendiente[i].Numero();
    const double n = p.Manning[i].Numero();
    const std::string nombre = Recorta(p.Nombre[i]);
    const SeccionCatalogo& seccion = e.SeccionRamal(i);

    float S2 = static_cast<float>(S);
    double T2 = T;
    std::int16_t exito = 0;
    // Un banco de medida puede pedir la búsqueda paso a paso para compararla.
    if (e.literales && e.literales->dimensionaRamal)
        e.literales->dimensionaRamal(p.DimensionarTamano[i], p.DimensionarPendiente[i], limite, 0,
                                     p.PendienteMinima, p.PendienteMaxima, p.TamanoMinimo, 0,
                                     p.VelocidadMaximaMenor1, p.VelocidadMaximaMayor1, nombre, seccion, Qdim,
                                     n, S2, T2, exito);
    else
        DimensionaRamal(p.DimensionarTamano[i], p.DimensionarPendiente[i], limite, 0, p.PendienteMinima,
                        p.PendienteMaxima, p.TamanoMinimo, 0, p.VelocidadMaximaMenor1,
                        p.VelocidadMaximaMayor1, nombre, seccion, Qdim, n, S2, T2, exito, e.observador);

    // La etiqueta y la descripción sólo hacen falta para los mensajes: se componen al escribir el
    // primero (antes de que cambien el tamaño o la pendiente).
    std::string etiqueta, descripcion;
    const auto Etiqueta = [&]() -> const std::string& {
        if (etiqueta.empty()) EtiquetaRamal(p, k, etiqueta, descripcion);
        return etiqueta;
    };
    bool cambio = false;
    bool alMaximo = false, aPendienteMaxima = false;
    if (exito != 0) {
        if (static_cast<float>(std::fabs(T - T2)) > 0.05) {
            if (e.Aviso("Modificado el tamaño de la sección del ramal" + Etiqueta() + " de" +
                        FormateaNumero(T, 8, 3) + " a" + FormateaNumero(T2, 8, 3) + " m"))
                return true;
            cambio = true;
        }
        if (std::fabs(S - S2) > 0.001) {
            if (e.Aviso("Modificada la pendiente del ramal" + Etiqueta() + " de" + FormateaNumero(S, 6, 3) +
                        " a" + FormateaNumero(S2, 6, 3) + " %"))
                return true;
            cambio = true;
        }
        p.Tamano[i] = ValorTamano(T2);
        p.Pendiente[i] = Valor(S2);
    } else {
        ++RamalesNoDimensionados;
        if (e.Aviso("Ramal:" + Etiqueta())) return true;
        if (e.Aviso(descripcion)) return true;
        // El caudal del mensaje es el de proyecto aunque se haya dimensionado el de negras.
        if (e.Aviso("Sección insuficiente para el caudal (m3/s):" + FormateaNumero(Qd, 8, 3))) return true;
        if (p.DimensionarTamano[i] != 0) {
            const MaximoDeSerie m = MaximoSerie(p.Nombre[i], T);
            if (m.hay) {
                e.AvisoSinParada("Modificado el tamaño de la sección de" + FormateaNumero(T, 8, 3) +
                                 " al máximo de la serie " + FormateaNumero(m.maximo, 8, 3) + " m");
                p.Tamano[i] = Valor(m.maximo);
                cambio = alMaximo = true;
            }
        }
        if (p.DimensionarPendiente[i] != 0 && S < p.PendienteMaxima) {
            if (e.Aviso("Modificada la pendiente del ramal de" + FormateaNumero(S, 6, 3) +
                        " a la máxima permitida" + FormateaNumero(p.PendienteMaxima, 6, 3) + " %"))
                return true;
            p.Pendiente[i] = Valor(p.PendienteMaxima);
            cambio = aPendienteMaxima = true;
        }
    }

    // Sin cambio se quedan los valores anteriores: un ramal libre con capacidad 0 que no ha
    // cambiado más allá de los umbrales se vuelve a dimensionar en la duración siguiente.
    if (cambio) {
        const Caracteristicas c =
            CaracteristicasSeccion(p.Tamano[i].Numero(), p.Pendiente[i].Numero() / 100, n, seccion);
        p.Caudal[i] = Valor(c.Caudal);
        p.Velocidad[i] = Valor(c.Velocidad);
        p.Capacidad[i] = Valor(c.Capacidad);
        p.VelocidadCapacidad[i] = Valor(static_cast<float>(c.VelocidadCapacidad));
    }
    if (e.observador)
        e.observador->AcabaPaso({k, !(Qd > negras), Qdim, limite, exito != 0, alMaximo, aPendienteMaxima,
                                 p.Tamano[i].Numero(), p.Pendiente[i].Numero(), p.Capacidad[i].Numero()});
    return false;
}

} // namespace zuv
