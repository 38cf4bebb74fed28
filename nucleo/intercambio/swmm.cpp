/*
 * Exports a calculated network as a SWMM 5 input file. ExportaSwmm first gathers geometry, section
 * shapes, hydrographs and conduit names into one Red, then runs the Escribe functions, which
 * append their sections to the text held by a Fichero. Sections refer to one another by name, so
 * the names of conduits, outfalls, curves and series have to match wherever they are written.
 * Unusable data is thrown as Fallo and becomes the returned code and message. The destination is
 * written once, when the whole text is ready, so a data failure leaves it untouched.
 */
#include "nucleo/intercambio/swmm.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <set>

#include "nucleo/base/texto.h"
#include "nucleo/intercambio/importa_swmm.h"
#include "nucleo/intercambio/swmm_red.h"
#include "nucleo/proyecto/ficheros.h"

namespace zuv {

namespace {

using namespace swmm;

// Fecha y hora de SWMM a partir del 1 de enero de 2000 más m minutos.
void FechaHora(double minutos, std::string& fecha, std::string& hora) {
    // Rounded up to a whole second so the simulation does not end before the requested minutes.
    // For example, 1500 minutes are 90000 s: one day and 3600 s, giving 01/02/2000 and 01:00:00.
    const long long s = static_cast<long long>(std::ceil(minutos * 60.0));
    const long long dias = s / 86400, resto = s % 86400;
    // Enero de 2000 tiene 31 días; una lluvia de proyecto no pasa de unos días.
    static const int diasMes[] = {31, 29, 31, 30, 31, 30, 31, 31, 30, 31, 30, 31};
    long long d = dias;
    int mes = 0;
    // d counts days from zero within the month, so 31 elapsed days leave January and become 02/01.
    while (mes < 11 && d >= diasMes[mes])
        d -= diasMes[mes++];
    char b[32];
    std::snprintf(b, sizeof b, "%02d/%02lld/2000", mes + 1, std::min<long long>(d + 1, 31));
    fecha = b;
    std::snprintf(b, sizeof b, "%02lld:%02lld:%02lld", resto / 3600, (resto / 60) % 60, resto % 60);
    hora = b;
}

// Accumulates the output in memory. Text arrives in UTF-8 and is converted line by line, so texto_
// already holds the final Windows-1252 bytes with CR LF.
class Fichero {
  public:
    void Seccion(const char* nombre) {
        // A blank line separates sections; the first one gets none.
        if (!texto_.empty()) Linea("");
        Linea(std::string("[") + nombre + "]");
    }
    void Linea(const std::string& t) { texto_ += A1252(t) + "\r\n"; }
    // Joins the fields with single spaces and drops empty ones. Fields are positional in SWMM, so
    // a value that must hold its column has to be written as "0", not left empty. Nothing is
    // quoted, so a blank inside a value would split it in two.
    template <typename... T> void Campos(const T&... c) {
        std::string l;
        const auto anade = [&l](const std::string& t) {
            if (t.empty()) return;
            if (!l.empty()) l += ' ';
            l += t;
        };
        (anade(std::string(c)), ...);
        Linea(l);
    }
    const std::string& Texto() const { return texto_; }

  private:
    std::string texto_;
};

// Todo lo que el fichero necesita, calculado antes de escribir nada.
struct Red {
    // A reference: the project must outlive this struct. ExportaSwmm fills the members by
    // position, so their order here matters.
    const Proyecto& p;
    std::size_t n;
    Geometria geo;
    std::map<std::string, Forma> formas;
    Hidrologia hid;
    // Indexed from 1 like the branches; element 0 stays empty.
    std::vector<std::string> conductos; // nombre SWMM de cada ramal
};

// Names come from the end vertices, with a suffix when two branches share both: the first from 3
// to 5 is R3-5, the next R3-5_2. The result depends only on branch order, and all sections take it
// from Red, so their references agree.
std::vector<std::string> NombresConductos(const Proyecto& p, std::size_t n) {
    std::vector<std::string> nombres(n + 1);
    std::set<std::string> usados;
    for (std::size_t i = 1; i <= n; ++i) {
        const std::string base = "R" + std::to_string(p.Desde[i]) + "-" + std::to_string(p.Hasta[i]);
        std::string id = base;
        for (int k = 2; usados.count(id); ++k)
            id = base + "_" + std::to_string(k);
        usados.insert(id);
        nombres[i] = id;
    }
    return nombres;
}

void EscribeTitulo(Fichero& f, const Red& r) {
    f.Seccion("TITLE");
    f.Linea(Recorta(r.p.Titulo).empty() ? std::string("Red de saneamiento") : Recorta(r.p.Titulo));
    if (!Recorta(r.p.Localizacion).empty()) f.Linea(Recorta(r.p.Localizacion));
    f.Linea("Exportado de ZUV: hidrogramas de las subcuencas para la lluvia pésima de cada ramal");
}

void EscribeOpciones(Fichero& f, const Red& r) {
    std::string fechaFin, horaFin;
    // The start is fixed at 01/01/2000 00:00:00 in the options below, the same origin FechaHora
    // counts from, so the simulated span equals hid.minutos.
    FechaHora(r.hid.minutos, fechaFin, horaFin);
    f.Seccion("OPTIONS");
    // LINK_OFFSETS ELEVATION makes SWMM read the conduit ends as absolute levels, which is how
    // EscribeConductos writes them. CMS fixes flows in m3/s and lengths in metres.
    const std::pair<const char*, std::string> opciones[] = {
        {"FLOW_UNITS", "CMS"},
        {"INFILTRATION", "HORTON"},
        {"FLOW_ROUTING", "DYNWAVE"},
        {"LINK_OFFSETS", "ELEVATION"},
        {"MIN_SLOPE", "0"},
        {"ALLOW_PONDING", "NO"},
        {"SKIP_STEADY_STATE", "NO"},
        {"START_DATE", "01/01/2000"},
        {"START_TIME", "00:00:00"},
        {"REPORT_START_DATE", "01/01/2000"},
        {"REPORT_START_TIME", "00:00:00"},
        {"END_DATE", fechaFin},
        {"END_TIME", horaFin},
        {"SWEEP_START", "01/01"},
        {"SWEEP_END", "12/31"},
        {"DRY_DAYS", "0"},
        {"REPORT_STEP", "00:01:00"},
        {"WET_STEP", "00:01:00"},
        {"DRY_STEP", "01:00:00"},
        {"ROUTING_STEP", "0:00:01"},
        {"INERTIAL_DAMPING", "PARTIAL"},
        {"NORMAL_FLOW_LIMITED", "BOTH"},
        {"FORCE_MAIN_EQUATION", "H-W"},
        {"VARIABLE_STEP", "0.75"},
        {"LENGTHENING_STEP", "0"},
        {"MIN_SURFAREA", "1.167"},
        {"MAX_TRIALS", "8"},
        {"HEAD_TOLERANCE", "0.0015"},
        {"SYS_FLOW_TOL", "5"},
        {"LAT_FLOW_TOL", "5"},
        {"MINIMUM_STEP", "0.5"},
        {"THREADS", "1"},
    };
    for (const auto& [clave, valor] : opciones)
        f.Campos(clave, valor);
}

void EscribeNudos(Fichero& f, const Red& r) {
    f.Seccion("JUNCTIONS");
    f.Linea(";;Sin cota del terreno, MaxProf llega a la clave más alta del nudo y " + Num(ResguardoNudo) +
            " m más");
    f.Linea(";;Nudo Cota MaxProf ProfInicial Sobrecarga AreaEncharcamiento");
    // The outlet vertex is skipped because EscribeVertidos writes it as outfalls; a node name may
    // not appear in both sections.
    for (const auto& [v, z] : r.geo.cota)
        if (v != r.geo.desague)
            f.Campos(std::to_string(v), Num(z), Num(r.geo.profundidad.at(v)), "0", "0", "0");
}

void EscribeVertidos(Fichero& f, const Red& r) {
    f.Seccion("OUTFALLS");
    f.Linea(";;SWMM admite un conducto por vertido: uno por ramal que llega al desagüe " +
            std::to_string(r.geo.desague) + " (" + std::to_string(r.geo.desague) + ", " +
            std::to_string(r.geo.desague) + "_2...)");
    f.Linea(";;Nudo Cota Tipo Compuerta");
    // A branch has a name in vertido only if it ends at the outlet. All these outfalls sit at
    // level 0, the datum of the other inverts.
    for (std::size_t i = 1; i <= r.n; ++i)
        if (!r.geo.vertido[i].empty()) f.Campos(r.geo.vertido[i], Num(0.0), "FREE", "NO");
}

void EscribeConductos(Fichero& f, const Red& r) {
    const Proyecto& p = r.p;
    f.Seccion("CONDUITS");
    f.Linea(";;En cada vértice, claves enfrentadas donde el tubo crece y soleras donde no (la regla del");
    f.Linea(";;perfil longitudinal); un ramal de longitud nula es un conducto de " + Num(LongitudMinima) +
            " m con la pendiente del cálculo");
    f.Linea(";;Conducto Desde Hasta Longitud Manning CotaInicio CotaFinal CaudalInicial CaudalMaximo");
    for (std::size_t i = 1; i <= r.n; ++i) {
        // Written as a negated comparison so that NaN is rejected along with zero and negative
        // values.
        if (!(NumeroDe(p.Manning[i]) > 0))
            throw Fallo{"El ramal " + Etiqueta(p, i) + " no tiene coeficiente de Manning."};
        // A branch reaching the outlet must end at its own outfall name, not at the shared vertex
        // number, to match OUTFALLS.
        const std::string hasta = r.geo.vertido[i].empty() ? std::to_string(p.Hasta[i]) : r.geo.vertido[i];
        // The length comes from the geometry, not the project, because a zero-length branch is
        // exported with a minimum length.
        f.Campos(r.conductos[i], std::to_string(p.Desde[i]), hasta, Num(r.geo.longitud[i]),
                 Num(NumeroDe(p.Manning[i])), Num(r.geo.solera[i].first), Num(r.geo.solera[i].second), "0",
                 "0");
    }
}

void EscribeSecciones(Fichero& f, const Red& r) {
    f.Seccion("XSECTIONS");
    f.Linea(";;Conducto Forma Geom1 Geom2 Geom3 Geom4 Conductos");
    for (std::size_t i = 1; i <= r.n; ++i) {
        // The map is keyed by the trimmed section name, so the lookup trims too. A missing key
        // makes at() throw, which ends the export as a data failure.
        const Forma& forma = r.formas.at(Recorta(r.p.Nombre[i]));
        const double D = NumeroDe(r.p.Tamano[i]);
        if (!(D > 0)) throw Fallo{"El ramal " + Etiqueta(r.p, i) + " no tiene tamaño."};
        // Geom1 is the height in each case. CUSTOM adds the name of its curve, and RECT_CLOSED the
        // width, obtained from the ratio: a height of 2 with ratio 1.5 gives a width of 3.
        if (forma.tipo == "CUSTOM")
            f.Campos(r.conductos[i], forma.tipo, Num(D), forma.curva, "0", "0", "1");
        else if (forma.tipo == "RECT_CLOSED")
            f.Campos(r.conductos[i], forma.tipo, Num(D), Num(D * forma.anchoRelativo), "0", "0", "1");
        else
            f.Campos(r.conductos[i], forma.tipo, Num(D), "0", "0", "0", "1");
    }
}

void EscribeEntradas(Fichero& f, const Red& r) {
    if (r.hid.entradas.empty()) return;
    f.Seccion("INFLOWS");
    f.Linea(";;FactorEscala: coeficiente de desigual reparto del ramal que lleva el agua al desagüe");
    f.Linea(";;Nudo Componente Serie Tipo FactorUnidades FactorEscala");
    // The series name must be the one EscribeSeries builds. The scale factor is applied here by
    // SWMM, so the series keeps its unscaled flows.
    for (const Entrada& e : r.hid.entradas)
        f.Campos(std::to_string(e.vertice), "FLOW", "SUBCUENCA_" + std::to_string(e.vertice), "FLOW", "1.0",
                 Num(CoeficienteEntrada(r.p, r.geo, e.ramal)));
}

void EscribeTiempoSeco(Fichero& f, const Red& r) {
    if (r.hid.negras.empty()) return;
    f.Seccion("DWF");
    f.Linea(";;Nudo Componente CaudalMedio");
    for (const auto& [v, q] : r.hid.negras)
        f.Campos(std::to_string(v), "FLOW", Num(q));
}

void EscribeCurvas(Fichero& f, const Red& r) {
    // The section is written only if some shape needs it; standard shapes have no curve.
    if (std::none_of(r.formas.begin(), r.formas.end(),
                     [](const auto& x) { return x.second.tipo == "CUSTOM"; }))
        return;
    f.Seccion("CURVES");
    f.Linea(";;Curva Tipo Calado/Alto Ancho/Alto");
    for (const auto& [nombre, forma] : r.formas) {
        if (forma.tipo != "CUSTOM") continue;
        const SeccionCatalogo& s = forma.seccion;
        if (!(s.yMax > 0)) throw Fallo{"La sección \"" + nombre + "\" del catálogo no tiene altura."};
        // Depth and width are both divided by the full height, as SHAPE curves require: with yMax
        // 2, depth 1 and width 1.5 become 0.5 and 0.75. Only the first row carries the type;
        // Campos drops the empty field on the rest.
        for (int i = 1; i <= PuntosSeccion; ++i)
            f.Campos(forma.curva, i == 1 ? "SHAPE" : "", Num(s.yh[static_cast<std::size_t>(i)] / s.yMax),
                     Num(s.bAncho[static_cast<std::size_t>(i)] / s.yMax));
    }
}

void EscribeSeries(Fichero& f, const Red& r) {
    if (r.hid.entradas.empty()) return;
    f.Seccion("TIMESERIES");
    f.Linea(";;Serie Horas Caudal");
    // Each point is a pair of hours from the start of the simulation and flow, one per line,
    // repeating the series name.
    for (const Entrada& e : r.hid.entradas)
        for (const auto& [h, q] : e.puntos)
            f.Campos("SUBCUENCA_" + std::to_string(e.vertice), Num(h), Num(q));
}

// Los conductos de los ramales de longitud nula, para que la importación los devuelva así.
void EscribeEtiquetas(Fichero& f, const Red& r) {
    std::vector<std::size_t> nulos;
    for (std::size_t i = 1; i <= r.n; ++i) {
        const double L = NumeroDe(r.p.Longitud[i]);
        // Tests the project's own length, since the geometry already holds the substitute.
        // Non-finite and negative lengths count as null too.
        if (!(std::isfinite(L) && L > 0)) nulos.push_back(i);
    }
    if (nulos.empty()) return;
    f.Seccion("TAGS");
    f.Linea(";;Ramales de longitud nula");
    for (const std::size_t i : nulos)
        f.Campos("Link", r.conductos[i], EtiquetaLongitudNula);
}

void EscribeInforme(Fichero& f) {
    f.Seccion("REPORT");
    f.Campos("INPUT", "NO");
    f.Campos("CONTROLS", "NO");
    f.Campos("NODES", "ALL");
    f.Campos("LINKS", "ALL");
}

void EscribeMapa(Fichero& f, const Red& r) {
    double xmin = 0, ymin = 0, xmax = 0, ymax = 0;
    bool primero = true;
    for (const auto& [v, z] : r.geo.cota) {
        const auto [x, y] = r.geo.posicion.at(v);
        // The first vertex sets all four limits; starting from 0 would stretch the map to the
        // origin when the network lies far from it.
        if (primero) xmin = xmax = x, ymin = ymax = y, primero = false;
        xmin = std::min(xmin, x), xmax = std::max(xmax, x), ymin = std::min(ymin, y),
        ymax = std::max(ymax, y);
    }
    f.Seccion("MAP");
    f.Campos("DIMENSIONS", Num(xmin), Num(ymin), Num(xmax), Num(ymax));
    f.Campos("UNITS", "Meters");
}

void EscribeCoordenadas(Fichero& f, const Red& r) {
    f.Seccion("COORDINATES");
    f.Linea(";;Nudo X Y");
    for (const auto& [v, z] : r.geo.cota) {
        // The outlet has no node under this loop's numbering; its outfalls get their coordinates
        // below.
        if (v == r.geo.desague) continue;
        const auto [x, y] = r.geo.posicion.at(v);
        f.Campos(std::to_string(v), Num(x), Num(y));
    }
    // Los vertidos, todos en el desagüe.
    const auto [x, y] = r.geo.posicion.at(r.geo.desague);
    for (std::size_t i = 1; i <= r.n; ++i)
        if (!r.geo.vertido[i].empty()) f.Campos(r.geo.vertido[i], Num(x), Num(y));
}

} // namespace

FalloSwmm ExportaSwmm(const Proyecto& p, BaseDatos& catalogo, const std::string& rutaHidrogramas,
                      const std::string& ruta, std::string& error) {
    try {
        // Runs first because the branch count it returns bounds all the later calculations and
        // loops.
        const std::size_t n = CompruebaResultados(p);
        Geometria geo = CalculaGeometria(p, n);
        auto formas = FormasSecciones(p, catalogo, n);
        Hidrologia hid = CalculaHidrologia(p, rutaHidrogramas, n);
        const Red r{p, n, std::move(geo), std::move(formas), std::move(hid), NombresConductos(p, n)};

        Fichero f;
        EscribeTitulo(f, r);
        EscribeOpciones(f, r);
        EscribeNudos(f, r);
        EscribeVertidos(f, r);
        EscribeConductos(f, r);
        EscribeSecciones(f, r);
        EscribeEntradas(f, r);
        EscribeTiempoSeco(f, r);
        EscribeCurvas(f, r);
        EscribeSeries(f, r);
        EscribeEtiquetas(f, r);
        EscribeInforme(f);
        EscribeMapa(f, r);
        EscribeCoordenadas(f, r);

        std::string e;
        // The true flag marks a write failure, which the handler below reports as Escritura
        // instead of Datos.
        if (!EscribeFicheroSeguro(ruta, f.Texto(), e))
            throw Fallo{"No se ha podido escribir \"" + ruta + "\": " + e, true};
    } catch (const Fallo& fallo) {
        error = fallo.motivo;
        return fallo.escritura ? FalloSwmm::Escritura : FalloSwmm::Datos;
    } catch (const std::exception& ex) {
        // El catálogo que no se puede leer.
        error = "No se ha podido exportar a SWMM: " + std::string(ex.what());
        return FalloSwmm::Datos;
    }
    return FalloSwmm::Ninguno;
}

} // namespace zuv
