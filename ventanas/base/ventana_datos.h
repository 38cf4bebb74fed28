// Ventanas de datos del proyecto (datos generales, criterios, valores por defecto): lo que tienen en
// común. El contenido lleva los botones "Aceptar Valores" y "Cancelar", que ponen o quitan sus
// banderas de aceptar y de cambios y cierran; al cerrarse por cualquier vía llama una sola vez a
// AlCerrar, que guarda o no según esas banderas. La subventana tiene borde de diálogo fijo, sin menú
// de control ni botones en la barra de título, y se abre en su sitio (en twips) dentro del área.
#pragma once

#include <cstdint>
#include <functional>
#include <initializer_list>
#include <memory>
#include <optional>

#include <QWidget>

#include "nucleo/base/numeros.h"
#include "nucleo/proyecto/proyecto.h"
#include "ventanas/base/ventana_hija.h"

class QGridLayout;
class QHBoxLayout;
class QLineEdit;
class QLabel;
class QMdiArea;
class QPushButton;

namespace zuv {

class CajasDatos;
class Dialogos;

// Fila de una tabla de datos: etiqueta y unidad (vacía si no tiene).
struct FilaDeDatos {
    const char* etiqueta;
    const char* unidad;
};

class VentanaDeDatos : public QWidget {
    Q_OBJECT

  public:
    using Bandera = std::int16_t Proyecto::*;
    // aceptar y cambios: las banderas de la ventana (acpGen y camGen, ...).
    VentanaDeDatos(Proyecto& proyecto, Dialogos& dialogos, Bandera aceptar, Bandera cambios, QWidget* padre);

    QPushButton* BotonAceptar() const { return Salir; }
    QPushButton* BotonCancelar() const { return Cancelar; }
    CajasDatos& Cajas() const { return *cajas_; }

    // "Aceptar Valores": bandera de aceptar puesta y se cierra.
    void PulsaAceptar();
    // "Cancelar": banderas de aceptar y de cambios quitadas y se cierra; el proyecto no cambia.
    void PulsaCancelar();

  protected:
    // Cierre de la ventana (Close): guarda si toca. Se llama una vez.
    virtual void AlCerrar() = 0;
    // Crea los dos botones, en su fila centrada, después de las cajas (el orden del tabulador es el
    // de creación).
    QHBoxLayout* Botones();
    // Tabla de filas pegadas, cada una bajo la anterior, bajo los títulos de sus columnas (el primero,
    // sobre las etiquetas, con su alineación; los demás centrados).
    QGridLayout* Tabla(std::initializer_list<const char*> titulos, Qt::Alignment primero);
    // Fila k de la tabla (bajo los títulos): etiqueta, unidad si la hay y la caja Text1(k), centrada y
    // de ancho en twips, que se añade a las cajas con su real.
    QLineEdit* FilaDeTabla(QGridLayout* tabla, int k, const FilaDeDatos& fila, double ancho,
                           std::optional<RealDeCaja> real);
    // La tabla y, 200 twips bajo su última fila, los botones.
    void ColocaTablaYBotones(QGridLayout* tabla);
    // Pone la bandera de cambios al editar.
    void MarcaCambio() { p_.*cambios_ = Verdadero; }
    void closeEvent(QCloseEvent* evento) override;

    Proyecto& p_;

  private:
    void CierraSubventana();

    Bandera aceptar_, cambios_;
    CajasDatos* cajas_;
    QPushButton* Salir = nullptr;
    QPushButton* Cancelar = nullptr;
    bool cerrada_ = false;
};

// Etiqueta con su texto como nombre accesible.
QLabel* EtiquetaDatos(const QString& texto, QWidget* padre,
                      Qt::Alignment alineacion = Qt::AlignLeft | Qt::AlignVCenter);

struct SitioVentanaDatos {
    double x = 0, y = 0; // twips dentro del área
    // La ventana mide de alto 500 twips más que el pie de sus botones (el último elemento de su
    // disposición); si no, su alto natural.
    bool altoPorBotones = false;
};

// fabrica crea el contenido en cada apertura.
std::unique_ptr<VentanaHija> VentanaDatos(QMdiArea* area, std::function<QWidget*()> fabrica,
                                          SitioVentanaDatos sitio);

} // namespace zuv
