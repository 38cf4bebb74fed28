/*
 * Puts a CR before each LF and then converts the whole text from UTF-8 to Windows-1252.
 */
#include "nucleo/resultados/texto_fichero.h"

#include "nucleo/base/texto.h"

namespace zuv {

std::string TextoDeFichero(std::string_view texto) {
    std::string crlf;
    crlf.reserve(texto.size() + texto.size() / 20);
    for (const char c : texto) {
        if (c == '\n') crlf += '\r';
        crlf += c;
    }
    return A1252(crlf);
}

} // namespace zuv
