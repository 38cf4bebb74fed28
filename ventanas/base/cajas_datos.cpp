/*
 * Groups the line edits of a data window under one event filter that handles Enter and the decimal
 * marks. Range checks follow another path: a validator on the box refuses the edit and calls
 * Rechaza, which shows the warning later from the event loop.
 */
#include "ventanas/base/cajas_datos.h"

#include <QKeyEvent>
#include <QLineEdit>
#include <QTimer>
#include <QValidator>

#include "nucleo/base/formato.h"
#include "nucleo/proyecto/dialogos.h"

namespace zuv {

namespace {

// Admite cualquier texto salvo uno cuyo número no cabe en el real de la caja: la caja lo rechaza
// (tecla, pegado o deshacer) y se avisa al volver al bucle de eventos, fuera de la edición.
class ValidadorReal : public QValidator {
  public:
    ValidadorReal(RealDeCaja real, std::function<void()> rechazado, QObject* padre)
        : QValidator(padre), real_(real), rechazado_(std::move(rechazado)) {}

    State validate(QString& texto, int&) const override {
        // Returning Invalid, never Intermediate, makes the box drop the edit at once and keep its
        // earlier text.
        if (CabeEnReal(texto.toStdString(), real_)) return Acceptable;
        rechazado_();
        return Invalid;
    }

  private:
    RealDeCaja real_;
    std::function<void()> rechazado_;
};

} // namespace

CajasDatos::CajasDatos(Dialogos& dialogos, QObject* padre) : QObject(padre), dialogos_(dialogos) {}

void CajasDatos::Anade(QLineEdit* caja, const QString& etiqueta, std::optional<RealDeCaja> real) {
    cajas_.push_back(caja);
    caja->installEventFilter(this);
    // The validator belongs to the box but calls back into this object, which must still exist
    // whenever the box validates. Without a real the box gets no range check.
    if (real)
        caja->setValidator(new ValidadorReal(
            *real, [this, etiqueta, r = *real] { Rechaza(etiqueta, r); }, caja));
}

std::string CajasDatos::TextoFueraDeRango(const QString& etiqueta, const RealDeCaja& real) {
    const std::string mayor = TextoRegional(MayorDeCaja(real), 7);
    return "El número escrito en «" + etiqueta.toStdString() + "» no se puede guardar: ha de estar entre -" +
           mayor + " y " + mayor + ".\rSe mantiene el valor anterior.";
}

void CajasDatos::Rechaza(const QString& etiqueta, const RealDeCaja& real) {
    // Several refusals before the timer fires produce a single warning, for the first one. The
    // flag is lowered before the message is shown, so a refusal during it can queue another.
    if (avisoPendiente_) return;
    avisoPendiente_ = true;
    QTimer::singleShot(0, this, [this, etiqueta, real] {
        avisoPendiente_ = false;
        dialogos_.Avisa("ERROR:", TextoFueraDeRango(etiqueta, real), Icono::Exclamacion);
    });
}

bool CajasDatos::eventFilter(QObject* objeto, QEvent* evento) {
    if (evento->type() != QEvent::KeyPress) return QObject::eventFilter(objeto, evento);
    const auto* tecla = static_cast<QKeyEvent*>(evento);
    for (std::size_t i = 0; i < cajas_.size(); ++i) {
        if (objeto != cajas_[i]) continue;
        if (tecla->key() == Qt::Key_Return || tecla->key() == Qt::Key_Enter) {
            // The remainder wraps the focus round: with three boxes, Enter in box 2 goes to (2 +
            // 1) % 3 = 0.
            cajas_[(i + 1) % cajas_.size()]->setFocus(Qt::TabFocusReason);
            return true;
        }
        if (tecla->text() == "." || tecla->text() == ",") {
            // insert replaces any selection and passes through the validator like typed text.
            cajas_[i]->insert(QString::fromStdString(SeparadorDecimal));
            return true;
        }
        break;
    }
    return QObject::eventFilter(objeto, evento);
}

} // namespace zuv
