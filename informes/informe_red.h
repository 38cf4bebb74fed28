// Informe de resultados de la red "TMP.TXT".
#pragma once

namespace zuv {

struct Ejecucion;

// Escribe FicheroResultados; lee los peores hidrogramas del almacén, que sigue abierto.
// Devuelve false si no se pudo escribir.
bool EscribeInformeRed(Ejecucion& e);

} // namespace zuv
