// Plano de la red en DXF para CAD: los ramales como líneas en la capa "RAMALES", los vértices
// como puntos con su número en la capa "VERTICES" y la etiqueta elegida de cada ramal como texto
// en la capa "ETIQUETAS", en las coordenadas del proyecto.
#pragma once

#include <array>
#include <string>

#include "nucleo/intercambio/etiquetas_dxf.h"
#include "nucleo/proyecto/proyecto.h"

namespace zuv {

constexpr const char* CapaDxfRamales = "RAMALES";
constexpr const char* CapaDxfVertices = "VERTICES";
constexpr const char* CapaDxfEtiquetas = "ETIQUETAS";

// El texto de la etiqueta del ramal i: el valor como lo escribe el esquema (la pendiente con dos
// decimales); vacío si el campo está en blanco.
std::string TextoEtiquetaDxf(const Proyecto& p, std::size_t i, const std::string& etiqueta);

// Escribe el plano en ruta; false con el motivo en error.
bool EscribeDxf(const Proyecto& p, const std::string& ruta, const std::string& etiqueta, std::string& error);

} // namespace zuv
