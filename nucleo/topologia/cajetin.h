// Cajetín de los planos impresos y exportados: la identificación del proyecto (título,
// localización, autor), la fecha, el nombre del plano y el rótulo que lleva, en una banda al pie
// de la hoja. La hoja se reparte entre el plano, arriba, y el cajetín.
#pragma once

#include <string>

#include "nucleo/proyecto/proyecto.h"
#include "nucleo/topologia/lienzo.h"

namespace zuv {

struct Cajetin {
    std::string plano;   // "Esquema de la red", "Gráfico resultados"
    std::string rotulos; // el rótulo de los ramales elegido
    std::string titulo, localizacion, autor, fecha;
};

// Los textos de identificación del proyecto sin los blancos de relleno.
Cajetin CajetinDe(const Proyecto& p, std::string plano, std::string rotulos, std::string fecha);

// Marcos de la hoja en píxeles del dispositivo: el plano y, debajo, el cajetín.
struct Marco {
    double x = 0, y = 0, ancho = 0, alto = 0;
};
struct Hoja {
    Marco plano, cajetin;
};
// altoLinea: alto de una línea de la letra del cajetín (píxeles).
Hoja ReparteHoja(double ancho, double alto, double margen, double altoLinea);

// Letras del cajetín.
constexpr Letra LetraCajetin{9, false};
constexpr Letra LetraTituloCajetin{11, true};

// El recuadro del plano y el cajetín con sus cuatro filas.
void DibujaCajetin(Lienzo& l, const Hoja& h, const Cajetin& c);

} // namespace zuv
