/*
 * Produces the uniform-flow report of one catalogue section as a list of lines and writes it to
 * disk. LineasInformeSeccion reads the section, Escala resizes it and derives its flow curve, and
 * the text blocks are then filled from that scaled copy; velocity and filling for the circulating
 * flow are taken from the caller's data as given. InformeSeccion joins the lines, converts them
 * and hands the whole text to the file writer in one call.
 */
#include "nucleo/informes/informe_seccion.h"

#include <cmath>

#include "nucleo/base/formato.h"
#include "nucleo/base/texto.h"
#include "nucleo/catalogo/catalogo.h"
#include "nucleo/catalogo/uniforme.h"
#include "nucleo/proyecto/ficheros.h"

namespace zuv {

namespace {

// Heights sit in p[3..22] and widths in p[23..42], so a limit of 20 keeps the heights from running
// into the widths.
constexpr int PuntosPorAnchosMax = 20;

std::string F(double valor, int ancho, int decimales) {
    return FormateaNumero(valor, static_cast<std::int16_t>(ancho), static_cast<std::int16_t>(decimales));
}

// Sección escalada al tamaño del informe con su curva de caudales.
struct SeccionEscalada {
    SeccionCatalogo s; // valores escalados
    // Needed beside s because Escala multiplies p[1..6], and for a section given by widths p[2]
    // holds the point count and p[3..6] the first heights, which BloqueTipo prints unscaled.
    SeccionCatalogo guardada;
    double k = 1;
    VectorSeccion Q{};
    double Qmax = 0, Vmax = 0, Qll = 0, Vll = 0, V10 = 0, V100 = 0;
};

SeccionEscalada Escala(const SeccionCatalogo& guardada, const DatosInformeSeccion& d) {
    SeccionEscalada e;
    e.guardada = guardada;
    e.s = guardada;
    SeccionCatalogo& s = e.s;
    const double k = d.tamano > 0 ? FactorEscala(d.tamano, guardada.yMax) : 1.0;
    const double k2 = k * k;
    e.k = k;
    const double K = FactorManning(k, d.pendiente / 100, d.manning);

    // Lengths grow with k and areas with k squared: with k = 2, a depth of 1 m becomes 2 m and an
    // area of 0.5 m2 becomes 2 m2.
    for (int i = 1; i <= 6; ++i)
        s.p[i] *= k;
    s.yMax *= k;
    s.yqmax *= k;
    s.phll *= k;
    s.Rhll *= k;
    s.Ahll *= k2;
    for (int i = 1; i <= PuntosSeccion; ++i) {
        s.yh[i] *= k;
        s.bAncho[i] *= k;
        s.Ah[i] *= k2;
        // Arh23 stays at catalogue size because K is already built from k; scaling it as well
        // would count the change of size twice.
        e.Q[i] = K * s.Arh23[i];
        // Strictly greater, starting from 0, so points without flow are skipped and an empty first
        // point is not divided by its zero area. On a tie the lower index is kept.
        if (e.Q[i] > e.Qmax) {
            e.Qmax = e.Q[i];
            e.Vmax = e.Q[i] / s.Ah[i];
        }
    }
    e.Qll = e.Q[PuntosSeccion];
    e.Vll = e.Qll / s.Ahll;

    // Finds where q lies on the flow curve, interpolates the area at that same position and
    // divides. With Qll = 2, Qll/10 is 0.2, and an area of 0.25 m2 there gives 0.8 m/s. The curve
    // and the areas must be complete and scaled before this is called.
    const auto velocidadDe = [&](double q) {
        const PosicionVector pos = BuscaEnVector(q, s.yMax, s.yqmax, e.Q);
        const double area = Interpola(s.Ah, pos.indice, pos.fraccion);
        return area > 0 ? q / area : 0.0;
    };
    e.V10 = velocidadDe(e.Qll / 10);
    e.V100 = velocidadDe(e.Qll / 100);
    return e;
}

void BloqueTipo(const SeccionEscalada& e, std::vector<std::string>& l) {
    const SeccionCatalogo& s = e.s;
    const std::string tipo = "Tipo sección                       : ";
    const std::string tamano = "Tamaño del conducto (Altura)    (m):" + F(s.p[1], 10, 3);
    const std::string ancho = "Ancho                           (m):" + F(s.p[2], 10, 3);
    switch (static_cast<int>(s.tipo)) {
    case SeccionCircular:
        l.push_back(tipo + "CIRCULAR");
        l.push_back(tamano);
        break;
    case SeccionOvoide:
        l.push_back(tipo + "OVOIDE");
        l.push_back(tamano);
        l.push_back(ancho);
        break;
    case SeccionMarco:
        l.push_back(tipo + "MARCO RECTANGULAR");
        l.push_back(tamano);
        l.push_back(ancho);
        l.push_back("Ancho cartelas                 (m):" + F(s.p[4], 10, 3));
        l.push_back("Alto cartelas                  (m):" + F(s.p[3], 10, 3));
        break;
    case SeccionGaleria:
        l.push_back(tipo + "GALERIA");
        l.push_back(tamano);
        l.push_back(ancho);
        l.push_back("Radio de la cuna                (m):" + F(s.p[5], 10, 3));
        l.push_back("Altura cuello cuna              (m):" + F(s.p[6], 10, 3));
        l.push_back("Calado hasta andén              (m):" + F(s.p[5] + s.p[6], 10, 3));
        break;
    case SeccionPorAnchos: {
        l.push_back(tipo + "DEFINIDA POR ANCHOS");
        l.push_back("");
        l.push_back("Altura (m)   Ancho (m)");
        l.push_back("----------  ----------");
        // Los puntos son los guardados, sin escalar; su número viene del catálogo y se acota.
        const double puntos = std::nearbyint(e.guardada.p[2]);
        // Converting a non-finite or too large double to int is undefined, so finiteness is tested
        // and the limit applied before the cast. 7.6 rounds to 8, 35 is cut to 20, and -1 or NaN
        // gives no rows.
        const int N = std::isfinite(puntos) && puntos > 0
                          ? static_cast<int>(puntos > PuntosPorAnchosMax ? PuntosPorAnchosMax : puntos)
                          : 0;
        for (int j = 1; j <= N; ++j)
            l.push_back(F(e.guardada.p[j + 2], 10, 3) + F(e.guardada.p[j + 22], 12, 3));
        break;
    }
    default:
        l.push_back(tipo);
        break;
    }
}

} // namespace

// Plain concatenation: dirAplicacion must already end with a separator.
std::string RutaInformeSeccion(const std::string& dirAplicacion) {
    return dirAplicacion + "Dimen.txt";
}

std::vector<std::string> LineasInformeSeccion(BaseDatos& catalogo, const DatosInformeSeccion& d) {
    SeccionCatalogo guardada;
    LeeSeccion(catalogo, d.nombre, guardada);
    const SeccionEscalada e = Escala(guardada, d);
    const SeccionCatalogo& s = e.s;

    std::vector<std::string> l;
    l.push_back("ZUV");
    l.push_back("CALCULO HIDRAULICO DE LA SECCION PARA FLUJO UNIFORME");
    l.push_back("");
    l.push_back("IDENTIFICACION DE LA SECCION ------");
    l.push_back("Nombre sección                     : " + d.nombre);
    BloqueTipo(e, l);
    l.push_back("");
    l.push_back("DATOS DEL RAMAL -------------------");
    l.push_back("Pendiente del ramal             (%):" + F(d.pendiente, 10, 3));
    l.push_back("Coeficiente rugosidad de Manning   :" + F(d.manning, 11, 4));
    l.push_back("");
    // El caudal de la utilidad es de 32 bits y se compara en su precisión: 0,001 escrito en la caja
    // no pasa de 0,001 y el informe no lleva el bloque del caudal circulante.
    if (static_cast<float>(d.caudal) > 0.001f) {
        l.push_back("PARA EL CAUDAL CIRCULANTE ---------");
        l.push_back("Caudal circulante            (m3/s):" + F(d.caudal, 11, 4));
        l.push_back("Velocidad caudal circulante   (m/s):" + F(d.velocidad, 10, 3));
        l.push_back("Calado caudal circulante        (m):" + F(s.yMax * d.llenado / 100, 10, 3));
        l.push_back("Grado llenado caudal circulante (%):" + F(d.llenado, 9, 2));
        l.push_back("");
    }
    l.push_back("SECCION LLENA ---------------------");
    l.push_back("Caudal sección llena         (m3/s):" + F(e.Qll, 11, 4));
    l.push_back("Velocidad para sección llena  (m/s):" + F(e.Vll, 10, 3));
    l.push_back("Calado máximo                   (m):" + F(s.yMax, 10, 3));
    l.push_back("");
    l.push_back("CAUDAL MAXIMO ---------------------");
    l.push_back("Caudal máximo                (m3/s):" + F(e.Qmax, 11, 4));
    l.push_back("Velocidad para caudal máximo  (m/s):" + F(e.Vmax, 10, 3));
    l.push_back("Calado para el caudal máximo    (m):" + F(s.yqmax, 10, 3));
    l.push_back("Grado llenado caudal máximo     (%):" + F(100 * s.yqmax / s.yMax, 9, 2));
    l.push_back("");
    l.push_back("VELOCIDADES CARACTERISTICAS ------");
    l.push_back("Velocidad para Qll            (m/s):" + F(e.Vll, 10, 3));
    l.push_back("Velocidad para Qll/10         (m/s):" + F(e.V10, 10, 3));
    l.push_back("Velocidad para Qll/100        (m/s):" + F(e.V100, 10, 3));
    l.push_back("");
    l.push_back("CARACTERISTICAS HIDRAULICAS PARA DISTINTAS ALTURAS");
    l.push_back("");
    l.push_back(" Calado (m) Llenado(%)   Q (m3/s)    V (m/s)");
    l.push_back("----------- ---------- ---------- ----------");
    // One point in five is listed, from index 1. The full section appears as the last row only if
    // PuntosSeccion - 1 is a multiple of 5.
    for (int i = 1; i <= PuntosSeccion; i += 5) {
        // At 0.0001 m2 or less the velocity is shown as 0, which avoids dividing by a zero or tiny
        // area.
        const double V = s.Ah[i] > 0.0001 ? e.Q[i] / s.Ah[i] : 0.0;
        l.push_back(F(s.yh[i], 11, 3) + F(100 * s.yh[i] / s.yMax, 11, 3) + F(e.Q[i], 11, 4) + F(V, 11, 3));
    }
    return l;
}

std::string TextoFicheroInforme(const std::vector<std::string>& lineas) {
    std::string texto;
    for (const std::string& linea : lineas)
        texto += A1252(linea) + "\r\n";
    return texto;
}

bool InformeSeccion(BaseDatos& catalogo, const std::string& ruta, const DatosInformeSeccion& datos,
                    std::string& error) {
    // The text is complete in memory before the writer is called, so an exception while reading
    // the catalogue leaves the old file as it was.
    return EscribeFicheroSeguro(ruta, TextoFicheroInforme(LineasInformeSeccion(catalogo, datos)), error);
}

} // namespace zuv
