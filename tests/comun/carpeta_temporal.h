// Carpeta temporal que se borra al acabar la prueba.
#pragma once

#include <filesystem>
#include <random>
#include <string>

namespace zuv::pruebas {

// Makes a randomly named folder under the system temporary directory and deletes it with its
// contents on destruction, so no path taken from it outlives the object.
class CarpetaTemporal {
  public:
    CarpetaTemporal() {
        std::random_device rd;
        ruta_ = std::filesystem::temp_directory_path() /
                ("zuv-prueba-" + std::to_string(rd()) + std::to_string(rd()));
        std::filesystem::create_directories(ruta_);
    }
    ~CarpetaTemporal() {
        // Errors go into ec, since throwing from a destructor would end the program. Owner
        // permissions come back first, or a folder left read-only could not be emptied.
        std::error_code ec;
        std::filesystem::permissions(ruta_, std::filesystem::perms::owner_all,
                                     std::filesystem::perm_options::add, ec);
        std::filesystem::remove_all(ruta_, ec);
    }
    CarpetaTemporal(const CarpetaTemporal&) = delete;
    CarpetaTemporal& operator=(const CarpetaTemporal&) = delete;

    // Ruta terminada en "/".
    std::string Ruta() const { return ruta_.string() + "/"; }
    std::string operator/(const std::string& nombre) const { return (ruta_ / nombre).string(); }

  private:
    std::filesystem::path ruta_;
};

} // namespace zuv::pruebas
