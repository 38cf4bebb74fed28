// Ventana Criterios, "Criterios de Comprobación y Dimesionamiento": los doce criterios del proyecto
// y si se aplica cada uno. Pasa sus cambios al proyecto sólo al cerrarse con acpCri y camCri
// puestas (datos/criterios_cajas.h).
#pragma once

#include <array>
#include <memory>

#include "nucleo/datos/criterios_cajas.h"
#include "ventanas/base/ventana_datos.h"

class QCheckBox;
class QLineEdit;
class QMdiArea;

namespace zuv {

class Criterios : public VentanaDeDatos {
    Q_OBJECT

  public:
    Criterios(Proyecto& proyecto, Dialogos& dialogos, QWidget* padre = nullptr);

    QLineEdit* Caja(int k) const;
    QCheckBox* Casilla(int k) const { return SSCheck1[static_cast<std::size_t>(k)]; }
    CajasCriterios Textos() const;

  protected:
    void AlCerrar() override;

  private:
    CajasCriterios abiertas_;
    std::array<QCheckBox*, NumCriterios> SSCheck1{};
};

// Criterios como ventana hija de Principal, a 300, 300 twips dentro del área. Principal la registra con
//   PonVentana(Ventana::Criterios, VentanaCriterios(Area(), P(), D()));
std::unique_ptr<VentanaHija> VentanaCriterios(QMdiArea* area, Proyecto& proyecto, Dialogos& dialogos);

} // namespace zuv
