/*
 * Counts the ramales that name a given section, normalising both names alike; a blank name counts
 * none.
 */
#include "nucleo/catalogo/uso_seccion.h"

#include <algorithm>

#include "nucleo/base/texto.h"

namespace zuv {

int RamalesConSeccion(const Proyecto& p, const std::string& nombre) {
    const std::string buscado = Mayusculas(Recorta(nombre));
    if (buscado.empty()) return 0;
    // Element 0 is not a ramal, so 10 names cover 1..9 at most.
    const int n = std::min<int>(p.NumRamales, static_cast<int>(p.Nombre.size()) - 1);
    int cuenta = 0;
    for (int i = 1; i <= n; ++i)
        if (Mayusculas(Recorta(p.Nombre[static_cast<std::size_t>(i)])) == buscado) ++cuenta;
    return cuenta;
}

} // namespace zuv
