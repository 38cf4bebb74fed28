// Dialogos de la línea de órdenes: escribe título y texto en la salida de errores y responde
// sin esperar, con el botón por defecto (el primero), de modo que nada se bloquea.
#pragma once

#include <ostream>

#include "nucleo/proyecto/dialogos.h"

namespace zuv {

class DialogosConsola : public Dialogos {
  public:
    explicit DialogosConsola(std::ostream& salida) : salida_(salida) {}

    Respuesta Mensaje(const std::string& titulo, const std::string& texto, Botones botones,
                      Icono icono) override;
    std::optional<std::string> FicheroAbrir(const ElegirFichero&) override { return std::nullopt; }
    std::optional<std::string> FicheroGuardar(const ElegirFichero&) override { return std::nullopt; }
    bool EligeImpresora() override { return false; }
    void Pitido() override {}

  private:
    std::ostream& salida_;
};

} // namespace zuv
