// Redes al azar de las pruebas, los bancos de medida y las semillas: el mismo generador para
// todos, con las probabilidades de cada uso. Con la misma semilla y las mismas opciones, la misma
// red siempre: las pruebas que comparan con las formas literales dependen de ello.
#pragma once

#include <cstdint>
#include <random>
#include <vector>

#include "nucleo/proyecto/proyecto.h"

namespace zuv::pruebas {

// Árboles para comparar resultados: secciones de serie y de un solo tamaño, tamaños y pendientes
// libres o fijos, cuencas y aguas negras.
struct OpcionesRedAzar {
    int maximoRamales = 14;
    // Uno de cada ocho, una cadena de 15 a 35 ramales: hidrogramas de cientos de puntos.
    bool conCadenas = false;
    std::vector<const char*> secciones = {"C", "C", "C", "O", "MARCO 2X1"};
    double probTamanoLibre = 0.6;    // tamaño 0: se dimensiona
    double probPendienteLibre = 0.6; // pendiente 0: se dimensiona
};
Proyecto RedAlAzar(std::mt19937& azar, const OpcionesRedAzar& opciones = {});

// Redes grandes para medir: el ramal i sale del vértice i + 1 hacia uno anterior elegido al azar
// (el vértice 1 es el desagüe), todos los tamaños y pendientes libres, cuencas, aguas negras y
// coordenadas. La cadena va i + 1 -> i: el último ramal lleva los hidrogramas de todos.
Proyecto ArbolDeMedida(std::int16_t n, std::uint32_t semilla);
Proyecto CadenaDeMedida(std::int16_t n, std::uint32_t semilla);

// Árbol de n ramales con datos variados y los resultados de un cálculo completo, para medir la
// lectura y la escritura del proyecto. DirAplicacion queda como estaba.
void RedDeMedidaCalculada(Proyecto& p, std::int16_t n, std::uint32_t semilla);

} // namespace zuv::pruebas
