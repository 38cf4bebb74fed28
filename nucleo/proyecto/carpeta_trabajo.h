// Dónde tiene una ejecución sus copias de trabajo TMP.MEN, TMP.TXT y TMP.HID. La primera que llega
// a la carpeta del programa las tiene allí, como siempre, y la retiene con un cerrojo; cualquier
// otra que arranque mientras tanto (otra ventana, otro zuv-calculo) usa una carpeta propia
// "TMP-XXXXXX" dentro de ella, que se borra al acabar. Así ninguna escribe las de otra.
#pragma once

#include <string>

namespace zuv {

class CarpetaTrabajo {
  public:
    // Si no se puede crear la carpeta propia, Ruta() queda vacía y Error() lo dice.
    explicit CarpetaTrabajo(const std::string& dirAplicacion);
    ~CarpetaTrabajo();
    CarpetaTrabajo(const CarpetaTrabajo&) = delete;
    CarpetaTrabajo& operator=(const CarpetaTrabajo&) = delete;

    // Termina en "/".
    const std::string& Ruta() const { return ruta_; }
    // Verdadero si es una carpeta propia (otra ejecución tiene la del programa).
    bool Propia() const { return propia_; }
    const std::string& Error() const { return error_; }

  private:
    std::string ruta_, error_;
    bool propia_ = false;
    int cerrojo_ = -1;
};

} // namespace zuv
