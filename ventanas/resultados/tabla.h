// Tabla: la ventana "Resultados del cálculo de la red de saneamiento", una fila por ramal con los
// resultados principales. Cada apertura rehace TablaZUV desde los resultados en memoria.
#pragma once

#include <QString>
#include <QWidget>
#include <memory>

class QLabel;
class QMdiArea;
class QSqlQueryModel;
class QTableView;

namespace zuv {

class Dialogos;
class VentanaHija;
struct Proyecto;

class Tabla : public QWidget {
    Q_OBJECT
  public:
    Tabla(const Proyecto& p, Dialogos& d, QWidget* padre = nullptr);
    ~Tabla() override;

    QTableView* Rejilla() const { return rejilla_; }
    QLabel* Aviso() const { return Label1; }
    QSqlQueryModel* Modelo() const { return modelo_; }
    // Ctrl+C: las celdas elegidas (su rectángulo) con sus títulos encima, separadas por
    // tabuladores y con los números como se ven, para pegarlas en una hoja de cálculo.
    void CopiaSeleccion();

  protected:
    void resizeEvent(QResizeEvent* e) override;
    bool eventFilter(QObject* objeto, QEvent* evento) override;

  private:
    void Rellena();

    const Proyecto& p_;
    Dialogos& d_;
    QString conexion_;
    QLabel* titulo_;
    QTableView* rejilla_;
    QSqlQueryModel* modelo_ = nullptr;
    QLabel* Label1;
};

std::unique_ptr<VentanaHija> VentanaTabla(QMdiArea* area, const Proyecto& p, Dialogos& d);

} // namespace zuv
