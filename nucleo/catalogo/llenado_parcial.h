// Curvas de llenado parcial de una sección: caudal y velocidad uniformes relativos a los de la
// sección llena frente al calado relativo, de los vectores de 101 puntos. El coeficiente de
// Manning, la pendiente y el tamaño se anulan en los cocientes.
#pragma once

#include "nucleo/catalogo/seccion.h"
#include "nucleo/catalogo/uniforme.h"

namespace zuv {

struct CurvasLlenado {
    bool validas = false;      // sin caudal a sección llena no hay curvas
    VectorSeccion calado{};    // y / yMax
    VectorSeccion caudal{};    // Q / Qll = Arh23 / Arh23[101]
    VectorSeccion velocidad{}; // V / Vll = (Arh23 / A) / (Arh23[101] / A[101]); 0 sin área
};

CurvasLlenado CurvasLlenadoParcial(const SeccionCatalogo& s);

} // namespace zuv
