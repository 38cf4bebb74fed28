// Ventana Datos: el diálogo de definición de una sección. La lista de tipos, el nombre, el esquema
// de referencia del tipo, las cajas de parámetros (o la rejilla de puntos de la tabla Datos para
// una sección por anchos) y "Calcular", que abre el editor con la sección calculada. La abre el
// explorador, que queda desactivado hasta que se cierra.
#pragma once

#include <array>
#include <memory>
#include <string>

#include <QPointer>
#include <QTableView>
#include <QWidget>

#include "nucleo/catalogo/definicion.h"

class QComboBox;
class QGroupBox;
class QLabel;
class QLineEdit;
class QMdiArea;
class QPushButton;
class QStackedWidget;

namespace zuv {

class Brow;
class ConexionCatalogo;
class Dialogos;
class Editar;
class ModeloPuntos;

// La rejilla de puntos: guarda la celda que se está editando antes de leer la tabla.
class RejillaPuntos : public QTableView {
    Q_OBJECT
  public:
    using QTableView::QTableView;
    void GuardaEdicion();
    bool Editando() const { return state() == EditingState; }
};

class Datos : public QWidget {
    Q_OBJECT

  public:
    explicit Datos(Brow* explorador, QWidget* padre = nullptr);
    ~Datos() override;

    QComboBox* Tipos() const { return Combo1; }
    QLineEdit* CajaNombre() const { return Text5; }
    QLabel* Esquema() const { return Picture1; }
    QLabel* Etiqueta(int i) const { return Label2[static_cast<std::size_t>(i)]; }
    QLineEdit* Caja(int i) const { return Text1[static_cast<std::size_t>(i)]; }
    QGroupBox* MarcoParametros() const { return marcoParametros_; }
    QGroupBox* MarcoAnchos() const { return marcoAnchos_; }
    RejillaPuntos* Rejilla() const { return DBGrid1; }
    ModeloPuntos* Modelo() const { return modelo_; }
    QPushButton* BotonBorrarDatos() const { return BorrarDatos; }
    QPushButton* BotonAnadirPunto() const { return AnadirPunto; }
    QPushButton* BotonEliminarPunto() const { return EliminarPunto; }
    QPushButton* BotonCalcular() const { return Calcular; }
    QPushButton* BotonCerrar() const { return Cerrar; }
    Editar* Editor() const;
    Brow* Explorador() const { return explorador_.data(); }

    // Código de tipo de la posición elegida en la lista.
    int TipoElegido() const;
    // Filas de la rejilla de puntos.
    int Contador() const;
    bool Esquema(int tipo) const;

    void CambiaTipo(int posicion);
    void PulsaCalcular();
    void PulsaBorrarDatos();
    void PulsaCerrar();
    // Añade una fila al final de la rejilla (no pasa de 20) y la deja en edición.
    void AnadeFila();
    // Quita la fila de la celda elegida.
    void EliminaFila();
    // El editor se ha cerrado.
    void AlCerrarEditor();

  protected:
    bool eventFilter(QObject* objeto, QEvent* evento) override;
    void closeEvent(QCloseEvent* e) override;

  private:
    QGroupBox* CreaTipos();
    QGroupBox* CreaParametros();
    QGroupBox* CreaAnchos();
    void LlenaTipos();
    void MuestraEsquema(int tipo);
    void CargaParametrosGuardados(int tipo);
    void MuestraPuntos();
    bool TeclaEnCaja(QLineEdit* caja, QKeyEvent* tecla);
    bool TeclaEnRejilla(QKeyEvent* tecla);
    void Calcula();

    QPointer<Brow> explorador_;
    Dialogos& dialogos_;
    QMdiArea* area_;
    std::string nombreRecordado_;
    bool abriendo_ = true;
    std::string dirAplicacion_;
    std::string rutaCatalogo_;
    int reducida_ = 0;
    double ref_ = 0;
    bool edicion_ = false;

    std::unique_ptr<ConexionCatalogo> conexion_;
    ModeloPuntos* modelo_ = nullptr;
    QComboBox* Combo1 = nullptr;
    QLineEdit* Text5 = nullptr;
    QLabel* Picture1 = nullptr;
    std::array<QLabel*, NumCajasParametros> Label2{};
    std::array<QLineEdit*, NumCajasParametros> Text1{};
    QStackedWidget* pila_ = nullptr;
    QGroupBox* marcoParametros_ = nullptr;
    QGroupBox* marcoAnchos_ = nullptr;
    RejillaPuntos* DBGrid1 = nullptr;
    QPushButton* BorrarDatos = nullptr;
    QPushButton* AnadirPunto = nullptr;
    QPushButton* EliminarPunto = nullptr;
    QPushButton* Calcular = nullptr;
    QPushButton* Cerrar = nullptr;
    QPointer<Editar> editor_;
};

} // namespace zuv
