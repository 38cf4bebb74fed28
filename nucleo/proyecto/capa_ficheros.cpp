/*
 * Every virtual method forwards to a single POSIX or C library call, and callers reach them
 * through Capa(), which dereferences one process-wide pointer that CambiaCapa redirects.
 */
#include "nucleo/proyecto/capa_ficheros.h"

#include <cstdio>
#include <fcntl.h>
#include <unistd.h>

namespace zuv {

namespace {
CapaFicheros capaSistema;
CapaFicheros* capaActual = &capaSistema;
} // namespace

int CapaFicheros::Abre(const std::string& ruta, int banderas, mode_t modo) {
    // O_CLOEXEC is added whatever flags come in, so a program started through exec does not
    // inherit the descriptor.
    return ::open(ruta.c_str(), banderas | O_CLOEXEC, modo);
}

ssize_t CapaFicheros::Escribe(int fd, const void* datos, std::size_t n, off_t posicion) {
    return posicion < 0 ? ::write(fd, datos, n) : ::pwrite(fd, datos, n, posicion);
}

int CapaFicheros::Trunca(int fd, off_t longitud) {
    return ::ftruncate(fd, longitud);
}

int CapaFicheros::Sincroniza(int fd) {
    return ::fsync(fd);
}

int CapaFicheros::Cierra(int fd) {
    return ::close(fd);
}

int CapaFicheros::Renombra(const std::string& de, const std::string& a) {
    return std::rename(de.c_str(), a.c_str());
}

int CapaFicheros::Borra(const std::string& ruta) {
    return ::unlink(ruta.c_str());
}

CapaFicheros& Capa() {
    return *capaActual;
}

CapaFicheros* CambiaCapa(CapaFicheros* capa) {
    CapaFicheros* anterior = capaActual;
    // Null maps to capaSistema, so the pointer stays dereferenceable; a replacement layer is not
    // owned here.
    capaActual = capa ? capa : &capaSistema;
    return anterior;
}

} // namespace zuv
