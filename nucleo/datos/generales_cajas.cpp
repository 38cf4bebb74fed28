/*
 * Carries the general data between the project and the texts of its boxes. AbreGenerales produces
 * the texts, the caller edits a copy, and CierraGenerales saves it through GuardaGenerales only if
 * the change was accepted. The texts as opened must be kept, since they decide which numbers are
 * rewritten. Pointers to members tie each box to its project field by position, so the order of
 * the arrays has to match the box numbers.
 */
#include "nucleo/datos/generales_cajas.h"

#include "nucleo/base/formato.h"
#include "nucleo/base/texto.h"

namespace zuv {

namespace {

using CampoTexto = std::string Proyecto::*;
using CampoReal = float Proyecto::*;

constexpr std::array<CampoTexto, 4> Identificacion = {&Proyecto::Titulo, &Proyecto::Localizacion,
                                                      &Proyecto::Autor, &Proyecto::Referencia};

// Campos de las cajas numéricas, desde Text2(0).
constexpr std::array<CampoReal, NumCajasGenerales - CajaText2> Numeros = {&Proyecto::CoefPuntaDomesticas,
                                                                          &Proyecto::CoefPuntaIndustriales,
                                                                          &Proyecto::K1Cortas,
                                                                          &Proyecto::K2Cortas,
                                                                          &Proyecto::K3Cortas,
                                                                          &Proyecto::K1Largas,
                                                                          &Proyecto::K2Largas,
                                                                          &Proyecto::K3Largas,
                                                                          &Proyecto::FactorRetornoCortas,
                                                                          &Proyecto::FactorRetornoLargas,
                                                                          &Proyecto::DuracionMinima,
                                                                          &Proyecto::DuracionMaxima,
                                                                          &Proyecto::FactorProgresion,
                                                                          &Proyecto::ExponenteSuperficie,
                                                                          &Proyecto::SuperficieMinima};

// La duración máxima se guarda en minutos y la caja la muestra y la toma en horas.
constexpr int CajaDuracionMaxima = CajaText4 + 3;

bool EsIdentificacion(int caja) {
    return caja < CajaText2;
}
CampoTexto CampoTextoDe(int caja) {
    return Identificacion[static_cast<std::size_t>(caja)];
}
// Box 4 is element 0 and box 15 is element 11, DuracionMaxima. An identification box must not get
// here: the subtraction would be negative and the cast would turn it into a huge index.
CampoReal CampoRealDe(int caja) {
    return Numeros[static_cast<std::size_t>(caja - CajaText2)];
}

} // namespace

CajasGenerales AbreGenerales(Proyecto& p) {
    CajasGenerales cajas;
    for (int i = 0; i < NumCajasGenerales; ++i) {
        auto& texto = cajas[static_cast<std::size_t>(i)];
        // The maximum duration is picked out before the general case, which would show its raw
        // minutes: 90 minutes appear as 1.5 hours.
        if (EsIdentificacion(i))
            texto = Recorta(p.*CampoTextoDe(i));
        else if (i == CajaDuracionMaxima)
            texto = TextoRegional(p.DuracionMaxima / 60.0f, 7);
        else
            texto = TextoRegional(p.*CampoRealDe(i), 7);
    }
    p.camGen = Falso;
    return cajas;
}

// Some boxes fall back on a fixed text, while the durations, the exponent and the minimum area
// take the project's own default values, so the result can differ between projects.
std::string TextoBlancoGenerales(const Proyecto& p, int caja) {
    switch (caja) {
    case CajaText2:
        return "0";
    case CajaText2 + 1:
        return TextoRegional(2.5, 7);
    case CajaText4:
    case CajaText4 + 1:
        return "1";
    case CajaText4 + 2:
        return TextoRegional(p.DuracionMinimaDefecto);
    case CajaDuracionMaxima:
        // Given in hours because GuardaGenerales multiplies this text by 60 again: a default of
        // 4320 minutes becomes 72 and is stored as 4320.
        return TextoRegional(p.DuracionMaximaDefecto.Numero() / 60.0, 15);
    case CajaText4 + 4:
        return TextoRegional(FactorProgresionBlanco, 7);
    case CajaText4 + 5:
        return TextoRegional(p.ExponenteDefecto);
    case CajaText4 + 6:
        return TextoRegional(p.SuperficieMinimaDefecto);
    default:
        return EsIdentificacion(caja) ? std::string() : "0"; // Text3: k1, k2, k3
    }
}

std::optional<RealDeCaja> RealCajaGenerales(int caja) {
    if (EsIdentificacion(caja)) return std::nullopt;
    // The factor takes the number in the box to the unit of the field: 1.5 hours times 60 gives 90
    // minutes. The other numeric boxes are stored as typed, with factor 1.
    return RealDeCaja{false, caja == CajaDuracionMaxima ? 60.0 : 1.0};
}

void GuardaGenerales(Proyecto& p, CajasGenerales cajas, const CajasGenerales& abiertas) {
    for (int i = 0; i < NumCajasGenerales; ++i) {
        auto& texto = cajas[static_cast<std::size_t>(i)];
        if (EsIdentificacion(i)) {
            // The identification texts are written back even if untouched, with no comparison
            // against `abiertas`. AbreGenerales trimmed them, so TextoFijo is applied again here;
            // an empty one goes in as a blank.
            p.*CampoTextoDe(i) = TextoFijo(texto.empty() ? " " : texto, LongitudTextoCabecera);
            continue;
        }
        // Un número que no se ha tocado queda exacto: el texto de la caja puede haberlo redondeado.
        if (texto == abiertas[static_cast<std::size_t>(i)]) continue;
        // Reached when the user has emptied a box that had text; one that was already empty on
        // opening was skipped above.
        if (texto.empty()) texto = TextoBlancoGenerales(p, i);
        // The optional can be dereferenced without a check because identification boxes have
        // already left through `continue`. The product is narrowed to 32 bits only at the end.
        p.*CampoRealDe(i) = static_cast<float>(RealCajaGenerales(i)->factor * LeeNumero(texto));
    }
    p.camGen = Falso;
}

void CierraGenerales(Proyecto& p, const CajasGenerales& cajas, const CajasGenerales& abiertas) {
    // Tested before saving, because GuardaGenerales clears camGen. None of these functions resets
    // acpGen, so it keeps the value it had.
    if (p.acpGen && p.camGen) {
        p.wSave = Falso;
        p.camDatProy = Verdadero;
        GuardaGenerales(p, cajas, abiertas);
    }
    p.camGen = Falso;
}

} // namespace zuv
