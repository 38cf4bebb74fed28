// Ventana Brow: el explorador del catálogo. Una rejilla sobre TiposSecciones (las secciones
// circulares, marcos y por anchos, por nombre) y los botones "Borrar", "Imprimir", "Nuevo",
// "Editar" y "Cerrar". "Editar" y "Nuevo" abren el diálogo de la sección (Datos); mientras está
// abierto, el explorador queda desactivado.
#pragma once

#include <array>
#include <cstdint>
#include <memory>
#include <string>

#include <QPointer>
#include <QWidget>

class QLabel;
class QMdiArea;
class QPrinter;
class QPushButton;
class QTableView;

namespace zuv {

class ConexionCatalogo;
class Datos;
class Dialogos;
class ModeloCatalogo;
class VentanaHija;
struct Proyecto;

// Columnas de la rejilla del explorador, en el orden de la vista.
enum ColumnaExplorador {
    ColRef = 0,
    ColTipo,
    ColNombre,
    ColDescripcion,
    ColTamano,
    ColCaladoMaximo,
    ColCaladoCaudalMaximo,
    ColArea,
    ColPerimetro,
    ColRadio,
    ColEditable,
    NumColumnasExplorador
};

class Brow : public QWidget {
    Q_OBJECT

  public:
    // area: donde se abren el diálogo y el editor; sin ella van sueltos.
    Brow(const Proyecto& proyecto, Dialogos& dialogos, QPrinter& impresora, QMdiArea* area = nullptr,
         QWidget* padre = nullptr);
    ~Brow() override;

    // Lo que recuerda de la sección elegida la última vez, para el diálogo.
    std::int16_t tipo = 0;
    std::int32_t Ref = 0;
    std::string Nombre;
    bool ModoEdicion() const { return edicion_; }

    const Proyecto& P() const { return proyecto_; }
    Dialogos& D() const { return dialogos_; }
    QMdiArea* Area() const { return area_; }

    QTableView* Rejilla() const { return DBGrid1; }
    QLabel* TituloRejilla() const { return titulo_; }
    QPushButton* BotonBorrar() const { return Borrar; }
    QPushButton* BotonImprimir() const { return Imprimir; }
    QPushButton* BotonNuevo() const { return Nuevo; }
    QPushButton* BotonEditar() const { return EditarBoton; }
    QPushButton* BotonCerrar() const { return Cerrar; }
    Datos* Dialogo() const;
    int Filas() const;
    // Texto de una celda de la fila (columnas de ColumnaExplorador).
    QString Celda(int fila, int columna) const;
    // Elige la fila de ese nombre (sin distinguir mayúsculas); false si no está.
    bool EligeNombre(const QString& nombre);

    // Vuelve a leer la vista; deja elegida la fila de `nombre` si está, si no la primera.
    void Refresca(const QString& nombre = QString());
    std::string RutaListado() const;

    void PulsaBorrar();
    void PulsaImprimir();
    void PulsaNuevo();
    void PulsaEditar();
    void PulsaCerrar();
    // El diálogo de la sección se ha cerrado.
    void AlCerrarDialogo();

  protected:
    QSize sizeHint() const override;
    void resizeEvent(QResizeEvent* e) override;
    void showEvent(QShowEvent* e) override;
    bool event(QEvent* e) override;
    bool eventFilter(QObject* objeto, QEvent* evento) override;
    void closeEvent(QCloseEvent* e) override;

  private:
    void CreaRejilla();
    void Disposicion();
    int FilaElegida() const;
    void RecuerdaFila(bool conNombre);
    void AbreDialogo();
    void ActualizaBotones();
    void Imprime();

    const Proyecto& proyecto_;
    Dialogos& dialogos_;
    QPrinter& impresora_;
    QMdiArea* area_;
    bool edicion_ = false;
    bool colocando_ = false;

    std::unique_ptr<ConexionCatalogo> conexion_;
    ModeloCatalogo* modelo_ = nullptr;
    QWidget* marcoRejilla_ = nullptr;
    QLabel* titulo_ = nullptr;
    QTableView* DBGrid1 = nullptr;
    QPushButton* Borrar = nullptr;
    QPushButton* Imprimir = nullptr;
    QPushButton* Nuevo = nullptr;
    QPushButton* EditarBoton = nullptr;
    QPushButton* Cerrar = nullptr;
    QPointer<Datos> datos_;
};

// Brow como ventana hija de Principal, arriba a la izquierda y sin botón de cerrar (se cierra con
// "Cerrar"). Principal la registra con
//   PonVentana(Ventana::Brow, VentanaBrow(Area(), P(), D(), Impresora()));
// y su entrada "Ca&tálogo" la abre y queda desactivada mientras está abierta.
std::unique_ptr<VentanaHija> VentanaBrow(QMdiArea* area, const Proyecto& proyecto, Dialogos& dialogos,
                                         QPrinter& impresora);

} // namespace zuv
