/*
 * Keeps two hydrographs per branch in memory and turns them into a file of fixed positions only on
 * closing. Abre sizes the table and creates the file, so it must come before any access; the reads
 * and writes then go through HuecoDe, which allocates a slot on first use. Cierra writes the slots
 * marked as written and frees the table. Until then the file holds none of the data.
 */
#include "calculo/hidrogramas.h"

#include <algorithm>
#include <bit>
#include <cstdio>
#include <filesystem>
#include <unistd.h>

namespace zuv {

// The result of Cierra is lost here; a caller that needs to know whether the writing worked must
// call Cierra itself.
AlmacenHidrogramas::~AlmacenHidrogramas() { Cierra(); }

bool AlmacenHidrogramas::Abre(const std::string& ruta, const std::vector<std::int16_t>& puntos,
                              std::int16_t maxPuntos) {
    // Must come before the fields below change: a file still open is written with its own sizes
    // and positions.
    Cierra();
    std::error_code ec;
    std::filesystem::remove(ruta, ec);
    ruta_ = ruta;
    puntos_ = puntos;
    maxPuntos_ = maxPuntos;
    // One entry per element of puntos_, index 0 included, so the branch number is used directly as
    // the index.
    huecos_.assign(puntos_.size(), {});
    f_ = std::fopen(ruta.c_str(), "wb");
    return f_ != nullptr;
}

bool AlmacenHidrogramas::Abierto() const { return f_ != nullptr; }

AlmacenHidrogramas::Hueco& AlmacenHidrogramas::HuecoDe(std::int16_t ramal, int hueco) {
    // at() throws for a branch outside the table, which includes any branch once Cierra has
    // emptied it. Any hueco other than 1 means slot 0.
    Hueco& h = huecos_.at(static_cast<std::size_t>(ramal))[hueco == 1 ? 1 : 0];
    if (h.t.empty()) {
        // The extra element is the unused index 0. It also means that a branch with zero points
        // gets a non-empty vector and is not allocated again. Reading a slot never saved returns
        // these zeros without marking it as written.
        const std::size_t n = static_cast<std::size_t>(puntos_[static_cast<std::size_t>(ramal)]) + 1;
        h.t.assign(n, 0.0f);
        h.q.assign(n, 0.0f);
    }
    return h;
}

void AlmacenHidrogramas::Guarda(std::int16_t ramal, int hueco, const std::vector<float>& t,
                                const std::vector<float>& q) {
    Hueco& h = HuecoDe(ramal, hueco);
    // Los puntos 1..PuntosHidrograma; lo que falte en t o q queda a cero.
    const std::size_t n = h.t.size();
    // Example: with 5 elements in the slot and 3 in t, elements 1 and 2 are copied and 3 and 4 are
    // zeroed. With an empty t, the max below makes the fill start at 1, leaving element 0 alone.
    const std::size_t nt = std::min(n, t.size()), nq = std::min(n, q.size());
    if (nt > 1) std::copy(t.begin() + 1, t.begin() + static_cast<std::ptrdiff_t>(nt), h.t.begin() + 1);
    if (nq > 1) std::copy(q.begin() + 1, q.begin() + static_cast<std::ptrdiff_t>(nq), h.q.begin() + 1);
    std::fill(h.t.begin() + static_cast<std::ptrdiff_t>(std::max<std::size_t>(nt, 1)), h.t.end(), 0.0f);
    std::fill(h.q.begin() + static_cast<std::ptrdiff_t>(std::max<std::size_t>(nq, 1)), h.q.end(), 0.0f);
    h.escrito = true;
}

void AlmacenHidrogramas::GuardaIntercambiando(std::int16_t ramal, int hueco, std::vector<float>& t,
                                               std::vector<float>& q) {
    Hueco& h = HuecoDe(ramal, hueco);
    // Swapping is only valid with equal sizes, since EscribeFichero takes the number of points
    // from the vector. Otherwise the copy trims or pads. After a swap the caller's vectors hold
    // the slot's previous contents.
    if (t.size() != h.t.size() || q.size() != h.q.size()) return Guarda(ramal, hueco, t, q);
    h.t.swap(t);
    h.q.swap(q);
    h.t[0] = h.q[0] = 0.0f;
    h.escrito = true;
}

void AlmacenHidrogramas::Lee(std::int16_t ramal, int hueco, std::vector<float>& t, std::vector<float>& q) {
    const Hueco& h = HuecoDe(ramal, hueco);
    t = h.t;
    q = h.q;
}

// The span points into the slot's own buffer. A later GuardaIntercambiando may hand that buffer to
// the caller, and Cierra frees it, so ask for the span again after either.
std::span<const float> AlmacenHidrogramas::Tiempos(std::int16_t ramal, int hueco) { return HuecoDe(ramal, hueco).t; }

std::span<const float> AlmacenHidrogramas::Caudales(std::int16_t ramal, int hueco) { return HuecoDe(ramal, hueco).q; }

bool AlmacenHidrogramas::EscribeFichero() {
    // Bloques en orden de posición. Los que quedan cerca se juntan con ceros en medio; un salto
    // mayor deja un hueco del fichero, que también se lee como ceros: los bytes son los mismos.
    constexpr std::uint64_t SaltoMaximo = 4096; // bytes: un hueco menor no ahorra disco
    // Two slots per branch, each with a time and a flow for every one of the maxPuntos_ points.
    const std::uint64_t registrosRamal = 4ULL * static_cast<std::uint64_t>(maxPuntos_);
    const int fd = fileno(f_);
    std::vector<unsigned char> tramo;
    std::uint64_t inicioTramo = 0; // byte del fichero donde empieza tramo
    auto Vuelca = [&]() {
        std::size_t hecho = 0;
        while (hecho < tramo.size()) {
            const ssize_t w = ::pwrite(fd, tramo.data() + hecho, tramo.size() - hecho,
                                       static_cast<off_t>(inicioTramo + hecho));
            // A partial write continues from where it stopped; zero or an error abandons the file.
            if (w <= 0) return false;
            hecho += static_cast<std::size_t>(w);
        }
        tramo.clear();
        return true;
    };
    for (std::size_t b = 1; b < huecos_.size(); ++b) {
        for (int s = 0; s < 2; ++s) {
            const Hueco& h = huecos_[b][static_cast<std::size_t>(s)];
            if (!h.escrito) continue;
            // Example with maxPuntos_ = 100: branch 3, slot 1 gives 2 × 400 + 200 = 1000, that is,
            // byte 4000.
            const std::uint64_t base =
                (b - 1) * registrosRamal + (s == 1 ? 2ULL * static_cast<std::uint64_t>(maxPuntos_) : 0);
            const std::uint64_t desde = 4 * base; // byte del primer registro del bloque
            // The subtraction is unsigned and needs blocks that do not overlap: a block takes 8
            // bytes per point, so no branch may have more than maxPuntos_ points.
            if (!tramo.empty() && desde - (inicioTramo + tramo.size()) > SaltoMaximo && !Vuelca()) return false;
            if (tramo.empty()) inicioTramo = desde;
            tramo.resize(static_cast<std::size_t>(desde - inicioTramo), 0);
            const std::size_t n = h.t.size() - 1;
            for (std::size_t i = 1; i <= n; ++i) {
                for (const float v : {h.t[i], h.q[i]}) {
                    const std::uint32_t x = std::bit_cast<std::uint32_t>(v);
                    // Lowest byte first whatever the machine's order: 1.0f, 0x3F800000, is written
                    // as 00 00 80 3F.
                    for (int k = 0; k < 4; ++k) tramo.push_back(static_cast<unsigned char>(x >> (8 * k)));
                }
            }
        }
    }
    // The last stretch is still pending here. With no slot written there is nothing to do and it
    // counts as success.
    return tramo.empty() || Vuelca();
}

bool AlmacenHidrogramas::Cierra() {
    // Makes a repeated call harmless, such as the destructor's after an explicit Cierra.
    if (!f_) return true;
    bool bien = EscribeFichero();
    // The file is closed even if writing failed, and a failure in either step gives false.
    if (std::fclose(f_) != 0) bien = false;
    f_ = nullptr;
    huecos_.clear();
    huecos_.shrink_to_fit();
    return bien;
}

} // namespace zuv
