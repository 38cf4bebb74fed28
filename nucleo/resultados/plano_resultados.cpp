/*
 * Prepares calculated results for the network drawing: coloured and labelled branches, the extent
 * of the nodes, and the text shown when one branch is queried. Two tables of pointers to members
 * of Proyecto drive it, one choosing the matrix behind each label and the other the figures for
 * the criteria check. RamalesConResultados goes through both tables to find how many branches can
 * be read, and the drawing and the query stay within that count, since the accessors index without
 * checking.
 */
#include "nucleo/resultados/plano_resultados.h"

#include <algorithm>
#include <vector>

#include "nucleo/base/formato.h"
#include "nucleo/base/texto.h"
#include "nucleo/calculo/textos.h"

namespace zuv {

// The position in this list is the label option, opRotG, and Rotulos must keep the same order, or
// a caption would be paired with another result.
const std::array<const char*, NumRotulosGrafico> RotulosGrafico = {
    "Sin rótulos",
    "Caudal a sección llena(m3/s)",
    "Velocidad para sección llena (m/s)",
    "Caudal máximo n+p(m3/s)",
    "Velocidad para Qmax n+p (m/s)",
    "Grado llenado para Qmax n+p (%)",
    "Caudal punta aguas negras(m3/s)",
    "Velocidad para Qn punta(m3/s)",
    "Grado de llenado para Qn punta (%)",
};

namespace {

using Matriz = std::vector<Valor> Proyecto::*;

// Resultado y decimales de cada rótulo.
struct Rotulo {
    // Null means that the option has no result to show.
    Matriz matriz;
    int decimales;
};
const Rotulo Rotulos[NumRotulosGrafico] = {
    {nullptr, 0},
    {&Proyecto::Caudal, 3},
    {&Proyecto::Velocidad, 1},
    {&Proyecto::CaudalMaxima, 3},
    {&Proyecto::VelocidadMaxima, 1},
    {&Proyecto::Llenado, 1},
    {&Proyecto::CaudalNegras, 3},
    {&Proyecto::VelocidadNegras, 1},
    {&Proyecto::LlenadoNegras, 1},
};

// Las matrices que lee la comprobación de criterios, en su orden.
const Matriz MatricesComprobacion[] = {
    &Proyecto::Tamano,         &Proyecto::Pendiente,       &Proyecto::Velocidad,
    &Proyecto::VelocidadQll10, &Proyecto::VelocidadQll100, &Proyecto::Capacidad,
    &Proyecto::CaudalNegras,   &Proyecto::VelocidadNegras, &Proyecto::LlenadoNegras,
    &Proyecto::CaudalMaxima,   &Proyecto::VelocidadMaxima, &Proyecto::Llenado,
};

// El valor como real de 32 bits, que es como se guardan los resultados.
double Simple(const Proyecto& p, Matriz m, int i) {
    return static_cast<float>((p.*m)[static_cast<std::size_t>(i)].Numero());
}

std::string NumeroVertice(std::int32_t n) {
    // Como Str: un blanco delante de los positivos.
    return n < 0 ? std::to_string(n) : " " + std::to_string(n);
}

} // namespace

int RamalesConResultados(const Proyecto& p) {
    // The shortest array sets the limit, so one result left empty gives 0 branches however long
    // the others are. Element 0 is unused, hence the subtraction: arrays of 11 elements hold 10
    // branches. A matrix added to either table is covered by the loops below.
    std::size_t n =
        std::min({p.Desde.size(), p.Hasta.size(), p.Nombre.size(), p.Manning.size(), p.Longitud.size()});
    for (Matriz m : MatricesComprobacion)
        n = std::min(n, (p.*m).size());
    for (const Rotulo& r : Rotulos)
        if (r.matriz) n = std::min(n, (p.*r.matriz).size());
    return n == 0 ? 0 : static_cast<int>(n - 1);
}

Comprobacion ComprobacionRamal(const Proyecto& p, int i) {
    // The twelve values follow the order of MatricesComprobacion, which has to match the
    // parameters of CompruebaCriterios. The index must lie between 1 and RamalesConResultados.
    double v[12];
    for (int k = 0; k < 12; ++k)
        v[k] = (p.*MatricesComprobacion[k])[static_cast<std::size_t>(i)].Numero();
    return CompruebaCriterios(p, v[0], v[1], v[2], v[3], v[4], v[5], v[6], v[7], v[8], v[9], v[10], v[11]);
}

std::string RotuloRamalGrafico(const Proyecto& p, int i, int opRotG) {
    // Option 0 is rejected together with those out of range, so the null matrix is not
    // dereferenced.
    if (opRotG < 1 || opRotG >= NumRotulosGrafico) return {};
    const Rotulo& r = Rotulos[opRotG];
    const std::string t = FormateaNumero((p.*r.matriz)[static_cast<std::size_t>(i)].Numero(), 6,
                                         static_cast<std::int16_t>(r.decimales));
    // If the text were all blanks, the search would return npos and substr would throw; the
    // minimum turns that case into an empty label.
    return t.substr(std::min(t.size(), t.find_first_not_of(' ')));
}

RedPlano RedResultados(const Proyecto& p, int opRotG) {
    RedPlano red;
    // A negative node count is raised to 0 before the cast, which would otherwise make it
    // enormous. The extra 1 allows for the unused element 0.
    const std::size_t m = std::min({p.NumeroNodo.size(), p.XNodo.size(), p.YNodo.size(),
                                    static_cast<std::size_t>(std::max(0, CuentaNodos(p))) + 1});
    for (std::size_t j = 1; j < m; ++j)
        red.vertices.push_back({0, p.NumeroNodo[j], p.XNodo[j], p.YNodo[j]});
    const int n = RamalesConResultados(p);
    red.ramales.reserve(static_cast<std::size_t>(std::max(0, n)));
    for (int i = 1; i <= n; ++i) {
        RamalPlano r;
        r.desde = p.Desde[static_cast<std::size_t>(i)];
        r.hasta = p.Hasta[static_cast<std::size_t>(i)];
        // A single failed criterion is enough to draw the branch in red.
        r.color = ComprobacionRamal(p, i).incumple ? Rojo : Azul;
        r.rotulo = RotuloRamalGrafico(p, i, opRotG);
        red.ramales.push_back(std::move(r));
    }
    // Linking comes last because it works on the whole network, with vertices and branches already
    // in place.
    EnlazaVertices(red);
    return red;
}

Extremos ExtremosProyecto(const Proyecto& p) {
    Extremos e;
    const std::size_t m =
        std::min({p.XNodo.size(), p.YNodo.size(), static_cast<std::size_t>(std::max(0, CuentaNodos(p))) + 1});
    for (std::size_t j = 1; j < m; ++j) {
        const double x = p.XNodo[j], y = p.YNodo[j];
        // The first node sets all four limits, so no artificial starting value can distort them.
        // Without nodes they stay empty, which the caller can tell from an extent at 0.
        e.XMin = e.XMin ? std::min(*e.XMin, x) : x;
        e.XMax = e.XMax ? std::max(*e.XMax, x) : x;
        e.YMin = e.YMin ? std::min(*e.YMin, y) : y;
        e.YMax = e.YMax ? std::max(*e.YMax, y) : y;
    }
    return e;
}

std::string NumeroConDecimales(double valor, int decimales) {
    return Recorta(FormateaNumero(valor, 40, static_cast<std::int16_t>(decimales)));
}

std::optional<ConsultaRamal> ConsultaDeRamal(const Proyecto& p, std::int32_t desde, std::int32_t hasta) {
    const int n = RamalesConResultados(p);
    int i = 1;
    // Direction counts: a query for 5-4 does not find branch 4-5. If two branches join the same
    // vertices in the same direction, the lower number is returned.
    while (i <= n &&
           !(p.Desde[static_cast<std::size_t>(i)] == desde && p.Hasta[static_cast<std::size_t>(i)] == hasta))
        ++i;
    if (i > n) return std::nullopt;
    std::string etiqueta, descripcion;
    EtiquetaRamal(p, static_cast<std::int16_t>(i), etiqueta, descripcion);
    const std::string T = ComprobacionRamal(p, i).observaciones;
    auto f = [&](Matriz m, int decimales) { return NumeroConDecimales(Simple(p, m, i), decimales); };
    const std::string cc = "\r\r";
    ConsultaRamal c;
    c.titulo = "RESULTADOS DEL RAMAL: " + etiqueta;
    // NumeroVertice supplies the blank after "Ramal", so 12 and 15 read "Ramal 12- 15: ". The
    // criteria remarks come next, before the figures.
    c.texto = "Ramal" + NumeroVertice(desde) + "-" + NumeroVertice(hasta) + ": " + descripcion + cc + T + cc +
              "V sec.llena (m/s)= " + f(&Proyecto::Velocidad, 1) + cc +
              "V Qll/10 (m/s)= " + f(&Proyecto::VelocidadQll10, 1) + cc +
              "V Qll/100  (m/s)= " + f(&Proyecto::VelocidadQll100, 1) + cc +
              "Qmax sección (m3/s)= " + f(&Proyecto::Capacidad, 1) + cc +
              "Q negras punta (m3/s)= " + f(&Proyecto::CaudalNegras, 3) + cc +
              "V negras punta (m/s)= " + f(&Proyecto::VelocidadNegras, 1) + cc +
              "% Llenado para Q negras punta = " + f(&Proyecto::LlenadoNegras, 1) + cc +
              "Qmax p+n (m3/s)= " + f(&Proyecto::CaudalMaxima, 3) + cc +
              "V Qmax p+n (m/s)= " + f(&Proyecto::VelocidadMaxima, 1) + cc +
              "% Llenado para Qmax p+n = " + f(&Proyecto::Llenado, 1);
    return c;
}

} // namespace zuv
