/*
 * Writes the levels annex and appends it to the results report. AnadeAnejoCotas drives the work:
 * section widths taken from the catalogue feed CalculaCotasRed, and TextoAnejoCotas lays out the
 * result in tables and sentences. The report is then read whole and rewritten with the annex at
 * its end. Nothing here removes an earlier annex, so the report has to be newly written before
 * each call. A failed level calculation becomes a sentence in the annex, while a file failure is
 * returned to the caller.
 */
#include "nucleo/resultados/anejo_cotas.h"

#include <algorithm>
#include <cmath>

#include "nucleo/base/formato.h"
#include "nucleo/base/texto.h"
#include "nucleo/catalogo/catalogo.h"
#include "nucleo/proyecto/ficheros.h"
#include "nucleo/resultados/texto_fichero.h"

namespace zuv {

namespace {

std::string Campo(double x, int ancho, int decimales = 3) {
    return FormateaNumero(x, static_cast<std::int16_t>(ancho), static_cast<std::int16_t>(decimales));
}

std::string Campo(std::optional<double> x, int ancho, int decimales = 3) {
    // The dash takes the last position, so a width of 10 gives nine blanks and a dash and the
    // column stays aligned.
    if (!x) return std::string(static_cast<std::size_t>(ancho - 1), ' ') + "-";
    return Campo(*x, ancho, decimales);
}

std::string Metros(double x) {
    // Formatted in a wide field and then trimmed, since this number goes inside a sentence and not
    // in a column.
    return Recorta(Campo(x, 24)) + " m";
}

std::string Criterio(const std::optional<double>& v) {
    return v ? Metros(*v) : std::string("no se comprueba");
}

std::string Derecha(const std::string& s, std::size_t ancho) {
    const std::size_t n = CuentaCaracteres(s);
    // A text that already fills the column is returned whole: a long label shifts its row instead
    // of losing digits.
    return n >= ancho ? s : std::string(ancho - n, ' ') + s;
}

std::string Etiqueta(const Proyecto& p, std::size_t k) {
    return "(" + std::to_string(p.Desde[k]) + "-" + std::to_string(p.Hasta[k]) + ")";
}

void Vertices(const CotasDeRed& c, std::string& t) {
    t += "VÉRTICES\n";
    t += " Vértice   Terreno    Solera  Profundidad\n";
    for (const CotasVertice& v : c.vertices)
        t += Derecha(std::to_string(v.numero), 8) + Campo(v.terreno, 10) + Campo(v.solera, 10) +
             Campo(v.profundidad, 13) + "\n";
}

void Ramales(const Proyecto& p, const CotasDeRed& c, std::string& t) {
    t += "RAMALES (inicio y final)\n";
    t += "        Ramal    Solera    Solera  Recubrim.  Recubrim.  Profund.  Profund.  Zanja  Excavación\n";
    t += "                  (m)       (m)       (m)        (m)       (m)       (m)     (m)      (m3)\n";
    // Element 0 is filler; the index has to match that of p.Desde and p.Hasta used for the label.
    for (std::size_t k = 1; k < c.ramales.size(); ++k) {
        const CotasRamal& r = c.ramales[k];
        t += Derecha(Etiqueta(p, k), 13) + Campo(r.soleraInicio, 10) + Campo(r.soleraFin, 10) +
             Campo(r.recubrimientoInicio, 11) + Campo(r.recubrimientoFin, 11) +
             Campo(r.profundidadInicio, 10) + Campo(r.profundidadFin, 10) + Campo(r.anchoZanja, 7, 2) +
             Campo(r.excavacion, 12, 1) + "\n";
    }
    t += "Excavación total: " + Recorta(Campo(c.excavacionTotal, 24, 1)) + " m3\n";
}

void Incumplimientos(const Proyecto& p, const CotasDeRed& c, std::string& t) {
    t += "COMPROBACIÓN DE COTAS\n";
    bool alguno = false;
    for (std::size_t k = 1; k < c.ramales.size(); ++k) {
        const CotasRamal& r = c.ramales[k];
        // CompruebaRamal raises this value only when the minimum is set, which is what allows
        // RecubrimientoMinimo to be dereferenced below. The depth check relies on
        // ProfundidadMaxima in the same way.
        if (r.faltaRecubrimiento > 0) {
            t += Etiqueta(p, k) + ": recubrimiento sobre la clave menor que el mínimo (" +
                 Metros(*p.Cotas.RecubrimientoMinimo) + ") en " + Metros(r.faltaRecubrimiento) + ".\n";
            alguno = true;
        }
        if (r.sobraProfundidad > 0) {
            t += Etiqueta(p, k) + ": profundidad de la solera mayor que la máxima (" +
                 Metros(*p.Cotas.ProfundidadMaxima) + ") en " + Metros(r.sobraProfundidad) + ".\n";
            alguno = true;
        }
    }
    if (!alguno) t += "Ningún ramal incumple las comprobaciones de cotas.\n";
}

} // namespace

std::vector<double> AnchosSecciones(const Proyecto& p, BaseDatos& catalogo) {
    const std::size_t n = CuentaRamales(p);
    std::vector<double> anchos(n + 1, 0.0);
    for (std::size_t k = 1; k <= n && k < p.Nombre.size() && k < p.Tamano.size(); ++k) {
        const double D = p.Tamano[k].Numero();
        // The size is stored first as the fallback width, so each continue below leaves a usable
        // value; a size that is not finite and positive gives 0.
        anchos[k] = std::isfinite(D) && D > 0 ? D : 0.0;
        SeccionCatalogo s;
        try {
            if (!LeeSeccion(catalogo, Recorta(p.Nombre[k]), s) || !(s.tama > 0)) continue;
        } catch (const ErrorBaseDatos&) {
            // A section that cannot be read from the catalogue does not stop the annex; its branch
            // keeps the size as width.
            continue;
        }
        // La geometría del catálogo es la del tamaño nominal y crece con el tamaño.
        const double b = *std::max_element(s.bAncho.begin() + 1, s.bAncho.end());
        // anchos[k] still holds the actual size here. A section 0.80 wide at nominal size 1.00,
        // used at size 0.50, gives 0.80 * 0.50 / 1.00 = 0.40.
        if (std::isfinite(b) && b > 0) anchos[k] = b * anchos[k] / s.tama;
    }
    return anchos;
}

std::string TextoAnejoCotas(const Proyecto& p, const CotasDeRed& c) {
    std::string t = "\nANEJO: COTAS, PROFUNDIDADES Y EXCAVACIÓN\n\n";
    // This return must come before SoleraDesague is dereferenced: CalculaCotasRed reports an error
    // when that level is missing, so past this point it is set, provided c was calculated from the
    // same project.
    if (!c.error.empty()) return t + "No se han podido calcular las cotas: " + c.error + "\n";
    t += "Cota de solera del desagüe: " + Metros(*p.Cotas.SoleraDesague) + "\n";
    t += "Recubrimiento mínimo sobre la clave: " + Criterio(p.Cotas.RecubrimientoMinimo) + "\n";
    t += "Profundidad máxima de la solera: " + Criterio(p.Cotas.ProfundidadMaxima) + "\n";
    t += "Zanja: ancho de la sección más " + Metros(p.Cotas.SobreanchoZanja) +
         " a cada lado, de la solera al terreno.\n\n";
    Vertices(c, t);
    t += "\n";
    Ramales(p, c, t);
    t += "\n";
    Incumplimientos(p, c, t);
    return t;
}

bool AnadeAnejoCotas(const Proyecto& p, BaseDatos& catalogo, std::string& error) {
    // A project without level data counts as success and its report is left untouched.
    if (!HayCotas(p.Cotas)) return true;
    const CotasDeRed c = CalculaCotasRed(p, AnchosSecciones(p, catalogo));
    std::string informe;
    if (!LeeFicheroEntero(p.FicheroResultados, informe, error)) return false;
    // Only the annex goes through TextoDeFichero; the report read above is already in file form
    // and converting it again could alter it.
    return EscribeFicheroSeguro(p.FicheroResultados, informe + TextoDeFichero(TextoAnejoCotas(p, c)), error);
}

} // namespace zuv
