// Informe de resultados de la red "TMP.TXT".
#pragma once

#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include "proyecto/proyecto.h"

namespace zuv {

struct Ejecucion;

// Fecha y hora que lleva la cabecera del informe (hora local).
struct FechaHora {
    int anio = 0, mes = 0, dia = 0, hora = 0, minuto = 0, segundo = 0;
};
FechaHora FechaHoraActual();

// Lee el peor hidrograma de un ramal (hueco 1 del almacén): t (min) y q (m3/s), elemento 0 = 0.
using LectorPeorHidrograma = std::function<void(std::int16_t ramal, std::vector<float>& t, std::vector<float>& q)>;

// Texto completo del informe en UTF-8, líneas acabadas en CR LF.
std::string TextoInformeRed(const Proyecto& p, const FechaHora& fecha, const LectorPeorHidrograma& lee);

// Escribe FicheroResultados en Windows-1252; lee los peores hidrogramas del almacén, que sigue
// abierto. Devuelve false si no se pudo escribir.
bool EscribeInformeRed(Ejecucion& e);

} // namespace zuv
