// Fija SeparadorDecimal durante una prueba y lo devuelve al salir.
#pragma once

#include <string>

#include "nucleo/base/numeros.h"

namespace zuv::pruebas {

class ConSeparador {
  public:
    explicit ConSeparador(const std::string& s) : anterior_(SeparadorDecimal) { SeparadorDecimal = s; }
    ~ConSeparador() { SeparadorDecimal = anterior_; }
    ConSeparador(const ConSeparador&) = delete;
    ConSeparador& operator=(const ConSeparador&) = delete;

  private:
    std::string anterior_;
};

} // namespace zuv::pruebas
