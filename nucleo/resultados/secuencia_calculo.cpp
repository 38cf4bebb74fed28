#include "nucleo/resultados/secuencia_calculo.h"

#include <exception>
#include <memory>

#include "nucleo/calculo/errores.h"
#include "nucleo/catalogo/catalogo.h"
#include "nucleo/informes/informe_red.h"
#include "nucleo/proyecto/basedatos.h"
#include "nucleo/resultados/registro_dimensionado.h"

namespace zuv {

namespace {

// Código de un cálculo que paró por un fallo que el motor no atendió.
constexpr std::int16_t CodigoFalloSecuencia = -1;

// La conexión del cálculo con el catálogo; nula si no se pudo abrir, con el motivo en s.
std::unique_ptr<BaseDatos> AbreCatalogoDelCalculo(const Proyecto& p, SecuenciaCalculo& s) {
    try {
        return AbreCatalogo(p.RutaCatalogo);
    } catch (const ErrorBaseDatos& e) {
        s.errorCatalogo = e.what();
    } catch (const std::exception& e) {
        s.errorCatalogo = e.what();
        s.fallo = e.what();
    }
    return nullptr;
}

// El motor con sus banderas. EjecutaCalculo para en orden ante los fallos de sus pasos; aquí sólo
// llega lo que salta al dar cuenta de uno de ellos, y el cálculo queda parado igual.
void CorreMotor(Proyecto& p, BaseDatos& catalogo, const PuestoCalculo& puesto, SecuenciaCalculo& s) {
    Ejecucion e(p, catalogo, puesto.avisador, EscribeInformeRed);
    e.observador = puesto.registro;
    try {
        s.calculo = EjecutaCalculo(e);
    } catch (const std::exception& fallo) {
        s.fallo = fallo.what();
        s.calculo = ResultadoCalculo{};
        s.calculo.error = CodigoFalloSecuencia;
        e.registro.EscribeLinea(mensaje::ProcesoInterrumpido);
        p.hKal = Verdadero;
        p.wKalOK = Falso;
        p.wSave = Falso;
    }
} // el registro y el almacén de hidrogramas se cierran con la Ejecucion

void AvisaAlUsuario(Dialogos& d, const ResultadoCalculo& r) {
    if (r.error == ErrorInterrumpido) d.Avisa(TituloCalculoAbortado, TextoCalculoAbortado, Icono::Critico);
    const std::string incorrectos = TextoResultadosIncorrectos(r);
    if (!incorrectos.empty()) d.Avisa(TituloResultadosIncorrectos, incorrectos);
}

} // namespace

SecuenciaCalculo CorreSecuenciaCalculo(Proyecto& p, const PuestoCalculo& puesto) {
    SecuenciaCalculo s;
    std::unique_ptr<BaseDatos> catalogo = AbreCatalogoDelCalculo(p, s);
    if (!catalogo) return s;
    s.catalogoAbierto = true;
    CorreMotor(p, *catalogo, puesto, s);
    catalogo.reset();
    if (puesto.alParar) puesto.alParar(s);
    if (!s.fallo.empty()) return s;
    if (s.calculo.error == SinError && puesto.registro) puesto.registro->Sella(p);
    AvisaAlUsuario(puesto.dialogos, s.calculo);
    return s;
}

} // namespace zuv
