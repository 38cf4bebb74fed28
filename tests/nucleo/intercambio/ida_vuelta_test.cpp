// Ida y vuelta: una red exportada e importada de nuevo da el mismo proyecto, campo a campo y con
// el tipo de cada Valor, en GeoPackage, GeoJSON y CSV; y el proyecto importado se escribe con sus
// ficheros hermanos vacíos y se abre sin mensajes.
#include <gtest/gtest.h>

#include <cmath>
#include <filesystem>
#include <map>

#include "nucleo/intercambio/exporta_red.h"
#include "nucleo/intercambio/importa_red.h"
#include "nucleo/intercambio/proyecto_importado.h"
#include "tests/comun/carpeta_temporal.h"
#include "tests/nucleo/intercambio/ayuda_intercambio.h"

namespace zuv {
namespace {

using pruebas::CarpetaTemporal;
using pruebas::DiferenciasRed;

struct Formato {
    const char* extension;
    char separador; // CSV
};

class IdaYVuelta : public ::testing::TestWithParam<Formato> {
  protected:
    // Exporta p y lo importa sobre un proyecto con los datos usuales.
    Proyecto Vuelta(const Proyecto& p, std::vector<std::string>* escritos = nullptr) {
        OpcionesExportacion o;
        o.separadorDecimal = GetParam().separador;
        const std::string ruta = carpeta / (std::string("red.") + GetParam().extension);
        std::vector<std::string> e;
        std::string error;
        EXPECT_TRUE(ExportaRed(p, ruta, o, e, error)) << error;
        if (escritos) *escritos = e;
        Proyecto q;
        NuevoProyectoUsual(q);
        ErrorImportacion fallo;
        EXPECT_TRUE(ImportaRed(ruta, 0.0, q, fallo)) << fallo.Texto();
        return q;
    }
    CarpetaTemporal carpeta;
};

TEST_P(IdaYVuelta, ProyectoDeEjemplo) {
    const Proyecto p = pruebas::ProyectoEjemplo();
    ASSERT_EQ(p.NumRamales, 16);
    ASSERT_TRUE(p.wKalOK);
    std::vector<std::string> escritos;
    const Proyecto q = Vuelta(p, &escritos);
    EXPECT_EQ(DiferenciasRed(p, q), std::vector<std::string>{});
    // Importado: sin resultados.
    EXPECT_FALSE(q.hKal);
    EXPECT_FALSE(q.wKalOK);
    EXPECT_EQ(q.NumDuraciones, 0);
    EXPECT_EQ(escritos.size(), std::string(GetParam().extension) == "gpkg" ? 1u : 3u);
    for (const auto& f : escritos)
        EXPECT_TRUE(std::filesystem::exists(f)) << f;
}

TEST_P(IdaYVuelta, RedesAlAzarConTodosLosTiposDeValor) {
    for (std::uint32_t semilla = 1; semilla <= 4; ++semilla) {
        const Proyecto p = pruebas::RedConTodosLosTipos(static_cast<std::int16_t>(40 * semilla), semilla);
        const Proyecto q = Vuelta(p);
        EXPECT_EQ(DiferenciasRed(p, q), std::vector<std::string>{}) << "semilla " << semilla;
    }
}

TEST_P(IdaYVuelta, RedVaciaYVerticesSueltos) {
    Proyecto p;
    NuevoProyectoUsual(p);
    EXPECT_EQ(DiferenciasRed(p, Vuelta(p)), std::vector<std::string>{});
    // Vértices sin ramales, y la cuenta de vértices de 16 bits (la de un proyecto nuevo).
    p.NumNodos = Valor(std::int16_t{2});
    p.DimensionaNodos(2);
    p.NumeroNodo = {0, 31999, 1};
    p.XNodo = {0, -1e-300, 4.5e15};
    p.YNodo = {0, 0.1 + 0.2, -0.0};
    EXPECT_EQ(DiferenciasRed(p, Vuelta(p)), std::vector<std::string>{});
}

// Dos vértices en el mismo punto: los dos son "el más cercano" al extremo de una línea, y la
// vuelta ha de tomar el que nombran "Desde" y "Hasta".
TEST_P(IdaYVuelta, VerticesEnElMismoPunto) {
    Proyecto p = pruebas::ProyectoEjemplo();
    const auto indice = [&](std::int16_t numero) {
        for (std::size_t j = 1; j < p.NumeroNodo.size(); ++j)
            if (p.NumeroNodo[j] == numero) return j;
        ADD_FAILURE() << "no hay vértice " << numero;
        return std::size_t{0};
    };
    const std::size_t a = indice(p.Desde[1]), b = indice(p.Hasta[1]);
    p.XNodo[a] = p.XNodo[b];
    p.YNodo[a] = p.YNodo[b];
    EXPECT_EQ(DiferenciasRed(p, Vuelta(p)), std::vector<std::string>{});
}

INSTANTIATE_TEST_SUITE_P(Formatos, IdaYVuelta,
                         ::testing::Values(Formato{"gpkg", '.'}, Formato{"geojson", '.'}, Formato{"csv", '.'},
                                           Formato{"shp", '.'}, Formato{"csv", ','}),
                         [](const auto& i) {
                             return std::string(i.param.extension) +
                                    (i.param.separador == ',' ? "_coma" : "");
                         });

TEST(IdaYVuelta, ResultadosConLosNombresDelInformeSoloSiCorrespondenALosDatos) {
    CarpetaTemporal carpeta;
    Proyecto p = pruebas::ProyectoEjemplo();
    std::vector<std::string> escritos;
    std::string error;
    ASSERT_TRUE(ExportaRed(p, carpeta / "red.csv", {}, escritos, error)) << error;
    std::string ramales, e;
    ASSERT_TRUE(LeeFicheroEntero(carpeta / "red_ramales.csv", ramales, e));
    const std::string cabecera = ramales.substr(0, ramales.find("\r\n"));
    EXPECT_EQ(cabecera.substr(0, 3), "\xEF\xBB\xBF"); // UTF-8 con BOM, para las hojas de cálculo
    // Nombres cortos en ASCII, que una hoja de cálculo o un SIG conservan.
    EXPECT_NE(cabecera.find("Desde;Hasta;Longitud;Nombre;Tamano;Pendiente;Manning;Superficie;CLC;CLL;Tiempo;"
                            "CaudalD;CaudalI;Tipos;l_rec;a_acum;c_rep;q_cap;"),
              std::string::npos)
        << cabecera;
    EXPECT_NE(cabecera.find(";q_dis;v_qmax;ll_qmax;q_pluv;d_lluvia;t_qmax"), std::string::npos) << cabecera;
    // Primer ramal de la red de ejemplo: 3 -> 2, 110.2 m, C.
    EXPECT_NE(ramales.find("\r\n3;2;110.2;C;"), std::string::npos) << ramales.substr(0, 600);

    // Con datos cambiados desde el cálculo, los resultados no son de estos datos: no se exportan.
    p.camDatProy = Verdadero;
    ASSERT_TRUE(ExportaRed(p, carpeta / "red.csv", {}, escritos, error)) << error;
    ASSERT_TRUE(LeeFicheroEntero(carpeta / "red_ramales.csv", ramales, e));
    EXPECT_EQ(ramales.find("Q máximo"), std::string::npos);
}

// Lo que encontró el fuzzer (fuzz/semillas/intercambio/vertices_en_un_punto.csv): un CSV sin
// líneas con los vértices 1 y 2 en el mismo punto se importa, y su exportación con líneas no
// volvía ("la línea va del vértice 1 al 1, pero "Desde" y "Hasta" dicen 2 y 1").
TEST(IdaYVuelta, CsvConDosVerticesEnElMismoPuntoVuelveDeCadaFormato) {
    CarpetaTemporal carpeta;
    const auto escribe = [&](const char* nombre, const std::string& texto) {
        std::FILE* f = std::fopen((carpeta / nombre).c_str(), "wb");
        ASSERT_TRUE(f);
        std::fwrite(texto.data(), 1, texto.size(), f);
        std::fclose(f);
    };
    escribe("red_vertices.csv", "Nombre;x;y\n1;5;5\n2;5;5\n3;100;5\n");
    escribe("red_ramales.csv",
            "Desde;Hasta;Longitud;Nombre;Tamaño;Pendiente;Manning;Superficie;CLC;CLL;Tiempo;CaudalD;CaudalI\n"
            "2;1;1;C;0.3;1;0.013;1;0.7;0.9;5;0.001;0\n3;2;95;C;0.3;1;0.013;1;0.7;0.9;5;0.001;0\n");
    Proyecto leido;
    NuevoProyectoUsual(leido);
    ErrorImportacion e;
    ASSERT_TRUE(ImportaRed(carpeta / "red.csv", 0, leido, e)) << e.Texto();
    for (const char* formato : {"vuelta.geojson", "vuelta.gpkg", "vuelta.shp", "vuelta.csv"}) {
        std::vector<std::string> escritos;
        std::string error;
        ASSERT_TRUE(ExportaRed(leido, carpeta / formato, {}, escritos, error)) << error;
        Proyecto q;
        NuevoProyectoUsual(q);
        ASSERT_TRUE(ImportaRed(carpeta / formato, 0, q, e)) << formato << ": " << e.Texto();
        EXPECT_EQ(DiferenciasRed(leido, q), std::vector<std::string>{}) << formato;
    }
}

TEST(IdaYVuelta, CualquieraDeLosFicherosDeLaRedNombraLaRed) {
    CarpetaTemporal carpeta;
    const Proyecto p = pruebas::ProyectoEjemplo();
    std::vector<std::string> escritos;
    std::string error;
    ASSERT_TRUE(ExportaRed(p, carpeta / "plano.geojson", {}, escritos, error)) << error;
    EXPECT_EQ(escritos,
              (std::vector<std::string>{carpeta / "plano_vertices.geojson", carpeta / "plano_ramales.geojson",
                                        carpeta / "plano_proyecto.geojson"}));
    for (const char* nombre : {"plano.geojson", "plano_vertices.geojson", "plano_ramales.geojson"}) {
        Proyecto q;
        NuevoProyectoUsual(q);
        ErrorImportacion fallo;
        ASSERT_TRUE(ImportaRed(carpeta / nombre, 0, q, fallo)) << fallo.Texto();
        EXPECT_EQ(DiferenciasRed(p, q), std::vector<std::string>{}) << nombre;
    }
}

// Un vértice movido: con la opción, el ramal cuya línea difiere de su longitud en más de la tolerancia
// toma la longitud de la línea y queda en los avisos; sin la opción, nada cambia.
TEST(IdaYVuelta, LongitudDeLaLineaSiDifiereMasQueLaTolerancia) {
    CarpetaTemporal carpeta;
    Proyecto p = pruebas::ProyectoEjemplo();
    // El vértice 9 movido 30 m: sus dos ramales, (9-8) y (10-9), miden distinto.
    std::size_t nueve = 0;
    for (std::size_t j = 1; j < p.NumeroNodo.size(); ++j)
        if (p.NumeroNodo[j] == 9) nueve = j;
    ASSERT_GT(nueve, 0u);
    p.XNodo[nueve] += 30;
    std::vector<std::string> escritos;
    std::string error;
    ASSERT_TRUE(ExportaRed(p, carpeta / "red.gpkg", {}, escritos, error)) << error;
    std::map<int, std::pair<double, double>> xy;
    for (std::size_t j = 1; j < p.NumeroNodo.size(); ++j)
        xy[p.NumeroNodo[j]] = {p.XNodo[j], p.YNodo[j]};
    const struct {
        double tolerancia;
        bool deLinea;
    } casos[] = {{0.5, true}, {5, true}, {1e6, true}, {0.5, false}};
    for (const auto& c : casos) {
        SCOPED_TRACE(std::to_string(c.tolerancia) + (c.deLinea ? " con la opción" : " sin ella"));
        Proyecto q;
        NuevoProyectoUsual(q);
        std::vector<std::string> avisos;
        ErrorImportacion e;
        ASSERT_TRUE(
            ImportaRed(carpeta / "red.gpkg", OpcionesImportacion{c.tolerancia, c.deLinea}, q, avisos, e))
            << e.Texto();
        std::size_t cambiados = 0;
        for (std::size_t i = 1; i <= static_cast<std::size_t>(p.NumRamales); ++i) {
            const auto a = xy[p.Desde[i]], b = xy[p.Hasta[i]];
            const double linea = std::hypot(a.first - b.first, a.second - b.second);
            const double L = p.Longitud[i].Numero();
            const bool cambia = c.deLinea && std::fabs(linea - L) > c.tolerancia;
            cambiados += cambia;
            EXPECT_NEAR(q.Longitud[i].Numero(), cambia ? linea : L, 1e-9) << i;
        }
        EXPECT_EQ(avisos.size(), cambiados ? cambiados + 1 : 0u);
    }
}

TEST(IdaYVuelta, SinLaCapaDelProyectoLosDatosGeneralesSonLosDePartida) {
    CarpetaTemporal carpeta;
    const Proyecto p = pruebas::ProyectoEjemplo();
    std::vector<std::string> escritos;
    std::string error;
    ASSERT_TRUE(ExportaRed(p, carpeta / "red.csv", {}, escritos, error)) << error;
    std::filesystem::remove(carpeta / "red_proyecto.csv");
    Proyecto q;
    NuevoProyectoUsual(q);
    ErrorImportacion fallo;
    ASSERT_TRUE(ImportaRed(carpeta / "red.csv", 0, q, fallo)) << fallo.Texto();
    Proyecto usual;
    NuevoProyectoUsual(usual);
    EXPECT_EQ(q.Titulo, usual.Titulo);
    EXPECT_EQ(q.K1Largas, usual.K1Largas);
    EXPECT_EQ(q.NumNodos.Tipo(), TipoValor::Largo); // como la deja la rejilla
    EXPECT_EQ(q.NumRamales, p.NumRamales);
    EXPECT_EQ(q.Longitud, p.Longitud);
}

TEST(ProyectoImportado, SeEscribeConSusHermanosVaciosYSeAbreSinMensajes) {
    CarpetaTemporal carpeta, programa;
    const Proyecto p = pruebas::ProyectoEjemplo();
    std::vector<std::string> escritos;
    std::string error;
    ASSERT_TRUE(ExportaRed(p, carpeta / "red.gpkg", {}, escritos, error)) << error;
    Proyecto q;
    FijaDirAplicacion(q, programa.Ruta());
    NuevoProyectoUsual(q);
    ErrorImportacion fallo;
    ASSERT_TRUE(ImportaRed(carpeta / "red.gpkg", 0, q, fallo)) << fallo.Texto();
    ASSERT_TRUE(GuardaProyectoImportado(q, carpeta / "Importado.zuv", error)) << error;
    for (const char* hermano : {"Importado.MEN", "Importado.TXT", "Importado.HID"}) {
        ASSERT_TRUE(std::filesystem::exists(carpeta / hermano)) << hermano;
        EXPECT_EQ(std::filesystem::file_size(carpeta / hermano), 0u) << hermano;
    }
    Proyecto abierto;
    FijaDirAplicacion(abierto, programa.Ruta());
    pruebas::DialogosGuion d;
    ASSERT_TRUE(AbrirProyecto(abierto, carpeta / "Importado.zuv", d));
    EXPECT_TRUE(d.mensajes.empty()) << d.mensajes[0].texto;
    EXPECT_EQ(DiferenciasRed(p, abierto), std::vector<std::string>{});
    EXPECT_FALSE(abierto.hKal);
    BorraFicherosTrabajo(abierto);

    EXPECT_FALSE(GuardaProyectoImportado(q, carpeta / "Importado.gpkg", error));
    EXPECT_EQ(error, "La extensión ha de ser ZUV");
}

} // namespace
} // namespace zuv
