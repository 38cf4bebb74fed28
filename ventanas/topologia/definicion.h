// Definicion: la ventana "Ramales y subcuencas", la rejilla de los ramales y de sus subcuencas
// sobre la tabla de trabajo Temporal. Al abrirse copia la red del proyecto a las tablas; al
// cerrarse aceptando con cambios la lee de vuelta (los ramales quedan ordenados por sus
// vértices). Cada cambio va a la pila de deshacer de la red.
#pragma once

#include <QWidget>
#include <functional>
#include <memory>

#include "ventanas/base/ventana_mdi.h"

class QLabel;
class QMdiArea;
class QPushButton;
class QTableView;
class QToolButton;

namespace zuv {

class Dialogos;
class EdicionRed;
struct Proyecto;

class Definicion : public QWidget {
    Q_OBJECT
  public:
    // cierraEditor: cierra el editor gráfico; actualizaMenus: ActualizaMenuResultados de la
    // ventana principal, tras leer la red al proyecto.
    Definicion(EdicionRed& e, std::function<void()> cierraEditor, std::function<void()> actualizaMenus,
               QWidget* padre = nullptr);
    ~Definicion() override;

    QTableView* Rejilla() const { return rejilla_; }
    QPushButton* BotonAceptar() const { return aceptar_; }
    QPushButton* BotonCancelar() const { return cancelar_; }
    QPushButton* BotonAnadir() const { return anadir_; }
    QPushButton* BotonEliminar() const { return eliminar_; }
    QToolButton* BotonDeshacer() const { return deshacer_; }
    QToolButton* BotonRehacer() const { return rehacer_; }

    void PulsaAceptar();
    void PulsaCancelar();
    void PulsaAnadir();
    void PulsaEliminar();
    // Ctrl+C: el rectángulo de las celdas elegidas como texto con tabuladores, como lo pega una
    // hoja de cálculo. Ctrl+V: el bloque del portapapeles desde la celda actual.
    void CopiaCeldas();
    void PegaCeldas();
    // Termina la edición de la celda abierta; false si su texto se ha rechazado.
    bool TerminaEdicion();
    // El cierre que viene ahora lo pide el programa (menú, órdenes, botones), no la caja de cerrar.
    void CierreOrdenado() { ordenado_ = true; }
    // Cada columna al ancho de su contenido y de la palabra más larga de su título.
    void AjustaColumnas();
    // Ancho que muestra las trece columnas enteras (px).
    int AnchoNecesario() const;

  protected:
    void closeEvent(QCloseEvent* e) override;
    void resizeEvent(QResizeEvent* e) override;
    bool eventFilter(QObject* objeto, QEvent* evento) override;

  private:
    void Coloca();
    int AnchoContenido(int columna) const;
    double Unidad() const { return unidad_; }

    EdicionRed& e_;
    std::function<void()> cierraEditor_;
    std::function<void()> actualizaMenus_;
    QLabel* titulo_;
    QTableView* rejilla_;
    QPushButton* aceptar_;
    QPushButton* cancelar_;
    QPushButton* anadir_;
    QPushButton* eliminar_;
    QToolButton* deshacer_;
    QToolButton* rehacer_;
    class DelegadoCelda* delegado_;
    double unidad_ = 1.0; // píxeles por unidad horizontal (el ancho interior cuenta 14690)
    bool cerrada_ = false;
    bool ordenado_ = false;
};

// La rejilla como ventana hija de Principal. Guarda la EdicionRed de la red, que vive de una
// apertura a otra para que el editor gráfico comparta su pila y su conexión.
class VentanaDefinicion : public VentanaMdi {
  public:
    VentanaDefinicion(QMdiArea* area, Proyecto& p, Dialogos& d, std::function<void()> cierraEditor,
                      std::function<void()> actualizaMenus);
    ~VentanaDefinicion() override;

    void Abre() override;
    void Cierra() override;
    void Refresca() override;
    EdicionRed& Edicion() { return *edicion_; }
    Definicion* Ventana() const;

  private:
    std::unique_ptr<EdicionRed> edicion_;
    Dialogos& d_;
};

} // namespace zuv
