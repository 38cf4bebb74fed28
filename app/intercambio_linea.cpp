#include "app/intercambio_linea.h"

#include "nucleo/catalogo/catalogo.h"
#include "nucleo/intercambio/exporta_red.h"
#include "nucleo/intercambio/importa_red.h"
#include "nucleo/intercambio/proyecto_importado.h"
#include "nucleo/intercambio/swmm.h"
#include "nucleo/proyecto/archivo.h"
#include "nucleo/proyecto/ficheros.h"

namespace zuv {

namespace {

// Abre el proyecto como las demás órdenes; false (y el código en salida) si no se puede.
bool AbreProyecto(Proyecto& p, const OrdenLinea& orden, const std::string& carpeta, Dialogos& dialogos,
                  std::ostream& errores) {
    FijaDirAplicacion(p, carpeta);
    if (!orden.catalogo.empty()) p.RutaCatalogo = orden.catalogo;
    if (!ExisteFichero(orden.ruta)) {
        errores << "zuv-calculo: no se encuentra el proyecto \"" << orden.ruta << "\".\n";
        return false;
    }
    return AbrirProyecto(p, orden.ruta, dialogos);
}

} // namespace

int ExportaRedLinea(const OrdenLinea& orden, const std::string& carpeta, Dialogos& dialogos,
                    std::ostream& salida, std::ostream& errores) {
    Proyecto p;
    if (!AbreProyecto(p, orden, carpeta, dialogos, errores)) return SalidaIlegible;
    OpcionesExportacion o;
    o.etiqueta = orden.etiqueta;
    std::vector<std::string> escritos;
    std::string error;
    const bool hecho = ExportaRed(p, orden.red, o, escritos, error);
    // Como al salir del programa, las copias de trabajo se borran.
    BorraFicherosTrabajo(p);
    if (!hecho) {
        errores << "zuv-calculo: " << error << '\n';
        return SalidaNoEscribe;
    }
    for (const auto& f : escritos)
        salida << f << '\n';
    return SalidaCorrecta;
}

int ImportaRedLinea(const OrdenLinea& orden, const std::string& carpeta, std::ostream& errores) {
    Proyecto p;
    FijaDirAplicacion(p, carpeta);
    NuevoProyectoUsual(p);
    ErrorImportacion fallo;
    if (!ImportaRed(orden.red, orden.tolerancia, p, fallo)) {
        errores << "zuv-calculo: no se puede importar la red. " << fallo.Texto() << '\n';
        return SalidaIlegible;
    }
    std::string error;
    if (!GuardaProyectoImportado(p, orden.destino, error)) {
        errores << "zuv-calculo: " << error << '\n';
        return SalidaNoEscribe;
    }
    return SalidaCorrecta;
}

int ExportaSwmmLinea(const OrdenLinea& orden, const std::string& carpeta, Dialogos& dialogos,
                     std::ostream& errores) {
    Proyecto p;
    if (!AbreProyecto(p, orden, carpeta, dialogos, errores)) return SalidaIlegible;
    FalloSwmm fallo = FalloSwmm::Datos;
    std::string error;
    try {
        auto catalogo = AbreCatalogo(p.RutaCatalogo);
        fallo = ExportaSwmm(p, *catalogo, p.FicheroHidrogramas, orden.swmm, error);
    } catch (const ErrorBaseDatos& e) {
        error = e.what();
    }
    BorraFicherosTrabajo(p);
    if (fallo == FalloSwmm::Ninguno) return SalidaCorrecta;
    errores << "zuv-calculo: " << error << '\n';
    return fallo == FalloSwmm::Escritura ? SalidaNoEscribe : SalidaIlegible;
}

int IntercambioLinea(const OrdenLinea& orden, const std::string& carpeta, Dialogos& dialogos,
                     std::ostream& salida, std::ostream& errores) {
    switch (orden.accion) {
    case Accion::ExportaRed:
        return ExportaRedLinea(orden, carpeta, dialogos, salida, errores);
    case Accion::ImportaRed:
        return ImportaRedLinea(orden, carpeta, errores);
    case Accion::ExportaSwmm:
        return ExportaSwmmLinea(orden, carpeta, dialogos, errores);
    default:
        return SalidaInterna;
    }
}

} // namespace zuv
