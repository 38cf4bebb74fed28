// frmAbout: "Acerca de ZUV", modal, con la versión del programa y los créditos.
#pragma once

#include <QDialog>
#include <cstdint>

class QLabel;
class QPushButton;

namespace zuv {

// "ZUV v.: 1.0. 016  (junio 1999)" para la versión 1.0, revisión 16 y Reducida 0.
QString LineaTituloAcerca(int mayor, int menor, int revision, std::int16_t reducida);

class frmAbout : public QDialog {
    Q_OBJECT
  public:
    explicit frmAbout(std::int16_t reducida, QWidget* padre = nullptr);

    QLabel* Titulo() const { return titulo_; }
    QPushButton* Aceptar() const { return aceptar_; }

  private:
    QLabel* titulo_;
    QPushButton* aceptar_;
};

} // namespace zuv
