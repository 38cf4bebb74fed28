// Topología de la red: comprobación de que los ramales forman un árbol con un solo desagüe,
// niveles, orden de cálculo (cada ramal después de todos los de aguas arriba) y número de puntos
// de los hidrogramas. Los vértices se identifican sólo por su número.
#pragma once

#include <cstdint>
#include <span>
#include <vector>

#include "nucleo/proyecto/proyecto.h"

namespace zuv {

struct Ejecucion;

// Índice de los ramales por vértice, hecho una vez por cálculo (Desde y Hasta no cambian en él).
class IndiceRed {
  public:
    explicit IndiceRed(const Proyecto& p);

    // Ramales cuyo Hasta es el vértice (los de aguas arriba de quien sale de él), en orden creciente.
    std::span<const std::int16_t> RamalesQueLlegan(std::int16_t vertice) const;
    // Ramales cuyo Desde es el vértice, en orden creciente.
    std::span<const std::int16_t> RamalesQueSalen(std::int16_t vertice) const;
    // El ramal de número más bajo que sale del final del ramal, o 0 si no hay ninguno.
    std::int16_t Siguiente(std::int16_t ramal) const { return siguiente_[static_cast<std::size_t>(ramal)]; }

  private:
    struct Par {
        std::int16_t vertice, ramal;
    };
    static std::span<const std::int16_t>
    Busca(const std::vector<Par>& pares, const std::vector<std::int16_t>& ramales, std::int16_t vertice);
    // Pares (vértice, ramal) ordenados, y sus ramales en el mismo orden.
    std::vector<Par> llegan_, salen_;
    std::vector<std::int16_t> ramalesLlegan_, ramalesSalen_;
    std::vector<std::int16_t> siguiente_;
};

struct VerticeFinal {
    std::int16_t vertice = 0;  // donde el agua sale de la red
    bool cerrado = false;      // el recorrido vuelve sobre sí mismo y no tiene salida
    std::int16_t repetido = 0; // con cerrado: el primer vértice por el que el recorrido pasa dos veces
};

// Sigue la red aguas abajo desde el ramal: v = Hasta(ramal); mientras algún ramal salga de v,
// v = Hasta del primero. Un recorrido que vuelve a pasar por un vértice no acaba: se marca cerrado.
VerticeFinal VerticeFinalDesde(const Proyecto& p, const IndiceRed& red, std::int16_t ramal);

// Comprobación de la topología y orden de cálculo: OrdenCalculo, PuntosHidrograma y
// MaxPuntosHidrograma del proyecto. error: 0, o el código de la falta (con su mensaje).
void VerificaTopologia(Ejecucion& e, std::int16_t& error);

// Los pasos de nivel, orden y puntos, para una red ya comprobada con desagüe en verticeFinal.
// Devuelve el primer ramal, en orden de cálculo, cuyo hidrograma excede el fichero, o 0.
std::int16_t OrdenaRed(Proyecto& p, const IndiceRed& red, std::int16_t verticeFinal);

// Máximo de puntos de un hidrograma que admite el fichero de hidrogramas.
constexpr std::int32_t MaximoPuntosFichero = 16383;

} // namespace zuv
