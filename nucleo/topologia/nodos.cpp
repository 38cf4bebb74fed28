/*
 * Each function runs one SQL statement on Nodos, or on Temporal for the in-use check, so the
 * database holds all the state and nothing is cached here. Rows are changed by rowid, while
 * existence and use are looked up by vertex number. The writing functions do not consult
 * ExisteNodo or NodoEnUso themselves.
 */
#include "nucleo/topologia/nodos.h"

namespace zuv {

std::vector<VerticePlano> LeeNodos(BaseDatos& db) {
    std::vector<VerticePlano> v;
    // The order matters beyond display: EnlazaVertices links a branch to the first vertex with its
    // number, so the lowest rowid wins among duplicates.
    Sentencia s = db.Prepara("SELECT rowid, Nombre, x, y FROM Nodos ORDER BY rowid");
    while (s.Paso()) {
        // Un vértice sin número no puede dibujarse ni unirse a nada: se deja fuera.
        if (s.EsNula(1)) continue;
        VerticePlano n;
        n.rowid = s.Entero(0);
        n.numero = static_cast<std::int32_t>(s.Entero(1));
        n.x = s.EsNula(2) ? 0.0 : s.Real(2);
        n.y = s.EsNula(3) ? 0.0 : s.Real(3);
        v.push_back(n);
    }
    return v;
}

Extremos ExtremosNodos(BaseDatos& db) {
    Sentencia s = db.Prepara("SELECT Min(x), Min(y), Max(x), Max(y) FROM Nodos");
    Extremos e;
    // An aggregate without GROUP BY gives one row even on an empty table, filled with nulls, so it
    // is lee that turns "no vertices" into empty optionals.
    if (!s.Paso()) return e;
    auto lee = [&](int c) { return s.EsNula(c) ? std::nullopt : std::optional<double>(s.Real(c)); };
    e.XMin = lee(0);
    e.YMin = lee(1);
    e.XMax = lee(2);
    e.YMax = lee(3);
    return e;
}

std::int32_t MayorNodo(BaseDatos& db) {
    Sentencia s = db.Prepara("SELECT Max(Nombre) FROM Nodos");
    if (!s.Paso() || s.EsNula(0)) return 0;
    return static_cast<std::int32_t>(s.Entero(0));
}

bool ExisteNodo(BaseDatos& db, std::int32_t numero) {
    Sentencia s = db.Prepara("SELECT 1 FROM Nodos WHERE Nombre = ?1");
    s.Enlaza(1, std::int64_t{numero});
    return s.Paso();
}

bool NodoEnUso(BaseDatos& db, std::int32_t numero) {
    // Both ends are compared with the same parameter, so it is bound once.
    Sentencia s = db.Prepara("SELECT 1 FROM Temporal WHERE Desde = ?1 OR Hasta = ?1");
    s.Enlaza(1, std::int64_t{numero});
    return s.Paso();
}

std::int64_t InsertaNodo(BaseDatos& db, const VerticePlano& v) {
    Sentencia s = db.Prepara("INSERT INTO Nodos (rowid, Nombre, x, y) VALUES (?1, ?2, ?3, ?4)");
    // Binding null lets SQLite choose the rowid, which UltimoRowid then reports.
    if (v.rowid > 0)
        s.Enlaza(1, v.rowid);
    else
        s.EnlazaNulo(1);
    s.Enlaza(2, std::int64_t{v.numero}).Enlaza(3, v.x).Enlaza(4, v.y);
    s.Ejecuta();
    return db.UltimoRowid();
}

void BorraNodo(BaseDatos& db, std::int64_t rowid) {
    Sentencia s = db.Prepara("DELETE FROM Nodos WHERE rowid = ?1");
    s.Enlaza(1, rowid);
    s.Ejecuta();
}

void CambiaNumeroNodo(BaseDatos& db, std::int64_t rowid, std::int32_t numero) {
    Sentencia s = db.Prepara("UPDATE Nodos SET Nombre = ?1 WHERE rowid = ?2");
    s.Enlaza(1, std::int64_t{numero}).Enlaza(2, rowid);
    s.Ejecuta();
}

} // namespace zuv
