#include "nucleo/calculo/verifica.h"

#include <cmath>
#include <limits>
#include <map>
#include <string>

#include "nucleo/base/formato.h"
#include "nucleo/base/numeros.h"
#include "nucleo/base/texto.h"
#include "nucleo/calculo/dimensiona.h"
#include "nucleo/calculo/ejecucion.h"
#include "nucleo/calculo/errores.h"
#include "nucleo/calculo/lluvia.h"
#include "nucleo/calculo/textos.h"
#include "nucleo/calculo/variante.h"
#include "nucleo/catalogo/catalogo.h"
#include "nucleo/catalogo/uniforme.h"

namespace zuv {

namespace {

// Datos numéricos de los ramales y cómo se nombran en el mensaje de un valor que no es un número.
struct CampoRamal {
    std::vector<Valor> Proyecto::*campo;
    const char* nombre;
};
constexpr CampoRamal CamposRamal[] = {
    {&Proyecto::Longitud, "de la longitud del ramal"},
    {&Proyecto::Tamano, "del tamaño del ramal"},
    {&Proyecto::Pendiente, "de la pendiente del ramal"},
    {&Proyecto::Manning, "del coeficiente de Manning del ramal"},
    {&Proyecto::Superficie, "de la superficie de la cuenca del ramal"},
    {&Proyecto::CLC, "del coef. escorrentia lluvias cortas de la cuenca del ramal"},
    {&Proyecto::CLL, "del coef. escorrentia lluvias largas de la cuenca del ramal"},
    {&Proyecto::Tiempo, "del tiempo de escorrentia superficial de la cuenca del ramal"},
    {&Proyecto::CaudalD, "del caudal aguas negras domesticas de la cuenca del ramal"},
    {&Proyecto::CaudalI, "del caudal aguas negras industriales de la cuenca del ramal"},
};

struct CampoGeneral {
    float Proyecto::*campo;
    const char* nombre;
};
constexpr CampoGeneral CamposGenerales[] = {
    {&Proyecto::CoefPuntaDomesticas, "coeficiente de punta aguas domésticas"},
    {&Proyecto::CoefPuntaIndustriales, "coeficiente de punta aguas industriales"},
    {&Proyecto::FactorRetornoCortas, "factor por periodo de retorno lluvias cortas"},
    {&Proyecto::K1Cortas, "k1 lluvias cortas"},
    {&Proyecto::K2Cortas, "k2 lluvias cortas"},
    {&Proyecto::K3Cortas, "k3 lluvias cortas"},
    {&Proyecto::FactorRetornoLargas, "factor por periodo de retorno lluvias largas"},
    {&Proyecto::K1Largas, "k1 lluvias largas"},
    {&Proyecto::K2Largas, "k2 lluvias largas"},
    {&Proyecto::K3Largas, "k3 lluvias largas"},
    {&Proyecto::DuracionMinima, "duración mínima de lluvia"},
    {&Proyecto::DuracionMaxima, "duración máxima de lluvia"},
    {&Proyecto::FactorProgresion, "factor de progresión de duraciones de lluvia"},
    {&Proyecto::ExponenteSuperficie, "exponente superficie para coef. desigual reparto"},
    {&Proyecto::SuperficieMinima, "superficie mínima coef. desigual reparto"},
    {&Proyecto::TamanoMinimo, "tamaño mínimo"},
    {&Proyecto::PendienteMinima, "pendiente mínima"},
    {&Proyecto::PendienteMaxima, "pendiente máxima"},
    {&Proyecto::VelocidadMaximaMenor1, "velocidad máxima (D<1)"},
    {&Proyecto::VelocidadMaximaMayor1, "velocidad máxima (D>1)"},
    {&Proyecto::VelocidadMinimaPluviales, "velocidad mínima pluviales"},
    {&Proyecto::VelocidadMinimaNegras, "velocidad mínima negras"},
    {&Proyecto::VelocidadMinimaLlena, "velocidad mínima sección llena"},
    {&Proyecto::VelocidadMinimaLlena10, "velocidad mínima Qll/10"},
    {&Proyecto::VelocidadMinimaLlena100, "velocidad mínima Qll/100"},
    {&Proyecto::LlenadoMaximoPluviales, "llenado máximo pluviales"},
    {&Proyecto::LlenadoMaximoNegras, "llenado máximo negras"},
};

std::string Etiqueta(const Proyecto& p, std::size_t i) {
    std::string etiqueta, descripcion;
    EtiquetaRamal(p, static_cast<std::int16_t>(i), etiqueta, descripcion);
    return etiqueta;
}

// Antes de nada: todo número que el cálculo va a usar tiene que tenerlo. Se anotan todos los que
// faltan y no se cambia ningún dato. Un dato de ramal en blanco no falta: la verificación de los
// ramales lo toma como 0; sí falta un texto que no se lee como número. Devuelve true si el
// usuario interrumpió.
bool CompruebaValores(Ejecucion& e, bool& faltan) {
    Proyecto& p = e.p;
    faltan = false;
    for (const auto& c : CamposGenerales) {
        if (std::isfinite(p.*c.campo)) continue;
        faltan = true;
        if (e.Aviso(std::string(mensaje::DatoSinValor) + c.nombre)) return true;
    }
    // Las duraciones por defecto se adoptan tal cual; las demás se sustituyen si no valen.
    const std::pair<const Valor*, const char*> defectos[] = {
        {&p.DuracionMinimaDefecto, "duración mínima de lluvia por defecto"},
        {&p.DuracionMaximaDefecto, "duración máxima de lluvia por defecto"},
    };
    for (const auto& [v, nombre] : defectos) {
        if (std::isfinite(v->Numero())) continue;
        faltan = true;
        if (e.Aviso(std::string(mensaje::DatoSinValor) + nombre)) return true;
    }
    for (std::size_t i = 1; i <= static_cast<std::size_t>(p.NumRamales); ++i) {
        for (const auto& c : CamposRamal) {
            const Valor& v = (p.*c.campo)[i];
            if (v.EsNulo() || TieneNumero(v)) continue;
            faltan = true;
            if (e.Aviso(std::string(mensaje::ValorNoNumerico) + c.nombre + Etiqueta(p, i))) return true;
        }
    }
    return false;
}

// Paso 1: valores por defecto fuera de rango (sin mensaje). Umbrales en reales de 32 bits; cada
// condición dice cuándo se conserva, así que un valor sin número tampoco se conserva.
void VerificaDefectos(Proyecto& p) {
    // Un valor infinito tampoco está en su rango.
    const auto En = [](float x, float desde, float hasta) { return x >= desde && x <= hasta; };
    constexpr float Mayor = std::numeric_limits<float>::max();
    const std::string seccion = Recorta(p.SeccionDefecto);
    if (seccion != "O" && seccion != "C") p.SeccionDefecto = TextoFijo("C", LongitudNombreSeccion);
    if (!En(p.ManningDefecto, 0.001f, Mayor)) p.ManningDefecto = 0.013f;
    if (!En(p.CLCDefecto, 0.05f, 1.0f)) p.CLCDefecto = 0.7f;
    if (!En(p.CLLDefecto, 0.1f, 1.0f)) p.CLLDefecto = 0.9f;
    if (!(p.TiempoDefecto > 0.0f && p.TiempoDefecto <= Mayor)) p.TiempoDefecto = 5.0f;
    if (!En(p.TamanoDefecto, 0.1f, 4.0f)) p.TamanoDefecto = 0.4f;
    if (!(p.PendienteDefecto > 0.01f && p.PendienteDefecto <= 10.0f)) p.PendienteDefecto = 0.6f;
    const float exponente = static_cast<float>(p.ExponenteDefecto.Numero());
    if (!(exponente < 0.0f && exponente >= -Mayor)) p.ExponenteDefecto = Valor(-0.2);
    const float superficie = static_cast<float>(p.SuperficieMinimaDefecto.Numero());
    if (!(superficie > 0.0f && superficie <= Mayor)) p.SuperficieMinimaDefecto = Valor(std::int16_t{2500});
}

// Paso 2: criterios. Se sustituye siempre; se anota sólo si el criterio se aplica. Como los valores
// por defecto, el criterio (de 32 bits) se compara con el umbral en 32 bits: una pendiente mínima
// tecleada como 0,01 está en el umbral, no por debajo, y se conserva sin mensaje.
bool VerificaCriterios(Ejecucion& e) {
    Proyecto& p = e.p;
    struct Regla {
        bool menor; // true: "por debajo de", false: "por encima de"
        float limite;
        float adopta;
        const char* texto;
    };
    static constexpr Regla reglas[NumCriterios] = {
        {true, 0.1f, 0.4f, "Adopta tamaño mínimo (m):"},
        {true, 0.01f, 0.01f, "Adopta pendiente mínima (%):"},
        {false, 5.0f, 5.0f, "Adopta pendiente máxima (%):"},
        {false, 6.0f, 6.0f, "Adopta velocidad máxima (D<1) (m/s):"},
        {false, 10.0f, 10.0f, "Adopta velocidad máxima (D>1) (m/s):"},
        {true, 0.5f, 0.5f, "Adopta velocidad mínima pluviales (m/s):"},
        {true, 0.3f, 0.3f, "Adopta velocidad mínima negras (m/s):"},
        {true, 0.5f, 0.5f, "Adopta velocidad mínima sección llena (m/s):"},
        {true, 0.0f, 0.0f, "Adopta velocidad mínima Qll/10 (m/s):"},
        {true, 0.0f, 0.0f, "Adopta velocidad mínima Qll/100 (m/s):"},
        {false, 100.0f, 100.0f, "Llenado máximo pluviales (%):"},
        {false, 100.0f, 100.0f, "Llenado máximo negras (%):"},
    };
    if (e.Aviso("")) return true;
    if (e.Aviso("-- Verifica criterios:")) return true;
    auto criterios = p.Criterios();
    for (int k = 0; k < NumCriterios; ++k) {
        float& c = *criterios[static_cast<std::size_t>(k)];
        const Regla& r = reglas[k];
        if (!(r.menor ? c < r.limite : c > r.limite)) continue;
        c = r.adopta;
        if (p.Aplica[static_cast<std::size_t>(k)] != 0 && e.Aviso(r.texto + TextoNumero(c))) return true;
    }
    CuentaCriteriosAplicables(p);
    return false;
}

// Paso 3: coeficientes de punta.
bool VerificaCoeficientesPunta(Ejecucion& e) {
    Proyecto& p = e.p;
    if (e.Aviso("")) return true;
    if (e.Aviso("-- Verifica coeficientes de punta:")) return true;
    if (p.CoefPuntaDomesticas < 1.0f) {
        p.CoefPuntaDomesticas = 0.0f;
        if (e.Aviso(
                "Adopta como coeficiente de punta aguas domésticas valor variable según caudal circulante"))
            return true;
    }
    if (p.CoefPuntaIndustriales < 1.0f) {
        p.CoefPuntaIndustriales = 1.0f;
        if (e.Aviso("Adopta como coeficiente de punta aguas industriales" +
                    TextoNumero(p.CoefPuntaIndustriales)))
            return true;
    }
    return false;
}

// Un dato numérico de ramal en blanco (una celda vacía de la rejilla) pasa a ser el entero 0, y
// desde ahí recibe el trato del 0 de su campo: tamaño y pendiente libres, Manning y coeficientes por
// defecto, superficie, caudales y longitud 0. El proyecto se queda con el 0 como con todo valor
// adoptado.
void BlancosACero(Proyecto& p) {
    const Valor cero(std::int16_t{0});
    for (const auto& c : CamposRamal) {
        std::vector<Valor>& campo = p.*c.campo;
        for (std::size_t i = 1; i <= static_cast<std::size_t>(p.NumRamales) && i < campo.size(); ++i)
            if (campo[i].EsNulo()) campo[i] = cero;
    }
}

// Paso 4: ramales. Devuelve true si el usuario interrumpió. La primera sección que no se puede usar
// (el catálogo no la tiene o está dañada) deja su mensaje en `inservible`: la verificación sigue
// como si estuviera y el cálculo para al terminarla.
bool VerificaRamales(Ejecucion& e, std::string& inservible) {
    Proyecto& p = e.p;
    BlancosACero(p);
    if (e.Aviso("")) return true;
    if (e.Aviso("-- Verifica datos ramales:")) return true;
    const std::string defecto = Recorta(p.SeccionDefecto);
    // El catálogo no cambia durante el cálculo: cada nombre se busca una vez.
    std::map<std::string, bool> existe;
    for (std::size_t i = 1; i <= static_cast<std::size_t>(p.NumRamales); ++i) {
        // La etiqueta sólo se compone si un mensaje la usa (depende sólo de los vértices).
        std::string etiquetaHecha;
        const auto etiqueta = [&]() -> const std::string& {
            if (etiquetaHecha.empty()) etiquetaHecha = Etiqueta(p, i);
            return etiquetaHecha;
        };
        p.Nombre[i] = Mayusculas(p.Nombre[i]);
        std::string nombre = Recorta(p.Nombre[i]);
        auto hay = existe.find(nombre);
        if (hay == existe.end()) hay = existe.emplace(nombre, ExisteSeccion(e.catalogo, nombre)).first;
        if (!hay->second) {
            nombre = defecto;
            p.Nombre[i] = TextoFijo(nombre, LongitudNombreSeccion);
            if (e.Aviso("Adopta " + nombre + " como tipo de sección para el ramal" + etiqueta())) return true;
        }
        const SeccionCatalogo& seccion = e.Seccion(nombre);
        if (inservible.empty() && (seccion.tipo == 0 || !SeccionUtilizable(seccion)))
            inservible = (seccion.tipo == 0 ? mensaje::SeccionNoExiste : mensaje::SeccionNoValida) + nombre;

        p.DimensionarTamano[i] = 0;
        if (p.Tamano[i].Numero() == 0.0) {
            p.Tamano[i] = Valor(p.TamanoDefecto);
            p.DimensionarTamano[i] = 1;
        }
        // La sección ya está leída: su altura sirve para las que no son de serie.
        const TamanoDeSerie s = TamanoSerie(nombre, p.Tamano[i].Numero(), seccion.yMax);
        if (std::fabs(s.serie - p.Tamano[i].Numero()) > 0.01) {
            // Las series de "C" y "O" son reales de 32 bits; el tamaño de otra sección es su altura.
            const bool deSerie = nombre == "C" || nombre == "O";
            const Valor S = deSerie ? Valor(static_cast<float>(s.serie)) : Valor(s.serie);
            p.Tamano[i] = S;
            if (e.Aviso("Adopta " + TextoNumero(S) + " m como tamaño para la sección " + nombre +
                        " del ramal" + etiqueta()))
                return true;
            if (s.n > 1) p.DimensionarTamano[i] = 1;
        }

        p.DimensionarPendiente[i] = 0;
        if (p.Pendiente[i].Numero() == 0.0) {
            p.Pendiente[i] = Valor(p.PendienteDefecto);
            p.DimensionarPendiente[i] = 1;
        }
        if (p.Aplica[1] == 1 && p.Pendiente[i].Numero() < p.PendienteMinima) {
            p.DimensionarPendiente[i] = 1;
            p.Pendiente[i] = Valor(p.PendienteMinima);
            if (e.Aviso("Adopta " + TextoNumero(p.PendienteMinima) + " % como pendiente para el ramal" +
                        etiqueta()))
                return true;
        }
        if (p.Aplica[2] == 1 && p.Pendiente[i].Numero() > p.PendienteMaxima) {
            p.DimensionarPendiente[i] = 1;
            p.Pendiente[i] = Valor(p.PendienteMaxima);
            if (e.Aviso("Adopta " + TextoNumero(p.PendienteMaxima) + " % como pendiente para el ramal" +
                        etiqueta()))
                return true;
        }
        // Una pendiente negativa que la mínima no ha corregido (criterio sin aplicar) no da caudal:
        // raíz de un negativo. Se toma la de por defecto y queda libre.
        if (p.Pendiente[i].Numero() < 0.0) {
            p.DimensionarPendiente[i] = 1;
            p.Pendiente[i] = Valor(p.PendienteDefecto);
            if (e.Aviso("Adopta " + TextoNumero(p.PendienteDefecto) + " % como pendiente para el ramal" +
                        etiqueta()))
                return true;
        }

        const double manning = p.Manning[i].Numero();
        if (manning == 0.0) {
            p.Manning[i] = Valor(p.ManningDefecto);
        } else if (manning < 0.0) {
            p.Manning[i] = Valor(p.ManningDefecto);
            if (e.Aviso("Adopta " + TextoNumero(p.ManningDefecto) +
                        " como coeficiente de Manning para el ramal" + etiqueta()))
                return true;
        }
    }
    return false;
}

// Paso 5: cuencas.
bool VerificaCuencas(Ejecucion& e) {
    Proyecto& p = e.p;
    if (e.Aviso("")) return true;
    if (e.Aviso("-- Verifica datos cuencas:")) return true;
    const Valor cero(std::int16_t{0});
    for (std::size_t i = 1; i <= static_cast<std::size_t>(p.NumRamales); ++i) {
        // La etiqueta sólo se compone si un mensaje la usa (depende sólo de los vértices).
        std::string etiquetaHecha;
        const auto etiqueta = [&]() -> const std::string& {
            if (etiquetaHecha.empty()) etiquetaHecha = Etiqueta(p, i);
            return etiquetaHecha;
        };
        if (p.Superficie[i].Numero() < 0.0) {
            p.Superficie[i] = cero;
            if (e.Aviso("Adopta 0 como superficie de la cuenca del ramal" + etiqueta())) return true;
        }
        const double clc = p.CLC[i].Numero();
        if (clc <= 0.0 || clc > 1.0) {
            p.CLC[i] = Valor(p.CLCDefecto);
            if (e.Aviso("Adopta" + TextoNumero(p.CLCDefecto) +
                        " como coef. escorrentia lluvias cortas de la cuenca del ramal" + etiqueta()))
                return true;
        }
        const double cll = p.CLL[i].Numero();
        if (cll <= 0.0 || cll > 1.0) {
            p.CLL[i] = Valor(p.CLLDefecto);
            if (e.Aviso("Adopta" + TextoNumero(p.CLLDefecto) +
                        " como coef. escorrentia lluvias largas de la cuenca del ramal" + etiqueta()))
                return true;
        }
        if (p.Tiempo[i].Numero() <= 0.0) {
            p.Tiempo[i] = Valor(p.TiempoDefecto);
            if (e.Aviso("Adopta" + TextoNumero(p.TiempoDefecto) +
                        " min como tiempo de escorrentia superficial de la cuenca del ramal" + etiqueta()))
                return true;
        }
        if (p.CaudalD[i].Numero() < 0.0) {
            p.CaudalD[i] = cero;
            if (e.Aviso("Adopta 0 como caudal aguas negras domesticas de la cuenca del ramal" + etiqueta()))
                return true;
        }
        if (p.CaudalI[i].Numero() < 0.0) {
            p.CaudalI[i] = cero;
            if (e.Aviso("Adopta 0 como caudal aguas negras industriales de la cuenca del ramal" + etiqueta()))
                return true;
        }
    }
    return false;
}

// Paso 6: lluvia.
void VerificaLluvia(Ejecucion& e, std::int16_t& error) {
    Proyecto& p = e.p;
    if (e.Aviso("")) return;
    e.SoloRegistro("-- Verifica datos lluvia:");
    if (e.SoloVentana("--  Verifica datos lluvia:")) return;
    error = SinError;

    if (p.DuracionMinima < 0.0f || p.DuracionMinima > 4320.0f) {
        p.DuracionMinima = static_cast<float>(p.DuracionMinimaDefecto.Numero());
        // Una duración negativa por defecto daría hidrogramas con tiempos desordenados.
        if (p.DuracionMinima < 0.0f) p.DuracionMinima = 10.0f;
        if (e.Aviso("Adopta como duración mínima de lluvia (min):" + TextoNumero(p.DuracionMinima))) return;
    }
    if (p.DuracionMaxima > 4320.0f || p.DuracionMaxima < p.DuracionMinima) {
        p.DuracionMaxima = static_cast<float>(p.DuracionMaximaDefecto.Numero());
        if (e.Aviso("Adopta como duración máxima de lluvia (min):" + TextoNumero(p.DuracionMaxima))) return;
    }

    // Tras una falta que para el cálculo: si el usuario interrumpió, manda la interrupción.
    auto Para = [&](const std::string& texto, std::int16_t codigo) {
        error = e.Aviso(texto) ? std::int16_t{SinError} : codigo;
    };
    if (p.K3Cortas > 0.0f) return Para(mensaje::ExponenteCortas, ErrorExponenteCortas);
    if (p.K3Largas > 0.0f) return Para(mensaje::ExponenteLargas, ErrorExponenteLargas);

    if (p.FactorRetornoCortas <= 0.0f) {
        p.FactorRetornoCortas = 1.0f;
        if (e.Aviso("Adopta como factor por periodo de retorno lluvias cortas:" +
                    TextoNumero(p.FactorRetornoCortas)))
            return;
    }
    if (p.FactorRetornoLargas <= 0.0f) {
        p.FactorRetornoLargas = 1.0f;
        if (e.Aviso("Adopta como factor por periodo de retorno lluvias largas:" +
                    TextoNumero(p.FactorRetornoLargas)))
            return;
    }
    // Como los criterios, en 32 bits: un factor tecleado como 1,01 está en el umbral y se conserva.
    if (p.FactorProgresion < 1.01f) {
        p.FactorProgresion = 1.2f;
        if (e.Aviso("Adopta como factor de progresión de duraciones de lluvia:" +
                    TextoNumero(p.FactorProgresion)))
            return;
    }
    if (p.SuperficieMinima <= 0.0f) {
        p.SuperficieMinima = static_cast<float>(p.SuperficieMinimaDefecto.Numero());
        if (e.Aviso("Adopta como superficie mínima coef. desigual reparto:" +
                    TextoNumero(p.SuperficieMinima)))
            return;
    }
    if (p.ExponenteSuperficie > 0.0f) {
        p.ExponenteSuperficie = static_cast<float>(p.ExponenteDefecto.Numero());
        if (e.Aviso("Adopta como exponente superficie para coef. desigual reparto:" +
                    TextoNumero(p.ExponenteSuperficie)))
            return;
    }

    // Las curvas deben dar una intensidad real en toda duración que se va a usar: como las bases de
    // las potencias crecen con la duración y los exponentes no son positivos, basta con mirar las
    // duraciones de las dos comprobaciones siguientes, cada una cuando la comprobación la pide.
    // Devuelve false (y para el cálculo) si la de D no es real.
    const auto Real = [&](float D, double& I) {
        const auto r = IntensidadLluvia(p, D);
        if (!r.real) Para(mensaje::IntensidadNoReal + TextoNumero(D), ErrorIntensidadNoReal);
        I = r.I;
        return r.real;
    };

    if (p.DuracionMinima < 120.0f && p.DuracionMaxima > 120.0f) {
        double Ic = 0, Il = 0;
        if (!Real(119.99f, Ic) || !Real(120.01f, Il)) return;
        if (std::fabs(Ic - Il) > 5.0) {
            if (e.Aviso("OJO: Las curvas de intensidad de lluvia de corta y de larga duración")) return;
            if (e.Aviso("     no son congruentes para una lluvia de duración 120 min:")) return;
            if (e.Aviso("     La intensidad para D=120 min en curva lluvia corta (l/s.ha):" +
                        FormateaNumero(Ic, 8, 1)))
                return;
            if (e.Aviso("     La intensidad para D=120 min en curva lluvia larga (l/s.ha):" +
                        FormateaNumero(Il, 8, 1)))
                return;
        }
    }
    double Imin = 0, Imax = 0;
    if (!Real(p.DuracionMinima, Imin) || !Real(p.DuracionMaxima, Imax)) return;
    if (Imin < Imax) {
        error = ErrorIntensidades;
        if (e.Aviso(mensaje::Intensidades)) return;
    }
    e.Aviso("");
}

} // namespace

bool SeccionUtilizable(const SeccionCatalogo& s) {
    if (!(std::isfinite(s.yMax) && s.yMax > 0.0 && std::isfinite(s.yqmax) && s.yqmax >= 0.0 &&
          s.yqmax <= s.yMax))
        return false;
    for (int i = 1; i <= PuntosSeccion; ++i) {
        const std::size_t k = static_cast<std::size_t>(i);
        if (!std::isfinite(s.yh[k]) || !std::isfinite(s.Ah[k]) || !std::isfinite(s.Arh23[k])) return false;
    }
    const std::size_t lleno = PuntosSeccion;
    // En el punto de caudal máximo la sección lleva agua: la capacidad y su velocidad existen.
    const std::size_t maximo = static_cast<std::size_t>(IndiceCaudalMaximo(s.yqmax, s.yMax));
    return s.yh[lleno] > 0.0 && s.Ah[lleno] > 0.0 && s.Arh23[lleno] > 0.0 && s.Ah[maximo] > 0.0 &&
           s.Arh23[maximo] > 0.0;
}

void VerificaDatos(Ejecucion& e, std::int16_t& error) {
    error = SinError;
    bool faltan = false;
    if (CompruebaValores(e, faltan)) return;
    if (faltan) {
        error = ErrorValorNoNumerico;
        return;
    }
    VerificaDefectos(e.p);
    if (VerificaCriterios(e)) return;
    if (VerificaCoeficientesPunta(e)) return;
    std::string inservible;
    if (VerificaRamales(e, inservible)) return;
    if (VerificaCuencas(e)) return;
    VerificaLluvia(e, error);
    // Una sección que no se puede usar para el cálculo al terminar la verificación, salvo que esta
    // haya parado antes o el usuario lo haya interrumpido.
    if (error == SinError && !inservible.empty() && !e.Interrumpido) {
        error = ErrorSeccionCatalogo;
        e.Aviso(inservible);
    }
}

} // namespace zuv
