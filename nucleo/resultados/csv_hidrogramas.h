// Los hidrogramas de un ramal en texto separado por ";" para una hoja de cálculo: una fila por punto
// con la duración, si es la peor, el tiempo y el caudal (pluvial por el coeficiente de desigual
// reparto, como los dibuja la ventana y los da el informe). La peor, tal como está en el fichero de
// hidrogramas.
#pragma once

#include <string>

#include "nucleo/proyecto/proyecto.h"
#include "nucleo/resultados/hidrogramas_ramal.h"

namespace zuv {

// En UTF-8 con "\n"; los números con SeparadorDecimal.
std::string TextoCsvHidrogramas(const Proyecto& p, const HidrogramasDeRamal& h);

// El mismo en Windows-1252 con CR LF, como los demás ficheros del programa.
std::string FicheroCsvHidrogramas(const Proyecto& p, const HidrogramasDeRamal& h);

// El hidrograma que se dibuja para la duración i: la peor, del fichero si se pudo leer.
const Hidrograma& HidrogramaQueSeMuestra(const HidrogramasDeRamal& h, std::size_t i);

} // namespace zuv
