/*
 * Converts text between UTF-8 and Windows-1252 and measures, cuts, pads and uppercases it by
 * characters rather than bytes. Nearly everything rests on LeePuntoCodigo, which decodes one code
 * point and moves the index past it; counting, cutting and uppercasing are loops over it.
 * Conversion to 1252 copies ASCII runs whole and decodes only the rest, and the way back goes byte
 * by byte through the same table, so both directions agree. Malformed UTF-8 does not stop any of
 * them: it counts as one character, U+FFFD.
 */
#include "nucleo/base/texto.h"

#include <array>
#include <cstdint>
#include <cstring>

namespace zuv {

namespace {

// Códigos 0x80..0x9F de Windows-1252; 0 donde el código no tiene carácter.
constexpr std::array<char32_t, 32> kAltos1252 = {
    0x20AC, 0,      0x201A, 0x0192, 0x201E, 0x2026, 0x2020, 0x2021, 0x02C6, 0x2030, 0x0160,
    0x2039, 0x0152, 0,      0x017D, 0,      0,      0x2018, 0x2019, 0x201C, 0x201D, 0x2022,
    0x2013, 0x2014, 0x02DC, 0x2122, 0x0161, 0x203A, 0x0153, 0,      0x017E, 0x0178};

// Lee un punto de código UTF-8 a partir de i y avanza i; una secuencia mal formada da U+FFFD.
char32_t LeePuntoCodigo(std::string_view s, std::size_t& i) {
    // The caller must ensure i < s.size(). Every path moves i forward by at least one byte, which
    // is what makes the callers' loops end.
    const auto b0 = static_cast<unsigned char>(s[i]);
    if (b0 < 0x80) {
        ++i;
        return b0;
    }
    int extra = 0;
    char32_t cp = 0;
    // The high bits of the first byte give the length, the low ones start the value: C3 A1 gives
    // 3, then (3 << 6) | 0x21 = 0xE1, "á".
    if ((b0 & 0xE0) == 0xC0) {
        extra = 1;
        cp = b0 & 0x1F;
    } else if ((b0 & 0xF0) == 0xE0) {
        extra = 2;
        cp = b0 & 0x0F;
    } else if ((b0 & 0xF8) == 0xF0) {
        extra = 3;
        cp = b0 & 0x07;
    } else {
        ++i;
        return 0xFFFD;
    }
    for (int k = 1; k <= extra; ++k) {
        // Byte a byte: una secuencia cortada no se traga el ASCII que la sigue.
        if (i + k >= s.size()) {
            i = s.size();
            return 0xFFFD;
        }
        const auto b = static_cast<unsigned char>(s[i + k]);
        if ((b & 0xC0) != 0x80) {
            // i stays on the offending byte, which is read next as a start: C3 41 gives U+FFFD and
            // then "A".
            i += k;
            return 0xFFFD;
        }
        cp = (cp << 6) | (b & 0x3F);
    }
    i += extra + 1;
    return cp;
}

void EscribeUtf8(char32_t cp, std::string& out) {
    if (cp < 0x80) {
        out += static_cast<char>(cp);
    } else if (cp < 0x800) {
        out += static_cast<char>(0xC0 | (cp >> 6));
        out += static_cast<char>(0x80 | (cp & 0x3F));
    } else if (cp < 0x10000) {
        // For example, U+20AC is written as E2 82 AC.
        out += static_cast<char>(0xE0 | (cp >> 12));
        out += static_cast<char>(0x80 | ((cp >> 6) & 0x3F));
        out += static_cast<char>(0x80 | (cp & 0x3F));
    } else {
        out += static_cast<char>(0xF0 | (cp >> 18));
        out += static_cast<char>(0x80 | ((cp >> 12) & 0x3F));
        out += static_cast<char>(0x80 | ((cp >> 6) & 0x3F));
        out += static_cast<char>(0x80 | (cp & 0x3F));
    }
}

char CaracterDe1252(char32_t cp) {
    // ASCII and A0..FF have the same number in 1252 and in Unicode.
    if (cp < 0x80 || (cp >= 0xA0 && cp <= 0xFF)) return static_cast<char>(cp);
    // Los códigos sin carácter en 1252 vuelven tal cual (se leyeron así de un fichero).
    if (cp == 0x81 || cp == 0x8D || cp == 0x8F || cp == 0x90 || cp == 0x9D) return static_cast<char>(cp);
    // The position in the table is the code minus 0x80: U+20AC is at 0, so it becomes 0x80. Zeros
    // are gaps, not characters.
    for (std::size_t k = 0; k < kAltos1252.size(); ++k)
        if (kAltos1252[k] != 0 && kAltos1252[k] == cp) return static_cast<char>(0x80 + k);
    return '?';
}

} // namespace

namespace {

// Fin del tramo ASCII que empieza en i, mirando 8 bytes de una vez.
std::size_t FinAscii(std::string_view s, std::size_t i) {
    while (i + 8 <= s.size()) {
        std::uint64_t bloque;
        // memcpy allows reading at any alignment. The mask tests the high bit of all eight bytes,
        // so byte order does not matter.
        std::memcpy(&bloque, s.data() + i, 8);
        if (bloque & 0x8080808080808080ULL) break;
        i += 8;
    }
    // Finds the exact end inside the block that broke the loop, or walks the last bytes when fewer
    // than 8 remain.
    while (i < s.size() && static_cast<unsigned char>(s[i]) < 0x80)
        ++i;
    return i;
}

} // namespace

std::string A1252(std::string_view utf8) {
    std::string out;
    AnadeA1252(utf8, out);
    return out;
}

void AnadeA1252(std::string_view utf8, std::string& out) {
    // Enough for the whole result, since each character takes at least one byte and yields exactly
    // one. utf8 must not point into out, whose buffer may move here.
    out.reserve(out.size() + utf8.size());
    for (std::size_t i = 0; i < utf8.size();) {
        // Los tramos ASCII (casi todo un informe) pasan tal cual.
        const std::size_t j = FinAscii(utf8, i);
        if (j > i) {
            out.append(utf8.data() + i, j - i);
            i = j;
            continue;
        }
        out += CaracterDe1252(LeePuntoCodigo(utf8, i));
    }
}

char32_t PuntoCodigoDe1252(unsigned char b) {
    // A 0 in the table marks a code without a character, which falls through and returns its own
    // number.
    if (b >= 0x80 && b < 0xA0 && kAltos1252[b - 0x80] != 0) return kAltos1252[b - 0x80];
    return b;
}

std::string De1252(std::string_view cp1252) {
    std::string out;
    // The extra quarter is only an estimate: a byte can become two or three, and the text grows if
    // needed.
    out.reserve(cp1252.size() + cp1252.size() / 4);
    for (const char c : cp1252)
        EscribeUtf8(PuntoCodigoDe1252(static_cast<unsigned char>(c)), out);
    return out;
}

std::size_t CuentaCaracteres(std::string_view utf8) {
    std::size_t n = 0;
    for (std::size_t i = 0; i < utf8.size(); ++n)
        LeePuntoCodigo(utf8, i);
    return n;
}

std::string PrimerosCaracteres(std::string_view utf8, std::size_t n) {
    std::size_t i = 0;
    // Stops at the end of a shorter text, and cuts only between characters, never inside one.
    for (std::size_t k = 0; k < n && i < utf8.size(); ++k)
        LeePuntoCodigo(utf8, i);
    return std::string(utf8.substr(0, i));
}

std::string TextoFijo(std::string_view utf8, std::size_t n) {
    std::string out = PrimerosCaracteres(utf8, n);
    const std::size_t cuenta = CuentaCaracteres(out);
    // cuenta cannot exceed n, so the subtraction does not wrap. "señal" with n = 8 gets three
    // blanks and takes 9 bytes.
    out.append(n - cuenta, ' ');
    return out;
}

std::string Recorta(std::string_view texto) {
    const auto ini = texto.find_first_not_of(' ');
    // For an empty or all-blank text; without this exit, substr would throw on npos. Only spaces
    // are trimmed, not tabs.
    if (ini == std::string_view::npos) return {};
    const auto fin = texto.find_last_not_of(' ');
    return std::string(texto.substr(ini, fin - ini + 1));
}

std::string RecortaDerecha(std::string_view texto) {
    const auto fin = texto.find_last_not_of(' ');
    if (fin == std::string_view::npos) return {};
    return std::string(texto.substr(0, fin + 1));
}

std::string Mayusculas(std::string_view utf8) {
    std::string out;
    out.reserve(utf8.size());
    for (std::size_t i = 0; i < utf8.size();) {
        char32_t cp = LeePuntoCodigo(utf8, i);
        // Lower and upper case are 32 apart in ASCII and Latin-1, except for the division sign
        // (F7), which is not a letter, and ÿ (FF), whose capital is U+0178. For š, ž and œ the
        // capital is the preceding code.
        if (cp >= 'a' && cp <= 'z')
            cp -= 32;
        else if (cp >= 0xE0 && cp <= 0xFE && cp != 0xF7)
            cp -= 32;
        else if (cp == 0xFF)
            cp = 0x178;
        else if (cp == 0x161 || cp == 0x17E || cp == 0x153)
            cp -= 1;
        EscribeUtf8(cp, out);
    }
    return out;
}

} // namespace zuv
