// Entradas del cálculo de la red: los tres pasos que llama la orden "Cálculo" y los tres seguidos
// con sus banderas (EjecutaCalculo). La secuencia entera de la orden, con el catálogo, el informe y
// los avisos al usuario, está en resultados/secuencia_calculo.h.
//
// Todos los pasos reciben la Ejecucion (proyecto, catálogo abierto, avisador, escritor del
// informe): no hay estado global.
// Los códigos de error están en calculo/errores.h.
#pragma once

#include <cstdint>
#include <string>

#include "nucleo/calculo/ejecucion.h"

namespace zuv {

// Primer paso: ficheros de trabajo, matrices de resultados, registro de mensajes, topología y
// orden de cálculo, verificación de datos y almacén de hidrogramas. error = 0 si todo fue bien.
void IniciaCalculo(Ejecucion& e, std::int16_t& error);

// El cálculo propiamente dicho: acumulación, caudales de aguas negras, primer estado hidráulico,
// lluvias e hidrogramas con el dimensionado, resultados finales y resumen del registro.
void CalculaRed(Ejecucion& e, std::int16_t& error, std::int16_t& RamalesNoDimensionados,
                std::int16_t& RamalesSobreCapacidad);

// Escribe el informe "TMP.TXT" con el escritor de la Ejecucion, cierra el registro y el almacén de
// hidrogramas y pone hKalTot. Sólo se llama con error = 0; sale con un código si no pudo escribir
// un fichero.
void TerminaCalculo(Ejecucion& e, std::int16_t& error);

struct ResultadoCalculo {
    std::int16_t error = 0; // 0 completo, 100 interrumpido, otro: el código del paso que paró
    std::int16_t RamalesNoDimensionados = 0;
    std::int16_t RamalesSobreCapacidad = 0;
};

// El motor de la orden "Cálculo" (lo hace correr resultados/secuencia_calculo.h): borra
// Interrumpido, hKalTot falso, hKal verdadero, camDatProy falso; IniciaCalculo, CalculaRed y
// TerminaCalculo con la regla de la interrupción (un código 0 con Interrumpido pasa a 100); con un
// código distinto de 0 escribe en el registro "PROCESO INTERRUMPIDO" y "ERROR: nº" + código, y
// wKalOK falso; sin él, wKalOK verdadero. Al final hKal verdadero, wSave falso y todos los
// ficheros del cálculo cerrados. El catálogo de la Ejecucion debe estar abierto antes y lo cierra
// quien lo abrió.
ResultadoCalculo EjecutaCalculo(Ejecucion& e);

// Texto del aviso "Resultados incorrectos:" que sigue a un cálculo; vacío si no hay que mostrarlo.
std::string TextoResultadosIncorrectos(const ResultadoCalculo& r);

// Textos de las cajas que muestra la orden tras el cálculo.
inline constexpr const char* TituloResultadosIncorrectos = "Resultados incorrectos:";
inline constexpr const char* TituloCalculoAbortado = "Cálculo Abortado:";
inline constexpr const char* TextoCalculoAbortado = "Cálculo abortado por el usuario.";

} // namespace zuv
