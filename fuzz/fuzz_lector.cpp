// Fuzzer del lector de proyectos. Cada entrada se lee dos veces:
//  - de memoria, y si se acepta entera, se escribe y se vuelve a leer: el escritor y el lector
//    han de ser inversos (mismos bytes la segunda vez);
//  - como fichero con sus hermanos, con AbrirProyecto completo (copias de trabajo y tablas).
#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <string>
#include <unistd.h>

#include "nucleo/proyecto/archivo.h"
#include "nucleo/proyecto/ficheros.h"

namespace {

class Silencio : public zuv::Dialogos {
  public:
    zuv::Respuesta Mensaje(const std::string&, const std::string&, zuv::Botones, zuv::Icono) override {
        return zuv::Respuesta::Aceptar;
    }
    std::optional<std::string> FicheroAbrir(const zuv::ElegirFichero&) override { return std::nullopt; }
    std::optional<std::string> FicheroGuardar(const zuv::ElegirFichero&) override { return std::nullopt; }
    bool EligeImpresora() override { return false; }
    void Pitido() override {}
};

// Carpeta temporal (en memoria si se puede: SQLite sincroniza cada transacción).
struct Entorno {
    std::string carpeta, programa, ruta;
    Entorno() {
        std::error_code ec;
        std::string base = std::filesystem::is_directory("/dev/shm", ec) && ::access("/dev/shm", W_OK) == 0
                               ? "/dev/shm"
                               : std::filesystem::temp_directory_path().string();
        std::string plantilla = base + "/zuv-fuzz-XXXXXX";
        if (!::mkdtemp(plantilla.data())) std::abort();
        carpeta = plantilla;
        programa = carpeta + "/programa/";
        std::filesystem::create_directories(programa);
        ruta = carpeta + "/entrada.ZUV";
        std::string e;
        for (const char* ext : {".MEN", ".TXT", ".HID"})
            if (!zuv::EscribeFicheroSeguro(carpeta + "/entrada" + ext, ext, e)) std::abort();
    }
    ~Entorno() {
        std::error_code ec;
        std::filesystem::remove_all(carpeta, ec);
    }
};

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* datos, std::size_t tamano) {
    static Entorno entorno;
    Silencio silencio;
    const std::string_view bytes(reinterpret_cast<const char*>(datos), tamano);

    zuv::Proyecto p;
    zuv::FijaDirAplicacion(p, entorno.programa);
    if (zuv::LeeContenidoProyecto(p, bytes, silencio).fallo == zuv::FalloLectura::Ninguno) {
        const std::string escrito = zuv::ContenidoFicheroProyecto(p);
        zuv::Proyecto q;
        zuv::FijaDirAplicacion(q, entorno.programa);
        if (zuv::LeeContenidoProyecto(q, escrito, silencio).fallo != zuv::FalloLectura::Ninguno)
            __builtin_trap();
        if (zuv::ContenidoFicheroProyecto(q) != escrito) __builtin_trap();
    }

    std::string error;
    if (!zuv::EscribeFicheroSeguro(entorno.ruta, std::string(bytes), error)) std::abort();
    zuv::Proyecto r;
    zuv::FijaDirAplicacion(r, entorno.programa);
    zuv::AbrirProyecto(r, entorno.ruta, silencio);
    return 0;
}
