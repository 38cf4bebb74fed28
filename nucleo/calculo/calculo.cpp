#include "nucleo/calculo/calculo.h"

#include <chrono>
#include <cmath>
#include <initializer_list>

#include "nucleo/base/formato.h"
#include "nucleo/calculo/acumulacion.h"
#include "nucleo/calculo/errores.h"
#include "nucleo/calculo/hidraulica.h"
#include "nucleo/calculo/lluvia.h"
#include "nucleo/calculo/negras.h"
#include "nucleo/calculo/textos.h"
#include "nucleo/calculo/topologia.h"
#include "nucleo/calculo/tormenta.h"
#include "nucleo/calculo/verifica.h"
#include "nucleo/proyecto/resultados.h"

namespace zuv {

namespace {

// Segundos de un reloj monótono (el tiempo de proceso sólo se muestra).
double Reloj() {
    using namespace std::chrono;
    return duration<double>(steady_clock::now().time_since_epoch()).count();
}

// Un fichero de trabajo que no se pudo escribir para el cálculo.
void FalloFichero(Ejecucion& e, std::int16_t& error, const std::string& ruta) {
    error = ErrorFichero;
    e.Aviso(mensaje::Fichero + ruta);
}

// Primer estado hidráulico: un ramal libre empieza sin capacidad para que el bucle de lluvias lo
// dimensione en cuanto lleve caudal; los demás con la de su tamaño y pendiente.
void PrimerEstadoHidraulico(Ejecucion& e) {
    Proyecto& p = e.p;
    for (std::size_t k = 1; k <= static_cast<std::size_t>(p.NumRamales); ++k) {
        if (p.DimensionarTamano[k] == 1 || p.DimensionarPendiente[k] == 1) {
            p.Capacidad[k] = Valor(std::int16_t{0});
            continue;
        }
        const Caracteristicas c =
            CaracteristicasSeccion(p.Tamano[k].Numero(), p.Pendiente[k].Numero() / 100.0,
                                   p.Manning[k].Numero(), e.Seccion(p.Nombre[k]));
        p.Caudal[k] = Valor(static_cast<float>(c.Caudal));
        p.Velocidad[k] = Valor(static_cast<float>(c.Velocidad));
        p.Capacidad[k] = Valor(static_cast<float>(c.Capacidad));
        p.VelocidadCapacidad[k] = Valor(static_cast<float>(c.VelocidadCapacidad));
    }
}

// Coeficiente de desigual reparto de cada ramal y duraciones de lluvia.
void CalculaDuraciones(Proyecto& p, const Acumulados& a) {
    float TiempoMaximo = 0.0f; // min
    for (std::size_t k = 1; k <= static_cast<std::size_t>(p.NumRamales); ++k) {
        p.CoefDesigualReparto[k] = CoefDesigualRepartoDe(p, p.SuperficieAcumulada[k]);
        const float tiempo = static_cast<float>(p.Tiempo[k].Numero());
        if (tiempo > TiempoMaximo) TiempoMaximo = tiempo;
    }
    const std::vector<float> serie = SerieDuraciones(p, a.SuperficieTotal, a.LongitudMaxima, TiempoMaximo);
    p.NumDuraciones = static_cast<std::int16_t>(serie.size());
    p.Duraciones.assign(serie.size() + 1, Valor());
    for (std::size_t d = 0; d < serie.size(); ++d)
        p.Duraciones[d + 1] = Valor(serie[d]);
}

// Resultados finales de cada ramal con su tamaño y pendiente definitivos.
std::int16_t PasadaFinal(Ejecucion& e) {
    Proyecto& p = e.p;
    std::int16_t sobreCapacidad = 0;
    for (std::size_t k = 1; k <= static_cast<std::size_t>(p.NumRamales); ++k) {
        const ResultadosDeRamal r =
            ResultadosRamal(p.Tamano[k].Numero(), e.Seccion(p.Nombre[k]), p.Pendiente[k].Numero() / 100.0,
                            p.Manning[k].Numero(), p.CaudalNegras[k].Numero(), p.CaudalMaxima[k].Numero());
        p.Capacidad[k] = Valor(r.Capacidad);
        p.Caudal[k] = Valor(r.Caudal);
        p.Velocidad[k] = Valor(r.Velocidad);
        p.VelocidadQll10[k] = Valor(r.VelocidadQll10);
        p.VelocidadQll100[k] = Valor(r.VelocidadQll100);
        p.VelocidadNegras[k] = Valor(r.VelocidadNegras);
        p.LlenadoNegras[k] = Valor(r.LlenadoNegras);
        p.VelocidadMaxima[k] = Valor(r.VelocidadMaxima);
        p.Llenado[k] = Valor(r.Llenado);
        if (p.CaudalMaxima[k].Numero() > r.Capacidad || p.CaudalNegras[k].Numero() > r.Capacidad)
            ++sobreCapacidad;
    }
    return sobreCapacidad;
}

// Primer ramal con algún valor no finito en esas matrices, o 0.
std::int16_t RamalFueraDeRango(const Proyecto& p, std::initializer_list<const std::vector<Valor>*> matrices) {
    for (std::size_t k = 1; k <= static_cast<std::size_t>(p.NumRamales); ++k)
        for (const auto* m : matrices)
            if (!std::isfinite((*m)[k].Numero())) return static_cast<std::int16_t>(k);
    return 0;
}

// Unos datos extremos (superficies, caudales o coeficientes enormes) pueden llevar a números que
// no caben: el cálculo para antes de que lleguen a un mensaje, al informe o al proyecto.
bool ParaFueraDeRango(Ejecucion& e, std::int16_t& error,
                      std::initializer_list<const std::vector<Valor>*> matrices) {
    const std::int16_t k = RamalFueraDeRango(e.p, matrices);
    if (k == 0) return false;
    error = ErrorFueraDeRango;
    std::string etiqueta, descripcion;
    EtiquetaRamal(e.p, k, etiqueta, descripcion);
    e.Aviso(mensaje::FueraDeRango + etiqueta);
    return true;
}

// Resumen del registro: una línea por ramal, sin parar por la interrupción. Devuelve true si el
// usuario interrumpió en la cabecera.
bool Resumen(Ejecucion& e) {
    Proyecto& p = e.p;
    e.SoloRegistro("");
    if (e.Aviso("RESUMEN RESULTADOS")) return true;
    if (e.Aviso("Ramal     Capacidad      Qmax   DllQmax     tQmax")) return true;
    for (std::size_t k = 1; k <= static_cast<std::size_t>(p.NumRamales); ++k) {
        std::string etiqueta, descripcion;
        EtiquetaRamal(p, static_cast<std::int16_t>(k), etiqueta, descripcion);
        e.AvisoSinParada(etiqueta + FormateaNumero(p.Capacidad[k].Numero(), 10, 3) +
                         FormateaNumero(p.CaudalMaxima[k].Numero(), 10, 3) +
                         FormateaNumero(p.DuracionLluvia[k].Numero(), 10, 2) +
                         FormateaNumero(p.TiempoPico[k].Numero(), 10, 2));
    }
    return false;
}

} // namespace

void IniciaCalculo(Ejecucion& e, std::int16_t& error) {
    Proyecto& p = e.p;
    error = SinError;
    FijaFicherosTrabajo(p);
    DimensionaResultados(p);
    // Nada del cálculo anterior queda junto a las matrices nuevas, aunque este pare antes de tiempo.
    p.NumDuraciones = 0;
    p.Duraciones.assign(1, Valor());
    p.MaxPuntosHidrograma = 0;
    if (!e.registro.Abre(p.FicheroMensajes)) return FalloFichero(e, error, p.FicheroMensajes);

    VerificaTopologia(e, error);
    if (error != SinError) return;
    VerificaDatos(e, error);
    if (error == SinError &&
        !e.hidrogramas.Abre(p.FicheroHidrogramas, p.PuntosHidrograma, p.MaxPuntosHidrograma))
        return FalloFichero(e, error, p.FicheroHidrogramas);
    if (error == SinError && e.registro.HuboError()) FalloFichero(e, error, p.FicheroMensajes);
}

void CalculaRed(Ejecucion& e, std::int16_t& error, std::int16_t& RamalesNoDimensionados,
                std::int16_t& RamalesSobreCapacidad) {
    Proyecto& p = e.p;
    error = SinError;
    RamalesNoDimensionados = 0;
    RamalesSobreCapacidad = 0;
    const double inicio = Reloj(); // s

    const IndiceRed red(p);
    const Acumulados a = AcumulaRed(p, red);
    if (ParaFueraDeRango(
            e, error,
            {&p.LongitudRecorrido, &p.SuperficieAcumulada, &p.CaudalDomesticas, &p.CaudalIndustriales}))
        return;
    if (!(a.LongitudMaxima.Numero() > 0.0) && e.Aviso("OJO: La longitud de la red es nula")) return;
    CaudalesNegras(p);
    PrimerEstadoHidraulico(e);
    if (ParaFueraDeRango(e, error,
                         {&p.CaudalNegrasMedio, &p.CaudalNegras, &p.Caudal, &p.Velocidad, &p.Capacidad,
                          &p.VelocidadCapacidad}))
        return;
    CalculaDuraciones(p, a);
    if (e.Aviso("-- Cálculo caudales pluviales:")) return;
    if (BucleLluvias(e, red, error, RamalesNoDimensionados) || error != SinError) return;
    RamalesSobreCapacidad = PasadaFinal(e);
    if (ParaFueraDeRango(e, error,
                         {&p.Capacidad, &p.Caudal, &p.Velocidad, &p.VelocidadQll10, &p.VelocidadQll100,
                          &p.VelocidadNegras, &p.LlenadoNegras, &p.VelocidadMaxima, &p.Llenado,
                          &p.VelocidadCapacidad}))
        return;
    // En milésimas de segundo: un tiempo de microsegundos saldría en forma exponencial (5.4E-05),
    // y el registro da el tiempo de proceso en la forma normal.
    const float transcurrido = static_cast<float>(std::round((Reloj() - inicio) * 1000.0) / 1000.0);

    if (Resumen(e)) return;
    const std::string tiempo = "Tiempo de proceso (s):" + TextoNumero(transcurrido);
    if (e.SoloVentana(tiempo)) return;
    e.SoloRegistro("");
    e.SoloRegistro(tiempo);
    e.SoloRegistro("CALCULO COMPLETO");
    if (e.registro.HuboError()) FalloFichero(e, error, p.FicheroMensajes);
}

void TerminaCalculo(Ejecucion& e, std::int16_t& error) {
    Proyecto& p = e.p;
    // El informe se escribe con el registro aún abierto para poder anotar en él un fallo.
    if (!e.escribeInforme || !e.escribeInforme(e)) return FalloFichero(e, error, p.FicheroResultados);
    e.registro.Cierra();
    if (e.registro.HuboError()) {
        error = ErrorFichero;
        e.avisador.Anade(mensaje::Fichero + p.FicheroMensajes);
        return;
    }
    if (!e.hidrogramas.Cierra()) {
        error = ErrorFichero;
        e.avisador.Anade(mensaje::Fichero + p.FicheroHidrogramas);
        return;
    }
    p.hKalTot = Verdadero;
}

ResultadoCalculo EjecutaCalculo(Ejecucion& e) {
    Proyecto& p = e.p;
    ResultadoCalculo r;
    e.Interrumpido = false;
    p.hKalTot = Falso;
    p.hKal = Verdadero;
    p.camDatProy = Falso;

    std::int16_t codigo = SinError;
    try {
        IniciaCalculo(e, codigo);
        if (e.Interrumpido && codigo == SinError) codigo = ErrorInterrumpido;
        if (codigo == SinError) {
            CalculaRed(e, codigo, r.RamalesNoDimensionados, r.RamalesSobreCapacidad);
            if (e.Interrumpido && codigo == SinError) codigo = ErrorInterrumpido;
        }
        if (codigo == SinError) {
            TerminaCalculo(e, codigo);
            if (codigo == SinError) p.wKalOK = Verdadero;
        }
    } catch (const ErrorBaseDatos& fallo) {
        // El catálogo cambió o se dañó en pleno cálculo: se para en orden con su mensaje.
        codigo = ErrorCatalogo;
        e.AvisoSinParada(fallo.what());
    } catch (const std::exception& fallo) {
        codigo = ErrorInterno;
        e.AvisoSinParada(mensaje::Interno + std::string(fallo.what()));
    }
    if (codigo != SinError) {
        e.SoloRegistro(mensaje::ProcesoInterrumpido);
        e.SoloRegistro(mensaje::ErrorNumero + TextoNumero(codigo));
        p.wKalOK = Falso;
    }
    p.hKal = Verdadero;
    p.wSave = Falso;
    // Ficheros aún abiertos tras un cálculo que paró: el registro y el almacén de hidrogramas.
    e.registro.Cierra();
    e.hidrogramas.Cierra();
    r.error = codigo;
    return r;
}

std::string TextoResultadosIncorrectos(const ResultadoCalculo& r) {
    if (r.RamalesNoDimensionados <= 0 && r.RamalesSobreCapacidad <= 0) return "";
    std::string texto;
    if (r.RamalesNoDimensionados != 0)
        texto = "Existen secciones que no han podido dimensionarse correctamente";
    if (r.RamalesSobreCapacidad > 0)
        texto +=
            "\rEn" + TextoNumero(r.RamalesSobreCapacidad) + " ramales el caudal máximo supera su capacidad.";
    return texto;
}

} // namespace zuv
