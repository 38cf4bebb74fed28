// La secuencia de un cálculo de la red, la misma para la orden "Cálculo" del programa y para
// zuv-calculo: abre el catálogo, hace correr el motor con el avisador de quien llama y el escritor
// del informe, sella el registro del dimensionado y avisa al usuario del cálculo abortado y de los
// resultados incorrectos. Lo demás es de cada orden: la ventana confirma, cierra y abre ventanas y
// pone el reloj de arena; la línea de órdenes da sus salidas, guarda y acaba con su código.
#pragma once

#include <functional>
#include <string>

#include "nucleo/calculo/calculo.h"
#include "nucleo/proyecto/dialogos.h"
#include "nucleo/proyecto/proyecto.h"

namespace zuv {

class RegistroDimensionado;
struct SecuenciaCalculo;

// Lo que cada orden pone en la secuencia.
struct PuestoCalculo {
    Avisador& avisador;
    Dialogos& dialogos;
    // Quien quiere la explicación del dimensionado, o nulo. Se sella sólo tras un cálculo completo.
    RegistroDimensionado* registro = nullptr;
    // Lo que hace la orden en cuanto para el motor, antes de avisar al usuario: la ventana pasa las
    // últimas líneas a la de avisos, la línea de órdenes escribe cómo acabó el registro.
    std::function<void(const SecuenciaCalculo&)> alParar;
};

struct SecuenciaCalculo {
    // Falso si el catálogo no se pudo abrir: no hubo cálculo y el proyecto no cambió.
    bool catalogoAbierto = false;
    // Por qué no se pudo abrir el catálogo (el texto del fallo).
    std::string errorCatalogo;
    // Un fallo que no es de la base de datos ni lo atendió el motor (sin memoria al anotar otro
    // fallo ...): el cálculo quedó parado sin avisos al usuario; cada orden lo cuenta a su manera.
    std::string fallo;
    ResultadoCalculo calculo;
};

SecuenciaCalculo CorreSecuenciaCalculo(Proyecto& p, const PuestoCalculo& puesto);

} // namespace zuv
