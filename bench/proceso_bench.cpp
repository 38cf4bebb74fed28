// zuv-calculo como proceso entero, de su arranque a su salida (enlazado dinámico incluido): la
// ayuda sola, el cálculo sin guardar de un árbol al azar de 1000 y de 4000 ramales y de una cadena
// de 1000, y el cálculo que guarda. Cuenta la memoria máxima del hijo. Con --redes CARPETA sólo
// escribe las redes en CARPETA (para compararlas con otro programa o entre dos compilaciones).
#include <benchmark/benchmark.h>

#include <cstring>
#include <fcntl.h>
#include <filesystem>
#include <iostream>
#include <spawn.h>
#include <string>
#include <sys/resource.h>
#include <sys/wait.h>
#include <vector>

#include "nucleo/proyecto/archivo.h"
#include "nucleo/proyecto/ficheros.h"
#include "tests/comun/carpeta_temporal.h"
#include "tests/comun/dialogos_guion.h"
#include "tests/comun/red_azar.h"

extern char** environ;

namespace {

using namespace zuv;

struct RedBanco {
    const char* nombre;
    Proyecto (*genera)();
};

const RedBanco kRedes[] = {
    {"Arbol1000", [] { return pruebas::ArbolDeMedida(1000, 1); }},
    {"Arbol4000", [] { return pruebas::ArbolDeMedida(4000, 2); }},
    {"Cadena1000", [] { return pruebas::CadenaDeMedida(1000, 3); }},
};

bool EscribeRedes(const std::string& carpeta) {
    std::filesystem::create_directories(carpeta);
    for (const RedBanco& r : kRedes) {
        Proyecto p = r.genera();
        FijaDirAplicacion(p, carpeta);
        pruebas::DialogosGuion d;
        if (!GuardarProyecto(p, carpeta + "/" + r.nombre + ".ZUV", d)) return false;
    }
    return true;
}

std::string ProgramaCalculo() {
    return std::string(ZUV_CALCULO);
}

// Lanza el programa con sus salidas a /dev/null y espera; la memoria máxima (kB) del hijo en pico.
int Lanza(const std::vector<std::string>& argumentos, long& picoKB) {
    std::vector<char*> argv;
    for (const auto& a : argumentos)
        argv.push_back(const_cast<char*>(a.c_str()));
    argv.push_back(nullptr);
    posix_spawn_file_actions_t acciones;
    posix_spawn_file_actions_init(&acciones);
    posix_spawn_file_actions_addopen(&acciones, 1, "/dev/null", O_WRONLY, 0);
    posix_spawn_file_actions_addopen(&acciones, 2, "/dev/null", O_WRONLY, 0);
    pid_t hijo = 0;
    const int e = posix_spawn(&hijo, argv[0], &acciones, nullptr, argv.data(), environ);
    posix_spawn_file_actions_destroy(&acciones);
    if (e != 0) return -1;
    int estado = 0;
    rusage uso{};
    if (wait4(hijo, &estado, 0, &uso) != hijo) return -1;
    picoKB = std::max(picoKB, uso.ru_maxrss);
    return WIFEXITED(estado) ? WEXITSTATUS(estado) : -1;
}

class Carpeta {
  public:
    Carpeta() { EscribeRedes(carpeta_.Ruta()); }
    std::string Red(const char* nombre) const { return carpeta_ / (std::string(nombre) + ".ZUV"); }
    std::string Programa() const { return carpeta_.Ruta(); }

  private:
    pruebas::CarpetaTemporal carpeta_;
};

const Carpeta& LaCarpeta() {
    static const Carpeta c;
    return c;
}

void Proceso(benchmark::State& estado, const std::vector<std::string>& argumentos) {
    long pico = 0;
    for (auto _ : estado)
        if (Lanza(argumentos, pico) != 0) estado.SkipWithError("zuv-calculo no acabó bien");
    estado.counters["pico_MB"] = static_cast<double>(pico) / 1024.0;
}

void Ayuda(benchmark::State& estado) {
    Proceso(estado, {ProgramaCalculo(), "--ayuda"});
}

void Calculo(benchmark::State& estado, const char* red, bool guardar) {
    const Carpeta& c = LaCarpeta();
    std::vector<std::string> a = {ProgramaCalculo(), "--dir", c.Programa()};
    if (!guardar) a.push_back("--no-guardar");
    a.push_back(c.Red(red));
    Proceso(estado, a);
}

} // namespace

BENCHMARK(Ayuda)->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(Calculo, Arbol1000, "Arbol1000", false)->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(Calculo, Arbol4000, "Arbol4000", false)->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(Calculo, Cadena1000, "Cadena1000", false)->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(Calculo, Arbol4000Guardando, "Arbol4000", true)->Unit(benchmark::kMillisecond);

int main(int argc, char** argv) {
    if (argc == 3 && std::strcmp(argv[1], "--redes") == 0) {
        if (EscribeRedes(argv[2])) return 0;
        std::cerr << "no se pueden escribir las redes en " << argv[2] << '\n';
        return 1;
    }
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
