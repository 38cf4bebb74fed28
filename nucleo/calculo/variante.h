// Aritmética de Valor para los resultados cuya precisión es "la de los datos": la suma de un
// entero y un real de 32 bits es un real de 32 bits, la de un entero de 32 bits y un real de
// 32 bits uno de 64, y así: el resultado conserva la precisión de los datos que se suman.
#pragma once

#include "nucleo/proyecto/valor.h"

namespace zuv {

// El valor tiene número: no es nulo, un texto se lee entero como número, y es finito.
// Un vacío cuenta como 0.
bool TieneNumero(const Valor& v);

// Un texto que se lee como número pasa a real de 64 bits; lo demás queda como está.
Valor ComoNumerico(const Valor& v);

// a + b y a · b con el tipo del resultado según los tipos de los operandos:
//   vacío + x = x (vacío + vacío = entero 0); entero + entero = entero (si desborda, entero de 32);
//   entero de 32 con entero = entero de 32 (si desborda, real de 64); real de 32 con entero de 16 o
//   real de 32 = real de 32 (si desborda, real de 64); real de 32 con entero de 32 = real de 64;
//   cualquiera con real de 64 = real de 64. Los operandos deben tener número (TieneNumero).
Valor SumaValores(const Valor& a, const Valor& b);
Valor ProductoValores(const Valor& a, const Valor& b);

} // namespace zuv
