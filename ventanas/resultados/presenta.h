// presenta: la ventana de presentación del arranque. Modal, sin marco; se cierra sola a los cinco
// segundos, o antes con un clic o Intro.
#pragma once

#include <QDialog>
#include <QPixmap>

class QTimer;

namespace zuv {

// Dibujo de la presentación (lo pinta el propio programa).
QPixmap DibujoPresentacion();

class presenta : public QDialog {
    Q_OBJECT
  public:
    explicit presenta(QWidget* padre = nullptr);

    int Cuenta() const { return cuenta_; }
    // Un tic del reloj de un segundo.
    void Tic();

  protected:
    void paintEvent(QPaintEvent* e) override;
    void mousePressEvent(QMouseEvent* e) override;
    void keyPressEvent(QKeyEvent* e) override;
    void showEvent(QShowEvent* e) override;

  private:
    QPixmap dibujo_;
    QTimer* reloj_;
    int cuenta_ = 0;
};

} // namespace zuv
