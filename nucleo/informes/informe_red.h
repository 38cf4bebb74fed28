// Informe de resultados de la red "TMP.TXT".
#pragma once

#include <cstdint>
#include <functional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "nucleo/proyecto/proyecto.h"

namespace zuv {

struct Ejecucion;

// Fecha y hora que lleva la cabecera del informe (hora local).
struct FechaHora {
    int anio = 0, mes = 0, dia = 0, hora = 0, minuto = 0, segundo = 0;
};
FechaHora FechaHoraActual();

// El peor hidrograma de un ramal (hueco 1 del almacén), sin copiarlo: t (min) y q (m3/s), elemento
// 0 = 0, válidos mientras se escribe el informe.
using LectorPeorHidrograma =
    std::function<void(std::int16_t ramal, std::span<const float>& t, std::span<const float>& q)>;

// Recibe el informe en UTF-8 a tramos, en orden, según se va escribiendo.
using DestinoInforme = std::function<void(std::string_view tramo)>;

// El informe en UTF-8, líneas acabadas en CR LF, entregado a tramos.
void EscribeTextoInformeRed(const Proyecto& p, const FechaHora& fecha, const LectorPeorHidrograma& lee,
                            const DestinoInforme& destino);
// El mismo texto, junto.
std::string TextoInformeRed(const Proyecto& p, const FechaHora& fecha, const LectorPeorHidrograma& lee);

// Escribe FicheroResultados en Windows-1252; lee los peores hidrogramas del almacén, que sigue
// abierto. Devuelve false si no se pudo escribir.
bool EscribeInformeRed(Ejecucion& e);

} // namespace zuv
