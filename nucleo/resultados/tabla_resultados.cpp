/*
 * Rewrites the work table TablaZUV from the project matrices, one row per branch, inside a single
 * transaction. One prepared INSERT is bound, run and reset for each branch. The first missing
 * value ends the loop, and the result tells whether the table is complete.
 */
#include "nucleo/resultados/tabla_resultados.h"

#include <string>

#include "nucleo/base/texto.h"
#include "nucleo/proyecto/tablas.h"

namespace zuv {

std::string ReferenciaRamal(int ramal, int desde, int hasta) {
    return std::to_string(ramal) + ": " + std::to_string(desde) + " - " + std::to_string(hasta);
}

bool RellenaTablaResultados(const Proyecto& p, BaseDatos& db) {
    CreaTablasTrabajo(db);
    Transaccion t(db);
    db.Ejecuta("DELETE FROM TablaZUV");
    Sentencia ins = db.Prepara(
        "INSERT INTO TablaZUV (Referencia, TipoSeccion, \"Tamaño\", Pendiente, Caudal, Velocidad, "
        "DuracionLluvia, "
        "TiempoPico, CaudalMaxima, VelocidadMaxima, Llenado, CaudalNegras, VelocidadNegras, LlenadoNegras) "
        "VALUES (?1, ?2, ?3, ?4, ?5, ?6, ?7, ?8, ?9, ?10, ?11, ?12, ?13, ?14)");
    // The order must match placeholders ?3 to ?14 of the INSERT, since the values are bound by
    // position.
    const std::vector<Valor>* columnas[] = {&p.Tamano,       &p.Pendiente,       &p.Caudal,
                                            &p.Velocidad,    &p.DuracionLluvia,  &p.TiempoPico,
                                            &p.CaudalMaxima, &p.VelocidadMaxima, &p.Llenado,
                                            &p.CaudalNegras, &p.VelocidadNegras, &p.LlenadoNegras};
    bool completa = true;
    const std::size_t n = CuentaRamales(p);
    for (std::size_t i = 1; i <= n && completa; ++i) {
        if (i >= p.Desde.size() || i >= p.Hasta.size() || i >= p.Nombre.size()) {
            completa = false;
            break;
        }
        ins.Enlaza(1, ReferenciaRamal(static_cast<int>(i), p.Desde[i], p.Hasta[i]));
        ins.Enlaza(2, TextoFijo(p.Nombre[i], LongitudNombreSeccion));
        int c = 3;
        for (const auto* m : columnas) {
            if (i >= m->size() || (*m)[i].EsVacio()) {
                completa = false;
                break;
            }
            ins.Enlaza(c++, (*m)[i]);
        }
        // The break above leaves only the column loop; this one stops before a half-bound row is
        // inserted.
        if (!completa) break;
        ins.Ejecuta();
        ins.Reinicia();
    }
    // Confirmed even when incomplete, so the rows before the first gap remain in the table.
    t.Confirma();
    return completa;
}

} // namespace zuv
