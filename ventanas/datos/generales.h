// Ventana Generales, "DATOS GENERALES DEL PROYECTO": identificación del proyecto, coeficientes de
// punta de las aguas negras y datos de lluvia. Muestra copias de los campos del proyecto y sólo
// las pasa a él al cerrarse con acpGen y camGen puestas (datos/generales_cajas.h).
#pragma once

#include <array>
#include <memory>

#include "nucleo/datos/generales_cajas.h"
#include "ventanas/base/ventana_datos.h"

class QGridLayout;
class QGroupBox;
class QLineEdit;
class QMdiArea;

namespace zuv {

class Generales : public VentanaDeDatos {
    Q_OBJECT

  public:
    Generales(Proyecto& proyecto, Dialogos& dialogos, QWidget* padre = nullptr);

    // Caja i en el orden de Intro (CajaText1 ... CajaText4 + 6).
    QLineEdit* Caja(int i) const;
    CajasGenerales Textos() const;

  protected:
    void AlCerrar() override;
    bool eventFilter(QObject* objeto, QEvent* evento) override;

  private:
    QGroupBox* CreaIdentificacion();
    QGroupBox* CreaCoeficientes();
    QGroupBox* CreaLluvia();
    QLineEdit* NuevaCaja(int i, const QString& etiqueta, QWidget* marco);
    // Etiqueta y caja i en la fila de la rejilla de un marco.
    QLineEdit* FilaConCaja(QGridLayout* rejilla, int fila, int i, const char* etiqueta,
                           const QString& nombre);

    CajasGenerales abiertas_;
};

// Generales como ventana hija de Principal: a 900, 900 twips dentro del área, borde fijo y sin menú
// de control. Principal la registra con
//   PonVentana(Ventana::Generales, VentanaGenerales(Area(), P(), D()));
std::unique_ptr<VentanaHija> VentanaGenerales(QMdiArea* area, Proyecto& proyecto, Dialogos& dialogos);

} // namespace zuv
