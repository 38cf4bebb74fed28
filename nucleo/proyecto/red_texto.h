// Red descrita en texto: un proyecto completo (identificación, datos generales, vértices, ramales y
// cuencas) escrito a mano en un fichero legible. Con él se hace el proyecto de ejemplo que
// acompaña al programa.
//
// Formato (líneas; "#" empieza un comentario; los campos se separan con blancos y un texto con
// blancos va entre comillas):
//   [proyecto]   Clave = valor, con Titulo, Localizacion, Autor, Referencia, SeccionDefecto, los
//                datos generales, criterios y valores por defecto por su nombre (K1Cortas,
//                TamanoMinimo, ManningDefecto ...) y Aplica = los 12 indicadores 0/1.
//                DuracionMinimaDefecto, DuracionMaximaDefecto, SuperficieMinimaDefecto y
//                ExponenteDefecto toman un número como los ramales, "-" en blanco o, entre
//                comillas, un texto.
//   [vertices]   número  x  y
//   [ramales]    desde hasta longitud sección tamaño pendiente manning superficie CLC CLL
//                tiempo caudalD caudalI
// En los ramales un número entero se guarda como entero y uno con decimales como real de 64 bits
// (como los deja la rejilla de ramales); "-" deja la casilla en blanco.
#pragma once

#include <string>

#include "nucleo/proyecto/proyecto.h"

namespace zuv {

// Parte de los valores usuales (NuevoProyectoUsual) y pone lo que dice el texto. Los ramales
// quedan en el orden (desde, hasta) y los vértices por número, como tras la rejilla de ramales.
// Devuelve false con el error (y su línea) en `error` si el texto no se puede leer.
bool LeeRedTexto(const std::string& texto, Proyecto& p, std::string& error);

} // namespace zuv
