// Registro del dimensionado: el observador que guarda, ramal a ramal, lo que la búsqueda del motor
// ha visto en cada duración (los tamaños probados y por qué se dejaron) y el tamaño y la pendiente
// con que quedó cada ramal tras cada paso. Con él se explica el dimensionado y se rehacen los
// hidrogramas de cada duración tal como los calculó el motor.
#pragma once

#include <cstdint>
#include <optional>
#include <vector>

#include "nucleo/calculo/observador_dimensionado.h"
#include "nucleo/proyecto/proyecto.h"

namespace zuv {

// Un paso del bucle de lluvias en que un ramal se dimensionó.
struct DimensionadoDeRamal {
    std::int16_t duracion = 0; // 1..NumDuraciones (0 si la búsqueda se llamó fuera del bucle)
    PasoObservado paso;        // el ramal antes del paso
    BusquedaObservada busqueda;
    std::vector<TanteoDeTamano> tamanos; // en el orden en que se probaron
    bool acabado = false;                // el paso llegó a su final (no se interrumpió)
    FinPasoObservado fin;
};

struct TamanoYPendiente {
    double tamano = 0;    // m
    double pendiente = 0; // %
};

class RegistroDimensionado : public ObservadorDimensionado {
  public:
    void EmpiezaPaso(const PasoObservado& paso) override;
    void EmpiezaBusqueda(const BusquedaObservada& busqueda) override;
    void Tamano(const TanteoDeTamano& tanteo) override;
    void AcabaPaso(const FinPasoObservado& fin) override;

    // Pasos en que el ramal se dimensionó, por orden de duración.
    const std::vector<DimensionadoDeRamal>& Dimensionados(std::int16_t ramal) const;
    // Duraciones en que el bucle de lluvias pasó por el ramal.
    std::int16_t PasosVistos(std::int16_t ramal) const;
    // Caudal de proyecto Qd (m3/s) del ramal en la duración d (1..PasosVistos).
    std::optional<double> CaudalProyecto(std::int16_t ramal, std::int16_t d) const;
    // Tamaño y pendiente con que corrió el hidrograma del ramal en la duración d: los que dejó el
    // último paso de dimensionado hasta esa duración, o los de antes del bucle.
    std::optional<TamanoYPendiente> EnDuracion(std::int16_t ramal, std::int16_t d) const;

    // Se anota el proyecto calculado al acabar un cálculo completo; Corresponde dice si el
    // registro describe todavía al proyecto: misma red, mismos tamaños, pendientes y duraciones y
    // los mismos caudales y capacidades resultantes (que dependen de todos los demás datos).
    void Sella(const Proyecto& p);
    bool Corresponde(const Proyecto& p) const;

  private:
    struct DeRamal {
        std::vector<DimensionadoDeRamal> dimensionados;
        std::vector<double> caudales; // Qd por duración
        TamanoYPendiente inicial;     // antes de la primera duración
    };
    DeRamal& De(std::int16_t ramal);
    DimensionadoDeRamal* Actual();

    std::vector<DeRamal> ramales_; // índice: número de ramal (0: búsquedas fuera del bucle)
    std::int16_t ramalActual_ = 0;
    PasoObservado pasoPendiente_; // el último paso empezado, hasta que empiece su búsqueda
    bool hayPaso_ = false;
    bool abierto_ = false; // hay un paso de ramalActual_ con una búsqueda empezada

    bool sellado_ = false;
    std::int16_t numRamales_ = 0;
    std::vector<std::int16_t> desde_, hasta_;
    std::vector<double> tamanos_, pendientes_, duraciones_, resultados_;
};

} // namespace zuv
