// Avisos: la ventana de mensajes mientras se calcula. El motor le añade cada mensaje por medio de
// AvisadorVentana, que deja al interfaz atender sus eventos; Escape en la ventana pide interrumpir.
#pragma once

#include <QPointer>
#include <QWidget>
#include <functional>

#include "calculo/ejecucion.h"

class QPlainTextEdit;

namespace zuv {

class Avisos : public QWidget {
    Q_OBJECT
  public:
    explicit Avisos(std::function<void()> alEscape, QWidget* padre = nullptr);

    QPlainTextEdit* Texto() const { return texto_; }
    void Anade(const QString& linea);
    void Coloca();

  protected:
    bool eventFilter(QObject* objeto, QEvent* evento) override;
    void keyPressEvent(QKeyEvent* e) override;
    void resizeEvent(QResizeEvent* e) override;

  private:
    std::function<void()> alEscape_;
    QPlainTextEdit* texto_;
};

// Avisador de la ventana: añade la línea, atiende los eventos pendientes y dice si se ha pulsado Escape.
class AvisadorVentana : public Avisador {
  public:
    void FijaVentana(Avisos* ventana) { ventana_ = ventana; }
    void Anade(const std::string& linea) override;
    bool Interrumpido() override { return interrumpido_; }

    void Interrumpe() { interrumpido_ = true; }
    void Reinicia() { interrumpido_ = false; }

  private:
    QPointer<Avisos> ventana_;
    bool interrumpido_ = false;
};

} // namespace zuv
