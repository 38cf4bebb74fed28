// Hidrogramas de un ramal al final del ramal, para verlos: el peor y el de la última duración tal
// como los dejó el cálculo en el fichero de hidrogramas, y los de todas las duraciones rehechos con
// las mismas funciones del cálculo (el fichero sólo guarda esos dos).
//
// Para rehacerlos igual que el motor hace falta el tamaño y la pendiente que tenía cada ramal de
// aguas arriba en cada duración (el dimensionado los cambia durante el bucle de lluvias): los da el
// registro del dimensionado del último cálculo. Sin él se usan los finales, y la comparación con
// el fichero dice si coinciden.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "nucleo/proyecto/basedatos.h"
#include "nucleo/proyecto/proyecto.h"
#include "nucleo/resultados/registro_dimensionado.h"

namespace zuv {

// Puntos 1..n de un hidrograma (t en min, q en m3/s); el elemento 0 es (0, 0).
struct Hidrograma {
    std::vector<float> t{0.0f}, q{0.0f};
    int Puntos() const { return static_cast<int>(t.size()) - 1; }
    bool operator==(const Hidrograma&) const = default;
};

// Lee el hueco (0: última duración; 1: el peor) del ramal en el fichero de hidrogramas que escribió
// el cálculo del proyecto (FicheroHidrogramas), con su disposición de registros de 4 bytes. Todo lo
// leído se comprueba contra el tamaño del fichero. false con el motivo en error.
bool LeeHidrogramaFichero(const std::string& ruta, const Proyecto& p, std::int16_t ramal, int hueco,
                          Hidrograma& h, std::string& error);

struct HidrogramaDeDuracion {
    float duracion = 0;        // min
    double intensidad = 0;     // l/s·ha
    Hidrograma hidrograma;     // al final del ramal, pluvial sin coeficiente
    float punta = 0;           // m3/s, pluvial sin coeficiente
    float tiempoPunta = 0;     // min, al final del ramal
    double caudalProyecto = 0; // m3/s: punta × coeficiente + negras medio
};

struct HidrogramasDeRamal {
    std::int16_t ramal = 0;
    std::vector<HidrogramaDeDuracion> duraciones; // una por duración del cálculo, en su orden
    int peor = -1;            // índice en duraciones de la peor (la misma regla que el cálculo)
    bool conRegistro = false; // tamaños y pendientes de cada duración tomados del registro
    Hidrograma peorAlmacen;   // hueco 1 del fichero
    Hidrograma ultimaAlmacen; // hueco 0 del fichero
    bool hayAlmacen = false;  // se pudo leer el fichero
    std::string errorAlmacen;
    bool coincidePeor = false;   // el rehecho de la peor duración es el del fichero, bit a bit
    bool coincideUltima = false; // y el de la última duración
};

// Rehace los hidrogramas del ramal en todas las duraciones. El catálogo da las secciones de los
// ramales de aguas arriba. false con el motivo en error si el proyecto no tiene resultados
// utilizables.
bool HidrogramasRamal(const Proyecto& p, BaseDatos& catalogo, const RegistroDimensionado* registro,
                      std::int16_t ramal, HidrogramasDeRamal& h, std::string& error);

} // namespace zuv
