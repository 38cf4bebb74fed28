#include "nucleo/base/texto_numero.h"

#include "nucleo/base/formato.h"

namespace zuv {

namespace {
std::string ConSigno(const std::string& t) {
    return (!t.empty() && t[0] == '-') ? t : " " + t;
}
} // namespace

std::string TextoNumero(float valor) {
    return ConSigno(TextoGeneral(valor, 7, true));
}
std::string TextoNumero(double valor) {
    return ConSigno(TextoGeneral(valor, 15, true));
}
std::string TextoNumero(std::int16_t valor) {
    return ConSigno(std::to_string(valor));
}
std::string TextoNumero(std::int32_t valor) {
    return ConSigno(std::to_string(valor));
}

} // namespace zuv
