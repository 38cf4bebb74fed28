#include "app/orden_calculo.h"

#include <QApplication>
#include <QCoreApplication>
#include <QMenu>
#include <exception>
#include <memory>

#include "app/principal.h"
#include "nucleo/calculo/calculo.h"
#include "nucleo/calculo/ejecucion.h"
#include "nucleo/calculo/errores.h"
#include "nucleo/catalogo/catalogo.h"
#include "nucleo/informes/informe_red.h"
#include "nucleo/proyecto/basedatos.h"
#include "nucleo/proyecto/dialogos.h"
#include "nucleo/resultados/registro_dimensionado.h"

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

    // 5. Catálogo: si no se puede abrir no hay cálculo y nada cambia.
    std::unique_ptr<BaseDatos> catalogo;
    try {
        catalogo = AbreCatalogo(p.RutaCatalogo);
    } catch (const std::exception& e) {
        reloj.Quita();
        termina();
        d.Avisa("ERROR:", std::string("No se ha podido abrir el catálogo de secciones.\r") + e.what(),
                Icono::Critico);
        w.ActualizaMenuResultados();
        return;
    }

    // 3, 6 y 7. Banderas, los tres pasos del motor con la regla de la interrupción, las líneas de
    // cierre del registro en caso de fallo; el motor puede haber cambiado los datos (wSave falso).
    ResultadoCalculo r;
    std::string fallo;
    // El motor cuenta al registro por qué elige cada tamaño y pendiente, para explicarlo después.
    auto registro = std::make_unique<RegistroDimensionado>();
    {
        Ejecucion e(p, *catalogo, w.Avisador(), EscribeInformeRed);
        e.observador = registro.get();
        try {
            r = EjecutaCalculo(e);
        } catch (const std::exception& ex) {
            // Un fallo de la base de datos o de un fichero: el cálculo queda parado, el programa sigue.
            fallo = ex.what();
            r.error = -1;
            e.registro.EscribeLinea("PROCESO INTERRUMPIDO");
            p.hKal = Verdadero;
            p.wKalOK = Falso;
            p.wSave = Falso;
        }
    } // 10 (ficheros): el registro y el almacén se cierran con la ejecución.
    // Las últimas líneas, que el avisador junta en tandas, también llegan a la ventana.
    w.Avisador().Vuelca();
    const std::int16_t codigo = r.error;
    if (codigo == 0) registro->Sella(p);
    w.FijaExplicacion(std::move(registro));
    if (!fallo.empty()) {
        reloj.Quita();
        d.Avisa("ERROR:", "Se ha producido un error durante el cálculo.\r" + fallo, Icono::Critico);
    }
    // 8. Interrumpido por el usuario.
    if (codigo == ErrorInterrumpido) {
        reloj.Quita();
        d.Avisa(TituloCalculoAbortado, TextoCalculoAbortado, Icono::Critico);
    }
    // 9. Secciones que no bastan.
    if (r.RamalesNoDimensionados > 0 || r.RamalesSobreCapacidad > 0)
        d.Avisa(TituloResultadosIncorrectos, TextoResultadosIncorrectos(r));
    // 10. Puntero, menú, catálogo, ventana de avisos.
    reloj.Quita();
    w.Mnu_Resul->menuAction()->setVisible(true);
    catalogo.reset();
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
