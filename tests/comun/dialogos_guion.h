// Dialogos de prueba: responde según un guion y anota cada título y texto.
#pragma once

#include <deque>
#include <optional>
#include <string>
#include <vector>

#include "nucleo/proyecto/dialogos.h"

namespace zuv::pruebas {

struct MensajeAnotado {
    std::string titulo;
    std::string texto;
    Botones botones;
    Icono icono;
};

// Petición de un elemento de una lista o de un texto.
struct PeticionAnotada {
    std::string titulo;
    std::string texto;
    std::vector<std::string> elementos; // vacía para un texto
    std::string inicial;                // el elemento o el texto que se propone
};

class DialogosGuion : public Dialogos {
  public:
    std::vector<MensajeAnotado> mensajes;
    std::vector<ElegirFichero> elecciones;
    std::deque<Respuesta> respuestas;                // para Mensaje; si se acaban, el primer botón
    std::deque<std::optional<std::string>> ficheros; // para FicheroAbrir/FicheroGuardar
    std::deque<bool> impresoras;
    int pitidos = 0;
    std::vector<PeticionAnotada> peticiones;
    std::deque<std::optional<std::size_t>> elegidos; // para EligeElemento; si se acaban, el inicial
    std::deque<std::optional<std::string>> textos;   // para PideTexto; si se acaban, el inicial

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
        case Botones::SiNoCancelar:
            return Respuesta::Si;
        case Botones::ReintentarCancelar:
            return Respuesta::Reintentar;
        default:
            return Respuesta::Aceptar;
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
    std::optional<std::size_t> EligeElemento(const std::string& titulo, const std::string& texto,
                                             const std::vector<std::string>& elementos,
                                             std::size_t inicial) override {
        peticiones.push_back(
            {titulo, texto, elementos, inicial < elementos.size() ? elementos[inicial] : ""});
        if (elegidos.empty()) return Dialogos::EligeElemento(titulo, texto, elementos, inicial);
        const auto r = elegidos.front();
        elegidos.pop_front();
        return r;
    }
    std::optional<std::string> PideTexto(const std::string& titulo, const std::string& texto,
                                         const std::string& inicial) override {
        peticiones.push_back({titulo, texto, {}, inicial});
        if (textos.empty()) return inicial;
        const auto r = textos.front();
        textos.pop_front();
        return r;
    }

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
