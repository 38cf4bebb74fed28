/*
 * Converts between typed values and a packed little-endian byte sequence. The reader moves a
 * position over a view it does not own, checking the remaining length before each read, while the
 * writer appends to its own string. Both sides must use the same order and widths, since plain
 * numbers carry no marker; only a Valor is preceded by a 16-bit tag that tells the reader what
 * follows.
 */
#include "nucleo/proyecto/binario.h"

#include <bit>
#include <cstring>
#include <type_traits>

#include "nucleo/base/texto.h"

namespace zuv {

namespace {

// Entero sin signo del mismo tamaño que T, para los bits de enteros y reales.
template <typename T>
using Bits = std::conditional_t<sizeof(T) == 2, std::uint16_t,
                                std::conditional_t<sizeof(T) == 4, std::uint32_t, std::uint64_t>>;

// Builds the number from its bytes, so the result does not depend on the machine's byte order: 34
// 12 in hexadecimal gives 0x1234, or 4660. Going through unsigned char stops bytes from 0x80
// upwards from being sign-extended over the higher bits.
template <typename T> T LeeLittleEndian(const char* p) {
    Bits<T> u = 0;
    for (std::size_t k = 0; k < sizeof(T); ++k)
        u = static_cast<Bits<T>>(u | static_cast<Bits<T>>(static_cast<unsigned char>(p[k])) << (8 * k));
    return std::bit_cast<T>(u);
}

// Reverse of LeeLittleEndian, lowest byte first: a 16-bit -2 has the bits 0xFFFE and is written as
// FE FF.
template <typename T> void EscribeLittleEndian(std::string& out, T v) {
    const auto u = std::bit_cast<Bits<T>>(v);
    for (std::size_t k = 0; k < sizeof(T); ++k)
        out += static_cast<char>((u >> (8 * k)) & 0xFF);
}

} // namespace

// Compares with what is left instead of adding n to the position, a sum that could overflow. The
// position never passes the end, so Quedan cannot wrap around.
void LectorBinario::Exige(std::size_t n) const {
    if (n > Quedan())
        throw ErrorLectura("El archivo termina antes de lo esperado (posición " + std::to_string(pos_) +
                           ").");
}

// Dividing rounds down to whole records: with 10 bytes left and records of 4, two are accepted and
// three are rejected. Passing only means the minimum size fits, so the individual reads still
// check their own lengths.
void LectorBinario::ExigeRegistros(std::int64_t cuenta, std::size_t tamano, const char* que) const {
    // Must come first: with a tamano of 0 the next check is skipped, and a negative count would
    // get through.
    if (cuenta < 0)
        throw ErrorLectura(std::string("Número de ") + que + " negativo (" + std::to_string(cuenta) + ").");
    // Sin multiplicar: cuenta * tamano podría desbordar.
    if (tamano != 0 && static_cast<std::uint64_t>(cuenta) > Quedan() / tamano)
        throw ErrorLectura(std::string("El número de ") + que + " (" + std::to_string(cuenta) +
                           ") no cabe en el resto del archivo (posición " + std::to_string(pos_) + ").");
}

// The check throws before the position moves, so a failed read leaves the reader where it was. The
// other fixed-width reads work the same way.
std::int16_t LectorBinario::Entero16() {
    Exige(2);
    const auto v = LeeLittleEndian<std::int16_t>(datos_.data() + pos_);
    pos_ += 2;
    return v;
}

std::uint16_t LectorBinario::Natural16() {
    Exige(2);
    const auto v = LeeLittleEndian<std::uint16_t>(datos_.data() + pos_);
    pos_ += 2;
    return v;
}

std::int32_t LectorBinario::Entero32() {
    Exige(4);
    const auto v = LeeLittleEndian<std::int32_t>(datos_.data() + pos_);
    pos_ += 4;
    return v;
}

float LectorBinario::Real32() {
    Exige(4);
    const auto v = LeeLittleEndian<float>(datos_.data() + pos_);
    pos_ += 4;
    return v;
}

double LectorBinario::Real64() {
    Exige(8);
    const auto v = LeeLittleEndian<double>(datos_.data() + pos_);
    pos_ += 8;
    return v;
}

// Returns a view into the original buffer, valid only while that buffer lives.
std::string_view LectorBinario::Bytes(std::size_t n) {
    Exige(n);
    const auto v = datos_.substr(pos_, n);
    pos_ += n;
    return v;
}

std::string LectorBinario::TextoFijo(std::size_t n) {
    return De1252(Bytes(n));
}

Valor LectorBinario::LeeValor() {
    // Kept so that the error for an unknown tag gives the position of the tag itself, not the one
    // after it.
    const std::size_t inicio = pos_;
    const std::int16_t etiqueta = Entero16();
    switch (static_cast<TipoValor>(etiqueta)) {
    case TipoValor::Vacio:
        return Valor();
    case TipoValor::Nulo:
        return Valor::Nulo();
    case TipoValor::Entero:
        return Valor(Entero16());
    case TipoValor::Largo:
        return Valor(Entero32());
    case TipoValor::Simple:
        return Valor(Real32());
    case TipoValor::Doble:
        return Valor(Real64());
    case TipoValor::Texto: {
        // The length is unsigned: 40000 read as a signed 16-bit number would come out as -25536.
        const std::size_t longitud = Natural16();
        return Valor(De1252(Bytes(longitud)));
    }
    }
    throw ErrorLectura("Tipo de dato desconocido (" + std::to_string(etiqueta) + ") en la posición " +
                       std::to_string(inicio) + ".");
}

void EscritorBinario::Entero16(std::int16_t v) {
    EscribeLittleEndian(datos_, v);
}
void EscritorBinario::Natural16(std::uint16_t v) {
    EscribeLittleEndian(datos_, v);
}
void EscritorBinario::Entero32(std::int32_t v) {
    EscribeLittleEndian(datos_, v);
}
void EscritorBinario::Real32(float v) {
    EscribeLittleEndian(datos_, v);
}
void EscritorBinario::Real64(double v) {
    EscribeLittleEndian(datos_, v);
}

void EscritorBinario::TextoFijo(std::string_view utf8, std::size_t n) {
    // The zuv:: prefix is needed because this method hides the free function of the same name.
    std::string bytes = A1252(zuv::TextoFijo(utf8, n));
    // Un carácter por byte en 1252: la longitud ya es n; se asegura por si el UTF-8 venía roto.
    bytes.resize(n, ' ');
    datos_ += bytes;
}

// Writes the layout LeeValor expects: the tag, then the data for that type. Empty and null values
// are the tag alone, two bytes. If a text is too long, the tag is already in the buffer when the
// exception is thrown, so that output must be discarded.
void EscritorBinario::EscribeValor(const Valor& v) {
    Entero16(static_cast<std::int16_t>(v.Tipo()));
    switch (v.Tipo()) {
    case TipoValor::Vacio:
    case TipoValor::Nulo:
        break;
    case TipoValor::Entero:
        Entero16(v.ComoEntero());
        break;
    case TipoValor::Largo:
        Entero32(v.ComoLargo());
        break;
    case TipoValor::Simple:
        Real32(v.ComoSimple());
        break;
    case TipoValor::Doble:
        Real64(v.ComoDoble());
        break;
    case TipoValor::Texto: {
        // The limit applies to the converted bytes, which are what the length field counts: "ñ"
        // takes two bytes in UTF-8 but one here.
        const std::string bytes = A1252(v.Texto());
        // Cortarlo callaría una pérdida de datos: mejor no guardar y decirlo.
        if (bytes.size() > LongitudMaximaTextoValor)
            throw ErrorEscritura("Un texto de los datos tiene " + std::to_string(bytes.size()) +
                                 " caracteres; el máximo es 65535.");
        Natural16(static_cast<std::uint16_t>(bytes.size()));
        datos_ += bytes;
        break;
    }
    }
}

} // namespace zuv
