// Lienzo de prueba: anota cada trazo con sus píxeles, su color, su modo y su grosor.
#pragma once

#include <string>
#include <vector>

#include "nucleo/topologia/lienzo.h"

namespace zuv::pruebas {

// Keeps a record of what drawing code asks of a canvas, so that a test can inspect it afterwards
// without a screen. Each drawing override builds a Trazo with Nuevo, adds its colour or text and
// hands it to Anota. Anota stamps on it the mode, thickness and letra in force at that moment,
// then appends it to trazos. The vector is therefore in drawing order, and De and Textos filter it
// without changing that order.
struct Trazo {
    enum Tipo { Borra, Linea, Disco, Texto } tipo = Borra;
    double a = 0, b = 0, c = 0, d = 0; // Linea: x1 y1 x2 y2; Disco: x y radio; Texto: x y
    Color color{};
    std::string texto{};
    ModoPluma modo = ModoPluma::Copia;
    double grosor = 0;
    Letra letra{};
};

inline Trazo Nuevo(Trazo::Tipo tipo, double a = 0, double b = 0, double c = 0, double d = 0) {
    Trazo t;
    t.tipo = tipo;
    t.a = a;
    t.b = b;
    t.c = c;
    t.d = d;
    return t;
}

class LienzoRegistro : public Lienzo {
  public:
    LienzoRegistro(double ancho, double alto) { FijaMarco(0, 0, ancho, alto); }
    std::vector<Trazo> trazos;

    // Recorded as one more stroke; trazos is not emptied, so what was drawn before stays visible
    // to the test.
    void Borra() override { Anota(Nuevo(Trazo::Borra)); }
    void FijaLetra(const Letra& l) override { letra_ = l; }
    void Linea(double x1, double y1, double x2, double y2, Color c) override {
        Trazo t = Nuevo(Trazo::Linea, x1, y1, x2, y2);
        t.color = c;
        Anota(t);
    }
    // The second colour is left unnamed and is not recorded: only borde can be checked.
    void Disco(double x, double y, double r, Color borde, Color) override {
        Trazo t = Nuevo(Trazo::Disco, x, y, r);
        t.color = borde;
        Anota(t);
    }
    void Texto(double x, double y, const std::string& s, Color c) override {
        Trazo t = Nuevo(Trazo::Texto, x, y);
        t.color = c;
        t.texto = s;
        Anota(t);
    }
    // Follows the last letra set: 9 puntos give 9 * 96 / 72 = 12.
    double AltoLinea() const override { return letra_.puntos * 96 / 72; }

    std::vector<Trazo> De(Trazo::Tipo tipo) const {
        std::vector<Trazo> r;
        for (const Trazo& t : trazos)
            if (t.tipo == tipo) r.push_back(t);
        return r;
    }
    std::vector<std::string> Textos() const {
        std::vector<std::string> r;
        for (const Trazo& t : De(Trazo::Texto))
            r.push_back(t.texto);
        return r;
    }

  protected:
    void PonModo(ModoPluma) override {}
    void PonGrosor(double) override {}

  private:
    void Anota(Trazo t) {
        t.modo = ModoActual();
        t.grosor = GrosorActual();
        t.letra = letra_;
        trazos.push_back(std::move(t));
    }
    Letra letra_;
};

} // namespace zuv::pruebas
