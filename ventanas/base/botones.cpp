/*
 * Creates push buttons that tests and assistive tools can find by name, and a close button built
 * on the same helper.
 */
#include "ventanas/base/botones.h"

#include <QPushButton>
#include <QWidget>

namespace zuv {

QPushButton* BotonConNombre(QWidget* padre, const char* nombre, const char* texto) {
    auto* b = new QPushButton(QString::fromUtf8(texto), padre);
    b->setObjectName(QString::fromLatin1(nombre));
    // "&Cerrar" is announced as "Cerrar".
    b->setAccessibleName(QString(b->text()).remove(QLatin1Char('&')));
    return b;
}

QPushButton* BotonCerrar(QWidget* ventana) {
    QPushButton* b = BotonConNombre(ventana, "Cerrar", "Cerrar");
    QObject::connect(b, &QPushButton::clicked, ventana, [ventana] {
        // The parent is looked up on each click, so placing the window in a container later still
        // works.
        if (ventana->parentWidget())
            ventana->parentWidget()->close();
        else
            ventana->close();
    });
    return b;
}

} // namespace zuv
