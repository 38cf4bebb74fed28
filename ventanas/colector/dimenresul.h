// Ventana DimenResul: muestra el informe de la sección ("Dimen.txt") como las ventanas de texto de
// resultados, con un tercer botón "Guardar" a la izquierda de "Imprimir" para guardarlo con otro nombre.
#pragma once

#include <string>

#include "ventanas/base/visor_texto.h"

namespace zuv {

class DimenResul : public VisorTexto {
    Q_OBJECT

  public:
    DimenResul(const std::string& rutaInforme, std::string dirAplicacion, Dialogos& dialogos,
               QPrinter& impresora, QWidget* padre = nullptr);

    QPushButton* BotonGuardar() const { return Guardar; }
    void PulsaGuardar();

  protected:
    void resizeEvent(QResizeEvent* evento) override;

  private:
    void ColocaGuardar();

    std::string dirAplicacion_;
    Dialogos& dialogos_;
    QPushButton* Guardar = nullptr;
};

} // namespace zuv
