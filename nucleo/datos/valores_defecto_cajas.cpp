/*
 * Carries the project's default values between their fields and the texts of the boxes.
 * AbreValoresDefecto builds the texts, and CierraValoresDefecto hands the edited ones to
 * GuardaValoresDefecto only if both flags are set. Each box belongs to a kind (section, 32-bit
 * real, text or maximum duration), and that kind decides how it is shown, read and stored. The
 * texts as opened are needed when saving, to leave untouched reals alone.
 */
#include "nucleo/datos/valores_defecto_cajas.h"

#include "nucleo/base/formato.h"
#include "nucleo/base/texto.h"

namespace zuv {

namespace {

using CampoReal = float Proyecto::*;

// Cajas 1 a 6.
constexpr std::array<CampoReal, 6> Reales = {&Proyecto::ManningDefecto,   &Proyecto::CLCDefecto,
                                             &Proyecto::CLLDefecto,       &Proyecto::TiempoDefecto,
                                             &Proyecto::PendienteDefecto, &Proyecto::TamanoDefecto};
// Cajas 7, 8 y 9: se guardan como texto; el cálculo los convierte al adoptarlos.
constexpr std::array<Valor Proyecto::*, 3> Textos = {
    &Proyecto::ExponenteDefecto, &Proyecto::SuperficieMinimaDefecto, &Proyecto::DuracionMinimaDefecto};

constexpr int CajaSeccion = 0;
// These limits split the boxes into 1 to 6, 7 to 9 and 10. They have to agree with the sizes of
// Reales and Textos, because the field lookups subtract them to get an index without checking it.
constexpr int PrimeraReal = 1, PrimeraTexto = 7, CajaDuracionMaxima = 10;

bool EsReal(int caja) {
    return caja >= PrimeraReal && caja < PrimeraTexto;
}
bool EsTexto(int caja) {
    return caja >= PrimeraTexto && caja < CajaDuracionMaxima;
}
CampoReal CampoRealDe(int caja) {
    return Reales[static_cast<std::size_t>(caja - PrimeraReal)];
}
Valor Proyecto::*CampoTextoDe(int caja) {
    return Textos[static_cast<std::size_t>(caja - PrimeraTexto)];
}

} // namespace

CajasValoresDefecto AbreValoresDefecto(Proyecto& p) {
    CajasValoresDefecto cajas;
    cajas[CajaSeccion] = Recorta(p.SeccionDefecto);
    for (int i = PrimeraReal; i < PrimeraTexto; ++i)
        cajas[static_cast<std::size_t>(i)] = TextoRegional(p.*CampoRealDe(i), 7);
    for (int i = PrimeraTexto; i < CajaDuracionMaxima; ++i)
        cajas[static_cast<std::size_t>(i)] = TextoRegional(p.*CampoTextoDe(i));
    cajas[CajaDuracionMaxima] = TextoRegional(p.DuracionMaximaDefecto.Numero() / 60.0, 15);
    p.camDfto = p.acpDfto = Falso;
    return cajas;
}

// These texts do not depend on the project. Those with decimals go through TextoRegional to carry
// the regional separator, and the default case serves box 10, in hours: 72 is stored as 4320
// minutes.
std::string TextoBlancoValoresDefecto(int caja) {
    switch (caja) {
    case CajaSeccion:
        return "C";
    case 1:
        return TextoRegional(0.013, 7);
    case 2:
        return TextoRegional(0.7, 7);
    case 3:
        return TextoRegional(0.9, 7);
    case 4:
        return "5";
    case 5:
        return TextoRegional(0.5, 7);
    case 6:
        return TextoRegional(0.4, 7);
    case 7:
        return TextoRegional(-0.2, 7);
    case 8:
        return "2500";
    case 9:
        return "10";
    default:
        return "72";
    }
}

// Boxes 7, 8 and 9 return nothing although they show numbers, because they are stored as text.
std::optional<RealDeCaja> RealCajaValoresDefecto(int caja) {
    if (EsReal(caja)) return RealDeCaja{false, 1.0};
    if (caja == CajaDuracionMaxima) return RealDeCaja{true, 60.0};
    return std::nullopt;
}

void GuardaValoresDefecto(Proyecto& p, CajasValoresDefecto cajas, const CajasValoresDefecto& abiertas) {
    for (int i = 0; i < NumCajasValoresDefecto; ++i) {
        auto& texto = cajas[static_cast<std::size_t>(i)];
        // Un número que no se ha tocado queda exacto: el texto de la caja puede haberlo redondeado.
        const bool tocada = texto != abiertas[static_cast<std::size_t>(i)];
        // `tocada` is worked out before this replacement. Emptying box 1 therefore counts as a
        // change and stores 0.013, while a real box that was blank from the start keeps its field.
        if (texto.empty()) texto = TextoBlancoValoresDefecto(i);
        if (i == CajaSeccion) {
            p.SeccionDefecto = TextoFijo(texto, LongitudNombreSeccion);
        } else if (EsReal(i)) {
            if (tocada) p.*CampoRealDe(i) = static_cast<float>(LeeNumero(texto));
        } else if (EsTexto(i)) {
            // Written back even when untouched, so the field ends up holding the text of the box.
            p.*CampoTextoDe(i) = Valor(texto);
        } else {
            // 100 minutes are 1.666... hours, which no finite text holds exactly, so an untouched
            // box reuses the stored minutes. A box changed to 36 stores 2160.
            p.DuracionMaximaDefecto =
                Valor(tocada ? 60.0 * LeeNumero(texto) : p.DuracionMaximaDefecto.Numero());
        }
    }
    p.camDfto = p.acpDfto = Falso;
}

void CierraValoresDefecto(Proyecto& p, const CajasValoresDefecto& cajas,
                          const CajasValoresDefecto& abiertas) {
    // Both flags must be read before saving, since GuardaValoresDefecto clears them.
    if (p.acpDfto && p.camDfto) {
        GuardaValoresDefecto(p, cajas, abiertas);
        p.wSave = Falso;
        p.camDatProy = Verdadero;
    }
    p.camDfto = Falso;
}

} // namespace zuv
