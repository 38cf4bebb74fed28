// Vista del plano de la red: la ventana del mundo que se ve, cómo se ajusta a la superficie de
// dibujo, el encuadre a los vértices, el zoom, las teclas de la vista y el arrastre. Lo comparten
// el editor gráfico y el gráfico de resultados; nada aquí dibuja.
//
// Las coordenadas del mundo son las de los vértices, en la unidad del usuario, con y hacia arriba.
#pragma once

#include <optional>

namespace zuv {

// Rectángulo del mundo: izquierda, abajo, derecha, arriba.
struct Rectangulo {
    double XMin = 0, YMin = 0, XMax = 0, YMax = 0;
    double Ancho() const { return XMax - XMin; }
    double Alto() const { return YMax - YMin; }
    bool operator==(const Rectangulo&) const = default;
};

// La vista y el encuadre al abrir el editor o el gráfico.
constexpr Rectangulo VistaInicial{0, 0, 2000, 1500};
// La unidad de dibujo es el ancho visible entre este divisor.
constexpr double DivisorDibujo = 600;

// UnidadDibujo: tamaños y tolerancias del plano son múltiplos de ella, así se ven igual con
// cualquier zoom.
double UnidadDibujo(const Rectangulo& vista);

// La vista crece hasta las proporciones de la superficie (ancho / alto en píxeles), con su centro.
// Un ancho de menos de 10 pasa a 100 y un alto de menos de 100 pasa a 100.
Rectangulo NormalizaVista(const Rectangulo& vista, double anchoPx, double altoPx);

// Píxeles libres por cada lado del marco.
struct Margenes {
    double izq = 0, arriba = 0, der = 0, abajo = 0;
};

// La vista con las proporciones de la superficie y un margen libre por cada lado: lo que había en
// la vista queda, como poco, a esos píxeles del borde (sitio para los números de los vértices y
// las puntas de flecha). Sin sitio para los márgenes, la vista normalizada sin más.
Rectangulo ConMargen(const Rectangulo& vista, double anchoPx, double altoPx, const Margenes& m);

// Mínimos y máximos de las coordenadas de los vértices; sin vértices, nada.
struct Extremos {
    std::optional<double> XMin, YMin, XMax, YMax;
};

// MaxMinVentana / EncuadreGrafico: los extremos que hay sustituyen a los guardados, que crecen un
// 1 % por cada lado; la vista es eso crecido otro 1 % por cada lado.
Rectangulo Encuadra(Rectangulo& extension, const Extremos& e);

// "Zoom -" (1,2) y "Zoom +" (0,8): ancho y alto por el factor, 100 como poco, con el centro.
Rectangulo Zoom(const Rectangulo& vista, double factor);

enum class TeclaVista { Izquierda, Derecha, Arriba, Abajo, Acerca, Aleja };
// Flechas: la vista se mueve un sexto; "+" y "-" del teclado numérico acercan a dos tercios y
// alejan a cuatro tercios.
Rectangulo MueveVista(const Rectangulo& vista, TeclaVista t);

// La vista desplazada para que el punto agarrado (ax, ay) vuelva a quedar bajo el ratón (x, y).
Rectangulo Desplaza(const Rectangulo& vista, double ax, double ay, double x, double y);

// Estado del arrastre de la vista: el punto agarrado y el momento (s) antes del cual no se vuelve
// a dibujar. Un redibujo espera al menos lo que tardó el anterior, así dibujar no ocupa más de la
// mitad del tiempo.
struct Arrastre {
    bool activo = false;
    double ArrastreX = 0, ArrastreY = 0;
    double proximo = 0; // s

    void Empieza(double x, double y) {
        activo = true;
        ArrastreX = x;
        ArrastreY = y;
    }
    void Termina() { activo = false; }
    bool TocaRedibujar(double ahora) const { return ahora >= proximo; }
    // t0, t1: antes y después del redibujo (s).
    void Anota(double t0, double t1) { proximo = t1 + (t1 - t0); }
};

// Paso entre el mundo y los píxeles de un marco de la superficie (x0, y0 arriba a la izquierda).
struct Transformacion {
    Rectangulo vista{VistaInicial};
    double x0 = 0, y0 = 0, ancho = 1, alto = 1; // píxeles

    double PxX(double x) const { return x0 + (x - vista.XMin) / vista.Ancho() * ancho; }
    double PxY(double y) const { return y0 + (vista.YMax - y) / vista.Alto() * alto; }
    double MundoX(double px) const { return vista.XMin + (px - x0) / ancho * vista.Ancho(); }
    double MundoY(double py) const { return vista.YMax - (py - y0) / alto * vista.Alto(); }
    // Píxeles de una longitud del mundo.
    double Escala() const { return ancho / vista.Ancho(); }
};

} // namespace zuv
