// Explicación del dimensionado: por qué cada ramal tiene su tamaño y su pendiente. Se lee de lo
// que la búsqueda del propio motor anotó (RegistroDimensionado) y de los resultados finales: qué
// tamaños probó y por qué dejó cada uno, qué condición fijó el tamaño y la pendiente elegidos y
// qué criterios incumple el ramal al final, y por cuánto.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "nucleo/proyecto/proyecto.h"
#include "nucleo/resultados/registro_dimensionado.h"

namespace zuv {

// Por qué se dejó un tamaño.
enum class Rechazo {
    Ninguno,                        // es el elegido
    DesbordePendienteMaxima,        // ni a la pendiente más fuerte del intervalo lleva el caudal
    VelocidadMinimaPendienteMaxima, // a la pendiente más fuerte no llega a la velocidad mínima
    DesbordePendienteFija,          // a su pendiente fija no lleva el caudal
    Velocidad,                      // velocidad sobre la máxima en todas las pendientes que lo llevan
    VelocidadMinima,                // velocidad bajo la mínima donde ya no pasa de la máxima
    Llenado,                        // llenado sobre el límite donde la velocidad ya es admisible
    LlenadoMinimo,                  // llenado bajo el mínimo
};
Rechazo MotivoRechazo(const TanteoDeTamano& t, const BusquedaObservada& b);

// Qué fijó la pendiente elegida.
enum class GobiernaPendiente {
    PendienteFija,   // la del ramal, que no se dimensiona
    PendienteMaxima, // la más fuerte del intervalo ya cumple
    VelocidadMaxima, // a la pendiente un paso más fuerte la velocidad pasaba de la máxima
    LlenadoMinimo,   // a la un paso más fuerte el llenado no llegaba al mínimo
    PrimeraQueCumple,
    SinPendiente, // sección de un solo tamaño: se queda donde paró la búsqueda
};
GobiernaPendiente CondicionPendiente(const TanteoDeTamano& elegido, const BusquedaObservada& b);

// Qué fijó el tamaño elegido.
enum class GobiernaTamano {
    TamanoFijo,        // el del ramal, que cumple con él
    TamanoMinimo,      // el primero de la serie desde el tamaño mínimo ya cumple
    AnteriorRechazado, // el tamaño anterior de la serie se dejó (su motivo lo dice)
    UnicoTamano,       // la sección no tiene serie
};
GobiernaTamano CondicionTamano(const DimensionadoDeRamal& d);

// Texto del motivo de un tamaño dejado, con sus cifras ("no lleva el caudal ni a la pendiente
// máxima (1.500 %): capacidad 0.245 m3/s, menor que 0.325 m3/s").
std::string TextoRechazo(const TanteoDeTamano& t, const BusquedaObservada& b);

// Líneas de la explicación de un ramal. Sin registro (o con uno que ya no corresponde al proyecto)
// dice cómo obtenerlo y da sólo la comprobación final.
std::vector<std::string> ExplicaRamal(const Proyecto& p, const RegistroDimensionado* r, std::int16_t ramal);

// La explicación de toda la red, con su cabecera, en UTF-8 y líneas terminadas en "\n".
std::string TextoExplicacion(const Proyecto& p, const RegistroDimensionado* r);

// La escribe en un fichero de texto (Windows-1252, CR LF), como los demás ficheros del programa.
bool EscribeExplicacion(const Proyecto& p, const RegistroDimensionado* r, const std::string& ruta,
                        std::string& error);

} // namespace zuv
