// zuv-calculo: la línea de órdenes, sin pantalla. Todo el trabajo está en linea_ordenes.cpp.
#include <iostream>

#include "app/linea_ordenes.h"

int main(int argc, char** argv) {
    return zuv::PrincipalLinea(argc, argv, std::cout, std::cerr);
}
