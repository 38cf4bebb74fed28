// zuv-calculo-completo: zuv-calculo con el intercambio de la red (GDAL) y, cuando se compila con
// Qt, el perfil en PDF. zuv-calculo le pasa las órdenes que los necesitan.
#include <iostream>

#include "app/intercambio_linea.h"
#include "app/linea_ordenes.h"
#ifdef ZUV_PERFIL_PDF
#include "ventanas/resultados/perfil_pdf.h"
#endif

int main(int argc, char** argv) {
    zuv::ModulosLinea modulos;
    modulos.intercambio = zuv::IntercambioLinea;
#ifdef ZUV_PERFIL_PDF
    modulos.perfilPdf = [](const zuv::Proyecto& p, const zuv::PerfilLongitudinal& perfil,
                           const std::string& ruta,
                           std::string& error) { return zuv::EscribePerfilPdf(p, perfil, ruta, error); };
#endif
    return zuv::PrincipalLinea(argc, argv, std::cout, std::cerr, modulos);
}
