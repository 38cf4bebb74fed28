// Hidrogramas: la ventana de resultados que muestra, para el ramal elegido, sus hidrogramas al final
// del ramal en todas las duraciones del cálculo (el peor resaltado, leído del fichero de
// hidrogramas, con su punta y su tiempo), el caudal de proyecto Qmax, los de aguas negras medio y
// punta y la capacidad como líneas; y, al lado, por qué el ramal tiene su tamaño y su pendiente.
// Se exporta en PNG, SVG y CSV.
#pragma once

#include <QWidget>
#include <cstdint>
#include <functional>
#include <memory>

#include "nucleo/resultados/hidrogramas_ramal.h"
#include "ventanas/resultados/ventana_ramal.h"

class QChart;
class QChartView;
class QComboBox;
class QLabel;
class QLineSeries;
class QMdiArea;
class QPlainTextEdit;
class QPushButton;
class QValueAxis;

namespace zuv {

class Dialogos;
class RegistroDimensionado;
struct Proyecto;

// El registro del dimensionado del último cálculo, si lo hay (lo guarda Principal).
using FuenteRegistro = std::function<const RegistroDimensionado*()>;

class Hidrogramas : public QWidget {
    Q_OBJECT
  public:
    Hidrogramas(const Proyecto& p, Dialogos& d, FuenteRegistro registro, QWidget* padre = nullptr);
    ~Hidrogramas() override;

    // Muestra el ramal (1..NumRamales); false si no existe.
    bool MuestraRamal(std::int16_t ramal);
    std::int16_t Ramal() const { return datos_.ramal; }
    const HidrogramasDeRamal& Datos() const { return datos_; }

    QComboBox* Ramales() const { return ramales_; }
    QChartView* Grafico() const { return vista_; }
    QPlainTextEdit* Explicacion() const { return explicacion_; }
    QLabel* Estado() const { return estado_; }
    QLabel* Valores() const { return valores_; }
    // Texto de la punta marcada ("Punta 2.425 m3/s a los 13.45 min").
    QString TextoPunta() const { return textoPunta_; }

    // Exportaciones a un fichero dado (las de los botones eligen antes el fichero).
    bool ExportaPng(const std::string& ruta);
    bool ExportaSvg(const std::string& ruta);
    bool ExportaCsv(const std::string& ruta);

  private:
    void RellenaRamales();
    void Dibuja();
    void AlPasarPor(QLineSeries* serie, const QPointF& punto, bool dentro);
    void Exporta(const char* extension, const char* descripcion,
                 bool (Hidrogramas::*exporta)(const std::string&));

    const Proyecto& p_;
    Dialogos& d_;
    FuenteRegistro registro_;
    HidrogramasDeRamal datos_;
    QString textoPunta_;
    QComboBox* ramales_;
    QChartView* vista_;
    QValueAxis *ejeX_, *ejeY_;
    QPlainTextEdit* explicacion_;
    QLabel *estado_, *valores_;
    QPushButton *png_, *svg_, *csv_, *cerrar_;
};

// La ventana hija, que además se puede abrir sobre un ramal (el gráfico de resultados lo hace con
// el ramal pulsado).
class VentanaHidrogramas : public VentanaDeRamal<Hidrogramas> {
  public:
    VentanaHidrogramas(QMdiArea* area, const Proyecto& p, Dialogos& d, FuenteRegistro registro);
};

} // namespace zuv
