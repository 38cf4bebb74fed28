// Avisos: la ventana de mensajes mientras se calcula. El motor le añade cada mensaje por medio de
// AvisadorVentana, que deja al interfaz atender sus eventos; Escape en la ventana pide interrumpir.
#pragma once

#include <QElapsedTimer>
#include <QPointer>
#include <QString>
#include <QWidget>
#include <functional>

#include "nucleo/calculo/ejecucion.h"

class QPlainTextEdit;

namespace zuv {

class Avisos : public QWidget {
    Q_OBJECT
  public:
    explicit Avisos(std::function<void()> alEscape, QWidget* padre = nullptr);

    QPlainTextEdit* Texto() const { return texto_; }
    // Añade líneas (separadas por saltos de línea) de una vez y se va al final.
    void Anade(const QString& lineas);
    void Coloca();

  protected:
    bool eventFilter(QObject* objeto, QEvent* evento) override;
    void keyPressEvent(QKeyEvent* e) override;
    void resizeEvent(QResizeEvent* e) override;

  private:
    std::function<void()> alEscape_;
    QPlainTextEdit* texto_;
};

// Avisador de la ventana: junta las líneas; como mucho cada IntervaloEventos deja al interfaz atender
// sus eventos (ahí se ve Escape) y como mucho cada IntervaloTexto pasa a la ventana de una vez las
// líneas juntadas, que hay que pintar. Pintar y atender eventos por cada línea costaba más que el
// propio cálculo en una red grande.
class AvisadorVentana : public Avisador {
  public:
    static constexpr int IntervaloEventos = 30; // ms
    static constexpr int IntervaloTexto = 100;  // ms

    void FijaVentana(Avisos* ventana);
    void Anade(const std::string& linea) override;
    bool Interrumpido() override { return interrumpido_; }
    // Pasa a la ventana las líneas que faltan y atiende los eventos (al acabar el cálculo).
    void Vuelca();

    void Interrumpe() { interrumpido_ = true; }
    void Reinicia();

  private:
    void PasaLineas();

    QPointer<Avisos> ventana_;
    QString pendientes_; // líneas aún no pasadas a la ventana, separadas por saltos de línea
    int lineasPendientes_ = 0;
    QElapsedTimer desdeEventos_, desdeTexto_;
    bool interrumpido_ = false;
};

} // namespace zuv
