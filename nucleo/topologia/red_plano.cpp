/*
 * Builds the drawable network from the working tables and finds branch positions in the project
 * held in memory. LeeRedPlano loads the vertices, then the branches with the label text of the
 * chosen option, and finally links the two lists by index. CoordenadasRamal shares nothing with
 * that path: it searches the project's own arrays, which are used from index 1.
 */
#include "nucleo/topologia/red_plano.h"

#include <algorithm>
#include <string>

#include "nucleo/base/formato.h"
#include "nucleo/topologia/nodos.h"

namespace zuv {

const std::array<const char*, NumRotulosEditor> RotulosEditor = {
    "Sin rótulos",
    "Longitud (m)",
    "Tipo sección",
    "Tamaño (m)",
    "Pendiente (%)",
    "Manning",
    "Superficie vertiente (ha)",
    "C. escorrentia ll. cortas",
    "C. escorrentia ll. largas",
    "Tiempo escorrentia sup. (min)",
    "Qn domesticas (m3/s)",
    "Qn industriales (m3/s)",
};

std::string RotuloRamalEditor(int opcion, const std::array<Valor, NumColumnasRamal>& campos) {
    if (opcion < 1 || opcion >= NumRotulosEditor) return {};
    // Los rótulos siguen a los vértices en el orden de las columnas: Longitud es la columna 2.
    const int columna = opcion + 1;
    // Option 1 reads column 2 and option 11 reads column 12, the last of the thirteen.
    const Valor& v = campos[static_cast<std::size_t>(columna)];
    if (v.EsNulo() || v.EsVacio()) return {};
    if (columna == ColPendiente && !v.EsTexto()) return FormateaNumero(v.Numero(), 4, 2);
    return TextoCeldaRamal(columna, v);
}

namespace {

// An end that is null, empty or text gives no number; EnlazaVertices then leaves its index at -1
// and the branch is not drawn.
std::optional<std::int32_t> Vertice(const Valor& v) {
    if (v.EsNulo() || v.EsVacio() || v.EsTexto()) return std::nullopt;
    return static_cast<std::int32_t>(v.Numero());
}

} // namespace

RedPlano LeeRedPlano(BaseDatos& db, int opcion) {
    RedPlano red;
    red.vertices = LeeNodos(db);
    // Sólo los vértices y el campo del rótulo, en el orden de la tabla (no en el de la rejilla).
    // El nombre del campo sale de la tabla fija de columnas.
    const bool conRotulo = opcion >= 1 && opcion < NumRotulosEditor;
    const int columna = opcion + 1;
    std::string sql = "SELECT Desde, Hasta";
    // The label is result column 2 and exists only with a valid option; otherwise just the two
    // ends are read.
    if (conRotulo) sql += std::string(", \"") + ColumnasRamal[static_cast<std::size_t>(columna)].campo + "\"";
    Sentencia s = db.Prepara(sql + " FROM Temporal ORDER BY rowid");
    // One array serves all the rows: each pass overwrites only the chosen cell, the one
    // RotuloRamalEditor reads.
    std::array<Valor, NumColumnasRamal> campos;
    while (s.Paso()) {
        RamalPlano r;
        r.desde = Vertice(s.ComoValor(0));
        r.hasta = Vertice(s.ComoValor(1));
        if (conRotulo) {
            campos[static_cast<std::size_t>(columna)] = s.ComoValor(2);
            r.rotulo = RotuloRamalEditor(opcion, campos);
        }
        red.ramales.push_back(std::move(r));
    }
    // Linking comes last because v1 and v2 are positions in red.vertices and each branch must
    // already be in the list.
    EnlazaVertices(red);
    return red;
}

bool CoordenadasRamal(const Proyecto& p, int i, PosicionRamal& r) {
    if (i < 1 || static_cast<std::size_t>(i) >= p.Desde.size() ||
        static_cast<std::size_t>(i) >= p.Hasta.size())
        return false;
    // The ends are written before the search, so they are set even if it fails. Coordinates may
    // then be half filled and count only when the result is true.
    r.desde = p.Desde[static_cast<std::size_t>(i)];
    r.hasta = p.Hasta[static_cast<std::size_t>(i)];
    // Exclusive bound that keeps j inside all three arrays. With a count of 3 and arrays of 4
    // entries, m is 4 and j runs from 1 to 3; a negative count is raised to 0, so the loop does
    // not run.
    const std::size_t m = std::min({p.NumeroNodo.size(), p.XNodo.size(), p.YNodo.size(),
                                    static_cast<std::size_t>(std::max(0, CuentaNodos(p))) + 1});
    bool inicio = false, fin = false;
    for (std::size_t j = 1; j < m && !(inicio && fin); ++j) {
        if (!inicio && p.NumeroNodo[j] == r.desde) {
            r.x1 = p.XNodo[j];
            r.y1 = p.YNodo[j];
            inicio = true;
        } else if (!fin && p.NumeroNodo[j] == r.hasta) {
            r.x2 = p.XNodo[j];
            r.y2 = p.YNodo[j];
            fin = true;
        }
    }
    return inicio && fin;
}

} // namespace zuv
