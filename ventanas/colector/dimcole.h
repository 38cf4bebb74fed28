// Ventana DimCole: dimensionamiento de un colector aislado. Cinco cajas de datos, la tabla de diez
// resultados y los botones "Calcular", "Imprimir" y "Salir". No depende de ningún proyecto: sólo de
// la carpeta del programa (donde escribe "Dimen.txt") y del catálogo.
#pragma once

#include <array>
#include <memory>
#include <string>

#include <QPointer>
#include <QWidget>

#include "nucleo/colector/textos_colector.h"
#include "nucleo/proyecto/dialogos.h"

class QGroupBox;
class QLineEdit;
class QMdiArea;
class QPrinter;
class QPushButton;
class QTableWidget;

namespace zuv {

class DimenResul;
class VentanaHija;
struct Proyecto;

class DimCole : public QWidget {
    Q_OBJECT

  public:
    // area: donde se abre la ventana de resultados; sin ella se abre como ventana suelta.
    // impresora: la de la ventana principal, con la que imprime la ventana de resultados.
    DimCole(std::string dirAplicacion, std::string rutaCatalogo, Dialogos& dialogos, QPrinter& impresora,
            QMdiArea* area = nullptr, QWidget* padre = nullptr);

    QLineEdit* Caja(int i) const { return Text1[static_cast<std::size_t>(i)]; }
    QTableWidget* Tabla() const { return Resultados; }
    QPushButton* BotonCalcular() const { return Calcular; }
    QPushButton* BotonImprimir() const { return Imprimir; }
    QPushButton* BotonSalir() const { return Salir; }
    // Última ventana de resultados abierta con "Imprimir" (nula si se ha cerrado).
    DimenResul* VentanaResultados() const;

    std::string RutaInforme() const;

    void PulsaCalcular();
    void PulsaImprimir();
    void PulsaSalir();

  protected:
    bool eventFilter(QObject* objeto, QEvent* evento) override;

  private:
    void CreaDatos(QGroupBox* marco);
    void CreaResultados(QGroupBox* marco);
    void CajaEditada();
    void VaciaValores();
    void EscribeCaja(int i, const std::string& texto);
    void LlenaValores(const ValoresDeColector& valores);
    void ColorFilaLlenado(bool exceso);
    void Calcula();

    std::string dirAplicacion_;
    std::string rutaCatalogo_;
    Dialogos& dialogos_;
    QPrinter& impresora_;
    QMdiArea* area_;

    std::array<QLineEdit*, NumCajasColector> Text1{};
    QTableWidget* Resultados = nullptr;
    QPushButton* Calcular = nullptr;
    QPushButton* Imprimir = nullptr;
    QPushButton* Salir = nullptr;
    QPointer<DimenResul> resultados_;
};

// DimCole como ventana hija de Principal, en su área, arriba a la izquierda y sin botón de cerrar (se
// cierra con "Salir"); las carpetas se toman del proyecto al abrirla. Principal la registra con
//   PonVentana(Ventana::DimCole, VentanaDimCole(Area(), P(), D(), Impresora()));
// y su entrada "Dimensionamiento de un Colector" la abre.
std::unique_ptr<VentanaHija> VentanaDimCole(QMdiArea* area, const Proyecto& proyecto, Dialogos& dialogos,
                                            QPrinter& impresora);

} // namespace zuv
