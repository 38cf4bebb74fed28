/*
 * Reads the whole .HID file into memory and copies out one time and flow series per branch,
 * placing each by arithmetic from the point counts held in the project. Those counts are checked
 * against the project's maximum and the file size before any record of the branch is read. On
 * false, h may be partly filled.
 */
#include "nucleo/intercambio/hidrogramas_hid.h"

#include <bit>
#include <cstring>

#include "nucleo/proyecto/ficheros.h"

namespace zuv {

namespace {

float Registro(const std::string& bytes, std::size_t r) {
    // Registro r (desde 1) en el byte 4 (r - 1), real de 32 bits little-endian.
    std::uint32_t u = 0;
    // Starts at the highest byte, so the result is the same whatever the byte order of the
    // machine.
    for (int k = 3; k >= 0; --k)
        u = (u << 8) | static_cast<unsigned char>(bytes[4 * (r - 1) + static_cast<std::size_t>(k)]);
    return std::bit_cast<float>(u);
}

} // namespace

bool LeePeoresHidrogramas(const Proyecto& p, const std::string& ruta, std::vector<HidrogramaGuardado>& h,
                          std::string& error) {
    std::string bytes;
    if (!LeeFicheroEntero(ruta, bytes, error)) {
        error = "No se puede leer el fichero de hidrogramas \"" + ruta + "\": " + error;
        return false;
    }
    const std::size_t n = CuentaRamales(p);
    const std::size_t registros = bytes.size() / 4;
    const std::size_t maximo =
        p.MaxPuntosHidrograma < 0 ? 0 : static_cast<std::size_t>(p.MaxPuntosHidrograma);
    if (p.PuntosHidrograma.size() < n + 1) {
        error = "El proyecto no tiene los puntos de los hidrogramas de sus ramales.";
        return false;
    }
    h.assign(n + 1, {});
    for (std::size_t b = 1; b <= n; ++b) {
        const std::int16_t puntos = p.PuntosHidrograma[b];
        if (puntos < 0 || static_cast<std::size_t>(puntos) > maximo) {
            error = "El número de puntos del hidrograma del ramal " + std::to_string(b) + " no es válido.";
            return false;
        }
        // A branch takes 4 * maximo records and its series starts halfway. With maximo = 100,
        // branch 2 has base 400 + 200 = 600: its first time is record 601 and its first flow 602.
        const std::size_t base = (b - 1) * 4 * maximo + 2 * maximo;
        const std::size_t ultimo = base + 2 * static_cast<std::size_t>(puntos);
        // This check keeps Registro, which does none, inside bytes.
        if (ultimo > registros) {
            error = "El fichero de hidrogramas \"" + ruta +
                    "\" no corresponde al proyecto (le faltan puntos del ramal " + std::to_string(b) + ").";
            return false;
        }
        h[b].t.resize(static_cast<std::size_t>(puntos));
        h[b].q.resize(static_cast<std::size_t>(puntos));
        for (std::size_t i = 1; i <= static_cast<std::size_t>(puntos); ++i) {
            h[b].t[i - 1] = Registro(bytes, base + 2 * i - 1);
            h[b].q[i - 1] = Registro(bytes, base + 2 * i);
        }
    }
    return true;
}

} // namespace zuv
