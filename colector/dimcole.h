// Ventana DimCole: dimensionamiento de un colector aislado. Cinco cajas de datos, la tabla de diez
// resultados y los botones "Calcular", "Imprimir" y "Salir". No depende de ningún proyecto: sólo de
// la carpeta del programa (donde escribe "Dimen.txt") y del catálogo.
#pragma once

#include <array>
#include <string>

#include <QPointer>
#include <QWidget>

#include "colector/textos_colector.h"
#include "proyecto/dialogos.h"

class QGroupBox;
class QLineEdit;
class QMdiArea;
class QMdiSubWindow;
class QPushButton;
class QTableWidget;

namespace zuv {

class DimenResul;

class DimCole : public QWidget {
    Q_OBJECT

  public:
    // area: donde se abre la ventana de resultados; sin ella se abre como ventana suelta.
    DimCole(std::string dirAplicacion, std::string rutaCatalogo, Dialogos& dialogos, QMdiArea* area = nullptr,
            QWidget* padre = nullptr);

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
    QMdiArea* area_;

    std::array<QLineEdit*, NumCajasColector> Text1{};
    QTableWidget* Resultados = nullptr;
    QPushButton* Calcular = nullptr;
    QPushButton* Imprimir = nullptr;
    QPushButton* Salir = nullptr;
    QPointer<DimenResul> resultados_;
};

// Abre la ventana en el área de la ventana principal, arriba a la izquierda y sin botón de cerrar
// (se cierra con "Salir"); si ya está abierta, la activa.
QMdiSubWindow* AbreDimCole(QMdiArea* area, const std::string& dirAplicacion, const std::string& rutaCatalogo,
                           Dialogos& dialogos);

} // namespace zuv
