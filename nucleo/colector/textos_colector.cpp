/*
 * Converts between box texts and a Colector, and turns its results into the texts that are shown.
 * CompletaCajas and LeeCajas prepare the input; after the calculation, ValoresColector fills the
 * result rows and MensajeCapacidades explains an excess of flow. Boxes and rows are matched with
 * their labels by index alone, so a change of order in an array has to be carried into the
 * functions that use those indices.
 */
#include "nucleo/colector/textos_colector.h"

#include <cmath>

#include "nucleo/base/formato.h"
#include "nucleo/base/numeros.h"
#include "nucleo/base/texto.h"
#include "nucleo/calculo/dimensiona.h"

namespace zuv {

const std::array<CajaColector, NumCajasColector> CajasDeColector = {{
    {"Caudal circulante", "m3/s"},
    {"Nombre de la sección en el catálogo ( C :circular, por defecto)", ""},
    {"Tamaño del colector (0: para dimensionar el tamaño)", "m"},
    {"Pendiente (0: para dimensionar la pendiente)", "%"},
    {"Coeficiente de Manning", ""},
}};

const std::array<FilaColector, NumFilasColector> FilasDeColector = {{
    {"Calado para el caudal circulante", "m"},
    {"Grado de llenado para el caudal circulante", "%"},
    {"Calado para caudal máximo", "m"},
    {"Caudal máximo", "m3/s"},
    {"Caudal sección llena", "m3/s"},
    {"Velocidad para el caudal circulante", "m/s"},
    {"Velocidad para el caudal máximo", "m/s"},
    {"Velocidad a sección llena (Qll)", "m/s"},
    {"Velocidad para Qll/10", "m/s"},
    {"Velocidad para Qll/100", "m/s"},
}};

const char* const TituloSinSeccion = "Error en el nombre de la sección:";
const char* const TextoSinSeccion = "El nombre de la sección no está incluido en el catálogo.";
const char* const TituloExceso = "Error en el dimensionamiento";

std::string TextoDefectoCaja(int caja) {
    switch (caja) {
    case 1:
        return "C";
    case 4:
        return TextoCaja(ManningColector);
    default:
        return "0";
    }
}

void CompletaCajas(CajasColector& cajas) {
    // Only a strictly empty text takes the default; a box holding blanks is left as it is.
    for (int i = 0; i < NumCajasColector; ++i)
        if (cajas[static_cast<std::size_t>(i)].empty())
            cajas[static_cast<std::size_t>(i)] = TextoDefectoCaja(i);
}

Colector LeeCajas(const CajasColector& cajas) {
    Colector c;
    c.Q = static_cast<float>(LeeNumero(cajas[0]));
    c.D = static_cast<float>(LeeNumero(cajas[2]));
    c.n = static_cast<float>(LeeNumero(cajas[4]));
    // La pendiente no pasa por 32 bits: 0,2965 se redondea a 0,297.
    c.J = std::floor(LeeNumero(cajas[3]) * 1000 + 0.5) / 1000;
    // El nombre tal como está en la caja, en mayúsculas: con blancos no es el del catálogo.
    c.nombre = Mayusculas(cajas[1]);
    return c;
}

std::string TextoCaja(float valor) {
    return TextoRegional(valor, 7);
}

std::string TextoPendienteCaja(double pendiente) {
    // The box can show less precision than the calculation used: 0.297 gives floor(29.7 + 0.5) /
    // 100 = 0.3, while c.J keeps 0.297.
    return TextoRegional(std::floor(pendiente * 100 + 0.5) / 100, 15);
}

std::string TextoValor(double valor, int decimales) {
    // Recorta removes the padding of the 40-wide field, so the number stands alone in the text.
    return Recorta(FormateaNumero(valor, 40, static_cast<std::int16_t>(decimales)));
}

ValoresDeColector ValoresColector(const Colector& c) {
    ValoresDeColector v;
    // Any other code, ColectorSinSeccion included, returns the array with its strings empty.
    if (c.codigo != ColectorCorrecto && c.codigo != ColectorExceso) return v;
    const ResultadosDeColector& r = c.resultados;
    v[1] = " Exceso";
    if (c.codigo == ColectorCorrecto) {
        // The depth comes from the filling percentage of the adopted size: D = 0.5 m at 60 % gives
        // 0.5 * 60 / 100 = 0.3 m.
        v[0] = TextoValor(c.D * r.llenado / 100, 3);
        v[1] = TextoValor(r.llenado, 2);
        v[5] = TextoValor(r.V, 2);
    }
    v[2] = TextoValor(r.yqmax, 3);
    v[3] = TextoValor(r.Qmax, 4);
    v[4] = TextoValor(r.Qll, 4);
    v[6] = TextoValor(r.Vmax, 2);
    v[7] = TextoValor(r.Vll, 2);
    v[8] = TextoValor(r.V10, 2);
    v[9] = TextoValor(r.V100, 2);
    return v;
}

std::string MensajeCapacidades(BaseDatos& catalogo, const Colector& c) {
    // The message shows J in %, but CapacidadesSerie receives it as a fraction: a slope of 0 is
    // replaced by 1.5 %, passed as 0.015.
    const double J = c.J == 0 ? PendienteMaximaColector : c.J;
    const CapacidadesDeSerie cap = CapacidadesSerie(catalogo, c.nombre, J / 100.0, c.n);
    const bool una = cap.n == 1;
    std::string texto = una ? "El caudal máximo para" : "Los caudales máximos para";
    texto += "\rJ: " + TextoValor(J, 2) + " %  y " + "n (Manning): " + TextoValor(c.n, 4) + "\r";
    texto += una ? "de esta sección es:" : "de la serie son:";
    texto += "\r";
    // Las listas van de 1 a n; se toleran listas más cortas que n.
    const std::size_t base = cap.tamanos.size() > static_cast<std::size_t>(cap.n) ? 1 : 0;
    // With n = 3 and four sizes, base is 1 and i runs from 1 to 3, leaving out element 0; with
    // three sizes, base is 0 and i runs from 0 to 2. The two size checks end the loop early if
    // either list is shorter.
    for (std::size_t i = base;
         i < base + static_cast<std::size_t>(cap.n) && i < cap.tamanos.size() && i < cap.capacidades.size();
         ++i)
        texto +=
            "\r" + TextoValor(cap.tamanos[i], 3) + " m  --> " + TextoValor(cap.capacidades[i], 3) + " m3/s";
    texto += "\r\rRevise los datos";
    return texto;
}

} // namespace zuv
