// Fichero de texto en Windows-1252 escrito según llega en trozos de UTF-8, sin juntarlo entero
// antes (el informe de una red grande pasa de 40 MB).
#pragma once

#include <cstdio>
#include <string>
#include <string_view>

namespace zuv {

class Escritor1252 {
  public:
    // Crea o vacía el fichero; Abierto() dice si se pudo.
    explicit Escritor1252(const std::string& ruta);
    ~Escritor1252();
    Escritor1252(const Escritor1252&) = delete;
    Escritor1252& operator=(const Escritor1252&) = delete;

    bool Abierto() const { return f_ != nullptr; }
    // Un trozo cualquiera: un carácter partido entre dos trozos se convierte entero, como si el texto
    // hubiera llegado de una vez.
    void Escribe(std::string_view utf8);
    // Convierte lo pendiente y cierra; false si algo no llegó al fichero.
    bool Cierra();

  private:
    std::FILE* f_ = nullptr;
    bool bien_ = true;
    std::string pendiente_;  // lo que sigue al último byte ASCII del último trozo
    std::string convertido_; // se reutiliza de un trozo al siguiente
};

} // namespace zuv
