/*
 * Checks the base model one helper at a time: the defaults of a new project, the typed Valor,
 * number parsing and range checks, rounding, regional text, the Windows-1252 conversion and the
 * file helpers. The tests are independent except for one piece of shared state, the global
 * SeparadorDecimal, which parsing and formatting both depend on. The tests that change it put "."
 * back at the end. File tests work inside their own temporary folder, and the file helpers report
 * a failure through a false result and an error string.
 */
#include <gtest/gtest.h>

#include <filesystem>

#include "nucleo/base/numeros.h"
#include "nucleo/base/texto.h"
#include "nucleo/proyecto/ficheros.h"
#include "nucleo/proyecto/proyecto.h"
#include "tests/comun/carpeta_temporal.h"

namespace zuv {
namespace {

TEST(NuevoProyectoUsual, ValoresUsualesYFicherosDeTrabajoBorrados) {
    pruebas::CarpetaTemporal carpeta;
    Proyecto p;
    // The application folder has to be set before NuevoProyectoUsual runs, because the work files
    // it deletes and the FicheroMensajes path are looked for under that folder.
    FijaDirAplicacion(p, carpeta.Ruta());
    for (const char* n : {"TMP.MEN", "TMP.TXT", "TMP.HID"}) {
        std::string e;
        // The three files must really exist first, otherwise the later check that they are gone
        // would pass without proving anything.
        ASSERT_TRUE(EscribeFicheroSeguro(carpeta / n, "x", e));
    }
    // Set to the opposite of the expected result, so that the Falso checks below show a reset and
    // not just an initial value.
    p.hKal = p.hKalTot = p.wKalOK = p.wSave = Verdadero;
    NuevoProyectoUsual(p);

    EXPECT_EQ(p.NumRamales, 0);
    EXPECT_EQ(CuentaNodos(p), 0);
    // A zero count is not enough here: an empty Valor also gives 0 from Numero(), so the type is
    // checked separately.
    EXPECT_EQ(p.NumNodos.Tipo(), TipoValor::Entero);
    EXPECT_EQ(p.hKal, Falso);
    EXPECT_EQ(p.hKalTot, Falso);
    EXPECT_EQ(p.wKalOK, Falso);
    EXPECT_EQ(p.wSave, Falso);
    for (const char* n : {"TMP.MEN", "TMP.TXT", "TMP.HID"})
        EXPECT_FALSE(ExisteFichero(carpeta / n));
    EXPECT_EQ(p.FicheroMensajes, carpeta.Ruta() + "TMP.MEN");

    // Titulo is a fixed-width field, so "no title" is 63 blanks and not an empty string.
    EXPECT_EQ(p.Titulo, std::string(63, ' '));
    EXPECT_EQ(p.K1Cortas, 3662.3f);
    EXPECT_EQ(p.K3Largas, -0.76f);
    EXPECT_EQ(p.ManningDefecto, 0.013f);
    // Comparing Valor objects also pins the stored type: the same 2500 held as a 32-bit integer
    // would not be equal.
    EXPECT_EQ(p.SuperficieMinimaDefecto, Valor(std::int16_t{2500}));
    EXPECT_EQ(p.ExponenteDefecto, Valor(-0.2));
    EXPECT_EQ(p.DuracionMaximaDefecto, Valor(std::int16_t{4320}));
    EXPECT_EQ(Recorta(p.SeccionDefecto), "C");
    EXPECT_EQ(p.SeccionDefecto.size(), 50u);
    // There are twelve flags, indices 0 to 11. With 1 and 9 switched off, 12 - 2 gives the 10
    // applicable criteria checked below.
    EXPECT_EQ(p.Aplica[1], 0);
    EXPECT_EQ(p.Aplica[9], 0);
    EXPECT_EQ(p.NumCriteriosAplicables, 10);
}

// Equality needs the same type as well as the same content, so 16-bit 3 differs from 32-bit 3 and
// empty differs from null. Code that only wants the quantity has to compare Numero().
TEST(Valor, LosTiposNoSeMezclan) {
    EXPECT_FALSE(Valor() == Valor::Nulo());
    EXPECT_FALSE(Valor(std::int16_t{3}) == Valor(std::int32_t{3}));
    EXPECT_FALSE(Valor(1.0f) == Valor(1.0));
    EXPECT_TRUE(Valor(std::string("2500")) == Valor("2500"));
    EXPECT_EQ(Valor(std::int32_t{7}).Numero(), Valor(std::int16_t{7}).Numero());
    EXPECT_EQ(Valor().Numero(), 0.0);
}

struct CasoLeeNumero {
    const char* separador;
    const char* texto;
    double esperado;
};

// LeeNumero takes the longest start of the text that forms a number and ignores the rest:
// "1.5e-2x" gives 0.015 and "3E" gives 3, as the exponent has no digits. Blanks are skipped even
// between digits, so " 1 2 " is 12. No number at all, or one too large such as "1e999", gives 0.
TEST(LeeNumero, ParteInicialQueFormaUnNumero) {
    const CasoLeeNumero casos[] = {
        {",", "2,5", 2.5},  {",", "abc", 0},    {",", "", 0},       {".", "2.5", 2.5},       {".", "2,5", 2},
        {".", " 1 2 ", 12}, {".", "-.5", -0.5}, {".", "1E3", 1000}, {".", "1.5e-2x", 0.015}, {".", "3E", 3},
        {".", "+7", 7},     {".", "1e999", 0},  {",", "1.5", 1},    {".", "--1", 0}};
    for (const auto& c : casos) {
        // The separator decides where the number stops: with "," the text "1.5" ends at the point
        // and gives 1.
        SeparadorDecimal = c.separador;
        EXPECT_DOUBLE_EQ(LeeNumero(c.texto), c.esperado) << c.texto << " con " << c.separador;
    }
    // The separator is global, so leaving "," behind would change the results of later tests in
    // the same process.
    SeparadorDecimal = ".";
}

// doble chooses the 64-bit limit instead of the 32-bit one, and factor is what the number read
// will be multiplied by before it is stored.
struct CasoCabe {
    const char* texto;
    bool doble;
    double factor;
    bool cabe;
};

// The product is what has to fit: 5e36 × 60 = 3e38 is below the 32-bit limit of about 3.4e38,
// while 6e36 × 60 = 3.6e38 is above it. Underflow and text without a number count as fitting.
// "1e999" must be refused here even though LeeNumero turns it into 0.
TEST(CabeEnReal, NumerosQueNoCabenEnSuReal) {
    const CasoCabe casos[] = {{"3.4e38", false, 1, true},
                              {"-3.4e38", false, 1, true},
                              {"3.5e38", false, 1, false},
                              {"-1e39", false, 1, false},
                              {"3.4028236e38", false, 1, false},
                              {"1e308", true, 1, true},
                              {"3.40282356e38", false, 1, true}, // se redondea al mayor real de 32 bits
                              {"1e309", true, 1, false},
                              {"1e999", false, 1, false},
                              {"1e-50", false, 1, true},
                              {"1e-999", true, 1, true},
                              {"abc", false, 1, true},
                              {"", false, 1, true},
                              {"5e36", false, 60, true},
                              {"6e36", false, 60, false},
                              {"1e307", true, 60, false},
                              {"0.000001e-400x", true, 1, true},
                              {"12345678901234567890123456789012345678901234567890", false, 1, false}};
    SeparadorDecimal = ".";
    for (const auto& c : casos)
        EXPECT_EQ(CabeEnReal(c.texto, {c.doble, c.factor}), c.cabe) << c.texto << " por " << c.factor;
    // The largest number that may be typed is the limit divided by the factor, here about 5.67e36.
    EXPECT_FLOAT_EQ(static_cast<float>(MayorDeCaja({false, 60})), 3.4028235e38f / 60);
}

TEST(Numeros, RedondeaCortaYEnteroCercanoAlPar) {
    EXPECT_DOUBLE_EQ(Redondea(1.239, 2), 1.23);
    EXPECT_DOUBLE_EQ(Redondea(-1.231, 2), -1.24);
    EXPECT_EQ(EnteroCercano(75.5), 76);
    EXPECT_EQ(EnteroCercano(50.5), 50);
    EXPECT_EQ(EnteroCercano(-2.5), -2);
}

TEST(TextoRegional, TextoDeUnValorSegunSuTipo) {
    SeparadorDecimal = ",";
    EXPECT_EQ(TextoRegional(Valor(std::int16_t{2500})), "2500");
    EXPECT_EQ(TextoRegional(Valor(std::int32_t{-70000})), "-70000");
    EXPECT_EQ(TextoRegional(Valor(-0.2)), "-0,2");
    // A 32-bit real is written with its own short digits; widened to 64 bits first, 0.1f would
    // show extra decimals.
    EXPECT_EQ(TextoRegional(Valor(0.1f)), "0,1");
    // Text passes through untouched: its point is not replaced by the regional comma.
    EXPECT_EQ(TextoRegional(Valor("3.000 m")), "3.000 m");
    EXPECT_EQ(TextoRegional(Valor()), "");
    EXPECT_EQ(TextoRegional(Valor::Nulo()), "");
    SeparadorDecimal = ".";
}

TEST(Texto, Windows1252IdaYVuelta) {
    const std::string titulo = "Saneamiento € Peñíscola";
    const std::string bytes = A1252(titulo);
    EXPECT_EQ(bytes.size(), CuentaCaracteres(titulo));
    // "Saneamiento " takes 12 characters, so the euro sign, three bytes in UTF-8, is the single
    // byte at index 12.
    EXPECT_EQ(static_cast<unsigned char>(bytes[12]), 0x80);
    EXPECT_EQ(De1252(bytes), titulo);
    EXPECT_EQ(A1252("日本"), "??");
    // The width counts characters: "ñandú" has 5 and gets two blanks, although it already takes 7
    // bytes in UTF-8.
    EXPECT_EQ(TextoFijo("ñandú", 7), "ñandú  ");
    EXPECT_EQ(TextoFijo(std::string(70, 'a'), 63), std::string(63, 'a'));
    EXPECT_EQ(Mayusculas("galería ñ"), "GALERÍA Ñ");
    // Bytes sueltos o cortados no se pierden ni rompen nada.
    EXPECT_EQ(A1252("\xC3"), "?");
}

TEST(ExisteFichero, NuncaFalla) {
    pruebas::CarpetaTemporal carpeta;
    EXPECT_FALSE(ExisteFichero(""));
    EXPECT_FALSE(ExisteFichero(carpeta / "no-existe"));
    // A folder exists on disk but is not a file, so the answer is false.
    EXPECT_FALSE(ExisteFichero(carpeta.Ruta()));
    std::string e;
    ASSERT_TRUE(EscribeFicheroSeguro(carpeta / "a", "1", e));
    EXPECT_TRUE(ExisteFichero(carpeta / "a"));
}

} // namespace
} // namespace zuv

namespace zuv {
namespace {

TEST(CopiaFichero, CopiaExactaConBloquesDeCerosYCerosAlFinal) {
    pruebas::CarpetaTemporal carpeta;
    // Datos, un hueco de ceros de varios bloques, datos y ceros al final (como el almacén de hidrogramas).
    std::string contenido = "cabecera";
    contenido.append(300000, '\0');
    contenido += "medio";
    contenido.append(70000, '\0');
    std::string e;
    ASSERT_TRUE(EscribeFicheroSeguro(carpeta / "origen", contenido, e));
    ASSERT_TRUE(CopiaFichero(carpeta / "origen", carpeta / "copia", e)) << e;
    std::string leido;
    ASSERT_TRUE(LeeFicheroEntero(carpeta / "copia", leido, e));
    EXPECT_EQ(leido, contenido);
    // No "copia.nuevo" may be left beside the destination once the copy has succeeded.
    EXPECT_FALSE(ExisteFichero(carpeta / "copia.nuevo"));
    // Un origen que no existe no toca el destino.
    EXPECT_FALSE(CopiaFichero(carpeta / "no-existe", carpeta / "copia", e));
    EXPECT_FALSE(e.empty());
    ASSERT_TRUE(LeeFicheroEntero(carpeta / "copia", leido, e));
    EXPECT_EQ(leido, contenido);
}

} // namespace
} // namespace zuv
