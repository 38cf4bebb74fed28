// La red del editor gráfico en las tablas de trabajo: filas de Nodos, rótulos de los ramales,
// posiciones de un ramal del proyecto y el cajetín de los planos impresos.
#include <gtest/gtest.h>

#include <algorithm>

#include "nucleo/proyecto/tablas.h"
#include "nucleo/topologia/cajetin.h"
#include "nucleo/topologia/nodos.h"
#include "nucleo/topologia/red_plano.h"
#include "tests/comun/carpeta_temporal.h"
#include "tests/comun/separador_decimal.h"
#include "tests/nucleo/topologia/lienzo_registro.h"

namespace zuv::pruebas {
namespace {

// Checks the node and branch queries on a real database in a temporary folder, then the labelled
// network read from it, and finally the vertex lookup in a Proyecto and the drawing of the
// cajetín. Ramal builds a row with every field null except its two ends, so a test sets just the
// fields it is about. TablasPlano gives each test its own empty working tables. The last two tests
// need no database: one fills the arrays of a Proyecto by hand and the other draws on a
// LienzoRegistro.
FilaRamal Ramal(std::int16_t a, std::int16_t b) {
    FilaRamal f;
    f.campos.fill(Valor::Nulo());
    f.campos[ColDesde] = Valor(a);
    f.campos[ColHasta] = Valor(b);
    return f;
}

class TablasPlano : public ::testing::Test {
  protected:
    // Members are built in declaration order, so c must stay declared before db: its folder has to
    // exist when the file is opened, and it is destroyed after db.
    TablasPlano() : db(c / "Catalogo.mdb") { CreaTablasTrabajo(db); }
    CarpetaTemporal c;
    BaseDatos db;
};

TEST_F(TablasPlano, VerticesQueVuelvenConSuRowidYLasPreguntasDelEditor) {
    EXPECT_EQ(MayorNodo(db), 0);
    const Extremos vacia = ExtremosNodos(db);
    // With no rows the four extremes hold no value at all, which is different from holding 0.
    EXPECT_FALSE(vacia.XMin || vacia.YMin || vacia.XMax || vacia.YMax);

    // The leading 0 is the rowid and asks for a new row; r7 keeps the one assigned, to bring the
    // row back later.
    const auto r7 = InsertaNodo(db, {0, 7, 10.5, -3});
    InsertaNodo(db, {0, 2, 40, 8});
    EXPECT_EQ(MayorNodo(db), 7);
    EXPECT_TRUE(ExisteNodo(db, 2));
    EXPECT_FALSE(ExisteNodo(db, 3));
    const Extremos e = ExtremosNodos(db);
    EXPECT_EQ(*e.XMin, 10.5);
    EXPECT_EQ(*e.YMin, -3);
    EXPECT_EQ(*e.XMax, 40);
    EXPECT_EQ(*e.YMax, 8);

    InsertaFilaTemporal(db, Ramal(7, 9));
    EXPECT_TRUE(NodoEnUso(db, 7));
    // Vertex 9 has no row in Nodos, yet it counts as in use because a branch ends at it; vertex 2
    // exists but no branch touches it.
    EXPECT_TRUE(NodoEnUso(db, 9));
    EXPECT_FALSE(NodoEnUso(db, 2));

    BorraNodo(db, r7);
    EXPECT_FALSE(ExisteNodo(db, 7));
    EXPECT_EQ(InsertaNodo(db, {r7, 7, 10.5, -3}), r7); // deshacer la baja: la misma fila
    // Changing the number leaves the row in place: same rowid and same x, so it still comes before
    // vertex 2.
    CambiaNumeroNodo(db, r7, 12);
    const auto v = LeeNodos(db);
    ASSERT_EQ(v.size(), 2u);
    EXPECT_EQ(v[0].rowid, r7); // en el orden de la tabla
    EXPECT_EQ(v[0].numero, 12);
    EXPECT_EQ(v[0].x, 10.5);
    EXPECT_EQ(v[1].numero, 2);
}

TEST_F(TablasPlano, RamalesEntreDosVerticesEnCualquierSentidoYLosDeUnVertice) {
    const auto a = InsertaFilaTemporal(db, Ramal(3, 7));
    InsertaFilaTemporal(db, Ramal(1, 2));
    const auto b = InsertaFilaTemporal(db, Ramal(7, 3));
    // Asked as 7, 3, it finds both 3-7 and 7-3, in the order in which they were inserted.
    const auto entre = RamalesEntre(db, 7, 3);
    ASSERT_EQ(entre.size(), 2u);
    EXPECT_EQ(entre[0].rowid, a);
    EXPECT_EQ(entre[1].rowid, b);
    // Vertices 1 and 3 both have branches, but none that joins them.
    EXPECT_TRUE(RamalesEntre(db, 1, 3).empty());
    EXPECT_EQ(RamalesDeVertice(db, 3).size(), 2u);
    EXPECT_EQ(RamalesDeVertice(db, 2).size(), 1u);
}

TEST_F(TablasPlano, LaRedLeidaLlevaElRotuloElegidoEnElOrdenDeLaTabla) {
    ConSeparador coma(",");
    InsertaNodo(db, {0, 1, 0, 0});
    InsertaNodo(db, {0, 2, 100, 0});
    InsertaNodo(db, {0, 3, 100, 100});
    FilaRamal r = Ramal(2, 3);
    r.campos[2] = Valor(120.5);
    r.campos[ColSeccion] = Valor("C  ");
    r.campos[ColPendiente] = Valor(0.5);
    r.campos[12] = Valor(0.002);
    // The branch 2-3 goes in before 1-2 so that insertion order and numeric order differ; a read
    // that sorted by vertex would fail below.
    InsertaFilaTemporal(db, r);
    InsertaFilaTemporal(db, Ramal(1, 2)); // sin datos: rótulos vacíos
    InsertaFilaTemporal(db, Ramal(3, 8)); // el 8 no existe

    const struct {
        int opcion;
        const char* rotulo;
    } casos[] = {{0, ""}, {1, "120,5"}, {2, "C"}, {4, "0,50"}, {11, "0,002"}, {3, ""}};
    for (const auto& c : casos) {
        // The labels also show the formatting: the blanks after "C" are dropped and 0.5 comes out
        // with two decimals as "0,50". Option 3 is empty because the row has no value for it.
        const RedPlano red = LeeRedPlano(db, c.opcion);
        ASSERT_EQ(red.ramales.size(), 3u);
        EXPECT_EQ(red.ramales[0].rotulo, c.rotulo) << c.opcion;
        EXPECT_EQ(red.ramales[1].rotulo, "") << c.opcion;
    }
    const RedPlano red = LeeRedPlano(db, 0);
    EXPECT_EQ(*red.ramales[0].desde, 2); // primero el primero que se escribió
    // v1 and v2 are zero-based positions in the list of vertices, not their numbers: vertex 2 is
    // at 1 and vertex 3 at 2. The missing vertex 8 gives -1 and the branch is still kept.
    EXPECT_EQ(red.ramales[0].v1, 1);
    EXPECT_EQ(red.ramales[0].v2, 2);
    EXPECT_EQ(red.ramales[2].v2, -1);
    EXPECT_EQ(red.ramales[0].color, Azul);
    // Las entradas del selector, con su código por índice.
    EXPECT_STREQ(RotulosEditor[4], "Pendiente (%)");
    EXPECT_STREQ(RotulosEditor[9], "Tiempo escorrentia sup. (min)");
}

TEST(CoordenadasRamal, PosicionesDelPrimerVerticeConCadaNumeroYFalsoSiFaltaUno) {
    Proyecto p;
    p.DimensionaRamales(3);
    // Position 0 is filler, because these arrays count from 1.
    p.Desde = {0, 1, 2, 2};
    p.Hasta = {0, 2, 9, 2};
    p.NumNodos = Valor(std::int16_t{3});
    p.DimensionaNodos(3);
    // Vertex 2 appears at positions 1 and 3. The first one wins, so y2 is 21 and not 98; vertex 1
    // is at position 2, hence x1 = 10.
    p.NumeroNodo = {0, 2, 1, 2};
    p.XNodo = {0, 20, 10, 99};
    p.YNodo = {0, 21, 11, 98};
    PosicionRamal r;
    ASSERT_TRUE(CoordenadasRamal(p, 1, r));
    EXPECT_EQ(r.desde, 1);
    EXPECT_EQ(r.hasta, 2);
    EXPECT_EQ(r.x1, 10);
    EXPECT_EQ(r.y2, 21);
    EXPECT_FALSE(CoordenadasRamal(p, 2, r)); // el 9 no está
    EXPECT_FALSE(CoordenadasRamal(p, 4, r)); // fuera de las matrices
}

TEST(Cajetin, LaHojaLlevaElPlanoArribaYLaIdentificacionDelProyectoAbajo) {
    Proyecto p;
    p.Titulo = "Urbanización Los Almendros" + std::string(20, ' ');
    p.Localizacion = "Villanueva ";
    p.Autor = " Oficina técnica";
    const Cajetin c = CajetinDe(p, "Esquema de la red", "Longitud (m)", "21/12/2026");
    LienzoRegistro l(1000, 700);
    const Hoja h = ReparteHoja(1000, 700, 20, 12);
    // With a margin of 20 the width is 1000 - 2 * 20 = 960 and the cajetín ends at 700 - 20 = 680.
    EXPECT_DOUBLE_EQ(h.plano.x, 20);
    EXPECT_DOUBLE_EQ(h.cajetin.ancho, 960);
    EXPECT_DOUBLE_EQ(h.cajetin.y + h.cajetin.alto, 680);
    EXPECT_LT(h.plano.y + h.plano.alto, h.cajetin.y);
    DibujaCajetin(l, h, c);
    EXPECT_EQ(l.Textos(),
              (std::vector<std::string>{"Título: Urbanización Los Almendros", "Localización: Villanueva",
                                        "Autor: Oficina técnica", "Fecha: 21/12/2026",
                                        "Rótulos: Longitud (m)", "Esquema de la red"}));
    for (const Trazo& t : l.De(Trazo::Texto)) {
        EXPECT_GT(t.b, h.cajetin.y) << t.texto;
        // AltoLinea uses the letra set last while drawing, so the same height is applied to each
        // text.
        EXPECT_LT(t.b + l.AltoLinea(), h.cajetin.y + h.cajetin.alto) << t.texto;
        EXPECT_GT(t.a, h.cajetin.x) << t.texto;
    }
    EXPECT_EQ(l.De(Trazo::Texto).back().letra, LetraTituloCajetin);
}

} // namespace
} // namespace zuv::pruebas
