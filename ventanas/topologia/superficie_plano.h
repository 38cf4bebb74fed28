// SuperficiePlano: la zona de dibujo del editor gráfico y del gráfico de resultados. Guarda la
// imagen del plano (la ventana la repinta de memoria), la vista y los extremos encuadrados, la
// cruz del cursor y el arrastre de la vista, y da las órdenes de vista comunes a las dos: encuadre,
// zoom, teclas y arrastre con su espera entre redibujos.
#pragma once

#include <QImage>
#include <QWidget>
#include <functional>
#include <optional>

#include "nucleo/topologia/dibujo_plano.h"
#include "nucleo/topologia/vista_plano.h"

class QKeyEvent;

namespace zuv {

// "    x: 123,45  y: 67,89", la posición del ratón en la línea de estado.
QString TextoPosicion(double x, double y);

class SuperficiePlano : public QWidget {
    Q_OBJECT
  public:
    explicit SuperficiePlano(QWidget* padre = nullptr);

    // Lo que se dibuja y hasta dónde llegan sus vértices (MaxMinVentana, EncuadreGrafico).
    std::function<const RedPlano&()> Red;
    std::function<Extremos()> ExtremosRed;
    // Pulsación del botón izquierdo en (x, y) del mundo: true si la usa la herramienta; si no,
    // empieza un arrastre de la vista.
    std::function<bool(double x, double y)> AlPulsar;
    // Movimiento del ratón sin arrastre, en (x, y) del mundo.
    std::function<void(double x, double y)> AlMover;
    // Tras cada redibujo (lo dibujado encima, como la banda elástica, se ha borrado).
    std::function<void()> AlRedibujar;
    // Reloj de la espera del arrastre (s, siempre creciente).
    std::function<double()> Reloj;
    // Letra de los números y los rótulos.
    Letra LetraPlano{8.25, true};
    // Puntero fuera del arrastre.
    void FijaPuntero(Qt::CursorShape forma);

    Rectangulo& Vista() { return vista_; }
    Rectangulo& Extension() { return extension_; }
    const Transformacion& T() const { return t_; }
    double Unidad() const { return UnidadDibujo(vista_); }
    Cruz& CruzCursor() { return cruz_; }
    const QImage& Imagen() const { return imagen_; }
    bool Arrastrando() const { return arrastre_.activo; }

    // Vista y extremos a (0, 0)-(2000, 1500).
    void Reinicia();
    // DibujaRed en la imagen (sólo los vértices durante un arrastre) y repinta.
    void Redibuja();
    // Encuadre a los vértices y redibujo.
    void Encuadra();
    // Fija la vista encuadrada: hasta que el usuario la mueva, cada cambio de tamaño de la zona
    // parte otra vez de ella (la zona sólo tiene su tamaño de verdad cuando la ventana se coloca).
    void FijaVistaEncuadrada(const Rectangulo& vista);
    bool VistaEncuadrada() const { return encuadrada_.has_value(); }
    void ZoomMas();
    void ZoomMenos();
    // Home (encuadre), flechas y "+" y "-" del teclado numérico; false si no es tecla de vista.
    bool Tecla(const QKeyEvent* e);
    // Dibuja encima de la imagen guardada (la cruz, la banda elástica, un ramal nuevo).
    void DibujaEncima(const std::function<void(Lienzo&)>& dibujo);

    // El punto del mundo bajo un píxel de la zona.
    double MundoX(double px) const { return t_.MundoX(px); }
    double MundoY(double py) const { return t_.MundoY(py); }

  protected:
    void paintEvent(QPaintEvent* e) override;
    void resizeEvent(QResizeEvent* e) override;
    void mousePressEvent(QMouseEvent* e) override;
    void mouseMoveEvent(QMouseEvent* e) override;
    void mouseReleaseEvent(QMouseEvent* e) override;
    void hideEvent(QHideEvent* e) override;

  private:
    void EmpiezaArrastre(double x, double y);
    void TerminaArrastre();
    // La vista encuadrada con un margen en píxeles por cada lado.
    Rectangulo VistaConMargen(const Rectangulo& vista) const;
    // La vista deja de seguir al encuadre: el usuario la ha movido.
    void VistaMovida() { encuadrada_.reset(); }

    QImage imagen_;
    Rectangulo vista_{VistaInicial};
    Rectangulo extension_{VistaInicial};
    Transformacion t_;
    Cruz cruz_;
    Arrastre arrastre_;
    Qt::CursorShape puntero_ = Qt::ArrowCursor;
    std::optional<Rectangulo> encuadrada_;
};

} // namespace zuv
