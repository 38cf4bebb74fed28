// Órdenes del menú "&Archivo": nuevo, abrir, guardar, guardar como, cerrar y salir, y la
// comprobación al cerrar la ventana principal.
#pragma once

#include <string>

#include "nucleo/proyecto/dialogos.h"

namespace zuv {

class Principal;
struct Proyecto;

// Diálogo de fichero de proyecto (.ZUV en DirProyectos).
ElegirFichero DialogoProyecto(const Proyecto& p, bool abrir);

void ArchivoNuevo(Principal& w);
void ArchivoAbrir(Principal& w);
// Abre el proyecto de ruta como "&Abrir" tras elegirlo: título, menús y ventanas de datos. false si
// el proyecto no se ha podido leer.
bool AbreProyectoEn(Principal& w, const std::string& ruta);
void ArchivoGuardar(Principal& w);
void ArchivoGuardarComo(Principal& w);
void ArchivoCerrar(Principal& w);
void ArchivoSalir(Principal& w);

// La ventana principal se va a cerrar: pregunta si hay algo sin guardar, cierra los resultados y
// borra las copias de trabajo. false si la ventana ha de quedarse abierta.
bool PuedeCerrarPrincipal(Principal& w);

} // namespace zuv
