#include "nucleo/catalogo/tabla_datos.h"

#include "nucleo/catalogo/esquema.h"

namespace zuv {

void VaciaTablaDatos(BaseDatos& db) {
    db.Ejecuta("DELETE FROM Datos");
}

void LlenaTablaDatos(BaseDatos& db, const std::vector<PuntoAnchos>& puntos) {
    Transaccion t(db);
    VaciaTablaDatos(db);
    auto anade = db.Prepara("INSERT INTO Datos (Alto, Ancho) VALUES (?1, ?2)");
    for (const PuntoAnchos& p : puntos) {
        anade.Reinicia();
        anade.Enlaza(1, p.alto).Enlaza(2, p.ancho);
        anade.Ejecuta();
    }
    t.Confirma();
}

std::vector<PuntoAnchos> LeeTablaDatos(BaseDatos& db, int maximo) {
    std::vector<PuntoAnchos> puntos;
    // Las celdas en blanco (NULL) van primero en el orden de SQLite, como un 0 que ya son.
    auto s = db.Prepara("SELECT Alto, Ancho FROM Datos ORDER BY Alto, Ancho LIMIT " +
                        std::to_string(maximo < 0 ? 0 : maximo));
    while (s.Paso())
        puntos.push_back({NumeroGuardado(s, 0), NumeroGuardado(s, 1)});
    return puntos;
}

} // namespace zuv
