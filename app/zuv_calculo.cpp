// zuv-calculo: la línea de órdenes, sin pantalla. Todo el trabajo está en linea_ordenes.cpp. No
// enlaza GDAL ni Qt, que tardan en cargarse más que un cálculo pequeño: las órdenes que los usan (el
// intercambio de la red, el perfil en PDF) las hace zuv-calculo-completo, que está a su lado y
// recibe los mismos argumentos.
#include <cerrno>
#include <iostream>
#include <unistd.h>

#include "app/linea_ordenes.h"
#include "nucleo/proyecto/ficheros.h"

namespace {

int DelegaEnCompleto(char** argv, std::ostream& errores) {
    const std::string programa = zuv::CarpetaEjecutable() + "/" + zuv::ProgramaCompleto;
    std::cout.flush();
    errores.flush();
    execv(programa.c_str(), argv);
    const int codigo = errno;
    errores << "zuv-calculo: no se puede usar \"" << programa
            << "\", que hace el intercambio de la red y el perfil en PDF: "
            << zuv::DescripcionErrorSistema(codigo) << ".\n";
    return zuv::SalidaUso;
}

} // namespace

int main(int argc, char** argv) {
    zuv::ModulosLinea modulos;
    modulos.delega = [argv](std::ostream& errores) { return DelegaEnCompleto(argv, errores); };
    return zuv::PrincipalLinea(argc, argv, std::cout, std::cerr, modulos);
}
