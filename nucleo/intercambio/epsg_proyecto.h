// El sistema de coordenadas del proyecto (un código EPSG) se recuerda en un fichero hermano del
// proyecto, RUTA.EPSG, con el número en texto: lo escribe el cuadro de exportación y lo leen ese
// cuadro y zuv-calculo --exporta-red cuando no se da --epsg.
#pragma once

#include <string>

namespace zuv {

// RUTA.zuv -> RUTA.EPSG.
std::string RutaEpsg(const std::string& rutaProyecto);
// 0 si no hay fichero o no tiene un número de 1 a 999999.
int EpsgRecordado(const std::string& rutaProyecto);
// epsg 0 borra el recordado. false con el motivo si no se puede escribir.
bool RecuerdaEpsg(const std::string& rutaProyecto, int epsg, std::string& error);
// Texto escrito por el usuario: 0 si está en blanco, -1 si no es un número entero positivo.
int LeeEpsg(const std::string& texto);

} // namespace zuv
