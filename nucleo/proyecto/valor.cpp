/*
 * Reads a typed value through its variant: Tipo() maps the active alternative to a file label, and
 * conversion, comparison and display text all branch on that label.
 */
#include "nucleo/proyecto/valor.h"

#include <bit>

#include "nucleo/base/formato.h"
#include "nucleo/base/numeros.h"

namespace zuv {

TipoValor Valor::Tipo() const {
    // The index follows the order of alternatives in the variant, not the label values: text sits
    // at index 6 but has label 8. Reordering the variant without changing these cases would
    // mislabel values.
    switch (dato_.index()) {
    case 0:
        return TipoValor::Vacio;
    case 1:
        return TipoValor::Nulo;
    case 2:
        return TipoValor::Entero;
    case 3:
        return TipoValor::Largo;
    case 4:
        return TipoValor::Simple;
    case 5:
        return TipoValor::Doble;
    default:
        return TipoValor::Texto;
    }
}

bool Valor::EsNumerico() const {
    const auto t = Tipo();
    return t == TipoValor::Entero || t == TipoValor::Largo || t == TipoValor::Simple || t == TipoValor::Doble;
}

double Valor::Numero() const {
    switch (Tipo()) {
    case TipoValor::Entero:
        return std::get<std::int16_t>(dato_);
    case TipoValor::Largo:
        return std::get<std::int32_t>(dato_);
    case TipoValor::Simple:
        return std::get<float>(dato_);
    case TipoValor::Doble:
        return std::get<double>(dato_);
    case TipoValor::Texto:
        return LeeNumero(std::get<std::string>(dato_));
    default:
        return 0.0;
    }
}

const std::string& Valor::Texto() const {
    // Throws std::bad_variant_access if the value holds no text.
    return std::get<std::string>(dato_);
}

bool Valor::operator==(const Valor& otro) const {
    // The type counts as well: a 16-bit 5 and a 32-bit 5 are different.
    if (dato_.index() != otro.dato_.index()) return false;
    switch (Tipo()) {
    case TipoValor::Simple:
        // Comparing bits also makes 0.0 and -0.0 different, which a plain float comparison would
        // call equal.
        return std::bit_cast<std::uint32_t>(ComoSimple()) == std::bit_cast<std::uint32_t>(otro.ComoSimple());
    case TipoValor::Doble:
        return std::bit_cast<std::uint64_t>(ComoDoble()) == std::bit_cast<std::uint64_t>(otro.ComoDoble());
    default:
        return dato_ == otro.dato_;
    }
}

std::string TextoRegional(const Valor& v) {
    switch (v.Tipo()) {
    case TipoValor::Entero:
        return std::to_string(v.ComoEntero());
    case TipoValor::Largo:
        return std::to_string(v.ComoLargo());
    case TipoValor::Simple:
        return TextoRegional(v.ComoSimple(), 7);
    case TipoValor::Doble:
        return TextoRegional(v.ComoDoble(), 15);
    case TipoValor::Texto:
        return v.Texto();
    default:
        return {};
    }
}

} // namespace zuv
