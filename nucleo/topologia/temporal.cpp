/*
 * Reads and edits branch rows in the Temporal table, with one SQL statement per call and no cached
 * state. Columnas supplies the field list for the full-row SELECTs and the INSERT, and LeeFila
 * turns each result row into a FilaRamal, so both depend on the order of ColumnasRamal. Searches
 * go by vertex numbers, while updates and deletions go by rowid.
 */
#include "nucleo/topologia/temporal.h"

#include <string>

namespace zuv {

namespace {

// Names are quoted and follow ColumnasRamal, so position in the list equals the index in
// FilaRamal::campos.
std::string Columnas() {
    std::string t;
    for (const ColumnaRamal& c : ColumnasRamal) {
        if (!t.empty()) t += ", ";
        t += std::string("\"") + c.campo + "\"";
    }
    return t;
}

// Expects rowid first and the Columnas list after it, which puts field c in result column c + 1. A
// SELECT with another layout would fill the wrong fields.
FilaRamal LeeFila(const Sentencia& s) {
    FilaRamal f;
    f.rowid = s.Entero(0);
    for (int c = 0; c < NumColumnasRamal; ++c)
        f.campos[static_cast<std::size_t>(c)] = s.ComoValor(c + 1);
    return f;
}

} // namespace

std::vector<FilaRamal> LeeFilasTemporal(BaseDatos& db) {
    std::vector<FilaRamal> filas;
    // The rowid breaks ties between branches with the same ends, so their order stays stable.
    Sentencia s = db.Prepara("SELECT rowid, " + Columnas() + " FROM Temporal ORDER BY Desde, Hasta, rowid");
    while (s.Paso())
        filas.push_back(LeeFila(s));
    return filas;
}

std::optional<FilaRamal> BuscaRamalTemporal(BaseDatos& db, std::int64_t desde, std::int64_t hasta) {
    // Direction counts: asking for 3 to 7 does not find 7 to 3, unlike in HayRamalEntre. Without
    // ORDER BY, which of several matching rows comes back is not fixed.
    Sentencia s =
        db.Prepara("SELECT rowid, " + Columnas() + " FROM Temporal WHERE Desde = ?1 AND Hasta = ?2");
    s.Enlaza(1, desde).Enlaza(2, hasta);
    if (!s.Paso()) return std::nullopt;
    return LeeFila(s);
}

bool HayRamalEntre(BaseDatos& db, std::int64_t a, std::int64_t b, std::int64_t salvo) {
    // Swapping ?1 and ?2 in the second half covers the opposite direction. Passing a stored
    // branch's own rowid as salvo stops it from matching itself.
    Sentencia s = db.Prepara("SELECT 1 FROM Temporal WHERE ((Desde = ?1 AND Hasta = ?2) OR (Desde = ?2 AND "
                             "Hasta = ?1)) AND rowid <> ?3");
    s.Enlaza(1, a).Enlaza(2, b).Enlaza(3, salvo);
    return s.Paso();
}

std::vector<FilaRamal> RamalesEntre(BaseDatos& db, std::int64_t a, std::int64_t b) {
    std::vector<FilaRamal> filas;
    Sentencia s =
        db.Prepara("SELECT rowid, " + Columnas() +
                   " FROM Temporal WHERE (Desde = ?1 AND Hasta = ?2) OR (Desde = ?2 AND Hasta = ?1) "
                   "ORDER BY rowid");
    s.Enlaza(1, a).Enlaza(2, b);
    while (s.Paso())
        filas.push_back(LeeFila(s));
    return filas;
}

std::vector<FilaRamal> RamalesDeVertice(BaseDatos& db, std::int64_t n) {
    std::vector<FilaRamal> filas;
    // A branch with n at both ends comes back once, since the OR tests a single row.
    Sentencia s = db.Prepara("SELECT rowid, " + Columnas() +
                             " FROM Temporal WHERE Desde = ?1 OR Hasta = ?1 ORDER BY rowid");
    s.Enlaza(1, n);
    while (s.Paso())
        filas.push_back(LeeFila(s));
    return filas;
}

void CambiaCampoTemporal(BaseDatos& db, std::int64_t rowid, int columna, const Valor& v) {
    // El nombre del campo sale de la tabla fija de columnas, nunca de lo que escribe el usuario.
    Sentencia s =
        db.Prepara(std::string("UPDATE Temporal SET \"") +
                   ColumnasRamal[static_cast<std::size_t>(columna)].campo + "\" = ?1 WHERE rowid = ?2");
    s.Enlaza(1, v).Enlaza(2, rowid);
    s.Ejecuta();
}

std::int64_t InsertaFilaTemporal(BaseDatos& db, const FilaRamal& fila) {
    std::string marcas = "?1";
    // One marker for the rowid plus one per field: thirteen columns give ?1 to ?14.
    for (int c = 2; c <= NumColumnasRamal + 1; ++c)
        marcas += ", ?" + std::to_string(c);
    Sentencia s = db.Prepara("INSERT INTO Temporal (rowid, " + Columnas() + ") VALUES (" + marcas + ")");
    if (fila.rowid > 0)
        s.Enlaza(1, fila.rowid);
    else
        s.EnlazaNulo(1);
    // Parameters count from 1 and ?1 holds the rowid, so field 0 goes to ?2 and field 12 to ?14.
    for (int c = 0; c < NumColumnasRamal; ++c)
        s.Enlaza(c + 2, fila.campos[static_cast<std::size_t>(c)]);
    s.Ejecuta();
    return db.UltimoRowid();
}

void BorraFilaTemporal(BaseDatos& db, std::int64_t rowid) {
    Sentencia s = db.Prepara("DELETE FROM Temporal WHERE rowid = ?1");
    s.Enlaza(1, rowid);
    s.Ejecuta();
}

} // namespace zuv
