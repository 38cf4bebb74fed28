// zuv-esquemas CARPETA: escribe en CARPETA los esquemas de referencia del diálogo de la sección.
// Lo usa la compilación; no necesita pantalla.
#include <QGuiApplication>
#include <cstdlib>
#include <iostream>
#include <string>

#include "ventanas/catalogo/dibujo_seccion.h"

int main(int argc, char** argv) {
    if (argc != 2) {
        std::cerr << "Uso: zuv-esquemas CARPETA\n";
        return 2;
    }
    if (!std::getenv("QT_QPA_PLATFORM")) setenv("QT_QPA_PLATFORM", "offscreen", 1);
    QGuiApplication aplicacion(argc, argv);
    std::string carpeta = argv[1];
    if (carpeta.empty() || carpeta.back() != '/') carpeta += '/';
    std::string error;
    if (!zuv::EscribeEsquemas(carpeta, error)) {
        std::cerr << error << "\n";
        return 1;
    }
    return 0;
}
