// Escribe en la carpeta dada unos proyectos pequeños y válidos, semillas del fuzzer del lector.
#include <cstdio>
#include <string>

#include "nucleo/proyecto/archivo.h"
#include "nucleo/proyecto/ficheros.h"
#include "tests/comun/proyecto_prueba.h"

namespace {

bool Escribe(const std::string& carpeta, const char* nombre, const std::string& contenido) {
    std::string error;
    if (zuv::EscribeFicheroSeguro(carpeta + "/" + nombre, contenido, error)) return true;
    std::fprintf(stderr, "%s: %s\n", nombre, error.c_str());
    return false;
}

} // namespace

int main(int argc, char** argv) {
    if (argc != 2) {
        std::fprintf(stderr, "Uso: genera_semillas CARPETA\n");
        return 64;
    }
    const std::string carpeta = argv[1];
    zuv::Proyecto p;
    zuv::FijaDirAplicacion(p, carpeta);
    zuv::NuevoProyectoUsual(p);
    zuv::ComponeCabecera(p);
    bool bien = Escribe(carpeta, "usual.zuv", zuv::ContenidoFicheroProyecto(p));

    // Con ramales, vértices, nulos, textos y resultados.
    zuv::pruebas::LlenaProyectoCompleto(p);
    zuv::ComponeCabecera(p);
    const std::string completo = zuv::ContenidoFicheroProyecto(p);
    bien = Escribe(carpeta, "completo.zuv", completo) && bien;

    // Resultados que ya no corresponden a los datos: sin sección de resultados.
    p.wKalOK = zuv::Falso;
    bien = Escribe(carpeta, "sin_resultados.zuv", zuv::ContenidoFicheroProyecto(p)) && bien;

    // Sin bloque de estado (acaba tras los vértices).
    const std::string sinEstado = zuv::ContenidoFicheroProyecto(p);
    bien = Escribe(carpeta, "sin_estado.zuv", sinEstado.substr(0, sinEstado.size() - 6)) && bien;
    return bien ? 0 : 1;
}
