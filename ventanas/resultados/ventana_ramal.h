// Ventana hija de una vista de resultados que se puede abrir sobre un ramal: la abre (o la trae
// delante) y le pide que muestre el ramal. La vista W tiene MuestraRamal(ramal).
#pragma once

#include <QWidget>
#include <cstdint>

#include "ventanas/base/ventana_mdi.h"

namespace zuv {

template <class W> class VentanaDeRamal : public VentanaMdi {
  public:
    using VentanaMdi::VentanaMdi;
    void AbreEnRamal(std::int16_t ramal) {
        Abre();
        if (W* w = Ventana()) w->MuestraRamal(ramal);
    }
    W* Ventana() const { return qobject_cast<W*>(Contenido()); }
};

} // namespace zuv
