// Ventana de datos de prueba: se abre y se cierra como las de verdad y, al cerrarse con su bandera
// de aceptar y de cambios puestas, pasa sus cambios al proyecto (wSave falso, camDatProy cierto).
#pragma once

#include <string>
#include <vector>

#include "nucleo/proyecto/proyecto.h"
#include "ventanas/base/ventana_hija.h"

namespace zuv::pruebas {

class VentanaDatosPrueba : public VentanaHija {
  public:
    VentanaDatosPrueba(Proyecto& p, std::string nombre, std::vector<std::string>& diario,
                       std::int16_t Proyecto::*aceptar = nullptr, std::int16_t Proyecto::*cambios = nullptr)
        : p_(p), nombre_(std::move(nombre)), diario_(diario), aceptar_(aceptar), cambios_(cambios) {}

    void Abre() override {
        if (abierta_) return;
        abierta_ = true;
        diario_.push_back("abre " + nombre_);
        AvisaEstado(true);
    }
    void Cierra() override {
        if (!abierta_) return;
        if (aceptar_ && cambios_ && p_.*aceptar_ && p_.*cambios_) {
            p_.camDatProy = Verdadero;
            p_.wSave = Falso;
        }
        if (cambios_) p_.*cambios_ = Falso;
        abierta_ = false;
        diario_.push_back("cierra " + nombre_);
        AvisaEstado(false);
    }
    bool Abierta() const override { return abierta_; }
    void Refresca() override { diario_.push_back("refresca " + nombre_); }
    void AlCerrarProyecto() override { diario_.push_back("olvida " + nombre_); }

    // La ventana se cierra por sí misma (su botón "Cerrar").
    void CierraSola() { Cierra(); }

  private:
    Proyecto& p_;
    std::string nombre_;
    std::vector<std::string>& diario_;
    std::int16_t Proyecto::*aceptar_;
    std::int16_t Proyecto::*cambios_;
    bool abierta_ = false;
};

} // namespace zuv::pruebas
