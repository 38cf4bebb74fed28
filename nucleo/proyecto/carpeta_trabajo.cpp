#include "nucleo/proyecto/carpeta_trabajo.h"

#include <cerrno>
#include <chrono>
#include <fcntl.h>
#include <filesystem>
#include <sys/file.h>
#include <unistd.h>

#include "nucleo/proyecto/ficheros.h"

namespace zuv {

namespace {

const char* const kCerrojo = "TMP.LCK";
const char* const kPrefijoPropia = "TMP-";

// Abre el cerrojo de la carpeta y lo toma sin esperar; -1 si lo tiene otra ejecución o no se puede.
int TomaCerrojo(const std::string& carpeta) {
    const int fd = ::open((carpeta + kCerrojo).c_str(), O_RDWR | O_CREAT | O_CLOEXEC, 0666);
    if (fd < 0) return -1;
    if (::flock(fd, LOCK_EX | LOCK_NB) != 0) {
        ::close(fd);
        return -1;
    }
    return fd;
}

// Carpetas propias que dejó una ejecución que ya no está (murió sin borrarla): nadie tiene su
// cerrojo. Las recién creadas se respetan, por si su dueña aún no lo ha tomado.
void BorraPropiasAbandonadas(const std::string& dir) {
    namespace fs = std::filesystem;
    std::error_code ec;
    for (fs::directory_iterator it(dir, ec), fin; !ec && it != fin; it.increment(ec)) {
        const std::string nombre = it->path().filename().string();
        if (nombre.rfind(kPrefijoPropia, 0) != 0 || !it->is_directory(ec) || it->is_symlink(ec)) continue;
        const auto edad = fs::file_time_type::clock::now() - fs::last_write_time(it->path(), ec);
        if (ec || edad < std::chrono::seconds(30)) continue;
        const std::string carpeta = it->path().string() + "/";
        const int fd = TomaCerrojo(carpeta);
        if (fd < 0) continue;
        fs::remove_all(it->path(), ec);
        ::close(fd);
    }
}

} // namespace

CarpetaTrabajo::CarpetaTrabajo(const std::string& dirAplicacion) {
    std::string dir = dirAplicacion;
    if (dir.empty() || dir.back() != '/') dir += '/';
    cerrojo_ = TomaCerrojo(dir);
    if (cerrojo_ >= 0) {
        ruta_ = dir;
        BorraPropiasAbandonadas(dir);
        return;
    }
    std::string plantilla = dir + kPrefijoPropia + "XXXXXX";
    if (!::mkdtemp(plantilla.data())) {
        error_ =
            "No se puede crear una carpeta de trabajo en \"" + dir + "\": " + DescripcionErrorSistema(errno);
        return;
    }
    ruta_ = plantilla + "/";
    propia_ = true;
    cerrojo_ = TomaCerrojo(ruta_);
}

CarpetaTrabajo::~CarpetaTrabajo() {
    if (propia_) {
        std::error_code ec;
        std::filesystem::remove_all(ruta_, ec);
    }
    if (cerrojo_ >= 0) ::close(cerrojo_);
}

} // namespace zuv
