// TablaZUV desde los resultados en memoria: una fila por ramal, rehecha cada vez, y parada en el
// primer resultado que falta.
#include <gtest/gtest.h>

#include "nucleo/proyecto/resultados.h"
#include "nucleo/resultados/tabla_resultados.h"
#include "tests/comun/carpeta_temporal.h"
#include "tests/comun/proyecto_prueba.h"

namespace zuv::pruebas {
namespace {

int Filas(BaseDatos& db) {
    Sentencia s = db.Prepara("SELECT COUNT(*) FROM TablaZUV");
    s.Paso();
    return static_cast<int>(s.Entero(0));
}

TEST(RellenaTablaResultados, UnaFilaPorRamalConSuReferenciaYSusValores) {
    CarpetaTemporal c;
    BaseDatos db(c / "Catalogo.mdb");
    Proyecto p;
    LlenaProyectoCompleto(p);
    for (int vez = 0; vez < 2; ++vez) {
        ASSERT_TRUE(RellenaTablaResultados(p, db));
        EXPECT_EQ(Filas(db), 2) << "vez " << vez; // no se acumulan
    }
    Sentencia s = db.Prepara("SELECT Referencia, TipoSeccion, \"Tamaño\", Pendiente, Caudal, LlenadoNegras "
                             "FROM TablaZUV ORDER BY rowid");
    ASSERT_TRUE(s.Paso());
    EXPECT_EQ(s.Texto(0), "1: 1 - 2");
    EXPECT_EQ(s.Texto(1), TextoFijo("C", LongitudNombreSeccion));
    EXPECT_EQ(s.Real(2), static_cast<double>(0.4f));
    EXPECT_EQ(s.Real(4), p.Caudal[1].Numero());
    EXPECT_EQ(s.Real(5), p.LlenadoNegras[1].Numero());
    ASSERT_TRUE(s.Paso());
    EXPECT_EQ(s.Texto(0), "2: 2 - -3");
    EXPECT_TRUE(s.EsNula(2)); // el tamaño nulo del ramal 2
}

TEST(RellenaTablaResultados, SinResultadosSeParaEnElPrimeroQueFalta) {
    CarpetaTemporal c;
    BaseDatos db(c / "Catalogo.mdb");
    Proyecto p;
    LlenaProyectoCompleto(p);
    p.TiempoPico[2] = Valor(); // el ramal 2 no llegó a calcularse
    EXPECT_FALSE(RellenaTablaResultados(p, db));
    EXPECT_EQ(Filas(db), 1);
    p.Llenado.resize(1); // ninguna fila
    EXPECT_FALSE(RellenaTablaResultados(p, db));
    EXPECT_EQ(Filas(db), 0);
}

} // namespace
} // namespace zuv::pruebas
