#include "nucleo/base/escritor_1252.h"

#include "nucleo/base/texto.h"

namespace zuv {

namespace {

// Un byte ASCII nunca forma parte de una secuencia de varios bytes: convertir hasta él y seguir
// después da lo mismo que convertir el texto entero.
std::size_t TrasUltimoAscii(std::string_view s) {
    for (std::size_t i = s.size(); i > 0; --i)
        if (static_cast<unsigned char>(s[i - 1]) < 0x80) return i;
    return 0;
}

} // namespace

Escritor1252::Escritor1252(const std::string& ruta) : f_(std::fopen(ruta.c_str(), "wb")) {}

Escritor1252::~Escritor1252() {
    if (f_) std::fclose(f_);
}

void Escritor1252::Escribe(std::string_view utf8) {
    if (!f_ || utf8.empty()) return;
    std::string junto;
    if (!pendiente_.empty()) {
        junto = std::move(pendiente_);
        junto.append(utf8);
        utf8 = junto;
    }
    const std::size_t corte = TrasUltimoAscii(utf8);
    convertido_.clear();
    AnadeA1252(utf8.substr(0, corte), convertido_);
    pendiente_.assign(utf8.substr(corte));
    if (std::fwrite(convertido_.data(), 1, convertido_.size(), f_) != convertido_.size()) bien_ = false;
}

bool Escritor1252::Cierra() {
    if (!f_) return false;
    convertido_.clear();
    AnadeA1252(pendiente_, convertido_);
    pendiente_.clear();
    if (std::fwrite(convertido_.data(), 1, convertido_.size(), f_) != convertido_.size()) bien_ = false;
    if (std::fclose(f_) != 0) bien_ = false;
    f_ = nullptr;
    return bien_;
}

} // namespace zuv
