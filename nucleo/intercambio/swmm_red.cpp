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
#include "nucleo/resultados/perfil.h"

namespace zuv::swmm {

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

namespace {

// Minuto en que el hidrograma vuelve a cero tras su último caudal (0 si no lleva caudal).
double FinDelCaudal(const HidrogramaGuardado& h) {
    double fin = 0;
    const std::size_t m = std::min(h.t.size(), h.q.size());
    for (std::size_t i = 0; i < m; ++i)
        if (h.q[i] > 0 && std::isfinite(h.t[i]))
            fin = std::max(fin, double(i + 1 < m && std::isfinite(h.t[i + 1]) ? h.t[i + 1] : h.t[i]));
    return fin;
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

    // Cotas de solera desde el desagüe (0 m) hacia arriba: cada ramal sube su largo por su pendiente,
    // y en cada vértice el que llega entra con la clave frente a la del que sale donde el tubo crece
    // (la regla del perfil longitudinal). Cada ramal que llega al desagüe vierte en un vertido propio.
    const auto altura = [&p](std::size_t k) {
        const double h = NumeroDe(p.Tamano[k]);
        return std::isfinite(h) && h > 0 ? h : 0.0;
    };
    g.cota = {{g.desague, 0.0}};
    g.solera.assign(n + 1, {0.0, 0.0});
    g.longitud.assign(n + 1, 0.0);
    g.vertido.assign(n + 1, std::string());
    g.ramalDesague.assign(n + 1, 0);
    std::map<int, std::size_t> sale; // vértice -> ramal que sale
    std::vector<int> pendientes{g.desague};
    std::vector<bool> hecho(n + 1, false);
    int vertidos = 0;
    while (!pendientes.empty()) {
        const int v = pendientes.back();
        pendientes.pop_back();
        for (const std::size_t k : entrantes[v]) {
            if (hecho[k]) continue;
            hecho[k] = true;
            double abajo = g.cota[v];
            if (const auto s = sale.find(v); s != sale.end()) {
                abajo = g.solera[s->second].first + EscalonSolera(altura(k), altura(s->second));
                g.ramalDesague[k] = g.ramalDesague[s->second];
            } else {
                g.vertido[k] = std::to_string(v) + (vertidos++ ? "_" + std::to_string(vertidos) : "");
                g.ramalDesague[k] = k;
            }
            const double L = NumeroDe(p.Longitud[k]), J = NumeroDe(p.Pendiente[k]);
            g.longitud[k] = std::isfinite(L) && L > 0 ? L : LongitudMinima;
            const double arriba = abajo + g.longitud[k] * (std::isfinite(J) ? J : 0.0) / 100.0;
            g.solera[k] = {arriba, abajo};
            if (g.cota.count(p.Desde[k]))
                throw Fallo{"La red tiene una bifurcación en el ramal " + Etiqueta(p, k) + "."};
            g.cota[p.Desde[k]] = arriba;
            sale[p.Desde[k]] = k;
            pendientes.push_back(p.Desde[k]);
        }
    }
    for (std::size_t i = 1; i <= n; ++i)
        if (!hecho[i]) throw Fallo{"El ramal " + Etiqueta(p, i) + " no llega al desagüe."};
    for (const auto& [v, z] : g.cota)
        if (!g.posicion.count(v)) throw Fallo{"El vértice " + std::to_string(v) + " no existe."};
    // Profundidad de cada nudo: de su solera (la del ramal que sale, la más baja) a la clave más alta
    // de los ramales que llegan o sale, más el resguardo.
    for (std::size_t k = 1; k <= n; ++k) {
        for (const auto& [v, z] :
             {std::pair{p.Desde[k], g.solera[k].first}, std::pair{p.Hasta[k], g.solera[k].second}}) {
            if (v == g.desague) continue;
            double& h = g.profundidad[v];
            h = std::max(h, z + altura(k) - g.cota.at(v) + ResguardoNudo);
        }
    }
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
    // Fin del agua en la red: el último instante con caudal al final de los ramales que lo llevan.
    // Los que no llevan caudal viajan con la velocidad mínima del cálculo (días) y no cuentan.
    double fin = 0; // min
    for (std::size_t b = 1; b <= n; ++b)
        fin = std::max(fin, FinDelCaudal(peores[b]));
    for (std::size_t k = 1; k <= n; ++k) {
        const float D = static_cast<float>(NumeroDe(p.DuracionLluvia[k]));
        const float A = static_cast<float>(NumeroDe(p.Superficie[k]));
        if (D > 0 && A > 0) {
            const Intensidad in = IntensidadLluvia(p, D);
            if (in.real) {
                std::vector<float> t, q;
                const float C = static_cast<float>(NumeroDe(in.clase == 1 ? p.CLC[k] : p.CLL[k]));
                HidrogramaCuenca(D, in.I, A, C, static_cast<float>(NumeroDe(p.Tiempo[k])), t, q);
                Entrada e{p.Desde[k], k, {}};
                double anterior = -1;
                for (std::size_t i = 1; i < t.size(); ++i) {
                    // Las series de SWMM han de avanzar en el tiempo: un instante repetido pasa un
                    // segundo después.
                    double hora = static_cast<double>(t[i]) / 60.0;
                    if (hora <= anterior) hora = anterior + 1.0 / 3600.0;
                    anterior = hora;
                    e.puntos.emplace_back(hora, static_cast<double>(q[i]));
                }
                h.ultimaEntrada = std::max(h.ultimaEntrada, anterior * 60.0);
                if (std::any_of(e.puntos.begin(), e.puntos.end(), [](const auto& x) { return x.second > 0; }))
                    h.entradas.push_back(std::move(e));
            }
        }
        const double medio = NumeroDe(p.CaudalD[k]) + NumeroDe(p.CaudalI[k]);
        if (medio > 0 && std::isfinite(medio)) h.negras.emplace_back(p.Desde[k], medio);
    }
    // El cálculo acaba cuando el último caudal ha salido, con un margen para lo que la onda dinámica
    // tarde más que el régimen uniforme: 15 minutos y un 10 % del recorrido; al menos 10 minutos.
    fin = std::max(fin, h.ultimaEntrada);
    h.minutos = std::max(10.0, std::ceil(fin + 15.0 + 0.1 * (fin - h.ultimaEntrada)));
    return h;
}

} // namespace zuv::swmm

namespace zuv::swmm {

// El cálculo multiplica la punta de la suma de los hidrogramas de un ramal por el coeficiente de su
// superficie acumulada; en SWMM los hidrogramas se suman en los nudos, así que cada subcuenca entra
// con el coeficiente del ramal que lleva su agua al desagüe: el desagüe recibe su caudal de cálculo
// y los ramales de aguas arriba algo menos que el suyo, nunca más.
double CoeficienteEntrada(const Proyecto& p, const Geometria& g, std::size_t k) {
    const std::size_t d = k < g.ramalDesague.size() ? g.ramalDesague[k] : 0;
    if (d == 0 || d >= p.CoefDesigualReparto.size()) return 1.0;
    const double c = NumeroDe(p.CoefDesigualReparto[d]);
    return std::isfinite(c) && c > 0 ? c : 1.0;
}

} // namespace zuv::swmm
