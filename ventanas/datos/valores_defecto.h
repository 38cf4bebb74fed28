// Ventana ValoresDefecto, "VALORES A UTILIZAR POR DEFECTO": los valores que el cálculo adopta
// donde los datos de un ramal o de la lluvia faltan o no valen. Pasa sus cambios al proyecto sólo
// al cerrarse con acpDfto y camDfto puestas (datos/valores_defecto_cajas.h).
#pragma once

#include <memory>

#include "nucleo/datos/valores_defecto_cajas.h"
#include "ventanas/base/ventana_datos.h"

class QLineEdit;
class QMdiArea;

namespace zuv {

class ValoresDefecto : public VentanaDeDatos {
    Q_OBJECT

  public:
    ValoresDefecto(Proyecto& proyecto, Dialogos& dialogos, QWidget* padre = nullptr);

    QLineEdit* Caja(int k) const;
    CajasValoresDefecto Textos() const;

  protected:
    void AlCerrar() override;

  private:
    CajasValoresDefecto abiertas_;
};

// ValoresDefecto como ventana hija de Principal, a 600, 600 twips dentro del área. Principal la
// registra con
//   PonVentana(Ventana::ValoresDefecto, VentanaValoresDefecto(Area(), P(), D()));
std::unique_ptr<VentanaHija> VentanaValoresDefecto(QMdiArea* area, Proyecto& proyecto, Dialogos& dialogos);

} // namespace zuv
