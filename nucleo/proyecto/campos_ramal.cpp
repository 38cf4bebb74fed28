/*
 * Derives, from the column table, pointers to a project's Valor matrices and a quoted column list
 * for SQL.
 */
#include "nucleo/proyecto/campos_ramal.h"

namespace zuv {

std::array<std::vector<Valor>*, NumValoresRamal> MatricesValorRamal(Proyecto& p) {
    std::array<std::vector<Valor>*, NumValoresRamal> r{};
    for (std::size_t k = 0; k < NumValoresRamal; ++k)
        r[k] = &(p.*ColumnasRamal[static_cast<std::size_t>(ColumnasValorRamal[k])].valores);
    return r;
}

std::array<const std::vector<Valor>*, NumValoresRamal> MatricesValorRamal(const Proyecto& p) {
    std::array<const std::vector<Valor>*, NumValoresRamal> r{};
    for (std::size_t k = 0; k < NumValoresRamal; ++k)
        r[k] = &(p.*ColumnasRamal[static_cast<std::size_t>(ColumnasValorRamal[k])].valores);
    return r;
}

std::string ListaColumnasTemporal() {
    std::string r;
    for (const ColumnaRamal& c : ColumnasRamal)
        r += (r.empty() ? "\"" : ", \"") + std::string(c.campo) + "\"";
    return r;
}

} // namespace zuv
