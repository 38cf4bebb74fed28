// La orden "Cálculo": confirma, cierra las ventanas, abre el catálogo, hace correr el motor con la
// ventana de avisos y deja los menús de resultados y las banderas como corresponde al final.
#pragma once

#include <cstdint>

namespace zuv {

class Principal;

void OrdenCalcular(Principal& w);

} // namespace zuv
