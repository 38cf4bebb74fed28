// zuv-red-texto: convierte una red descrita en texto (proyecto/red_texto.h) en un proyecto .ZUV.
// La compilación lo usa para hacer el proyecto de ejemplo.
#include <filesystem>
#include <iostream>

#include "app/dialogos_consola.h"
#include "nucleo/proyecto/archivo.h"
#include "nucleo/proyecto/ficheros.h"
#include "nucleo/proyecto/red_texto.h"

int main(int argc, char** argv) {
    using namespace zuv;
    if (argc != 4) {
        std::cerr << "Uso: zuv-red-texto CARPETA_TRABAJO RED.txt RUTA.ZUV\n";
        return 64;
    }
    std::string texto, error;
    if (!LeeFicheroEntero(argv[2], texto, error)) {
        std::cerr << "zuv-red-texto: no se puede leer \"" << argv[2] << "\": " << error << '\n';
        return 65;
    }
    Proyecto p;
    if (!LeeRedTexto(texto, p, error)) {
        std::cerr << "zuv-red-texto: " << argv[2] << ": " << error << '\n';
        return 65;
    }
    // Carpeta de trabajo sin copias TMP: el proyecto se guarda sin resultados.
    std::error_code ec;
    std::filesystem::create_directories(argv[1], ec);
    FijaDirAplicacion(p, argv[1]);
    BorraFicherosTrabajo(p);
    DialogosConsola dialogos(std::cerr);
    return GuardarProyecto(p, argv[3], dialogos) ? 0 : 66;
}
