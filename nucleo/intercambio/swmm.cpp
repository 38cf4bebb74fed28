#include "nucleo/intercambio/swmm.h"

#include <algorithm>
#include <cctype>
#include <charconv>
#include <cmath>
#include <map>
#include <set>

#include "nucleo/base/texto.h"
#include "nucleo/calculo/hidrograma.h"
#include "nucleo/calculo/lluvia.h"
#include "nucleo/catalogo/catalogo.h"
#include "nucleo/intercambio/campos.h"
#include "nucleo/intercambio/exporta_red.h"
#include "nucleo/intercambio/hidrogramas_hid.h"
#include "nucleo/proyecto/ficheros.h"

namespace zuv {

namespace {

struct Fallo {
    std::string motivo;
    FalloSwmm tipo = FalloSwmm::Datos;
};

// Diez cifras significativas, con "." sea cual sea la configuración regional: cotas de
// 0,096 m y no de 0,09600000000000002.
std::string Num(double v) {
    if (!std::isfinite(v)) return "0";
    char b[40];
    const auto r = std::to_chars(b, b + sizeof b, v, std::chars_format::general, 10);
    return std::string(b, r.ptr);
}

// Valor de un dato como número para el fichero (un real de 32 bits con su texto más corto).
double NumeroDe(const Valor& v) {
    const auto n = NumeroDeColumna(v);
    return n ? *n : v.Numero();
}

std::string Etiqueta(const Proyecto& p, std::size_t i) {
    return "(" + std::to_string(p.Desde[i]) + "-" + std::to_string(p.Hasta[i]) + ")";
}

// Identificador de SWMM: sin blancos ni caracteres que el lector de SWMM separa o comenta.
std::string Identificador(const std::string& nombre) {
    std::string r;
    for (const unsigned char c : Mayusculas(Recorta(nombre)))
        r += (std::isalnum(c) && c < 0x80) ? static_cast<char>(c) : '_';
    return r.empty() ? std::string("_") : r;
}

// Forma SWMM de una sección del catálogo.
struct Forma {
    std::string tipo;         // CIRCULAR, EGG, RECT_CLOSED, CUSTOM
    double anchoRelativo = 0; // RECT_CLOSED: ancho / alto
    std::string curva;        // CUSTOM
    const SeccionCatalogo* seccion = nullptr;
};

Forma FormaDe(const SeccionCatalogo& s) {
    Forma f;
    f.seccion = &s;
    const int tipo = static_cast<int>(s.tipo);
    const double h = s.p[1], a = s.p[2];
    if (tipo == SeccionCircular) {
        f.tipo = "CIRCULAR";
    } else if (tipo == SeccionOvoide && a > 0 && std::fabs(h / a - 1.5) <= 0.01) {
        // El ovoide de SWMM es el normal: alto 1,5 veces el ancho.
        f.tipo = "EGG";
    } else if (tipo == SeccionMarco && !(s.p[3] > 0 && s.p[4] > 0) && s.yMax > 0) {
        f.tipo = "RECT_CLOSED";
        f.anchoRelativo = a / s.yMax;
    } else {
        f.tipo = "CUSTOM";
    }
    return f;
}

// Fecha y hora de SWMM a partir del 1 de enero de 2000 más m minutos.
void FechaHora(double minutos, std::string& fecha, std::string& hora) {
    const long long s = static_cast<long long>(std::ceil(minutos * 60.0));
    const long long dias = s / 86400, resto = s % 86400;
    // Enero de 2000 tiene 31 días; una lluvia de proyecto no pasa de unos días.
    static const int diasMes[] = {31, 29, 31, 30, 31, 30, 31, 31, 30, 31, 30, 31};
    long long d = dias;
    int mes = 0;
    while (mes < 11 && d >= diasMes[mes])
        d -= diasMes[mes++];
    char b[32];
    std::snprintf(b, sizeof b, "%02d/%02lld/2000", mes + 1, std::min<long long>(d + 1, 31));
    fecha = b;
    std::snprintf(b, sizeof b, "%02lld:%02lld:%02lld", resto / 3600, (resto / 60) % 60, resto % 60);
    hora = b;
}

class Fichero {
  public:
    void Seccion(const char* nombre) {
        if (!texto_.empty()) Linea("");
        Linea(std::string("[") + nombre + "]");
    }
    void Linea(const std::string& t) { texto_ += A1252(t) + "\r\n"; }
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

} // namespace

FalloSwmm ExportaSwmm(const Proyecto& p, BaseDatos& catalogo, const std::string& rutaHidrogramas,
                      const std::string& ruta, std::string& error) {
    try {
        if (!ExportaResultados(p))
            throw Fallo{
                "El proyecto no tiene los resultados de un cálculo completo que correspondan a sus datos: "
                "ejecute antes la opción Cálculo."};
        const std::size_t n = p.NumRamales < 0 ? 0 : static_cast<std::size_t>(p.NumRamales);
        if (n == 0) throw Fallo{"La red no tiene ramales."};
        for (const auto* m : MatricesValorRamal(p))
            if (m->size() < n + 1) throw Fallo{"Los datos de los ramales están incompletos."};
        if (p.DuracionLluvia.size() < n + 1) throw Fallo{"Los resultados de los ramales están incompletos."};

        // Vértices: posición y ramales que llegan; el desagüe es el único sin ramal que salga.
        std::map<int, std::pair<double, double>> posicion;
        const std::size_t m = std::min<std::size_t>(static_cast<std::size_t>(CuentaNodos(p)),
                                                    p.NumeroNodo.empty() ? 0 : p.NumeroNodo.size() - 1);
        for (std::size_t j = 1; j <= m; ++j)
            posicion.emplace(p.NumeroNodo[j], std::make_pair(p.XNodo[j], p.YNodo[j]));
        std::map<int, std::vector<std::size_t>> entrantes;
        std::map<int, int> salientes;
        for (std::size_t i = 1; i <= n; ++i) {
            entrantes[p.Hasta[i]].push_back(i);
            ++salientes[p.Desde[i]];
        }
        std::vector<int> desagues;
        for (const auto& [v, llegan] : entrantes)
            if (!salientes.count(v)) desagues.push_back(v);
        if (desagues.size() != 1) throw Fallo{"La red ha de tener un único vértice final (desagüe)."};
        const int desague = desagues[0];

        // Cotas de solera desde el desagüe (0 m) hacia arriba: cada ramal sube L · J / 100.
        std::map<int, double> cota{{desague, 0.0}};
        std::vector<std::pair<double, double>> solera(n + 1, {0.0, 0.0}); // inicio, final
        std::vector<int> pendientes{desague};
        std::vector<bool> hecho(n + 1, false);
        while (!pendientes.empty()) {
            const int v = pendientes.back();
            pendientes.pop_back();
            for (const std::size_t k : entrantes[v]) {
                if (hecho[k]) continue;
                hecho[k] = true;
                const double abajo = cota[v];
                const double arriba = abajo + NumeroDe(p.Longitud[k]) * NumeroDe(p.Pendiente[k]) / 100.0;
                solera[k] = {arriba, abajo};
                if (cota.count(p.Desde[k]))
                    throw Fallo{"La red tiene una bifurcación en el ramal " + Etiqueta(p, k) + "."};
                cota[p.Desde[k]] = arriba;
                pendientes.push_back(p.Desde[k]);
            }
        }
        for (std::size_t i = 1; i <= n; ++i)
            if (!hecho[i]) throw Fallo{"El ramal " + Etiqueta(p, i) + " no llega al desagüe."};
        for (const auto& [v, z] : cota)
            if (!posicion.count(v)) throw Fallo{"El vértice " + std::to_string(v) + " no existe."};

        // Secciones del catálogo, una vez cada una.
        std::map<std::string, SeccionCatalogo> secciones;
        std::map<std::string, Forma> formas;
        std::set<std::string> curvas;
        for (std::size_t i = 1; i <= n; ++i) {
            const std::string nombre = Recorta(p.Nombre[i]);
            if (formas.count(nombre)) continue;
            SeccionCatalogo& s = secciones[nombre];
            if (!LeeSeccion(catalogo, nombre, s))
                throw Fallo{"La sección \"" + nombre + "\" del ramal " + Etiqueta(p, i) +
                            " no está en el catálogo."};
            Forma f = FormaDe(s);
            if (f.tipo == "CUSTOM") {
                std::string id = "SECCION_" + Identificador(nombre);
                for (int k = 2; curvas.count(id); ++k)
                    id = "SECCION_" + Identificador(nombre) + "_" + std::to_string(k);
                curvas.insert(id);
                f.curva = id;
            }
            formas.emplace(nombre, f);
        }

        // Hidrogramas de las subcuencas para la duración pésima de su ramal, y fin del cálculo.
        std::vector<HidrogramaGuardado> peores;
        if (!LeePeoresHidrogramas(p, rutaHidrogramas, peores, error)) throw Fallo{error};
        double fin = 0; // min
        for (std::size_t b = 1; b <= n; ++b)
            if (!peores[b].t.empty() && std::isfinite(peores[b].t.back()))
                fin = std::max(fin, double(peores[b].t.back()));
        struct Entrada {
            int vertice;
            std::vector<std::pair<double, double>> puntos; // h, m3/s
        };
        std::vector<Entrada> entradas;
        std::vector<std::pair<int, double>> negras;
        for (std::size_t k = 1; k <= n; ++k) {
            const float D = static_cast<float>(NumeroDe(p.DuracionLluvia[k]));
            const float A = static_cast<float>(NumeroDe(p.Superficie[k]));
            if (D > 0 && A > 0) {
                const Intensidad in = IntensidadLluvia(p, D);
                if (in.real) {
                    std::vector<float> t, q;
                    const float C = static_cast<float>(NumeroDe(in.clase == 1 ? p.CLC[k] : p.CLL[k]));
                    HidrogramaCuenca(D, in.I, A, C, static_cast<float>(NumeroDe(p.Tiempo[k])), t, q);
                    Entrada e{p.Desde[k], {}};
                    double anterior = -1;
                    for (std::size_t i = 1; i < t.size(); ++i) {
                        // Las series de SWMM han de avanzar en el tiempo: un instante repetido pasa un
                        // segundo después.
                        double h = static_cast<double>(t[i]) / 60.0;
                        if (h <= anterior) h = anterior + 1.0 / 3600.0;
                        anterior = h;
                        e.puntos.emplace_back(h, static_cast<double>(q[i]));
                    }
                    fin = std::max(fin, anterior * 60.0);
                    if (std::any_of(e.puntos.begin(), e.puntos.end(),
                                    [](const auto& x) { return x.second > 0; }))
                        entradas.push_back(std::move(e));
                }
            }
            const double medio = NumeroDe(p.CaudalD[k]) + NumeroDe(p.CaudalI[k]);
            if (medio > 0 && std::isfinite(medio)) negras.emplace_back(p.Desde[k], medio);
        }
        // Un 10 % más para que el último caudal llegue al desagüe; al menos 10 minutos.
        const double minutos = std::max(10.0, std::ceil(fin * 1.1));

        Fichero f;
        f.Seccion("TITLE");
        f.Linea(Recorta(p.Titulo).empty() ? std::string("Red de saneamiento") : Recorta(p.Titulo));
        if (!Recorta(p.Localizacion).empty()) f.Linea(Recorta(p.Localizacion));
        f.Linea("Exportado de ZUV: hidrogramas de las subcuencas para la lluvia pésima de cada ramal");

        std::string fechaFin, horaFin;
        FechaHora(minutos, fechaFin, horaFin);
        f.Seccion("OPTIONS");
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

        f.Seccion("JUNCTIONS");
        f.Linea(";;Nudo Cota MaxProf ProfInicial Sobrecarga AreaEncharcamiento");
        for (const auto& [v, z] : cota)
            if (v != desague) f.Campos(std::to_string(v), Num(z), "0", "0", "0", "0");

        f.Seccion("OUTFALLS");
        f.Linea(";;Nudo Cota Tipo Compuerta");
        f.Campos(std::to_string(desague), Num(0.0), "FREE", "NO");

        f.Seccion("CONDUITS");
        f.Linea(";;Conducto Desde Hasta Longitud Manning CotaInicio CotaFinal CaudalInicial CaudalMaximo");
        std::vector<std::string> nombres(n + 1);
        std::set<std::string> usados;
        for (std::size_t i = 1; i <= n; ++i) {
            std::string id = "R" + std::to_string(p.Desde[i]) + "-" + std::to_string(p.Hasta[i]);
            for (int k = 2; usados.count(id); ++k)
                id = "R" + std::to_string(p.Desde[i]) + "-" + std::to_string(p.Hasta[i]) + "_" +
                     std::to_string(k);
            usados.insert(id);
            nombres[i] = id;
            double L = NumeroDe(p.Longitud[i]);
            // SWMM no admite conductos de longitud nula.
            if (!(L > 0)) L = 0.1;
            if (!(NumeroDe(p.Manning[i]) > 0))
                throw Fallo{"El ramal " + Etiqueta(p, i) + " no tiene coeficiente de Manning."};
            f.Campos(id, std::to_string(p.Desde[i]), std::to_string(p.Hasta[i]), Num(L),
                     Num(NumeroDe(p.Manning[i])), Num(solera[i].first), Num(solera[i].second), "0", "0");
        }

        f.Seccion("XSECTIONS");
        f.Linea(";;Conducto Forma Geom1 Geom2 Geom3 Geom4 Conductos");
        for (std::size_t i = 1; i <= n; ++i) {
            const Forma& forma = formas.at(Recorta(p.Nombre[i]));
            const double D = NumeroDe(p.Tamano[i]);
            if (!(D > 0)) throw Fallo{"El ramal " + Etiqueta(p, i) + " no tiene tamaño."};
            if (forma.tipo == "CUSTOM")
                f.Campos(nombres[i], forma.tipo, Num(D), forma.curva, "0", "0", "1");
            else if (forma.tipo == "RECT_CLOSED")
                f.Campos(nombres[i], forma.tipo, Num(D), Num(D * forma.anchoRelativo), "0", "0", "1");
            else
                f.Campos(nombres[i], forma.tipo, Num(D), "0", "0", "0", "1");
        }

        if (!entradas.empty()) {
            f.Seccion("INFLOWS");
            f.Linea(";;Nudo Componente Serie Tipo FactorUnidades FactorEscala");
            for (const Entrada& e : entradas)
                f.Campos(std::to_string(e.vertice), "FLOW", "SUBCUENCA_" + std::to_string(e.vertice), "FLOW",
                         "1.0", "1.0");
        }
        if (!negras.empty()) {
            f.Seccion("DWF");
            f.Linea(";;Nudo Componente CaudalMedio");
            for (const auto& [v, q] : negras)
                f.Campos(std::to_string(v), "FLOW", Num(q));
        }
        if (!curvas.empty()) {
            f.Seccion("CURVES");
            f.Linea(";;Curva Tipo Calado/Alto Ancho/Alto");
            for (const auto& [nombre, forma] : formas) {
                if (forma.tipo != "CUSTOM") continue;
                const SeccionCatalogo& s = *forma.seccion;
                if (!(s.yMax > 0)) throw Fallo{"La sección \"" + nombre + "\" del catálogo no tiene altura."};
                for (int i = 1; i <= PuntosSeccion; ++i)
                    f.Campos(forma.curva, i == 1 ? "SHAPE" : "",
                             Num(s.yh[static_cast<std::size_t>(i)] / s.yMax),
                             Num(s.bAncho[static_cast<std::size_t>(i)] / s.yMax));
            }
        }
        if (!entradas.empty()) {
            f.Seccion("TIMESERIES");
            f.Linea(";;Serie Horas Caudal");
            for (const Entrada& e : entradas)
                for (const auto& [h, q] : e.puntos)
                    f.Campos("SUBCUENCA_" + std::to_string(e.vertice), Num(h), Num(q));
        }

        f.Seccion("REPORT");
        f.Campos("INPUT", "NO");
        f.Campos("CONTROLS", "NO");
        f.Campos("NODES", "ALL");
        f.Campos("LINKS", "ALL");

        double xmin = 0, ymin = 0, xmax = 0, ymax = 0;
        bool primero = true;
        for (const auto& [v, z] : cota) {
            const auto [x, y] = posicion.at(v);
            if (primero) xmin = xmax = x, ymin = ymax = y, primero = false;
            xmin = std::min(xmin, x), xmax = std::max(xmax, x), ymin = std::min(ymin, y),
            ymax = std::max(ymax, y);
        }
        f.Seccion("MAP");
        f.Campos("DIMENSIONS", Num(xmin), Num(ymin), Num(xmax), Num(ymax));
        f.Campos("UNITS", "Meters");
        f.Seccion("COORDINATES");
        f.Linea(";;Nudo X Y");
        for (const auto& [v, z] : cota) {
            const auto [x, y] = posicion.at(v);
            f.Campos(std::to_string(v), Num(x), Num(y));
        }

        std::string e;
        if (!EscribeFicheroSeguro(ruta, f.Texto(), e))
            throw Fallo{"No se ha podido escribir \"" + ruta + "\": " + e, FalloSwmm::Escritura};
    } catch (const Fallo& fallo) {
        error = fallo.motivo;
        return fallo.tipo;
    } catch (const std::exception& ex) {
        // El catálogo que no se puede leer.
        error = "No se ha podido exportar a SWMM: " + std::string(ex.what());
        return FalloSwmm::Datos;
    }
    return FalloSwmm::Ninguno;
}

} // namespace zuv
