// Proyecto pequeño con todo lo que el fichero puede guardar: cada tipo de Valor, textos con
// caracteres de Windows-1252, ramales, vértices y resultados de un cálculo completo.
#pragma once

#include <string>

#include "nucleo/base/texto.h"
#include "nucleo/proyecto/proyecto.h"
#include "nucleo/proyecto/resultados.h"

namespace zuv::pruebas {

// Las banderas dicen que hay resultados válidos; DirAplicacion queda como estaba.
inline void LlenaProyectoCompleto(Proyecto& p) {
    // Sets the usual values first; whatever is not assigned below keeps them, so this call must
    // stay ahead of the assignments.
    NuevoProyectoUsual(p);
    p.Titulo = TextoFijo("Colector € Peñíscola", LongitudTextoCabecera);
    p.Localizacion = TextoFijo("Logroño", LongitudTextoCabecera);
    p.Autor = TextoFijo("Íñigo Muñoz", LongitudTextoCabecera);
    p.Referencia = TextoFijo("Ref. 7/2024 «B»", LongitudTextoCabecera);
    p.CoefPuntaDomesticas = 1.75f;
    p.K2Largas = 0.125f;
    p.SuperficieMinima = 1e-7f;
    p.LlenadoMaximoNegras = 65.5f;
    p.Aplica = {1, 1, 0, 1, 0, 1, 1, 1, 0, 0, 1, 1};
    p.SeccionDefecto = TextoFijo("OVOIDE Ñ", LongitudNombreSeccion);
    p.TamanoDefecto = 0.3f;
    p.DuracionMinimaDefecto = Valor("2500"); // texto tecleado en la ventana
    p.DuracionMaximaDefecto = Valor(std::int32_t{100000});
    p.SuperficieMinimaDefecto = Valor(12.5f);
    p.ExponenteDefecto = Valor(); // vacío

    // Gives the branch arrays room for indices 1 and 2, which the assignments below use without
    // any check.
    p.DimensionaRamales(2);
    p.Desde[1] = 1;
    p.Hasta[1] = 2;
    p.Desde[2] = 2;
    // A negative vertex number, matched by the third entry of NumeroNodo, so that the sign has to
    // survive the round trip too.
    p.Hasta[2] = -3;
    p.Longitud[1] = Valor(120.5);
    p.Longitud[2] = Valor(std::int16_t{80});
    p.Nombre[1] = TextoFijo("C", LongitudNombreSeccion);
    p.Nombre[2] = TextoFijo("GALERÍA ñ €", LongitudNombreSeccion);
    p.Tamano[1] = Valor(0.4f);
    // Null, empty (the default Valor) and zero-length text are distinct contents, and the branch
    // data use all three.
    p.Tamano[2] = Valor::Nulo();
    p.Pendiente[1] = Valor(std::int32_t{0});
    p.Pendiente[2] = Valor("0,5");
    p.Manning[1] = Valor::Nulo();
    p.Manning[2] = Valor(0.013);
    p.Superficie[1] = Valor(1.25);
    p.Superficie[2] = Valor();
    p.CLC[1] = Valor(0.7f);
    p.CLC[2] = Valor(std::int16_t{-1});
    p.CLL[1] = Valor(0.9f);
    p.CLL[2] = Valor("€");
    p.Tiempo[1] = Valor(std::int16_t{5});
    p.Tiempo[2] = Valor(std::int32_t{-7});
    p.CaudalD[1] = Valor(0.001);
    p.CaudalD[2] = Valor::Nulo();
    p.CaudalI[1] = Valor(std::string());
    // Negative zero equals 0.0 in arithmetic; only its sign bit shows whether it was kept.
    p.CaudalI[2] = Valor(-0.0);

    p.NumNodos = Valor(std::int32_t{3});
    p.DimensionaNodos(3);
    for (std::size_t j = 1; j <= 3; ++j) {
        // The vertices are numbered 1, 2 and -3. Their Y values are -2000, -1000 and -666.67
        // approximately, the last having no exact binary form.
        p.NumeroNodo[j] = static_cast<std::int16_t>(j == 3 ? -3 : j);
        p.XNodo[j] = 1000.0 * j + 0.25;
        p.YNodo[j] = -2000.0 / j;
    }

    // Must follow DimensionaRamales and precede the writes to the result matrices. The vectors
    // assigned whole below include the unused element 0, hence three entries for two branches or
    // durations.
    DimensionaResultados(p);
    p.MaxPuntosHidrograma = 41;
    p.NumDuraciones = 2;
    p.Duraciones = {Valor(), Valor(10.0f), Valor(11.0)};
    p.OrdenCalculo = {0, 1, 2};
    p.DimensionarTamano = {0, 0, 1};
    p.DimensionarPendiente = {0, 1, 0};
    p.PuntosHidrograma = {0, 12, 41};
    int k = 0;
    // The first branch gets k + 0.5, different in each matrix, so two swapped matrices would show.
    // The second alternates types: an integer 1 for k = 0, 3, 6 and a double otherwise, such as
    // 0.001 for k = 1.
    for (auto* m : MatricesResultados(p)) {
        (*m)[1] = Valor(static_cast<float>(k) + 0.5f);
        (*m)[2] = (k % 3 == 0) ? Valor(std::int16_t{1}) : Valor(k * 1.0e-3);
        ++k;
    }
    p.hKal = p.hKalTot = p.wKalOK = Verdadero;
    p.camDatProy = Falso;
    CuentaCriteriosAplicables(p);
}

} // namespace zuv::pruebas
