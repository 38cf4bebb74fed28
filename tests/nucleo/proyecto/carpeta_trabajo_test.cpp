#include <gtest/gtest.h>

#include <filesystem>
#include <memory>

#include "nucleo/proyecto/carpeta_trabajo.h"
#include "tests/comun/carpeta_temporal.h"

namespace zuv {
namespace {

namespace fs = std::filesystem;

// La primera ejecución tiene la carpeta del programa; las que llegan mientras tanto, una propia cada
// una, que desaparece con ellas. Al soltarla, la siguiente vuelve a tener la del programa.
TEST(CarpetaTrabajo, UnaCarpetaPorEjecucion) {
    pruebas::CarpetaTemporal carpeta;
    auto primera = std::make_unique<CarpetaTrabajo>(carpeta.Ruta());
    EXPECT_EQ(primera->Ruta(), carpeta.Ruta());
    EXPECT_FALSE(primera->Propia());
    std::string propia;
    {
        const CarpetaTrabajo segunda(carpeta.Ruta());
        const CarpetaTrabajo tercera(carpeta.Ruta());
        ASSERT_TRUE(segunda.Propia());
        EXPECT_EQ(segunda.Ruta().rfind(carpeta.Ruta() + "TMP-", 0), 0u);
        EXPECT_NE(segunda.Ruta(), tercera.Ruta());
        EXPECT_TRUE(fs::is_directory(segunda.Ruta()));
        propia = segunda.Ruta();
    }
    EXPECT_FALSE(fs::exists(propia));
    primera.reset();
    const CarpetaTrabajo otra(carpeta.Ruta());
    EXPECT_FALSE(otra.Propia());
}

// Una carpeta propia que dejó una ejecución muerta se borra cuando otra toma la del programa; la de
// una ejecución viva, o una recién creada, no.
TEST(CarpetaTrabajo, SeBorranLasPropiasAbandonadas) {
    pruebas::CarpetaTemporal carpeta;
    const auto antigua = fs::file_time_type::clock::now() - std::chrono::hours(1);
    auto programa = std::make_unique<CarpetaTrabajo>(carpeta.Ruta());
    const CarpetaTrabajo enUso(carpeta.Ruta());
    const std::string viva = enUso.Ruta();
    fs::last_write_time(viva, antigua);
    fs::create_directories(carpeta / "TMP-muerta");
    fs::last_write_time(carpeta / "TMP-muerta", antigua);
    fs::create_directories(carpeta / "TMP-nueva");
    programa.reset();
    const CarpetaTrabajo siguiente(carpeta.Ruta());
    EXPECT_FALSE(siguiente.Propia());
    EXPECT_FALSE(fs::exists(carpeta / "TMP-muerta"));
    EXPECT_TRUE(fs::exists(carpeta / "TMP-nueva"));
    EXPECT_TRUE(fs::exists(viva));
}

} // namespace
} // namespace zuv
