// Lectura de un fichero de entrada de SWMM 5 (.inp) en secciones: cada línea de datos partida en
// palabras (las comillas agrupan un nombre con blancos; ";" empieza un comentario), con su número de
// línea para los mensajes. Es un fichero de fuera: se comprueban su tamaño y el de cada línea antes
// de guardar nada.
#pragma once

#include <cstddef>
#include <map>
#include <optional>
#include <string>
#include <vector>

namespace zuv::swmm {

constexpr std::size_t MaximoBytesInp = 256u * 1024u * 1024u;
constexpr std::size_t MaximoCaracteresLinea = 4096;

struct LineaInp {
    std::size_t numero = 0; // 1..
    std::vector<std::string> palabras;
};

struct SeccionInp {
    std::size_t linea = 0; // la del título [NOMBRE]
    std::vector<LineaInp> lineas;
};

struct FicheroInp {
    std::map<std::string, SeccionInp> secciones; // por su nombre en mayúsculas, sin corchetes
    const SeccionInp* Busca(const std::string& nombre) const;
};

// Un fallo de lectura: la línea (0 si es del fichero) y el motivo.
struct FalloInp {
    std::size_t linea = 0;
    std::string motivo;
};

// Lanza FalloInp si una línea es demasiado larga, una sección se repite o hay datos antes de la
// primera sección. Los textos de Windows-1252 pasan a UTF-8.
FicheroInp LeeTextoInp(const std::string& texto);

// Número del formato (con "." y sin nada detrás); nada si no lo es.
std::optional<double> NumeroInp(const std::string& t);

} // namespace zuv::swmm
