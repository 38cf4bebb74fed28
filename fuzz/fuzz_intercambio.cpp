// Fuzzer de la importación de redes en CSV y GeoJSON. La entrada es:
//   un byte de formato (par: CSV, impar: GeoJSON), un byte de tolerancia (su valor / 16), y los
//   ficheros de vértices, de ramales y del proyecto separados por una línea "@@".
// Los ficheros se escriben en memoria (/vsimem/) y se importan. Lo que se acepta se exporta en
// los dos formatos y se vuelve a importar: ha de dar el mismo proyecto, byte a byte.
#include <cpl_string.h>
#include <cpl_vsi.h>
#include <cstdint>
#include <string>
#include <string_view>

#include "nucleo/intercambio/exporta_red.h"
#include "nucleo/intercambio/importa_red.h"
#include "nucleo/proyecto/archivo.h"

namespace {

void EscribeEnMemoria(const std::string& ruta, std::string_view contenido) {
    VSIUnlink(ruta.c_str());
    VSILFILE* f = VSIFOpenL(ruta.c_str(), "wb");
    if (!f) __builtin_trap();
    if (!contenido.empty() && VSIFWriteL(contenido.data(), 1, contenido.size(), f) != contenido.size())
        __builtin_trap();
    VSIFCloseL(f);
}

// Partes separadas por "\n@@\n".
std::string_view Parte(std::string_view& resto) {
    const auto corte = resto.find("\n@@\n");
    std::string_view parte = resto.substr(0, corte);
    resto = corte == std::string_view::npos ? std::string_view() : resto.substr(corte + 4);
    return parte;
}

zuv::Proyecto Base() {
    zuv::Proyecto p;
    // Los datos usuales sin tocar ficheros de trabajo: DirAplicacion en memoria.
    zuv::FijaDirAplicacion(p, "/vsimem/programa");
    zuv::NuevoProyectoUsual(p);
    return p;
}

std::string Bytes(zuv::Proyecto p) {
    p.Cabecera.clear();
    return zuv::ContenidoFicheroProyecto(p);
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* datos, std::size_t tamano) {
    if (tamano < 2) return 0;
    static const zuv::Proyecto base = Base();
    const bool csv = datos[0] % 2 == 0;
    const double tolerancia = datos[1] / 16.0;
    std::string_view resto(reinterpret_cast<const char*>(datos + 2), tamano - 2);
    const std::string extension = csv ? ".csv" : ".geojson";
    const std::string_view vertices = Parte(resto), ramales = Parte(resto), proyecto = Parte(resto);
    EscribeEnMemoria("/vsimem/red_vertices" + extension, vertices);
    EscribeEnMemoria("/vsimem/red_ramales" + extension, ramales);
    if (proyecto.empty())
        VSIUnlink(("/vsimem/red_proyecto" + extension).c_str());
    else
        EscribeEnMemoria("/vsimem/red_proyecto" + extension, proyecto);

    zuv::Proyecto p = base;
    zuv::ErrorImportacion error;
    if (!zuv::ImportaRed("/vsimem/red" + extension, tolerancia, p, error)) {
        if (error.motivo.empty()) __builtin_trap(); // un rechazo siempre dice por qué
        return 0;
    }
    const std::string leido = Bytes(p);
    for (const char* formato : {"/vsimem/vuelta.csv", "/vsimem/vuelta.geojson", "/vsimem/vuelta.gpkg"}) {
        std::vector<std::string> escritos;
        std::string e;
        if (!zuv::ExportaRed(p, formato, {}, escritos, e)) __builtin_trap();
        zuv::Proyecto q = base;
        if (!zuv::ImportaRed(formato, 0, q, error)) __builtin_trap();
        if (Bytes(q) != leido) __builtin_trap();
    }
    // Lo que haya dejado cada formato (el GeoPackage, su diario) no se acumula de una entrada a otra.
    char** ficheros = VSIReadDir("/vsimem/");
    for (char** f = ficheros; f && *f; ++f)
        if (std::string_view(*f).starts_with("vuelta")) VSIUnlink(("/vsimem/" + std::string(*f)).c_str());
    CSLDestroy(ficheros);
    return 0;
}
