// Dibujos de los botones del editor gráfico y del gráfico de resultados, hechos por el programa.
#pragma once

#include <QIcon>

class QAction;
class QToolBar;

namespace zuv {

enum class DibujoBoton {
    Vertices, // altas y bajas de vértices
    Ramales,  // altas y bajas de ramales
    Numero,   // cambiar el número de un vértice
    Datos,    // datos de ramales
    Refrescar,
    ZoomMenos,
    ZoomMas,
    Encuadre,
    Comprobar, // comprobar resultados
    Imprimir,
    Exportar,
    Deshacer,
    Rehacer,
};

QIcon IconoBoton(DibujoBoton d);

// Un botón con su dibujo en la barra; el consejo es también el nombre que leen los lectores de
// pantalla.
QAction* BotonPlano(QToolBar* barra, DibujoBoton dibujo, const char* consejo);

} // namespace zuv
