// VentanaHija: lo que los comandos de Principal saben de cada ventana hija (abrir, cierre ordinario,
// si está abierta). Cada ventana de datos o de resultados se registra en Principal con esta cara;
// Principal pone y quita la marca de su entrada de menú.
#pragma once

#include <functional>

namespace zuv {

class VentanaHija {
  public:
    virtual ~VentanaHija() = default;

    // Abre la ventana (no modal) o la trae delante si ya está abierta.
    virtual void Abre() = 0;
    // Cierre ordinario: una ventana de datos guarda sus cambios sólo si su bandera de aceptar está puesta.
    virtual void Cierra() = 0;
    virtual bool Abierta() const = 0;

    // Vuelve a leer lo que muestra (las filas de la rejilla de ramales tras "Nuevo").
    virtual void Refresca() {}
    // El proyecto se ha cerrado: olvida lo que recuerda de una apertura a otra.
    virtual void AlCerrarProyecto() {}

    // Lo fija Principal: la ventana lo llama con true al abrirse y con false al cerrarse por sí misma
    // (su botón "Cerrar", la caja de cierre), para que la marca de su entrada diga la verdad.
    std::function<void(bool)> CambiaEstado;

  protected:
    void AvisaEstado(bool abierta) {
        if (CambiaEstado) CambiaEstado(abierta);
    }
};

} // namespace zuv
