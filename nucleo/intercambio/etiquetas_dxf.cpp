/*
 * Builds the table of branch labels from the column definitions and looks names up in it,
 * comparing normalised forms.
 */
#include "nucleo/intercambio/etiquetas_dxf.h"

#include "nucleo/base/texto.h"
#include "nucleo/proyecto/campos_ramal.h"

namespace zuv {

namespace {

// Sin rótulo, o uno de los datos de un ramal que no son vértices.
constexpr std::array<const char*, 12> ComponeEtiquetasDxf() {
    // Entry k takes column k + 1, which skips the two vertex columns; TextoEtiquetaDxf relies on
    // the resulting positions 2 and 4.
    std::array<const char*, 12> r{""};
    for (std::size_t k = 1; k < r.size(); ++k)
        r[k] = ColumnasRamal[k + 1].campo;
    return r;
}

} // namespace

const std::array<const char*, 12> EtiquetasDxf = ComponeEtiquetasDxf();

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
    // The empty name passes, because it matches entry 0.
    return IndiceEtiquetaDxf(nombre) >= 0;
}

} // namespace zuv
