// zuv-calculo: la línea de órdenes, sin pantalla. Todo el trabajo está en linea_ordenes.cpp; el
// perfil en PDF, cuando se compila con Qt, en resultados/perfil_pdf.cpp.
#include <iostream>

#include "app/linea_ordenes.h"
#ifdef ZUV_PERFIL_PDF
#include "resultados/perfil_pdf.h"
#endif

int main(int argc, char** argv) {
#ifdef ZUV_PERFIL_PDF
    return zuv::PrincipalLinea(argc, argv, std::cout, std::cerr, zuv::EscribePerfilPdf);
#else
    return zuv::PrincipalLinea(argc, argv, std::cout, std::cerr);
#endif
}
