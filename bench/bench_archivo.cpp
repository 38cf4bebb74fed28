// Escritura y lectura de un proyecto de 4.000 ramales con resultados: los bytes solos, y el
// guardado y la apertura completos (ficheros hermanos, escritura segura, tablas de trabajo).
#include <benchmark/benchmark.h>

#include <filesystem>
#include <random>

#include "nucleo/proyecto/archivo.h"
#include "nucleo/proyecto/basedatos.h"
#include "nucleo/proyecto/ficheros.h"
#include "nucleo/proyecto/tablas.h"
#include "tests/comun/red_azar.h"

namespace {

using namespace zuv;

constexpr std::int16_t kRamales = 4000;

// Dialogs for runs with nobody at the screen: a message becomes an exception, so a failure inside
// a measured operation cannot pass unnoticed or wait for an answer. The file choosers answer as if
// cancelled.
class Silencio : public Dialogos {
  public:
    Respuesta Mensaje(const std::string& t, const std::string& x, Botones, Icono) override {
        throw std::runtime_error(t + " " + x);
    }
    std::optional<std::string> FicheroAbrir(const ElegirFichero&) override { return std::nullopt; }
    std::optional<std::string> FicheroGuardar(const ElegirFichero&) override { return std::nullopt; }
    bool EligeImpresora() override { return false; }
    void Pitido() override {}
};

// Carpeta del programa con sus copias de trabajo y la red generada.
struct Escenario {
    std::filesystem::path carpeta;
    Proyecto p;
    std::string ruta;
    Silencio silencio;

    // The program folder has to exist and be set in p before the TMP files are written, since
    // their paths start with p.DirAplicacion. The final save leaves Red.ZUV on disk, so
    // BM_AbrirProyecto also works when it is run alone with a filter.
    Escenario() {
        std::random_device rd;
        // The random suffix keeps apart two runs made at the same time.
        carpeta = std::filesystem::temp_directory_path() / ("zuv-banco-" + std::to_string(rd()));
        std::filesystem::create_directories(carpeta / "programa");
        FijaDirAplicacion(p, (carpeta / "programa").string());
        pruebas::RedDeMedidaCalculada(p, kRamales, 7);
        std::string e;
        for (const char* n : {"TMP.MEN", "TMP.TXT", "TMP.HID"})
            EscribeFicheroSeguro(p.DirAplicacion + n, std::string(20000, 'x'), e);
        ruta = (carpeta / "Red.ZUV").string();
        GuardarProyecto(p, ruta, silencio);
    }
    ~Escenario() {
        std::error_code ec;
        // The error_code form does not throw on a file system error, which in a destructor would
        // end the process.
        std::filesystem::remove_all(carpeta, ec);
    }
};

// Built on the first call and shared by the benchmarks of this file, so the network is generated
// once per process and its folder is deleted at exit. Each benchmark calls it before its loop,
// which keeps the preparation out of the times.
Escenario& ElEscenario() {
    static Escenario e;
    return e;
}

void BM_ComponeContenido(benchmark::State& estado) {
    Escenario& e = ElEscenario();
    // The header is composed once, outside the loop: only the building of the contents is timed.
    ComponeCabecera(e.p);
    std::size_t bytes = 0;
    for (auto _ : estado) {
        const std::string c = ContenidoFicheroProyecto(e.p);
        bytes = c.size();
        benchmark::DoNotOptimize(c.data());
    }
    estado.counters["bytes"] = static_cast<double>(bytes);
    estado.SetBytesProcessed(static_cast<std::int64_t>(estado.iterations() * bytes));
}
BENCHMARK(BM_ComponeContenido)->Unit(benchmark::kMillisecond);

void BM_LeeContenido(benchmark::State& estado) {
    Escenario& e = ElEscenario();
    ComponeCabecera(e.p);
    const std::string c = ContenidoFicheroProyecto(e.p);
    for (auto _ : estado) {
        // A new project per iteration, so nothing read earlier is reused; creating and destroying
        // it is part of the measured time.
        Proyecto q;
        FijaDirAplicacion(q, e.p.DirAplicacion);
        if (LeeContenidoProyecto(q, c, e.silencio).fallo != FalloLectura::Ninguno)
            estado.SkipWithError("lectura");
        benchmark::DoNotOptimize(q.NumRamales);
    }
    estado.SetBytesProcessed(static_cast<std::int64_t>(estado.iterations() * c.size()));
}
BENCHMARK(BM_LeeContenido)->Unit(benchmark::kMillisecond);

void BM_GuardarProyecto(benchmark::State& estado) {
    Escenario& e = ElEscenario();
    for (auto _ : estado) {
        estado.PauseTiming();
        // The copy is made with the clock stopped and gives each save the same starting project,
        // leaving the shared one untouched. Its destruction, at the end of the iteration, does
        // count.
        Proyecto q = e.p;
        estado.ResumeTiming();
        if (!GuardarProyecto(q, e.ruta, e.silencio)) estado.SkipWithError("guardar");
    }
}
BENCHMARK(BM_GuardarProyecto)->Unit(benchmark::kMillisecond);

void BM_AbrirProyecto(benchmark::State& estado) {
    Escenario& e = ElEscenario();
    for (auto _ : estado) {
        Proyecto q;
        FijaDirAplicacion(q, e.p.DirAplicacion);
        // The number of branches is checked too, so that an opening that succeeds with a different
        // network is not taken as a valid measurement.
        if (!AbrirProyecto(q, e.ruta, e.silencio) || q.NumRamales != kRamales) estado.SkipWithError("abrir");
    }
}
BENCHMARK(BM_AbrirProyecto)->Unit(benchmark::kMillisecond);

void BM_CargaTablasRed(benchmark::State& estado) {
    Escenario& e = ElEscenario();
    // The database is opened and its tables created once; each iteration loads the same network
    // again over what the previous one left.
    BaseDatos db(e.p.RutaCatalogo);
    CreaTablasTrabajo(db);
    for (auto _ : estado)
        CargaTablasRed(e.p, db);
}
BENCHMARK(BM_CargaTablasRed)->Unit(benchmark::kMillisecond);

void BM_LeeTablasRed(benchmark::State& estado) {
    Escenario& e = ElEscenario();
    BaseDatos db(e.p.RutaCatalogo);
    CreaTablasTrabajo(db);
    // The tables are filled once before the loop, because here only reading them back into a
    // project is measured.
    CargaTablasRed(e.p, db);
    for (auto _ : estado) {
        estado.PauseTiming();
        Proyecto q = e.p;
        estado.ResumeTiming();
        LeeTablasRed(q, db);
        benchmark::DoNotOptimize(q.NumRamales);
    }
}
BENCHMARK(BM_LeeTablasRed)->Unit(benchmark::kMillisecond);

} // namespace

BENCHMARK_MAIN();
