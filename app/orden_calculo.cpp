#include "app/orden_calculo.h"

#include <QApplication>
#include <QCoreApplication>
#include <QMenu>
#include <memory>

#include "app/principal.h"
#include "nucleo/calculo/errores.h"
#include "nucleo/proyecto/dialogos.h"
#include "nucleo/resultados/registro_dimensionado.h"
#include "nucleo/resultados/secuencia_calculo.h"

namespace zuv {

namespace {

// Reloj de arena mientras dura el cálculo; vuelve el puntero normal pase lo que pase.
class RelojArena {
  public:
    RelojArena() { QApplication::setOverrideCursor(Qt::WaitCursor); }
    ~RelojArena() { Quita(); }
    void Quita() {
        if (puesto_) QApplication::restoreOverrideCursor();
        puesto_ = false;
    }

  private:
    bool puesto_ = true;
};

void AtiendeEventos() {
    QCoreApplication::processEvents();
}

std::string Pregunta(const Proyecto& p) {
    if (HayCambiosVentanas(p))
        return "¿ Aceptar las modificaciones realizadas en los \r"
               "datos de las ventanas actualmente abiertas y \r"
               "efectuar el cálculo ?";
    return "¿ Efectuar el cálculo ?";
}

} // namespace

void OrdenCalcular(Principal& w) {
    Proyecto& p = w.P();
    Dialogos& d = w.D();
    // 1. Confirmación.
    if (d.Mensaje("CALCULO:", Pregunta(p), Botones::SiNo, Icono::Ninguno) != Respuesta::Si) return;
    // 2. Las ediciones pendientes pasan al proyecto; los resultados se cierran.
    w.CierraVentanasDatosAceptando();
    w.CierraVentanasResultados();
    // 4. Reloj de arena y ventana de avisos.
    AtiendeEventos();
    RelojArena reloj;
    AtiendeEventos();
    w.FijaCalculando(true);
    w.Avisador().Reinicia();
    w.AbreVentana(Ventana::Avisos);
    AtiendeEventos();

    auto termina = [&w] {
        w.CierraVentana(Ventana::Avisos);
        w.FijaCalculando(false);
    };

    // 3, 5 a 9. Catálogo, banderas, los tres pasos del motor con la regla de la interrupción, las
    // líneas de cierre del registro en caso de fallo y los avisos del cálculo abortado y de las
    // secciones que no bastan. El motor cuenta al registro por qué elige cada tamaño y pendiente,
    // para explicarlo después.
    auto registro = std::make_unique<RegistroDimensionado>();
    const PuestoCalculo puesto{w.Avisador(), d, registro.get(), [&w, &reloj](const SecuenciaCalculo& s) {
                                   // Las últimas líneas, que el avisador junta en tandas, también
                                   // llegan a la ventana.
                                   w.Avisador().Vuelca();
                                   if (s.calculo.error == ErrorInterrumpido) reloj.Quita();
                               }};
    const SecuenciaCalculo s = CorreSecuenciaCalculo(p, puesto);
    // 5. Si el catálogo no se puede abrir no hay cálculo y nada cambia.
    if (!s.catalogoAbierto) {
        reloj.Quita();
        termina();
        d.Avisa("ERROR:", "No se ha podido abrir el catálogo de secciones.\r" + s.errorCatalogo,
                Icono::Critico);
        w.ActualizaMenuResultados();
        return;
    }
    const std::int16_t codigo = s.calculo.error;
    w.FijaExplicacion(std::move(registro));
    // Un fallo que el motor no pudo atender: el cálculo queda parado, el programa sigue.
    if (!s.fallo.empty()) {
        reloj.Quita();
        d.Avisa("ERROR:", "Se ha producido un error durante el cálculo.\r" + s.fallo, Icono::Critico);
    }
    // 10. Puntero, menú, ventana de avisos (el catálogo ya lo cerró la secuencia).
    reloj.Quita();
    w.Mnu_Resul->menuAction()->setVisible(true);
    termina();
    // 11. Menús de resultados y la ventana que toca.
    w.ActualizaMenuResultados();
    if (codigo != 0) {
        if (!w.Mnu_Res_Men->isChecked()) w.EntradaMensajes();
    } else {
        if (!w.Mnu_Res_Res->isChecked()) w.EntradaResultados();
    }
    // 12.
    w.Mnu_Res_Exp->setVisible(true);
}

} // namespace zuv
