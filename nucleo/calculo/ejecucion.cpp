/*
 * Sends calculation messages to the log, the window or both, and keeps catalogue sections by name
 * so the steps can share them. Where a message goes to both, the log comes first, so the line is
 * flushed before the window handles its events. Once an interruption is seen, Interrumpido stays
 * true and later SoloVentana calls keep returning it.
 */
#include "nucleo/calculo/ejecucion.h"

#include <algorithm>

#include "nucleo/base/texto.h"
#include "nucleo/catalogo/catalogo.h"

namespace zuv {

bool RegistroMensajes::Abre(const std::string& ruta) {
    Cierra();
    error_ = false;
    f_ = std::fopen(ruta.c_str(), "wb");
    if (!f_) error_ = true;
    return f_ != nullptr;
}

void RegistroMensajes::EscribeLinea(const std::string& texto) {
    if (!f_) return;
    const std::string linea = A1252(texto) + "\r\n";
    // A short write or failed flush marks error_ until the next Abre; with no file open the line
    // is dropped without an error.
    if (std::fwrite(linea.data(), 1, linea.size(), f_) != linea.size() || std::fflush(f_) != 0) error_ = true;
}

void RegistroMensajes::Cierra() {
    if (f_ && std::fclose(f_) != 0) error_ = true;
    f_ = nullptr;
}

bool Ejecucion::Aviso(const std::string& texto) {
    registro.EscribeLinea(texto);
    return SoloVentana(texto);
}

void Ejecucion::AvisoSinParada(const std::string& texto) {
    registro.EscribeLinea(texto);
    avisador.Anade(texto);
}

void Ejecucion::SoloRegistro(const std::string& texto) {
    registro.EscribeLinea(texto);
}

bool Ejecucion::SoloVentana(const std::string& texto) {
    avisador.Anade(texto);
    if (avisador.Interrumpido()) Interrumpido = true;
    return Interrumpido;
}

const SeccionCatalogo& Ejecucion::Seccion(const std::string& nombre) {
    const std::string clave = Mayusculas(Recorta(nombre));
    auto it = secciones_.find(clave);
    // Rereads into the same map entry, so references handed out earlier stay valid but see the new
    // contents.
    if (it != secciones_.end() && literales && literales->recargaSecciones)
        LeeSeccion(catalogo, clave, it->second);
    if (it == secciones_.end()) {
        SeccionCatalogo s;
        LeeSeccion(catalogo, clave, s);
        it = secciones_.emplace(clave, std::move(s)).first;
    }
    return it->second;
}

const SeccionCatalogo& Ejecucion::SeccionRamal(std::size_t k) {
    if (literales && literales->recargaSecciones) return Seccion(p.Nombre[k]);
    if (seccionesRamal_.size() <= k) seccionesRamal_.resize(std::max(p.Nombre.size(), k + 1));
    SeccionDeRamal& r = seccionesRamal_[k];
    // The exact name is compared, so renaming a branch forces a new lookup.
    if (!r.seccion || r.nombre != p.Nombre[k]) {
        r.nombre = p.Nombre[k];
        r.seccion = &Seccion(r.nombre);
    }
    return *r.seccion;
}

} // namespace zuv
