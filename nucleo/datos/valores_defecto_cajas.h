// Valores por defecto del proyecto en las cajas de su ventana: lo que muestran al abrirla, lo que
// toma una caja en blanco y cómo pasan al proyecto al cerrarla aceptando.
#pragma once

#include <array>
#include <optional>
#include <string>

#include "nucleo/base/numeros.h"
#include "nucleo/proyecto/proyecto.h"

namespace zuv {

// Text1(0) sección, (1)..(6) reales de 32 bits, (7) exponente, (8) superficie mínima y (9) duración
// mínima como textos, (10) duración máxima en horas.
constexpr int NumCajasValoresDefecto = 11;
using CajasValoresDefecto = std::array<std::string, NumCajasValoresDefecto>;

// Carga: los textos de las cajas; camDfto y acpDfto falsos.
CajasValoresDefecto AbreValoresDefecto(Proyecto& p);
// Texto que toma una caja en blanco al guardar.
std::string TextoBlancoValoresDefecto(int caja);
// Real que guarda una caja numérica; nada en la de la sección ni en las que se guardan como texto.
std::optional<RealDeCaja> RealCajaValoresDefecto(int caja);
// Guardado: las cajas en blanco toman su texto; la sección y los reales de 32 bits pasan al proyecto
// (los que siguen como se abrieron se quedan como estaban), las cajas 7, 8 y 9 como textos y la 10
// como real de 64 bits en minutos (sin tocar, el valor que tenía); camDfto y acpDfto falsos.
void GuardaValoresDefecto(Proyecto& p, CajasValoresDefecto cajas, const CajasValoresDefecto& abiertas);
// Cierre: con acpDfto y camDfto, guardado, wSave falso y camDatProy cierto; si no, los cambios se
// pierden con la ventana y camDfto queda falso.
void CierraValoresDefecto(Proyecto& p, const CajasValoresDefecto& cajas, const CajasValoresDefecto& abiertas);

} // namespace zuv
