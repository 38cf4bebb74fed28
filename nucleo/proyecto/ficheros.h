// Operaciones de ficheros que usan los comandos: existe, copia, borra, escritura segura.
#pragma once

#include <string>

namespace zuv {

// Verdadero cuando el fichero se puede abrir para leer; nunca falla.
bool ExisteFichero(const std::string& ruta);

// Copia byte a byte; devuelve false y deja en error la descripción del fallo.
bool CopiaFichero(const std::string& origen, const std::string& destino, std::string& error);

// Borra el fichero si existe; no falla si no existe.
void BorraFichero(const std::string& ruta);

// Lee el fichero entero; false si no se puede.
bool LeeFicheroEntero(const std::string& ruta, std::string& contenido, std::string& error);

// Escribe un fichero nuevo junto al destino y lo renombra sobre él sólo cuando está completo:
// si algo falla, el fichero anterior queda intacto.
bool EscribeFicheroSeguro(const std::string& ruta, const std::string& contenido, std::string& error);

// Texto del sistema para el último error (errno).
std::string DescripcionErrorSistema(int codigo);

} // namespace zuv
