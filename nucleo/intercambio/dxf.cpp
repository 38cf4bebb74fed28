/*
 * Draws the network as a DXF file through GDAL. EscribeDxf checks the label, creates the file,
 * derives the text size from the extent of the network, indexes the vertices by number and then
 * writes the branches with their labels, followed by the vertices with their numbers. Everything
 * goes into a single OGR layer, and the "Layer" field of each feature decides its CAD layer.
 * Failures travel as exceptions inside EscribeDxf and leave it as false with a text in error.
 */
#include "nucleo/intercambio/dxf.h"

#include <algorithm>
#include <cmath>
#include <gdal_priv.h>
#include <ogrsf_frmts.h>

#include "nucleo/base/formato.h"
#include "nucleo/base/texto.h"
#include "nucleo/intercambio/campos.h"
#include "nucleo/intercambio/gdal.h"

namespace zuv {

namespace {

// Texto entre comillas de un estilo OGR: las comillas y las barras, escapadas.
std::string EntreComillas(const std::string& t) {
    // Without the escapes, a quote inside a section name would end the t: parameter early and
    // spoil the rest of the LABEL style.
    std::string r = "\"";
    for (const char c : t) {
        if (c == '"' || c == '\\') r += '\\';
        r += c;
    }
    return r + "\"";
}

struct Extension {
    double xmin = 0, ymin = 0, xmax = 0, ymax = 0;
};

// Rows start at 1, and m must not exceed the last index of XNodo and YNodo. Vertices with a
// non-finite coordinate are left out; if none remains, the result is all zeros.
Extension ExtensionRed(const Proyecto& p, std::size_t m) {
    Extension e;
    bool primero = true;
    for (std::size_t j = 1; j <= m; ++j) {
        const double x = p.XNodo[j], y = p.YNodo[j];
        if (!std::isfinite(x) || !std::isfinite(y)) continue;
        if (primero) {
            e = {x, y, x, y};
            primero = false;
        }
        e.xmin = std::min(e.xmin, x);
        e.xmax = std::max(e.xmax, x);
        e.ymin = std::min(e.ymin, y);
        e.ymax = std::max(e.ymax, y);
    }
    return e;
}

// The runtime_error is caught in EscribeDxf, which puts its own sentence around the reason.
void Escribe(OGRLayer* capa, OGRFeature& f, const std::string& ruta) {
    ErroresGdal e;
    if (capa->CreateFeature(&f) != OGRERR_NONE)
        throw std::runtime_error("no se ha podido escribir en \"" + ruta + "\"" + e.Detalle());
}

} // namespace

std::string TextoEtiquetaDxf(const Proyecto& p, std::size_t i, const std::string& etiqueta) {
    const int k = IndiceEtiquetaDxf(etiqueta);
    // Index 0 is the empty label and -1 an unknown one; both give no text, as does a row beyond
    // the data.
    if (k <= 0 || i >= p.Desde.size()) return {};
    if (k == 2) return Recorta(p.Nombre[i]);
    const std::vector<Valor>* m = nullptr;
    const auto matrices = MatricesValorRamal(p);
    // The matrix is found by comparing column names, normalised on both sides, so the label table
    // and the value matrices need not share an order.
    for (std::size_t c = 0; c < NumValoresRamal; ++c)
        if (NormalizaEtiquetaDxf(ColumnasRamal[static_cast<std::size_t>(ColumnasValorRamal[c])].campo) ==
            NormalizaEtiquetaDxf(EtiquetasDxf[static_cast<std::size_t>(k)]))
            m = matrices[c];
    if (!m || i >= m->size()) return {};
    const Valor& v = (*m)[i];
    if (v.EsTexto()) return v.Texto();
    if (!v.EsNumerico()) return {};
    // Como en el esquema: la pendiente con dos decimales, los demás como su texto.
    if (k == 4) return Recorta(FormateaNumero(v.Numero(), 4, 2));
    return TextoRegional(v.Numero());
}

bool EscribeDxf(const Proyecto& p, const std::string& ruta, const std::string& etiqueta, std::string& error) {
    // Checked before BorraRuta, so a wrong label does not cost an existing file.
    if (!etiqueta.empty() && !EsEtiquetaDxf(etiqueta)) {
        error = "La etiqueta \"" + etiqueta + "\" no es un campo de los ramales.";
        return false;
    }
    IniciaGdal();
    ErroresGdal errores;
    try {
        GDALDriver* controlador = GetGDALDriverManager()->GetDriverByName("DXF");
        if (!controlador) throw std::runtime_error("GDAL no tiene el controlador DXF");
        BorraRuta(ruta);
        Dataset d(controlador->Create(ruta.c_str(), 0, 0, 0, GDT_Unknown, nullptr));
        if (!d) throw std::runtime_error("no se ha podido crear \"" + ruta + "\"" + errores.Detalle());
        OGRLayer* capa = d->CreateLayer("entidades", nullptr, wkbUnknown, nullptr);
        if (!capa) throw std::runtime_error("no se ha podido crear \"" + ruta + "\"" + errores.Detalle());
        OGRFeatureDefn* defn = capa->GetLayerDefn();
        const int cCapa = defn->GetFieldIndex("Layer");
        if (cCapa < 0) throw std::runtime_error("el controlador DXF de GDAL no tiene el campo Layer");

        // The entries run from 1, so the last valid index is size - 1; the test for empty keeps
        // that subtraction from wrapping around to a huge unsigned number.
        const std::size_t m = std::min<std::size_t>(static_cast<std::size_t>(CuentaNodos(p)),
                                                    p.NumeroNodo.empty() ? 0 : p.NumeroNodo.size() - 1);
        // Tamaños en la unidad del esquema: la anchura de la red entre 600.
        const Extension e = ExtensionRed(p, m);
        // The larger side counts: a network 1200 wide and 300 high gives u = 2, a text height of
        // 12 and an offset of 0.5 for the vertex numbers.
        double u = std::max(e.xmax - e.xmin, e.ymax - e.ymin) / 600.0;
        // A single vertex or an empty network gives 0, which would make texts of no height; the
        // negated comparison also catches NaN.
        if (!(u > 0) || !std::isfinite(u)) u = 1.0;
        const std::string alto = TextoExacto(6.0 * u);

        // One slot for each 16-bit pattern. The cast to unsigned turns a negative number into a
        // valid index, for example -1 into 65535.
        std::vector<std::optional<std::pair<double, double>>> posicion(65536);
        for (std::size_t j = 1; j <= m; ++j) {
            const double x = p.XNodo[j], y = p.YNodo[j];
            if (!std::isfinite(x) || !std::isfinite(y)) continue;
            auto& pos = posicion[static_cast<std::uint16_t>(p.NumeroNodo[j])];
            // With repeated numbers the first vertex keeps the slot, so the branches join there.
            if (!pos) pos = std::make_pair(x, y);
        }

        const std::size_t n = CuentaRamales(p);
        for (std::size_t i = 1; i <= n && i < p.Desde.size(); ++i) {
            const auto& a = posicion[static_cast<std::uint16_t>(p.Desde[i])];
            const auto& b = posicion[static_cast<std::uint16_t>(p.Hasta[i])];
            // A branch that lacks a drawable end vertex is skipped together with its label.
            if (!a || !b) continue;
            OGRFeature f(defn);
            f.SetField(cCapa, CapaDxfRamales);
            OGRLineString linea;
            linea.addPoint(a->first, a->second);
            linea.addPoint(b->first, b->second);
            f.SetGeometry(&linea);
            f.SetStyleString("PEN(c:#0000FF)");
            Escribe(capa, f, ruta);
            const std::string texto = TextoEtiquetaDxf(p, i, etiqueta);
            // Skips just the label, since the line has already been written.
            if (texto.empty()) continue;
            OGRFeature t(defn);
            t.SetField(cCapa, CapaDxfEtiquetas);
            OGRPoint medio((a->first + b->first) / 2, (a->second + b->second) / 2);
            t.SetGeometry(&medio);
            // The "g" after the size means ground units, so the text scales with the drawing; p:7
            // anchors it by its upper left corner.
            t.SetStyleString(("LABEL(t:" + EntreComillas(texto) + ",s:" + alto + "g,p:7,c:#FF0000)").c_str());
            Escribe(capa, t, ruta);
        }
        for (std::size_t j = 1; j <= m; ++j) {
            const double x = p.XNodo[j], y = p.YNodo[j];
            if (!std::isfinite(x) || !std::isfinite(y)) continue;
            OGRFeature f(defn);
            f.SetField(cCapa, CapaDxfVertices);
            OGRPoint punto(x, y);
            f.SetGeometry(&punto);
            Escribe(capa, f, ruta);
            // El número, con su esquina superior izquierda junto al vértice, como en el esquema.
            OGRFeature t(defn);
            t.SetField(cCapa, CapaDxfVertices);
            OGRPoint esquina(x + u / 4, y - u / 4);
            t.SetGeometry(&esquina);
            t.SetStyleString(
                ("LABEL(t:\"" + std::to_string(p.NumeroNodo[j]) + "\",s:" + alto + "g,p:7,c:#000000)")
                    .c_str());
            Escribe(capa, t, ruta);
        }
        // Clears earlier errors, so the check after closing sees those raised by the close itself.
        // The release hands the dataset over to GDALClose, and the destructor of d does not close
        // it a second time.
        CPLErrorReset();
        GDALClose(d.release());
        if (CPLGetLastErrorType() >= CE_Failure)
            throw std::runtime_error("no se ha podido terminar \"" + ruta + "\"" + errores.Detalle());
    } catch (const std::exception& ex) {
        error = "No se ha podido exportar el plano: " + std::string(ex.what()) + ".";
        return false;
    }
    return true;
}

} // namespace zuv
