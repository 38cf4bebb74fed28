// Red pequeña hecha en código, sin Qt, para las pruebas de ventanas y de órdenes.
#pragma once

#include "nucleo/base/texto.h"
#include "nucleo/proyecto/proyecto.h"
#include "nucleo/proyecto/resultados.h"

namespace zuv::pruebas {

// Dos ramales circulares en serie, 1 -> 2 -> 3, con subcuencas y aguas negras.
inline void RedPequena(Proyecto& p) {
    p.DimensionaRamales(2);
    const std::int16_t desde[] = {0, 1, 2}, hasta[] = {0, 2, 3};
    for (int i = 1; i <= 2; ++i) {
        p.Desde[i] = desde[i];
        p.Hasta[i] = hasta[i];
        p.Longitud[i] = Valor(120.0);
        p.Nombre[i] = TextoFijo("C", LongitudNombreSeccion);
        p.Tamano[i] = Valor(0.0);
        p.Pendiente[i] = Valor(0.5);
        p.Manning[i] = Valor(0.013);
        p.Superficie[i] = Valor(1.5);
        p.CLC[i] = Valor(0.7);
        p.CLL[i] = Valor(0.9);
        p.Tiempo[i] = Valor(5.0);
        p.CaudalD[i] = Valor(0.002);
        p.CaudalI[i] = Valor(0.0);
    }
    p.NumNodos = Valor(std::int16_t{3});
    p.DimensionaNodos(3);
    for (int j = 1; j <= 3; ++j) {
        p.NumeroNodo[j] = static_cast<std::int16_t>(j);
        p.XNodo[j] = 100.0 * j;
        p.YNodo[j] = 50.0;
    }
    DimensionaResultados(p);
}

} // namespace zuv::pruebas
