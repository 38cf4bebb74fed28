// Los ficheros de SWMM 5 que se exportan, simulados por el motor de SWMM: sin errores, con la
// continuidad del caudal dentro del 5 %, sin desbordar en redes dimensionadas por el cálculo, con la
// punta del desagüe cerca de su caudal de cálculo y sin alargar la simulación más de una hora tras la
// última entrada. El informe (.rpt) se lee con un lector propio.
#include <gtest/gtest.h>

#include <cmath>
#include <map>
#include <sstream>

#include "nucleo/calculo/calculo.h"
#include "nucleo/calculo/ejecucion.h"
#include "nucleo/catalogo/catalogo.h"
#include "nucleo/informes/informe_red.h"
#include "nucleo/intercambio/swmm.h"
#include "tests/comun/carpeta_temporal.h"
#include "tests/nucleo/intercambio/ayuda_intercambio.h"
#include "tests/nucleo/intercambio/lector_inp.h"
#include "tests/nucleo/intercambio/vuelta_swmm.h"

namespace zuv {
namespace {

using pruebas::CarpetaTemporal;

struct InformeSwmm {
    std::vector<std::string> errores;    // líneas con ERROR
    double continuidad = NAN;            // % del cálculo hidráulico
    double desbordado = NAN;             // volumen perdido por desbordamiento (10^6 l)
    bool sinDesbordes = false;           // "No nodes were flooded."
    double puntaDesague = NAN;           // m3/s, la punta del caudal total de los vertidos
    std::map<std::string, double> punta; // conducto -> caudal máximo (m3/s)
};

std::vector<std::string> Palabras(const std::string& l) {
    std::istringstream s(l);
    std::vector<std::string> r;
    for (std::string w; s >> w;)
        r.push_back(w);
    return r;
}

InformeSwmm LeeInforme(const std::string& texto) {
    InformeSwmm r;
    std::istringstream lineas(texto);
    std::string bloque;
    for (std::string l; std::getline(lineas, l);) {
        if (!l.empty() && l.back() == '\r') l.pop_back();
        const auto w = Palabras(l);
        if (l.find("ERROR") != std::string::npos) r.errores.push_back(l);
        if (w.empty()) continue;
        // Los títulos de bloque van entre dos líneas de asteriscos.
        if (w.size() >= 2 && w[0].front() != '*' && w[0].front() != '-' &&
            l.find("....") == std::string::npos &&
            (l.find("Continuity") != std::string::npos || l.find("Summary") != std::string::npos))
            bloque = l.substr(l.find_first_not_of(' '));
        if (bloque.rfind("Flow Routing Continuity", 0) == 0) {
            if (l.find("Continuity Error (%)") != std::string::npos) r.continuidad = std::stod(w.back());
            if (l.find("Flooding Loss") != std::string::npos) r.desbordado = std::stod(w.back());
        } else if (bloque == "Node Flooding Summary") {
            if (l.find("No nodes were flooded.") != std::string::npos) r.sinDesbordes = true;
        } else if (bloque == "Outfall Loading Summary") {
            if (w[0] == "System" && w.size() == 5) r.puntaDesague = std::stod(w[3]);
        } else if (bloque == "Link Flow Summary") {
            if (w.size() >= 3 && w[1] == "CONDUIT") r.punta[w[0]] = std::stod(w[2]);
        }
    }
    return r;
}

// Simula el fichero con el motor de SWMM y lee su informe.
InformeSwmm Simula(const std::string& inp, const CarpetaTemporal& carpeta) {
    const std::string motor = ZUV_RUNSWMM;
    const std::string carpetaMotor = motor.substr(0, motor.rfind('/'));
    std::string salida;
    const int r = pruebas::Ejecuta("env LD_LIBRARY_PATH=" + pruebas::Comillas(carpetaMotor) +
                                       " timeout 300 " + pruebas::Comillas(motor) + " " +
                                       pruebas::Comillas(inp) + " " + pruebas::Comillas(carpeta / "red.rpt") +
                                       " " + pruebas::Comillas(carpeta / "red.out"),
                                   salida);
    EXPECT_EQ(r, 0) << salida;
    std::string texto, error;
    EXPECT_TRUE(LeeFicheroEntero(carpeta / "red.rpt", texto, error)) << error;
    return LeeInforme(texto);
}

bool HayMotor() {
    return std::string(ZUV_RUNSWMM).size() > 0;
}

// Calcula la red como el programa y la exporta.
void CalculaYExporta(Proyecto& p, const CarpetaTemporal& carpeta) {
    FijaDirAplicacion(p, carpeta.Ruta());
    auto catalogo = AbreCatalogo(p.RutaCatalogo);
    ASSERT_EQ(pruebas::CalculaComoElPrograma(p, *catalogo).error, 0);
    ASSERT_TRUE(p.wKalOK);
    std::string error;
    ASSERT_EQ(FalloSwmm::Ninguno, ExportaSwmm(p, *catalogo, p.FicheroHidrogramas, carpeta / "red.inp", error))
        << error;
}

// Lo que se espera de SWMM con una red dimensionada: sin errores, continuidad, sin desbordes, la
// punta del desagüe entre 0,9 y 1,05 veces la suma de los caudales de cálculo de los ramales que
// llegan a él, y el fin de la simulación a no más de una hora de la última entrada.
void CompruebaSimulacion(const Proyecto& p, const std::string& inp, const CarpetaTemporal& carpeta) {
    std::string texto, error;
    ASSERT_TRUE(LeeFicheroEntero(inp, texto, error)) << error;
    const pruebas::Inp fichero = pruebas::LeeInp(texto);
    std::map<std::string, std::string> o;
    for (const auto& l : fichero.at("OPTIONS"))
        o[l[0]] = l[1];
    double ultimaEntrada = 0;
    for (const auto& l : fichero.at("TIMESERIES"))
        ultimaEntrada = std::max(ultimaEntrada, 60 * pruebas::NumeroInp(l[1]));
    EXPECT_LE(pruebas::MinutosInp(o["END_DATE"], o["END_TIME"]), ultimaEntrada + 60);

    const InformeSwmm r = Simula(inp, carpeta);
    EXPECT_TRUE(r.errores.empty()) << r.errores.front();
    EXPECT_LE(std::fabs(r.continuidad), 5.0);
    EXPECT_TRUE(r.sinDesbordes);
    EXPECT_EQ(r.desbordado, 0.0);
    const std::size_t n = static_cast<std::size_t>(p.NumRamales);
    std::map<int, int> salen;
    for (std::size_t i = 1; i <= n; ++i)
        ++salen[p.Desde[i]];
    double calculo = 0;
    std::map<std::string, std::size_t> nulos; // conducto de un ramal de longitud nula
    for (std::size_t i = 1; i <= n; ++i) {
        if (!salen.count(p.Hasta[i])) calculo += p.CaudalMaxima[i].Numero();
        if (!(p.Longitud[i].Numero() > 0))
            nulos["R" + std::to_string(p.Desde[i]) + "-" + std::to_string(p.Hasta[i])] = i;
    }
    EXPECT_GE(r.puntaDesague, 0.9 * calculo);
    EXPECT_LE(r.puntaDesague, 1.05 * calculo);
    // Un ramal de longitud nula no se vuelve inestable: su punta no pasa de la de cálculo.
    for (const auto& [conducto, i] : nulos) {
        ASSERT_EQ(r.punta.count(conducto), 1u) << conducto;
        EXPECT_LE(r.punta.at(conducto), 1.05 * p.CaudalMaxima[i].Numero()) << conducto;
    }
}

TEST(MotorSwmm, ProyectoDeEjemplo) {
    if (!HayMotor()) GTEST_SKIP() << "Sin el motor de SWMM 5 (swmm-5.2.4-motor.tar.gz): no se simula.";
    CarpetaTemporal carpeta;
    const Proyecto p = pruebas::ProyectoEjemplo();
    auto catalogo = AbreCatalogo(carpeta / "Catalogo.mdb");
    std::string hid = ZUV_PROYECTO_EJEMPLO;
    hid.replace(hid.size() - 3, 3, "HID");
    std::string error;
    ASSERT_EQ(FalloSwmm::Ninguno, ExportaSwmm(p, *catalogo, hid, carpeta / "red.inp", error)) << error;
    CompruebaSimulacion(p, carpeta / "red.inp", carpeta);
}

// Redes al azar con varios ramales en el desagüe, ramales de longitud nula y, en una, el coeficiente
// de desigual reparto en juego (superficie mínima por debajo de la de la red).
TEST(MotorSwmm, RedesAlAzarDimensionadas) {
    if (!HayMotor()) GTEST_SKIP() << "Sin el motor de SWMM 5 (swmm-5.2.4-motor.tar.gz): no se simula.";
    const struct {
        std::int16_t ramales;
        std::uint32_t semilla;
        std::vector<std::size_t> nulos;
        float superficieMinima;
    } casos[] = {
        {24, 3, {}, 2500}, {60, 5, {7, 30}, 2500},          {60, 8, {}, 20}, {150, 13, {2, 40, 90}, 2500},
        {300, 21, {}, 50}, {300, 34, {10, 150, 299}, 2500},
    };
    for (const auto& c : casos) {
        SCOPED_TRACE(std::to_string(c.ramales) + " ramales, semilla " + std::to_string(c.semilla));
        CarpetaTemporal carpeta;
        Proyecto p = pruebas::ArbolDeMedida(c.ramales, c.semilla);
        for (const std::size_t i : c.nulos)
            p.Longitud[i] = Valor(std::int16_t{0});
        p.SuperficieMinima = c.superficieMinima;
        CalculaYExporta(p, carpeta);
        int alDesague = 0;
        for (std::size_t i = 1; i <= static_cast<std::size_t>(p.NumRamales); ++i)
            alDesague += p.Hasta[i] == 1;
        EXPECT_GT(alDesague, 1);
        if (c.superficieMinima < 100) {
            bool conCoeficiente = false;
            for (std::size_t i = 1; i <= static_cast<std::size_t>(p.NumRamales); ++i)
                conCoeficiente |= p.CoefDesigualReparto[i].Numero() < 0.99;
            EXPECT_TRUE(conCoeficiente);
        }
        CompruebaSimulacion(p, carpeta / "red.inp", carpeta);
        BorraFicherosTrabajo(p);
    }
}

} // namespace
} // namespace zuv
