// Exportación e importación de una red de 4.000 ramales con resultados en GeoPackage, GeoJSON, CSV
// y (sólo exportación) DXF, y el fichero de entrada de SWMM de la misma red calculada no: la
// exportación a SWMM necesita un cálculo completo y la mide la prueba del ejemplo.
#include <benchmark/benchmark.h>

#include <filesystem>
#include <random>

#include "nucleo/intercambio/exporta_red.h"
#include "nucleo/intercambio/importa_red.h"
#include "nucleo/proyecto/resultados.h"
#include "tests/comun/red_azar.h"

namespace {

using namespace zuv;

constexpr std::int16_t kRamales = 4000;

// La red al azar con resultados que corresponden a los datos: la capa de ramales lleva las 21
// columnas del informe.
struct Escenario {
    std::filesystem::path carpeta;
    Proyecto p;

    Escenario() : p(pruebas::ArbolDeMedida(kRamales, 11)) {
        std::random_device rd;
        carpeta = std::filesystem::temp_directory_path() / ("zuv-banco-intercambio-" + std::to_string(rd()));
        std::filesystem::create_directories(carpeta);
        DimensionaResultados(p);
        std::mt19937 azar(3);
        std::uniform_real_distribution<double> u(0.0, 2.0);
        for (auto* m : MatricesResultados(p))
            for (std::size_t i = 1; i < m->size(); ++i)
                (*m)[i] = Valor(static_cast<float>(u(azar)));
        p.hKal = p.hKalTot = p.wKalOK = Verdadero;
    }
    ~Escenario() {
        std::error_code ec;
        std::filesystem::remove_all(carpeta, ec);
    }
    std::string Ruta(const char* extension) const {
        return (carpeta / (std::string("red.") + extension)).string();
    }
};

Escenario& ElEscenario() {
    static Escenario e;
    return e;
}

void Exporta(benchmark::State& estado, const char* extension) {
    Escenario& e = ElEscenario();
    OpcionesExportacion o;
    o.etiqueta = "Nombre";
    std::vector<std::string> escritos;
    std::string error;
    for (auto _ : estado)
        if (!ExportaRed(e.p, e.Ruta(extension), o, escritos, error)) estado.SkipWithError(error.c_str());
    estado.counters["ramales"] = kRamales;
}

void Importa(benchmark::State& estado, const char* extension) {
    Escenario& e = ElEscenario();
    std::vector<std::string> escritos;
    std::string error;
    if (!ExportaRed(e.p, e.Ruta(extension), {}, escritos, error)) estado.SkipWithError(error.c_str());
    Proyecto base;
    NuevoProyectoUsual(base);
    for (auto _ : estado) {
        Proyecto q = base;
        ErrorImportacion fallo;
        if (!ImportaRed(e.Ruta(extension), 0, q, fallo)) estado.SkipWithError(fallo.Texto().c_str());
        if (q.NumRamales != kRamales)
            estado.SkipWithError("la red importada no tiene los ramales exportados");
        benchmark::DoNotOptimize(q);
    }
    estado.counters["ramales"] = kRamales;
}

BENCHMARK_CAPTURE(Exporta, GeoPackage, "gpkg")->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(Exporta, GeoJSON, "geojson")->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(Exporta, CSV, "csv")->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(Exporta, DXF, "dxf")->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(Importa, GeoPackage, "gpkg")->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(Importa, GeoJSON, "geojson")->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(Importa, CSV, "csv")->Unit(benchmark::kMillisecond);

} // namespace

BENCHMARK_MAIN();
