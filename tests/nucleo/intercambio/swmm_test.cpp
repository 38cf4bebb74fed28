// Fichero de entrada de SWMM 5: el lector propio de las pruebas lee cada sección y la compara con
// el proyecto y con el catálogo.
#include <gtest/gtest.h>

#include <cmath>
#include <map>
#include <set>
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

using pruebas::Inp;
using pruebas::LeeInp;

double N(const std::string& t) {
    return pruebas::NumeroInp(t);
}

double Minutos(const std::string& fecha, const std::string& hora) {
    return pruebas::MinutosInp(fecha, hora);
}

struct Ejemplo {
    Proyecto p;
    std::string hid;
};

// Comprueba el fichero contra el proyecto calculado y el catálogo, sección por sección.
void CompruebaInp(const Proyecto& p, BaseDatos& catalogo, const Inp& inp,
                  const std::set<std::string>& formasEsperadas) {
    for (const char* s : {"TITLE", "OPTIONS", "JUNCTIONS", "OUTFALLS", "CONDUITS", "XSECTIONS", "INFLOWS",
                          "DWF", "TIMESERIES", "REPORT", "MAP", "COORDINATES"})
        EXPECT_EQ(inp.count(s), 1u) << s;
    const std::size_t n = static_cast<std::size_t>(p.NumRamales);

    // Opciones: onda dinámica en m3/s con cotas de solera en los conductos, del principio de la
    // lluvia a pasado el final de los hidrogramas.
    std::map<std::string, std::string> o;
    for (const auto& l : inp.at("OPTIONS")) {
        ASSERT_EQ(l.size(), 2u);
        o[l[0]] = l[1];
    }
    EXPECT_EQ(o["FLOW_UNITS"], "CMS");
    EXPECT_EQ(o["FLOW_ROUTING"], "DYNWAVE");
    EXPECT_EQ(o["LINK_OFFSETS"], "ELEVATION");
    const double inicio = Minutos(o["START_DATE"], o["START_TIME"]);
    const double fin = Minutos(o["END_DATE"], o["END_TIME"]);
    // Los ramales sin caudal viajan a la velocidad mínima del cálculo: no alargan la simulación.
    double hidrograma = 0, pico = 0;
    for (std::size_t i = 1; i <= n; ++i) {
        hidrograma = std::max(hidrograma, p.DuracionLluvia[i].Numero() + p.Tiempo[i].Numero());
        if (p.CaudalMaxima[i].Numero() > 0) pico = std::max(pico, p.TiempoPico[i].Numero());
    }
    EXPECT_EQ(inicio, 0);
    EXPECT_GT(fin, hidrograma);
    EXPECT_GT(fin, pico);
    EXPECT_LE(fin, std::max(hidrograma, pico) + 60);

    // Vértices, ramal que sale de cada uno y ramales que llegan al desagüe.
    std::map<std::string, std::size_t> sale;
    std::set<std::string> vertices;
    for (std::size_t i = 1; i <= n; ++i) {
        vertices.insert(std::to_string(p.Desde[i]));
        vertices.insert(std::to_string(p.Hasta[i]));
        sale[std::to_string(p.Desde[i])] = i;
    }
    std::string desague;
    for (const auto& v : vertices)
        if (!sale.count(v)) desague = v;
    const auto alto = [&p](std::size_t i) { return p.Tamano[i].Numero(); };

    // Nudos: todos los vértices menos el desagüe; un vertido libre por ramal que llega a él, con su
    // nombre y la cota 0.
    std::map<std::string, double> cota, profundidad;
    for (const auto& l : inp.at("JUNCTIONS")) {
        ASSERT_EQ(l.size(), 6u);
        cota[l[0]] = N(l[1]);
        profundidad[l[0]] = N(l[2]);
    }
    EXPECT_EQ(cota.count(desague), 0u);
    std::set<std::string> vertidos;
    for (const auto& l : inp.at("OUTFALLS")) {
        ASSERT_EQ(l.size(), 4u);
        EXPECT_EQ(l[2], "FREE");
        EXPECT_EQ(N(l[1]), 0.0);
        EXPECT_TRUE(l[0] == desague || l[0].rfind(desague + "_", 0) == 0) << l[0];
        EXPECT_TRUE(vertidos.insert(l[0]).second) << l[0];
    }
    EXPECT_EQ(cota.size() + 1, vertices.size());
    for (const auto& v : vertices)
        if (v != desague) {
            EXPECT_EQ(cota.count(v), 1u) << v;
        }

    // Conductos: longitud (la de un ramal nulo, 1 m), Manning y cotas de solera cuya diferencia es la
    // pendiente; en cada vértice la clave del que llega frente a la del que sale si este es mayor,
    // si no las soleras; cada vertido recibe un conducto.
    ASSERT_EQ(inp.at("CONDUITS").size(), n);
    std::map<std::string, std::size_t> ramal;
    std::map<std::string, int> aVertido;
    std::map<std::string, double> claveMasAlta;
    for (std::size_t i = 1; i <= n; ++i) {
        const auto& l = inp.at("CONDUITS")[i - 1];
        ASSERT_EQ(l.size(), 9u);
        ramal[l[0]] = i;
        EXPECT_EQ(l[1], std::to_string(p.Desde[i]));
        const double L = p.Longitud[i].Numero() > 0 ? p.Longitud[i].Numero() : 1.0;
        EXPECT_NEAR(N(l[3]), L, 1e-9 * L);
        EXPECT_NEAR(N(l[4]), p.Manning[i].Numero(), 1e-9);
        const double z1 = N(l[5]), z2 = N(l[6]);
        EXPECT_NEAR(z1, cota.at(l[1]), 1e-6) << l[0];
        EXPECT_NEAR((z1 - z2) / L * 100, p.Pendiente[i].Numero(), 1e-6) << l[0];
        const std::string hasta = std::to_string(p.Hasta[i]);
        if (hasta == desague) {
            EXPECT_EQ(vertidos.count(l[2]), 1u) << l[0];
            ++aVertido[l[2]];
            EXPECT_NEAR(z2, 0.0, 1e-6) << l[0];
        } else {
            EXPECT_EQ(l[2], hasta);
            const std::size_t k = sale.at(hasta);
            if (alto(k) > alto(i))
                EXPECT_NEAR(z2 + alto(i), cota.at(hasta) + alto(k), 1e-6) << l[0];
            else
                EXPECT_NEAR(z2, cota.at(hasta), 1e-6) << l[0];
            claveMasAlta[hasta] = std::max(claveMasAlta[hasta], z2 + alto(i));
        }
        claveMasAlta[l[1]] = std::max(claveMasAlta[l[1]], z1 + alto(i));
    }
    EXPECT_EQ(aVertido.size(), vertidos.size());
    for (const auto& [v, veces] : aVertido)
        EXPECT_EQ(veces, 1) << v;
    // Profundidad de los nudos: de la solera a la clave más alta, y un metro más.
    for (const auto& [v, h] : profundidad)
        EXPECT_NEAR(h, claveMasAlta.at(v) - cota.at(v) + 1.0, 1e-6) << v;

    // Secciones y curvas de forma contra el catálogo.
    std::map<std::string, std::vector<std::pair<double, double>>> curvas;
    std::set<std::string> conTipo;
    if (inp.count("CURVES"))
        for (const auto& l : inp.at("CURVES")) {
            const bool primera = l.size() == 4;
            ASSERT_TRUE(primera || l.size() == 3);
            if (primera) {
                EXPECT_EQ(l[1], "SHAPE");
                EXPECT_EQ(curvas.count(l[0]), 0u);
            }
            curvas[l[0]].emplace_back(N(l[l.size() - 2]), N(l.back()));
        }
    std::set<std::string> formas;
    ASSERT_EQ(inp.at("XSECTIONS").size(), n);
    for (const auto& l : inp.at("XSECTIONS")) {
        ASSERT_EQ(l.size(), 7u);
        const std::size_t i = ramal.at(l[0]);
        SeccionCatalogo s;
        ASSERT_TRUE(LeeSeccion(catalogo, Recorta(p.Nombre[i]), s));
        const double D = p.Tamano[i].Numero();
        EXPECT_NEAR(N(l[2]), D, 1e-6 * D) << l[0]; // los tamaños son reales de 32 bits
        formas.insert(l[1] + " " + Recorta(p.Nombre[i]));
        switch (static_cast<int>(s.tipo)) {
        case SeccionCircular:
            EXPECT_EQ(l[1], "CIRCULAR");
            break;
        case SeccionOvoide:
            EXPECT_EQ(l[1], s.p[1] == 1.5 * s.p[2] ? "EGG" : "CUSTOM");
            break;
        case SeccionMarco:
            if (l[1] == "RECT_CLOSED") {
                EXPECT_FALSE(s.p[3] > 0 && s.p[4] > 0);
                EXPECT_NEAR(N(l[3]), s.p[2] * D / s.yMax, 1e-9);
            }
            break;
        default:
            EXPECT_EQ(l[1], "CUSTOM");
        }
        if (l[1] != "CUSTOM") continue;
        const auto& c = curvas.at(l[3]);
        ASSERT_EQ(c.size(), 101u);
        for (int k = 1; k <= 101; ++k) {
            EXPECT_NEAR(c[k - 1].first * s.yMax, s.yh[k], 1e-9 * s.yMax);
            EXPECT_NEAR(c[k - 1].second * s.yMax, s.bAncho[k], 1e-8 * s.yMax) << l[3] << " punto " << k;
        }
    }
    EXPECT_EQ(formas, formasEsperadas);

    // Entradas: la serie de cada subcuenca en el vértice inicial de su ramal, con la punta de la
    // fórmula racional para la lluvia pésima del ramal.
    std::map<std::string, std::vector<std::pair<double, double>>> series;
    for (const auto& l : inp.at("TIMESERIES")) {
        ASSERT_EQ(l.size(), 3u);
        series[l[0]].emplace_back(N(l[1]), N(l[2]));
    }
    for (const auto& [nombre, puntos] : series)
        for (std::size_t k = 1; k < puntos.size(); ++k)
            EXPECT_GT(puntos[k].first, puntos[k - 1].first) << nombre;
    // La escala de cada entrada: el coeficiente de desigual reparto del ramal por el que el agua
    // llega al desagüe.
    std::map<std::string, std::string> entrada;
    for (const auto& l : inp.at("INFLOWS")) {
        ASSERT_EQ(l.size(), 6u);
        EXPECT_EQ(l[1], "FLOW");
        ASSERT_EQ(series.count(l[2]), 1u) << l[2];
        entrada[l[0]] = l[2];
        std::size_t k = sale.at(l[0]);
        while (std::to_string(p.Hasta[k]) != desague)
            k = sale.at(std::to_string(p.Hasta[k]));
        EXPECT_NEAR(N(l[5]), p.CoefDesigualReparto[k].Numero(), 1e-9) << l[0];
    }
    for (std::size_t i = 1; i <= n; ++i) {
        const double A = p.Superficie[i].Numero();
        if (A <= 0) continue;
        const double D = p.DuracionLluvia[i].Numero();
        const bool corta = D <= 120;
        const double I = corta
                             ? p.FactorRetornoCortas * p.K1Cortas * std::pow(D + p.K2Cortas, p.K3Cortas)
                             : p.FactorRetornoLargas * p.K1Largas * std::pow(D / 60 + p.K2Largas, p.K3Largas);
        const double C = (corta ? p.CLC[i] : p.CLL[i]).Numero(), Tc = p.Tiempo[i].Numero();
        const double punta = C * A * I * std::min(1.0, D / Tc) / 1000;
        const auto& s = series.at(entrada.at(std::to_string(p.Desde[i])));
        ASSERT_EQ(s.size(), 4u);
        EXPECT_EQ(s[0], std::make_pair(0.0, 0.0));
        EXPECT_NEAR(s[1].second, punta, 1e-5 * punta) << "ramal " << i;
        EXPECT_NEAR(s[3].first * 60, Tc + D, 1e-3);
        EXPECT_EQ(s[3].second, 0.0);
    }

    // Tiempo seco: el caudal medio de aguas negras de cada subcuenca.
    double negras = 0, esperado = 0;
    for (const auto& l : inp.at("DWF")) {
        ASSERT_EQ(l.size(), 3u);
        EXPECT_EQ(l[1], "FLOW");
        negras += N(l[2]);
    }
    for (std::size_t i = 1; i <= n; ++i)
        esperado += p.CaudalD[i].Numero() + p.CaudalI[i].Numero();
    EXPECT_NEAR(negras, esperado, 1e-9);

    // Coordenadas de cada nudo, las del vértice.
    std::map<std::string, std::pair<double, double>> xy;
    for (const auto& l : inp.at("COORDINATES")) {
        ASSERT_EQ(l.size(), 3u);
        xy[l[0]] = {N(l[1]), N(l[2])};
    }
    EXPECT_EQ(xy.size(), cota.size() + vertidos.size());
    for (std::size_t j = 1; j < p.NumeroNodo.size(); ++j) {
        const std::string v = std::to_string(p.NumeroNodo[j]);
        if (!vertices.count(v)) continue;
        for (const auto& nudo : v == desague ? vertidos : std::set<std::string>{v}) {
            EXPECT_NEAR(xy.at(nudo).first, p.XNodo[j], 1e-6) << nudo;
            EXPECT_NEAR(xy.at(nudo).second, p.YNodo[j], 1e-6) << nudo;
        }
    }
}

std::string Lee(const std::string& ruta) {
    std::string c, e;
    EXPECT_TRUE(LeeFicheroEntero(ruta, c, e)) << e;
    return c;
}

TEST(Swmm, ProyectoDeEjemplo) {
    CarpetaTemporal carpeta;
    const Proyecto p = pruebas::ProyectoEjemplo();
    auto catalogo = AbreCatalogo(carpeta / "Catalogo.mdb");
    std::string hid = ZUV_PROYECTO_EJEMPLO;
    hid.replace(hid.size() - 3, 3, "HID");
    std::string error;
    ASSERT_EQ(FalloSwmm::Ninguno, ExportaSwmm(p, *catalogo, hid, carpeta / "red.inp", error)) << error;
    const std::string texto = Lee(carpeta / "red.inp");
    const Inp inp = LeeInp(texto);
    CompruebaInp(p, *catalogo, inp, {"CIRCULAR C", "EGG O", "CUSTOM MARCO 2X1"});
    // El título en Windows-1252, como todo fichero de texto del programa.
    EXPECT_NE(texto.find(A1252("Urbanización Los Almendros")), std::string::npos);
    ASSERT_EQ(inp.at("OUTFALLS").size(), 1u);
    EXPECT_EQ(inp.at("OUTFALLS")[0][0], "1");
    pruebas::CompruebaVueltaSwmm(p, *catalogo, carpeta / "red.inp");
}

// Red con todas las formas: galería, sección por anchos, marco con cartabones, ovoide y circular.
TEST(Swmm, RedCalculadaConTodasLasFormas) {
    CarpetaTemporal carpeta;
    Proyecto p;
    FijaDirAplicacion(p, carpeta.Ruta());
    NuevoProyectoUsual(p);
    p.DuracionMaxima = 120;
    const struct {
        int desde, hasta;
        const char* seccion;
        double tamano;
    } ramales[] = {{6, 5, "C", 0.6},
                   {5, 4, "O", 1.2},
                   {4, 3, "MARCO 2X2", 2},
                   {3, 2, "CAUCE DOBLE", 3},
                   {2, 1, "GALERIA", 3}};
    p.DimensionaRamales(5);
    for (std::size_t i = 1; i <= 5; ++i) {
        const auto& r = ramales[i - 1];
        p.Desde[i] = static_cast<std::int16_t>(r.desde);
        p.Hasta[i] = static_cast<std::int16_t>(r.hasta);
        p.Nombre[i] = TextoFijo(r.seccion, LongitudNombreSeccion);
        p.Longitud[i] = Valor(150.0);
        p.Tamano[i] = Valor(r.tamano);
        p.Pendiente[i] = Valor(0.5 + 0.1 * static_cast<double>(i));
        p.Manning[i] = Valor(0.014);
        p.Superficie[i] = Valor(2.0 * static_cast<double>(i));
        p.CLC[i] = Valor(0.8);
        p.CLL[i] = Valor(0.9);
        p.Tiempo[i] = Valor(i == 3 ? 120.0 : 8.0);
        p.CaudalD[i] = Valor(0.002);
        p.CaudalI[i] = Valor(i == 2 ? 0.01 : 0.0);
    }
    p.NumNodos = Valor(std::int32_t{6});
    p.DimensionaNodos(6);
    for (std::size_t j = 1; j <= 6; ++j) {
        p.NumeroNodo[j] = static_cast<std::int16_t>(j);
        p.XNodo[j] = 150.0 * static_cast<double>(j);
        p.YNodo[j] = 10.0 * static_cast<double>(j % 2);
    }
    auto catalogo = AbreCatalogo(p.RutaCatalogo);
    pruebas::DialogosGuion d;
    ASSERT_EQ(pruebas::CalculaComoElPrograma(p, *catalogo).error, 0);
    ASSERT_TRUE(p.wKalOK);
    std::string error;
    ASSERT_EQ(FalloSwmm::Ninguno, ExportaSwmm(p, *catalogo, p.FicheroHidrogramas, carpeta / "red.inp", error))
        << error;
    CompruebaInp(p, *catalogo, LeeInp(Lee(carpeta / "red.inp")),
                 {"CIRCULAR C", "EGG O", "CUSTOM MARCO 2X2", "CUSTOM CAUCE DOBLE", "CUSTOM GALERIA"});
    // De vuelta, cada forma toma su sección del catálogo.
    pruebas::CompruebaVueltaSwmm(p, *catalogo, carpeta / "red.inp");
    BorraFicherosTrabajo(p);
}

TEST(Swmm, RechazaLoQueNoSePuedeSimular) {
    CarpetaTemporal carpeta;
    auto catalogo = AbreCatalogo(carpeta / "Catalogo.mdb");
    std::string hid = ZUV_PROYECTO_EJEMPLO;
    hid.replace(hid.size() - 3, 3, "HID");
    std::string error;
    Proyecto p = pruebas::ProyectoEjemplo();
    p.camDatProy = Verdadero;
    EXPECT_EQ(FalloSwmm::Datos, ExportaSwmm(p, *catalogo, hid, carpeta / "red.inp", error));
    EXPECT_EQ(error,
              "El proyecto no tiene los resultados de un cálculo completo que correspondan a sus datos: "
              "ejecute antes la opción Cálculo.");
    p = pruebas::ProyectoEjemplo();
    p.Nombre[3] = TextoFijo("NO EXISTE", LongitudNombreSeccion);
    EXPECT_EQ(FalloSwmm::Datos, ExportaSwmm(p, *catalogo, hid, carpeta / "red.inp", error));
    EXPECT_EQ(error, "La sección \"NO EXISTE\" del ramal (" + std::to_string(p.Desde[3]) + "-" +
                         std::to_string(p.Hasta[3]) + ") no está en el catálogo.");
    // Un fichero de hidrogramas que no es el del cálculo.
    p = pruebas::ProyectoEjemplo();
    std::string e;
    ASSERT_TRUE(EscribeFicheroSeguro(carpeta / "corto.HID", std::string(40, '\0'), e));
    EXPECT_EQ(FalloSwmm::Datos, ExportaSwmm(p, *catalogo, carpeta / "corto.HID", carpeta / "red.inp", error));
    EXPECT_NE(error.find("no corresponde al proyecto"), std::string::npos) << error;
    EXPECT_FALSE(std::filesystem::exists(carpeta / "red.inp"));
}

} // namespace
} // namespace zuv
