/*
 * Supplies two tables that pair a field's name with a pointer to the Proyecto member holding it,
 * so that callers can walk the fields in a loop. The entries hold no project data: a caller
 * applies the pointer to a project of its own, as in p.*campo, to read or write the value. Reals
 * and Valor fields need separate tables because their member pointers have different types.
 */
#include "nucleo/proyecto/campos_proyecto.h"

namespace zuv {

// The array is built on the first call and shared afterwards, so the returned reference stays
// valid. The size is part of the type: an extra entry does not compile unless the 33 changes here
// and in the header, while a missing one would leave a null name and a null pointer at the end.
const std::array<CampoRealProyecto, 33>& CamposRealesProyecto() {
    static const std::array<CampoRealProyecto, 33> campos = {{
        {"CoefPuntaDomesticas", &Proyecto::CoefPuntaDomesticas},
        {"CoefPuntaIndustriales", &Proyecto::CoefPuntaIndustriales},
        {"FactorRetornoCortas", &Proyecto::FactorRetornoCortas},
        {"K1Cortas", &Proyecto::K1Cortas},
        {"K2Cortas", &Proyecto::K2Cortas},
        {"K3Cortas", &Proyecto::K3Cortas},
        {"FactorRetornoLargas", &Proyecto::FactorRetornoLargas},
        {"K1Largas", &Proyecto::K1Largas},
        {"K2Largas", &Proyecto::K2Largas},
        {"K3Largas", &Proyecto::K3Largas},
        {"DuracionMinima", &Proyecto::DuracionMinima},
        {"DuracionMaxima", &Proyecto::DuracionMaxima},
        {"FactorProgresion", &Proyecto::FactorProgresion},
        {"ExponenteSuperficie", &Proyecto::ExponenteSuperficie},
        {"SuperficieMinima", &Proyecto::SuperficieMinima},
        {"TamanoMinimo", &Proyecto::TamanoMinimo},
        {"PendienteMinima", &Proyecto::PendienteMinima},
        {"PendienteMaxima", &Proyecto::PendienteMaxima},
        {"VelocidadMaximaMenor1", &Proyecto::VelocidadMaximaMenor1},
        {"VelocidadMaximaMayor1", &Proyecto::VelocidadMaximaMayor1},
        {"VelocidadMinimaPluviales", &Proyecto::VelocidadMinimaPluviales},
        {"VelocidadMinimaNegras", &Proyecto::VelocidadMinimaNegras},
        {"VelocidadMinimaLlena", &Proyecto::VelocidadMinimaLlena},
        {"VelocidadMinimaLlena10", &Proyecto::VelocidadMinimaLlena10},
        {"VelocidadMinimaLlena100", &Proyecto::VelocidadMinimaLlena100},
        {"LlenadoMaximoPluviales", &Proyecto::LlenadoMaximoPluviales},
        {"LlenadoMaximoNegras", &Proyecto::LlenadoMaximoNegras},
        {"ManningDefecto", &Proyecto::ManningDefecto},
        {"CLCDefecto", &Proyecto::CLCDefecto},
        {"CLLDefecto", &Proyecto::CLLDefecto},
        {"TiempoDefecto", &Proyecto::TiempoDefecto},
        {"PendienteDefecto", &Proyecto::PendienteDefecto},
        {"TamanoDefecto", &Proyecto::TamanoDefecto},
    }};
    return campos;
}

// Same scheme for the Valor members, whose contents may be empty, null, numeric or text, so
// callers must look at the type before using them.
const std::array<CampoValorProyecto, 4>& CamposValorProyecto() {
    static const std::array<CampoValorProyecto, 4> campos = {{
        {"DuracionMinimaDefecto", &Proyecto::DuracionMinimaDefecto},
        {"DuracionMaximaDefecto", &Proyecto::DuracionMaximaDefecto},
        {"SuperficieMinimaDefecto", &Proyecto::SuperficieMinimaDefecto},
        {"ExponenteDefecto", &Proyecto::ExponenteDefecto},
    }};
    return campos;
}

} // namespace zuv
