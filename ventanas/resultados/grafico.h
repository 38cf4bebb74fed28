// Grafico: la ventana "Gráfico resultados", el plano de la red calculada con cada ramal en rojo si
// incumple algún criterio de proyecto y en azul si no, rotulado con el resultado elegido. Con
// "Comprobar resultados" pulsado, un clic en un ramal muestra su descripción, los criterios que
// incumple y sus resultados principales. Lee las matrices del proyecto en cada redibujo: la
// ventana principal la cierra cuando los datos cambian.
#pragma once

#include <QWidget>
#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <utility>

#include "nucleo/topologia/dibujo_plano.h"

class QAction;
class QComboBox;
class QLabel;
class QMdiArea;
class QPrinter;
class QToolBar;

namespace zuv {

class Dialogos;
class SalidaPlano;
class SuperficiePlano;
class VentanaHija;
struct Proyecto;

class Grafico : public QWidget {
    Q_OBJECT
  public:
    Grafico(const Proyecto& p, Dialogos& d, QPrinter& impresora, QWidget* padre = nullptr);
    ~Grafico() override;

    SuperficiePlano* Plano() const { return plano_; }
    QToolBar* Barra() const { return barra_; }
    QComboBox* Rotulos() const { return rotulos_; }
    QLabel* Estado() const { return estado_; }
    QAction *Comprobar, *ZoomMenos, *ZoomMas, *EncuadreTotal, *Imprimir, *Exportar;
    SalidaPlano& Salida() { return *salida_; }
    bool ModoComprobar() const;
    int opRotG() const;

    void EligeRotulo(int opcion);

    // El ramal del proyecto (1..NumRamales) bajo el punto (x, y) del mundo, si lo hay.
    std::optional<std::int16_t> RamalEn(double x, double y);
    // Abren las vistas de un ramal; el menú del botón derecho sobre un ramal las ofrece.
    std::function<void(std::int16_t)> AbreHidrogramas, AbrePerfil;

  protected:
    void showEvent(QShowEvent* e) override;
    void keyReleaseEvent(QKeyEvent* e) override;

  private:
    const RedPlano& Red();
    bool Pulsa(double x, double y);
    void PonEstado();

    const Proyecto& p_;
    Dialogos& d_;
    QToolBar* barra_;
    QComboBox* rotulos_;
    QLabel* estado_;
    SuperficiePlano* plano_;
    std::unique_ptr<SalidaPlano> salida_;
    RedPlano red_;
    bool activada_ = false;
    std::optional<std::pair<double, double>> raton_;
};

// hidrogramas, perfil: abren esas vistas sobre un ramal (el menú del botón derecho del plano).
std::unique_ptr<VentanaHija> VentanaGrafico(QMdiArea* area, const Proyecto& p, Dialogos& d,
                                            QPrinter& impresora,
                                            std::function<void(std::int16_t)> hidrogramas = {},
                                            std::function<void(std::int16_t)> perfil = {});

} // namespace zuv
