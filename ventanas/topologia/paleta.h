// Paleta: el editor gráfico "Defición de la topología de la red". Dibuja la red de las tablas de
// trabajo Temporal y Nodos y la edita con el ratón: vértices numerados, ramales entre dos vértices,
// cambio de número de un vértice y datos de un ramal; con zoom, encuadre y arrastre de la vista.
// Trabaja sobre la misma EdicionRed que la rejilla de ramales, que se abre con él y muestra cada
// cambio; cada cambio va a la pila de deshacer de la red, así Ctrl+Z y Ctrl+Y valen en los dos.
#pragma once

#include <QWidget>
#include <array>
#include <cstdint>
#include <functional>
#include <memory>
#include <optional>

#include "nucleo/topologia/dibujo_plano.h"
#include "ventanas/base/ventana_mdi.h"

class QAction;
class QComboBox;
class QLabel;
class QLineEdit;
class QMdiArea;
class QPrinter;
class QToolBar;

namespace zuv {

class EdicionRed;
class SalidaPlano;
class SuperficiePlano;

class Paleta : public QWidget {
    Q_OBJECT
  public:
    // ModoEdicion: la herramienta elegida.
    enum Herramienta { Ninguna = 0, Vertices = 1, Ramales = 2, Numero = 3, Datos = 4 };

    Paleta(EdicionRed& e, QPrinter& impresora, QWidget* padre = nullptr);
    ~Paleta() override;

    int ModoEdicion() const { return modo_; }
    int OpcionRotulo() const;
    // Se llama con cada rótulo elegido (la ventana hija lo guarda para la próxima apertura).
    std::function<void(int)> AlElegirRotulo;
    SuperficiePlano* Plano() const { return plano_; }
    QToolBar* Barra() const { return barra_; }
    QAction* Herramienta(int modo) const { return herramientas_[static_cast<std::size_t>(modo - 1)]; }
    QAction *Refrescar, *ZoomMenos, *ZoomMas, *EncuadreTotal, *Aceptar, *Cancelar, *Imprimir, *Exportar;
    QComboBox* Rotulos() const { return rotulos_; }
    QLabel* EtiquetaNumero() const { return etiquetaNumero_; }
    QLineEdit* CajaNumero() const { return numero_; }
    QLabel* Estado() const { return estado_; }
    SalidaPlano& Salida() { return *salida_; }
    bool RamalEnCurso() const { return enCurso_; }
    bool Renumerando() const { return renumera_.has_value(); }

    // Lo que dibuja: Temporal y Nodos con el rótulo elegido (se vuelven a leer tras un cambio).
    const RedPlano& Red();

    void EligeHerramienta(int modo);
    void EligeRotulo(int opcion);
    // Botones de la vista.
    void PulsaRefrescar();
    void PulsaZoom(double factor);
    void PulsaEncuadre();
    // "Aceptar" y "Cancelar" del cambio de número.
    void PulsaAceptar();
    void PulsaCancelar();

  protected:
    void showEvent(QShowEvent* e) override;
    void keyPressEvent(QKeyEvent* e) override;
    void keyReleaseEvent(QKeyEvent* e) override;
    void closeEvent(QCloseEvent* e) override;

  private:
    void CreaBarra();
    bool Pulsa(double x, double y);
    void Mueve(double x, double y);
    void AltaBajaNodo(double x, double y);
    bool PasoRamal(double x, double y);
    bool AltaBajaRamal(std::int32_t a, std::int32_t b);
    bool MuestraDatosRamal(double x, double y);
    bool EmpiezaRenumeracion(double x, double y);
    void TerminaRenumeracion();
    void DejaRamal();
    void QuitaBanda();
    void PideRedibujo();
    void Habilita(bool si);
    void PonPuntero();
    void PonEstado();

    EdicionRed& e_;
    int modo_ = Ninguna;
    std::array<QAction*, 4> herramientas_{};
    QToolBar* barra_;
    QComboBox* rotulos_;
    QLabel* etiquetaNumero_;
    QLineEdit* numero_;
    QAction *accionEtiqueta_, *accionNumero_;
    QLabel* estado_;
    SuperficiePlano* plano_;
    std::unique_ptr<SalidaPlano> salida_;

    RedPlano red_;
    bool redVieja_ = true;
    bool redibujoPendiente_ = false;
    bool activada_ = false;

    // Ramal en curso: su vértice inicial y el extremo de la banda elástica que se ve.
    bool enCurso_ = false;
    VerticePlano inicio_;
    std::optional<std::pair<double, double>> banda_;
    // Vértice que cambia de número.
    std::optional<VerticePlano> renumera_;
    // Último punto del ratón (mundo), para la barra de estado.
    std::optional<std::pair<double, double>> raton_;
};

// El editor como ventana hija de Principal. Trabaja sobre la EdicionRed de la rejilla abierta;
// sin ella no se abre.
// Coloca la subventana del plano: debajo de la rejilla abierta, sin taparla, si así cabe una zona
// de dibujo de la mitad del área y cinco filas de la rejilla; si no, con toda el área (detrás).
void ColocaPlano(QMdiArea* area, QMdiSubWindow* s);

class VentanaPaleta : public VentanaMdi {
  public:
    VentanaPaleta(QMdiArea* area, std::function<EdicionRed*()> red, QPrinter& impresora);
    void Abre() override;
    Paleta* Ventana() const;

  private:
    std::function<EdicionRed*()> red_;
    EdicionRed* actual_ = nullptr;
    int opcionRotulo_ = 0;
};

} // namespace zuv
