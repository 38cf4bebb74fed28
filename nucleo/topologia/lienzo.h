// Lienzo: la superficie en la que se dibuja el plano, sea la imagen de la ventana, una página de
// la impresora, un PDF o un PNG. Las primitivas van en píxeles del dispositivo; el lienzo guarda
// la transformación del mundo a su marco, así el mismo DibujaRed dibuja en todas.
#pragma once

#include <cstdint>
#include <string>

#include "nucleo/topologia/vista_plano.h"

namespace zuv {

struct Color {
    std::uint8_t r = 0, g = 0, b = 0;
    bool operator==(const Color&) const = default;
};

constexpr Color Azul{0, 0, 255};
constexpr Color Rojo{255, 0, 0};
constexpr Color Negro{0, 0, 0};
constexpr Color Verde{0, 128, 0};
constexpr Color CianOscuro{0, 128, 128};
constexpr Color Blanco{255, 255, 255};

// Copia pinta; O exclusivo invierte lo que hay, y dibujar dos veces lo mismo lo quita.
enum class ModoPluma { Copia, Xor };

// Letra de los textos, en puntos.
struct Letra {
    double puntos = 8.25;
    bool negrita = true;
    bool operator==(const Letra&) const = default;
};

class Lienzo {
  public:
    virtual ~Lienzo() = default;

    // Blanco en todo el marco.
    virtual void Borra() = 0;
    virtual void FijaLetra(const Letra& l) = 0;
    virtual void Linea(double x1, double y1, double x2, double y2, Color c) = 0;
    // Círculo relleno, con su borde.
    virtual void Disco(double x, double y, double radio, Color borde, Color relleno) = 0;
    // Texto con su esquina superior izquierda en (x, y).
    virtual void Texto(double x, double y, const std::string& texto, Color c) = 0;
    // Alto de una línea de texto con la letra actual (píxeles).
    virtual double AltoLinea() const = 0;

    void Modo(ModoPluma m) {
        modo_ = m;
        PonModo(m);
    }
    ModoPluma ModoActual() const { return modo_; }
    // Grosor de las líneas en píxeles de pantalla (96 por pulgada); el dispositivo lo escala.
    void Grosor(double px) {
        grosor_ = px;
        PonGrosor(px);
    }
    double GrosorActual() const { return grosor_; }

    // El marco del dispositivo donde se ve la vista, y la vista.
    void FijaMarco(double x0, double y0, double ancho, double alto) {
        t_.x0 = x0;
        t_.y0 = y0;
        t_.ancho = ancho;
        t_.alto = alto;
    }
    void FijaVista(const Rectangulo& v) { t_.vista = v; }
    const Transformacion& T() const { return t_; }
    double AnchoMarco() const { return t_.ancho; }
    double AltoMarco() const { return t_.alto; }

  protected:
    virtual void PonModo(ModoPluma m) = 0;
    virtual void PonGrosor(double px) = 0;

  private:
    Transformacion t_;
    ModoPluma modo_ = ModoPluma::Copia;
    double grosor_ = 2;
};

} // namespace zuv
