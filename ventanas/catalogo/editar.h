// Ventana Editar: los resultados del cálculo de una sección (sus seis valores y los vectores de
// 101 puntos) con "Aceptar Modificaciones" (reescribe la sección editada), "Nueva" (la guarda como
// sección nueva) y "Cancelar". Muestra además el contorno de la sección a su tamaño y sus curvas de
// llenado parcial, que se pueden guardar como imagen PNG. La abre "Calcular" del diálogo de la
// sección, que queda desactivado hasta que se cierra.
#pragma once

#include <array>
#include <string>

#include <QImage>
#include <QPointer>
#include <QWidget>

#include "nucleo/catalogo/seccion.h"

class QCheckBox;
class QLineEdit;
class QPushButton;
class QTableWidget;

namespace zuv {

class CurvasSeccion;
class Datos;
class Dialogos;
class FiguraSeccion;

// Cajas de valores del editor, en su orden.
enum CajaEditor {
    CajaNombre = 0,
    CajaTamano,
    CajaCaladoMaximo,
    CajaCaladoCaudalMaximo,
    CajaArea,
    CajaPerimetro,
    CajaRadio
};
constexpr int NumCajasEditor = 7;

class Editar : public QWidget {
    Q_OBJECT

  public:
    explicit Editar(Datos* dialogo, QWidget* padre = nullptr);

    // Lo llena "Calcular" del diálogo: el tipo, la sección calculada, la referencia del explorador
    // y si se edita una sección (si no, sólo se puede guardar como nueva).
    void Llena(int tipo, const SeccionCatalogo& s, double ref, bool edicion);
    // La sección tal como la guardan los botones: cada caja y cada celda leídas con LeeNumero.
    SeccionCatalogo SeccionEscrita() const;

    QLineEdit* Caja(int i) const { return cajas_[static_cast<std::size_t>(i)]; }
    QLineEdit* Referencia() const { return referencia_; }
    QCheckBox* Editable() const { return editable_; }
    QTableWidget* Calados() const { return calados_; }
    QTableWidget* Areas() const { return areas_; }
    QTableWidget* Arh23() const { return arh23_; }
    QTableWidget* Parametros() const { return parametros_; }
    QTableWidget* Anchos() const { return anchos_; }
    QPushButton* BotonAceptar() const { return aceptar_; }
    QPushButton* BotonNueva() const { return nueva_; }
    QPushButton* BotonCancelar() const { return cancelar_; }
    QPushButton* BotonImagen() const { return imagen_; }
    FiguraSeccion* Figura() const { return figura_; }
    CurvasSeccion* Curvas() const { return curvas_; }

    void PulsaAceptar();
    void PulsaNueva();
    void PulsaCancelar();
    void PulsaImagen();
    // El contorno y las curvas en una imagen, con el nombre de la sección.
    QImage Imagen() const;
    bool GuardaImagen(const std::string& ruta);

  protected:
    void closeEvent(QCloseEvent* e) override;

  private:
    QTableWidget* CreaRejilla(const char* nombre, const char* titulo, int filas);
    void EnlazaRejillas();
    void MuestraPosicion(QTableWidget* rejilla, int fila);
    void Guarda(bool nueva);

    QPointer<Datos> dialogo_;
    Dialogos& dialogos_;
    std::string rutaCatalogo_;
    std::string dirAplicacion_;
    int tipo_ = 0;

    std::array<QLineEdit*, NumCajasEditor> cajas_{};
    QLineEdit* referencia_ = nullptr;
    QCheckBox* editable_ = nullptr;
    QTableWidget* calados_ = nullptr;
    QTableWidget* areas_ = nullptr;
    QTableWidget* arh23_ = nullptr;
    QTableWidget* parametros_ = nullptr;
    QTableWidget* anchos_ = nullptr;
    QPushButton* aceptar_ = nullptr;
    QPushButton* nueva_ = nullptr;
    QPushButton* cancelar_ = nullptr;
    QPushButton* imagen_ = nullptr;
    FiguraSeccion* figura_ = nullptr;
    CurvasSeccion* curvas_ = nullptr;
};

} // namespace zuv
