#include "nucleo/intercambio/etiquetas_dxf.h"

#include "nucleo/base/texto.h"

namespace zuv {

const std::array<const char*, 12> EtiquetasDxf = {"",          "Longitud", "Nombre",     "Tamaño",
                                                  "Pendiente", "Manning",  "Superficie", "CLC",
                                                  "CLL",       "Tiempo",   "CaudalD",    "CaudalI"};

std::string NormalizaEtiquetaDxf(const std::string& nombre) {
    const std::string m = Mayusculas(nombre);
    return m == "TAMANO" ? std::string("TAMAÑO") : m;
}

int IndiceEtiquetaDxf(const std::string& nombre) {
    const std::string n = NormalizaEtiquetaDxf(nombre);
    for (std::size_t k = 0; k < EtiquetasDxf.size(); ++k)
        if (NormalizaEtiquetaDxf(EtiquetasDxf[k]) == n) return static_cast<int>(k);
    return -1;
}

bool EsEtiquetaDxf(const std::string& nombre) {
    return IndiceEtiquetaDxf(nombre) >= 0;
}

} // namespace zuv
