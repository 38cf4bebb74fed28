// Una QApplication para las pruebas de ventanas (sin pantalla), con la traducción española de Qt.
#pragma once

#include <QAbstractButton>
#include <QAction>
#include <QApplication>
#include <cstdlib>

#include "app/arranque.h"
#include "ventanas/base/icono_programa.h"

namespace zuv::pruebas {

inline QApplication& AplicacionQt() {
    static QApplication* aplicacion = [] {
        if (!std::getenv("QT_QPA_PLATFORM")) setenv("QT_QPA_PLATFORM", "offscreen", 1);
        static int argc = 1;
        static char nombre[] = "pruebas";
        static char* argv[] = {nombre, nullptr};
        auto* a = new QApplication(argc, argv);
        QApplication::setApplicationName(QStringLiteral("ZUV"));
        QApplication::setWindowIcon(IconoPrograma());
        InstalaTraduccion(*a);
        return a;
    }();
    return *aplicacion;
}

// Lo que hace el usuario al elegir una entrada o pulsar un botón: la orden corre al volver al
// bucle de eventos, así que se atienden los eventos pendientes antes de mirar lo que ha hecho.
inline void AtiendePendientes() {
    QCoreApplication::sendPostedEvents();
    QCoreApplication::processEvents();
}

inline void Pulsa(QAction* entrada) {
    entrada->trigger();
    AtiendePendientes();
}

inline void Pulsa(QAbstractButton* boton) {
    boton->click();
    AtiendePendientes();
}

} // namespace zuv::pruebas
