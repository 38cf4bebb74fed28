// Lectura de los peores hidrogramas (hueco 1 de cada ramal) de un fichero de hidrogramas .HID ya
// cerrado, con las cuentas guardadas en el proyecto comprobadas contra el tamaño del fichero.
#pragma once

#include <string>
#include <vector>

#include "nucleo/proyecto/proyecto.h"

namespace zuv {

struct HidrogramaGuardado {
    std::vector<float> t; // min, puntos 1..n en 0..n-1
    std::vector<float> q; // m3/s
};

// h[b] para b = 1..NumRamales (h[0] vacío). false con el motivo si el fichero no corresponde a
// las cuentas del proyecto.
bool LeePeoresHidrogramas(const Proyecto& p, const std::string& ruta, std::vector<HidrogramaGuardado>& h,
                          std::string& error);

} // namespace zuv
