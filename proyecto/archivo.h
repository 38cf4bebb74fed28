// Fichero de proyecto .ZUV: cabecera, lector y escritor (inversos exactos), bloque de estado,
// sección de resultados y ficheros hermanos .MEN, .TXT, .HID.
#pragma once

#include <string>

#include "proyecto/dialogos.h"
#include "proyecto/proyecto.h"

namespace zuv {

// Cabecera de 63 caracteres con la versión del programa, Reducida y Edicion.
void ComponeCabecera(Proyecto& p);
// Analiza p.Cabecera y avisa de incompatibilidades ("COMPATIBILIDAD:").
void LeeCabecera(const Proyecto& p, Dialogos& dialogos);

// true cuando el proyecto queda cargado y se puede trabajar con él; fija las banderas y
// muestra sus propios mensajes.
bool AbrirProyecto(Proyecto& p, const std::string& ruta, Dialogos& dialogos);
// true cuando el fichero se ha escrito. No toca el título de la ventana: lo hace quien llama.
bool GuardarProyecto(Proyecto& p, const std::string& ruta, Dialogos& dialogos);

} // namespace zuv
