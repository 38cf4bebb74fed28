// Lectura y escritura de los datos binarios del fichero de proyecto sobre un búfer en memoria:
// enteros y reales little-endian sin relleno, textos fijos en Windows-1252 y Valor con su etiqueta.
//
// El lector trata el fichero como entrada ajena: toda cuenta o longitud se compara con los bytes
// que quedan antes de reservar memoria o de leer.
#pragma once

#include <cstddef>
#include <cstdint>
#include <stdexcept>
#include <string>
#include <string_view>

#include "nucleo/proyecto/valor.h"

namespace zuv {

// Los datos no se pueden leer: fin prematuro, etiqueta desconocida, cuenta imposible...
class ErrorLectura : public std::runtime_error {
  public:
    using std::runtime_error::runtime_error;
};

// Un dato no se puede escribir en el formato (un texto demasiado largo).
class ErrorEscritura : public std::runtime_error {
  public:
    using std::runtime_error::runtime_error;
};

// Tamaño mínimo en el fichero de un Valor (la etiqueta sola).
constexpr std::size_t BytesMinimosValor = 2;
// Longitud máxima de un texto de un Valor: la guarda un entero de 16 bits sin signo.
constexpr std::size_t LongitudMaximaTextoValor = 65535;

class LectorBinario {
  public:
    explicit LectorBinario(std::string_view datos) : datos_(datos) {}

    std::size_t Posicion() const { return pos_; }
    std::size_t Quedan() const { return datos_.size() - pos_; }
    bool Acabado() const { return pos_ == datos_.size(); }

    // Lanza ErrorLectura si no quedan n bytes.
    void Exige(std::size_t n) const;
    // Lanza ErrorLectura si `cuenta` registros de al menos `tamano` bytes no caben en lo que queda.
    void ExigeRegistros(std::int64_t cuenta, std::size_t tamano, const char* que) const;

    std::int16_t Entero16();
    std::uint16_t Natural16();
    std::int32_t Entero32();
    float Real32();
    double Real64();
    // n bytes tal cual.
    std::string_view Bytes(std::size_t n);
    // Texto fijo de n bytes Windows-1252, devuelto en UTF-8 (n caracteres).
    std::string TextoFijo(std::size_t n);
    // Valor con su etiqueta; una etiqueta desconocida es un error.
    Valor LeeValor();

  private:
    std::string_view datos_;
    std::size_t pos_ = 0;
};

class EscritorBinario {
  public:
    void Entero16(std::int16_t v);
    void Natural16(std::uint16_t v);
    void Entero32(std::int32_t v);
    void Real32(float v);
    void Real64(double v);
    // Texto UTF-8 como texto fijo de n caracteres: exactamente n bytes Windows-1252.
    void TextoFijo(std::string_view utf8, std::size_t n);
    // Valor con su etiqueta; un texto de más de 65535 bytes lanza ErrorEscritura.
    void EscribeValor(const Valor& v);

    const std::string& Datos() const { return datos_; }
    std::string Suelta() { return std::move(datos_); }
    void Reserva(std::size_t n) { datos_.reserve(n); }

  private:
    std::string datos_;
};

} // namespace zuv
