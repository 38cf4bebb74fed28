// Almacén de hidrogramas "TMP.HID": registros de 4 bytes (real de 32 bits, little-endian); cada
// ramal tiene 4 × MaxPuntosHidrograma registros, hueco 0 (duración en curso) y hueco 1 (el peor).
#pragma once

#include <cstdint>
#include <string>
#include <vector>

namespace zuv {

class AlmacenHidrogramas {
  public:
    AlmacenHidrogramas() = default;
    ~AlmacenHidrogramas();
    AlmacenHidrogramas(const AlmacenHidrogramas&) = delete;
    AlmacenHidrogramas& operator=(const AlmacenHidrogramas&) = delete;

    // Borra el fichero si existe y lo abre de nuevo. puntos[b] = PuntosHidrograma(b), 1..NumRamales.
    bool Abre(const std::string& ruta, const std::vector<std::int16_t>& puntos, std::int16_t maxPuntos);
    // Escribe los puntos 1..PuntosHidrograma(ramal) de t (min) y q (m3/s) en el hueco del ramal.
    void Guarda(std::int16_t ramal, int hueco, const std::vector<float>& t, const std::vector<float>& q);
    // Lee los puntos tal como se escribieron; t[0] = q[0] = 0.
    void Lee(std::int16_t ramal, int hueco, std::vector<float>& t, std::vector<float>& q);
    // Deja el fichero completo en disco y lo cierra.
    bool Cierra();
    bool Abierto() const;
};

} // namespace zuv
