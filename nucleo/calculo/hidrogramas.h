// Almacén de hidrogramas "TMP.HID": registros de 4 bytes (real de 32 bits, little-endian); cada
// ramal tiene 4 × MaxPuntosHidrograma registros, hueco 0 (duración en curso) y hueco 1 (el peor).
//
// Los hidrogramas se guardan en memoria durante el cálculo y el fichero se escribe entero al
// cerrar, con los mismos bytes que si se hubiera escrito registro a registro: cada hueco escrito
// en su sitio, lo no escrito a cero (huecos del fichero, que no ocupan disco) y el fichero acaba en
// el último registro escrito.
#pragma once

#include <array>
#include <cstdint>
#include <cstdio>
#include <span>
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

    // Los puntos de un hueco sin copiarlos (elemento 0 incluido), válidos hasta la siguiente
    // escritura de ese hueco.
    std::span<const float> Tiempos(std::int16_t ramal, int hueco);
    std::span<const float> Caudales(std::int16_t ramal, int hueco);

    // Escritura en su sitio, sin copias: Prepara da un bloque libre del ramal donde escribir sus
    // PuntosHidrograma puntos (elemento 0 = 0) y Confirma lo hace el del hueco, que deja el suyo.
    // Sin Confirma (un ramal que no acaba: interrupción, valor fuera de rango) el hueco conserva lo
    // que tenía. Válido hasta la siguiente Prepara del ramal.
    struct Sitio {
        float* t;
        float* q;
    };
    Sitio Prepara(std::int16_t ramal);
    void Confirma(std::int16_t ramal, int hueco);
    // El hueco 1 (el peor) pasa a tener lo mismo que el 0, sin copiarlo.
    void IgualaPeorAlActual(std::int16_t ramal);
    // Devuelve la memoria de los bloques que no son de ningún hueco (acabadas las lluvias, antes del
    // informe, que ocupa otro tanto).
    void LiberaSobrantes();

  private:
    // Cada ramal tiene tres bloques de puntos (reservados según se usan); cada hueco dice cuál es el
    // suyo, y los dos huecos pueden compartir uno. El tercero es donde se prepara una escritura.
    struct Bloque {
        std::vector<float> t, q; // PuntosHidrograma + 1 elementos una vez usado
    };
    struct Ramal {
        std::array<Bloque, 3> bloques;
        std::array<int, 2> de{0, 1};
        std::array<bool, 2> escrito{false, false};
        int preparado = -1;
    };
    Bloque& Reserva(std::int16_t ramal, int bloque);
    Bloque& BloqueDe(std::int16_t ramal, int hueco);
    bool EscribeFichero();

    std::FILE* f_ = nullptr;
    std::string ruta_;
    std::vector<std::int16_t> puntos_;
    std::int16_t maxPuntos_ = 0;
    std::vector<Ramal> ramales_;
};

} // namespace zuv
