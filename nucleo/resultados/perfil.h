// Perfil longitudinal: el recorrido del agua desde un vértice hasta el desagüe, con las cotas de
// solera que dan las pendientes y longitudes (relativas al desagüe o a partir de la cota que se dé
// para él), la clave de cada tubo por la altura de su sección y la lámina de agua del caudal
// máximo y de la punta de negras por su llenado. Distancias y cotas en m, pendientes en %.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "nucleo/proyecto/proyecto.h"

namespace zuv {

struct TramoPerfil {
    std::int16_t ramal = 0;
    std::int16_t desde = 0, hasta = 0; // vértices
    std::string seccion;               // nombre sin blancos
    double inicio = 0, fin = 0;        // distancias desde el vértice de cabecera
    double pendiente = 0, tamano = 0;  // %, m
    double soleraInicio = 0, soleraFin = 0;
    double claveInicio = 0, claveFin = 0;
    // Láminas: solera + calado; con el caudal por encima de la capacidad (llenado de 100 o más)
    // el tubo va lleno y la lámina queda en la clave.
    double llenadoMaximo = 0, llenadoNegras = 0; // %
    double laminaMaximoInicio = 0, laminaMaximoFin = 0;
    double laminaNegrasInicio = 0, laminaNegrasFin = 0;
    bool enCargaMaximo = false, enCargaNegras = false;
    bool incumple = false; // incumple algún criterio de proyecto
};

struct VerticePerfil {
    std::int16_t numero = 0;
    double distancia = 0; // m desde la cabecera
    double solera = 0;    // cota de la solera del tramo que sale (o del último, en el desagüe)
};

struct PerfilLongitudinal {
    std::int16_t cabecera = 0;           // vértice de partida
    std::vector<TramoPerfil> tramos;     // de la cabecera al desagüe
    std::vector<VerticePerfil> vertices; // tramos.size() + 1
    bool cotasAbsolutas = false;         // las cotas parten de la del desagüe dada
    double cotaDesague = 0;              // m (0 en cotas relativas)
    bool conResultados = false;          // las láminas y los criterios vienen de un cálculo válido
    std::string error;                   // vacío si el perfil se pudo hacer
    double Longitud() const { return tramos.empty() ? 0 : tramos.back().fin; }
};

// Regla de los vértices, la misma en el perfil y en el fichero de SWMM: donde el tubo crece se
// enfrentan las claves (el que llega queda más alto, lo que crece la altura), para que el pequeño no
// entre en carga cuando el grande va lleno; donde no crece, se enfrentan las soleras. Alturas en m;
// devuelve lo que la solera del que llega queda por encima de la del que sale.
double EscalonSolera(double alturaLlega, double alturaSale);

// Perfil desde el vértice: sigue aguas abajo el ramal de número más bajo que sale de cada vértice
// hasta uno del que no sale ninguno. Sin cota, las cotas son relativas a la solera del desagüe.
PerfilLongitudinal CalculaPerfil(const Proyecto& p, std::int16_t vertice, std::optional<double> cotaDesague);
// El mismo, desde el vértice de partida del ramal.
PerfilLongitudinal PerfilDesdeRamal(const Proyecto& p, std::int16_t ramal, std::optional<double> cotaDesague);

// Vértices de los que sale algún ramal, con las cabeceras (a las que no llega ninguno) primero;
// cada grupo por número.
std::vector<std::int16_t> VerticesDePartida(const Proyecto& p);
bool EsCabecera(const Proyecto& p, std::int16_t vertice);
// La cabecera del recorrido más largo hasta el desagüe (por las longitudes de recorrido del
// cálculo); 0 si no hay resultados.
std::int16_t CabeceraMasLarga(const Proyecto& p);

} // namespace zuv
