// Ventana DimenResul: muestra el informe de la sección ("Dimen.txt") como texto, lo guarda con otro
// nombre y lo imprime. Se coloca como las ventanas de texto de resultados: el texto arriba y los
// botones "Guardar", "Imprimir" y "Cerrar" abajo a la derecha.
#pragma once

#include <functional>
#include <string>

#include <QWidget>

#include "proyecto/dialogos.h"

class QPlainTextEdit;
class QPrinter;
class QPushButton;

namespace zuv {

class DimenResul : public QWidget {
    Q_OBJECT

  public:
    DimenResul(std::string rutaInforme, std::string dirAplicacion, Dialogos& dialogos, QWidget* padre = nullptr);

    QPlainTextEdit* Visor() const { return Texto; }
    QPushButton* BotonGuardar() const { return Guardar; }
    QPushButton* BotonImprimir() const { return Imprimir; }
    QPushButton* BotonCerrar() const { return Cerrar; }

    // Diálogo de impresora: configura la impresora y dice si el usuario acepta; `seleccion` indica
    // que hay texto elegido (el diálogo empieza con esa opción). Las pruebas lo sustituyen.
    using EleccionImpresora = std::function<bool(QPrinter& impresora, bool seleccion)>;
    void FijaEleccionImpresora(EleccionImpresora eleccion) { eligeImpresora_ = std::move(eleccion); }

    void Carga();
    void PulsaGuardar();
    void PulsaImprimir();

  protected:
    void resizeEvent(QResizeEvent* evento) override;

  private:
    void Coloca();

    std::string rutaInforme_;
    std::string dirAplicacion_;
    Dialogos& dialogos_;
    EleccionImpresora eligeImpresora_;

    QPlainTextEdit* Texto = nullptr;
    QPushButton* Guardar = nullptr;
    QPushButton* Imprimir = nullptr;
    QPushButton* Cerrar = nullptr;
};

} // namespace zuv
