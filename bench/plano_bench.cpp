// El plano de una red de 4.000 ramales en una imagen del tamaño del editor: redibujo completo
// (lectura de Temporal y Nodos, flechas, rótulos y vértices), el de un arrastre (sólo vértices) y
// las búsquedas del vértice y del ramal bajo el ratón con 2.000 ramales.
#include <benchmark/benchmark.h>

#include <QImage>
#include <QPainter>

#include "nucleo/proyecto/tablas.h"
#include "nucleo/topologia/busqueda_plano.h"
#include "nucleo/topologia/nodos.h"
#include "nucleo/topologia/red_plano.h"
#include "tests/comun/aplicacion_qt.h"
#include "tests/comun/carpeta_temporal.h"
#include "tests/comun/red_azar.h"
#include "ventanas/topologia/lienzo_qt.h"

namespace {

using namespace zuv;

// La zona de dibujo del editor a pantalla casi completa.
constexpr int Ancho = 1180, Alto = 640;

struct Escenario {
    pruebas::CarpetaTemporal carpeta;
    BaseDatos db;
    QImage imagen{Ancho, Alto, QImage::Format_RGB32};
    Rectangulo vista;

    explicit Escenario(std::int16_t ramales) : db(carpeta / "Catalogo.mdb") {
        const Proyecto p = pruebas::ArbolDeMedida(ramales, 7);
        CreaTablasTrabajo(db);
        CargaTablasRed(p, db);
        Rectangulo ext = VistaInicial;
        vista = Encuadra(ext, ExtremosNodos(db));
    }
    void Dibuja(const RedPlano& red, bool arrastrando) {
        QPainter p(&imagen);
        LienzoQt l(p);
        l.FijaLetra(Letra{8.25, true});
        DibujaRed(l, vista, red, arrastrando);
    }
};

// Lo que hace "Refrescar": leer las tablas y dibujar todo, con los rótulos de longitud.
void BM_RedibujoCompletoConLectura(benchmark::State& estado) {
    pruebas::AplicacionQt();
    Escenario e(static_cast<std::int16_t>(estado.range(0)));
    for (auto _ : estado) {
        const RedPlano red = LeeRedPlano(e.db, 1);
        e.Dibuja(red, false);
        benchmark::DoNotOptimize(e.imagen.constBits());
    }
}

// Un redibujo con la red ya leída (cambio de tamaño, zoom, teclas, fin de un arrastre).
void BM_RedibujoCompleto(benchmark::State& estado) {
    pruebas::AplicacionQt();
    Escenario e(static_cast<std::int16_t>(estado.range(0)));
    const RedPlano red = LeeRedPlano(e.db, 1);
    for (auto _ : estado) {
        e.Dibuja(red, false);
        benchmark::DoNotOptimize(e.imagen.constBits());
    }
}

// El redibujo de cada movimiento de un arrastre: sólo los vértices.
void BM_RedibujoArrastre(benchmark::State& estado) {
    pruebas::AplicacionQt();
    Escenario e(static_cast<std::int16_t>(estado.range(0)));
    const RedPlano red = LeeRedPlano(e.db, 1);
    double paso = 0;
    for (auto _ : estado) {
        paso += 1;
        e.vista = Desplaza(e.vista, 0, 0, paso, 0);
        e.Dibuja(red, true);
        benchmark::DoNotOptimize(e.imagen.constBits());
    }
}

// Sólo la lectura de Temporal y Nodos.
void BM_LeeRed(benchmark::State& estado) {
    pruebas::AplicacionQt();
    Escenario e(static_cast<std::int16_t>(estado.range(0)));
    for (auto _ : estado)
        benchmark::DoNotOptimize(LeeRedPlano(e.db, static_cast<int>(estado.range(1))));
}

void BM_BuscaNodo(benchmark::State& estado) {
    pruebas::AplicacionQt();
    Escenario e(static_cast<std::int16_t>(estado.range(0)));
    const RedPlano red = LeeRedPlano(e.db, 0);
    const double u = UnidadDibujo(NormalizaVista(e.vista, Ancho, Alto));
    std::size_t i = 0;
    for (auto _ : estado) {
        const VerticePlano& v = red.vertices[i++ % red.vertices.size()];
        double x = v.x + u, y = v.y;
        benchmark::DoNotOptimize(BuscaNodo(red, x, y, u));
    }
}

void BM_BuscaRamal(benchmark::State& estado) {
    pruebas::AplicacionQt();
    Escenario e(static_cast<std::int16_t>(estado.range(0)));
    const RedPlano red = LeeRedPlano(e.db, 0);
    const double u = UnidadDibujo(NormalizaVista(e.vista, Ancho, Alto));
    std::size_t i = 0;
    for (auto _ : estado) {
        const RamalPlano& r = red.ramales[i++ % red.ramales.size()];
        const VerticePlano& a = red.vertices[static_cast<std::size_t>(r.v1)];
        const VerticePlano& b = red.vertices[static_cast<std::size_t>(r.v2)];
        benchmark::DoNotOptimize(BuscaRamal(red, (a.x + b.x) / 2, (a.y + b.y) / 2, u));
    }
}

BENCHMARK(BM_RedibujoCompletoConLectura)->Arg(2000)->Arg(4000)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_RedibujoCompleto)->Arg(2000)->Arg(4000)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_RedibujoArrastre)->Arg(2000)->Arg(4000)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_LeeRed)->Args({2000, 0})->Args({2000, 1})->Args({4000, 1})->Unit(benchmark::kMillisecond);
BENCHMARK(BM_BuscaNodo)->Arg(2000)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_BuscaRamal)->Arg(2000)->Unit(benchmark::kMicrosecond);

} // namespace

int main(int argc, char** argv) {
    if (!std::getenv("QT_QPA_PLATFORM")) setenv("QT_QPA_PLATFORM", "offscreen", 1);
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
