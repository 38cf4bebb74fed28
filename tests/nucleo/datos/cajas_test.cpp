// El paso de las cajas al proyecto, sin ventanas.
#include <gtest/gtest.h>

#include "nucleo/base/texto.h"
#include "nucleo/datos/criterios_cajas.h"
#include "nucleo/datos/generales_cajas.h"
#include "nucleo/datos/valores_defecto_cajas.h"
#include "tests/comun/separador_decimal.h"

namespace zuv::pruebas {
namespace {

class PasoCajas : public ::testing::Test {
  protected:
    void SetUp() override { NuevoProyectoUsual(p); }
    ConSeparador coma{","};
    Proyecto p;
};

// Un valor que el texto de siete cifras redondea sigue exacto si su caja no se toca.
TEST_F(PasoCajas, LoQueNoSeTocaQuedaExacto) {
    const float raro = 1.00000012f; // el real siguiente a 1
    p.DuracionMaxima = 100;         // 1,666667 h en la caja
    p.FactorRetornoCortas = raro;
    p.acpGen = p.camGen = Verdadero;
    auto cajas = AbreGenerales(p);
    EXPECT_EQ(cajas[CajaText4], "1");
    const auto abiertas = cajas;
    cajas[0] = "Otro título";
    p.camGen = Verdadero;
    CierraGenerales(p, cajas, abiertas);
    EXPECT_EQ(p.FactorRetornoCortas, raro);
    EXPECT_EQ(p.DuracionMaxima, 100.0f);
    EXPECT_EQ(Recorta(p.Titulo), "Otro título");

    p.TamanoMinimo = raro;
    auto criterios = AbreCriterios(p);
    const auto criteriosAbiertos = criterios;
    criterios.aplica[5] = false;
    p.acpCri = p.camCri = Verdadero;
    CierraCriterios(p, criterios, criteriosAbiertos);
    EXPECT_EQ(p.TamanoMinimo, raro);
    EXPECT_EQ(p.Aplica[5], 0);

    p.ManningDefecto = raro;
    p.DuracionMaximaDefecto = Valor(std::int16_t{100});
    auto defecto = AbreValoresDefecto(p);
    EXPECT_EQ(defecto[10], "1,66666666666667");
    const auto defectoAbiertos = defecto;
    defecto[2] = "0,8";
    p.acpDfto = p.camDfto = Verdadero;
    CierraValoresDefecto(p, defecto, defectoAbiertos);
    EXPECT_EQ(p.ManningDefecto, raro);
    EXPECT_EQ(p.CLCDefecto, 0.8f);
    // La duración máxima pasa a real de 64 bits con su valor de antes.
    EXPECT_EQ(p.DuracionMaximaDefecto, Valor(100.0));
}

TEST_F(PasoCajas, SinBanderaDeAceptarNadaPasaYLosCambiosSeOlvidan) {
    p.wSave = Verdadero;
    auto cajas = AbreGenerales(p);
    const auto abiertas = cajas;
    cajas[CajaText2 + 1] = "3";
    p.camGen = Verdadero;
    p.acpGen = Falso;
    CierraGenerales(p, cajas, abiertas);
    EXPECT_EQ(p.CoefPuntaIndustriales, 2.5f);
    EXPECT_EQ(p.camGen, Falso);
    EXPECT_EQ(p.wSave, Verdadero);
    EXPECT_EQ(p.camDatProy, Falso);
    // Con la de aceptar pero sin cambios, tampoco.
    p.acpGen = Verdadero;
    CierraGenerales(p, cajas, abiertas);
    EXPECT_EQ(p.CoefPuntaIndustriales, 2.5f);
}

} // namespace
} // namespace zuv::pruebas
