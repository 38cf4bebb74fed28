// Gráfico de las curvas de llenado parcial de una sección (Q/Qll y V/Vll frente a y/yMax), con
// Qt Charts.
#pragma once

#include <QChartView>

#include "nucleo/catalogo/llenado_parcial.h"

class QLineSeries;

namespace zuv {

class CurvasSeccion : public QChartView {
    Q_OBJECT
  public:
    explicit CurvasSeccion(QWidget* padre = nullptr);
    // Sin curvas válidas el gráfico queda vacío.
    void Muestra(const CurvasLlenado& curvas);
    QLineSeries* SerieCaudal() const { return caudal_; }
    QLineSeries* SerieVelocidad() const { return velocidad_; }

  private:
    QLineSeries* caudal_;
    QLineSeries* velocidad_;
};

} // namespace zuv
