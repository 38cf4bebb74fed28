// Ejecuta una comprobación en un proceso hijo: para poner límites (tamaño de fichero) sin afectar
// a las demás pruebas, o para perder los privilegios de administrador, con los que los permisos
// de ficheros y carpetas no se aplican.
#pragma once

#include <csignal>
#include <functional>
#include <grp.h>
#include <sys/wait.h>
#include <unistd.h>

namespace zuv::pruebas {

// Código de salida del hijo: 0 si f() devolvió true, 1 si false, 2 si no pudo dejar los privilegios.
inline int EnProcesoHijo(const std::function<bool()>& f, bool sinPrivilegios) {
    const pid_t pid = ::fork();
    if (pid < 0) return 3;
    if (pid == 0) {
        if (sinPrivilegios && ::geteuid() == 0) {
            // nobody:nogroup
            if (::setgroups(0, nullptr) != 0 || ::setgid(65534) != 0 || ::setuid(65534) != 0) ::_exit(2);
        }
        ::_exit(f() ? 0 : 1);
    }
    int estado = 0;
    if (::waitpid(pid, &estado, 0) != pid) return 3;
    return WIFEXITED(estado) ? WEXITSTATUS(estado) : 4;
}

} // namespace zuv::pruebas
