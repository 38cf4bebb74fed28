// Criterios de comprobación y dimensionamiento en las cajas y casillas de su ventana: lo que muestran
// al abrirla y cómo pasan al proyecto al cerrarla aceptando.
#pragma once

#include <array>
#include <string>

#include "nucleo/proyecto/proyecto.h"

namespace zuv {

// Fila k: el valor del criterio k (Text1(k)) y su aplicabilidad (SSCheck1(k)).
struct CajasCriterios {
    std::array<std::string, NumCriterios> valores;
    std::array<bool, NumCriterios> aplica{};
};

// Carga: los valores y las casillas; camCri y acpCri falsos.
CajasCriterios AbreCriterios(Proyecto& p);
// Guardado: camCri y acpCri falsos; una caja en blanco vale 0; las casillas dan Aplica. Un valor que
// sigue como se abrió deja su criterio como estaba. Los números han de caber en un real de 32 bits.
void GuardaCriterios(Proyecto& p, CajasCriterios cajas, const CajasCriterios& abiertas);
// Cierre: con acpCri y camCri, guardado, camDatProy cierto y wSave falso; si no, los cambios se
// pierden con la ventana y camCri queda falso.
void CierraCriterios(Proyecto& p, const CajasCriterios& cajas, const CajasCriterios& abiertas);

} // namespace zuv
