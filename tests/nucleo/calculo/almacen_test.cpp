/*
 * Compares AlmacenHidrogramas, which keeps two hydrographs per branch in slots 0 and 1, with
 * FicheroLiteral, a plain model that places every value at its final position in a byte string.
 * The random tests send the same operations to both and require equal bytes once the store is
 * closed. The last one also keeps the expected content of each slot, to check reading while the
 * store is still open. Seeds are fixed, so a failing case number can be repeated.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <bit>
#include <cstring>
#include <random>

#include "nucleo/calculo/hidrogramas.h"
#include "tests/nucleo/calculo/ayuda_calculo.h"

namespace zuv {
namespace {

using pruebas::CarpetaTemporal;
using pruebas::Contenido;

// Forma literal: cada punto se escribe en su registro de 4 bytes en el momento de guardarlo.
struct FicheroLiteral {
    std::string bytes;
    std::vector<std::int16_t> puntos;
    // Every slot reserves room for this many points, however few its branch has; otherwise the
    // position of a branch would depend on those before it.
    std::int16_t maxPuntos;

    // Records count from 1, so record 3 starts at byte 8. The string grows with zeros just as far
    // as the furthest write, which makes the file length depend on which slots were written. Bytes
    // go lowest first, whatever the order of the machine.
    void Registro(std::uint64_t r, float v) {
        const std::uint64_t pos = 4 * (r - 1);
        if (bytes.size() < pos + 4) bytes.resize(pos + 4, '\0');
        const std::uint32_t b = std::bit_cast<std::uint32_t>(v);
        for (int k = 0; k < 4; ++k)
            bytes[pos + static_cast<std::uint64_t>(k)] = static_cast<char>(b >> (8 * k));
    }
    // A branch takes 4 * maxPuntos records: two slots of maxPuntos pairs, time then flow. With
    // maxPuntos 12, slot 1 of branch 2 has base 48 + 24 = 72, so its first time is record 73, at
    // byte 288, and its flow record 74. Element 0 of t and q is never stored.
    void Guarda(int ramal, int hueco, const std::vector<float>& t, const std::vector<float>& q) {
        const std::uint64_t base =
            static_cast<std::uint64_t>(ramal - 1) * 4 * static_cast<std::uint64_t>(maxPuntos) +
            (hueco == 1 ? 2 * static_cast<std::uint64_t>(maxPuntos) : 0);
        for (int i = 1; i <= puntos[static_cast<std::size_t>(ramal)]; ++i) {
            Registro(base + 2 * static_cast<std::uint64_t>(i) - 1, t[static_cast<std::size_t>(i)]);
            Registro(base + 2 * static_cast<std::uint64_t>(i), q[static_cast<std::size_t>(i)]);
        }
    }
};

TEST(AlmacenHidrogramas, HuecosSeparadosYLecturaExacta) {
    CarpetaTemporal c;
    AlmacenHidrogramas a;
    const std::vector<std::int16_t> puntos = {0, 4, 12, 4};
    ASSERT_TRUE(a.Abre(c / "TMP.HID", puntos, 12));
    // Five elements for the four points of branch 1: element 0 is part of the vector but is not a
    // point.
    const std::vector<float> t = {0, 0, 1.5f, 2.25f, 3}, q = {0, 0, 0.1f, 0.1f, 0};
    const std::vector<float> t2 = {0, 0, 1, 2, 4}, q2 = {0, 0, 7, 8, 0};
    a.Guarda(1, 1, t, q);
    // Slot 0 is written after slot 1 and both are read back, so a write that spilled into the
    // other slot would show.
    a.Guarda(1, 0, t2, q2);
    std::vector<float> lt, lq;
    a.Lee(1, 1, lt, lq);
    EXPECT_EQ(lt, t);
    EXPECT_EQ(lq, q);
    a.Lee(1, 0, lt, lq);
    EXPECT_EQ(lt, t2);
    // Un hueco sin escribir se lee a cero, con el elemento 0.
    a.Lee(3, 1, lt, lq);
    EXPECT_EQ(lt, std::vector<float>(5, 0.0f));
    ASSERT_TRUE(a.Cierra());
    EXPECT_FALSE(a.Abierto());
}

TEST(AlmacenHidrogramas, SinEscriturasQuedaElFicheroVacio) {
    CarpetaTemporal c;
    {
        std::FILE* f = std::fopen((c / "TMP.HID").c_str(), "wb");
        std::fputs("contenido anterior", f);
        std::fclose(f);
    }
    AlmacenHidrogramas a;
    ASSERT_TRUE(a.Abre(c / "TMP.HID", {0, 4}, 4));
    EXPECT_TRUE(a.Abierto());
    // Contenido also returns an empty text for a file that does not exist, so existence is checked
    // separately.
    EXPECT_TRUE(std::filesystem::exists(c / "TMP.HID"));
    ASSERT_TRUE(a.Cierra());
    EXPECT_EQ(Contenido(c / "TMP.HID"), "");
}

TEST(AlmacenHidrogramas, MismosBytesQueEscribiendoRegistroARegistro) {
    std::mt19937 azar(99);
    for (int caso = 0; caso < 200; ++caso) {
        CarpetaTemporal c;
        const int n = std::uniform_int_distribution<int>(1, 12)(azar);
        std::vector<std::int16_t> puntos(static_cast<std::size_t>(n) + 1, 0);
        std::int16_t maximo = 4;
        for (int b = 1; b <= n; ++b) {
            // Point counts are multiples of 4, from 4 to 24; that is why the maximum can start at
            // 4.
            puntos[static_cast<std::size_t>(b)] =
                static_cast<std::int16_t>(4 * std::uniform_int_distribution<int>(1, 6)(azar));
            maximo = std::max(maximo, puntos[static_cast<std::size_t>(b)]);
        }
        FicheroLiteral literal{"", puntos, maximo};
        AlmacenHidrogramas a;
        ASSERT_TRUE(a.Abre(c / "TMP.HID", puntos, maximo));
        // Escrituras al azar, repetidas sobre los mismos huecos, alguno sin escribir nunca.
        const int escrituras = std::uniform_int_distribution<int>(0, 3 * n)(azar);
        for (int w = 0; w < escrituras; ++w) {
            const int b = std::uniform_int_distribution<int>(1, n)(azar);
            const int h = std::uniform_int_distribution<int>(0, 1)(azar);
            std::vector<float> t(static_cast<std::size_t>(puntos[static_cast<std::size_t>(b)]) + 1, 0.0f),
                q = t;
            for (std::size_t i = 1; i < t.size(); ++i) {
                t[i] = std::uniform_real_distribution<float>(0, 100)(azar);
                q[i] = std::uniform_real_distribution<float>(-1, 1)(azar);
            }
            a.Guarda(static_cast<std::int16_t>(b), h, t, q);
            literal.Guarda(b, h, t, q);
        }
        // Closing comes before the comparison so that it is made against the finished file.
        ASSERT_TRUE(a.Cierra());
        ASSERT_EQ(Contenido(c / "TMP.HID"), literal.bytes) << caso;
    }
}

TEST(AlmacenHidrogramas, EscrituraEnSuSitioComoGuardar) {
    // Escrituras en su sitio confirmadas, abandonadas (el hueco conserva lo que tenía) y el peor
    // igualado al actual, frente a guardar copias punto a punto.
    std::mt19937 azar(5);
    for (int caso = 0; caso < 200; ++caso) {
        CarpetaTemporal c;
        const int n = std::uniform_int_distribution<int>(1, 6)(azar);
        std::vector<std::int16_t> puntos(static_cast<std::size_t>(n) + 1, 0);
        for (int b = 1; b <= n; ++b)
            puntos[static_cast<std::size_t>(b)] =
                static_cast<std::int16_t>(4 * std::uniform_int_distribution<int>(1, 4)(azar));
        const std::int16_t maximo = *std::max_element(puntos.begin(), puntos.end());
        FicheroLiteral literal{"", puntos, maximo};
        // Lo que debe leerse de cada hueco.
        std::vector<std::array<std::pair<std::vector<float>, std::vector<float>>, 2>> huecos(puntos.size());
        // A slot nobody has written must read as zeros with its full length, so the expected
        // content starts that way.
        for (int b = 1; b <= n; ++b)
            for (auto& h : huecos[static_cast<std::size_t>(b)])
                h = {std::vector<float>(static_cast<std::size_t>(puntos[static_cast<std::size_t>(b)]) + 1,
                                        0.0f),
                     std::vector<float>(static_cast<std::size_t>(puntos[static_cast<std::size_t>(b)]) + 1,
                                        0.0f)};
        std::vector<bool> actual(puntos.size(), false); // hueco 0 escrito
        AlmacenHidrogramas a;
        ASSERT_TRUE(a.Abre(c / "TMP.HID", puntos, maximo));
        for (int w = 0; w < 6 * n; ++w) {
            const auto b = static_cast<std::int16_t>(std::uniform_int_distribution<int>(1, n)(azar));
            const auto k = static_cast<std::size_t>(b);
            // 0 and 1 confirm into the slot of that number, 2 abandons the write and 3 copies slot
            // 0 onto slot 1.
            const int accion = std::uniform_int_distribution<int>(0, 3)(azar);
            if (accion == 3) {
                // Como en el cálculo: sólo tras escribir el hueco 0.
                if (!actual[k]) continue;
                a.IgualaPeorAlActual(b);
                huecos[k][1] = huecos[k][0];
                // The model has no shared slots, so equalising is a second full write of the same
                // points at the position of slot 1.
                literal.Guarda(b, 1, huecos[k][0].first, huecos[k][0].second);
                continue;
            }
            const AlmacenHidrogramas::Sitio s = a.Prepara(b);
            std::vector<float> t(static_cast<std::size_t>(puntos[k]) + 1, 0.0f), q = t;
            for (std::size_t i = 1; i < t.size(); ++i) {
                // The same number goes to the store's own memory and to the copy that feeds the
                // model.
                s.t[i] = t[i] = std::uniform_real_distribution<float>(0, 100)(azar);
                s.q[i] = q[i] = std::uniform_real_distribution<float>(-1, 1)(azar);
            }
            // Neither the expected slots nor the model change here: what was written through s
            // must not show up in later reads or in the file.
            if (accion == 2) continue; // sin confirmar
            a.Confirma(b, accion);
            if (accion == 0) actual[k] = true;
            huecos[k][static_cast<std::size_t>(accion)] = {t, q};
            literal.Guarda(b, accion, t, q);
        }
        // Los bloques que no son de ningún hueco se pueden soltar sin cambiar nada.
        if (caso % 2 == 0) a.LiberaSobrantes();
        for (int b = 1; b <= n; ++b) {
            for (int h = 0; h < 2; ++h) {
                std::vector<float> t, q;
                a.Lee(static_cast<std::int16_t>(b), h, t, q);
                ASSERT_EQ(t, huecos[static_cast<std::size_t>(b)][static_cast<std::size_t>(h)].first) << caso;
                ASSERT_EQ(q, huecos[static_cast<std::size_t>(b)][static_cast<std::size_t>(h)].second) << caso;
            }
        }
        ASSERT_TRUE(a.Cierra());
        ASSERT_EQ(Contenido(c / "TMP.HID"), literal.bytes) << caso;
    }
}

} // namespace
} // namespace zuv
