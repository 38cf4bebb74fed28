// El perfil longitudinal en un PDF, con el cajetín de la identificación del proyecto: lo usan la
// ventana del perfil y zuv-calculo --perfil. Sin aplicación de Qt en marcha (la línea de
// órdenes) crea una con la plataforma sin pantalla, así que no necesita ningún servidor gráfico.
#pragma once

#include <string>

#include "nucleo/resultados/perfil.h"
#include "ventanas/resultados/dibujo_perfil.h"

namespace zuv {

struct Proyecto;

// Escribe el PDF en un fichero nuevo junto a `ruta` y lo pone en su sitio sólo si está completo.
// Sin vista, el perfil entero. false con el motivo en error.
bool EscribePerfilPdf(const Proyecto& p, const PerfilLongitudinal& perfil, const std::string& ruta,
                      std::string& error);
bool EscribePerfilPdf(const Proyecto& p, const PerfilLongitudinal& perfil, const VistaPerfil& vista,
                      const std::string& ruta, std::string& error);

} // namespace zuv
