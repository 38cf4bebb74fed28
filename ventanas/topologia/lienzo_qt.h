// LienzoQt: el lienzo del plano sobre un QPainter, sea la imagen que guarda la ventana, una
// página de la impresora, un PDF o un PNG. Los grosores se dan a 96 puntos por pulgada y se
// escalan a la resolución del dispositivo; las letras, en puntos, las escala el propio QPainter.
//
// Para que una red de miles de ramales se redibuje en pocos milisegundos: las líneas van sin
// suavizado (como en la superficie de dibujo de siempre), los discos de los vértices se copian de
// una imagen hecha una vez en las imágenes, y los textos guardan su composición de un redibujo a
// otro.
#pragma once

#include <QFont>
#include <QFontMetricsF>
#include <QPen>
#include <optional>

#include "nucleo/topologia/lienzo.h"

class QPainter;

namespace zuv {

class LienzoQt : public Lienzo {
  public:
    // El marco es el dispositivo entero mientras no se fije otro.
    explicit LienzoQt(QPainter& p);

    void Borra() override;
    void FijaLetra(const Letra& l) override;
    void Linea(double x1, double y1, double x2, double y2, Color c) override;
    void Disco(double x, double y, double radio, Color borde, Color relleno) override;
    void Texto(double x, double y, const std::string& texto, Color c) override;
    double AltoLinea() const override;

  protected:
    void PonModo(ModoPluma m) override;
    void PonGrosor(double px) override;

  private:
    void Pluma(Color c);

    QPainter& p_;
    double escala_; // píxeles del dispositivo por píxel de pantalla
    QPen pluma_;
    std::optional<Color> colorPluma_;
    QFont letra_;
    QString claveLetra_;
    QFontMetricsF medidas_;
    bool imagen_; // el dispositivo es una imagen (la de la ventana o un PNG)
};

} // namespace zuv
