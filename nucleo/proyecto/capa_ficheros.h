// Las llamadas al sistema con que se escriben los ficheros del proyecto. Pasan todas por aquí para
// que las pruebas puedan poner una capa que falla en la llamada N (sin espacio, error de disco, o
// como si el proceso muriera ahí) y ver qué queda en el disco después de cada paso.
#pragma once

#include <cstddef>
#include <string>
#include <sys/types.h>

namespace zuv {

// Cada operación devuelve lo que la llamada del sistema y deja errno como ella.
class CapaFicheros {
  public:
    virtual ~CapaFicheros() = default;
    virtual int Abre(const std::string& ruta, int banderas, mode_t modo);
    // Con posicion < 0 escribe en la posición actual (un dispositivo o una tubería no admiten otra).
    virtual ssize_t Escribe(int fd, const void* datos, std::size_t n, off_t posicion);
    virtual int Trunca(int fd, off_t longitud);
    virtual int Sincroniza(int fd);
    virtual int Cierra(int fd);
    virtual int Renombra(const std::string& de, const std::string& a);
    virtual int Borra(const std::string& ruta);
};

// La capa en uso: la del sistema salvo que una prueba ponga otra.
CapaFicheros& Capa();
// Pone otra capa (nullptr vuelve a la del sistema) y devuelve la que había.
CapaFicheros* CambiaCapa(CapaFicheros* capa);

} // namespace zuv
