// Filas de la tabla de trabajo Temporal una a una, como las editan la rejilla de ramales, el
// cuadro de un ramal y el editor gráfico. Cada fila se reconoce por su rowid, que no cambia
// mientras la fila exista (ni al reordenar la rejilla).
#pragma once

#include <array>
#include <cstdint>
#include <optional>
#include <vector>

#include "nucleo/proyecto/basedatos.h"
#include "nucleo/topologia/columnas_ramal.h"

namespace zuv {

struct FilaRamal {
    std::int64_t rowid = 0; // 0: aún no está en la tabla
    std::array<Valor, NumColumnasRamal> campos;
};

// "SELECT * FROM TEMPORAL ORDER BY DESDE,HASTA".
std::vector<FilaRamal> LeeFilasTemporal(BaseDatos& db);
// La fila de un ramal por sus vértices, si existe.
std::optional<FilaRamal> BuscaRamalTemporal(BaseDatos& db, std::int64_t desde, std::int64_t hasta);
// true si hay un ramal entre a y b en cualquier sentido, sin contar la fila `salvo`.
bool HayRamalEntre(BaseDatos& db, std::int64_t a, std::int64_t b, std::int64_t salvo = 0);

// Los ramales entre a y b en cualquier sentido, en el orden de la tabla.
std::vector<FilaRamal> RamalesEntre(BaseDatos& db, std::int64_t a, std::int64_t b);
// Los ramales que empiezan o acaban en el vértice n, en el orden de la tabla.
std::vector<FilaRamal> RamalesDeVertice(BaseDatos& db, std::int64_t n);

void CambiaCampoTemporal(BaseDatos& db, std::int64_t rowid, int columna, const Valor& v);
// Añade la fila; con rowid distinto de 0 la vuelve a poner con el mismo (deshacer una baja).
// Devuelve el rowid.
std::int64_t InsertaFilaTemporal(BaseDatos& db, const FilaRamal& fila);
void BorraFilaTemporal(BaseDatos& db, std::int64_t rowid);

} // namespace zuv
