// Importación de la red de un fichero de entrada de SWMM 5 (.inp):
//  - los nudos (JUNCTIONS) y vertidos (OUTFALLS) con sus coordenadas (COORDINATES) son vértices;
//    los vertidos "V_2", "V_3"... que escribe la exportación junto a un vertido "V" son el vértice V;
//    si todos los nombres son números de vértice se conservan, si no se numeran por orden;
//  - los conductos (CONDUITS) son ramales: longitud, Manning y pendiente de las cotas de solera de
//    sus extremos (LINK_OFFSETS DEPTH o ELEVATION); la forma (XSECTIONS) toma una sección del
//    catálogo: CIRCULAR, EGG y RECT_CLOSED por su geometría y CUSTOM por su curva de forma;
//  - la superficie de cada subcuenca (SUBCATCHMENTS) es la del ramal que sale de su nudo de salida.
// Lo que la red de ZUV no guarda rechaza el fichero (bombas, vertederos, orificios, depósitos,
// divisores, bifurcaciones y bucles, conductos con varios tubos, formas sin sección en el catálogo,
// unidades de EE. UU.) o queda en la lista de avisos (las secciones que no se importan).
#pragma once

#include <string>
#include <vector>

#include "nucleo/intercambio/importa_red.h"
#include "nucleo/proyecto/basedatos.h"
#include "nucleo/proyecto/proyecto.h"

namespace zuv {

// Lee la red sobre p (que trae los datos usuales); p sólo cambia si todo se lee bien. avisos: lo que
// no se importa, para decírselo al usuario.
bool ImportaSwmm(const std::string& ruta, BaseDatos& catalogo, Proyecto& p, std::vector<std::string>& avisos,
                 ErrorImportacion& error);

// La exportación marca así en [TAGS] los conductos de los ramales de longitud nula.
constexpr const char* EtiquetaLongitudNula = "ZUV_LONGITUD_NULA";

} // namespace zuv
