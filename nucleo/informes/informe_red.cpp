/*
 * Builds the network report as one UTF-8 string with CR LF line ends. TextoInformeRed estimates
 * the size, then calls one function per report block in a fixed order; these append to a shared
 * Lineas object whose text is moved out at the end. Ramal blocks loop from 1 to NumRamales and
 * read their figures through Num, so a short result vector prints zeros. The rain curves and the
 * worst hydrographs are written only when NumDuraciones is above zero; hydrograph points come from
 * the lee callback, ramal by ramal, and take a buffered route that ordinary lines do not.
 */
#include "nucleo/informes/informe_red.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <cstdio>
#include <ctime>

#include "nucleo/base/formato.h"
#include "nucleo/base/texto.h"
#include "nucleo/calculo/criterios.h"
#include "nucleo/calculo/lluvia.h"
#include "nucleo/calculo/textos.h"

namespace zuv {

namespace {

const std::string Separador(76, '-');

// Un elemento que falta se lee como vacío, es decir 0.
double Num(const std::vector<Valor>& v, std::int16_t i) {
    return (i >= 0 && static_cast<std::size_t>(i) < v.size()) ? v[static_cast<std::size_t>(i)].Numero() : 0.0;
}

std::string F(double valor, std::int16_t ancho, std::int16_t decimales) {
    return FormateaNumero(valor, ancho, decimales);
}

// Collects the report in two places: texto_ holds finished text and puntos_ holds hydrograph lines
// still waiting. The methods that add to texto_ or hand it out call Vuelca first; a new method
// must do the same, or its line would land ahead of points written before it. The object carries
// its 65536-byte buffer inside, so a local one takes that much stack.
class Lineas {
  public:
    // Sitio para el texto de una vez (sin rehacerlo al crecer); lo no usado no llega a ocupar memoria.
    void Reserva(std::size_t bytes) { texto_.reserve(bytes); }
    void operator()(const std::string& linea) {
        Vuelca();
        texto_ += linea;
        texto_ += "\r\n";
    }
    void Blanco() {
        Vuelca();
        texto_ += "\r\n";
    }
    // Una línea de un hidrograma: tiempo (min) y caudal (m3/s). Un informe grande tiene millones: se
    // juntan en un tramo que pasa al texto de una vez, antes de cualquier otra línea.
    void Punto(double t, double q) {
        // A point line takes 10 + 10 + 2 = 22 bytes. The 65536-byte buffer holds 2978 of them
        // (65516 bytes); with 20 bytes left, the next call flushes first. The test must come
        // before linea is computed, because Vuelca sets usados_ back to 0.
        if (puntos_.size() - usados_ < 22) Vuelca();
        char* linea = puntos_.data() + usados_;
        if (FormateaCampoFijo<10>(linea, t, 2) && FormateaCampoFijo<10>(linea + 10, q, 3)) {
            linea[20] = '\r';
            linea[21] = '\n';
            usados_ += 22;
            return;
        }
        // Reached when FormateaCampoFijo refuses one of the two values. Bytes already put in the
        // buffer for this line are dropped, since usados_ has not moved, and the flush keeps
        // earlier points ahead of this line, which goes straight to texto_.
        Vuelca();
        AnadeNumero(texto_, t, 10, 2);
        AnadeNumero(texto_, q, 10, 3);
        texto_ += "\r\n";
    }
    // Una línea cuyo texto es CR LF: se ven dos líneas vacías.
    void DobleBlanco() {
        Vuelca();
        texto_ += "\r\n\r\n";
    }
    std::string& Texto() {
        Vuelca();
        return texto_;
    }

  private:
    void Vuelca() {
        texto_.append(puntos_.data(), usados_);
        usados_ = 0;
    }
    std::string texto_;
    std::array<char, 1 << 16> puntos_;
    std::size_t usados_ = 0;
};

// Pads to two digits, so 7 gives "07"; longer numbers are kept whole, and 16 bytes hold the
// longest int with its sign.
std::string Dos(int n) {
    char b[16];
    std::snprintf(b, sizeof b, "%02d", n);
    return b;
}

void Cabecera(Lineas& l, const Proyecto& p, const FechaHora& f) {
    l("ZUV");
    l("CALCULO RED DE SANEAMIENTO");
    l(Separador);
    l.Blanco();
    l("Proyecto    :" + TextoFijo(p.Titulo, LongitudTextoCabecera));
    l("Localización:" + TextoFijo(p.Localizacion, LongitudTextoCabecera));
    l("Referencia  :" + TextoFijo(p.Referencia, LongitudTextoCabecera));
    l("Autor       :" + TextoFijo(p.Autor, LongitudTextoCabecera));
    // The date goes month first: 3 February 2024 is printed as 02-03-2024.
    l("Fecha       :" + Dos(f.mes) + "-" + Dos(f.dia) + "-" + std::to_string(f.anio) +
      " Hora: " + Dos(f.hora) + ":" + Dos(f.minuto) + ":" + Dos(f.segundo));
    l.Blanco();
    l.Blanco();
}

// The ruler line sets the layout: 12 characters for the label, then columns of 10 (a space and
// nine dashes), which match the width of 10 given to F. Nombre is indexed directly, not through
// Num, so it needs an element at every index from 1 to NumRamales.
void Ramales(Lineas& l, const Proyecto& p) {
    l("RAMALES:");
    l(Separador);
    l("       Ramal      Tipo   Tamaño   Longitud  Pendiente   Coef.");
    l("      (de-a)   sección     (m)       (m)       (%)     Manning");
    l("------------ --------- --------- --------- --------- ---------");
    for (std::int16_t b = 1; b <= p.NumRamales; ++b) {
        std::string etiqueta, descripcion;
        EtiquetaRamal(p, b, etiqueta, descripcion);
        l(etiqueta + AlineaDerecha(Recorta(p.Nombre[b]), 10) + F(Num(p.Tamano, b), 10, 3) +
          F(Num(p.Longitud, b), 10, 1) + F(Num(p.Pendiente, b), 10, 3) + F(Num(p.Manning, b), 10, 4));
    }
    l.Blanco();
}

void Cuencas(Lineas& l, const Proyecto& p) {
    l("CUENCAS:");
    l(Separador);
    l("       Ramal   Superf.     Coef.     Coef.   Tiempo     Caudal    Caudal");
    l("                       escorren. escorren. escorren. n.domest. n.indust.");
    l("      (de-a)      (ha) ll. corta ll. larga     (min)    (m3/s)    (m3/s)");
    l("------------ --------- --------- --------- --------- --------- ---------");
    for (std::int16_t b = 1; b <= p.NumRamales; ++b) {
        std::string etiqueta, descripcion;
        EtiquetaRamal(p, b, etiqueta, descripcion);
        l(etiqueta + F(Num(p.Superficie, b), 10, 3) + F(Num(p.CLC, b), 10, 3) + F(Num(p.CLL, b), 10, 3) +
          F(Num(p.Tiempo, b), 10, 2) + F(Num(p.CaudalD, b), 10, 4) + F(Num(p.CaudalI, b), 10, 4));
    }
    l.DobleBlanco();
}

void Recorridos(Lineas& l, const Proyecto& p) {
    l("LONGITUD DE RECORRIDO, SUPERFICIE VERTIENTE ACUMULADA Y COEF. DESIGUAL R.:");
    l(Separador);
    l("       Ramal  Longitud   Superf.     Coef.");
    l("             recorrido vertiente  desigual");
    l("      (de-a)       (m)      (ha)   reparto");
    l("------------ --------- --------- ---------");
    for (std::int16_t b = 1; b <= p.NumRamales; ++b) {
        std::string etiqueta, descripcion;
        EtiquetaRamal(p, b, etiqueta, descripcion);
        l(etiqueta + F(Num(p.LongitudRecorrido, b), 10, 3) + F(Num(p.SuperficieAcumulada, b), 10, 3) +
          F(Num(p.CoefDesigualReparto, b), 10, 3));
    }
    l.DobleBlanco();
}

// Ends without blank lines, unlike Cuencas and Recorridos, because whichever block follows,
// Lluvias or Criterios, opens with its own DobleBlanco. Adding one here would double the gap.
void Negras(Lineas& l, const Proyecto& p) {
    l("CAUDALES DE AGUAS NEGRAS CIRCULANTES POR LOS RAMALES:");
    l(Separador);
    l("       Ramal    Domés-    Indus-     Total     Total");
    l("                 ticas   triales     medio     punta");
    l("      (de-a)    (m3/s)    (m3/s)    (m3/s)    (m3/s)");
    l("------------ --------- --------- --------- ---------");
    for (std::int16_t b = 1; b <= p.NumRamales; ++b) {
        std::string etiqueta, descripcion;
        EtiquetaRamal(p, b, etiqueta, descripcion);
        l(etiqueta + F(Num(p.CaudalDomesticas, b), 10, 4) + F(Num(p.CaudalIndustriales, b), 10, 4) +
          F(Num(p.CaudalNegrasMedio, b), 10, 4) + F(Num(p.CaudalNegras, b), 10, 4));
    }
}

void Lluvias(Lineas& l, const Proyecto& p) {
    l.DobleBlanco();
    l("CURVAS INTENSIDAD-DURACION LLUVIAS: Im = r * k1 * (Dll + k2) ^ k3");
    l(Separador);
    l("                                  r         k1        k2        k3");
    l("                          --------- ---------- --------- ---------");
    l("Lluvias de corta Duración:" + F(p.FactorRetornoCortas, 10, 3) + F(p.K1Cortas, 10, 3) +
      F(p.K2Cortas, 10, 3) + F(p.K3Cortas, 10, 3));
    l("Lluvias de larga Duración:" + F(p.FactorRetornoLargas, 10, 3) + F(p.K1Largas, 10, 3) +
      F(p.K2Largas, 10, 3) + F(p.K3Largas, 10, 3));

    l.DobleBlanco();
    l("DURACIONES E INTENSIDADES DE LLUVIA:");
    l(Separador);
    l("  Duración   Tipo Intensid.");
    l("     (min) lluvia  (l/s.ha)");
    l("---------- ------ ---------");
    for (std::int16_t d = 1; d <= p.NumDuraciones; ++d) {
        // The duration is narrowed to float once, so the printed value and the one used for the
        // intensity are the same.
        const float D = static_cast<float>(Num(p.Duraciones, d));
        const Intensidad i = IntensidadLluvia(p, D);
        l(F(D, 10, 1) + "  " + (i.clase == 1 ? "Corta" : "Larga") + F(i.I, 10, 2));
    }
}

void Criterios(Lineas& l, const Proyecto& p) {
    l.DobleBlanco();
    l("CRITERIOS DE PROYECTO APLICABLES:");
    l(Separador);
    struct Listado {
        int k;
        const char* texto;
        float valor;
    };
    // k is the index into p.Aplica, while the position in this array sets the print order, so rows
    // can be moved but k must stay with its text and value. A row is printed only when its flag is
    // exactly 1.
    const Listado listado[] = {
        {7, "Velocidad mínima a sección llena                         (m/s):", p.VelocidadMinimaLlena},
        {8, "Velocidad mínima para Qll/10                             (m/s):", p.VelocidadMinimaLlena10},
        {9, "Velocidad mínima para Qll/100                            (m/s):", p.VelocidadMinimaLlena100},
        {5, "Velocidad mínima para caudal negras + pluviales          (m/s):", p.VelocidadMinimaPluviales},
        {6, "Velocidad mínima para aguas negras punta                 (m/s):", p.VelocidadMinimaNegras},
        {11, "Grado de llenado máximo para el caudal de aguas negras     (%):", p.LlenadoMaximoNegras},
        {10, "Grado de llenado máximo para el caudal de pluviales+negras (%):", p.LlenadoMaximoPluviales},
    };
    for (const auto& c : listado)
        if (p.Aplica[static_cast<std::size_t>(c.k)] == 1) l(std::string(c.texto) + F(c.valor, 8, 3));
}

void Resultados(Lineas& l, const Proyecto& p) {
    l.DobleBlanco();
    l("RESULTADOS:");
    l(Separador);
    for (std::int16_t b = 1; b <= p.NumRamales; ++b) {
        std::string etiqueta, descripcion;
        EtiquetaRamal(p, b, etiqueta, descripcion);
        l.DobleBlanco();
        l("Ramal:" + etiqueta);
        l(descripcion);
        l(Separador);
        l.DobleBlanco();
        l(" Capacidad de la sección (m3/s): ");
        l("  Q máximo       :" + F(Num(p.Capacidad, b), 10, 3));
        l("  Q sección llena:" + F(Num(p.Caudal, b), 10, 3));
        l.DobleBlanco();
        l(" Velocidades características (m/s): ");
        l("  V sección llena:" + F(Num(p.Velocidad, b), 10, 3));
        l("  V para Qll/10  :" + F(Num(p.VelocidadQll10, b), 10, 3));
        l("  V para Qll/100 :" + F(Num(p.VelocidadQll100, b), 10, 3));
        l.DobleBlanco();
        l(" Aguas negras punta: ");
        l("  Q         (m3/s):" + F(Num(p.CaudalNegras, b), 10, 3));
        l("  V          (m/s):" + F(Num(p.VelocidadNegras, b), 10, 3));
        // Width 8 with one decimal leaves 6 characters before the point, the same as width 10 with
        // three, so the decimal points line up in the column.
        l("  Llenado      (%):" + F(Num(p.LlenadoNegras, b), 8, 1));
        l.DobleBlanco();
        if (p.NumDuraciones > 0) {
            l(" Aguas pluviales máximo + negras medio: ");
            l("  Q         (m3/s):" + F(Num(p.CaudalMaxima, b), 10, 3));
            l("  V          (m/s):" + F(Num(p.VelocidadMaxima, b), 10, 3));
            l("  Llenado      (%):" + F(Num(p.Llenado, b), 8, 1));
        }
        // The check also runs without rains, when the rain block above is left out. The arguments
        // after p are doubles passed by position, so a swapped pair would still compile and give
        // wrong remarks.
        const Comprobacion c = CompruebaCriterios(
            p, Num(p.Tamano, b), Num(p.Pendiente, b), Num(p.Velocidad, b), Num(p.VelocidadQll10, b),
            Num(p.VelocidadQll100, b), Num(p.Capacidad, b), Num(p.CaudalNegras, b), Num(p.VelocidadNegras, b),
            Num(p.LlenadoNegras, b), Num(p.CaudalMaxima, b), Num(p.VelocidadMaxima, b), Num(p.Llenado, b));
        l.DobleBlanco();
        l("Observaciones:");
        l(c.observaciones);
        l.DobleBlanco();
    }
}

void PeoresHidrogramas(Lineas& l, const Proyecto& p, const LectorPeorHidrograma& lee) {
    l.DobleBlanco();
    l("HIDROGRAMAS PESIMOS");
    l(Separador);
    for (std::int16_t b = 1; b <= p.NumRamales; ++b) {
        std::string etiqueta, descripcion;
        EtiquetaRamal(p, b, etiqueta, descripcion);
        const double c = Num(p.CoefDesigualReparto, b);
        l.DobleBlanco();
        l("Ramal:" + etiqueta);
        l(descripcion);
        l(Separador);
        l("Longitud máxima de recorrido por colector   (m):" + F(Num(p.LongitudRecorrido, b), 9, 1));
        l("Superficie acumulada subcuencas vertientes (ha):" + F(Num(p.SuperficieAcumulada, b), 9, 1));
        l("Coeficiente de desigual reparto                : " + F(c, 10, 3));
        l("Caudal máximo (pluviales + negras medio) (m3/s):" + F(Num(p.CaudalMaxima, b), 11, 3));
        l("Duración lluvia para el Qmax              (min):" + F(Num(p.DuracionLluvia, b), 9, 1));
        l("Tiempo en el que se produce Qmax          (min):" + F(Num(p.TiempoPico, b), 9, 1));
        l("Caudal aguas negras medio                (m3/s):" + F(Num(p.CaudalNegrasMedio, b), 9, 1));
        l.DobleBlanco();
        l("    Tiempo    Caudal");
        l("             pluvial");
        l("     (min)    (m3/s)");
        l("---------- ---------");

        std::span<const float> t, q;
        lee(b, t, q);
        const std::size_t puntos =
            static_cast<std::size_t>(b) < p.PuntosHidrograma.size() && p.PuntosHidrograma[b] > 0
                ? static_cast<std::size_t>(p.PuntosHidrograma[b])
                : 0;
        // Points run from index 1, as element 0 is the origin, hence the + 1: with 3 points n is 4
        // and i takes 1, 2 and 3. The span sizes cap n, so a count larger than the data reads
        // nothing beyond it.
        const std::size_t n = std::min({puntos + 1, t.size(), q.size()});
        // Sólo se escribe un punto que cambia a la vez en tiempo y en caudal respecto al último escrito.
        float tp = 0, Qp = 0;
        for (std::size_t i = 1; i < n; ++i) {
            const float ti = t[i];
            // The coefficient is applied here, so q must arrive without it. If it is missing, Num
            // gives 0, the flows become 0 and only the first point is written.
            const float Qi = static_cast<float>(q[i] * c);
            const float dt = std::fabs(ti - tp), dq = std::fabs(Qi - Qp);
            // The limits are half of the last printed digit, 0.01 min and 0.001 m3/s. The first
            // point is written regardless of them. Comparing with the last written point lets slow
            // changes add up: after 10.00 and 0.2000, a point at 10.50 with 0.2003 is skipped
            // (0.0003), but one at 11.00 with 0.2010 is written (0.0010).
            if (i == 1 || (dt > 0.005 && dq > 0.0005)) {
                l.Punto(ti, Qi);
                tp = ti;
                Qp = Qi;
            }
        }
    }
}

} // namespace

FechaHora FechaHoraActual() {
    const std::time_t ahora = std::time(nullptr);
    std::tm t{};
    localtime_r(&ahora, &t);
    // tm counts years from 1900 and months from 0, so 124 and 0 become 2024 and 1.
    return {t.tm_year + 1900, t.tm_mon + 1, t.tm_mday, t.tm_hour, t.tm_min, t.tm_sec};
}

std::string TextoInformeRed(const Proyecto& p, const FechaHora& fecha, const LectorPeorHidrograma& lee) {
    Lineas l;
    // Unos 3 kB por ramal y, con lluvias, hasta 22 bytes por punto de los peores hidrogramas; a lo
    // sumo 256 MB de una vez (más allá el texto crece solo).
    std::size_t previsto = 4096 + 3072 * CuentaRamales(p);
    // Negative counts add nothing; without the clamp they would turn into huge unsigned sizes. The
    // estimate affects only memory, not the text, and its 22 is the line length used in Punto.
    if (p.NumDuraciones > 0)
        for (const std::int16_t n : p.PuntosHidrograma)
            previsto += 22 * static_cast<std::size_t>(std::max<std::int16_t>(n, 0));
    l.Reserva(std::min<std::size_t>(previsto, std::size_t{256} << 20));
    Cabecera(l, p, fecha);
    Ramales(l, p);
    Cuencas(l, p);
    Recorridos(l, p);
    Negras(l, p);
    if (p.NumDuraciones > 0) Lluvias(l, p);
    Criterios(l, p);
    Resultados(l, p);
    if (p.NumDuraciones > 0) PeoresHidrogramas(l, p, lee);
    // Texto returns a reference, so a plain return would copy the whole text; the move avoids
    // that, and l is not used afterwards.
    return std::move(l.Texto());
}

} // namespace zuv
