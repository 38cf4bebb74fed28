// VentanaMdi: una VentanaHija hecha de un widget dentro de una subventana del área MDI.
// El widget se crea de nuevo en cada apertura (como al cargar un formulario) y se destruye al cerrar.
#pragma once

#include <QPointer>
#include <QString>
#include <functional>

#include "ventanas/base/ventana_hija.h"

class QMdiArea;
class QMdiSubWindow;
class QWidget;

namespace zuv {

class VentanaMdi : public VentanaHija {
  public:
    using Fabrica = std::function<QWidget*()>;
    VentanaMdi(QMdiArea* area, Fabrica fabrica, Qt::WindowFlags marcos);
    ~VentanaMdi() override;

    void Abre() override;
    void Cierra() override;
    bool Abierta() const override { return !subventana_.isNull(); }

    QMdiSubWindow* Subventana() const;
    // Se llama con la subventana recién creada, antes de mostrarla (posición y tamaño al abrir).
    std::function<void(QMdiSubWindow*)> AlAbrir;
    QWidget* Contenido() const;

  private:
    QMdiArea* area_;
    Fabrica fabrica_;
    Qt::WindowFlags marcos_;
    QPointer<QMdiSubWindow> subventana_;
};

} // namespace zuv
