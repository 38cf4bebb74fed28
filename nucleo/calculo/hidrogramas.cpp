/*
 * Keeps up to three blocks of points per branch in memory and puts the current ones on disk when
 * the store closes. Abre must come first, because it sizes the branch table that the other methods
 * index with at(), which throws once Cierra has emptied it. A write goes into a block that neither
 * slot uses, and Confirma then repoints the slot, so readers going through BloqueDe see the old
 * points until that moment. EscribeFichero outputs just the slots that Confirma marked as written.
 */
#include "nucleo/calculo/hidrogramas.h"

#include <algorithm>
#include <bit>
#include <cstdio>
#include <filesystem>
#include <unistd.h>

namespace zuv {

AlmacenHidrogramas::~AlmacenHidrogramas() {
    // The result is lost here, so a caller that needs to know whether the file was written calls
    // Cierra itself; this second call then finds f_ null and does nothing.
    Cierra();
}

bool AlmacenHidrogramas::Abre(const std::string& ruta, const std::vector<std::int16_t>& puntos,
                              std::int16_t maxPuntos) {
    Cierra();
    std::error_code ec;
    std::filesystem::remove(ruta, ec);
    ruta_ = ruta;
    puntos_ = puntos;
    maxPuntos_ = maxPuntos;
    ramales_.assign(puntos_.size(), {});
    f_ = std::fopen(ruta.c_str(), "wb");
    return f_ != nullptr;
}

bool AlmacenHidrogramas::Abierto() const {
    return f_ != nullptr;
}

AlmacenHidrogramas::Bloque& AlmacenHidrogramas::Reserva(std::int16_t ramal, int bloque) {
    Bloque& b = ramales_.at(static_cast<std::size_t>(ramal)).bloques[static_cast<std::size_t>(bloque)];
    // Empty means never used or already released. A reused block keeps its old values, so whoever
    // writes into it must fill every point.
    if (b.t.empty()) {
        const std::size_t n = static_cast<std::size_t>(puntos_[static_cast<std::size_t>(ramal)]) + 1;
        b.t.assign(n, 0.0f);
        b.q.assign(n, 0.0f);
    }
    return b;
}

AlmacenHidrogramas::Bloque& AlmacenHidrogramas::BloqueDe(std::int16_t ramal, int hueco) {
    const Ramal& r = ramales_.at(static_cast<std::size_t>(ramal));
    // Reading reserves as well, so a slot not yet written gives zeros of the full length.
    return Reserva(ramal, r.de[hueco == 1 ? 1 : 0]);
}

AlmacenHidrogramas::Sitio AlmacenHidrogramas::Prepara(std::int16_t ramal) {
    Ramal& r = ramales_.at(static_cast<std::size_t>(ramal));
    int libre = 0;
    // The slots hold at most two of the three blocks, so the loop ends at 2 at the latest. With de
    // = {0, 1} it picks 2; once that is confirmed for slot 0, de = {2, 1} and the next pick is 0.
    while (libre == r.de[0] || libre == r.de[1])
        ++libre;
    r.preparado = libre;
    Bloque& b = Reserva(ramal, libre);
    b.t[0] = b.q[0] = 0.0f;
    return {b.t.data(), b.q.data()};
}

void AlmacenHidrogramas::Confirma(std::int16_t ramal, int hueco) {
    Ramal& r = ramales_.at(static_cast<std::size_t>(ramal));
    // With nothing prepared, after a repeated call or LiberaSobrantes, the slot stays as it was.
    if (r.preparado < 0) return;
    const std::size_t h = hueco == 1 ? 1 : 0;
    r.de[h] = r.preparado;
    r.escrito[h] = true;
    r.preparado = -1;
}

void AlmacenHidrogramas::IgualaPeorAlActual(std::int16_t ramal) {
    Ramal& r = ramales_.at(static_cast<std::size_t>(ramal));
    // Sharing holds up because Prepara skips blocks in use: the next write to slot 0 moves it
    // elsewhere and slot 1 keeps these points.
    r.de[1] = r.de[0];
    r.escrito[1] = r.escrito[0];
}

void AlmacenHidrogramas::LiberaSobrantes() {
    for (Ramal& r : ramales_) {
        r.preparado = -1;
        for (int b = 0; b < 3; ++b) {
            if (b == r.de[0] || b == r.de[1]) continue;
            auto& bloque = r.bloques[static_cast<std::size_t>(b)];
            // Swapping with a temporary gives the memory back; clear() would keep the capacity.
            std::vector<float>().swap(bloque.t);
            std::vector<float>().swap(bloque.q);
        }
    }
}

void AlmacenHidrogramas::Guarda(std::int16_t ramal, int hueco, const std::vector<float>& t,
                                const std::vector<float>& q) {
    const Sitio s = Prepara(ramal);
    // Los puntos 1..PuntosHidrograma; lo que falte en t o q queda a cero.
    const std::size_t n = static_cast<std::size_t>(puntos_[static_cast<std::size_t>(ramal)]) + 1;
    for (std::size_t i = 1; i < n; ++i) {
        s.t[i] = i < t.size() ? t[i] : 0.0f;
        s.q[i] = i < q.size() ? q[i] : 0.0f;
    }
    Confirma(ramal, hueco);
}

void AlmacenHidrogramas::Lee(std::int16_t ramal, int hueco, std::vector<float>& t, std::vector<float>& q) {
    const Bloque& b = BloqueDe(ramal, hueco);
    t = b.t;
    q = b.q;
}

std::span<const float> AlmacenHidrogramas::Tiempos(std::int16_t ramal, int hueco) {
    return BloqueDe(ramal, hueco).t;
}

std::span<const float> AlmacenHidrogramas::Caudales(std::int16_t ramal, int hueco) {
    return BloqueDe(ramal, hueco).q;
}

namespace {

// Un real de 32 bits como registro del fichero: sus bytes en orden little-endian, sea cual sea el de
// la máquina.
std::uint32_t Registro(float v) {
    const std::uint32_t x = std::bit_cast<std::uint32_t>(v);
    if constexpr (std::endian::native == std::endian::little) return x;
    // On a big-endian machine 1.0f, 0x3F800000, becomes 0x0000803F, stored as 00 00 80 3F.
    return ((x & 0xFFu) << 24) | ((x & 0xFF00u) << 8) | ((x >> 8) & 0xFF00u) | (x >> 24);
}

} // namespace

bool AlmacenHidrogramas::EscribeFichero() {
    // Cada hueco escrito va a su sitio; lo que queda entre ellos es un hueco del fichero, que se lee
    // como ceros: los bytes son los de escribir registro a registro, sin escribir los ceros. Los
    // puntos se intercalan (tiempo, caudal) en un tramo de memoria que se escribe de una vez.
    const std::uint64_t registrosRamal = 4ULL * static_cast<std::uint64_t>(maxPuntos_);
    const int fd = fileno(f_);
    std::vector<std::uint32_t> tramo;
    for (std::size_t b = 1; b < ramales_.size(); ++b) {
        const Ramal& r = ramales_[b];
        for (int s = 0; s < 2; ++s) {
            if (!r.escrito[static_cast<std::size_t>(s)]) continue;
            const Bloque& h = r.bloques[static_cast<std::size_t>(r.de[static_cast<std::size_t>(s)])];
            // With maxPuntos_ = 100, branch 2 and slot 1 start at record 1 * 400 + 200 = 600, byte
            // 2400.
            const std::uint64_t base =
                (b - 1) * registrosRamal + (s == 1 ? 2ULL * static_cast<std::uint64_t>(maxPuntos_) : 0);
            // A written slot has a reserved block, so the size is at least 1 and the subtraction
            // can't wrap.
            const std::size_t n = h.t.size() - 1;
            tramo.resize(2 * n);
            std::uint32_t* o = tramo.data();
            for (std::size_t i = 1; i <= n; ++i) {
                o[2 * i - 2] = Registro(h.t[i]);
                o[2 * i - 1] = Registro(h.q[i]);
            }
            const std::uint64_t desde = 4 * base; // byte del primer registro del bloque
            const auto* bytes = reinterpret_cast<const unsigned char*>(tramo.data());
            const std::size_t total = 4 * tramo.size();
            std::size_t hecho = 0;
            while (hecho < total) {
                const ssize_t w =
                    ::pwrite(fd, bytes + hecho, total - hecho, static_cast<off_t>(desde + hecho));
                // pwrite may accept fewer bytes than asked; the loop resumes after them and gives
                // up on an error or no progress.
                if (w <= 0) return false;
                hecho += static_cast<std::size_t>(w);
            }
        }
    }
    return true;
}

bool AlmacenHidrogramas::Cierra() {
    if (!f_) return true;
    bool bien = EscribeFichero();
    // Closed even if writing failed, so the descriptor is released.
    if (std::fclose(f_) != 0) bien = false;
    f_ = nullptr;
    ramales_.clear();
    ramales_.shrink_to_fit();
    return bien;
}

} // namespace zuv
