// Anejo de cotas del informe: tras el informe de la red, que no cambia, las cotas y
// profundidades de vértices y ramales, las dos comprobaciones de cotas y la excavación. Sólo se
// escribe cuando el proyecto tiene cotas del terreno y cota de solera del desagüe.
#pragma once

#include <string>
#include <vector>

#include "nucleo/proyecto/basedatos.h"
#include "nucleo/proyecto/proyecto.h"
#include "nucleo/resultados/cotas_red.h"

namespace zuv {

// El ancho mayor de la sección de cada ramal (m) a su tamaño, 1..NumRamales; el tamaño si la
// sección no está en el catálogo.
std::vector<double> AnchosSecciones(const Proyecto& p, BaseDatos& catalogo);

// El texto del anejo en UTF-8, líneas terminadas en "\n".
std::string TextoAnejoCotas(const Proyecto& p, const CotasDeRed& c);

// Lo añade al informe de la copia de trabajo (Windows-1252, CR LF); false con el motivo en error.
bool AnadeAnejoCotas(const Proyecto& p, BaseDatos& catalogo, std::string& error);

} // namespace zuv
