// Intención del diseño: qué tamaños y pendientes se escribieron 0 ("a dimensionar"). El cálculo
// sigue escribiendo encima el valor que elige; el fichero de cotas recuerda que lo eligió él, para
// poder volver a dimensionar (Redimensiona) y para decirlo en la explicación.
#pragma once

#include <cstddef>

#include "nucleo/proyecto/proyecto.h"

namespace zuv {

// Antes de un cálculo: un 0 marca el valor a dimensionar; un valor distinto del que eligió el
// último cálculo es que el usuario escribió otro, y deja de estarlo. Olvida los ramales que ya no
// existen.
void AnotaIntencion(Proyecto& p);

// Tras un cálculo completo: los valores que el cálculo eligió para los marcados.
void AnotaElegidos(Proyecto& p);

// Vuelve a poner 0 en los tamaños y pendientes marcados; devuelve cuántos valores ha puesto.
std::size_t Redimensiona(Proyecto& p);

// El valor del ramal k lo eligió un cálculo anterior (está marcado y es el que eligió).
bool TamanoElegidoAntes(const Proyecto& p, std::size_t k);
bool PendienteElegidaAntes(const Proyecto& p, std::size_t k);

} // namespace zuv
