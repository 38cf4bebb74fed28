/*
 * Checks the fixed-width text export of a pipe network, from a single header or record up to the
 * bytes of the finished file. Each test starts from the same three-pipe network, which the fixture
 * fills by hand, and changes only the data it needs. Lines are cut back into ten-byte fields to
 * compare them, and files are read whole and addressed by offset. The decimal separator is a
 * global, so the fixture saves it first and puts it back afterwards.
 */
#include <gtest/gtest.h>

#include "nucleo/base/numeros.h"
#include "nucleo/base/texto.h"
#include "nucleo/informes/exporta.h"
#include "nucleo/proyecto/ficheros.h"
#include "nucleo/proyecto/resultados.h"
#include "tests/comun/carpeta_temporal.h"

namespace zuv {
namespace {

class Exporta : public ::testing::Test {
  protected:
    void SetUp() override {
        separador_ = SeparadorDecimal;
        SeparadorDecimal = ".";
        p.DimensionaRamales(3);
        DimensionaResultados(p);
        // Pipes are numbered from 1, and pipe i runs from node i to node i + 1.
        for (std::int16_t i = 1; i <= 3; ++i) {
            p.Desde[i] = static_cast<std::int16_t>(i);
            p.Hasta[i] = static_cast<std::int16_t>(i + 1);
            p.Nombre[i] = TextoFijo("C", LongitudNombreSeccion);
        }
    }
    void TearDown() override { SeparadorDecimal = separador_; }

    std::vector<std::string> Campos(const std::string& linea) {
        std::vector<std::string> c;
        // Counts bytes and drops an incomplete tail, so text with ñ or º must go through A1252
        // first to keep the columns aligned.
        for (std::size_t i = 0; i + 10 <= linea.size(); i += 10)
            c.push_back(linea.substr(i, 10));
        return c;
    }

    Proyecto p;
    std::string separador_;
};

TEST_F(Exporta, CabeceraDe25CamposDe10) {
    const std::string c = CabeceraExportacion();
    // 25 fields of 10 make 250 characters. The UTF-8 string has more bytes than that, so the
    // length is checked in characters and again after conversion.
    EXPECT_EQ(CuentaCaracteres(c), 250u);
    EXPECT_EQ(A1252(c).size(), 250u);
    EXPECT_EQ(c.substr(0, 11), "  nº.ramal"); // ñ/º ocupan dos bytes en UTF-8
    EXPECT_EQ(A1252(c).substr(240), A1252(" GQmax.tot"));
}

TEST_F(Exporta, CamposDeUnRamal) {
    p.DimensionaRamales(12);
    DimensionaResultados(p);
    p.Desde[12] = 105;
    p.Hasta[12] = 7;
    p.Nombre[12] = TextoFijo("Circular", LongitudNombreSeccion);
    p.Tamano[12] = Valor(0.6f);
    p.Manning[12] = Valor(0.013f);
    p.Pendiente[12] = Valor(-0.25);
    p.CaudalMaxima[12] = Valor(1.23456f);
    SeparadorDecimal = ",";
    std::string l;
    ASSERT_TRUE(LineaExportacion(p, 12, l));
    const auto c = Campos(l);
    ASSERT_EQ(c.size(), 25u);
    EXPECT_EQ(c[0], "        12");
    EXPECT_EQ(c[1], "       105");
    EXPECT_EQ(c[2], "         7");
    EXPECT_EQ(c[3], "  Circular");
    EXPECT_EQ(c[4], "     0,600");
    EXPECT_EQ(c[5], "       0,0"); // vacío se lee como 0
    EXPECT_EQ(c[6], "     -0,25");
    EXPECT_EQ(c[7], "    0,0130");
    EXPECT_EQ(c[22], "    1,2346");

    // Un nombre de 12 caracteres deja sus 10 últimos; los blancos de la derecha no cuentan.
    p.Nombre[12] = TextoFijo("MARCO2X1.5ÑA", LongitudNombreSeccion);
    ASSERT_TRUE(LineaExportacion(p, 12, l));
    EXPECT_EQ(Campos(A1252(l))[3], A1252("RCO2X1.5ÑA"));
}

TEST_F(Exporta, FicheroDeUnaLineaPorRamal) {
    pruebas::CarpetaTemporal dir;
    std::string error;
    ASSERT_TRUE(EscribeExportacion(p, dir / "red.asc", error)) << error;
    std::string contenido;
    ASSERT_TRUE(LeeFicheroEntero(dir / "red.asc", contenido, error));
    // The header and three pipes give four lines, each with 250 bytes of fields plus CR and LF.
    ASSERT_EQ(contenido.size(), 4u * 252u);
    for (std::size_t i = 0; i < 4; ++i)
        EXPECT_EQ(contenido.substr(i * 252 + 250, 2), "\r\n");
    EXPECT_EQ(contenido.substr(252, 10), "         1");
    // Skips three lines and two fields to reach the end node of pipe 3, which is 3 + 1 = 4.
    EXPECT_EQ(contenido.substr(3 * 252 + 20, 10), "         4");
}

TEST_F(Exporta, UnDatoEnBlancoParaLaExportacion) {
    // A null value makes the line fail as a whole, and the output string keeps its previous
    // content.
    p.CLC[2] = Valor::Nulo();
    std::string l = "sin tocar";
    EXPECT_FALSE(LineaExportacion(p, 2, l));
    EXPECT_EQ(l, "sin tocar");

    // Las líneas ya escritas se quedan en el fichero.
    pruebas::CarpetaTemporal dir;
    std::string error;
    EXPECT_FALSE(EscribeExportacion(p, dir / "red.asc", error));
    EXPECT_FALSE(error.empty());
    std::string contenido;
    ASSERT_TRUE(LeeFicheroEntero(dir / "red.asc", contenido, error));
    // The header and pipe 1 are on disk, 504 bytes. Pipe 2 fails and pipe 3 is never reached.
    EXPECT_EQ(contenido.size(), 2u * 252u);
}

TEST_F(Exporta, CarpetaQueNoExiste) {
    pruebas::CarpetaTemporal dir;
    std::string error;
    EXPECT_FALSE(EscribeExportacion(p, dir / "no/hay/red.asc", error));
    EXPECT_NE(error.find("red.asc"), std::string::npos);
}

} // namespace
} // namespace zuv
