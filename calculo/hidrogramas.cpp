#include "calculo/hidrogramas.h"

#include <bit>
#include <cstdio>
#include <filesystem>

namespace zuv {

AlmacenHidrogramas::~AlmacenHidrogramas() { Cierra(); }

bool AlmacenHidrogramas::Abre(const std::string& ruta, const std::vector<std::int16_t>& puntos,
                              std::int16_t maxPuntos) {
    Cierra();
    std::error_code ec;
    std::filesystem::remove(ruta, ec);
    ruta_ = ruta;
    puntos_ = puntos;
    maxPuntos_ = maxPuntos;
    huecos_.assign(puntos_.size(), {});
    f_ = std::fopen(ruta.c_str(), "wb");
    return f_ != nullptr;
}

bool AlmacenHidrogramas::Abierto() const { return f_ != nullptr; }

AlmacenHidrogramas::Hueco& AlmacenHidrogramas::HuecoDe(std::int16_t ramal, int hueco) {
    Hueco& h = huecos_.at(static_cast<std::size_t>(ramal))[hueco == 1 ? 1 : 0];
    if (h.t.empty()) {
        const std::size_t n = static_cast<std::size_t>(puntos_[static_cast<std::size_t>(ramal)]) + 1;
        h.t.assign(n, 0.0f);
        h.q.assign(n, 0.0f);
    }
    return h;
}

void AlmacenHidrogramas::Guarda(std::int16_t ramal, int hueco, const std::vector<float>& t,
                                const std::vector<float>& q) {
    Hueco& h = HuecoDe(ramal, hueco);
    const std::size_t n = h.t.size();
    for (std::size_t i = 1; i < n; ++i) {
        h.t[i] = i < t.size() ? t[i] : 0.0f;
        h.q[i] = i < q.size() ? q[i] : 0.0f;
    }
    h.escrito = true;
}

void AlmacenHidrogramas::Lee(std::int16_t ramal, int hueco, std::vector<float>& t, std::vector<float>& q) {
    const Hueco& h = HuecoDe(ramal, hueco);
    t = h.t;
    q = h.q;
}

std::span<const float> AlmacenHidrogramas::Tiempos(std::int16_t ramal, int hueco) { return HuecoDe(ramal, hueco).t; }

std::span<const float> AlmacenHidrogramas::Caudales(std::int16_t ramal, int hueco) { return HuecoDe(ramal, hueco).q; }

bool AlmacenHidrogramas::EscribeFichero() {
    // Bloques en orden de posición; el salto sobre lo no escrito deja un hueco que se lee como ceros.
    const std::uint64_t registrosRamal = 4ULL * static_cast<std::uint64_t>(maxPuntos_);
    std::vector<unsigned char> bloque;
    for (std::size_t b = 1; b < huecos_.size(); ++b) {
        for (int s = 0; s < 2; ++s) {
            const Hueco& h = huecos_[b][static_cast<std::size_t>(s)];
            if (!h.escrito) continue;
            const std::uint64_t base = (b - 1) * registrosRamal + (s == 1 ? 2ULL * static_cast<std::uint64_t>(maxPuntos_) : 0);
            const std::size_t n = h.t.size() - 1;
            bloque.resize(8 * n);
            for (std::size_t i = 1; i <= n; ++i) {
                const std::uint32_t bt = std::bit_cast<std::uint32_t>(h.t[i]);
                const std::uint32_t bq = std::bit_cast<std::uint32_t>(h.q[i]);
                for (int k = 0; k < 4; ++k) {
                    bloque[8 * (i - 1) + static_cast<std::size_t>(k)] = static_cast<unsigned char>(bt >> (8 * k));
                    bloque[8 * (i - 1) + 4 + static_cast<std::size_t>(k)] = static_cast<unsigned char>(bq >> (8 * k));
                }
            }
            if (fseeko(f_, static_cast<off_t>(4 * base), SEEK_SET) != 0) return false;
            if (std::fwrite(bloque.data(), 1, bloque.size(), f_) != bloque.size()) return false;
        }
    }
    return true;
}

bool AlmacenHidrogramas::Cierra() {
    if (!f_) return true;
    bool bien = EscribeFichero();
    if (std::fclose(f_) != 0) bien = false;
    f_ = nullptr;
    huecos_.clear();
    huecos_.shrink_to_fit();
    return bien;
}

} // namespace zuv
