// Operaciones de ficheros que usan los comandos: existe, copia, borra, escritura segura.
#pragma once

#include <cstdint>
#include <string>

namespace zuv {

// Verdadero cuando el fichero se puede abrir para leer; nunca falla.
bool ExisteFichero(const std::string& ruta);

// Qué hay en una ruta, siguiendo los enlaces simbólicos.
enum class ClaseRuta { NoExiste, Regular, Carpeta, Otra };
ClaseRuta ClaseDeRuta(const std::string& ruta);

// La ruta donde se escribe de verdad: si es un enlace simbólico, la de su destino (así un guardado
// sustituye el fichero enlazado y el enlace queda); si no, la misma.
std::string RutaReal(const std::string& ruta);

// Verdadero para lo que no es un fichero regular que se pueda sustituir (un dispositivo, una
// tubería, /dev/stdout): se escribe directamente, sin temporal ni renombrado.
bool SeEscribeDirecto(const std::string& ruta);

// Copia byte a byte; devuelve false y deja en error la descripción del fallo.
bool CopiaFichero(const std::string& origen, const std::string& destino, std::string& error);

// Lo mismo para una copia de trabajo, que no se lleva al disco: tras un corte de luz basta el
// original, del que se vuelve a copiar al abrir (cada fsync de un .HID grande cuesta décimas).
bool CopiaDeTrabajo(const std::string& origen, const std::string& destino, std::string& error);

// Borra el fichero si existe; no falla si no existe.
void BorraFichero(const std::string& ruta);

// Lee el fichero entero; false si no se puede o si pasa de maximo bytes (comprobado antes de leer).
bool LeeFicheroEntero(const std::string& ruta, std::string& contenido, std::string& error,
                      std::uint64_t maximo = UINT64_MAX);

// Escribe un fichero nuevo junto al destino y lo renombra sobre él sólo cuando está completo:
// si algo falla, el fichero anterior queda intacto. Lo que no es un fichero regular se escribe
// directamente.
bool EscribeFicheroSeguro(const std::string& ruta, const std::string& contenido, std::string& error);

// Piezas de un guardado en varios pasos: escriben el fichero entero, lo llevan al disco (fsync) y
// lo cierran; si fallan, no dejan nada. No renombran.
bool EscribeTemporal(const std::string& temporal, const std::string& contenido, std::string& error);
bool CopiaATemporal(const std::string& origen, const std::string& temporal, std::string& error);
// Lleva al disco las entradas de una carpeta (los renombrados); false si no se puede.
bool SincronizaCarpeta(const std::string& carpeta);

// Texto del sistema para el último error (errno).
std::string DescripcionErrorSistema(int codigo);

} // namespace zuv
