// zuv-calculo: la línea de órdenes, sin pantalla. Todo el trabajo está en linea_ordenes.cpp; el
// perfil en PDF, cuando se compila con Qt, en resultados/perfil_pdf.cpp.
#include <iostream>

#include "app/linea_ordenes.h"
#ifdef ZUV_PERFIL_PDF
#include "ventanas/resultados/perfil_pdf.h"
#endif

int main(int argc, char** argv) {
#ifdef ZUV_PERFIL_PDF
    const zuv::EscritorPerfilPdf pdf = [](const zuv::Proyecto& p, const zuv::PerfilLongitudinal& perfil,
                                          const std::string& ruta, std::string& error) {
        return zuv::EscribePerfilPdf(p, perfil, ruta, error);
    };
    return zuv::PrincipalLinea(argc, argv, std::cout, std::cerr, pdf);
#else
    return zuv::PrincipalLinea(argc, argv, std::cout, std::cerr);
#endif
}
