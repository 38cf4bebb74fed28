/*
 * Builds a project network from a SWMM text file, either completely or not at all. The text is
 * split into sections, then nodes, conduits, cross-sections, tags and subcatchments are checked in
 * that order, and finally a copy of the caller's project is filled and moved into place. Nodes and
 * conduits refer to each other by name through index maps, and NumeraVertices must run before the
 * tree check and the area sums, which work on vertex indices. Any helper stops the import by
 * throwing FalloInp with a line number, or 0 when no single line is to blame; ImportaSwmm turns it
 * into the ErrorImportacion.
 */
#include "nucleo/intercambio/importa_swmm.h"

#include <algorithm>
#include <cmath>
#include <filesystem>
#include <set>

#include "nucleo/base/texto.h"
#include "nucleo/catalogo/catalogo.h"
#include "nucleo/intercambio/gdal.h"
#include "nucleo/intercambio/inp.h"
#include "nucleo/intercambio/swmm_red.h"
#include "nucleo/proyecto/ficheros.h"
#include "nucleo/proyecto/resultados.h"

namespace zuv {

namespace {

using swmm::FalloInp;
using swmm::FicheroInp;
using swmm::LineaInp;
using swmm::SeccionInp;

// Secciones de elementos que la red de ZUV no tiene: rechazan el fichero.
const char* const SeccionesRechazadas[] = {"PUMPS", "ORIFICES", "WEIRS", "OUTLETS", "STORAGE", "DIVIDERS"};
// Las que se leen; las demás con datos se nombran en los avisos.
const std::set<std::string> SeccionesLeidas = {"TITLE",         "OPTIONS",   "JUNCTIONS", "OUTFALLS",
                                               "CONDUITS",      "XSECTIONS", "CURVES",    "COORDINATES",
                                               "SUBCATCHMENTS", "TAGS"};

// The reference returned points into f, so f must outlive its use.
const SeccionInp& Obligatoria(const FicheroInp& f, const char* nombre) {
    const SeccionInp* s = f.Busca(nombre);
    // A section that is present but has no lines fails just like an absent one, so callers can
    // loop over the result knowing there is at least one line.
    if (!s || s->lineas.empty())
        throw FalloInp{0, "falta la sección [" + std::string(nombre) + "] o está vacía"};
    return *s;
}

// Run this before indexing palabras: Numero and the callers do no bounds check of their own. The
// message quotes palabras[0], so the line must hold at least one word.
void Campos(const LineaInp& l, std::size_t minimo, const char* que) {
    if (l.palabras.size() < minimo)
        throw FalloInp{l.numero, std::string(que) + " \"" + l.palabras[0] + "\" tiene menos de " +
                                     std::to_string(minimo) + " campos"};
}

// Word k must exist; the caller guarantees it with Campos or its own size test. The text in que
// only tells the user which value was being read.
double Numero(const LineaInp& l, std::size_t k, const std::string& que) {
    const auto v = swmm::NumeroInp(l.palabras[k]);
    if (!v) throw FalloInp{l.numero, "\"" + l.palabras[k] + "\" no es un número (" + que + ")"};
    return *v;
}

// A node as the file names it. Several of these can stand for one project vertex, which is why the
// name index and the vertex index are kept apart.
struct Nudo {
    std::string nombre;
    double cota = 0;
    bool vertido = false;
    std::size_t linea = 0;
    // Filled from [COORDINATES] in a second pass; LeeNudos throws if one is still unset, so later
    // code dereferences it without a test.
    std::optional<std::pair<double, double>> xy;
    // Zero until NumeraVertices sets it. It is also the position in the numeros vector, and
    // outfalls that were merged share the same value.
    std::size_t vertice = 0; // índice en la lista de vértices
};

// One conduit gathered from several sections: LeeConductos fills the ends, length, Manning and
// levels, and ImportaSwmm later adds the section name, the size and the nulo mark.
struct Conducto {
    std::string nombre, desde, hasta;
    // cota1 and cota2 are absolute levels at each end, with node level and offset already
    // combined, so the slope needs nothing but their difference and longitud.
    double longitud = 0, manning = 0, cota1 = 0, cota2 = 0;
    std::size_t linea = 0;
    // Set from a LINK tag. longitud keeps the positive length of the file even then, because the
    // slope is still divided by it; the zero is written only in the project.
    bool nulo = false;
    std::string seccion;
    double tamano = 0;
};

struct Catalogo {
    std::vector<SeccionCatalogo> secciones;
};

// Sections are kept in name order by the query, and SeccionDeForma falls back on the first match,
// so this ORDER BY decides which of several equal sections is chosen.
Catalogo LeeCatalogo(BaseDatos& db) {
    Catalogo c;
    std::vector<std::string> nombres;
    auto s = db.Prepara("SELECT Nombre FROM Secciones ORDER BY Nombre");
    while (s.Paso())
        nombres.push_back(s.Texto(0));
    for (const auto& n : nombres) {
        SeccionCatalogo x;
        // A name whose section can't be read is left out of the candidates instead of failing the
        // import; a conduit needing it then finds no match.
        if (!LeeSeccion(db, n, x)) continue;
        x.Nombre = Recorta(n);
        c.secciones.push_back(std::move(x));
    }
    return c;
}

// Ancho relativo (al alto) de una sección del catálogo al calado relativo y.
double AnchoRelativo(const SeccionCatalogo& s, double y) {
    // The section arrays are used from index 1, so the intervals run from (1, 2) to (PuntosSeccion
    // - 1, PuntosSeccion).
    for (int i = 1; i < PuntosSeccion; ++i) {
        const auto a = static_cast<std::size_t>(i), b = a + 1;
        const double y0 = s.yh[a] / s.yMax, y1 = s.yh[b] / s.yMax;
        // Takes the first interval whose upper end reaches y; the last one also serves for any
        // greater y, where the clamp of t below gives the final width.
        if (y <= y1 || b == PuntosSeccion) {
            // An interval without height would divide by zero, so its upper width is used
            // directly.
            if (!(y1 > y0)) return s.bAncho[b] / s.yMax;
            // Linear interpolation. With yMax 1, depths 0.2 and 0.4, widths 0.6 and 0.8, a y of
            // 0.3 gives t = 0.5 and a width of 0.7. The clamp gives a y below the first point the
            // width of that point.
            const double t = std::clamp((y - y0) / (y1 - y0), 0.0, 1.0);
            return (s.bAncho[a] + t * (s.bAncho[b] - s.bAncho[a])) / s.yMax;
        }
    }
    return 0;
}

// Sección del catálogo de una forma SWMM; preferida la del nombre dado si hay varias iguales.
std::string SeccionDeForma(const Catalogo& cat, const LineaInp& l,
                           const std::map<std::string, std::vector<std::pair<double, double>>>& curvas) {
    // Two words are read here without a check; the caller has already required three.
    const std::string& conducto = l.palabras[0];
    const std::string forma = Mayusculas(l.palabras[1]);
    std::vector<std::string> validas;
    std::string preferida;
    if (forma == "CIRCULAR" || forma == "EGG") {
        // All catalogue sections of this shape are equally valid because size is stored apart, so
        // the name "C" or "O" breaks the tie when it is among them.
        preferida = forma == "CIRCULAR" ? "C" : "O";
        for (const auto& s : cat.secciones)
            if (swmm::FormaDe(s).tipo == forma) validas.push_back(Recorta(s.Nombre));
    } else if (forma == "RECT_CLOSED") {
        Campos(l, 4, "La sección del conducto");
        // Only the proportion picks the section. A box 2 high and 3 wide looks for a relative
        // width of 1.5, within 1.5e-6, since the tolerance scales with the ratio.
        const double alto = Numero(l, 2, "alto"), ancho = Numero(l, 3, "ancho");
        if (!(alto > 0) || !(ancho > 0))
            throw FalloInp{l.numero, "el conducto \"" + conducto + "\" tiene un marco sin alto o sin ancho"};
        for (const auto& s : cat.secciones) {
            const swmm::Forma f = swmm::FormaDe(s);
            if (f.tipo == forma && std::fabs(f.anchoRelativo - ancho / alto) <= 1e-6 * (ancho / alto))
                validas.push_back(Recorta(s.Nombre));
        }
    } else if (forma == "CUSTOM") {
        Campos(l, 4, "La sección del conducto");
        // The curve name is matched exactly as written, while shape keywords are compared in upper
        // case.
        const auto c = curvas.find(l.palabras[3]);
        if (c == curvas.end())
            throw FalloInp{l.numero, "el conducto \"" + conducto + "\" usa la curva de forma \"" +
                                         l.palabras[3] + "\", que no está en [CURVES]"};
        for (const auto& s : cat.secciones) {
            // AnchoRelativo divides by yMax, so a section without a positive height can't be
            // compared.
            if (!(s.yMax > 0)) continue;
            // The catalogue profile is evaluated at each depth of the curve, so the two need not
            // have the same number of points or the same depths.
            const bool igual = std::all_of(c->second.begin(), c->second.end(), [&s](const auto& punto) {
                return std::fabs(AnchoRelativo(s, punto.first) - punto.second) <= 1e-6;
            });
            if (igual) validas.push_back(Recorta(s.Nombre));
            // When several sections share this profile, the one whose identifier forms the curve
            // name is preferred; without such a match the first valid one is returned.
            if (igual && "SECCION_" + swmm::Identificador(s.Nombre) == l.palabras[3])
                preferida = Recorta(s.Nombre);
        }
    } else {
        throw FalloInp{l.numero, "el conducto \"" + conducto + "\" tiene la forma " + forma +
                                     ": sólo se importan CIRCULAR, EGG, RECT_CLOSED y CUSTOM"};
    }
    if (validas.empty())
        throw FalloInp{l.numero, "la forma " + forma + " del conducto \"" + conducto +
                                     "\" no es la de ninguna sección del catálogo"};
    // The preferred name counts only if its shape also matched, and case is ignored. Otherwise the
    // first match in catalogue name order is returned.
    for (const auto& v : validas)
        if (Mayusculas(v) == Mayusculas(preferida)) return v;
    return validas.front();
}

std::map<std::string, std::vector<std::pair<double, double>>> LeeCurvas(const FicheroInp& f) {
    std::map<std::string, std::vector<std::pair<double, double>>> curvas;
    const SeccionInp* s = f.Busca("CURVES");
    if (!s) return curvas;
    std::set<std::string> deForma;
    for (const auto& l : s->lineas) {
        Campos(l, 3, "La curva");
        // Index of the first number. "A SHAPE 0 0.5" has the type in second place, so numbers
        // start at 2; the following row "A 0.5 0.8" has no type, so they start at 1.
        std::size_t k = 1;
        if (l.palabras.size() >= 4) {
            if (Mayusculas(l.palabras[1]) == "SHAPE") deForma.insert(l.palabras[0]);
            k = 2;
        }
        // The type comes on the row that opens the curve, so the set carries it over to the later
        // rows. Rows of other curve types are skipped before their numbers are read.
        if (!deForma.count(l.palabras[0])) continue;
        curvas[l.palabras[0]].emplace_back(Numero(l, k, "calado de la curva"),
                                           Numero(l, k + 1, "ancho de la curva"));
    }
    return curvas;
}

// Sets cotas to true when conduit offsets are absolute levels, and to false when they are heights
// above the node, which is also the result if LINK_OFFSETS is absent.
void CompruebaOpciones(const FicheroInp& f, bool& cotas) {
    cotas = false;
    // This is the value assumed when FLOW_UNITS is missing, so a file that doesn't state its units
    // is rejected. If the option is repeated, the last line counts.
    std::string unidades = "CFS";
    if (const SeccionInp* s = f.Busca("OPTIONS"))
        for (const auto& l : s->lineas) {
            if (l.palabras.size() < 2) continue;
            const std::string clave = Mayusculas(l.palabras[0]);
            if (clave == "FLOW_UNITS") unidades = Mayusculas(l.palabras[1]);
            if (clave == "LINK_OFFSETS") cotas = Mayusculas(l.palabras[1]) == "ELEVATION";
        }
    if (unidades != "CMS" && unidades != "LPS" && unidades != "MLD")
        throw FalloInp{0, "las unidades son de EE. UU. (FLOW_UNITS " + unidades +
                              "): la red ha de estar en unidades métricas (CMS, LPS o MLD)"};
}

// Nudos y vertidos; los vertidos "V_k" junto a un vertido "V" son el mismo vértice.
std::vector<Nudo> LeeNudos(const FicheroInp& f, std::map<std::string, std::size_t>& indice) {
    // indice maps each name to its position in this vector, so nodes must not be reordered or
    // removed after this function.
    std::vector<Nudo> nudos;
    const auto anade = [&](const SeccionInp* s, bool vertido) {
        if (!s) return;
        for (const auto& l : s->lineas) {
            Campos(l, 2, vertido ? "El vertido" : "El nudo");
            // Both sections share the index, so a name used once as a junction and once as an
            // outfall is rejected too.
            if (indice.count(l.palabras[0]))
                throw FalloInp{l.numero, "el nudo \"" + l.palabras[0] + "\" está dos veces"};
            indice[l.palabras[0]] = nudos.size();
            nudos.push_back({l.palabras[0], Numero(l, 1, "cota del nudo"), vertido, l.numero, {}, 0});
        }
    };
    anade(f.Busca("JUNCTIONS"), false);
    anade(f.Busca("OUTFALLS"), true);
    if (nudos.empty()) throw FalloInp{0, "falta la sección [JUNCTIONS] u [OUTFALLS]"};
    // Keeps the sequential numbers that NumeraVertices may assign within the admitted range, and
    // so within 16 bits. The count is taken before outfalls are merged.
    if (nudos.size() > static_cast<std::size_t>(VerticeMaximoImportado))
        throw FalloInp{0, "la red tiene más de " + std::to_string(VerticeMaximoImportado) + " nudos"};
    if (const SeccionInp* s = f.Busca("COORDINATES"))
        for (const auto& l : s->lineas) {
            Campos(l, 3, "Las coordenadas del nudo");
            const auto n = indice.find(l.palabras[0]);
            if (n == indice.end())
                throw FalloInp{l.numero,
                               "las coordenadas son del nudo \"" + l.palabras[0] + "\", que no existe"};
            // A later line for the same node replaces the earlier position.
            nudos[n->second].xy = std::make_pair(Numero(l, 1, "x"), Numero(l, 2, "y"));
        }
    for (const auto& n : nudos)
        if (!n.xy)
            throw FalloInp{n.linea, "el nudo \"" + n.nombre + "\" no tiene coordenadas en [COORDINATES]"};
    return nudos;
}

// Número de vértice de cada nudo: su nombre si todos son números de vértice distintos; si no, por
// orden. Devuelve si se han numerado.
bool NumeraVertices(std::vector<Nudo>& nudos, const std::map<std::string, std::size_t>& indice,
                    std::vector<std::int16_t>& numeros) {
    // Vertidos "V_k" (k entero) de la exportación, junto a un vertido "V": el nudo V.
    std::vector<std::size_t> base(nudos.size(), SIZE_MAX);
    // For example, with outfalls "12" and "12_2", the second splits into "12" and 2 and gets the
    // first as its base. A suffix below 2, a fractional one, or a base that isn't an outfall
    // leaves the node as a vertex of its own.
    for (std::size_t i = 0; i < nudos.size(); ++i) {
        const Nudo& n = nudos[i];
        const auto b = n.nombre.rfind('_');
        if (!n.vertido || b == std::string::npos) continue;
        const auto k = swmm::NumeroInp(n.nombre.substr(b + 1));
        const auto v = indice.find(n.nombre.substr(0, b));
        if (k && *k >= 2 && *k == std::floor(*k) && v != indice.end() && nudos[v->second].vertido)
            base[i] = v->second;
    }
    std::vector<std::size_t> propios;
    for (std::size_t i = 0; i < nudos.size(); ++i)
        if (base[i] == SIZE_MAX) propios.push_back(i);
    // All or nothing: one name that isn't a whole number from 1 to 31999, or two names with the
    // same value, switches the entire network to sequential numbers, so kept and generated numbers
    // can't collide.
    bool sonNumeros = true;
    std::set<double> vistos;
    for (const std::size_t i : propios) {
        const auto v = swmm::NumeroInp(nudos[i].nombre);
        sonNumeros = sonNumeros && v && *v == std::floor(*v) && *v >= VerticeMinimoImportado &&
                     *v <= VerticeMaximoImportado && vistos.insert(*v).second;
    }
    numeros.clear();
    for (std::size_t k = 0; k < propios.size(); ++k) {
        const std::size_t i = propios[k];
        // With names 10, 20 and 35 the numbers stay as they are; with 10, A and 35 they become 1,
        // 2 and 3.
        numeros.push_back(sonNumeros ? static_cast<std::int16_t>(*swmm::NumeroInp(nudos[i].nombre))
                                     : static_cast<std::int16_t>(k + 1));
        nudos[i].vertice = k;
    }
    // Needs the loop above to have run, since a merged outfall copies the vertex index of its
    // base.
    for (std::size_t i = 0; i < nudos.size(); ++i)
        if (base[i] != SIZE_MAX) nudos[i].vertice = nudos[base[i]].vertice;
    return !sonNumeros;
}

std::vector<Conducto> LeeConductos(const FicheroInp& f, const std::vector<Nudo>& nudos,
                                   const std::map<std::string, std::size_t>& indice, bool cotas) {
    std::vector<Conducto> conductos;
    std::set<std::string> nombres;
    for (const auto& l : Obligatoria(f, "CONDUITS").lineas) {
        Campos(l, 5, "El conducto");
        Conducto c{l.palabras[0], l.palabras[1], l.palabras[2], 0, 0, 0, 0, l.numero, false, {}, 0};
        if (!nombres.insert(c.nombre).second)
            throw FalloInp{l.numero, "el conducto \"" + c.nombre + "\" está dos veces"};
        // After this check, indice.at can't throw for the ends of a stored conduit, and the later
        // steps rely on that.
        for (const auto* extremo : {&c.desde, &c.hasta})
            if (!indice.count(*extremo))
                throw FalloInp{l.numero, "el conducto \"" + c.nombre + "\" va al nudo \"" + *extremo +
                                             "\", que no está en [JUNCTIONS] ni en [OUTFALLS]"};
        if (c.desde == c.hasta)
            throw FalloInp{l.numero, "el conducto \"" + c.nombre + "\" empieza y acaba en el mismo nudo"};
        c.longitud = Numero(l, 3, "longitud");
        c.manning = Numero(l, 4, "Manning");
        // Written as a negation so that a NaN is refused too. The slope calculation divides by
        // this length.
        if (!(c.longitud > 0)) throw FalloInp{l.numero, "el conducto \"" + c.nombre + "\" no tiene longitud"};
        if (!(c.manning > 0)) throw FalloInp{l.numero, "el conducto \"" + c.nombre + "\" no tiene Manning"};
        // Cotas de solera de los extremos: desde la del nudo (DEPTH) o dadas (ELEVATION; "*" es la
        // del nudo).
        const double z1 = nudos[indice.at(c.desde)].cota, z2 = nudos[indice.at(c.hasta)].cota;
        // Words 5 and 6 are optional and default to the node level. For a node at 100, a value of
        // 0.5 means 100.5 with depth offsets, while with elevation offsets 100.5 is written
        // directly.
        const auto desnivel = [&](std::size_t k, double nudo) {
            if (l.palabras.size() <= k || l.palabras[k] == "*") return nudo;
            const double v = Numero(l, k, "desnivel del extremo");
            return cotas ? v : nudo + v;
        };
        c.cota1 = desnivel(5, z1);
        c.cota2 = desnivel(6, z2);
        conductos.push_back(std::move(c));
    }
    // The project holds the number of branches in 16 bits; this limit is what makes the cast in
    // ImportaSwmm exact.
    if (conductos.size() > MaximoRamales)
        throw FalloInp{0, "la red tiene más de " + std::to_string(MaximoRamales) + " conductos"};
    return conductos;
}

// Un árbol: de cada vértice sale a lo sumo un conducto y siguiendo la salida no se vuelve.
void CompruebaArbol(const std::vector<Conducto>& conductos, const std::vector<Nudo>& nudos,
                    const std::map<std::string, std::size_t>& indice) {
    // Keyed by vertex and not by name, so nodes merged by NumeraVertices count as one. It must
    // therefore run after the numbering.
    std::map<std::size_t, std::size_t> sale; // vértice -> conducto
    for (std::size_t i = 0; i < conductos.size(); ++i) {
        const std::size_t v = nudos[indice.at(conductos[i].desde)].vertice;
        const auto [it, nuevo] = sale.emplace(v, i);
        if (!nuevo)
            throw FalloInp{conductos[i].linea,
                           "del nudo \"" + conductos[i].desde + "\" salen los conductos \"" +
                               conductos[it->second].nombre + "\" y \"" + conductos[i].nombre +
                               "\": la red de ZUV es un árbol, sin bifurcaciones"};
    }
    // With at most one way out of each vertex the route downstream is unique. For 1 to 2, 2 to 3
    // and 3 to 1, the walk from 1 sees 2 and 3 and fails on returning to 1. Each step adds a new
    // vertex or throws, so the walk ends.
    for (const auto& [inicio, primero] : sale) {
        std::set<std::size_t> vistos{inicio};
        for (auto s = sale.find(inicio); s != sale.end();) {
            const std::size_t v = nudos[indice.at(conductos[s->second].hasta)].vertice;
            if (!vistos.insert(v).second)
                throw FalloInp{conductos[s->second].linea,
                               "la red tiene un bucle: el conducto \"" + conductos[s->second].nombre +
                                   "\" vuelve al nudo \"" + conductos[s->second].hasta + "\""};
            s = sale.find(v);
        }
    }
}

} // namespace

bool ImportaSwmm(const std::string& ruta, BaseDatos& catalogo, Proyecto& p, std::vector<std::string>& avisos,
                 ErrorImportacion& error) {
    // Clears whatever the caller had from an earlier import. avisos may still hold messages after
    // a failure, as they are added along the way.
    error = {};
    error.fichero = ruta;
    error.lineas = true;
    avisos.clear();
    try {
        // Una carpeta, una tubería o un dispositivo no se leen: una tubería sin quien escriba
        // dejaría la orden esperando, y /dev/zero no acaba.
        const ClaseLectura clase = ClaseDeLectura(ruta);
        if (clase != ClaseLectura::Fichero) throw FalloInp{0, MotivoNoFichero(clase)};
        std::error_code ec;
        // If the size can't be obtained there is no error here: the read below reports the
        // failure, and it receives the same limit.
        const auto bytes = std::filesystem::file_size(ruta, ec);
        if (!ec && bytes > swmm::MaximoBytesInp) throw FalloInp{0, "el fichero es demasiado grande"};
        std::string texto, e;
        if (!LeeFicheroEntero(ruta, texto, e, swmm::MaximoBytesInp)) {
            // El texto del sistema acaba en punto; el de ErrorImportacion pone el suyo.
            while (!e.empty() && e.back() == '.')
                e.pop_back();
            throw FalloInp{0, e};
        }
        const FicheroInp f = swmm::LeeTextoInp(texto);
        // Checked before the network is read, so the user is told about the unsupported element
        // and not about some conduit problem it causes. An empty section of these kinds is
        // accepted.
        for (const char* s : SeccionesRechazadas)
            if (const SeccionInp* x = f.Busca(s); x && !x->lineas.empty())
                throw FalloInp{x->lineas[0].numero,
                               "la red tiene elementos de [" + std::string(s) + "] (\"" +
                                   x->lineas[0].palabras[0] +
                                   "\"), que ZUV no calcula: sólo conductos entre nudos"};
        bool cotas = false;
        CompruebaOpciones(f, cotas);
        std::map<std::string, std::size_t> indice;
        std::vector<Nudo> nudos = LeeNudos(f, indice);
        std::vector<std::int16_t> numeros;
        if (NumeraVertices(nudos, indice, numeros))
            avisos.push_back("Los nombres de los nudos no son números de vértice: se numeran del 1 al " +
                             std::to_string(numeros.size()) + " en el orden del fichero.");
        std::vector<Conducto> conductos = LeeConductos(f, nudos, indice, cotas);
        CompruebaArbol(conductos, nudos, indice);

        // Secciones del catálogo de cada conducto.
        const Catalogo cat = LeeCatalogo(catalogo);
        const auto curvas = LeeCurvas(f);
        std::map<std::string, std::size_t> conducto;
        for (std::size_t i = 0; i < conductos.size(); ++i)
            conducto[conductos[i].nombre] = i;
        std::set<std::size_t> conSeccion;
        for (const auto& l : Obligatoria(f, "XSECTIONS").lineas) {
            Campos(l, 3, "La sección del conducto");
            const auto c = conducto.find(l.palabras[0]);
            if (c == conducto.end()) continue; // de un vertedero u orificio, ya rechazados
            // The number of tubes is the optional seventh word; a line without it is taken as one
            // tube.
            if (l.palabras.size() >= 7) {
                const double tubos = Numero(l, 6, "número de tubos");
                if (!(tubos >= 1) || tubos != std::floor(tubos))
                    throw FalloInp{l.numero, "\"" + l.palabras[6] + "\" no es un número de tubos"};
                if (tubos > 1)
                    throw FalloInp{l.numero, "el conducto \"" + l.palabras[0] + "\" tiene varios tubos"};
            }
            Conducto& x = conductos[c->second];
            x.seccion = SeccionDeForma(cat, l, curvas);
            // The third word is the height for each accepted shape. It is stored as the size,
            // while the catalogue section contributes the proportions.
            x.tamano = Numero(l, 2, "alto de la sección");
            if (!(x.tamano > 0)) throw FalloInp{l.numero, "el conducto \"" + x.nombre + "\" no tiene alto"};
            conSeccion.insert(c->second);
        }
        // Without this check a conduit absent from [XSECTIONS] would reach the project with no
        // section and a size of zero.
        for (std::size_t i = 0; i < conductos.size(); ++i)
            if (!conSeccion.count(i))
                throw FalloInp{conductos[i].linea,
                               "el conducto \"" + conductos[i].nombre + "\" no está en [XSECTIONS]"};
        if (const SeccionInp* s = f.Busca("TAGS"))
            for (const auto& l : s->lineas)
                if (l.palabras.size() >= 3 && Mayusculas(l.palabras[0]) == "LINK" &&
                    l.palabras[2] == EtiquetaLongitudNula)
                    if (const auto c = conducto.find(l.palabras[1]); c != conducto.end())
                        conductos[c->second].nulo = true;

        // Superficies de las subcuencas en el ramal que sale de su nudo.
        std::map<std::size_t, double> superficie; // conducto -> ha
        if (const SeccionInp* s = f.Busca("SUBCATCHMENTS")) {
            std::map<std::size_t, std::size_t> sale;
            // CompruebaArbol has already ensured one outgoing conduit per vertex, so no entry
            // overwrites another.
            for (std::size_t i = 0; i < conductos.size(); ++i)
                sale[nudos[indice.at(conductos[i].desde)].vertice] = i;
            for (const auto& l : s->lineas) {
                Campos(l, 4, "La subcuenca");
                const auto n = indice.find(l.palabras[2]);
                if (n == indice.end())
                    throw FalloInp{l.numero, "la subcuenca \"" + l.palabras[0] + "\" vierte en \"" +
                                                 l.palabras[2] + "\", que no es un nudo"};
                const double a = Numero(l, 3, "superficie de la subcuenca");
                if (!(a >= 0))
                    throw FalloInp{l.numero,
                                   "la subcuenca \"" + l.palabras[0] + "\" tiene superficie negativa"};
                const auto k = sale.find(nudos[n->second].vertice);
                if (k == sale.end())
                    throw FalloInp{l.numero, "la subcuenca \"" + l.palabras[0] +
                                                 "\" vierte en el desagüe \"" + l.palabras[2] +
                                                 "\", donde no empieza ningún ramal"};
                // Areas add up: subcatchments of 1.5 and 0.5 draining to the same node give its
                // outgoing conduit 2.0.
                superficie[k->second] += a;
            }
            if (!s->lineas.empty())
                avisos.push_back(
                    "De las subcuencas se importa la superficie; los coeficientes de escorrentía y los "
                    "tiempos de escorrentía quedan por dar.");
        }
        std::vector<std::string> otras;
        for (const auto& [nombre, s] : f.secciones)
            if (!SeccionesLeidas.count(nombre) && !s.lineas.empty()) otras.push_back("[" + nombre + "]");
        if (!otras.empty()) {
            std::string t = "No se importan las secciones";
            // Joins the names as a Spanish list: three sections come out as "[A], [B] y [C]", two
            // as "[A] y [B]".
            for (std::size_t i = 0; i < otras.size(); ++i)
                t += (i == 0 ? " " : i + 1 == otras.size() ? " y " : ", ") + otras[i];
            avisos.push_back(t + ".");
        }

        // El proyecto, sin calcular.
        Proyecto q = p;
        const auto n = static_cast<std::int16_t>(conductos.size());
        q.DimensionaRamales(n);
        // Project arrays are filled from 1 while conductos starts at 0, hence the i - 1 here and
        // in the lookup of superficie.
        for (std::size_t i = 1; i <= conductos.size(); ++i) {
            const Conducto& c = conductos[i - 1];
            q.Desde[i] = numeros[nudos[indice.at(c.desde)].vertice];
            q.Hasta[i] = numeros[nudos[indice.at(c.hasta)].vertice];
            q.Nombre[i] = TextoFijo(c.seccion, LongitudNombreSeccion);
            q.Longitud[i] = c.nulo ? Valor(std::int16_t{0}) : Valor(c.longitud);
            q.Tamano[i] = Valor(c.tamano);
            // Las pendientes del cálculo son reales de 32 bits: así vuelven las que se exportaron,
            // aunque las cotas lleven sólo diez cifras.
            q.Pendiente[i] = Valor(static_cast<float>((c.cota1 - c.cota2) / c.longitud * 100.0));
            q.Manning[i] = Valor(c.manning);
            if (const auto a = superficie.find(i - 1); a != superficie.end())
                q.Superficie[i] = Valor(a->second);
        }
        DimensionaResultados(q);
        q.MaxPuntosHidrograma = 0;
        q.NumDuraciones = 0;
        q.Duraciones.assign(1, Valor());
        // One entry per distinct vertex, not per node of the file, so merged outfalls take a
        // single place.
        q.DimensionaNodos(numeros.size());
        // Los vertidos de un mismo vértice están en el mismo sitio: vale el primero.
        std::vector<bool> puesto(numeros.size() + 1, false);
        for (const auto& nudo : nudos) {
            const std::size_t j = nudo.vertice + 1;
            if (puesto[j]) continue;
            puesto[j] = true;
            q.NumeroNodo[j] = numeros[nudo.vertice];
            q.XNodo[j] = nudo.xy->first;
            q.YNodo[j] = nudo.xy->second;
        }
        q.NumNodos = Valor(static_cast<std::int32_t>(numeros.size()));
        q.hKal = q.hKalTot = q.wKalOK = Falso;
        q.wSave = Falso;
        q.camDatProy = q.camGen = q.camRed = q.camCri = q.camDfto = Falso;
        CuentaCriteriosAplicables(q);
        // The only change to the caller's project, placed last so that the failures caught below
        // find it as it was.
        p = std::move(q);
    } catch (const FalloInp& f) {
        // Stays 0 when the fault belongs to the file as a whole, which ErrorImportacion takes as
        // no particular element.
        error.elemento = f.linea;
        error.motivo = f.motivo;
        return false;
    } catch (const std::bad_alloc&) {
        error.motivo = "no hay memoria suficiente para leer la red";
        return false;
    } catch (const std::exception& e) {
        error.motivo = "no se ha podido leer el catálogo: " + std::string(e.what());
        return false;
    }
    return true;
}

} // namespace zuv
