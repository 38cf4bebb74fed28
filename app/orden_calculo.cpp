#include "app/orden_calculo.h"

#include <QApplication>
#include <QCoreApplication>
#include <QMenu>
#include <exception>
#include <memory>

#include "app/principal.h"
#include "calculo/calculo.h"
#include "calculo/ejecucion.h"
#include "calculo/textos.h"
#include "catalogo/catalogo.h"
#include "proyecto/basedatos.h"
#include "proyecto/dialogos.h"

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

void AtiendeEventos() { QCoreApplication::processEvents(); }

std::string Pregunta(const Proyecto& p) {
    if (HayCambiosVentanas(p))
        return "¿ Aceptar las modificaciones realizadas en los \r"
               "datos de las ventanas actualmente abiertas y \r"
               "efectuar el cálculo ?";
    return "¿ Efectuar el cálculo ?";
}

} // namespace

std::string TextoSeccionesInsuficientes(std::int16_t noDimensionados, std::int16_t sobreCapacidad) {
    if (noDimensionados <= 0 && sobreCapacidad <= 0) return {};
    std::string t = noDimensionados != 0 ? "Existen secciones que no han podido dimensionarse correctamente" : "";
    if (sobreCapacidad > 0)
        t += "\rEn" + TextoNumero(sobreCapacidad) + " ramales el caudal máximo supera su capacidad.";
    return t;
}

void OrdenCalcular(Principal& w) {
    Proyecto& p = w.P();
    Dialogos& d = w.D();
    // 1. Confirmación.
    if (d.Mensaje("CALCULO:", Pregunta(p), Botones::SiNo, Icono::Ninguno) != Respuesta::Si) return;
    // 2. Las ediciones pendientes pasan al proyecto; los resultados se cierran.
    w.CierraVentanasDatosAceptando();
    w.CierraVentanasResultados();
    // 3. Banderas del cálculo.
    const std::int16_t hKalAntes = p.hKal, hKalTotAntes = p.hKalTot, camDatProyAntes = p.camDatProy;
    p.hKalTot = Falso;
    p.hKal = Verdadero;
    p.camDatProy = Falso;
    w.Avisador().Reinicia();
    // 4. Reloj de arena y ventana de avisos.
    AtiendeEventos();
    RelojArena reloj;
    AtiendeEventos();
    w.FijaCalculando(true);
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
        p.hKal = hKalAntes;
        p.hKalTot = hKalTotAntes;
        p.camDatProy = camDatProyAntes;
        reloj.Quita();
        termina();
        d.Avisa("ERROR:", std::string("No se ha podido abrir el catálogo de secciones.\r") + e.what(), Icono::Critico);
        w.ActualizaMenuResultados();
        return;
    }

    // 6. El motor.
    std::int16_t codigo = 0, noDimensionados = 0, sobreCapacidad = 0;
    std::string fallo;
    {
        Ejecucion e(p, *catalogo, w.Avisador());
        try {
            IniciaCalculo(e, codigo);
            if (e.Interrumpido && codigo == 0) codigo = CodigoInterrumpido;
            if (codigo == 0) {
                CalculaRed(e, codigo, noDimensionados, sobreCapacidad);
                if (e.Interrumpido && codigo == 0) codigo = CodigoInterrumpido;
            }
            if (codigo == 0) {
                TerminaCalculo(e, codigo);
                if (codigo == 0) p.wKalOK = Verdadero;
            }
        } catch (const std::exception& ex) {
            // Un fallo de la base de datos o de un fichero: el cálculo queda parado, el programa sigue.
            fallo = ex.what();
            if (codigo == 0) codigo = -1;
        }
        if (codigo != 0) {
            e.registro.EscribeLinea("PROCESO INTERRUMPIDO");
            e.registro.EscribeLinea("ERROR: nº" + TextoNumero(codigo));
            p.wKalOK = Falso;
        }
        // 10 (ficheros): el registro y el almacén se cierran al acabar la ejecución.
        e.registro.Cierra();
        e.hidrogramas.Cierra();
    }
    // 7. El motor puede haber cambiado los datos.
    p.hKal = Verdadero;
    p.wSave = Falso;
    if (!fallo.empty()) {
        reloj.Quita();
        d.Avisa("ERROR:", "Se ha producido un error durante el cálculo.\r" + fallo, Icono::Critico);
    }
    // 8. Interrumpido por el usuario.
    if (codigo == CodigoInterrumpido) {
        reloj.Quita();
        d.Avisa("Cálculo Abortado:", "Cálculo abortado por el usuario.", Icono::Critico);
    }
    // 9. Secciones que no bastan.
    const std::string insuficientes = TextoSeccionesInsuficientes(noDimensionados, sobreCapacidad);
    if (noDimensionados > 0 || sobreCapacidad > 0) d.Avisa("Resultados incorrectos:", insuficientes);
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
