#include "nucleo/intercambio/swmm_red.h"

#include <algorithm>
#include <cctype>
#include <charconv>
#include <cmath>

#include "nucleo/base/texto.h"
#include "nucleo/calculo/hidrograma.h"
#include "nucleo/calculo/lluvia.h"
#include "nucleo/intercambio/campos.h"
#include "nucleo/intercambio/exporta_red.h"
#include "nucleo/intercambio/hidrogramas_hid.h"

namespace zuv::swmm {

namespace {

// Identificador de SWMM: sin blancos ni caracteres que el lector de SWMM separa o comenta.
std::string Identificador(const std::string& nombre) {
    std::string r;
    for (const unsigned char c : Mayusculas(Recorta(nombre)))
        r += (std::isalnum(c) && c < 0x80) ? static_cast<char>(c) : '_';
    return r.empty() ? std::string("_") : r;
}

Forma FormaDe(const SeccionCatalogo& s) {
    Forma f;
    f.seccion = s;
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

} // namespace

// Diez cifras significativas: cotas de 0,096 m y no de 0,09600000000000002.
std::string Num(double v) {
    if (!std::isfinite(v)) return "0";
    char b[40];
    const auto r = std::to_chars(b, b + sizeof b, v, std::chars_format::general, 10);
    return std::string(b, r.ptr);
}

double NumeroDe(const Valor& v) {
    const auto n = NumeroDeColumna(v);
    return n ? *n : v.Numero();
}

std::string Etiqueta(const Proyecto& p, std::size_t i) {
    return "(" + std::to_string(p.Desde[i]) + "-" + std::to_string(p.Hasta[i]) + ")";
}

std::size_t CompruebaResultados(const Proyecto& p) {
    if (!ExportaResultados(p))
        throw Fallo{
            "El proyecto no tiene los resultados de un cálculo completo que correspondan a sus datos: "
            "ejecute antes la opción Cálculo."};
    const std::size_t n = p.NumRamales < 0 ? 0 : static_cast<std::size_t>(p.NumRamales);
    if (n == 0) throw Fallo{"La red no tiene ramales."};
    for (const auto* m : MatricesValorRamal(p))
        if (m->size() < n + 1) throw Fallo{"Los datos de los ramales están incompletos."};
    if (p.DuracionLluvia.size() < n + 1) throw Fallo{"Los resultados de los ramales están incompletos."};
    return n;
}

Geometria CalculaGeometria(const Proyecto& p, std::size_t n) {
    Geometria g;
    // Vértices: posición y ramales que llegan; el desagüe es el único sin ramal que salga.
    const std::size_t m = std::min<std::size_t>(static_cast<std::size_t>(CuentaNodos(p)),
                                                p.NumeroNodo.empty() ? 0 : p.NumeroNodo.size() - 1);
    for (std::size_t j = 1; j <= m; ++j)
        g.posicion.emplace(p.NumeroNodo[j], std::make_pair(p.XNodo[j], p.YNodo[j]));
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
    g.desague = desagues[0];

    // Cotas de solera desde el desagüe (0 m) hacia arriba: cada ramal sube L · J / 100.
    g.cota = {{g.desague, 0.0}};
    g.solera.assign(n + 1, {0.0, 0.0});
    std::vector<int> pendientes{g.desague};
    std::vector<bool> hecho(n + 1, false);
    while (!pendientes.empty()) {
        const int v = pendientes.back();
        pendientes.pop_back();
        for (const std::size_t k : entrantes[v]) {
            if (hecho[k]) continue;
            hecho[k] = true;
            const double abajo = g.cota[v];
            const double arriba = abajo + NumeroDe(p.Longitud[k]) * NumeroDe(p.Pendiente[k]) / 100.0;
            g.solera[k] = {arriba, abajo};
            if (g.cota.count(p.Desde[k]))
                throw Fallo{"La red tiene una bifurcación en el ramal " + Etiqueta(p, k) + "."};
            g.cota[p.Desde[k]] = arriba;
            pendientes.push_back(p.Desde[k]);
        }
    }
    for (std::size_t i = 1; i <= n; ++i)
        if (!hecho[i]) throw Fallo{"El ramal " + Etiqueta(p, i) + " no llega al desagüe."};
    for (const auto& [v, z] : g.cota)
        if (!g.posicion.count(v)) throw Fallo{"El vértice " + std::to_string(v) + " no existe."};
    return g;
}

std::map<std::string, Forma> FormasSecciones(const Proyecto& p, BaseDatos& catalogo, std::size_t n) {
    std::map<std::string, Forma> formas;
    std::set<std::string> curvas;
    for (std::size_t i = 1; i <= n; ++i) {
        const std::string nombre = Recorta(p.Nombre[i]);
        if (formas.count(nombre)) continue;
        SeccionCatalogo s;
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
        formas.emplace(nombre, std::move(f));
    }
    return formas;
}

Hidrologia CalculaHidrologia(const Proyecto& p, const std::string& rutaHidrogramas, std::size_t n) {
    Hidrologia h;
    std::vector<HidrogramaGuardado> peores;
    std::string error;
    if (!LeePeoresHidrogramas(p, rutaHidrogramas, peores, error)) throw Fallo{error};
    double fin = 0; // min
    for (std::size_t b = 1; b <= n; ++b)
        if (!peores[b].t.empty() && std::isfinite(peores[b].t.back()))
            fin = std::max(fin, double(peores[b].t.back()));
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
                    double hora = static_cast<double>(t[i]) / 60.0;
                    if (hora <= anterior) hora = anterior + 1.0 / 3600.0;
                    anterior = hora;
                    e.puntos.emplace_back(hora, static_cast<double>(q[i]));
                }
                fin = std::max(fin, anterior * 60.0);
                if (std::any_of(e.puntos.begin(), e.puntos.end(), [](const auto& x) { return x.second > 0; }))
                    h.entradas.push_back(std::move(e));
            }
        }
        const double medio = NumeroDe(p.CaudalD[k]) + NumeroDe(p.CaudalI[k]);
        if (medio > 0 && std::isfinite(medio)) h.negras.emplace_back(p.Desde[k], medio);
    }
    // Un 10 % más para que el último caudal llegue al desagüe; al menos 10 minutos.
    h.minutos = std::max(10.0, std::ceil(fin * 1.1));
    return h;
}

} // namespace zuv::swmm
