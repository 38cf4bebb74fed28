/*
 * Watches key presses on a line edit through an event filter and swaps a typed point or comma for
 * the regional decimal mark.
 */
#include "ventanas/base/caja_numero.h"

#include <QKeyEvent>
#include <QLineEdit>
#include <QObject>

#include "nucleo/base/numeros.h"

namespace zuv {

namespace {

class FiltroSeparador : public QObject {
  public:
    using QObject::QObject;

  protected:
    bool eventFilter(QObject* objeto, QEvent* evento) override {
        if (evento->type() != QEvent::KeyPress) return false;
        auto* tecla = static_cast<QKeyEvent*>(evento);
        const QString t = tecla->text();
        if (t != QLatin1String(".") && t != QLatin1String(",")) return false;
        const QString marca = QString::fromStdString(SeparadorDecimal);
        // The right mark already: the box handles the key itself.
        if (t == marca) return false;
        if (auto* caja = qobject_cast<QLineEdit*>(objeto)) {
            caja->insert(marca);
            // Swallows the original key, which would otherwise be typed too.
            return true;
        }
        return false;
    }
};

} // namespace

void SustituyeSeparadorDecimal(QLineEdit* caja) {
    // The box owns the filter and destroys it.
    caja->installEventFilter(new FiltroSeparador(caja));
}

} // namespace zuv
