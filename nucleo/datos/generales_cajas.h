// Datos generales del proyecto en las cajas de su ventana: qué muestra cada caja al abrirla, qué
// toma una caja en blanco y cómo pasan los textos al proyecto al cerrarla aceptando.
#pragma once

#include <array>
#include <optional>
#include <string>

#include "nucleo/base/numeros.h"
#include "nucleo/proyecto/proyecto.h"

namespace zuv {

// Las cajas en el orden en que las recorre Intro: Text1(0..3) identificación, Text2(0..1)
// coeficientes de punta, Text3(0..5) k1, k2, k3 de las lluvias cortas y de las largas, Text4(0..6).
constexpr int NumCajasGenerales = 19;
constexpr int CajaText1 = 0, CajaText2 = 4, CajaText3 = 6, CajaText4 = 12;
using CajasGenerales = std::array<std::string, NumCajasGenerales>;

// Factor de progresión que toma la caja en blanco: el de los datos usuales.
constexpr float FactorProgresionBlanco = 1.1f;

// Carga: los textos de las cajas; camGen falso.
CajasGenerales AbreGenerales(Proyecto& p);
// Texto que toma una caja en blanco al guardar (vacío en las de identificación, que toman un blanco).
std::string TextoBlancoGenerales(const Proyecto& p, int caja);
// Real que guarda una caja numérica; nada en las de identificación.
std::optional<RealDeCaja> RealCajaGenerales(int caja);
// Guardado: los textos pasan al proyecto (las cajas numéricas que siguen como se abrieron dejan su
// campo como estaba); camGen falso. Los números han de caber en su real (RealCajaGenerales).
void GuardaGenerales(Proyecto& p, CajasGenerales cajas, const CajasGenerales& abiertas);
// Cierre: con acpGen y camGen, wSave falso, camDatProy cierto y guardado; si no, los cambios se
// pierden con la ventana y camGen queda falso.
void CierraGenerales(Proyecto& p, const CajasGenerales& cajas, const CajasGenerales& abiertas);

} // namespace zuv
