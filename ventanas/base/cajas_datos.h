// Cajas de las ventanas de datos: "." y "," escriben SeparadorDecimal, Intro pasa el foco a la caja
// siguiente (de la última a la primera) y un número que no cabe en el real en que se guarda la caja
// se rechaza con un mensaje que la nombra; el texto anterior se queda.
#pragma once

#include <optional>
#include <vector>

#include <QObject>
#include <QString>

#include "nucleo/base/numeros.h"

class QLineEdit;

namespace zuv {

class Dialogos;

class CajasDatos : public QObject {
    Q_OBJECT

  public:
    CajasDatos(Dialogos& dialogos, QObject* padre);

    // Las cajas se añaden en el orden de Intro; etiqueta es su nombre en los mensajes.
    void Anade(QLineEdit* caja, const QString& etiqueta, std::optional<RealDeCaja> real);
    QLineEdit* Caja(int i) const { return cajas_[static_cast<std::size_t>(i)]; }
    int Cuantas() const { return static_cast<int>(cajas_.size()); }

    // Texto del aviso de un número que no cabe en la caja.
    static std::string TextoFueraDeRango(const QString& etiqueta, const RealDeCaja& real);

  protected:
    bool eventFilter(QObject* objeto, QEvent* evento) override;

  private:
    void Rechaza(const QString& etiqueta, const RealDeCaja& real);

    Dialogos& dialogos_;
    std::vector<QLineEdit*> cajas_;
    bool avisoPendiente_ = false;
};

} // namespace zuv
