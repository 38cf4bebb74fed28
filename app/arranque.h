// Lo que el programa prepara antes de abrir la ventana principal: la traducción de los botones
// de Qt, la carpeta del programa con sus ficheros y el icono.
#pragma once

#include <QString>
#include <string>

class QCoreApplication;

namespace zuv {

// Carga la traducción española de Qt (botones "Sí", "No", "Cancelar", "Aceptar"...).
// false si no se encuentra.
bool InstalaTraduccion(QCoreApplication& aplicacion);

// Carpeta del programa (DirAplicacion): la del ejecutable si se puede escribir en ella y no es una
// instalación (bin/ junto a share/zuv/); si no, la carpeta de datos del usuario, a la que se copian
// los ficheros que faltan de la carpeta de ficheros del programa. Termina en "/".
std::string EligeCarpetaPrograma(const QString& carpetaEjecutable, const QString& carpetaUsuario);
// La de este ejecutable y este usuario.
std::string CarpetaPrograma();

// Copia a destino los ficheros del programa que falten (Proyectos/, la ayuda, los esquemas);
// no sustituye ninguno que ya exista.
void CompletaCarpeta(const QString& origen, const QString& destino);

} // namespace zuv
