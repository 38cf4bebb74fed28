// Dibujos de los botones del editor gráfico y del gráfico de resultados, hechos por el programa.
#pragma once

#include <QIcon>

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

} // namespace zuv
