/*
 * Handles importing and exporting the pipe network from the main window, including the exchange
 * with SWMM. An import fills a separate project, asks where to store it, writes it there and opens
 * that file, so the project held by the window is not the one being filled. An export gathers its
 * choices first (pending window edits or result state, destination, format options, overwriting),
 * and any cancelled question ends the order before the writer is called. The project's path is not
 * kept here: it is recovered from the window title, which must therefore keep its "ZUV - " prefix.
 */
#include "app/orden_intercambio.h"

#include <QMdiSubWindow>
#include <QRect>
#include <utility>
#include <vector>

#include "app/orden_exportar.h"
#include "app/ordenes_archivo.h"
#include "app/principal.h"
#include "nucleo/base/numeros.h"
#include "nucleo/base/texto.h"
#include "nucleo/catalogo/catalogo.h"
#include "nucleo/intercambio/dxf.h"
#include "nucleo/intercambio/epsg_proyecto.h"
#include "nucleo/intercambio/exporta_red.h"
#include "nucleo/intercambio/gdal.h"
#include "nucleo/intercambio/importa_red.h"
#include "nucleo/intercambio/importa_swmm.h"
#include "nucleo/intercambio/proyecto_importado.h"
#include "nucleo/intercambio/swmm.h"
#include "nucleo/proyecto/dialogos.h"
#include "nucleo/proyecto/ficheros.h"
#include "ventanas/base/ventana_mdi.h"

namespace zuv {

namespace {

constexpr const char* TituloImportar = "Importar red";
constexpr const char* TituloExportar = "Exportar red";
constexpr const char* TituloSwmm = "Exportar a SWMM";

// La ruta del proyecto abierto, según el título; vacía si es nuevo y no se ha guardado.
std::string RutaDelProyecto(const Principal& w) {
    // Searching backwards from position 0 can match only at the start, so this is a "begins with"
    // test. The title "ZUV - /obras/red.zuv" loses its six-character prefix and gives
    // "/obras/red.zuv".
    const std::string& c = w.Caption();
    const std::string prefijo = "ZUV - ";
    if (c.rfind(prefijo, 0) != 0 || c == "ZUV - Nuevo Proyecto") return {};
    return c.substr(prefijo.size());
}

// Un fichero que ya existe sólo se sustituye si se contesta que sí.
bool PuedeEscribir(Dialogos& d, const std::vector<std::string>& ficheros) {
    for (const auto& f : ficheros)
        if (ExisteFichero(f))
            return d.Mensaje("ZUV", "El fichero\r" + f + "\r ya existe.\r¿Desea sobreescribirlo?",
                             Botones::SiNoCancelar, Icono::Ninguno) == Respuesta::Si;
    // Reached when none of the files exists, so nothing is asked in that case.
    return true;
}

// Cuadro de guardar de una exportación: en la carpeta del proyecto, con su nombre sin extensión; un
// proyecto nuevo, sin guardar todavía, en la carpeta de proyectos y sin nombre.
ElegirFichero DialogoExportar(const Principal& w, const char* titulo, const char* extension,
                              FiltroFichero filtro) {
    ElegirFichero e;
    e.titulo = titulo;
    e.carpeta = w.P().DirProyectos;
    const std::string ruta = RutaDelProyecto(w);
    if (!ruta.empty()) {
        // With "/obras/norte/red.v2.zuv" the folder becomes "/obras/norte/", keeping its final
        // slash, and the name "red.v2", because the cut is made at the last dot. The dot is looked
        // for after the folder has been removed, so a dot in a folder name cannot cut the path. A
        // path without a slash keeps the projects folder set above.
        const auto barra = ruta.find_last_of("/\\");
        if (barra != std::string::npos) e.carpeta = ruta.substr(0, barra + 1);
        const std::string fichero = barra == std::string::npos ? ruta : ruta.substr(barra + 1);
        const auto punto = fichero.find_last_of('.');
        e.nombre = punto == std::string::npos ? fichero : fichero.substr(0, punto);
    }
    e.extension = extension;
    e.filtro = std::move(filtro);
    return e;
}

// Lists the files an export to this path involves, so that PuedeEscribir can look for them
// beforehand. Some formats spread the network over separate files for vertices, branches and
// project; then the names from RutasDeRed count, not the path that was chosen. An unrecognised
// extension yields the path itself.
std::vector<std::string> Ficheros(const std::string& ruta) {
    const auto formato = FormatoDeRuta(ruta);
    if (!formato) return {ruta};
    const RutasRed r = RutasDeRed(ruta, *formato);
    if (r.unFichero) return {ruta};
    return {r.vertices, r.ramales, r.proyecto};
}

// Pregunta dónde se guarda el proyecto importado, lo escribe y lo abre.
void GuardaImportado(Principal& w, Proyecto& q) {
    Proyecto& p = w.P();
    Dialogos& d = w.D();
    const auto destino = d.FicheroGuardar(DialogoProyecto(p, false));
    if (!destino || destino->empty()) return;
    // The length test comes first because size() is unsigned: with fewer than four characters the
    // subtraction would wrap round and substr would throw. Upper-casing lets ".zuv" through as
    // well. A wrong extension ends the import without asking again.
    if (destino->size() < 4 || Mayusculas(destino->substr(destino->size() - 4)) != ".ZUV") {
        d.Avisa("ZUV", "La extensión ha de ser ZUV");
        return;
    }
    std::string error;
    if (!GuardaProyectoImportado(q, *destino, error)) {
        d.Avisa("ERROR:", error, Icono::Critico);
        return;
    }
    // Opening comes after a successful write because the window loads the project from the path,
    // not from q.
    AbreProyectoEn(w, *destino);
}

// El fichero del proyecto abierto, si lo tiene: el título es "ZUV - RUTA".
std::string RutaAbierta(const Principal& w) {
    const std::string t = w.Caption(), prefijo = "ZUV - ";
    if (t.rfind(prefijo, 0) != 0) return {};
    const std::string ruta = t.substr(prefijo.size());
    // Unlike RutaDelProyecto, this demands that the file exists, since the coordinate system is
    // remembered beside it.
    return ExisteFichero(ruta) ? ruta : std::string();
}

// Sistema de coordenadas del proyecto (el recordado, de entrada); se recuerda junto al proyecto si
// éste tiene fichero. Nada si se cancela.
std::optional<int> PideEpsg(Principal& w) {
    Dialogos& d = w.D();
    const std::string proyecto = RutaAbierta(w);
    const int recordado = proyecto.empty() ? 0 : EpsgRecordado(proyecto);
    // Repeats until the code is acceptable or the question is cancelled. After a rejected code the
    // box starts again from the remembered value, not from what was typed.
    for (;;) {
        const auto texto = d.PideTexto(TituloExportar,
                                       "Código EPSG del sistema de coordenadas del proyecto (en blanco, "
                                       "coordenadas locales):",
                                       recordado > 0 ? std::to_string(recordado) : std::string());
        if (!texto) return std::nullopt;
        // A negative result is rejected here, 0 is accepted without further checks and stands for
        // local coordinates, and a positive one goes to CompruebaEpsg, whose text, if there is
        // any, becomes the reason shown.
        const int epsg = LeeEpsg(*texto);
        const std::string motivo = epsg < 0   ? "El código EPSG ha de ser un número entero positivo."
                                   : epsg > 0 ? CompruebaEpsg(epsg)
                                              : std::string();
        if (!motivo.empty()) {
            d.Avisa("ZUV", motivo);
            continue;
        }
        std::string error;
        // Written only when the code changes: with 25830 remembered, accepting 25830 writes
        // nothing. Failing to remember it gives a warning but does not stop the export, which
        // still has its code.
        if (!proyecto.empty() && epsg != recordado && !RecuerdaEpsg(proyecto, epsg, error))
            d.Avisa("ZUV", "No se ha podido recordar el sistema de coordenadas: " + error);
        return epsg;
    }
}

// Gives a null rectangle when the window is not a VentanaMdi or has no subwindow;
// TomaCambiosVentanas recognises it with isValid() and leaves the placement alone.
QRect Sitio(const Principal& w, Ventana v) {
    const auto* m = dynamic_cast<const VentanaMdi*>(w.VentanaDe(v));
    return m && m->Subventana() ? m->Subventana()->geometry() : QRect();
}

// Las ventanas de datos con cambios sin aceptar: se pregunta si se exportan con ellos. Sí: los
// guardan en el proyecto y vuelven a abrirse donde estaban; No: se exporta el proyecto como está y
// las ventanas siguen con lo escrito. Sin cambios no se toca ninguna ventana. false si se cancela.
bool TomaCambiosVentanas(Principal& w) {
    if (!HayCambiosVentanas(w.P())) return true;
    const Respuesta r = w.D().Mensaje(TituloExportar,
                                      "¿ Aceptar las modificaciones realizadas en los datos de las ventanas "
                                      "actualmente abiertas y exportarlas ?",
                                      Botones::SiNoCancelar, Icono::Pregunta);
    if (r == Respuesta::Cancelar) return false;
    if (r == Respuesta::No) return true;
    // Windows and positions are noted before closing, because afterwards there is no subwindow
    // left to ask for its geometry.
    std::vector<std::pair<Ventana, QRect>> abiertas;
    for (Ventana v : {Ventana::Definicion, Ventana::Paleta, Ventana::Criterios, Ventana::ValoresDefecto,
                      Ventana::Generales})
        if (w.Abierta(v)) abiertas.emplace_back(v, Sitio(w, v));
    w.CierraVentanasDatosAceptando();
    // Una ventana que no ha podido guardar sigue abierta con lo suyo.
    if (HayCambiosVentanas(w.P())) return false;
    for (const auto& [v, sitio] : abiertas) {
        // A window still open was not closed by the step above, so it needs neither reopening nor
        // moving.
        if (w.Abierta(v)) continue;
        w.AbreVentana(v);
        if (auto* m = dynamic_cast<VentanaMdi*>(w.VentanaDe(v)); m && m->Subventana() && sitio.isValid())
            m->Subventana()->setGeometry(sitio);
    }
    return true;
}

} // namespace

void ImportarRed(Principal& w) {
    if (w.HayProyecto()) return;
    Proyecto& p = w.P();
    Dialogos& d = w.D();
    ElegirFichero e;
    e.titulo = TituloImportar;
    e.carpeta = p.DirProyectos;
    e.extension = "gpkg";
    e.filtro = {"Redes (*.gpkg *.geojson *.csv *.shp *.inp)", "*.gpkg *.geojson *.csv *.shp *.inp"};
    e.debeExistir = true;
    const auto ruta = d.FicheroAbrir(e);
    if (!ruta || ruta->empty()) return;
    // The import works on its own project, prepared with the same application folder and the usual
    // new-project values. A failure or a cancellation simply discards it.
    Proyecto q;
    FijaDirAplicacion(q, p.DirAplicacion);
    NuevoProyectoUsual(q);
    ErrorImportacion fallo;
    if (ruta->size() > 4 && Mayusculas(ruta->substr(ruta->size() - 4)) == ".INP") {
        std::vector<std::string> avisos;
        bool hecho = false;
        // Reading a SWMM file needs the section catalogue. If it cannot be opened, the exception
        // leaves hecho as false and its text becomes the reason, so both kinds of failure end in
        // the same message.
        try {
            auto catalogo = AbreCatalogo(p.RutaCatalogo);
            hecho = ImportaSwmm(*ruta, *catalogo, q, avisos, fallo);
        } catch (const ErrorBaseDatos& ex) {
            fallo.motivo = ex.what();
        }
        if (!hecho) {
            d.Pitido();
            d.Avisa("ERROR:", "No se ha podido importar la red.\r" + fallo.Texto(), Icono::Critico);
            return;
        }
        std::string texto;
        for (const auto& a : avisos)
            texto += (texto.empty() ? "" : "\r") + a;
        if (!texto.empty()) d.Avisa(TituloImportar, texto);
        GuardaImportado(w, q);
        return;
    }
    const auto tolerancia = d.PideTexto(
        TituloImportar,
        "Distancia máxima entre el extremo de una línea y su vértice (en las unidades del plano):", "0");
    if (!tolerancia) return;
    // Text that is not a complete number gives no value and is rejected together with negatives; 0
    // is valid.
    const auto t = LeeNumeroCompleto(*tolerancia);
    if (!t || *t < 0) {
        d.Avisa("ZUV", "La tolerancia ha de ser un número mayor o igual que 0.");
        return;
    }

    // Con tolerancia 0 cualquier redondeo contaría como un vértice movido: no se pregunta.
    const bool deLinea =
        *t > 0 && d.Mensaje(TituloImportar,
                            "¿Toma cada ramal la longitud de su línea cuando difiere de la guardada en "
                            "más de esa distancia (un vértice movido)?",
                            Botones::SiNo, Icono::Pregunta) == Respuesta::Si;
    // Se lee entero antes de preguntar dónde se guarda: un fichero malo no deja nada escrito.
    std::vector<std::string> avisos;
    if (!ImportaRed(*ruta, OpcionesImportacion{*t, deLinea}, q, avisos, fallo)) {
        d.Pitido();
        d.Avisa("ERROR:", "No se ha podido importar la red.\r" + fallo.Texto(), Icono::Critico);
        return;
    }
    std::string texto;
    for (const auto& a : avisos)
        texto += (texto.empty() ? "" : "\r") + a;
    if (!texto.empty()) d.Avisa(TituloImportar, texto);
    GuardaImportado(w, q);
}

// Order matters: pending window edits are settled first so that the export sees them, and the
// overwrite question waits until the format is known, since that decides which files are involved.
void ExportarRed(Principal& w) {
    if (!w.HayProyecto()) return;
    Proyecto& p = w.P();
    Dialogos& d = w.D();
    if (!TomaCambiosVentanas(w)) return;
    const auto ruta = d.FicheroGuardar(DialogoExportar(
        w, TituloExportar, "gpkg",
        {"Redes (*.gpkg *.geojson *.csv *.shp *.dxf)", "*.gpkg *.geojson *.csv *.shp *.dxf"}));
    if (!ruta || ruta->empty()) return;
    const auto formato = FormatoDeRuta(*ruta);
    if (!formato) {
        d.Avisa("ZUV", "La extensión ha de ser gpkg, geojson, csv, shp o dxf");
        return;
    }
    OpcionesExportacion o;
    o.separadorDecimal = SeparadorDecimal == "," ? ',' : '.';
    if (*formato == FormatoRed::DXF) {
        std::vector<std::string> etiquetas(EtiquetasDxf.begin(), EtiquetasDxf.end());
        // Changes only the text shown for the first entry. The choice is looked up by index in
        // EtiquetasDxf, so both lists must keep the same order and "Ninguna" never reaches the
        // exporter.
        etiquetas[0] = "Ninguna";
        const auto k = d.EligeElemento(TituloExportar, "Etiqueta de los ramales en el plano:", etiquetas, 0);
        if (!k) return;
        o.etiqueta = EtiquetasDxf[*k];
    }
    // Only these two formats ask for a coordinate system; the others leave o.epsg at its default.
    if (*formato == FormatoRed::GeoPackage || *formato == FormatoRed::GeoJSON) {
        const auto epsg = PideEpsg(w);
        if (!epsg) return;
        o.epsg = *epsg;
    }
    if (!PuedeEscribir(d, Ficheros(*ruta))) return;
    std::vector<std::string> escritos;
    std::string error;
    if (!ExportaRed(p, *ruta, o, escritos, error)) {
        d.Pitido();
        d.Avisa("ERROR:", error, Icono::Critico);
        return;
    }
    std::string texto = escritos.size() == 1 ? "La red ha quedado exportada en el fichero: " + escritos[0]
                                             : "La red ha quedado exportada en los ficheros:";
    if (escritos.size() > 1)
        for (const auto& f : escritos)
            texto += "\r" + f;
    // Explains why the exported files carry no results when they no longer match the data. DXF is
    // left out of this notice.
    if (*formato != FormatoRed::DXF && p.hKalTot && !ExportaResultados(p))
        texto += "\rSin resultados: no corresponden a los datos actuales.";
    d.Avisa("OBSERVACION:", texto);
}

void ExportarSwmm(Principal& w) {
    if (!w.HayProyecto()) return;
    Proyecto& p = w.P();
    Dialogos& d = w.D();
    // Como "Exportar resultados": primero, cómo están los resultados respecto a los datos.
    w.menCambioEnDatos();
    // Checked before choosing a file, because this export needs results that match the data,
    // whereas ExportarRed can go on without them.
    if (!ExportaResultados(p)) {
        d.Pitido();
        d.Avisa("ZUV", "Para exportar a SWMM hace falta un cálculo completo que corresponda a los datos.\r"
                       "Efectuar el cálculo.");
        return;
    }
    const auto ruta = d.FicheroGuardar(
        DialogoExportar(w, TituloSwmm, "inp", {"Fichero de entrada de SWMM (*.inp)", "*.inp"}));
    if (!ruta || ruta->empty()) return;
    if (!PuedeEscribir(d, {*ruta})) return;
    std::string error;
    // Starts as a failure so that an exception from the catalogue, which skips the assignment
    // below, is still reported as an error instead of a finished export.
    FalloSwmm fallo = FalloSwmm::Datos;
    try {
        auto catalogo = AbreCatalogo(p.RutaCatalogo);
        fallo = ExportaSwmm(p, *catalogo, p.FicheroHidrogramas, *ruta, error);
    } catch (const ErrorBaseDatos& ex) {
        error = ex.what();
    }
    if (fallo != FalloSwmm::Ninguno) {
        d.Pitido();
        d.Avisa("ERROR:", error, Icono::Critico);
        return;
    }
    d.Avisa("OBSERVACION:", "La red ha quedado exportada para SWMM 5 en el fichero: " + *ruta);
}

} // namespace zuv
