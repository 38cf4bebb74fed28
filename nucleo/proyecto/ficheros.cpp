#include "nucleo/proyecto/ficheros.h"

#include <algorithm>
#include <cerrno>
#include <cstdio>
#include <cstring>
#include <fcntl.h>
#include <filesystem>
#include <fstream>
#include <sys/stat.h>
#include <unistd.h>
#include <vector>

namespace zuv {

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
    default:
        return std::string("Error del sistema: ") + std::strerror(codigo);
    }
}

bool ExisteFichero(const std::string& ruta) {
    std::error_code ec;
    if (ruta.empty() || !std::filesystem::is_regular_file(ruta, ec)) return false;
    std::ifstream f(ruta, std::ios::binary);
    return f.is_open();
}

bool LeeFicheroEntero(const std::string& ruta, std::string& contenido, std::string& error) {
    std::FILE* f = std::fopen(ruta.c_str(), "rb");
    if (!f) {
        error = DescripcionErrorSistema(errno);
        return false;
    }
    contenido.clear();
    char bloque[65536];
    std::size_t n;
    while ((n = std::fread(bloque, 1, sizeof bloque, f)) > 0)
        contenido.append(bloque, n);
    const bool mal = std::ferror(f);
    const int codigo = errno;
    std::fclose(f);
    if (mal) {
        error = DescripcionErrorSistema(codigo);
        return false;
    }
    return true;
}

bool EscribeFicheroSeguro(const std::string& ruta, const std::string& contenido, std::string& error) {
    const std::string temporal = ruta + ".nuevo";
    std::FILE* f = std::fopen(temporal.c_str(), "wb");
    if (!f) {
        error = DescripcionErrorSistema(errno);
        return false;
    }
    bool bien = std::fwrite(contenido.data(), 1, contenido.size(), f) == contenido.size();
    int codigo = errno;
    if (bien && std::fflush(f) != 0) {
        bien = false;
        codigo = errno;
    }
    if (bien && ::fsync(fileno(f)) != 0 && errno != EINVAL) {
        bien = false;
        codigo = errno;
    }
    if (std::fclose(f) != 0 && bien) {
        bien = false;
        codigo = errno;
    }
    if (bien && std::rename(temporal.c_str(), ruta.c_str()) != 0) {
        bien = false;
        codigo = errno;
    }
    if (!bien) {
        std::remove(temporal.c_str());
        error = DescripcionErrorSistema(codigo);
    }
    return bien;
}

bool CopiaFichero(const std::string& origen, const std::string& destino, std::string& error) {
    // Por bloques: el almacén de hidrogramas de una red grande ocupa cientos de megas, casi todos
    // ceros. Los bloques de ceros se saltan y la copia queda tan dispersa como el original.
    const int entrada = ::open(origen.c_str(), O_RDONLY | O_CLOEXEC);
    if (entrada < 0) {
        error = DescripcionErrorSistema(errno);
        return false;
    }
    const std::string temporal = destino + ".nuevo";
    const int salida = ::open(temporal.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0666);
    if (salida < 0) {
        error = DescripcionErrorSistema(errno);
        ::close(entrada);
        return false;
    }
    static constexpr std::size_t kBloque = 1 << 16;
    std::vector<char> bloque(kBloque);
    off_t total = 0;
    int codigo = 0;
    for (;;) {
        const ssize_t leidos = ::read(entrada, bloque.data(), kBloque);
        if (leidos < 0) {
            if (errno == EINTR) continue;
            codigo = errno;
            break;
        }
        if (leidos == 0) break;
        const auto n = static_cast<std::size_t>(leidos);
        const bool ceros =
            std::all_of(bloque.begin(), bloque.begin() + leidos, [](char c) { return c == 0; });
        if (ceros) {
            if (::lseek(salida, static_cast<off_t>(n), SEEK_CUR) < 0) {
                codigo = errno;
                break;
            }
        } else {
            std::size_t escritos = 0;
            while (escritos < n) {
                const ssize_t w = ::write(salida, bloque.data() + escritos, n - escritos);
                if (w < 0) {
                    if (errno == EINTR) continue;
                    codigo = errno;
                    break;
                }
                escritos += static_cast<std::size_t>(w);
            }
            if (codigo) break;
        }
        total += static_cast<off_t>(n);
    }
    // Un final de ceros saltado ha de contar en la longitud.
    if (!codigo && ::ftruncate(salida, total) != 0) codigo = errno;
    if (!codigo && ::fsync(salida) != 0 && errno != EINVAL) codigo = errno;
    if (::close(salida) != 0 && !codigo) codigo = errno;
    ::close(entrada);
    if (!codigo && std::rename(temporal.c_str(), destino.c_str()) != 0) codigo = errno;
    if (codigo) {
        std::remove(temporal.c_str());
        error = DescripcionErrorSistema(codigo);
        return false;
    }
    return true;
}

void BorraFichero(const std::string& ruta) {
    std::error_code ec;
    std::filesystem::remove(ruta, ec);
}

} // namespace zuv
