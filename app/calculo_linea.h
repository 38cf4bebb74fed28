// zuv-calculo RUTA.ZUV: abre el proyecto, lo calcula como la orden "Cálculo" (sin sus ventanas),
// da el informe y la exportación si se piden y lo guarda como "&Guardar".
#pragma once

#include <ostream>
#include <string>

#include "app/linea_ordenes.h"
#include "nucleo/proyecto/dialogos.h"

namespace zuv {

// carpeta: DirAplicacion ya elegida y escribible. Los mensajes del cálculo van a `errores` según
// se escriben; el informe pedido con "-" va a `salida`. Devuelve el código de salida: 0 si el
// cálculo acabó completo, el código del cálculo si paró, 65 si el proyecto o el catálogo no se
// pueden leer, 66 si algo no se puede escribir.
// Con --explica escribe la explicación del dimensionado y con --perfil el perfil en PDF (por
// perfilPdf), sólo tras un cálculo completo.
int CalculaLinea(const OrdenLinea& orden, const std::string& carpeta, Dialogos& dialogos,
                 std::ostream& salida, std::ostream& errores, const EscritorPerfilPdf& perfilPdf = {});

} // namespace zuv
