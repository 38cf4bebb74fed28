// Filas de Temporal una a una: rowid estable, vuelta de una fila borrada con su rowid, ramales
// repetidos en cualquier sentido.
#include <gtest/gtest.h>

#include "nucleo/proyecto/tablas.h"
#include "nucleo/topologia/temporal.h"
#include "tests/comun/carpeta_temporal.h"

namespace zuv::pruebas {
namespace {

// Follows rows of Temporal through insertion, change, deletion and return, checking at each step
// what the table gives back. Ramal builds a row with its two ends and field 2, leaving the rest
// null. The single test runs as one story: the rowids obtained at the start identify the rows
// until the end.
FilaRamal Ramal(std::int16_t a, std::int16_t b, double longitud) {
    FilaRamal f;
    f.campos.fill(Valor::Nulo());
    f.campos[ColDesde] = Valor(a);
    f.campos[ColHasta] = Valor(b);
    f.campos[2] = Valor(longitud);
    return f;
}

TEST(Temporal, AltasCambiosBajasYVueltaConElMismoRowid) {
    CarpetaTemporal c;
    BaseDatos db(c / "Catalogo.mdb");
    CreaTablasTrabajo(db);
    // Inserted with the highest Desde first, so the sorted read must reverse it: 1-2, 2-5, 5-7.
    const auto r57 = InsertaFilaTemporal(db, Ramal(5, 7, 10));
    const auto r12 = InsertaFilaTemporal(db, Ramal(1, 2, 20));
    InsertaFilaTemporal(db, Ramal(2, 5, 30));

    auto filas = LeeFilasTemporal(db);
    ASSERT_EQ(filas.size(), 3u);
    EXPECT_EQ(filas[0].rowid, r12); // ordenadas por Desde, Hasta
    EXPECT_EQ(filas[2].rowid, r57);

    CambiaCampoTemporal(db, r57, 2, Valor::Nulo());
    CambiaCampoTemporal(db, r57, ColSeccion, Valor("C"));
    const auto f = BuscaRamalTemporal(db, 5, 7);
    ASSERT_TRUE(f);
    EXPECT_TRUE(f->campos[2].EsNulo());
    EXPECT_EQ(f->campos[ColSeccion], Valor("C"));
    // This search respects direction, so 7-5 does not find 5-7; HayRamalEntre below accepts both.
    EXPECT_FALSE(BuscaRamalTemporal(db, 7, 5));

    EXPECT_TRUE(HayRamalEntre(db, 7, 5));
    EXPECT_FALSE(HayRamalEntre(db, 7, 5, r57)); // sin contar la propia fila
    EXPECT_FALSE(HayRamalEntre(db, 1, 5));

    // The copy is taken before the deletion and carries the rowid, which is what lets the
    // insertion put the row back under r57.
    const FilaRamal guardada = *f;
    BorraFilaTemporal(db, r57);
    EXPECT_EQ(LeeFilasTemporal(db).size(), 2u);
    EXPECT_EQ(InsertaFilaTemporal(db, guardada), r57);
    const auto vuelta = BuscaRamalTemporal(db, 5, 7);
    ASSERT_TRUE(vuelta);
    EXPECT_EQ(vuelta->rowid, r57);
    EXPECT_EQ(vuelta->campos, guardada.campos);
}

} // namespace
} // namespace zuv::pruebas
