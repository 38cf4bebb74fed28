/*
 * Imports a network from the layers of a GIS file or set of files into a project. ImportaRed works
 * on a copy: it applies the general data, reads the vertices, reads the branches against those
 * vertices, and Monta then writes it all into the copy, which replaces the caller's project only
 * if nothing failed. Inner functions throw a Rechazo with just the reason; the layer readers catch
 * it and rethrow it through Lector, which adds the file, the layer and the number of the element
 * being read. The order matters, since the ends of a branch are matched to vertices already read.
 */
#include "nucleo/intercambio/importa_red.h"

#include <algorithm>
#include <cmath>
#include <gdal_priv.h>
#include <limits>
#include <ogrsf_frmts.h>

#include "nucleo/base/formato.h"
#include "nucleo/base/numeros.h"
#include "nucleo/base/texto.h"
#include "nucleo/base/texto_numero.h"
#include "nucleo/intercambio/campos.h"
#include "nucleo/intercambio/datos_generales.h"
#include "nucleo/intercambio/gdal.h"
#include "nucleo/proyecto/resultados.h"

namespace zuv {

namespace {

// Un rechazo: lleva el motivo; el fichero, la capa y el elemento los pone quien lo recoge.
struct Rechazo {
    std::string motivo;
};

// Takes the length of each character from the high bits of its first byte and requires the
// following bytes to start with bits 10. An "ñ" in Windows-1252 is the byte F1, which announces
// four bytes; if an ordinary letter follows, the text is rejected and ComoUtf8 converts it.
bool Utf8Valido(std::string_view t) {
    std::size_t i = 0;
    while (i < t.size()) {
        const auto c = static_cast<unsigned char>(t[i]);
        std::size_t n = c < 0x80 ? 1 : (c >> 5) == 6 ? 2 : (c >> 4) == 14 ? 3 : (c >> 3) == 30 ? 4 : 0;
        if (n == 0 || i + n > t.size()) return false;
        for (std::size_t k = 1; k < n; ++k)
            if ((static_cast<unsigned char>(t[i + k]) >> 6) != 2) return false;
        i += n;
    }
    return true;
}

// Los textos de los ficheros han de ser UTF-8; un CSV de una hoja de cálculo puede venir en
// Windows-1252.
std::string ComoUtf8(const char* t) {
    const std::string_view v = t ? t : "";
    return Utf8Valido(v) ? std::string(v) : De1252(v);
}

// Applied both to the name sought and to those in the file, so case, outer blanks and the spelling
// without "Ñ" make no difference when they are compared.
std::string Normaliza(const std::string& nombre) {
    const std::string m = Mayusculas(Recorta(nombre));
    return m == "TAMANO" ? std::string("TAMAÑO") : m;
}

// The first field that matches wins; -1 if there is none, which LeeNumeroCampo accepts as a blank
// field.
int BuscaCampo(OGRFeatureDefn* d, const char* nombre) {
    const std::string buscado = Normaliza(nombre);
    for (int k = 0; k < d->GetFieldCount(); ++k)
        if (Normaliza(ComoUtf8(d->GetFieldDefn(k)->GetNameRef())) == buscado) return k;
    return -1;
}

int CampoObligatorio(OGRFeatureDefn* d, const char* nombre) {
    const int k = BuscaCampo(d, nombre);
    if (k < 0) throw Rechazo{"falta el campo \"" + std::string(nombre) + "\""};
    return k;
}

// Lectura de un campo numérico: nada si está en blanco.
struct Numero {
    std::optional<double> valor;
    bool entero = false;
};

// Accepts integer, real and text columns, since a CSV is opened with all its fields as text. A
// missing column, a null or a blank text gives no value; anything else that isn't a finite or
// readable number is a Rechazo. The entero flag goes with the value to ValorConPista.
Numero LeeNumeroCampo(OGRFeature& f, int campo, const char* nombre) {
    Numero n;
    if (campo < 0 || !f.IsFieldSetAndNotNull(campo)) return n;
    const OGRFieldType tipo = f.GetFieldDefnRef(campo)->GetType();
    if (tipo == OFTInteger || tipo == OFTInteger64) {
        const auto v = f.GetFieldAsInteger64(campo);
        n.valor = static_cast<double>(v);
        n.entero = true;
        return n;
    }
    if (tipo == OFTReal) {
        const double v = f.GetFieldAsDouble(campo);
        if (!std::isfinite(v))
            throw Rechazo{"el campo \"" + std::string(nombre) + "\" no tiene un número finito"};
        n.valor = v;
        return n;
    }
    const std::string t = Recorta(ComoUtf8(f.GetFieldAsString(campo)));
    if (t.empty()) return n;
    const auto v = LeeNumeroCompleto(t);
    if (!v)
        throw Rechazo{"el campo \"" + std::string(nombre) + "\" tiene un texto que no es un número (\"" +
                      PrimerosCaracteres(t, 40) + "\")"};
    n.valor = *v;
    // Judged by how the text is written, not by its value: "12" is an integer, but "12,0" and
    // "1e3" are not.
    n.entero = t.find_first_of(".,eE") == std::string::npos;
    return n;
}

// Número de vértice de un campo; nada si está en blanco.
std::optional<std::int16_t> LeeVertice(OGRFeature& f, int campo, const char* nombre) {
    const Numero n = LeeNumeroCampo(f, campo, nombre);
    if (!n.valor) return std::nullopt;
    const double v = *n.valor;
    // A real column is accepted if its value is whole: 12.0 is vertex 12, while 12.5 is rejected.
    if (v != std::floor(v))
        throw Rechazo{"el campo \"" + std::string(nombre) + "\" no es un número entero de vértice (" +
                      Recorta(TextoNumero(v)) + ")"};
    // Checked before the narrower range only to give a more precise message. Both checks come
    // before the cast, which needs a value that fits in 16 bits.
    if (v < -32768.0 || v > 32767.0)
        throw Rechazo{"el número de vértice " + Recorta(TextoNumero(v)) + " del campo \"" + nombre +
                      "\" está fuera de los enteros de 16 bits"};
    if (v < VerticeMinimoImportado || v > VerticeMaximoImportado)
        throw Rechazo{"el número de vértice " + Recorta(TextoNumero(v)) + " del campo \"" + nombre +
                      "\" ha de estar entre 1 y 31999"};
    return static_cast<std::int16_t>(v);
}

struct Punto {
    double x = 0, y = 0;
};

// Extremos de la línea de un ramal; nada si no tiene geometría.
std::optional<std::pair<Punto, Punto>> ExtremosLinea(OGRFeature& f) {
    const OGRGeometry* g = f.GetGeometryRef();
    if (!g || g->IsEmpty()) return std::nullopt;
    const OGRLineString* primera = nullptr;
    const OGRLineString* ultima = nullptr;
    // wkbFlatten drops the Z and M variants, so a line with heights is taken as a plain one.
    switch (wkbFlatten(g->getGeometryType())) {
    case wkbLineString:
        primera = ultima = g->toLineString();
        break;
    case wkbMultiLineString: {
        const OGRMultiLineString* m = g->toMultiLineString();
        if (m->getNumGeometries() > 0) {
            // With several parts, the ends are the first point of the first part and the last
            // point of the last one. What lies between isn't looked at, not even whether the parts
            // touch.
            primera = m->getGeometryRef(0);
            ultima = m->getGeometryRef(m->getNumGeometries() - 1);
        }
        break;
    }
    default:
        throw Rechazo{"la geometría de un ramal ha de ser una línea"};
    }
    if (!primera || primera->getNumPoints() < 1 || !ultima || ultima->getNumPoints() < 1)
        throw Rechazo{"la línea del ramal no tiene puntos"};
    Punto a{primera->getX(0), primera->getY(0)};
    Punto b{ultima->getX(ultima->getNumPoints() - 1), ultima->getY(ultima->getNumPoints() - 1)};
    if (!std::isfinite(a.x) || !std::isfinite(a.y) || !std::isfinite(b.x) || !std::isfinite(b.y))
        throw Rechazo{"la línea del ramal tiene coordenadas que no son números finitos"};
    return std::make_pair(a, b);
}

// Vértices leídos: su número, su posición exacta y la que tiene en el fichero (con la que se
// comparan los extremos de las líneas, que el fichero escribe igual).
struct Vertice {
    std::int16_t numero = 0;
    double x = 0, y = 0;
    Punto enFichero;
};

// Búsqueda del vértice más cercano sobre los vértices ordenados por x.
class Buscador {
  public:
    // Sorts indices, not vertices, so that Cercano returns positions in the caller's vector. It
    // keeps a reference to that vector, which must outlive the object and not change meanwhile.
    explicit Buscador(const std::vector<Vertice>& v) : v_(v), orden_(v.size()) {
        for (std::size_t k = 0; k < orden_.size(); ++k)
            orden_[k] = k;
        std::sort(orden_.begin(), orden_.end(),
                  [&](std::size_t a, std::size_t b) { return v_[a].enFichero.x < v_[b].enFichero.x; });
    }
    // Índice del más cercano y su distancia; nada si no hay vértices.
    std::optional<std::pair<std::size_t, double>> Cercano(Punto q) const {
        if (orden_.empty()) return std::nullopt;
        // Starts at the first vertex whose x isn't less than that of q and walks outwards, first
        // to the right and then to the left.
        const auto medio = std::lower_bound(orden_.begin(), orden_.end(), q.x,
                                            [&](std::size_t k, double x) { return v_[k].enFichero.x < x; });
        std::size_t mejor = orden_.front();
        double d2 = std::numeric_limits<double>::infinity();
        const auto mira = [&](std::size_t k) {
            const double dx = v_[k].enFichero.x - q.x, dy = v_[k].enFichero.y - q.y;
            const double e = dx * dx + dy * dy;
            if (e < d2) {
                d2 = e;
                mejor = k;
            }
            // Returns only the x part of the squared distance. As x is sorted, it can't shrink
            // further on in the same direction, so once it exceeds the best squared distance the
            // rest can be skipped. With a best distance of 2 (d2 = 4), a vertex 3 away in x gives
            // 9 and ends that side.
            return dx * dx;
        };
        for (auto it = medio; it != orden_.end(); ++it)
            if (mira(*it) > d2) break;
        // Keeps the d2 found on the right, so this side usually ends sooner. The iterator is
        // decremented before use because medio was already looked at, or is the end.
        for (auto it = medio; it != orden_.begin();)
            if (mira(*--it) > d2) break;
        return std::make_pair(mejor, std::sqrt(d2));
    }

  private:
    const std::vector<Vertice>& v_;
    std::vector<std::size_t> orden_;
};

// Recorre los elementos de una capa contándolos; un rechazo sale con su número.
struct Lector {
    std::string fichero, capa;
    bool filas = false;
    // Counts from 1; 0 means that no element has been reached, and the error text then leaves the
    // number out.
    std::size_t elemento = 0;

    ErrorImportacion Error(const std::string& motivo) const {
        ErrorImportacion e;
        e.fichero = fichero;
        e.capa = capa;
        e.elemento = elemento;
        e.filas = filas;
        e.motivo = motivo;
        return e;
    }
};

struct Abierto {
    // Owns the layer that capa points to, so the Abierto must live as long as the layer is being
    // read.
    Dataset d;
    OGRLayer* capa = nullptr;
};

// La capa de nombre `capa` (GeoPackage) o la única del fichero (GeoJSON, CSV).
Abierto AbreCapa(const std::string& ruta, FormatoRed f, const char* capa, bool unFichero, bool obligatoria,
                 Lector& l) {
    l.fichero = ruta;
    l.capa = capa;
    l.elemento = 0;
    Abierto a;
    if (!ExisteRuta(ruta)) {
        if (!obligatoria) return a;
        // The layer name is removed because the problem is the file itself.
        l.capa.clear();
        throw l.Error("no existe el fichero");
    }
    // Its own collector, so the detail added to the message comes from this opening and not from
    // an earlier one.
    ErroresGdal e;
    a.d = AbreVectorial(ruta, f);
    if (!a.d) {
        l.capa.clear();
        throw l.Error("no se puede leer como " + std::string(NombreFormato(f)) + e.Detalle());
    }
    // Where each layer has its own file, the first layer is taken whatever its name.
    a.capa = unFichero ? a.d->GetLayerByName(capa) : (a.d->GetLayerCount() > 0 ? a.d->GetLayer(0) : nullptr);
    if (!a.capa && obligatoria) throw l.Error("no existe la capa");
    return a;
}

// Applies the rows to q in file order. An error in the middle leaves q half changed, which does no
// harm to the caller's project because q is the working copy of ImportaRed.
void LeeProyecto(OGRLayer* capa, Proyecto& q, Lector& l) {
    OGRFeatureDefn* d = capa->GetLayerDefn();
    int cCampo = -1, cValor = -1;
    try {
        cCampo = CampoObligatorio(d, CampoNombreGeneral);
        cValor = CampoObligatorio(d, CampoValorGeneral);
    } catch (const Rechazo& r) {
        throw l.Error(r.motivo);
    }
    capa->ResetReading();
    for (auto& f : *capa) {
        ++l.elemento;
        if (!f->IsFieldSetAndNotNull(cCampo)) throw l.Error("el campo \"Campo\" está en blanco");
        const std::string campo = Recorta(ComoUtf8(f->GetFieldAsString(cCampo)));
        const std::string valor =
            f->IsFieldSetAndNotNull(cValor) ? ComoUtf8(f->GetFieldAsString(cValor)) : "";
        // A blank value is passed as an empty text; AplicaFilaGeneral decides whether the field
        // admits it and returns the reason if not.
        const std::string motivo = AplicaFilaGeneral(q, campo, valor);
        if (!motivo.empty()) throw l.Error(motivo);
    }
}

std::vector<Vertice> LeeVertices(OGRLayer* capa, Lector& l) {
    OGRFeatureDefn* d = capa->GetLayerDefn();
    int cNombre = -1;
    const bool sinGeometria = capa->GetGeomType() == wkbNone;
    const int cX = BuscaCampo(d, CampoX), cY = BuscaCampo(d, CampoY), cTipos = BuscaCampo(d, CampoTipos);
    std::vector<Vertice> vertices;
    // Indexed by the number as an unsigned 16-bit integer, hence 65536 places. 0 means not seen,
    // which works because elements count from 1.
    std::vector<std::size_t> donde(65536, 0); // elemento de cada número ya leído
    capa->ResetReading();
    for (auto& f : *capa) {
        // Los campos se piden con el primer elemento: una capa vacía de GeoJSON no tiene campos.
        if (l.elemento == 0) {
            try {
                cNombre = CampoObligatorio(d, CampoNumeroVertice);
                // Without geometry, the position can only come from the fields, so both columns
                // are required. With it they are optional.
                if (sinGeometria) {
                    CampoObligatorio(d, CampoX);
                    CampoObligatorio(d, CampoY);
                }
            } catch (const Rechazo& r) {
                throw l.Error(r.motivo);
            }
        }
        ++l.elemento;
        try {
            const auto numero = LeeVertice(*f, cNombre, CampoNumeroVertice);
            if (!numero) throw Rechazo{"el campo \"Nombre\" (número del vértice) está en blanco"};
            std::size_t& anterior = donde[static_cast<std::uint16_t>(*numero)];
            if (anterior)
                throw Rechazo{"el número de vértice " + std::to_string(*numero) + " está repetido (" +
                              (l.filas ? "fila " : "elemento ") + std::to_string(anterior) + ")"};
            anterior = l.elemento;

            Vertice v;
            v.numero = *numero;
            const Numero x = LeeNumeroCampo(*f, cX, CampoX), y = LeeNumeroCampo(*f, cY, CampoY);
            std::optional<Punto> geometria;
            if (const OGRGeometry* g = f->GetGeometryRef(); g && !g->IsEmpty()) {
                if (wkbFlatten(g->getGeometryType()) == wkbPoint) {
                    geometria = Punto{g->toPoint()->getX(), g->toPoint()->getY()};
                } else if (wkbFlatten(g->getGeometryType()) == wkbMultiPoint &&
                           g->toMultiPoint()->getNumGeometries() == 1) {
                    const OGRPoint* p = g->toMultiPoint()->getGeometryRef(0);
                    geometria = Punto{p->getX(), p->getY()};
                } else {
                    throw Rechazo{"la geometría de un vértice ha de ser un punto"};
                }
                if (!std::isfinite(geometria->x) || !std::isfinite(geometria->y))
                    throw Rechazo{"el punto del vértice tiene coordenadas que no son números finitos"};
            }
            // After this check there is a point or both fields, and the choice of p further down
            // relies on it.
            if (!geometria && (!x.valor || !y.valor))
                throw Rechazo{std::string("el vértice no tiene punto y el campo \"") + (x.valor ? "y" : "x") +
                              "\" está en blanco"};
            // "x" e "y" valen si el punto no se ha movido (el formato puede escribirlo con menos
            // cifras); si se ha movido en el SIG, manda el punto.
            const auto cerca = [](double a, double b) {
                // The margin is relative: for a coordinate of 450000 it is 0.00045. A field with
                // 450000.123456789 and a point written as 450000.1234568 agree, so the field is
                // used; a point moved by half a metre doesn't, and the point is used.
                return a == b || std::fabs(a - b) <= 1e-9 * std::max({1.0, std::fabs(a), std::fabs(b)});
            };
            const bool atributos =
                x.valor && y.valor &&
                (!geometria || (cerca(*x.valor, geometria->x) && cerca(*y.valor, geometria->y)));
            // geometria has a value whenever atributos is false: either a field was missing, and
            // then the point was required above, or the two disagreed.
            Punto p = atributos ? Punto{*x.valor, *y.valor} : *geometria;
            // The hints in "Tipos" describe the values of the fields, so they aren't applied when
            // the position comes from the point. A list that doesn't have exactly two hints is
            // ignored.
            if (atributos && cTipos >= 0 && f->IsFieldSetAndNotNull(cTipos)) {
                const auto pistas = LeeColumnaTipos(ComoUtf8(f->GetFieldAsString(cTipos)), 2);
                if (pistas.size() == 2) {
                    p.x = ValorConPista(p.x, false, pistas[0]).Numero();
                    p.y = ValorConPista(p.y, false, pistas[1]).Numero();
                }
            }
            v.x = p.x;
            v.y = p.y;
            // The ends of the lines are compared with this position. Using the more exact p would
            // add the rounding of the point to the distance, and a small tolerance could then
            // reject a line that does reach its vertex.
            v.enFichero = geometria ? *geometria : p;
            vertices.push_back(v);
        } catch (const Rechazo& r) {
            throw l.Error(r.motivo);
        }
    }
    return vertices;
}

struct RamalLeido {
    std::int16_t desde = 0, hasta = 0;
    std::string nombre;
    // In column order without "Desde", "Hasta" and the name; Monta relies on the same order in
    // MatricesValorRamal.
    std::array<Valor, NumValoresRamal> valores;
};

// Coordenadas y distancias en los mensajes: diez cifras bastan para ver la diferencia.
std::string Distancia(double d) {
    return TextoGeneral(d, 10, false);
}

std::int16_t UneExtremo(const Buscador& b, const std::vector<Vertice>& v, Punto q, double tolerancia,
                        const char* extremo) {
    const auto c = b.Cercano(q);
    if (!c)
        throw Rechazo{std::string("el extremo ") + extremo +
                      " de la línea no está en ningún vértice: no hay vértices"};
    // The distance must be at most the tolerance, so with 0 the end has to coincide exactly with
    // the vertex. Written as a negation, it would also reject a distance that isn't a number.
    if (!(c->second <= tolerancia))
        throw Rechazo{std::string("el extremo ") + extremo + " de la línea (" + Distancia(q.x) + ", " +
                      Distancia(q.y) + ") no está en ningún vértice: el más cercano, el " +
                      std::to_string(v[c->first].numero) + ", está a " + Distancia(c->second) +
                      " y la tolerancia es " + Distancia(tolerancia)};
    return v[c->first].numero;
}

// Each branch gets its vertices from the ends of its line or, if it has none, from "Desde" and
// "Hasta". If it has both, they must agree.
std::vector<RamalLeido> LeeRamales(OGRLayer* capa, const std::vector<Vertice>& vertices, double tolerancia,
                                   Lector& l) {
    OGRFeatureDefn* d = capa->GetLayerDefn();
    const bool sinGeometria = capa->GetGeomType() == wkbNone;
    std::array<int, NumCamposRamal> c{};
    const auto pideCampos = [&] {
        try {
            for (std::size_t k = 0; k < NumCamposRamal; ++k) {
                // The first two columns are "Desde" and "Hasta". In a layer with geometry they may
                // be missing: c[k] is then -1, and LeeVertice gives no number.
                const bool vertice = k < 2;
                c[k] = vertice && !sinGeometria ? BuscaCampo(d, ColumnasRamal[k].campo)
                                                : CampoObligatorio(d, ColumnasRamal[k].campo);
            }
        } catch (const Rechazo& r) {
            throw l.Error(r.motivo);
        }
    };
    const int cTipos = BuscaCampo(d, CampoTipos);
    // Lets a vertex number be checked in one step, with the same unsigned index as in LeeVertices.
    std::vector<bool> existe(65536, false);
    for (const Vertice& v : vertices)
        existe[static_cast<std::uint16_t>(v.numero)] = true;
    const Buscador buscador(vertices);

    std::vector<RamalLeido> ramales;
    capa->ResetReading();
    for (auto& f : *capa) {
        // Put off until there is an element, as with the vertices: an empty layer gives a network
        // without branches instead of an error for missing fields.
        if (l.elemento == 0) pideCampos();
        ++l.elemento;
        try {
            if (ramales.size() >= MaximoRamales)
                throw Rechazo{"la red tiene más de " + std::to_string(MaximoRamales) +
                              " ramales, los que caben en un fichero de proyecto"};
            RamalLeido r;
            const auto desde = LeeVertice(*f, c[0], "Desde");
            const auto hasta = LeeVertice(*f, c[1], "Hasta");
            const auto extremos = ExtremosLinea(*f);
            std::optional<std::int16_t> a = desde, b = hasta;
            if (extremos) {
                const std::int16_t la =
                    UneExtremo(buscador, vertices, extremos->first, tolerancia, "inicial");
                const std::int16_t lb = UneExtremo(buscador, vertices, extremos->second, tolerancia, "final");
                // Only the fields that have a value are compared. If the line goes from 3 to 7,
                // "Desde" = 3 with "Hasta" blank is accepted, but "Desde" = 7 and "Hasta" = 3 is
                // rejected, so a line drawn backwards isn't turned round silently.
                if ((desde && *desde != la) || (hasta && *hasta != lb))
                    throw Rechazo{"la línea va del vértice " + std::to_string(la) + " al " +
                                  std::to_string(lb) + ", pero \"Desde\" y \"Hasta\" dicen " +
                                  (desde ? std::to_string(*desde) : std::string("(en blanco)")) + " y " +
                                  (hasta ? std::to_string(*hasta) : std::string("(en blanco)"))};
                a = la;
                b = lb;
            }
            if (!a) throw Rechazo{"el ramal no tiene línea y el campo \"Desde\" está en blanco"};
            if (!b) throw Rechazo{"el ramal no tiene línea y el campo \"Hasta\" está en blanco"};
            // Matters for branches without a line, because UneExtremo can only return numbers of
            // vertices that were read.
            if (!existe[static_cast<std::uint16_t>(*a)])
                throw Rechazo{"el vértice inicial " + std::to_string(*a) + " no existe"};
            if (!existe[static_cast<std::uint16_t>(*b)])
                throw Rechazo{"el vértice final " + std::to_string(*b) + " no existe"};
            r.desde = *a;
            r.hasta = *b;

            if (f->IsFieldSetAndNotNull(c[3])) r.nombre = Recorta(ComoUtf8(f->GetFieldAsString(c[3])));
            // Counts characters, not bytes, so an accented letter counts as one.
            if (CuentaCaracteres(r.nombre) > LongitudNombreSeccion)
                throw Rechazo{"el nombre de la sección tiene más de 50 caracteres"};
            std::vector<PistaTipo> pistas;
            if (cTipos >= 0 && f->IsFieldSetAndNotNull(cTipos))
                pistas = LeeColumnaTipos(ComoUtf8(f->GetFieldAsString(cTipos)), NumValoresRamal);
            std::size_t k = 0;
            for (std::size_t campo = 2; campo < NumCamposRamal; ++campo) {
                // Column 3 is the name, already read. Because it is skipped, k has its own count:
                // column 2 goes to value 0 and column 4 to value 1.
                if (campo == 3) continue;
                const Numero n = LeeNumeroCampo(*f, c[campo], ColumnasRamal[campo].campo);
                // Blank fields are passed on too, without a number, so each value keeps its place.
                // Without "Tipos", the default hint is used.
                r.valores[k] = ValorConPista(n.valor, n.entero, pistas.empty() ? PistaTipo{} : pistas[k]);
                ++k;
            }
            ramales.push_back(std::move(r));
        } catch (const Rechazo& r) {
            throw l.Error(r.motivo);
        }
    }
    return ramales;
}

// Writes what was read into q, whose arrays start at 1 while the vectors start at 0. It moves the
// values out of ramales, which can't be used again afterwards.
void Monta(Proyecto& q, const std::vector<Vertice>& vertices, std::vector<RamalLeido>& ramales) {
    // The cast counts on the limit of MaximoRamales that LeeRamales applies.
    const auto n = static_cast<std::int16_t>(ramales.size());
    q.DimensionaRamales(n);
    // Requested after setting the size, so that index i exists in each matrix.
    const auto matrices = MatricesValorRamal(q);
    for (std::size_t i = 1; i <= ramales.size(); ++i) {
        RamalLeido& r = ramales[i - 1];
        q.Desde[i] = r.desde;
        q.Hasta[i] = r.hasta;
        q.Nombre[i] = TextoFijo(r.nombre, LongitudNombreSeccion);
        for (std::size_t k = 0; k < NumValoresRamal; ++k)
            (*matrices[k])[i] = std::move(r.valores[k]);
    }
    // Sin resultados: el proyecto importado está sin calcular.
    DimensionaResultados(q);
    q.MaxPuntosHidrograma = 0;
    q.NumDuraciones = 0;
    q.Duraciones.assign(1, Valor());

    const auto m = vertices.size();
    q.DimensionaNodos(m);
    for (std::size_t j = 1; j <= m; ++j) {
        q.NumeroNodo[j] = vertices[j - 1].numero;
        q.XNodo[j] = vertices[j - 1].x;
        q.YNodo[j] = vertices[j - 1].y;
    }
    // El tipo de la cuenta, si lo trae la capa del proyecto; si no, el que deja la rejilla.
    if (q.NumNodos.Tipo() == TipoValor::Entero && m <= 32767)
        q.NumNodos = Valor(static_cast<std::int16_t>(m));
    else
        q.NumNodos = Valor(static_cast<std::int32_t>(m));
    q.hKal = q.hKalTot = q.wKalOK = Falso;
    q.wSave = Falso;
    q.camDatProy = q.camGen = q.camRed = q.camCri = q.camDfto = Falso;
    // Left for the end, when q already has its branches, values and vertices.
    CuentaCriteriosAplicables(q);
}

} // namespace

// Builds, for example, 'Fichero "red_ramales.csv", capa "ramales", fila 7: ' and the reason. It
// adds the final full stop, so reasons are written without one.
std::string ErrorImportacion::Texto() const {
    std::string t = "Fichero \"" + fichero + "\"";
    if (!capa.empty()) t += ", capa \"" + capa + "\"";
    if (elemento > 0) t += std::string(filas ? ", fila " : ", elemento ") + std::to_string(elemento);
    return t + ": " + motivo + ".";
}

// On false, p is left as it was and error has the reason. The tolerance is in the units of the
// coordinates.
bool ImportaRed(const std::string& ruta, double tolerancia, Proyecto& p, ErrorImportacion& error) {
    error = {};
    error.fichero = ruta;
    const auto formato = FormatoDeRuta(ruta);
    if (!formato || *formato == FormatoRed::DXF) {
        error.motivo = formato
                           ? "el plano DXF sólo se exporta; la red se importa de GeoPackage, GeoJSON o CSV"
                           : "la extensión no es la de un formato de red (gpkg, geojson o csv)";
        return false;
    }
    // The negated comparison also rejects a tolerance that isn't a number, and isfinite an
    // infinite one, with which any line end would match some vertex.
    if (!(tolerancia >= 0) || !std::isfinite(tolerancia)) {
        error.motivo = "la tolerancia ha de ser un número mayor o igual que 0";
        return false;
    }
    const RutasRed rutas = RutasDeRed(ruta, *formato);
    Lector l;
    l.filas = *formato == FormatoRed::CSV;
    // Lives during the whole reading, so GDAL's messages don't reach the error output between one
    // opening and the next.
    ErroresGdal silencio;
    try {
        // Copying p first keeps what the file doesn't bring and allows leaving at any point
        // without undoing anything.
        Proyecto q = p;
        // La capa de vértices decide el tipo de la cuenta si no lo dice la del proyecto.
        q.NumNodos = Valor(std::int32_t{0});
        std::vector<Vertice> vertices;
        std::vector<RamalLeido> ramales;
        {
            // The blocks close each dataset before the next is opened, even when all three layers
            // are in the same file.
            Abierto a = AbreCapa(rutas.proyecto, *formato, CapaProyecto, rutas.unFichero, false, l);
            if (a.capa) LeeProyecto(a.capa, q, l);
        }
        {
            Abierto a = AbreCapa(rutas.vertices, *formato, CapaVertices, rutas.unFichero, true, l);
            vertices = LeeVertices(a.capa, l);
        }
        {
            Abierto a = AbreCapa(rutas.ramales, *formato, CapaRamales, rutas.unFichero, true, l);
            ramales = LeeRamales(a.capa, vertices, tolerancia, l);
        }
        Monta(q, vertices, ramales);
        // Lo que no es de la red ni de los datos queda como estaba en p.
        p = std::move(q);
    } catch (const ErrorImportacion& e) {
        error = e;
        return false;
    } catch (const std::bad_alloc&) {
        // l still holds the layer and the element reached, so the message says where the memory
        // ran out.
        error = l.Error("no hay memoria suficiente para leer la red");
        return false;
    }
    return true;
}

} // namespace zuv
