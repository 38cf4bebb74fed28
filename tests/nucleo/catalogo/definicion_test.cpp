// La orden "Calcular" del diálogo de la sección sin ventanas: lista de tipos, cajas por tipo,
// comprobaciones, punto de la solera y rechazo de secciones sin altura o sin cerrar.
#include <gtest/gtest.h>

#include <cmath>

#include "nucleo/base/numeros.h"
#include "nucleo/catalogo/catalogo.h"
#include "nucleo/catalogo/definicion.h"
#include "nucleo/catalogo/operaciones.h"
#include "nucleo/catalogo/textos_catalogo.h"
#include "tests/comun/carpeta_temporal.h"
#include "tests/comun/dialogos_guion.h"
#include "tests/comun/separador_decimal.h"

namespace zuv {
namespace {

using pruebas::DialogosGuion;

TEST(DefinicionSeccion, ListaDeTiposDeLaVarianteCero) {
    const auto lista = TiposLista(0);
    ASSERT_EQ(lista.size(), 3u);
    EXPECT_STREQ(lista[0].nombre, "Circular");
    EXPECT_STREQ(lista[1].nombre, "Marco");
    EXPECT_STREQ(lista[2].nombre, "Por Anchos");
    // Type codes are not consecutive, so a list position must be translated and never used as a
    // type. Positions past the end, and -1 below, give 0, which is no type.
    const int codigos[] = {1, 3, 5, 0, 0};
    for (int posicion = 0; posicion < 5; ++posicion)
        EXPECT_EQ(TipoDePosicion(posicion, 0), codigos[posicion]);
    EXPECT_EQ(TipoDePosicion(-1, 0), 0);
    // Un tipo que la lista no tiene va a la primera posición.
    const int posiciones[] = {0, 0, 0, 1, 0, 2, 0};
    // Runs past both ends of the known codes. Types 2 and 4 are absent from this variant and land
    // on 0, the position of type 1, so going from type to position and back does not always return
    // the same type.
    for (int tipo = 0; tipo <= 6; ++tipo)
        EXPECT_EQ(PosicionDeTipo(tipo, 0), posiciones[tipo]) << tipo;
}

TEST(DefinicionSeccion, EtiquetasYEsquemasPorTipo) {
    EXPECT_EQ(EtiquetasParametros(1), (std::vector<std::string>{"h: Diámetro"}));
    EXPECT_EQ(EtiquetasParametros(3),
              (std::vector<std::string>{"h: Alto", "a: Ancho", "ch: Altura cartela", "ca: Anchura cartela"}));
    // Type 5 has no boxes to label because its data are the rows of points.
    EXPECT_TRUE(EtiquetasParametros(5).empty());
    EXPECT_EQ(FicheroEsquema(1), "00.bmp");
    EXPECT_EQ(FicheroEsquema(3), "02.bmp");
    EXPECT_EQ(FicheroEsquema(5), "04.bmp");
}

TEST(DefinicionSeccion, ParametrosGuardadosEnCajasYPuntos) {
    // One vector serves two layouts. For types 1 and 3, slots 1 to 4 hold h, a, ch and ca; for
    // type 5, slot 2 is the number of points, heights start at 3 and widths at 23. Here p[2] = 3
    // is both the frame's width and a count of three points: (p[3], p[23]), (p[4], p[24]) and
    // (p[5], p[25]).
    VectorParametrosSeccion p{};
    p[1] = 2;
    p[2] = 3;
    p[3] = 0;
    p[4] = 0.5;
    p[5] = 2;
    p[23] = 1;
    p[24] = 1.5;
    p[25] = 0.8;
    EXPECT_EQ(CajasDeParametros(1, p), (std::vector<double>{2}));
    EXPECT_EQ(CajasDeParametros(3, p), (std::vector<double>{2, 3, 0, 0.5}));
    EXPECT_EQ(PuntosDeParametros(p), (std::vector<PuntoAnchos>{{0, 1}, {0.5, 1.5}, {2, 0.8}}));
    // Un número de puntos dañado no lee fuera de las listas.
    for (double n : {-4.0, 1e9, std::nan("")}) {
        p[2] = n;
        // Each list has room for 20 values, so the count must be bounded even when it is negative,
        // huge or not a number.
        EXPECT_LE(PuntosDeParametros(p).size(), 20u) << n;
    }
}

TEST(DefinicionSeccion, PuntoDeLaSolera) {
    struct Caso {
        std::vector<PuntoAnchos> filas, esperados;
        bool anadido;
    };
    // The heights start at 0.1, so the base point is missing while the list is already full.
    std::vector<PuntoAnchos> veinte;
    for (int k = 1; k <= 20; ++k)
        veinte.push_back({0.1 * k, 1});
    std::vector<PuntoAnchos> veinteConSolera{{0, 0}};
    veinteConSolera.insert(veinteConSolera.end(), veinte.begin(), veinte.end() - 1);
    const Caso casos[] = {
        {{{0.5, 1}, {1, 1}}, {{0, 0}, {0.5, 1}, {1, 1}}, true},
        {{{0, 1}, {1, 1}}, {{0, 1}, {1, 1}}, false},
        {{}, {}, false},
        {veinte, veinteConSolera, true}, // el vigésimo punto se pierde
    };
    for (const Caso& c : casos) {
        auto puntos = c.filas;
        // The list is changed in place, hence the copy above, and the result tells whether a point
        // was inserted.
        EXPECT_EQ(AnadePuntoSolera(puntos), c.anadido);
        EXPECT_EQ(puntos, c.esperados);
    }
}

DefinicionSeccion Definicion(int tipo, std::array<std::string, 4> cajas,
                             std::vector<PuntoAnchos> puntos = {}) {
    DefinicionSeccion d;
    d.tipo = tipo;
    // The name must not be empty, or the calculation would return before checking anything.
    d.nombre = "prueba";
    d.cajas = std::move(cajas);
    d.puntos = std::move(puntos);
    return d;
}

TEST(DefinicionSeccion, ComprobacionesDeCalcular) {
    // The box texts below are written with a decimal comma, so the separator must be set while
    // they are read.
    pruebas::ConSeparador coma(",");
    struct Caso {
        const char* que;
        DefinicionSeccion d;
        std::vector<std::string> mensajes; // textos, en orden
    };
    const std::string inc = MensajeIncongruentes;
    const std::string sinAltura = MensajeSinAltura;
    const std::string noCerrada = MensajeNoCerrada;
    // Haunches may take up to half of each side: with a = 2, ca = 1 passes and 1.01 does not; with
    // h = 2, ch = 1.2 exceeds 1. With a repeated base point, packing stops at the first one, so
    // the height stays 0. A zero width is accepted at the ends of a section but not between them,
    // and two zero ends alone enclose no area.
    const Caso casos[] = {
        {"marco con cartela que no cabe", Definicion(3, {"2", "2", "0,2", "1,01"}), {inc}},
        {"marco con cartela justa", Definicion(3, {"2", "2", "0,2", "1"}), {}},
        {"marco con ch mayor que h/2", Definicion(3, {"2", "2", "1,2", "0,2"}), {inc}},
        {"marco de ancho negativo", Definicion(3, {"2", "-2", "0", "0"}), {inc}},
        {"marco de alto negativo", Definicion(3, {"-2", "2", "0", "0"}), {inc}},
        {"círculo de diámetro negativo", Definicion(1, {"-1", "", "", ""}), {inc}},
        {"círculo con el punto como separador", Definicion(1, {"1.5", "", "", ""}), {}},
        {"número desmesurado, que se lee 0", Definicion(1, {"1E+400", "", "", ""}), {sinAltura}},
        // Los ceros pasan las comprobaciones de siempre, pero la sección no tendría altura.
        {"círculo de diámetro 0", Definicion(1, {"0,0", "", "", ""}), {sinAltura}},
        {"marco todo a 0", Definicion(3, {"0", "0", "0", "0"}), {sinAltura}},
        {"marco sin ancho", Definicion(3, {"2", "0", "0", "0"}), {noCerrada}},
        {"por anchos sin filas", Definicion(5, {}), {sinAltura + MensajeSinAlturaAnchos}},
        {"por anchos con la solera repetida",
         Definicion(5, {}, {{0, 1}, {0, 2}, {1, 2}}),
         {sinAltura + MensajeSinAlturaAnchos}},
        {"por anchos sin solera", Definicion(5, {}, {{0.5, 1}, {1, 1}}), {MensajeSinAnchoBase}},
        {"por anchos estrangulada", Definicion(5, {}, {{0, 1}, {0.5, 0}, {1, 1}}), {noCerrada}},
        {"por anchos con un ancho negativo", Definicion(5, {}, {{0, 1}, {0.5, -1}, {1, 1}}), {noCerrada}},
        {"por anchos en punta arriba y abajo", Definicion(5, {}, {{0, 0}, {0.5, 1}, {1, 0}}), {}},
        {"por anchos sin área", Definicion(5, {}, {{0, 0}, {1, 0}}), {noCerrada}},
    };
    for (const Caso& c : casos) {
        DialogosGuion dialogos;
        const auto s = CalculaDefinicion(c.d, dialogos);
        std::vector<std::string> textos;
        for (const auto& m : dialogos.mensajes)
            textos.push_back(m.texto);
        EXPECT_EQ(textos, c.mensajes) << c.que;
        // The missing base width is only a notice: the calculation goes on and returns a section.
        // Any other final message means rejection. Looking at the last one is enough because a
        // rejection ends the calculation.
        const bool rechazo = !c.mensajes.empty() && c.mensajes.back() != MensajeSinAnchoBase;
        EXPECT_EQ(s.has_value(), !rechazo) << c.que;
        for (const auto& m : dialogos.mensajes) {
            EXPECT_EQ(m.botones, Botones::Aceptar) << c.que;
            EXPECT_EQ(m.titulo, m.texto == MensajeSinAnchoBase ? "ZUV" : "Parámetros de la sección") << c.que;
        }
    }
}

TEST(DefinicionSeccion, SinNombreNoHaceNada) {
    DialogosGuion dialogos;
    DefinicionSeccion d = Definicion(1, {"-1", "", "", ""});
    // With a name, this diameter of -1 would raise a message, so the silence checked below shows
    // that the name is tested first.
    d.nombre.clear();
    EXPECT_FALSE(CalculaDefinicion(d, dialogos));
    EXPECT_TRUE(dialogos.mensajes.empty());
}

TEST(DefinicionSeccion, SeccionesCalculadas) {
    pruebas::ConSeparador coma(",");
    DialogosGuion dialogos;
    // Marco h = 2, a = 2, ch = ca = 0,2: los puntos (0, 1,6), (0,2, 2), (1,8, 2), (2, 1,6).
    const auto marco = CalculaDefinicion(Definicion(3, {"2", "2", "0,2", "0,2"}), dialogos);
    ASSERT_TRUE(marco);
    EXPECT_EQ(marco->tipo, 3);
    EXPECT_EQ(marco->tama, 2);
    EXPECT_EQ(marco->yMax, 2);
    // Four corner triangles of 0.2 x 0.2 / 2 = 0.02 are removed, which leaves 3.92.
    EXPECT_NEAR(marco->Ahll, 4 - 2 * 0.2 * 0.2, 1e-12);
    // Base 1.6, four slanted sides of √(0.2² + 0.2²), two walls of 1.6 and top 1.6.
    EXPECT_NEAR(marco->phll, 1.6 + 4 * std::sqrt(0.08) + 3.2 + 1.6, 1e-12);
    EXPECT_EQ(marco->p[4], 0.2);

    // La sección sin solera se calcula con (0, 0) delante: un triángulo y un rectángulo.
    const auto anchos = CalculaDefinicion(Definicion(5, {}, {{0.5, 1}, {1, 1}}), dialogos);
    ASSERT_TRUE(anchos);
    // The inserted base point counts: heights 0, 0.5 and 1 go from slot 3 and widths 0, 1 and 1
    // from slot 23.
    EXPECT_EQ(anchos->p[2], 3);
    EXPECT_EQ(anchos->p[3], 0);
    EXPECT_EQ(anchos->p[4], 0.5);
    EXPECT_EQ(anchos->p[5], 1);
    EXPECT_EQ(anchos->p[23], 0);
    EXPECT_EQ(anchos->p[24], 1);
    EXPECT_NEAR(anchos->Ahll, 0.25 + 0.5, 1e-12);
    // Each slanted side rises 0.5 while the half width grows 0.5; then come two walls of 0.5 and
    // the top of 1. The base has no width and adds nothing.
    EXPECT_NEAR(anchos->phll, 2 * std::hypot(0.5, 0.5) + 2 * 0.5 + 1, 1e-12);
}

TEST(DefinicionSeccion, MasDeVeintePuntosSeRechazan) {
    DialogosGuion dialogos;
    std::vector<PuntoAnchos> puntos;
    // Gives 21 points, one over the limit. The first is at height 0, so no base point is inserted
    // and the excess comes from the list alone.
    for (int k = 0; k <= 20; ++k)
        puntos.push_back({0.1 * k, 1});
    EXPECT_FALSE(CalculaDefinicion(Definicion(5, {}, puntos), dialogos));
    ASSERT_EQ(dialogos.mensajes.size(), 1u);
    EXPECT_EQ(dialogos.mensajes[0].texto, MensajeMuchosPuntos);
}

TEST(DefinicionSeccion, ParametrosGuardadosDeUnaReferencia) {
    // Declared before the database so that it is destroyed after it.
    pruebas::CarpetaTemporal dir;
    auto db = AbreCatalogo(dir / "Catalogo.mdb");
    EXPECT_FALSE(LeeParametrosGuardados(*db, 999));
    // Las secciones incluidas: el marco 2 x 2 de cartelas 0,2.
    auto s = db->Prepara("SELECT Ref FROM Secciones WHERE Nombre = 'MARCO 2X2'");
    // The row must be reached before its reference can be read.
    ASSERT_TRUE(s.Paso());
    const auto p = LeeParametrosGuardados(*db, s.Real(0));
    ASSERT_TRUE(p);
    EXPECT_EQ(CajasDeParametros(3, *p), (std::vector<double>{2, 2, 0.2, 0.2}));
}

TEST(TablaDatos, SeLlenaSeLeePorAltoYAnchoYSeVacia) {
    pruebas::CarpetaTemporal dir;
    auto db = AbreCatalogo(dir / "Catalogo.mdb");
    // The rows go in unsorted, with two at height 1, so the reading has to order by height and
    // then by width.
    LlenaTablaDatos(*db, {{1, 2}, {0, 1}, {1, 1}, {0.5, 3}});
    EXPECT_EQ(LeeTablaDatos(*db), (std::vector<PuntoAnchos>{{0, 1}, {0.5, 3}, {1, 1}, {1, 2}}));
    // Una celda en blanco cuenta 0.
    db->Ejecuta("INSERT INTO Datos (Alto) VALUES (2)");
    EXPECT_EQ(LeeTablaDatos(*db).back(), (PuntoAnchos{2, 0}));
    // De una tabla grande sólo se leen las filas que hacen falta para saber que sobran.
    for (int k = 0; k < 30; ++k)
        db->Ejecuta("INSERT INTO Datos (Alto, Ancho) VALUES (" + std::to_string(k) + ", 1)");
    // The table now holds 4 + 1 + 30 = 35 rows. Reading 21 is enough to exceed the limit of 20
    // points.
    EXPECT_EQ(LeeTablaDatos(*db).size(), 21u);
    VaciaTablaDatos(*db);
    EXPECT_TRUE(LeeTablaDatos(*db).empty());
}

TEST(TextosCatalogo, NumerosPreguntaYPosicion) {
    {
        pruebas::ConSeparador coma(",");
        EXPECT_EQ(TextoDecimal(0.78539), "0,78539");
        EXPECT_EQ(TextoDecimal(2), "2");
        // Small values must survive the trip to text and back, whatever notation is used.
        EXPECT_EQ(LeeNumero(TextoDecimal(1e-5)), 1e-5);
    }
    // With no branches using the section the question stands alone; otherwise a sentence follows
    // whose verb and noun agree with the count.
    EXPECT_EQ(TextoPreguntaBorrar("C", 0), "¿Desea eliminar el registro?");
    EXPECT_EQ(TextoPreguntaBorrar("C", 1),
              "¿Desea eliminar el registro?\r\rLa sección C la usa 1 ramal del proyecto abierto.");
    EXPECT_EQ(TextoPreguntaBorrar("O", 3),
              "¿Desea eliminar el registro?\r\rLa sección O la usan 3 ramales del proyecto abierto.");
    EXPECT_EQ(TextoPosicion(5, "0,12"), "Posición:  5 ---- Valor:0,12");
}

} // namespace
} // namespace zuv
