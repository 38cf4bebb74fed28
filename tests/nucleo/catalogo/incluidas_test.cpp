#include <gtest/gtest.h>

#include <map>

#include "nucleo/base/numeros.h"
#include "nucleo/catalogo/catalogo.h"
#include "nucleo/catalogo/geometria.h"
#include "nucleo/catalogo/operaciones.h"
#include "tests/comun/carpeta_temporal.h"
#include "tests/comun/dialogos_guion.h"

namespace zuv {
namespace {

using pruebas::CarpetaTemporal;

TEST(SeccionesIncluidas, HayDeCadaTipoConDescripcion) {
    CarpetaTemporal dir;
    auto db = AbreCatalogo(dir / "Catalogo.mdb");
    std::map<int, int> porTipo;
    for (const auto& f : FilasCatalogo(*db)) {
        ++porTipo[f.Tipo];
        EXPECT_FALSE(f.Descripcion.empty()) << f.Nombre;
        EXPECT_TRUE(f.Editable) << f.Nombre;
        EXPECT_EQ(f.Nombre, NombreGuardado(f.Nombre));
    }
    EXPECT_EQ(porTipo[SeccionOvoide], 1);
    EXPECT_GE(porTipo[SeccionCircular], 1);
    EXPECT_GE(porTipo[SeccionMarco], 2);
    EXPECT_GE(porTipo[SeccionGaleria], 1);
    EXPECT_GE(porTipo[SeccionPorAnchos], 1);
    SeccionCatalogo c, o;
    ASSERT_TRUE(LeeSeccion(*db, "C", c));
    ASSERT_TRUE(LeeSeccion(*db, "O", o));
    EXPECT_EQ(c.tipo, SeccionCircular);
    EXPECT_EQ(o.tipo, SeccionOvoide);
    EXPECT_GT(o.p[1], o.p[2]); // ovoide: más alto que ancho
    // Los marcos incluidos llevan cartelas.
    for (const auto& f : FilasCatalogo(*db))
        if (f.Tipo == SeccionMarco) {
            SeccionCatalogo m;
            ASSERT_TRUE(LeeSeccion(*db, f.Nombre, m));
            EXPECT_GT(m.p[3], 0) << f.Nombre;
            EXPECT_GT(m.p[4], 0) << f.Nombre;
        }
}

// Cada sección incluida es la que da su geometría desde sus parámetros guardados, pasada por las
// casillas del editor: campos y vectores redondeados hacia abajo a 5 decimales, parámetros enteros.
TEST(SeccionesIncluidas, GuardadasComoLasGuardaElEditor) {
    CarpetaTemporal dir;
    auto db = AbreCatalogo(dir / "Catalogo.mdb");
    for (const auto& f : FilasCatalogo(*db)) {
        SCOPED_TRACE(f.Nombre);
        SeccionCatalogo s;
        ASSERT_TRUE(LeeSeccion(*db, f.Nombre, s));
        const auto g = CalculaSeccion(f.Tipo, s.p);
        // Con estas alturas 100 · (yMax / 100) es yMax: el último punto es el de la fórmula general.
        EXPECT_EQ(100 * (g.yMax / 100), g.yMax);
        EXPECT_EQ(f.Tamano, Redondea(s.p[1], 5));
        EXPECT_EQ(s.yMax, Redondea(g.yMax, 5));
        EXPECT_EQ(s.yqmax, Redondea(g.yqmax, 5));
        EXPECT_EQ(s.Ahll, Redondea(g.Ahll, 5));
        EXPECT_EQ(s.phll, Redondea(g.phll, 5));
        EXPECT_EQ(s.Rhll, Redondea(g.Rhll, 5));
        for (int i = 1; i <= PuntosSeccion; ++i) {
            EXPECT_EQ(s.yh[i], Redondea(g.yh[i], 5)) << i;
            EXPECT_EQ(s.Ah[i], Redondea(g.Ah[i], 5)) << i;
            EXPECT_EQ(s.Arh23[i], Redondea(g.Arh23[i], 5)) << i;
            EXPECT_EQ(s.bAncho[i], Redondea(g.bAncho[i], 5)) << i;
        }
        EXPECT_EQ(s.yh[1], 0);
        EXPECT_EQ(s.yh[101], s.yMax);
        EXPECT_EQ(s.Ah[101], s.Ahll);
        EXPECT_GT(s.Ahll, 0);
    }
}

TEST(SeccionesIncluidas, ParametrosATodaPrecision) {
    CarpetaTemporal dir;
    auto db = AbreCatalogo(dir / "Catalogo.mdb");
    SeccionCatalogo g;
    // La galería: h, a, r, n en p[1], p[2], p[5], p[6]; altura total h + r + n.
    for (const auto& f : FilasCatalogo(*db))
        if (f.Tipo == SeccionGaleria) {
            ASSERT_TRUE(LeeSeccion(*db, f.Nombre, g));
        }
    ASSERT_EQ(g.tipo, SeccionGaleria);
    EXPECT_EQ(g.yMax, Redondea(g.p[1] + g.p[5] + g.p[6], 5));
    EXPECT_LT(g.p[1], g.yMax);
    // El marco de cartela 0,15: el parámetro no pasa por el redondeo.
    SeccionCatalogo m;
    ASSERT_TRUE(LeeSeccion(*db, "MARCO 2X1", m));
    EXPECT_EQ(m.p[3], 0.15);
    EXPECT_EQ(m.p[43], 0);
}

TEST(SeccionesIncluidas, SoloAlCrearLasTablas) {
    CarpetaTemporal dir;
    const std::string ruta = dir / "Catalogo.mdb";
    std::size_t incluidas = 0;
    {
        auto db = AbreCatalogo(ruta);
        incluidas = FilasCatalogo(*db).size();
        pruebas::DialogosGuion d;
        ASSERT_EQ(BorraSeccion(*db, "C", d), 1);
    }
    {
        // Abrir otra vez no las repite ni repone la borrada.
        auto db = AbreCatalogo(ruta);
        EXPECT_EQ(FilasCatalogo(*db).size(), incluidas - 1);
        EXPECT_FALSE(ExisteSeccion(*db, "C"));
        db->Ejecuta("DROP TABLE Secciones");
    }
    // Sin la tabla Secciones el catálogo es nuevo: vuelven todas, con sus filas y no las viejas.
    auto db = AbreCatalogo(ruta);
    EXPECT_EQ(FilasCatalogo(*db).size(), incluidas);
    SeccionCatalogo c;
    ASSERT_TRUE(LeeSeccion(*db, "C", c));
    EXPECT_EQ(c.yh[101], 1);
    auto s = db->Prepara("SELECT count(*) FROM \"Vector Calados\"");
    s.Paso();
    EXPECT_EQ(s.Entero(0), static_cast<std::int64_t>(incluidas * PuntosSeccion));
}

} // namespace
} // namespace zuv
