// Dialogos de las ventanas: cuadros de mensaje, de fichero y de impresora de Qt.
#pragma once

#include <QString>

#include "nucleo/proyecto/dialogos.h"

class QWidget;
class QPrinter;

namespace zuv {

// Texto de un mensaje: las líneas separadas por "\r" (o "\r\n") pasan a saltos de línea.
QString TextoEnPantalla(const std::string& texto);

class DialogosVentanas : public Dialogos {
  public:
    DialogosVentanas() = default;

    // Ventana sobre la que se centran los cuadros y la impresora que configuran los diálogos.
    void FijaPadre(QWidget* padre) { padre_ = padre; }
    void FijaImpresora(QPrinter* impresora) { impresora_ = impresora; }

    Respuesta Mensaje(const std::string& titulo, const std::string& texto, Botones botones,
                      Icono icono) override;
    std::optional<std::string> FicheroAbrir(const ElegirFichero& eleccion) override;
    std::optional<std::string> FicheroGuardar(const ElegirFichero& eleccion) override;
    bool EligeImpresora() override;
    bool EligeImpresoraTexto(bool haySeleccion, bool& soloSeleccion) override;
    void Pitido() override;
    std::optional<std::size_t> EligeElemento(const std::string& titulo, const std::string& texto,
                                             const std::vector<std::string>& elementos,
                                             std::size_t inicial) override;
    std::optional<std::string> PideTexto(const std::string& titulo, const std::string& texto,
                                         const std::string& inicial) override;

  private:
    std::optional<std::string> EligeFichero(const ElegirFichero& eleccion, bool guardar);
    QWidget* padre_ = nullptr;
    QPrinter* impresora_ = nullptr;
};

} // namespace zuv
