#include <gtest/gtest.h>

#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include "nucleo/base/escritor_1252.h"
#include "nucleo/base/texto.h"
#include "tests/comun/carpeta_temporal.h"

namespace zuv {
namespace {

std::string Lee(const std::string& ruta) {
    std::ifstream f(ruta, std::ios::binary);
    return {std::istreambuf_iterator<char>(f), std::istreambuf_iterator<char>()};
}

struct Caso {
    const char* utf8;
    const char* cp1252;
};

// Bien formados y mal formados: lo mal formado da "?" y no se lleva lo que le sigue.
const Caso kCasos[] = {
    {"Ramal 1-2\r\n", "Ramal 1-2\r\n"},
    {"Peñíscola € ½\r\n", "Pe\xF1\xEDscola \x80 \xBD\r\n"},
    {"日本 y más", "?? y m\xE1s"},
    {"\xC3", "?"},
    {"\xE2"
     "a",
     "?a"},
    {"\xE2\x82"
     "b\r\n",
     "?b\r\n"},
    {"\xF0\x9F\x98"
     "c",
     "?c"},
    {"\x80x\xC3", "?x?"},
    {"a\xC3\xB1\xC3", "a\xF1?"},
};

TEST(Texto, A1252DeBienYMalFormados) {
    for (const Caso& c : kCasos)
        EXPECT_EQ(A1252(c.utf8), c.cp1252) << c.utf8;
}

// Partido en tres trozos por cualquier sitio (también dentro de un carácter), el fichero lleva los
// mismos bytes que el texto convertido de una vez.
TEST(Escritor1252, TrozosCualesquieraDanLoMismoQueElTextoEntero) {
    pruebas::CarpetaTemporal carpeta;
    const std::string ruta = carpeta / "informe.txt";
    for (const Caso& c : kCasos) {
        // Dos veces: lo cortado al final de uno puede juntarse con el principio del otro.
        const std::string texto = std::string(c.utf8) + c.utf8;
        const std::string esperado = A1252(texto);
        for (std::size_t i = 0; i <= texto.size(); ++i)
            for (std::size_t j = i; j <= texto.size(); ++j) {
                Escritor1252 f(ruta);
                ASSERT_TRUE(f.Abierto());
                f.Escribe(std::string_view(texto).substr(0, i));
                f.Escribe(std::string_view(texto).substr(i, j - i));
                f.Escribe(std::string_view(texto).substr(j));
                ASSERT_TRUE(f.Cierra());
                ASSERT_EQ(Lee(ruta), esperado) << c.utf8 << " partido en " << i << ", " << j;
            }
    }
}

TEST(Escritor1252, UnFicheroQueNoSeEscribeSeDice) {
    pruebas::CarpetaTemporal carpeta;
    Escritor1252 sinCarpeta(carpeta / "no-existe/informe.txt");
    EXPECT_FALSE(sinCarpeta.Abierto());
    sinCarpeta.Escribe("nada");
    EXPECT_FALSE(sinCarpeta.Cierra());
    // Sin espacio: el fallo llega al vaciar lo que quedaba en memoria.
    Escritor1252 lleno("/dev/full");
    ASSERT_TRUE(lleno.Abierto());
    lleno.Escribe(std::string(1000, 'x'));
    EXPECT_FALSE(lleno.Cierra());
}

} // namespace
} // namespace zuv
