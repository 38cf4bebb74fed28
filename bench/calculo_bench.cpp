// El cálculo completo de una red (verificación, lluvias, dimensionado, informe y fichero de
// hidrogramas) con las formas del motor y con las literales: árbol al azar de 1000 y de 4000
// ramales y cadena de 1000. Cuenta también la memoria máxima del proceso.
#include <benchmark/benchmark.h>

#include <filesystem>
#include <sys/resource.h>

#include "nucleo/calculo/calculo.h"
#include "nucleo/catalogo/catalogo.h"
#include "nucleo/informes/informe_red.h"
#include "tests/comun/carpeta_temporal.h"
#include "tests/comun/red_azar.h"
#include "tests/nucleo/calculo/formas_literales.h"

namespace {

using namespace zuv;

class AvisadorMudo : public Avisador {
  public:
    void Anade(const std::string&) override {}
    bool Interrumpido() override { return false; }
};

enum class Red { Arbol1000, Arbol4000, Cadena1000 };

Proyecto Genera(Red r) {
    switch (r) {
    case Red::Arbol1000:
        return pruebas::ArbolDeMedida(1000, 1);
    case Red::Arbol4000:
        return pruebas::ArbolDeMedida(4000, 2);
    case Red::Cadena1000:
        return pruebas::CadenaDeMedida(1000, 3);
    }
    return {};
}

double MemoriaMaximaMB() {
    rusage uso{};
    getrusage(RUSAGE_SELF, &uso);
    return static_cast<double>(uso.ru_maxrss) / 1024.0;
}

void Calculo(benchmark::State& estado, Red red, bool literal) {
    pruebas::CarpetaTemporal carpeta;
    const Proyecto modelo = Genera(red);
    auto catalogo = AbreCatalogo(carpeta / "Catalogo.mdb");
    AvisadorMudo avisador;
    ResultadoCalculo r;
    std::int16_t duraciones = 0;
    for (auto _ : estado) {
        Proyecto p = modelo;
        FijaDirAplicacion(p, carpeta.Ruta());
        Ejecucion e(p, *catalogo, avisador, EscribeInformeRed);
        e.literales = literal ? &pruebas::FormasLiteralesDelMotor() : nullptr;
        r = EjecutaCalculo(e);
        duraciones = p.NumDuraciones;
        if (r.error != 0) estado.SkipWithError("el cálculo no acabó completo");
    }
    estado.counters["duraciones"] = duraciones;
    estado.counters["no_dimensionados"] = r.RamalesNoDimensionados;
    estado.counters["memoria_MB"] = MemoriaMaximaMB();
    std::error_code ec;
    estado.counters["hid_MB"] =
        static_cast<double>(std::filesystem::file_size(carpeta / "TMP.HID", ec)) / 1e6;
}

} // namespace

BENCHMARK_CAPTURE(Calculo, Arbol1000, Red::Arbol1000, false)->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(Calculo, Arbol4000, Red::Arbol4000, false)->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(Calculo, Cadena1000, Red::Cadena1000, false)->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(Calculo, Arbol1000Literal, Red::Arbol1000, true)
    ->Unit(benchmark::kMillisecond)
    ->Iterations(1);
BENCHMARK_CAPTURE(Calculo, Arbol4000Literal, Red::Arbol4000, true)
    ->Unit(benchmark::kMillisecond)
    ->Iterations(1);
// La cadena con las formas literales no se mide: la suma que interpola desde el principio cuesta del
// orden de n³ puntos por duración (horas para 1000 ramales).

BENCHMARK_MAIN();
