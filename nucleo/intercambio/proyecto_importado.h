// El proyecto que sale de una importación se escribe como el proyecto tipo: sin resultados y
// con sus tres ficheros hermanos (.MEN, .TXT, .HID) vacíos, de modo que el programa lo abre sin
// avisar de resultados ilegibles. No toca las copias de trabajo de la carpeta del programa.
#pragma once

#include <string>

#include "nucleo/proyecto/proyecto.h"

namespace zuv {

// ruta ha de acabar en ".ZUV" (sin distinguir mayúsculas). Pone a falso las banderas de
// resultados de p y compone su cabecera. false con el motivo en error.
bool GuardaProyectoImportado(Proyecto& p, const std::string& ruta, std::string& error);

} // namespace zuv
