/*
 * Reads, writes, copies and removes files for the rest of the program, turning errno codes into
 * Spanish messages. A save or copy resolves symbolic links with RutaReal, writes a sibling named
 * destination + ".nuevo", and renames it over the destination only once it is complete, so a
 * failure before the rename leaves the previous file as it was. Devices and pipes cannot be
 * replaced that way, so EscribeFicheroSeguro writes to them directly. Writing steps go through
 * Capa(), while reading calls the system directly. Helpers pass 0 or an errno value between them,
 * and the public functions turn it into a bool plus error text.
 */
#include "nucleo/proyecto/ficheros.h"

#include <algorithm>
#include <cerrno>
#include <cstdio>
#include <cstring>
#include <fcntl.h>
#include <filesystem>
#include <fstream>
#include <new>
#include <sys/stat.h>
#include <unistd.h>
#include <vector>

#include "nucleo/proyecto/capa_ficheros.h"

namespace zuv {

// Takes a code the caller has already saved. Some codes are chosen by this code and not by the
// system, such as EFBIG from LeeFicheroEntero or EIO for a write that makes no progress.
std::string DescripcionErrorSistema(int codigo) {
    switch (codigo) {
    case ENOENT:
        return "No se encuentra el archivo o la carpeta.";
    case EACCES:
    case EPERM:
        return "Permiso denegado.";
    case ENOSPC:
        return "No queda espacio en el disco.";
    case EROFS:
        return "El disco está protegido contra escritura.";
    case EISDIR:
        return "La ruta es una carpeta.";
    case ENOTDIR:
        return "Una parte de la ruta no es una carpeta.";
    case EIO:
        return "Error de entrada o salida.";
    case EDQUOT:
        return "Se ha superado la cuota de disco.";
    case EFBIG:
        return "El archivo supera el tamaño máximo permitido.";
    case ENAMETOOLONG:
        return "El nombre del archivo es demasiado largo.";
    case ENOMEM:
        return "No hay memoria suficiente.";
    default:
        return std::string("Error del sistema: ") + std::strerror(codigo);
    }
}

bool ExisteFichero(const std::string& ruta) {
    std::error_code ec;
    // The error_code overload keeps a failed query from throwing. Links are followed, so a link to
    // a regular file passes.
    if (ruta.empty() || !std::filesystem::is_regular_file(ruta, ec)) return false;
    // Existing is not enough: opening the file also checks that this process may read it.
    std::ifstream f(ruta, std::ios::binary);
    return f.is_open();
}

ClaseRuta ClaseDeRuta(const std::string& ruta) {
    struct stat st {};
    // Any stat failure counts as NoExiste, so a dangling link or an unreachable parent folder
    // gives the same answer as a missing file.
    if (ruta.empty() || ::stat(ruta.c_str(), &st) != 0) return ClaseRuta::NoExiste;
    if (S_ISREG(st.st_mode)) return ClaseRuta::Regular;
    if (S_ISDIR(st.st_mode)) return ClaseRuta::Carpeta;
    return ClaseRuta::Otra;
}

std::string RutaReal(const std::string& ruta) {
    namespace fs = std::filesystem;
    fs::path r(ruta);
    // Una cadena de enlaces se sigue hasta el final, también si el último apunta a un fichero que
    // todavía no existe; un ciclo se queda en la ruta dada.
    for (int saltos = 0; saltos < 40; ++saltos) {
        std::error_code ec;
        // Reaching something that is not a link ends the walk, and so does a path that does not
        // exist yet, which is what a first save needs.
        if (!fs::is_symlink(fs::symlink_status(r, ec)) || ec) return r.string();
        const fs::path destino = fs::read_symlink(r, ec);
        if (ec) return ruta;
        // A relative target is relative to the link's own folder, not to the current one: /a/b/red
        // pointing to ../c/red becomes /a/b/../c/red.
        r = destino.is_absolute() ? destino : r.parent_path() / destino;
    }
    return ruta;
}

bool SeEscribeDirecto(const std::string& ruta) {
    // The prefix is tested before the class because /dev/stdout redirected to a file resolves to a
    // regular file, and the class alone would send it to the temporary and the rename. A path that
    // does not exist gives false, so new files do get the temporary.
    if (ruta.rfind("/dev/", 0) == 0 || ruta.rfind("/proc/", 0) == 0) return true;
    return ClaseDeRuta(ruta) == ClaseRuta::Otra;
}

bool LeeFicheroEntero(const std::string& ruta, std::string& contenido, std::string& error,
                      std::uint64_t maximo) {
    // If opening, fstat or the first size check fails, contenido keeps what it had; a failure
    // after that leaves it empty.
    const int fd = ::open(ruta.c_str(), O_RDONLY | O_CLOEXEC);
    if (fd < 0) {
        error = DescripcionErrorSistema(errno);
        return false;
    }
    struct stat st {};
    // Querying the open descriptor, not the path, ensures the size belongs to the same file that
    // is read below.
    if (::fstat(fd, &st) != 0) {
        error = DescripcionErrorSistema(errno);
        ::close(fd);
        return false;
    }
    const bool regular = S_ISREG(st.st_mode);
    // Only a regular file has a size worth trusting in advance. With maximo = 10, a file of 11
    // bytes is turned away here, while a pipe is measured as it is read.
    if (regular && static_cast<std::uint64_t>(st.st_size) > maximo) {
        ::close(fd);
        error = "El archivo es demasiado grande para leerlo (" + std::to_string(st.st_size) + " bytes).";
        return false;
    }
    contenido.clear();
    // Holds the first failure until the descriptor is closed, since close may change errno.
    int codigo = 0;
    try {
        if (regular) contenido.reserve(static_cast<std::size_t>(st.st_size));
        char bloque[65536];
        for (;;) {
            const ssize_t n = ::read(fd, bloque, sizeof bloque);
            if (n < 0) {
                if (errno == EINTR) continue;
                codigo = errno;
                break;
            }
            if (n == 0) break;
            // Covers pipes and files that grow after fstat. With maximo = 100000 and 65536 bytes
            // already held, a further block of 40000 would make 105536 and ends the read with
            // EFBIG.
            if (contenido.size() + static_cast<std::size_t>(n) > maximo) {
                codigo = EFBIG;
                break;
            }
            contenido.append(bloque, static_cast<std::size_t>(n));
        }
    } catch (const std::bad_alloc&) {
        codigo = ENOMEM;
    }
    ::close(fd);
    if (codigo) {
        // Assigning a new string, unlike clear(), also gives up the buffer, which matters after
        // running out of memory.
        contenido = std::string();
        error = codigo == ENOMEM ? "No hay memoria suficiente para leer el archivo."
                                 : DescripcionErrorSistema(codigo);
        return false;
    }
    return true;
}

namespace {

// Escribe n bytes enteros; en posicion, o en la actual si posicion < 0. Devuelve 0 o errno.
int EscribeTodo(int fd, const char* datos, std::size_t n, off_t posicion) {
    // A write may accept only part of what is asked. For n = 100 at posicion 0, if the first call
    // takes 60, the next asks for 40 at position 60.
    std::size_t hechos = 0;
    while (hechos < n) {
        const ssize_t w = Capa().Escribe(fd, datos + hechos, n - hechos,
                                         posicion < 0 ? -1 : posicion + static_cast<off_t>(hechos));
        if (w < 0) {
            // A signal interrupted the call before anything was written, so the same piece is
            // asked for again.
            if (errno == EINTR) continue;
            return errno;
        }
        // Without this, a call that keeps accepting zero bytes would loop forever.
        if (w == 0) return EIO;
        hechos += static_cast<std::size_t>(w);
    }
    return 0;
}

// fsync que no se puede pedir a todo (una tubería): EINVAL no es un fallo.
int SincronizaFd(int fd) {
    // EROFS is tolerated as well as EINVAL. The same rule serves files and, through
    // SincronizaCarpeta, folders.
    if (Capa().Sincroniza(fd) != 0 && errno != EINVAL && errno != EROFS) return errno;
    return 0;
}

// Cierra y, si lo escrito no ha quedado bien, borra el temporal. Devuelve el primer error.
int TerminaTemporal(int fd, const std::string& temporal, int codigo, bool sincroniza = true) {
    // Syncing needs the descriptor open, so it comes before the close, and it is pointless when
    // writing has already failed.
    if (!codigo && sincroniza) codigo = SincronizaFd(fd);
    // Closing happens on every path and may itself report a delayed write error, which counts only
    // if there was no earlier one.
    if (Capa().Cierra(fd) != 0 && !codigo) codigo = errno;
    if (codigo) Capa().Borra(temporal);
    return codigo;
}

// Copia el contenido de entrada en salida con la misma longitud. Se salta los huecos del original
// (SEEK_DATA/SEEK_HOLE) y los bloques de ceros de sus datos: el almacén de hidrogramas de una red
// grande ocupa cientos de megas, casi todos huecos, y la copia ha de quedar igual de dispersa.
int CopiaDatos(int entrada, int salida) {
    struct stat st {};
    if (::fstat(entrada, &st) != 0) return errno;
    // The length is fixed at the start, so bytes appended to the original during the copy are left
    // out.
    const off_t longitud = st.st_size;
    static constexpr std::size_t kBloque = 1 << 16;
    std::vector<char> bloque(kBloque);
    off_t pos = 0;
    while (pos < longitud) {
        // Example: 300000 bytes with data only in the first 65536. The first pass finds datos = 0
        // and hueco = 65536 and copies one block; the second gets ENXIO and leaves the loop, and
        // the final Trunca extends the copy to 300000.
        off_t datos = ::lseek(entrada, pos, SEEK_DATA);
        if (datos < 0) {
            if (errno == ENXIO) break; // sólo queda hueco
            if (errno != EINVAL) return errno;
            datos = pos; // sin SEEK_DATA, todo son datos
        }
        off_t hueco = ::lseek(entrada, datos, SEEK_HOLE);
        // If the hole search fails, everything up to the end is treated as data. The cap also
        // keeps growth of the original out of the copy.
        if (hueco < 0 || hueco > longitud) hueco = longitud;
        for (off_t p = datos; p < hueco;) {
            const auto pide = static_cast<std::size_t>(std::min<off_t>(kBloque, hueco - p));
            const ssize_t leidos = ::pread(entrada, bloque.data(), pide, p);
            if (leidos < 0) {
                if (errno == EINTR) continue;
                return errno;
            }
            if (leidos == 0) return EIO; // el original ha menguado mientras se copiaba
            const auto n = static_cast<std::size_t>(leidos);
            const bool ceros =
                std::all_of(bloque.begin(), bloque.begin() + leidos, [](char c) { return c == 0; });
            // Skipping a zero block is correct only because the output was opened with O_TRUNC:
            // what is never written reads back as zeros. Over old contents, the old bytes would
            // show through.
            if (!ceros)
                if (const int c = EscribeTodo(salida, bloque.data(), n, p)) return c;
            p += static_cast<off_t>(n);
        }
        pos = hueco;
    }
    // Un final de huecos o de ceros saltado ha de contar en la longitud.
    if (Capa().Trunca(salida, longitud) != 0) return errno;
    return 0;
}

// Escribe contenido en un fichero que no es regular (dispositivo, tubería), sin temporal.
bool EscribeDirecto(const std::string& ruta, const std::string& contenido, std::string& error) {
    // O_TRUNC has no effect on a pipe or terminal. The write below uses -1, the current position,
    // because such outputs do not accept an offset.
    const int fd = Capa().Abre(ruta, O_WRONLY | O_CREAT | O_TRUNC, 0666);
    if (fd < 0) {
        error = DescripcionErrorSistema(errno);
        return false;
    }
    int codigo = EscribeTodo(fd, contenido.data(), contenido.size(), -1);
    if (Capa().Cierra(fd) != 0 && !codigo) codigo = errno;
    if (codigo) error = DescripcionErrorSistema(codigo);
    return codigo == 0;
}

// Renombra el temporal sobre el destino y lleva el cambio al disco.
bool SustituyePorTemporal(const std::string& temporal, const std::string& destino, std::string& error) {
    if (Capa().Renombra(temporal, destino) != 0) {
        // The message is taken before Borra, which could overwrite errno.
        error = DescripcionErrorSistema(errno);
        Capa().Borra(temporal);
        return false;
    }
    // By now the destination is already the new file, so the result of this sync does not change
    // the answer.
    SincronizaCarpeta(std::filesystem::path(destino).parent_path().string());
    return true;
}

} // namespace

bool EscribeTemporal(const std::string& temporal, const std::string& contenido, std::string& error) {
    const int fd = Capa().Abre(temporal, O_WRONLY | O_CREAT | O_TRUNC, 0666);
    if (fd < 0) {
        error = DescripcionErrorSistema(errno);
        return false;
    }
    // EscribeTodo runs first, as an argument, and its code decides whether TerminaTemporal syncs
    // or deletes. O_TRUNC above discards whatever an interrupted save left under the same name.
    const int codigo = TerminaTemporal(fd, temporal, EscribeTodo(fd, contenido.data(), contenido.size(), 0));
    if (codigo) error = DescripcionErrorSistema(codigo);
    return codigo == 0;
}

namespace {

bool CopiaATemporal(const std::string& origen, const std::string& temporal, bool sincroniza,
                    std::string& error) {
    // The origin is opened before the temporary, so a missing origin creates nothing.
    const int entrada = ::open(origen.c_str(), O_RDONLY | O_CLOEXEC);
    if (entrada < 0) {
        error = DescripcionErrorSistema(errno);
        return false;
    }
    const int salida = Capa().Abre(temporal, O_WRONLY | O_CREAT | O_TRUNC, 0666);
    if (salida < 0) {
        error = DescripcionErrorSistema(errno);
        ::close(entrada);
        return false;
    }
    const int codigo = TerminaTemporal(salida, temporal, CopiaDatos(entrada, salida), sincroniza);
    ::close(entrada);
    if (codigo) error = DescripcionErrorSistema(codigo);
    return codigo == 0;
}

} // namespace

bool CopiaATemporal(const std::string& origen, const std::string& temporal, std::string& error) {
    return CopiaATemporal(origen, temporal, true, error);
}

bool SincronizaCarpeta(const std::string& carpeta) {
    // A bare name such as "red.txt" has an empty parent path, which here means the current folder.
    const int fd = Capa().Abre(carpeta.empty() ? "." : carpeta, O_RDONLY | O_DIRECTORY, 0);
    if (fd < 0) return false;
    const bool bien = SincronizaFd(fd) == 0;
    // Cierra is the left operand so that it runs even when the sync failed; the other way round,
    // the descriptor would leak.
    return Capa().Cierra(fd) == 0 && bien;
}

bool EscribeFicheroSeguro(const std::string& ruta, const std::string& contenido, std::string& error) {
    // Decided on the path as given, before RutaReal can turn /dev/stdout into the file behind it.
    if (SeEscribeDirecto(ruta)) return EscribeDirecto(ruta, contenido, error);
    const std::string destino = RutaReal(ruta);
    if (ClaseDeRuta(destino) == ClaseRuta::Carpeta) {
        error = DescripcionErrorSistema(EISDIR);
        return false;
    }
    // Being in the destination's own folder keeps the temporary on the same file system, which
    // rename requires. The && below leaves the destination alone unless the temporary was fully
    // written and synced.
    const std::string temporal = destino + ".nuevo";
    return EscribeTemporal(temporal, contenido, error) && SustituyePorTemporal(temporal, destino, error);
}

bool CopiaFichero(const std::string& origen, const std::string& destino, std::string& error) {
    const std::string real = RutaReal(destino);
    if (ClaseDeRuta(real) == ClaseRuta::Carpeta) {
        error = DescripcionErrorSistema(EISDIR);
        return false;
    }
    const std::string temporal = real + ".nuevo";
    return CopiaATemporal(origen, temporal, error) && SustituyePorTemporal(temporal, real, error);
}

bool CopiaDeTrabajo(const std::string& origen, const std::string& destino, std::string& error) {
    const std::string real = RutaReal(destino);
    if (ClaseDeRuta(real) == ClaseRuta::Carpeta) {
        error = DescripcionErrorSistema(EISDIR);
        return false;
    }
    const std::string temporal = real + ".nuevo";
    // With false neither the data nor the folder is synced, which is why the rename is done here
    // and not in SustituyePorTemporal, which syncs the folder.
    if (!CopiaATemporal(origen, temporal, false, error)) return false;
    if (Capa().Renombra(temporal, real) != 0) {
        error = DescripcionErrorSistema(errno);
        Capa().Borra(temporal);
        return false;
    }
    return true;
}

void BorraFichero(const std::string& ruta) {
    std::error_code ec;
    // Errors are dropped, not just that of a missing file. A symbolic link is removed itself and
    // its target stays.
    std::filesystem::remove(ruta, ec);
}

} // namespace zuv
