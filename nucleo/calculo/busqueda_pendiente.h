// Búsqueda de la pendiente de un tamaño: de la pendiente más fuerte hacia abajo, en pasos de
// 0.0001 (%) sobre un real de 32 bits, hasta la primera que cumple velocidad y llenado.
//
// Recorrer los pasos uno a uno cuesta hasta unos 50 000 tanteos por tamaño. Aquí se aprovecha que,
// al bajar la pendiente, el caudal adimensional que se busca en la curva no decrece, y con él no
// decrecen el llenado y el área mojada (la velocidad no crece). Dentro de cada tramo de la curva
// eso es exacto en coma flotante; entre dos tramos la interpolación puede retroceder una unidad
// en la última cifra, y esos saltos se detectan en los vectores de la sección y parten la búsqueda
// en grupos. En cada grupo basta una bisección sobre el número de paso. Las pendientes de los
// pasos se generan tal como las da la resta repetida, así que los resultados son los mismos que
// los del recorrido paso a paso.
#pragma once

#include <array>
#include <cstdint>
#include <vector>

#include "nucleo/calculo/dimensiona.h"
#include "nucleo/calculo/observador_dimensionado.h"
#include "nucleo/catalogo/seccion.h"
#include "nucleo/catalogo/uniforme.h"

namespace zuv {

// Paso de la búsqueda, en puntos de porcentaje.
constexpr double PasoPendiente = 0.0001;

// La pendiente siguiente: el real de 32 bits de la anterior menos el paso.
inline float BajaPendiente(float s) {
    return static_cast<float>(static_cast<double>(s) - PasoPendiente);
}

// Resultado completo de un tanteo, con la posición en la curva.
struct TanteoDetallado {
    Tanteo tanteo;
    PosicionVector posicion;
    bool minimo = false; // el caudal adimensional es menor que el menor que se busca (0.0001)
};

// Tanteos de una sección a un tamaño, n de Manning y caudal fijos.
class EvaluadorTanteo {
  public:
    EvaluadorTanteo(const SeccionCatalogo& seccion, double tamano, double manning, double caudal);
    // pendiente en %.
    TanteoDetallado En(double pendiente) const;
    // Se cumplen las condiciones en que la búsqueda rápida da lo mismo que la literal.
    bool Regular() const { return regular_; }

  private:
    const SeccionCatalogo& s_;
    double tamano_, manning_, caudal_;
    double k_, k83_, k2_;
    bool regular_;
};

struct LimitesTanteo {
    bool pendienteFija = false;                      // con la pendiente fija no se mira la velocidad
    double velocidadMinima = 0, velocidadMaxima = 0; // m/s
    double llenadoMinimo = 0, llenadoMaximo = 0;     // fracción de la altura
};

inline bool Cumple(const Tanteo& t, const LimitesTanteo& l) {
    return (l.pendienteFija || (t.velocidad >= l.velocidadMinima && t.velocidad <= l.velocidadMaxima)) &&
           t.llenado >= l.llenadoMinimo && t.llenado <= l.llenadoMaximo;
}

// Agrupación de los tramos de la curva de una sección (clave 0: caudal mínimo; 1..100: tramo).
// Dentro de un grupo llenado y área son monótonos; un tramo "literal" se recorre paso a paso.
struct TramosSeccion {
    std::array<std::int16_t, PuntosSeccion> grupo{};
    std::array<bool, PuntosSeccion> literal{};
    explicit TramosSeccion(const SeccionCatalogo& s);
};

struct PendienteBuscada {
    bool exito = false;
    float pendiente = 0; // %
};

// Busca de `arriba` hacia `abajo` (%, incluidos). Sin éxito, la pendiente queda donde se paró:
// la del primer tanteo que desborda o un paso por debajo de la última probada. Con `hechos`
// anota lo que ha visto (unos pocos tanteos más, sin cambiar el resultado).
PendienteBuscada BuscaPendiente(const EvaluadorTanteo& ev, const TramosSeccion& tramos, float arriba,
                                float abajo, const LimitesTanteo& l, HechosBusqueda* hechos = nullptr);

// Pendientes de la búsqueda: s[0] = arriba, s[j+1] = BajaPendiente(s[j]) mientras s[j] >= abajo;
// el último elemento es la primera por debajo de abajo (o la que el paso ya no baja). Se guardan
// unas pocas series por hilo: el intervalo de pendientes es el mismo en todo un cálculo.
const std::vector<float>& SeriePendientes(float arriba, float abajo);

} // namespace zuv
