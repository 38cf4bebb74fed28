/*
 * Checks the printed catalogue listing at three levels: the whole file byte by byte, the lines
 * built from rows held in memory, and the errors for paths that cannot be used. The file tests go
 * through a database in a temporary folder, while the line test needs none. Number formatting
 * depends on the global SeparadorDecimal, which the fixture restores after each test.
 */
#include <gtest/gtest.h>

#include "nucleo/base/numeros.h"
#include "nucleo/base/texto.h"
#include "nucleo/catalogo/catalogo.h"
#include "nucleo/catalogo/listado.h"
#include "nucleo/proyecto/ficheros.h"
#include "tests/comun/carpeta_temporal.h"
#include "tests/comun/dialogos_guion.h"

namespace zuv {
namespace {

using pruebas::CarpetaTemporal;

class Listado : public ::testing::Test {
  protected:
    // Runs even when an ASSERT ends the test early, so the comma set by one test cannot reach the
    // next, which expects -0.000 with a point.
    void TearDown() override { SeparadorDecimal = "."; }
    CarpetaTemporal dir_;
};

// El listado del catálogo con el que nace el programa, revisado a mano.
TEST_F(Listado, CatalogoIncluido) {
    const std::string base = dir_ / "Catalogo.mdb";
    const std::string fichero = dir_ / "TMPCAT.TXT";
    std::string error;
    SeparadorDecimal = ",";
    // The database does not exist yet, so this call also creates it, with the included sections
    // that the listing shows.
    ASSERT_EQ(ListadoCatalogoLineaOrdenes(fichero, base, error), ResultadoListado::Escrito) << error;
    std::string contenido;
    ASSERT_TRUE(LeeFicheroEntero(fichero, contenido, error));
    // Accented letters are single Latin-1 bytes and lines end in CRLF. The literals are split
    // after some escapes because a hex escape takes in every hex digit that follows: \xED and the
    // next a would merge.
    const std::string esperado =
        "\r\n"
        "                               CATALOGO DE SECCIONES\r\n"
        "                              =======================\r\n"
        "\r\n"
        "      Nombre      Descripci\xF3"
        "n    Calado    Calado      Area  Per\xED"
        "metro    Radio\r\n"
        "                                   M\xE1"
        "x.    Q.M\xE1"
        "x.\r\n"
        "------------ ---------------- --------- --------- --------- ---------- --------\r\n"
        "           C         Circular     1,000     0,940     0,785      3,142    0,250\r\n"
        "           O   Ovoide 1,5 x 1     1,500     1,425     1,149      3,965    0,290\r\n"
        "   MARCO 2X2    Marco 2 x 2 m     2,000     1,980     3,920      7,531    0,520\r\n"
        "   MARCO 3X2    Marco 3 x 2 m     2,000     1,980     5,820      9,297    0,626\r\n"
        "   MARCO 2X1    Marco 2 x 1 m     1,000     0,990     1,955      5,649    0,346\r\n"
        "     GALERIA Galer\xED"
        "a con cuna     3,000     2,880     4,463      8,712    0,512\r\n"
        " CAUCE DOBLE  Cauce compuesto     1,500     1,485     2,370      6,814    0,348\r\n";
    EXPECT_EQ(contenido, esperado);
}

TEST_F(Listado, LineasDe79CaracteresConTextosLargosYVacios) {
    std::vector<FilaCatalogo> filas(3);
    filas[0].Nombre = "  NOMBRE MUY LARGO DE SECCIÓN  ";
    filas[0].Descripcion = "Descripción bastante más larga que diecisiete";
    filas[0].CaladoMaximo = 12345.6789;
    filas[1].Nombre = "X";
    filas[1].Descripcion = ""; // sin descripción: blancos
    filas[1].Radio = -0.0004;
    filas[2].Nombre = "Ñ";
    filas[2].Descripcion = "línea\r\npartida";
    const auto lineas = LineasListadoCatalogo(filas);
    // Seven heading lines, 0 to 6, plus one for each of the three rows. The columns add up to 12 +
    // 16 + 9 + 9 + 9 + 10 + 8 = 73, and six separators make 79.
    ASSERT_EQ(lineas.size(), 10u);
    for (std::size_t i = 7; i < lineas.size(); ++i)
        EXPECT_EQ(CuentaCaracteres(lineas[i]), 79u) << lineas[i];
    EXPECT_EQ(CuentaCaracteres(lineas[4]), 79u);
    EXPECT_EQ(CuentaCaracteres(lineas[6]), 79u);
    // Cortados por la izquierda.
    EXPECT_EQ(PrimerosCaracteres(lineas[7], 29), "O DE SECCIÓNga que diecisiete");
    // The name is right-aligned in 12 characters; the empty description leaves its separator and
    // 16 blanks, 17 in all.
    EXPECT_EQ(PrimerosCaracteres(lineas[8], 29), std::string(11, ' ') + "X" + std::string(17, ' '));
    // substr counts bytes, which matches columns here because this line is pure ASCII. The sign
    // survives rounding to three decimals.
    EXPECT_EQ(lineas[8].substr(70), "   -0.000");
    // CR and LF each turn into a blank, so the text has 14 characters and gets three blanks in
    // front.
    EXPECT_EQ(PrimerosCaracteres(lineas[9], 29), std::string(11, ' ') + "Ñ" + "   línea  partida");
}

TEST_F(Listado, FicheroQueNoSePuedeEscribirONombreDeBaseInvalido) {
    auto db = AbreCatalogo(dir_ / "Catalogo.mdb");
    std::string error;
    const std::string imposible = dir_ / "no/existe/TMPCAT.TXT";
    EXPECT_FALSE(EscribeListadoCatalogo(*db, imposible, error));
    EXPECT_NE(error.find(imposible), std::string::npos) << error;
    // Cleared so that the next check cannot pass on the previous message.
    error.clear();
    const std::string base = dir_ / "no/existe/Catalogo.mdb";
    EXPECT_EQ(ListadoCatalogoLineaOrdenes(dir_ / "TMPCAT.TXT", base, error),
              ResultadoListado::CatalogoIlegible);
    EXPECT_NE(error.find(base), std::string::npos) << error;
    EXPECT_FALSE(ExisteFichero(dir_ / "TMPCAT.TXT"));
}

} // namespace
} // namespace zuv
