/*
 * Reads, writes, copies and deletes whole files, turning system error codes into messages for the
 * user. Reading and writing return false and fill in the error text instead of throwing. Writing
 * goes through a temporary file that replaces the target only once complete, and copying is a full
 * read followed by such a write.
 */
#include "proyecto/ficheros.h"

#include <cerrno>
#include <cstdio>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <sys/stat.h>
#include <unistd.h>

namespace zuv {

std::string DescripcionErrorSistema(int codigo) {
    switch (codigo) {
    case ENOENT: return "No se encuentra el archivo o la carpeta.";
    case EACCES:
    case EPERM: return "Permiso denegado.";
    case ENOSPC: return "No queda espacio en el disco.";
    case EROFS: return "El disco está protegido contra escritura.";
    case EISDIR: return "La ruta es una carpeta.";
    case ENOTDIR: return "Una parte de la ruta no es una carpeta.";
    case EIO: return "Error de entrada o salida.";
    case EDQUOT: return "Se ha superado la cuota de disco.";
    case EFBIG: return "El archivo supera el tamaño máximo permitido.";
    case ENAMETOOLONG: return "El nombre del archivo es demasiado largo.";
    default: return std::string("Error del sistema: ") + std::strerror(codigo);
    }
}

// True only for a regular file that can also be opened for reading; a folder or an unreadable file
// counts as absent. The error_code overload reports a failed query as false rather than throwing.
bool ExisteFichero(const std::string& ruta) {
    std::error_code ec;
    if (ruta.empty() || !std::filesystem::is_regular_file(ruta, ec)) return false;
    std::ifstream f(ruta, std::ios::binary);
    return f.is_open();
}

// If the file cannot be opened, contenido keeps its old value; if reading fails halfway, it holds
// the part already read.
bool LeeFicheroEntero(const std::string& ruta, std::string& contenido, std::string& error) {
    std::FILE* f = std::fopen(ruta.c_str(), "rb");
    if (!f) {
        error = DescripcionErrorSistema(errno);
        return false;
    }
    contenido.clear();
    char bloque[65536];
    std::size_t n;
    while ((n = std::fread(bloque, 1, sizeof bloque, f)) > 0) contenido.append(bloque, n);
    // fread returns 0 both at the end and on an error, so ferror tells them apart. errno is saved
    // before fclose can overwrite it.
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
    // The temporary sits beside the target so that rename stays within one file system and can
    // replace it in a single step.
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
    // The data must reach the disk before the rename, or a power cut could leave the new name on
    // incomplete contents. EINVAL is let through because it means that the file does not support
    // syncing.
    if (bien && ::fsync(fileno(f)) != 0 && errno != EINVAL) {
        bien = false;
        codigo = errno;
    }
    // The file is closed even after an earlier failure, but then the first error code is the one
    // kept.
    if (std::fclose(f) != 0 && bien) {
        bien = false;
        codigo = errno;
    }
    if (bien && std::rename(temporal.c_str(), ruta.c_str()) != 0) {
        bien = false;
        codigo = errno;
    }
    if (!bien) {
        // The target has not been touched at this point; only the temporary is discarded.
        std::remove(temporal.c_str());
        error = DescripcionErrorSistema(codigo);
    }
    return bien;
}

// The source is held whole in memory before the destination is opened, so a failed read leaves the
// destination unchanged.
bool CopiaFichero(const std::string& origen, const std::string& destino, std::string& error) {
    std::string contenido;
    if (!LeeFicheroEntero(origen, contenido, error)) return false;
    return EscribeFicheroSeguro(destino, contenido, error);
}

// Failures are ignored, and a file that does not exist is not an error.
void BorraFichero(const std::string& ruta) {
    std::error_code ec;
    std::filesystem::remove(ruta, ec);
}

} // namespace zuv
