/*
 * Draws discharge and velocity ratios across against relative depth upwards; the constructor
 * builds the chart once and Muestra replaces the points and refits the horizontal axis.
 */
#include "ventanas/catalogo/curvas_seccion.h"

#include <QChart>
#include <QLineSeries>
#include <QValueAxis>
#include <algorithm>
#include <cmath>

namespace zuv {

CurvasSeccion::CurvasSeccion(QWidget* padre) : QChartView(padre) {
    auto* grafico = new QChart;
    grafico->setTitle(QStringLiteral("Llenado parcial"));
    grafico->setMargins(QMargins(4, 4, 4, 4));
    grafico->legend()->setAlignment(Qt::AlignBottom);
    grafico->setLocalizeNumbers(true);
    caudal_ = new QLineSeries;
    caudal_->setName(QStringLiteral("Q/Qll"));
    caudal_->setPen(QPen(QColor(20, 60, 110), 2));
    velocidad_ = new QLineSeries;
    velocidad_->setName(QStringLiteral("V/Vll"));
    velocidad_->setPen(QPen(QColor(180, 20, 20), 2, Qt::DashLine));
    grafico->addSeries(caudal_);
    grafico->addSeries(velocidad_);

    auto* x = new QValueAxis;
    x->setTitleText(QStringLiteral("Q/Qll, V/Vll"));
    x->setLabelFormat(QStringLiteral("%.1f"));
    // Marcas cada 0,2, empezando en 0.
    x->setTickType(QValueAxis::TicksDynamic);
    x->setTickAnchor(0);
    x->setTickInterval(0.2);
    auto* y = new QValueAxis;
    y->setTitleText(QStringLiteral("y/yMax"));
    y->setRange(0, 1);
    y->setTickCount(6);
    y->setLabelFormat(QStringLiteral("%.1f"));
    grafico->addAxis(x, Qt::AlignBottom);
    grafico->addAxis(y, Qt::AlignLeft);
    // A series can be attached to an axis only after both belong to the chart.
    for (QLineSeries* s : {caudal_, velocidad_}) {
        s->attachAxis(x);
        s->attachAxis(y);
    }
    x->setRange(0, 1.2);
    setChart(grafico);
    setRenderHint(QPainter::Antialiasing);
}

void CurvasSeccion::Muestra(const CurvasLlenado& curvas) {
    QList<QPointF> q, v;
    // Starting at 1 keeps the full-section ratio in view even if the curves stay below it or are
    // not valid.
    double mayor = 1;
    if (curvas.validas)
        for (int i = 1; i <= PuntosSeccion; ++i) {
            // Points run from index 1 to PuntosSeccion; element 0 is not drawn.
            q.append(QPointF(curvas.caudal[i], curvas.calado[i]));
            v.append(QPointF(curvas.velocidad[i], curvas.calado[i]));
            mayor = std::max({mayor, curvas.caudal[i], curvas.velocidad[i]});
        }
    caudal_->replace(q);
    velocidad_->replace(v);
    // Eje de abajo hasta la décima redonda por encima del mayor cociente.
    const auto ejes = chart()->axes(Qt::Horizontal);
    // The small addition pushes exact tenths to the next one: 1 gives ceil(10.000000001) / 10 =
    // 1.1, so the curve does not touch the edge. A maximum of 1.076 also gives 1.1.
    if (!ejes.isEmpty()) ejes.first()->setRange(0, std::ceil(mayor * 10 + 1e-9) / 10);
}

} // namespace zuv
