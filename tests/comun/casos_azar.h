// Número de casos al azar de las pruebas que comparan con las formas literales.
#pragma once

#include <algorithm>

namespace zuv::pruebas {

#if defined(__SANITIZE_ADDRESS__)
#define ZUV_CON_SANEADORES 1
#elif defined(__has_feature)
#if __has_feature(address_sanitizer)
#define ZUV_CON_SANEADORES 1
#endif
#endif

// Con los saneadores y sin optimizar cada caso cuesta decenas de veces más: basta con los primeros
// casos de la misma serie para buscar accesos indebidos; la comparación completa la hace la
// compilación normal.
constexpr int CasosAlAzar(int casos) {
#ifdef ZUV_CON_SANEADORES
    return std::max(1, casos / 10);
#else
    return casos;
#endif
}

} // namespace zuv::pruebas
