// Cotas y profundidades de la red calculada, a partir de la cota de solera del desagüe y de la
// cota del terreno de los vértices: las soleras desde el desagüe hacia arriba con la regla de los
// vértices del perfil (EscalonSolera), la profundidad de cada vértice, el recubrimiento sobre la
// clave en los dos extremos de cada ramal, las dos comprobaciones de cotas y la excavación de la
// zanja. Cotas, profundidades y anchos en m, volúmenes en m3. La altura de cada tubo es su tamaño,
// como en el perfil.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "nucleo/proyecto/proyecto.h"

namespace zuv {

struct CotasRamal {
    double soleraInicio = 0, soleraFin = 0;
    double claveInicio = 0, claveFin = 0;
    std::optional<double> terrenoInicio, terrenoFin;
    std::optional<double> recubrimientoInicio, recubrimientoFin; // terreno - clave
    std::optional<double> profundidadInicio, profundidadFin;     // terreno - solera
    double anchoZanja = 0;                                       // ancho de la sección + 2 sobreanchos
    std::optional<double> excavacion;                            // m3, con el terreno en los dos extremos
    // Lo que falta de recubrimiento y lo que sobra de profundidad, en el peor extremo; 0 si cumple o
    // no se comprueba.
    double faltaRecubrimiento = 0, sobraProfundidad = 0;
};

struct CotasVertice {
    std::int32_t numero = 0;
    std::optional<double> terreno;
    double solera = 0;                 // la más baja del vértice: la del ramal que sale, o la del desagüe
    std::optional<double> profundidad; // terreno - solera
};

struct CotasDeRed {
    std::string error;                  // vacío si se pudieron calcular
    std::vector<CotasRamal> ramales;    // 1..NumRamales
    std::vector<CotasVertice> vertices; // los de la red, por número
    double excavacionTotal = 0;         // m3, de los ramales con excavación
    bool Incumple(std::size_t k) const {
        return k < ramales.size() && (ramales[k].faltaRecubrimiento > 0 || ramales[k].sobraProfundidad > 0);
    }
};

// anchos[k]: el ancho mayor de la sección del ramal k (m), 1..NumRamales. Sin cota de solera del
// desagüe, o con una red que no es un árbol con un solo desagüe, devuelve el motivo en error.
CotasDeRed CalculaCotasRed(const Proyecto& p, const std::vector<double>& anchos);

} // namespace zuv
