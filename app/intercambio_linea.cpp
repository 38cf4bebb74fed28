/*
 * Carries out the command-line orders that move a network out of a project or into one.
 * IntercambioLinea picks the order by orden.accion. Exports open an existing project through
 * AbreProyecto, write the foreign file and then remove the work copies; imports start from a new
 * project with the usual data, fill it from the foreign file and save it through GuardaImportada.
 * Error messages go to errores and the result is an exit code, while the list of written files and
 * the import notices go to salida.
 */
#include "app/intercambio_linea.h"

#include "nucleo/catalogo/catalogo.h"
#include "nucleo/intercambio/epsg_proyecto.h"
#include "nucleo/intercambio/exporta_red.h"
#include "nucleo/intercambio/importa_red.h"
#include "nucleo/intercambio/importa_swmm.h"
#include "nucleo/intercambio/proyecto_importado.h"
#include "nucleo/intercambio/swmm.h"
#include "nucleo/proyecto/archivo.h"
#include "nucleo/proyecto/carpeta_trabajo.h"
#include "nucleo/proyecto/ficheros.h"

namespace zuv {

namespace {

// Abre el proyecto como las demás órdenes; false (y el código en salida) si no se puede.
bool AbreProyecto(Proyecto& p, const OrdenLinea& orden, const std::string& carpeta,
                  const CarpetaTrabajo& trabajo, Dialogos& dialogos, std::ostream& errores) {
    // The program folder is set first and the catalogue after it, so that a path given with
    // --catalogo is the one left in p.
    FijaDirAplicacion(p, carpeta);
    if (!orden.catalogo.empty()) p.RutaCatalogo = orden.catalogo;
    // CarpetaTrabajo reports its failure through an empty Ruta(). It is checked here so that p is
    // not pointed at an empty work folder.
    if (trabajo.Ruta().empty()) {
        errores << "zuv-calculo: " << trabajo.Error() << '\n';
        return false;
    }
    FijaDirTrabajo(p, trabajo.Ruta());
    if (ClaseDeRuta(orden.ruta) == ClaseRuta::NoExiste) {
        errores << "zuv-calculo: no se encuentra el proyecto \"" << orden.ruta << "\".\n";
        return false;
    }
    return AbrirProyecto(p, orden.ruta, dialogos);
}

// Escribe el proyecto importado con sus ficheros hermanos vacíos y da en la salida los avisos de la
// importación.
int GuardaImportada(Proyecto& p, const std::string& destino, const std::vector<std::string>& avisos,
                    std::ostream& salida, std::ostream& errores) {
    std::string error;
    if (!GuardaProyectoImportado(p, destino, error)) {
        errores << "zuv-calculo: " << error << '\n';
        return SalidaNoEscribe;
    }
    // The notices come out only once the project is written; a failed save gives just its error.
    for (const auto& a : avisos)
        salida << a << '\n';
    return SalidaCorrecta;
}

} // namespace

int ExportaRedLinea(const OrdenLinea& orden, const std::string& carpeta, Dialogos& dialogos,
                    std::ostream& salida, std::ostream& errores) {
    Proyecto p;
    const CarpetaTrabajo trabajo(carpeta);
    if (!AbreProyecto(p, orden, carpeta, trabajo, dialogos, errores)) return SalidaIlegible;
    OpcionesExportacion o;
    o.etiqueta = orden.etiqueta;
    // An epsg of 0 means that none was given, and then EpsgRecordado is asked for one by the
    // project's path.
    o.epsg = orden.epsg != 0 ? orden.epsg : EpsgRecordado(orden.ruta);
    std::vector<std::string> escritos;
    std::string error;
    // The result is kept instead of returning at once, so that the work copies are removed after a
    // failed export too.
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

int ImportaRedLinea(const OrdenLinea& orden, const std::string& carpeta, std::ostream& salida,
                    std::ostream& errores) {
    Proyecto p;
    FijaDirAplicacion(p, carpeta);
    NuevoProyectoUsual(p);
    ErrorImportacion fallo;
    std::vector<std::string> avisos;
    if (!ImportaRed(orden.red, OpcionesImportacion{orden.tolerancia, orden.longitudDeLinea}, p, avisos,
                    fallo)) {
        errores << "zuv-calculo: no se puede importar la red. " << fallo.Texto() << '\n';
        return SalidaIlegible;
    }
    return GuardaImportada(p, orden.destino, avisos, salida, errores);
}

int ImportaSwmmLinea(const OrdenLinea& orden, const std::string& carpeta, std::ostream& salida,
                     std::ostream& errores) {
    Proyecto p;
    FijaDirAplicacion(p, carpeta);
    if (!orden.catalogo.empty()) p.RutaCatalogo = orden.catalogo;
    NuevoProyectoUsual(p);
    ErrorImportacion fallo;
    std::vector<std::string> avisos;
    bool hecho = false;
    // Opening the catalogue and reading the network share one try: an ErrorBaseDatos from either
    // ends the order before anything is written to orden.destino.
    try {
        auto catalogo = AbreCatalogo(p.RutaCatalogo);
        hecho = ImportaSwmm(orden.swmm, *catalogo, p, avisos, fallo);
    } catch (const ErrorBaseDatos& e) {
        errores << "zuv-calculo: " << e.what() << '\n';
        return SalidaIlegible;
    }
    if (!hecho) {
        errores << "zuv-calculo: no se puede importar la red. " << fallo.Texto() << '\n';
        return SalidaIlegible;
    }
    return GuardaImportada(p, orden.destino, avisos, salida, errores);
}

int ExportaSwmmLinea(const OrdenLinea& orden, const std::string& carpeta, Dialogos& dialogos,
                     std::ostream& errores) {
    Proyecto p;
    const CarpetaTrabajo trabajo(carpeta);
    if (!AbreProyecto(p, orden, carpeta, trabajo, dialogos, errores)) return SalidaIlegible;
    // The starting value matters when the try block throws: fallo is then never assigned, the
    // catch only fills in error, and the order ends with SalidaIlegible instead of passing for a
    // success.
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
    // Only a failed write gives 66; any other failure, a catalogue error included, counts as
    // unreadable input and gives 65.
    return fallo == FalloSwmm::Escritura ? SalidaNoEscribe : SalidaIlegible;
}

int IntercambioLinea(const OrdenLinea& orden, const std::string& carpeta, Dialogos& dialogos,
                     std::ostream& salida, std::ostream& errores) {
    switch (orden.accion) {
    case Accion::ExportaRed:
        return ExportaRedLinea(orden, carpeta, dialogos, salida, errores);
    case Accion::ImportaRed:
        return ImportaRedLinea(orden, carpeta, salida, errores);
    case Accion::ExportaSwmm:
        return ExportaSwmmLinea(orden, carpeta, dialogos, errores);
    case Accion::ImportaSwmm:
        return ImportaSwmmLinea(orden, carpeta, salida, errores);
    // Reached when the caller sends an action that is not an exchange one, which is a mistake in
    // the program and not in the user's order.
    default:
        return SalidaInterna;
    }
}

} // namespace zuv
