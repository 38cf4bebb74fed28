// Las formas literales enganchadas al motor: suma de hidrogramas que interpola desde el principio,
// búsqueda de pendiente paso a paso y sección leída del catálogo en cada ramal y duración. Las
// usan la comparación del cálculo completo y el banco de medida.
#pragma once

#include "nucleo/calculo/ejecucion.h"
#include "tests/nucleo/calculo/dimensiona_literal.h"
#include "tests/nucleo/calculo/hidrograma_literal.h"

namespace zuv::pruebas {

// El enganche no quiere la cuenta de tanteos que devuelve la forma literal.
inline void DimensionaPasoAPaso(std::int16_t tl, std::int16_t pl, double llmax, double llmin, double pmin,
                                double pmax, double tmin, double vmin, double v1, double v2,
                                const std::string& nombre, const SeccionCatalogo& s, double caudal,
                                double manning, float& pendiente, double& tamano, std::int16_t& exito) {
    DimensionaRamalLiteral(tl, pl, llmax, llmin, pmin, pmax, tmin, vmin, v1, v2, nombre, s, caudal, manning,
                           pendiente, tamano, exito);
}

inline const FormasLiterales& FormasLiteralesDelMotor() {
    static const FormasLiterales f = [] {
        FormasLiterales l;
        l.sumaHidrogramas = &SumaLiteral;
        l.dimensionaRamal = &DimensionaPasoAPaso;
        l.recargaSecciones = true;
        return l;
    }();
    return f;
}

} // namespace zuv::pruebas
