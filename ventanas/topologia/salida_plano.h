// Salida del plano a papel y a fichero: la hoja con el plano y el cajetín del proyecto, impresa
// por la impresora elegida o escrita en PDF (al tamaño de página elegido) o en PNG (a los píxeles
// elegidos). La comparten el editor gráfico y el gráfico de resultados.
#pragma once

#include <QDialog>
#include <QPageSize>
#include <QSize>
#include <functional>
#include <string>

#include "nucleo/topologia/cajetin.h"
#include "nucleo/topologia/dibujo_plano.h"

class QComboBox;
class QPainter;
class QPrinter;
class QSpinBox;
class QWidget;

namespace zuv {

class Dialogos;
struct Proyecto;

// Lo que lleva una hoja: la red, la vista de la ventana, la letra del plano y el cajetín.
struct HojaPlano {
    RedPlano red;
    Rectangulo vista;
    Letra letra;
    Cajetin cajetin;
};

// La hoja en el rectángulo (0, 0, ancho, alto) del dispositivo del pintor: márgenes de 10 mm,
// el plano con la vista crecida a la proporción de su marco y el cajetín al pie.
void DibujaHoja(QPainter& p, double ancho, double alto, const HojaPlano& h);

struct OpcionesExporta {
    bool pdf = true;
    QPageSize::PageSizeId pagina = QPageSize::A4;
    bool horizontal = true;
    QSize imagen{1600, 1200}; // píxeles del PNG
};

bool ExportaPdf(const std::string& ruta, const OpcionesExporta& o, const HojaPlano& h);
bool ExportaPng(const std::string& ruta, const OpcionesExporta& o, const HojaPlano& h);
bool ImprimeHoja(QPrinter& impresora, const HojaPlano& h);

// El cuadro "Exportar el plano": formato, tamaño de página y orientación del PDF, o ancho y alto
// del PNG.
class DialogoExportaPlano : public QDialog {
    Q_OBJECT
  public:
    explicit DialogoExportaPlano(const OpcionesExporta& o, QWidget* padre = nullptr);
    OpcionesExporta Opciones() const;

    QComboBox* Formato() const { return formato_; }
    QComboBox* Pagina() const { return pagina_; }
    QComboBox* Orientacion() const { return orientacion_; }
    QSpinBox* Ancho() const { return ancho_; }
    QSpinBox* Alto() const { return alto_; }

  private:
    void MuestraFormato();
    QComboBox* formato_;
    QComboBox* pagina_;
    QComboBox* orientacion_;
    QSpinBox* ancho_;
    QSpinBox* alto_;
};

// Las órdenes "Imprimir" y "Exportar el plano" de una ventana del plano.
class SalidaPlano {
  public:
    SalidaPlano(QWidget* ventana, Dialogos& d, QPrinter& impresora, const Proyecto& p,
                std::function<HojaPlano()> hoja);
    void Imprime();
    // Pide las opciones, luego el fichero, y lo escribe.
    void Exporta();
    // El paso de escribir, con sus avisos de error.
    bool Escribe(const std::string& ruta, const OpcionesExporta& o);
    // Responde al cuadro de opciones (las pruebas lo rellenan antes de aceptar); por omisión, exec.
    std::function<int(DialogoExportaPlano&)> EjecutaCuadro;

  private:
    QWidget* ventana_;
    Dialogos& d_;
    QPrinter& impresora_;
    const Proyecto& p_;
    std::function<HojaPlano()> hoja_;
    OpcionesExporta ultimas_;
};

// La fecha de hoy para el cajetín (dd/mm/aaaa).
std::string FechaHoy();

} // namespace zuv
