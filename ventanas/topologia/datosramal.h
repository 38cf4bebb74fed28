// datosramal: el cuadro "Datos asociados al ramal", los trece datos de una fila de Temporal.
// El editor gráfico lo abre para ver y cambiar los datos del ramal pulsado, y para confirmar el
// borrado de un ramal (con ConfirmarBorrado a -1: "Aceptar" lo deja a 0 y no escribe nada).
#pragma once

#include <QDialog>
#include <array>
#include <cstdint>
#include <optional>

#include "nucleo/topologia/temporal.h"

class QLabel;
class QLineEdit;
class QPushButton;

namespace zuv {

class EdicionRed;

class datosramal : public QDialog {
    Q_OBJECT
  public:
    // a, b: los números de la fila actual del editor ("n1", "n2" en el uso de datos; "Desde",
    // "Hasta" en el de borrado).
    datosramal(EdicionRed& e, std::int64_t a, std::int64_t b, QWidget* padre = nullptr);
    ~datosramal() override;

    QLineEdit* Caja(int i) const { return Text1[static_cast<std::size_t>(i)]; }
    QLabel* Etiqueta(int i) const { return Label1[static_cast<std::size_t>(i)]; }
    QPushButton* BotonAceptar() const { return aceptar_; }
    QPushButton* BotonCancelar() const { return cancelar_; }
    bool Cambiado() const { return cambiado_ != 0; }

    void PulsaAceptar();
    void PulsaCancelar();

  protected:
    bool eventFilter(QObject* objeto, QEvent* evento) override;

  private:
    void Rellena(const FilaRamal& fila);
    bool Escribe();

    EdicionRed& e_;
    std::optional<FilaRamal> fila_;
    std::array<QLabel*, NumColumnasRamal> Label1{};
    std::array<QLineEdit*, NumColumnasRamal> Text1{};
    QPushButton* aceptar_;
    QPushButton* cancelar_;
    std::int16_t cambiado_ = 0;
};

} // namespace zuv
