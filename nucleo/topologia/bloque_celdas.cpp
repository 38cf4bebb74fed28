/*
 * Converts between tab-separated text and a block of cells. LeeBloque cuts lines, then cells, and
 * trims each cell; EscribeBloque joins them again without quoting or escaping.
 */
#include "nucleo/topologia/bloque_celdas.h"

#include "nucleo/base/texto.h"

namespace zuv {

std::optional<BloqueCeldas> LeeBloque(std::string_view texto) {
    BloqueCeldas bloque;
    std::size_t i = 0;
    while (i < texto.size()) {
        std::size_t fin = texto.find_first_of("\r\n", i);
        if (fin == std::string_view::npos) fin = texto.size();
        const std::string_view linea = texto.substr(i, fin - i);
        // CR LF es un solo fin de línea.
        i = fin + (fin + 1 < texto.size() && texto[fin] == '\r' && texto[fin + 1] == '\n' ? 2 : 1);
        // Checked before adding, so exactly MaxFilasBloque rows are accepted; blank lines at the
        // end count too.
        if (bloque.size() == MaxFilasBloque) return std::nullopt;
        std::vector<std::string> fila;
        std::size_t a = 0;
        while (true) {
            const std::size_t b = linea.find('\t', a);
            if (fila.size() == MaxColumnasBloque) return std::nullopt;
            fila.push_back(
                Recorta(linea.substr(a, b == std::string_view::npos ? std::string_view::npos : b - a)));
            // The last cell is stored before leaving, so "a", tab, end of line gives two cells,
            // the second empty. Rows may differ in length.
            if (b == std::string_view::npos) break;
            a = b + 1;
        }
        bloque.push_back(std::move(fila));
    }
    // Las líneas en blanco del final no son filas.
    while (!bloque.empty() && bloque.back().size() == 1 && bloque.back()[0].empty())
        bloque.pop_back();
    // Reached with an empty block when the text is empty or has nothing but blank lines.
    if (bloque.empty()) return std::nullopt;
    return bloque;
}

std::string EscribeBloque(const BloqueCeldas& bloque) {
    std::string t;
    for (const auto& fila : bloque) {
        for (std::size_t c = 0; c < fila.size(); ++c) {
            if (c) t += '\t';
            t += fila[c];
        }
        t += "\r\n";
    }
    return t;
}

} // namespace zuv
