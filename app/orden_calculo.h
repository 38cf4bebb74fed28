// La orden "Cálculo": confirma, cierra las ventanas, abre el catálogo, hace correr el motor con la
// ventana de avisos y deja los menús de resultados y las banderas como corresponde al final.
#pragma once

#include <cstdint>
#include <string>

namespace zuv {

class Principal;

// Código del cálculo interrumpido por el usuario.
constexpr std::int16_t CodigoInterrumpido = 100;

// Texto del cuadro de secciones insuficientes; vacío si no hay nada que decir.
std::string TextoSeccionesInsuficientes(std::int16_t ramalesNoDimensionados, std::int16_t ramalesSobreCapacidad);

void OrdenCalcular(Principal& w);

} // namespace zuv
