// Fuzzer de la importación de ficheros de SWMM 5 (.inp): bytes cualesquiera en un fichero y la
// importación con el catálogo de siempre. Lo que se acepta ha de ser una red coherente: cada ramal
// entre dos vértices de la lista, sin más ramales de los que caben.
#include <cstdint>
#include <cstdio>
#include <filesystem>
#include <set>
#include <string>
#include <unistd.h>

#include "nucleo/catalogo/catalogo.h"
#include "nucleo/intercambio/importa_swmm.h"
#include "nucleo/proyecto/ficheros.h"

namespace {

struct Entorno {
    std::string carpeta, inp;
    std::unique_ptr<zuv::BaseDatos> catalogo;
    Entorno() {
        carpeta =
            (std::filesystem::temp_directory_path() / ("zuv-fuzz-swmm-" + std::to_string(getpid()))).string();
        std::filesystem::create_directories(carpeta);
        inp = carpeta + "/red.inp";
        catalogo = zuv::AbreCatalogo(carpeta + "/Catalogo.mdb");
    }
    ~Entorno() {
        catalogo.reset();
        std::error_code ec;
        std::filesystem::remove_all(carpeta, ec);
    }
};

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* datos, std::size_t n) {
    static Entorno e;
    std::string error;
    if (!zuv::EscribeFicheroSeguro(e.inp, std::string(reinterpret_cast<const char*>(datos), n), error))
        return 0;
    zuv::Proyecto p;
    zuv::NuevoProyectoUsual(p);
    std::vector<std::string> avisos;
    zuv::ErrorImportacion fallo;
    if (!zuv::ImportaSwmm(e.inp, *e.catalogo, p, avisos, fallo)) {
        if (fallo.motivo.empty()) __builtin_trap();
        return 0;
    }
    if (p.NumRamales < 1 || static_cast<std::size_t>(p.NumRamales) > zuv::MaximoRamales) __builtin_trap();
    std::set<int> vertices;
    for (std::size_t j = 1; j < p.NumeroNodo.size(); ++j)
        vertices.insert(p.NumeroNodo[j]);
    for (std::size_t i = 1; i <= static_cast<std::size_t>(p.NumRamales); ++i)
        if (!vertices.count(p.Desde[i]) || !vertices.count(p.Hasta[i]) || p.Desde[i] == p.Hasta[i])
            __builtin_trap();
    return 0;
}
