/*
 * Turns the text of a .inp file into sections of lines split into words. LeeTextoInp walks the
 * text once: each line is checked for length and null characters, converted to UTF-8 if needed and
 * split by Palabras, then either opens a section or joins the current one. Problems are thrown as
 * FalloInp with the line number, so a caller gets a complete result or none. NumeroInp converts
 * single words to numbers later, on request.
 */
#include "nucleo/intercambio/inp.h"

#include <charconv>
#include <cmath>

#include "nucleo/base/texto.h"

namespace zuv::swmm {

namespace {

bool Utf8Valido(std::string_view t) {
    std::size_t i = 0;
    while (i < t.size()) {
        const auto c = static_cast<unsigned char>(t[i]);
        // The leading byte gives the sequence length: 0xC3 >> 5 is 6, so two bytes. A continuation
        // byte in leading position gives 0 and rejects the text.
        const std::size_t n = c < 0x80 ? 1 : (c >> 5) == 6 ? 2 : (c >> 4) == 14 ? 3 : (c >> 3) == 30 ? 4 : 0;
        if (n == 0 || i + n > t.size()) return false;
        for (std::size_t k = 1; k < n; ++k)
            if ((static_cast<unsigned char>(t[i + k]) >> 6) != 2) return false;
        i += n;
    }
    return true;
}

// Palabras de una línea sin su comentario; "un nombre" entre comillas es una sola.
std::vector<std::string> Palabras(std::string_view l) {
    std::vector<std::string> r;
    std::size_t i = 0;
    while (i < l.size()) {
        const char c = l[i];
        // Quoted text is consumed whole further down, so a semicolon inside quotes does not start
        // a comment.
        if (c == ';') break;
        if (c == ' ' || c == '\t' || c == '\r' || c == '\v' || c == '\f') {
            ++i;
            continue;
        }
        std::string w;
        if (c == '"') {
            const auto fin = l.find('"', i + 1);
            // Without a closing quote the word runs to the end of the line.
            w = std::string(l.substr(i + 1, (fin == std::string_view::npos ? l.size() : fin) - i - 1));
            i = fin == std::string_view::npos ? l.size() : fin + 1;
        } else {
            while (i < l.size() && l[i] != ' ' && l[i] != '\t' && l[i] != '\r' && l[i] != ';')
                w += l[i++];
        }
        r.push_back(std::move(w));
    }
    return r;
}

} // namespace

const SeccionInp* FicheroInp::Busca(const std::string& nombre) const {
    const auto s = secciones.find(nombre);
    return s == secciones.end() ? nullptr : &s->second;
}

FicheroInp LeeTextoInp(const std::string& texto) {
    if (texto.size() > MaximoBytesInp)
        throw FalloInp{0,
                       "el fichero tiene más de " + std::to_string(MaximoBytesInp / (1024 * 1024)) + " MB"};
    // The encoding is decided once for the whole file, so one invalid sequence makes every line be
    // read as Windows-1252.
    const bool utf8 = Utf8Valido(texto);
    FicheroInp f;
    SeccionInp* actual = nullptr;
    std::size_t numero = 0, inicio = 0;
    while (inicio < texto.size()) {
        std::size_t fin = texto.find('\n', inicio);
        // The last line may lack a line break; inicio then passes the end and stops the loop.
        if (fin == std::string::npos) fin = texto.size();
        ++numero;
        const std::string_view bruta(texto.data() + inicio, fin - inicio);
        inicio = fin + 1;
        if (bruta.size() > MaximoCaracteresLinea)
            throw FalloInp{numero,
                           "la línea tiene más de " + std::to_string(MaximoCaracteresLinea) + " caracteres"};
        if (bruta.find('\0') != std::string_view::npos)
            throw FalloInp{numero, "la línea tiene caracteres nulos: no es un fichero de texto"};
        const std::string linea = utf8 ? std::string(bruta) : De1252(bruta);
        auto palabras = Palabras(linea);
        if (palabras.empty()) continue;
        if (palabras[0].front() == '[') {
            const std::string& t = palabras[0];
            // The title must be one word with something between the brackets, so "[]" is refused.
            if (t.size() < 3 || t.back() != ']')
                throw FalloInp{numero, "\"" + t + "\" no es el título de una sección"};
            const std::string nombre = Mayusculas(t.substr(1, t.size() - 2));
            if (f.secciones.count(nombre))
                throw FalloInp{numero, "la sección [" + nombre + "] está dos veces"};
            // The pointer stays valid as more sections are added, because std::map does not move
            // its elements on insertion.
            actual = &f.secciones[nombre];
            actual->linea = numero;
            continue;
        }
        if (!actual) throw FalloInp{numero, "hay datos antes de la primera sección"};
        actual->lineas.push_back({numero, std::move(palabras)});
    }
    return f;
}

std::optional<double> NumeroInp(const std::string& t) {
    double v = 0;
    const char* fin = t.data() + t.size();
    const auto r = std::from_chars(t.data(), fin, v);
    // The whole word must be consumed: "1,5" stops at the comma and gives nothing. from_chars also
    // accepts "inf" and "nan", hence the finite check.
    if (r.ec != std::errc() || r.ptr != fin || !std::isfinite(v)) return std::nullopt;
    return v;
}

} // namespace zuv::swmm
