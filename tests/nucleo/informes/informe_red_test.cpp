/*
 * Checks the text report of a whole network against a reference file and against fragments that
 * depend on the data. A hand-filled two-pipe network supplies the inputs, the results and a reader
 * callback that hands over the hydrograph points on request. One test compares the complete report
 * line by line; the others alter one part of the network and look for the blocks that must appear,
 * vanish or shrink. The date is a constant and the decimal separator is fixed to a point, so the
 * output is repeatable.
 */
#include <gtest/gtest.h>

#include "nucleo/base/numeros.h"
#include "nucleo/base/texto.h"
#include "nucleo/informes/informe_red.h"
#include "nucleo/proyecto/ficheros.h"
#include "nucleo/proyecto/resultados.h"

namespace zuv {
namespace {

// Red de dos ramales con resultados puestos a mano; el texto esperado (datos/informe_red.txt) se
// ha revisado línea por línea.
struct Red {
    Proyecto p;
    std::vector<std::vector<std::pair<float, float>>> hidrogramas;

    // The arrays are sized before Ramal and Resultados write to them by index. Changing any figure
    // here changes the report and so requires updating the reference file.
    Red() {
        p.Titulo = TextoFijo("Red de prueba", LongitudTextoCabecera);
        p.Localizacion = TextoFijo("Villanueva del Río", LongitudTextoCabecera);
        p.Referencia = TextoFijo("R-1", LongitudTextoCabecera);
        p.Autor = TextoFijo("Ana Núñez", LongitudTextoCabecera);
        p.FactorRetornoCortas = 1;
        p.K1Cortas = 3662.3f;
        p.K2Cortas = 12;
        p.K3Cortas = -0.96f;
        p.FactorRetornoLargas = 1;
        p.K1Largas = 96.4f;
        p.K2Largas = 0;
        p.K3Largas = -0.76f;
        p.TamanoMinimo = 0.4f;
        p.PendienteMinima = 0.02f;
        p.PendienteMaxima = 1.5f;
        p.VelocidadMaximaMenor1 = 4;
        p.VelocidadMaximaMayor1 = 5;
        p.VelocidadMinimaPluviales = 0.6f;
        p.VelocidadMinimaNegras = 0.6f;
        p.VelocidadMinimaLlena = 1;
        p.VelocidadMinimaLlena10 = 0.6f;
        p.VelocidadMinimaLlena100 = 0.3f;
        p.LlenadoMaximoPluviales = 100;
        p.LlenadoMaximoNegras = 70;
        p.Aplica.fill(1);
        // Two criteria are switched off so that the report has both kinds. The count below is set
        // by hand and must be kept in step with this array.
        p.Aplica[1] = p.Aplica[9] = 0;
        p.NumCriteriosAplicables = 10;

        p.DimensionaRamales(2);
        DimensionaResultados(p);
        Ramal(1, 1, 2, "C", 0.4f, Valor(std::int16_t{100}), 0.5f, 0.013f, 2.5f, 0.002f, 0.001f);
        Ramal(2, 2, 3, "OVOIDE-LARGO", 0.3f, Valor(250.5), 1.2f, 0.015f, 0, 0, 0);
        Resultados(1, 100.0, 2.5, Valor(std::int16_t{1}), 0.21, 0.2, 1.59, 1.1, 0.6, 0.7, 12.34, 0.153f, 1.7,
                   55.55, 10, 11.5f);
        Resultados(2, 350.5, 2.5, Valor(0.8705505632961241), 0.4, 0.38, 2.1, 1.3, 0.7, 0.9, 10.0, 0.5f, 2.5,
                   125.0, 150, 20.25f);
        p.NumDuraciones = 2;
        // Position 0 is an unused empty value, because durations are numbered from 1 like the
        // pipes.
        p.Duraciones = {Valor(), Valor(10.0f), Valor(150.0f)};
        // The second hydrograph holds the awkward cases: two points at time 3 and two at 18 form
        // vertical steps, and 8 and 8.004 both read 8.00 with two decimals.
        hidrogramas = {
            {},
            {{1.5f, 0}, {6.5f, 0.15f}, {11.5f, 0.15f}, {16.5f, 0}},
            {{3, 0}, {3, 0.1f}, {8, 0.2f}, {8.004f, 0.3f}, {13, 0.2003f}, {18, 0.1f}, {18, 0}, {23, 0}}};
        // Must match the lengths of the lists above: 4 points for pipe 1 and 8 for pipe 2.
        p.PuntosHidrograma = {0, 4, 8};
    }

    // The length arrives as a Valor, unlike the other figures, so that each call chooses its
    // numeric type: a 16-bit integer 100 for pipe 1 and a double 250.5 for pipe 2.
    void Ramal(std::int16_t i, std::int16_t d, std::int16_t h, const char* nombre, float T, Valor L, float S,
               float n, float A, float qd, float qi) {
        p.Desde[i] = d;
        p.Hasta[i] = h;
        p.Nombre[i] = TextoFijo(nombre, LongitudNombreSeccion);
        p.Tamano[i] = Valor(T);
        p.Longitud[i] = L;
        p.Pendiente[i] = Valor(S);
        p.Manning[i] = Valor(n);
        p.Superficie[i] = Valor(A);
        p.CLC[i] = Valor(0.7f);
        p.CLL[i] = Valor(0.9f);
        p.Tiempo[i] = Valor(5.0f);
        p.CaudalD[i] = Valor(qd);
        p.CaudalI[i] = Valor(qi);
    }

    // Some parameters are double and others float, and each Valor is built from the type it
    // receives. The foul-water flows are the same constants for both pipes.
    void Resultados(std::int16_t i, double LR, double SA, Valor CD, double Cap, double Qll, double V,
                    double V10, double V100, double VN, double GN, float QM, double VM, double G, float DLL,
                    float TP) {
        p.LongitudRecorrido[i] = Valor(LR);
        p.SuperficieAcumulada[i] = Valor(SA);
        p.CoefDesigualReparto[i] = CD;
        p.CaudalDomesticas[i] = Valor(0.002f);
        p.CaudalIndustriales[i] = Valor(0.001f);
        p.CaudalNegrasMedio[i] = Valor(0.003f);
        p.CaudalNegras[i] = Valor(0.0075f);
        p.Capacidad[i] = Valor(Cap);
        p.Caudal[i] = Valor(Qll);
        p.Velocidad[i] = Valor(V);
        p.VelocidadQll10[i] = Valor(V10);
        p.VelocidadQll100[i] = Valor(V100);
        p.VelocidadNegras[i] = Valor(VN);
        p.LlenadoNegras[i] = Valor(GN);
        p.CaudalMaxima[i] = Valor(QM);
        p.VelocidadMaxima[i] = Valor(VM);
        p.Llenado[i] = Valor(G);
        p.DuracionLluvia[i] = Valor(DLL);
        p.TiempoPico[i] = Valor(TP);
    }

    // Los puntos quedan en la red mientras se escribe el informe.
    std::vector<std::vector<float>> tiempos, caudales;
    // The returned callback captures this and hands out spans over the two member vectors, so the
    // Red object must outlive it. Sizing the outer vectors here means that reading one pipe leaves
    // the spans of another valid. Calling Lector again empties them.
    LectorPeorHidrograma Lector() {
        tiempos.assign(hidrogramas.size(), {});
        caudales.assign(hidrogramas.size(), {});
        return [this](std::int16_t ramal, std::span<const float>& t, std::span<const float>& q) {
            const auto r = static_cast<std::size_t>(ramal);
            // The points start at index 1, so a filler goes in position 0 and the span is one
            // longer than the number of points.
            tiempos[r].assign(1, 0.0f);
            caudales[r].assign(1, 0.0f);
            for (auto [ti, qi] : hidrogramas[r]) {
                tiempos[r].push_back(ti);
                caudales[r].push_back(qi);
            }
            t = tiempos[r];
            q = caudales[r];
        };
    }
};

const FechaHora Fecha{2024, 3, 7, 9, 5, 1};

class InformeRed : public ::testing::Test {
  protected:
    void SetUp() override {
        separador_ = SeparadorDecimal;
        SeparadorDecimal = ".";
    }
    void TearDown() override { SeparadorDecimal = separador_; }
    std::string separador_;
};

TEST_F(InformeRed, TextoCompletoDeUnaRedPequena) {
    Red red;
    std::string esperado, error;
    ASSERT_TRUE(LeeFicheroEntero(ZUV_DATOS_PRUEBAS "/informe_red.txt", esperado, error)) << error;
    // The report is converted to Windows-1252 to match the bytes of the file. Both sides are
    // turned back to UTF-8 only for the comparison, so that a failure message is readable.
    const std::string obtenido = A1252(TextoInformeRed(red.p, Fecha, red.Lector()));
    // Línea a línea, para que un fallo diga dónde.
    std::size_t a = 0, b = 0;
    // Goes on while either text has something left, so extra lines at the end of one of them also
    // fail.
    for (int linea = 1; a < esperado.size() || b < obtenido.size(); ++linea) {
        const std::size_t fa = esperado.find("\r\n", a), fb = obtenido.find("\r\n", b);
        ASSERT_EQ(De1252(obtenido.substr(b, fb - b)), De1252(esperado.substr(a, fa - a)))
            << "línea " << linea;
        // Both lines must end in CRLF. Stopping here also keeps the additions below from wrapping
        // around when find returns npos.
        ASSERT_TRUE(fa != std::string::npos && fb != std::string::npos) << "línea " << linea;
        a = fa + 2;
        b = fb + 2;
    }
}

TEST_F(InformeRed, SinDuracionesNoHayLluviasNiHidrogramas) {
    Red red;
    red.p.NumDuraciones = 0;
    bool leido = false;
    // The callback only records that it was called and leaves the spans alone, which shows that no
    // hydrograph is requested when there are no durations.
    const std::string t = TextoInformeRed(
        red.p, Fecha, [&](std::int16_t, std::span<const float>&, std::span<const float>&) { leido = true; });
    EXPECT_FALSE(leido);
    for (const char* ausente : {"CURVAS INTENSIDAD-DURACION", "DURACIONES E INTENSIDADES",
                                "HIDROGRAMAS PESIMOS", "Aguas pluviales máximo + negras medio"})
        EXPECT_EQ(t.find(ausente), std::string::npos) << ausente;
    // Tras el bloque de negras vienen las dos líneas en blanco del bloque y las de observaciones.
    EXPECT_NE(t.find("  Llenado      (%):    12.3\r\n\r\n\r\n\r\n\r\nObservaciones:\r\n"), std::string::npos);
    EXPECT_NE(t.find("CRITERIOS DE PROYECTO APLICABLES:"), std::string::npos);
}

TEST_F(InformeRed, SinCriteriosLasObservacionesQuedanEnBlanco) {
    Red red;
    // The flags and their count are cleared together to keep the network consistent.
    red.p.Aplica.fill(0);
    red.p.NumCriteriosAplicables = 0;
    const std::string t = TextoInformeRed(red.p, Fecha, red.Lector());
    EXPECT_NE(
        t.find("CRITERIOS DE PROYECTO APLICABLES:\r\n" + std::string(76, '-') + "\r\n\r\n\r\nRESULTADOS:"),
        std::string::npos);
    EXPECT_NE(t.find("Observaciones:\r\n\r\n\r\n\r\n"), std::string::npos);
    EXPECT_EQ(t.find("Comprobación"), std::string::npos);
}

TEST_F(InformeRed, HidrogramaMasCortoQueSusPuntos) {
    // Un almacén que devuelve menos puntos de los anunciados no hace leer fuera.
    Red red;
    // Pipe 1 announces 40 points but the reader delivers 4, so the report has to stop at the
    // length of the span. The expected text jumps from 6.50 to 16.50: the point at 11.5 repeats
    // the flow 0.15 and gets no line.
    red.p.PuntosHidrograma = {0, 40, 8};
    const std::string t = TextoInformeRed(red.p, Fecha, red.Lector());
    EXPECT_NE(t.find("      6.50     0.150\r\n     16.50     0.000\r\n"), std::string::npos);
}

} // namespace
} // namespace zuv
