/*
 * Keeps at most one subwindow open around a widget made by the factory. Abre creates it or
 * activates the existing one, and an accepted close clears subventana_ and reports the new state
 * through AvisaEstado.
 */
#include "ventanas/base/ventana_mdi.h"

#include <QCloseEvent>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QWidget>

namespace zuv {

namespace {

// Subventana que avisa en cuanto se cierra (el borrado llega después, en el bucle de eventos).
class SubventanaMdi : public QMdiSubWindow {
  public:
    SubventanaMdi(Qt::WindowFlags marcos, std::function<void()> alCerrar)
        : QMdiSubWindow(nullptr, marcos), alCerrar_(std::move(alCerrar)) {}

  protected:
    void closeEvent(QCloseEvent* e) override {
        QMdiSubWindow::closeEvent(e);
        if (e->isAccepted() && alCerrar_) {
            // Emptied before the call, so the notice is given only once even if another close
            // event arrives.
            auto f = std::move(alCerrar_);
            alCerrar_ = nullptr;
            f();
        }
    }

  private:
    std::function<void()> alCerrar_;
};

} // namespace

VentanaMdi::VentanaMdi(QMdiArea* area, Fabrica fabrica, Qt::WindowFlags marcos)
    : area_(area), fabrica_(std::move(fabrica)), marcos_(marcos) {}

VentanaMdi::~VentanaMdi() {
    // Al destruirse Principal el área se lleva las subventanas; no hay que avisar a nadie.
    delete subventana_.data();
}

QMdiSubWindow* VentanaMdi::Subventana() const {
    return subventana_.data();
}

QWidget* VentanaMdi::Contenido() const {
    return subventana_ ? subventana_->widget() : nullptr;
}

void VentanaMdi::Abre() {
    if (subventana_) {
        area_->setActiveSubWindow(subventana_);
        return;
    }
    QWidget* contenido = fabrica_();
    auto* sub = new SubventanaMdi(marcos_, [this] {
        // Cleared now because deletion is deferred; otherwise Abre could activate a subwindow that
        // is already closed.
        subventana_ = nullptr;
        AvisaEstado(false);
    });
    sub->setWidget(contenido);
    sub->setAttribute(Qt::WA_DeleteOnClose);
    sub->setWindowTitle(contenido->windowTitle());
    sub->setAccessibleName(contenido->windowTitle());
    area_->addSubWindow(sub, marcos_);
    subventana_ = sub;
    if (AlAbrir) AlAbrir(sub);
    sub->show();
    area_->setActiveSubWindow(sub);
    contenido->setFocus();
    AvisaEstado(true);
}

void VentanaMdi::Cierra() {
    if (subventana_) subventana_->close();
}

} // namespace zuv
