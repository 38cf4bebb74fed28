// Datos de cotas y de intención del diseño: lo que el fichero .ZUV no guarda (cota del terreno de
// cada vértice, cota de solera del desagüe, los dos criterios de recubrimiento y profundidad, el
// sobreancho de la zanja, la opción de pendiente del terreno y qué tamaños y pendientes se
// escribieron 0). Van en el fichero de cotas junto al proyecto; un proyecto sin él tiene estos
// valores por omisión y se calcula como siempre.
#pragma once

#include <cstdint>
#include <map>
#include <optional>
#include <utility>

namespace zuv {

// Lo que el usuario dejó a dimensionar en un ramal y lo que eligió el último cálculo.
struct IntencionRamal {
    bool tamano = false;         // el tamaño se escribió 0
    bool pendiente = false;      // la pendiente se escribió 0
    double tamanoElegido = 0;    // m, el que dejó el último cálculo (0 si aún no)
    double pendienteElegida = 0; // %, la que dejó el último cálculo (0 si aún no)
    bool operator==(const IntencionRamal&) const = default;
};

constexpr double RecubrimientoMinimoUsual = 1.0; // m sobre la clave
constexpr double ProfundidadMaximaUsual = 5.0;   // m de la solera bajo el terreno
constexpr double SobreanchoZanjaUsual = 0.30;    // m a cada lado del ancho exterior de la sección

struct DatosCotas {
    std::map<std::int32_t, double> Terreno; // número de vértice -> cota del terreno (m)
    std::optional<double> SoleraDesague;    // m
    std::optional<double> RecubrimientoMinimo = RecubrimientoMinimoUsual; // vacío: no se comprueba
    std::optional<double> ProfundidadMaxima = ProfundidadMaximaUsual;     // vacío: no se comprueba
    double SobreanchoZanja = SobreanchoZanjaUsual;
    bool PendienteTerreno = false;
    // Por ramal, con la clave (desde, hasta): en un árbol un ramal no cambia de extremos al
    // reordenar la rejilla, y su número sí.
    std::map<std::pair<std::int16_t, std::int16_t>, IntencionRamal> Intencion;
    bool operator==(const DatosCotas&) const = default;
};

// Sin nada que no tenga un proyecto sin fichero de cotas: entonces no se escribe el fichero.
bool CotasUsuales(const DatosCotas& c);

// Con cota del terreno en algún vértice y cota de solera del desagüe: se calculan cotas y
// profundidades.
bool HayCotas(const DatosCotas& c);

} // namespace zuv
