// Ejecuta una orden del sistema (un programa compilado, una herramienta) y recoge su salida y la
// de errores juntas.
#pragma once

#include <cstdio>
#include <string>
#include <sys/wait.h>

namespace zuv::pruebas {

// Código de salida de la orden (-1 si no se pudo ejecutar o no acabó sola).
inline int Ejecuta(const std::string& orden, std::string& salida) {
    salida.clear();
    FILE* f = ::popen((orden + " 2>&1").c_str(), "r");
    if (!f) return -1;
    char b[4096];
    std::size_t n = 0;
    while ((n = std::fread(b, 1, sizeof b, f)) > 0)
        salida.append(b, n);
    const int r = ::pclose(f);
    return WIFEXITED(r) ? WEXITSTATUS(r) : -1;
}

} // namespace zuv::pruebas
