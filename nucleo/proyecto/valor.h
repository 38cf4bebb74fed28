// Valor: dato con tipo (vacío, nulo, entero de 16 o 32 bits, real de 32 o 64 bits, texto).
// El fichero de proyecto guarda el tipo con el valor, así que aquí nunca se mezclan.
#pragma once

#include <cstdint>
#include <string>
#include <variant>

namespace zuv {

// Las etiquetas son las del fichero de proyecto.
enum class TipoValor : std::int16_t {
    Vacio = 0,
    Nulo = 1,
    Entero = 2, // 16 bits
    Largo = 3,  // 32 bits
    Simple = 4, // real de 32 bits
    Doble = 5,  // real de 64 bits
    Texto = 8,
};

class Valor {
  public:
    struct VacioT {
        bool operator==(const VacioT&) const = default;
    };
    struct NuloT {
        bool operator==(const NuloT&) const = default;
    };

    Valor() = default;
    static Valor Nulo() { return Valor(NuloT{}); }
    Valor(std::int16_t v) : dato_(v) {}
    Valor(std::int32_t v) : dato_(v) {}
    Valor(float v) : dato_(v) {}
    Valor(double v) : dato_(v) {}
    Valor(std::string v) : dato_(std::move(v)) {}
    Valor(const char* v) : dato_(std::string(v)) {}

    TipoValor Tipo() const;
    bool EsVacio() const { return std::holds_alternative<VacioT>(dato_); }
    bool EsNulo() const { return std::holds_alternative<NuloT>(dato_); }
    bool EsTexto() const { return std::holds_alternative<std::string>(dato_); }
    bool EsNumerico() const; // entero o real

    // Valor numérico: vacío da 0, un texto se lee con el separador decimal regional, un nulo da 0
    // (quien lea datos de ramales mira antes EsNulo()).
    double Numero() const;
    const std::string& Texto() const; // sólo para EsTexto()

    std::int16_t ComoEntero() const { return std::get<std::int16_t>(dato_); }
    std::int32_t ComoLargo() const { return std::get<std::int32_t>(dato_); }
    float ComoSimple() const { return std::get<float>(dato_); }
    double ComoDoble() const { return std::get<double>(dato_); }

    // Igualdad exacta: mismo tipo y mismos bits (un NaN guardado es igual a sí mismo).
    bool operator==(const Valor& otro) const;

  private:
    explicit Valor(NuloT n) : dato_(n) {}
    std::variant<VacioT, NuloT, std::int16_t, std::int32_t, float, double, std::string> dato_;
};

// Texto de un Valor en una caja: un número con SeparadorDecimal (7 cifras si es de 32 bits, 15 si es
// de 64), un texto tal cual, vacío si está vacío o es nulo.
std::string TextoRegional(const Valor& v);

} // namespace zuv
