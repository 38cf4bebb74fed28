// Hidrogramas de un ramal: los de cada duración, rehechos con el registro del dimensionado, son
// bit a bit los que el cálculo dejó en el fichero de hidrogramas (la peor duración y la última) y
// dan las puntas, tiempos y caudales de proyecto del cálculo; la lectura del fichero no se fía de él.
#include <gtest/gtest.h>

#include <fstream>
#include <random>

#include "nucleo/calculo/calculo.h"
#include "nucleo/proyecto/red_texto.h"
#include "nucleo/resultados/hidrogramas_ramal.h"
#include "tests/comun/casos_azar.h"
#include "tests/comun/red_azar.h"
#include "tests/nucleo/calculo/ayuda_calculo.h"

namespace zuv {
namespace {

using pruebas::EjecucionDePrueba;

Proyecto Ejemplo() {
    std::string texto, error;
    EXPECT_TRUE(LeeFicheroEntero(ZUV_RED_EJEMPLO, texto, error)) << error;
    Proyecto p;
    EXPECT_TRUE(LeeRedTexto(texto, p, error)) << error;
    return p;
}

// Calcula con el registro y comprueba los hidrogramas de todos los ramales. Devuelve cuántos ramales
// cambiaron de tamaño o pendiente en más de una duración (donde sólo el registro da el resultado).
int CompruebaRed(const Proyecto& modelo, const std::string& caso) {
    EjecucionDePrueba x(modelo);
    RegistroDimensionado registro;
    x.e->observador = &registro;
    const ResultadoCalculo r = EjecutaCalculo(*x.e);
    if (r.error != 0) return 0;
    registro.Sella(x.p);
    const Proyecto& p = x.p;
    int redimensionados = 0;
    for (std::int16_t k = 1; k <= p.NumRamales; ++k) {
        SCOPED_TRACE(caso + " ramal " + std::to_string(k));
        HidrogramasDeRamal h;
        std::string error;
        EXPECT_TRUE(HidrogramasRamal(p, *x.db, &registro, k, h, error)) << error;
        EXPECT_TRUE(h.conRegistro);
        const auto i = static_cast<std::size_t>(k);
        if (p.NumDuraciones == 0) {
            EXPECT_TRUE(h.duraciones.empty());
            continue;
        }
        EXPECT_EQ(h.duraciones.size(), static_cast<std::size_t>(p.NumDuraciones));
        EXPECT_TRUE(h.hayAlmacen) << h.errorAlmacen;
        EXPECT_TRUE(h.coincidePeor);
        EXPECT_TRUE(h.coincideUltima);
        if (h.peor < 0 || ::testing::Test::HasFailure()) return redimensionados;
        const HidrogramaDeDuracion& peor = h.duraciones[static_cast<std::size_t>(h.peor)];
        EXPECT_EQ(peor.duracion, p.DuracionLluvia[i].Numero());
        EXPECT_EQ(peor.punta, p.CaudalPluvialMaximo[i].Numero());
        EXPECT_EQ(peor.tiempoPunta, p.TiempoPico[i].Numero());
        EXPECT_EQ(static_cast<float>(peor.caudalProyecto), p.CaudalMaxima[i].Numero());
        for (std::size_t d = 0; d < h.duraciones.size(); ++d)
            EXPECT_EQ(static_cast<float>(h.duraciones[d].caudalProyecto),
                      *registro.CaudalProyecto(k, static_cast<std::int16_t>(d + 1)));
        int cambios = 0;
        for (const DimensionadoDeRamal& d : registro.Dimensionados(k))
            cambios += d.acabado && (d.fin.tamano != d.paso.tamano || d.fin.pendiente != d.paso.pendiente);
        redimensionados += cambios > 1;
    }
    return redimensionados;
}

TEST(HidrogramasRamal, LosDelEjemploSonLosDelCalculo) {
    CompruebaRed(Ejemplo(), "ejemplo");
}

TEST(HidrogramasRamal, LosDeRedesAlAzarSonLosDelCalculo) {
    std::mt19937 azar(2718);
    int redimensionados = 0;
    for (int caso = 0; caso < pruebas::CasosAlAzar(60) && !HasFailure(); ++caso)
        redimensionados += CompruebaRed(pruebas::RedAlAzar(azar), "caso " + std::to_string(caso));
    // Hay ramales que cambian en más de una duración: sólo el registro los rehace bien.
    EXPECT_GT(redimensionados, 0);
}

TEST(HidrogramasRamal, SinRegistroSeUsanLosTamanosFinales) {
    EjecucionDePrueba x(Ejemplo());
    ASSERT_EQ(EjecutaCalculo(*x.e).error, 0);
    RegistroDimensionado otro; // de otro cálculo: no corresponde
    HidrogramasDeRamal h;
    std::string error;
    ASSERT_TRUE(HidrogramasRamal(x.p, *x.db, &otro, 1, h, error)) << error;
    EXPECT_FALSE(h.conRegistro);
    EXPECT_EQ(h.duraciones.size(), static_cast<std::size_t>(x.p.NumDuraciones));
    EXPECT_TRUE(h.hayAlmacen);
}

TEST(RegistroDimensionado, SoloCorrespondeAlCalculoQueLoHizo) {
    EjecucionDePrueba x(Ejemplo());
    RegistroDimensionado registro;
    x.e->observador = &registro;
    ASSERT_EQ(EjecutaCalculo(*x.e).error, 0);
    EXPECT_FALSE(registro.Corresponde(x.p)); // sin sellar
    registro.Sella(x.p);
    EXPECT_TRUE(registro.Corresponde(x.p));
    const struct {
        const char* que;
        void (*cambia)(Proyecto&);
    } cambios[] = {
        {"tamaño", [](Proyecto& q) { q.Tamano[3] = Valor(q.Tamano[3].Numero() + 0.1); }},
        {"pendiente", [](Proyecto& q) { q.Pendiente[2] = Valor(2.5f); }},
        {"red", [](Proyecto& q) { q.Hasta[5] = 9; }},
        {"caudal de proyecto",
         [](Proyecto& q) { q.CaudalMaxima[4] = Valor(1.0f + q.CaudalMaxima[4].Numero()); }},
        {"duraciones", [](Proyecto& q) { q.Duraciones[1] = Valor(11.5f); }},
        {"ramales", [](Proyecto& q) { q.NumRamales = static_cast<std::int16_t>(q.NumRamales - 1); }},
    };
    for (const auto& c : cambios) {
        Proyecto q = x.p;
        c.cambia(q);
        EXPECT_FALSE(registro.Corresponde(q)) << c.que;
    }
    // Las duraciones de cada ramal: una por duración del cálculo; fuera de ellas, nada.
    EXPECT_EQ(registro.PasosVistos(1), x.p.NumDuraciones);
    EXPECT_FALSE(registro.EnDuracion(1, 0).has_value());
    EXPECT_FALSE(registro.EnDuracion(1, static_cast<std::int16_t>(x.p.NumDuraciones + 1)).has_value());
    EXPECT_FALSE(registro.CaudalProyecto(0, 1).has_value());
    EXPECT_TRUE(registro.Dimensionados(999).empty());
}

TEST(LeeHidrogramaFichero, NoSeFiaDelFichero) {
    EjecucionDePrueba x(Ejemplo());
    ASSERT_EQ(EjecutaCalculo(*x.e).error, 0);
    Proyecto& p = x.p;
    Hidrograma h;
    std::string error;
    // El último ramal acaba cerca del final del fichero: cortado, no se lee.
    const std::int16_t ultimo = p.NumRamales;
    ASSERT_TRUE(LeeHidrogramaFichero(p.FicheroHidrogramas, p, ultimo, 1, h, error)) << error;
    EXPECT_EQ(h.Puntos(), p.PuntosHidrograma[static_cast<std::size_t>(ultimo)]);
    const std::string contenido = pruebas::Contenido(p.FicheroHidrogramas);
    std::ofstream(p.FicheroHidrogramas, std::ios::binary) << contenido.substr(0, contenido.size() - 4);
    EXPECT_FALSE(LeeHidrogramaFichero(p.FicheroHidrogramas, p, ultimo, 1, h, error));
    EXPECT_NE(error.find("más corto"), std::string::npos) << error;
    EXPECT_EQ(h.Puntos(), 0);
    // Puntos imposibles, ramal fuera de la red, fichero que no está.
    const std::int16_t puntos = p.PuntosHidrograma[1];
    p.PuntosHidrograma[1] = static_cast<std::int16_t>(p.MaxPuntosHidrograma + 1);
    EXPECT_FALSE(LeeHidrogramaFichero(p.FicheroHidrogramas, p, 1, 0, h, error));
    p.PuntosHidrograma[1] = puntos;
    EXPECT_FALSE(LeeHidrogramaFichero(p.FicheroHidrogramas, p, 0, 0, h, error));
    EXPECT_FALSE(
        LeeHidrogramaFichero(p.FicheroHidrogramas, p, static_cast<std::int16_t>(ultimo + 1), 0, h, error));
    EXPECT_FALSE(LeeHidrogramaFichero(p.DirAplicacion + "NO.HID", p, 1, 0, h, error));
    EXPECT_EQ(error, "No se puede leer el fichero de hidrogramas \"" + p.DirAplicacion + "NO.HID\".");
}

} // namespace
} // namespace zuv
