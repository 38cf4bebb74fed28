// Dibujo de secciones con QPainter: el contorno de una sección a su tamaño (el editor) y los
// esquemas de referencia del diálogo de la sección, con sus cotas h, a, ch, ca, que la
// compilación escribe como 00.bmp, 02.bmp y 04.bmp. Todo sale de la geometría del programa.
#pragma once

#include <QImage>
#include <QWidget>
#include <string>
#include <vector>

#include "nucleo/catalogo/contorno.h"

namespace zuv {

// Esquema de referencia de un tipo (1 circular, 3 marco, 5 por anchos), blanco con el contorno y
// sus cotas. Nulo para otro tipo.
QImage EsquemaReferencia(int tipo, int lado);

// Escribe los esquemas de los tipos del diálogo en `carpeta` (terminada en "/"), con los nombres
// que busca el diálogo. False y el motivo, que nombra el fichero, si no puede.
bool EscribeEsquemas(const std::string& carpeta, std::string& error, int lado = 240);

// El contorno de una sección a su tamaño, con la escala en metros, el ancho mayor y la altura.
class FiguraSeccion : public QWidget {
    Q_OBJECT
  public:
    explicit FiguraSeccion(QWidget* padre = nullptr);
    void Muestra(int tipo, const VectorParametrosSeccion& p);
    const std::vector<PuntoContorno>& Contorno() const { return contorno_; }

  protected:
    void paintEvent(QPaintEvent* e) override;

  private:
    std::vector<PuntoContorno> contorno_;
    double alto_ = 0;  // m
    double ancho_ = 0; // m
};

} // namespace zuv
