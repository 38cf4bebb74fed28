// Perfil longitudinal: la ventana que dibuja el recorrido desde un vértice de cabecera (o desde un
// ramal) hasta el desagüe, con cotas relativas o a partir de la cota del desagüe que se escriba;
// se amplía con la rueda o los botones, se desplaza arrastrando o con las flechas, se imprime y se
// exporta a PDF con el cajetín del proyecto.
#pragma once

#include <QWidget>
#include <cstdint>
#include <optional>

#include "nucleo/resultados/perfil.h"
#include "ventanas/resultados/dibujo_perfil.h"
#include "ventanas/resultados/ventana_ramal.h"

class QComboBox;
class QLabel;
class QLineEdit;
class QMdiArea;
class QPrinter;
class QPushButton;

namespace zuv {

class Dialogos;
struct Proyecto;

// El dibujo en pantalla, con su zona visible.
class VistaDelPerfil : public QWidget {
    Q_OBJECT
  public:
    explicit VistaDelPerfil(QWidget* padre = nullptr);
    void FijaPerfil(const PerfilLongitudinal& perfil);
    const PerfilLongitudinal& Perfil() const { return perfil_; }
    const VistaPerfil& Vista() const { return vista_; }
    // Amplía (factor > 1) o reduce alrededor de un punto del gráfico (píxeles); sin punto, el centro.
    void Amplia(double factor, std::optional<QPointF> centro = std::nullopt);
    // Desplaza la zona visible una fracción de su ancho y de su alto.
    void Desplaza(double fx, double fz);
    void VerTodo();
    QRectF ZonaGrafico() const;

  protected:
    void paintEvent(QPaintEvent* e) override;
    void wheelEvent(QWheelEvent* e) override;
    void mousePressEvent(QMouseEvent* e) override;
    void mouseMoveEvent(QMouseEvent* e) override;
    void mouseReleaseEvent(QMouseEvent* e) override;
    void keyPressEvent(QKeyEvent* e) override;

  signals:
    void CambiaVista();

  private:
    PerfilLongitudinal perfil_;
    VistaPerfil vista_;
    std::optional<QPointF> arrastre_;
};

class Perfil : public QWidget {
    Q_OBJECT
  public:
    Perfil(const Proyecto& p, Dialogos& d, QPrinter& impresora, QWidget* padre = nullptr);

    // El recorrido desde el vértice, o desde el vértice de partida del ramal; false si no lo hay.
    bool MuestraVertice(std::int16_t vertice);
    bool MuestraRamal(std::int16_t ramal);

    QComboBox* Vertices() const { return vertices_; }
    QLineEdit* Cota() const { return cota_; }
    VistaDelPerfil* Dibujo() const { return dibujo_; }
    QLabel* Estado() const { return estado_; }

    bool ExportaPdf(const std::string& ruta);
    // Imprime en la impresora del programa (sin preguntar).
    bool ImprimeEn(QPrinter& impresora);

  private:
    void RellenaVertices();
    void Recalcula();
    std::optional<double> CotaDesague(bool& valida) const;
    void Imprime();
    void Exporta();

    const Proyecto& p_;
    Dialogos& d_;
    QPrinter& impresora_;
    std::int16_t vertice_ = 0;
    QComboBox* vertices_;
    QLineEdit* cota_;
    VistaDelPerfil* dibujo_;
    QLabel* estado_;
    QPushButton *acercar_, *alejar_, *todo_, *imprimir_, *pdf_, *cerrar_;
};

// La ventana hija, que se puede abrir con el recorrido desde el vértice de partida de un ramal.
class VentanaPerfil : public VentanaDeRamal<Perfil> {
  public:
    VentanaPerfil(QMdiArea* area, const Proyecto& p, Dialogos& d, QPrinter& impresora);
};

} // namespace zuv
