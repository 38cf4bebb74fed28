// Observador del dimensionado: lo que ve la búsqueda de tamaño y pendiente, para explicar después
// por qué se eligió cada tamaño y cada pendiente. Quien lo quiere pasa uno al motor
// (Ejecucion::observador, o el último argumento de DimensionaRamal); sin él, lo normal, el motor
// no hace ningún trabajo de más. El observador sólo mira: nada de lo que anota cambia resultados.
#pragma once

#include <cstdint>

namespace zuv {

// Una pendiente probada por la búsqueda y lo que dio.
struct PendienteProbada {
    float pendiente = 0;  // %
    double velocidad = 0; // m/s
    double llenado = 0;   // fracción de la altura
};

// Lo que la búsqueda de pendiente de un tamaño ha visto, en su orden: de la pendiente más fuerte
// hacia la más suave.
struct HechosBusqueda {
    bool desborda = false;             // paró porque a una pendiente el caudal ya no cabe
    float pendienteDesborde = 0;       // %: esa pendiente
    bool llevaAlguna = false;          // alguna pendiente probada lleva el caudal
    PendienteProbada ultima;           // la más suave probada que lo lleva
    bool velocidadAdmisible = false;   // alguna con la velocidad entre la mínima y la máxima
    PendienteProbada primeraVelocidad; // la primera así (con la pendiente fija, la fija)
    bool exito = false;
    PendienteProbada elegida;
    bool hayAnterior = false; // con éxito: la pendiente probada justo antes de la elegida
    PendienteProbada anterior;
};

// Un tamaño de la serie probado por DimensionaRamal.
struct TanteoDeTamano {
    double tamano = 0;          // m
    double velocidadMaxima = 0; // m/s, la que toca a este tamaño
    bool unico = false;         // sección de un solo tamaño: la búsqueda acaba con él
    // Comprobación previa a la pendiente más fuerte del intervalo.
    float pendienteTope = 0; // %
    bool desbordeTope = false;
    double capacidadTope = 0; // m3/s a esa pendiente
    double velocidadTope = 0; // m/s
    double llenadoTope = 0;   // fracción
    bool buscado = false;     // pasó la comprobación previa y se buscó la pendiente
    HechosBusqueda busqueda;
    bool exito = false; // la búsqueda acaba con este tamaño
};

// Los argumentos de una búsqueda de DimensionaRamal (llenados como fracción, pendientes en %).
struct BusquedaObservada {
    std::int16_t tamanoLibre = 0, pendienteLibre = 0;
    double llenadoMaximo = 0, llenadoMinimo = 0;
    double pendienteMinima = 0, pendienteMaxima = 0;
    double tamanoMinimo = 0;                                                          // m
    double velocidadMinima = 0, velocidadMaximaMenor1 = 0, velocidadMaximaMayor1 = 0; // m/s
    double caudal = 0, manning = 0;
    float pendienteInicial = 0; // %
    double tamanoInicial = 0;   // m
};

// Principio del paso de dimensionado de un ramal en una duración: se da en todos los ramales y
// en todas las duraciones, se dimensione o no.
struct PasoObservado {
    std::int16_t ramal = 0;
    double caudalProyecto = 0; // m3/s, Qd de la duración
    double caudalNegras = 0;   // m3/s, punta
    double capacidad = 0;      // m3/s, antes del paso
    double tamano = 0;         // m, antes del paso
    double pendiente = 0;      // %, antes del paso
};

// Final de un paso en que se dimensionó (sin interrupción).
struct FinPasoObservado {
    std::int16_t ramal = 0;
    bool porNegras = false; // se dimensionó para la punta de negras (mayor que Qd)
    double caudal = 0;      // m3/s, el caudal para el que se dimensionó
    double limite = 0;      // fracción: llenado máximo usado
    bool exito = false;
    bool alMaximoSerie = false;    // sin éxito: el tamaño pasó al máximo de la serie
    bool aPendienteMaxima = false; // sin éxito: la pendiente pasó a la máxima
    double tamano = 0;             // m, como queda en el proyecto
    double pendiente = 0;          // %, como queda en el proyecto
    double capacidad = 0;          // m3/s, como queda
};

class ObservadorDimensionado {
  public:
    virtual ~ObservadorDimensionado() = default;
    virtual void EmpiezaPaso(const PasoObservado&) {}
    virtual void EmpiezaBusqueda(const BusquedaObservada&) {}
    virtual void Tamano(const TanteoDeTamano&) {}
    virtual void AcabaPaso(const FinPasoObservado&) {}
};

} // namespace zuv
