// Dialogos de prueba: responde según un guion y anota cada título y texto.
#pragma once

#include <deque>
#include <optional>
#include <string>
#include <vector>

#include "proyecto/dialogos.h"

namespace zuv::pruebas {

struct MensajeAnotado {
    std::string titulo;
    std::string texto;
    Botones botones;
    Icono icono;
};

class DialogosGuion : public Dialogos {
  public:
    std::vector<MensajeAnotado> mensajes;
    std::vector<ElegirFichero> elecciones;
    std::deque<Respuesta> respuestas;                 // para Mensaje; si se acaban, el primer botón
    std::deque<std::optional<std::string>> ficheros; // para FicheroAbrir/FicheroGuardar
    std::deque<bool> impresoras;
    int pitidos = 0;

    Respuesta Mensaje(const std::string& titulo, const std::string& texto, Botones botones,
                      Icono icono) override {
        mensajes.push_back({titulo, texto, botones, icono});
        if (!respuestas.empty()) {
            const auto r = respuestas.front();
            respuestas.pop_front();
            return r;
        }
        switch (botones) {
        case Botones::SiNo:
        case Botones::SiNoCancelar: return Respuesta::Si;
        case Botones::ReintentarCancelar: return Respuesta::Reintentar;
        default: return Respuesta::Aceptar;
        }
    }
    std::optional<std::string> FicheroAbrir(const ElegirFichero& e) override { return Siguiente(e); }
    std::optional<std::string> FicheroGuardar(const ElegirFichero& e) override { return Siguiente(e); }
    bool EligeImpresora() override {
        if (impresoras.empty()) return false;
        const bool r = impresoras.front();
        impresoras.pop_front();
        return r;
    }
    void Pitido() override { ++pitidos; }

  private:
    std::optional<std::string> Siguiente(const ElegirFichero& e) {
        elecciones.push_back(e);
        if (ficheros.empty()) return std::nullopt;
        auto r = ficheros.front();
        ficheros.pop_front();
        return r;
    }
};

} // namespace zuv::pruebas
