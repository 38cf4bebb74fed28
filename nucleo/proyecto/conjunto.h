// El proyecto y sus ficheros hermanos (.MEN, .TXT, .HID, el de cotas .ZCT) se guardan como una unidad: tras
// un fallo en cualquier punto (sin espacio, un error de escritura, el proceso muerto, un corte de luz) el
// siguiente Abrir o Guardar encuentra el conjunto anterior o el nuevo, entero.
#pragma once

#include <string>
#include <vector>

namespace zuv {

struct PiezaConjunto {
    enum class Tipo {
        Contenido, // se escribe `contenido`
        Copia,     // se copia el fichero `origen`
        Quita,     // el conjunto nuevo no lo tiene: se borra el que hubiera
    };
    std::string extension; // "ZUV", "MEN", "TXT", "HID" o "ZCT"
    Tipo tipo = Tipo::Contenido;
    std::string contenido;
    std::string origen;
};

// Ruta de la pieza de extensión `extension` del proyecto `ruta` (la ruta del .ZUV, tal como la da
// el usuario; se sigue si es un enlace simbólico).
std::string RutaPieza(const std::string& ruta, const std::string& extension);

// Guarda las piezas como un conjunto. El .ZUV ha de ir el último. false con el fallo en error (qué
// fichero y por qué); el conjunto anterior queda entero salvo que el fallo llegue después del
// punto de no retorno, y entonces el siguiente Abrir o Guardar acaba el cambio.
bool GuardaConjunto(const std::string& ruta, const std::vector<PiezaConjunto>& piezas, std::string& error);

// Acaba o deshace un guardado que se quedó a medias. Devuelve lo que ha hecho, para el registro de
// mensajes, o vacío si no había nada.
std::string RecuperaConjunto(const std::string& ruta);

} // namespace zuv
