// El plano de la red calculada: cada ramal en rojo si incumple algún criterio de proyecto y en
// azul si no, con el resultado elegido como rótulo, y el texto de la consulta de un ramal.
// Se lee de las matrices del proyecto cada vez; no guarda copia de los resultados.
#pragma once

#include <array>
#include <optional>
#include <string>

#include "nucleo/calculo/criterios.h"
#include "nucleo/proyecto/proyecto.h"
#include "nucleo/topologia/dibujo_plano.h"
#include "nucleo/topologia/vista_plano.h"

namespace zuv {

// Entradas del selector de rótulos del gráfico; el índice es opRotG.
constexpr int NumRotulosGrafico = 9;
extern const std::array<const char*, NumRotulosGrafico> RotulosGrafico;

// Ramales con resultados: el menor de los tamaños de las matrices que se leen, menos el 0.
int RamalesConResultados(const Proyecto& p);
// CompruebaCriterios del ramal i con sus datos y resultados.
Comprobacion ComprobacionRamal(const Proyecto& p, int i);
// FormateaNumero(valor, 6, decimales) del resultado elegido, sin los blancos de delante.
std::string RotuloRamalGrafico(const Proyecto& p, int i, int opRotG);

// Vértices y ramales del proyecto, coloreados y rotulados.
RedPlano RedResultados(const Proyecto& p, int opRotG);
// Extremos de las coordenadas de los vértices del proyecto (EncuadreGrafico).
Extremos ExtremosProyecto(const Proyecto& p);

// El número con `decimales` cifras tras el separador decimal de la configuración regional
// (formatos "0.0" y "0.000").
std::string NumeroConDecimales(double valor, int decimales);

// El cuadro de la consulta de un ramal: título y texto (líneas separadas por "\r").
struct ConsultaRamal {
    std::string titulo, texto;
};
// Del primer ramal que va de `desde` a `hasta`; nada si no lo hay.
std::optional<ConsultaRamal> ConsultaDeRamal(const Proyecto& p, std::int32_t desde, std::int32_t hasta);

} // namespace zuv
