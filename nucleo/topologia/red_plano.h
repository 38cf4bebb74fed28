// La red que dibuja el editor gráfico, leída de las tablas de trabajo Temporal y Nodos con el
// rótulo elegido, y las posiciones de un ramal de la red del proyecto (CoordenadasRamal).
#pragma once

#include <array>
#include <string>

#include "nucleo/proyecto/basedatos.h"
#include "nucleo/proyecto/proyecto.h"
#include "nucleo/topologia/dibujo_plano.h"
#include "nucleo/topologia/temporal.h"

namespace zuv {

// Entradas del selector de rótulos del editor; el índice es el código del rótulo (OpcionRotulo).
constexpr int NumRotulosEditor = 12;
extern const std::array<const char*, NumRotulosEditor> RotulosEditor;

// Texto del rótulo de un ramal: el valor del campo como texto (la pendiente con
// FormateaNumero(valor, 4, 2)); nada con la opción 0 o un campo en blanco.
std::string RotuloRamalEditor(int opcion, const std::array<Valor, NumColumnasRamal>& campos);

// Vértices de Nodos y ramales de Temporal, en el orden de sus tablas, con sus rótulos en azul.
RedPlano LeeRedPlano(BaseDatos& db, int opcion);

// CoordenadasRamal: los vértices del ramal i (1..NumRamales) y sus posiciones; false si falta
// alguno de los dos. Cuenta el primer vértice con cada número.
struct PosicionRamal {
    std::int16_t desde = 0, hasta = 0;
    double x1 = 0, y1 = 0, x2 = 0, y2 = 0;
};
bool CoordenadasRamal(const Proyecto& p, int i, PosicionRamal& r);

} // namespace zuv
