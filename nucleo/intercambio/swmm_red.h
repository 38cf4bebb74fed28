// La red calculada tal como la ve SWMM: vértices con su cota de solera, conductos con las de sus
// extremos, la forma SWMM de cada sección del catálogo y los hidrogramas que entran en los nudos.
// La prepara el exportador antes de escribir ninguna sección del fichero.
#pragma once

#include <map>
#include <set>
#include <string>
#include <utility>
#include <vector>

#include "nucleo/catalogo/catalogo.h"
#include "nucleo/proyecto/basedatos.h"
#include "nucleo/proyecto/proyecto.h"

namespace zuv::swmm {

// Un dato que impide exportar: el motivo para el usuario.
struct Fallo {
    std::string motivo;
    bool escritura = false; // el fichero no se puede escribir
};

// Forma SWMM de una sección del catálogo.
struct Forma {
    std::string tipo;         // CIRCULAR, EGG, RECT_CLOSED, CUSTOM
    double anchoRelativo = 0; // RECT_CLOSED: ancho / alto
    std::string curva;        // CUSTOM
    SeccionCatalogo seccion;
};

// Hidrograma de una subcuenca en el vértice inicial de su ramal.
struct Entrada {
    int vertice;
    std::size_t ramal;
    std::vector<std::pair<double, double>> puntos; // h, m3/s
};

// Largo que toma en SWMM un ramal de longitud nula (SWMM no admite conductos sin longitud): con la
// pendiente del cálculo, el conducto baja lo que esa pendiente da en este largo.
constexpr double LongitudMinima = 1.0; // m
// Lo que un nudo admite por encima de la clave más alta que llega a él antes de desbordar, mientras
// los vértices no tengan cota del terreno: el recubrimiento mínimo usual de un colector.
constexpr double ResguardoNudo = 1.0; // m

struct Geometria {
    int desague = 0;
    std::map<int, std::pair<double, double>> posicion; // vértice -> x, y
    std::map<int, double> cota;                        // solera de cada vértice de la red
    std::map<int, double> profundidad;                 // nudo -> clave más alta + resguardo
    std::vector<std::pair<double, double>> solera;     // por ramal: inicio, final
    std::vector<double> longitud;                      // por ramal, la del conducto
    std::vector<std::string> vertido;                  // por ramal que llega al desagüe, su vertido
    std::vector<std::size_t> ramalDesague;             // por ramal, el que lleva su agua al desagüe
};

struct Hidrologia {
    std::vector<Entrada> entradas;
    std::vector<std::pair<int, double>> negras; // vértice, caudal medio (m3/s)
    double minutos = 0;                         // duración del cálculo
    double ultimaEntrada = 0;                   // min, fin de la última serie
};

// Diez cifras significativas, con "." sea cual sea la configuración regional.
std::string Num(double v);
// Valor de un dato como número para el fichero (un real de 32 bits con su texto más corto).
double NumeroDe(const Valor& v);
std::string Etiqueta(const Proyecto& p, std::size_t i);
// Identificador de SWMM de un nombre: sin blancos ni caracteres que el lector de SWMM separa.
std::string Identificador(const std::string& nombre);
// Forma SWMM de una sección del catálogo (sin nombre de curva).
Forma FormaDe(const SeccionCatalogo& s);

// Número de ramales de un proyecto con resultados completos; lanza Fallo si no los tiene.
std::size_t CompruebaResultados(const Proyecto& p);
// Desagüe, posiciones y cotas de solera desde el desagüe (0 m) hacia arriba.
Geometria CalculaGeometria(const Proyecto& p, std::size_t n);
// Forma de cada sección usada, por su nombre recortado.
std::map<std::string, Forma> FormasSecciones(const Proyecto& p, BaseDatos& catalogo, std::size_t n);
// Hidrogramas de las subcuencas para la duración pésima de su ramal y fin del cálculo.
Hidrologia CalculaHidrologia(const Proyecto& p, const std::string& rutaHidrogramas, std::size_t n);
// Coeficiente de desigual reparto con que entra el hidrograma de la subcuenca del ramal k.
double CoeficienteEntrada(const Proyecto& p, const Geometria& g, std::size_t k);

} // namespace zuv::swmm
