#include "app/ordenes_archivo.h"

#include <QAction>
#include <QMdiArea>
#include <QString>

#include "app/principal.h"
#include "nucleo/proyecto/archivo.h"
#include "nucleo/proyecto/proyecto.h"

namespace zuv {

namespace {

constexpr const char* TituloNuevo = "ZUV - Nuevo Proyecto";
constexpr const char* PreguntaGuardar = "¿Guardar todas las modificaciones?";

// Nombre del fichero sin su carpeta.
std::string TituloFichero(const std::string& ruta) {
    const auto barra = ruta.find_last_of("/\\");
    return barra == std::string::npos ? ruta : ruta.substr(barra + 1);
}

// Las tres últimas letras en mayúsculas (letras, no bytes).
std::string Extension3(const std::string& nombre) {
    return QString::fromStdString(nombre).right(3).toUpper().toStdString();
}

// Respuesta "No" a la pregunta de guardar al salir: se olvidan los cambios.
void OlvidaCambios(Proyecto& p) {
    p.camGen = p.camRed = p.camCri = p.camDfto = p.camDatProy = Falso;
    p.wSave = Verdadero;
}

bool HayQueGuardarAlSalir(const Principal& w) {
    const Proyecto& p = w.P();
    // Sin proyecto abierto no hay nada que guardar (lo que quede en memoria no se puede alcanzar).
    return w.HayProyecto() && (!p.wSave || p.camDatProy || HayCambiosVentanas(p));
}

bool GuardaEn(Principal& w, const std::string& ruta) {
    Proyecto& p = w.P();
    const bool ok = GuardarProyecto(p, ruta, w.D());
    p.wSave = Bandera(ok);
    if (ok) w.FijaCaption("ZUV - " + ruta);
    return ok;
}

} // namespace

ElegirFichero DialogoProyecto(const Proyecto& p, bool abrir) {
    ElegirFichero e;
    e.titulo = abrir ? "Abrir Proyecto" : "Guardar Proyecto como...";
    e.carpeta = p.DirProyectos;
    e.nombre = "";
    e.extension = "ZUV";
    e.filtro = {"Archivos de Proyecto (*.ZUV)", "*.ZUV"};
    e.debeExistir = abrir;
    e.preguntaSobrescribir = false;
    return e;
}

void ArchivoNuevo(Principal& w) {
    Proyecto& p = w.P();
    // 1-2. La plantilla, o los datos usuales si no se puede leer.
    p.wSave = Bandera(AbrirProyecto(p, p.DirProyectos + "Tipo.zuv", w.D()));
    const bool usuales = !p.wSave;
    if (usuales) {
        NuevoProyectoUsual(p);
        w.D().Avisa("ERROR",
                    "No han podido leerse los archivos de datos del proyecto TIPO.\r"
                    "Se genera un proyecto nuevo con los datos usuales. Revise todos los valores en las "
                    "ventanas de datos.");
    }
    // 3. Título y menús.
    w.FijaCaption(TituloNuevo);
    w.MuestraMenusProyecto(true, false);
    for (QAction* a : {w.Mnu_Dat_Red, w.Mnu_Dat_Defe, w.Mnu_Dat_Comp, w.Mnu_Dat_Gene})
        a->setChecked(false);
    // 4-5. Ventanas de datos.
    if (usuales) w.AbreVentana(Ventana::ValoresDefecto);
    w.AbreVentanasRamales();
    w.AbreVentana(Ventana::Criterios);
    w.AbreVentana(Ventana::Generales);
    if (VentanaHija* rejilla = w.VentanaDe(Ventana::Definicion)) rejilla->Refresca();
    // 6. Un proyecto nuevo no está guardado ni calculado.
    p.wSave = p.hKal = p.hKalTot = p.wKalOK = Falso;
    w.ActualizaMenuResultados();
    w.Cascada();
}

void ArchivoAbrir(Principal& w) {
    Proyecto& p = w.P();
    const auto ruta = w.D().FicheroAbrir(DialogoProyecto(p, true));
    if (!ruta || ruta->empty() || TituloFichero(*ruta).empty()) return;
    AbreProyectoEn(w, *ruta);
}

bool AbreProyectoEn(Principal& w, const std::string& ruta) {
    Proyecto& p = w.P();
    p.wSave = Bandera(AbrirProyecto(p, ruta, w.D()));
    if (!p.wSave) return false;
    w.FijaCaption("ZUV - " + ruta);
    w.MuestraMenusProyecto(true, true);
    w.ActualizaMenuResultados();
    w.AbreVentana(Ventana::Generales);
    w.AbreVentanasRamales();
    w.Cascada();
    return true;
}

void ArchivoGuardar(Principal& w) {
    if (!w.HayProyecto()) return;
    w.CierraVentanasResultados();
    w.CierraVentanasDatosAceptando();
    std::string ruta;
    if (w.Caption() == TituloNuevo) {
        const auto elegida = w.D().FicheroGuardar(DialogoProyecto(w.P(), false));
        if (!elegida || elegida->empty()) return;
        ruta = *elegida;
    } else {
        ruta = w.Caption().substr(6);
    }
    GuardaEn(w, ruta);
}

void ArchivoGuardarComo(Principal& w) {
    if (!w.HayProyecto()) return;
    const auto elegida = w.D().FicheroGuardar(DialogoProyecto(w.P(), false));
    if (!elegida || elegida->empty()) return;
    if (Extension3(*elegida) != "ZUV") {
        w.D().Avisa("ZUV", "La extensión ha de ser ZUV");
        return;
    }
    GuardaEn(w, *elegida);
}

void ArchivoCerrar(Principal& w) {
    Proyecto& p = w.P();
    if (!p.wSave || HayCambiosVentanas(p)) {
        const Respuesta r =
            w.D().Mensaje("CERRAR:", PreguntaGuardar, Botones::SiNoCancelar, Icono::Exclamacion);
        if (r == Respuesta::Cancelar) return;
        if (r == Respuesta::Si) {
            ArchivoGuardar(w);
            // Si no se ha podido guardar, el proyecto sigue abierto: cerrarlo perdería los cambios.
            if (!p.wSave) return;
        }
    }
    w.FijaCaption("ZUV");
    w.MuestraMenusProyecto(false, false);
    // Todas las que muestran el proyecto se van con él: una vista de resultados abierta enseñaría
    // los ramales del proyecto cerrado en el siguiente.
    for (Ventana v : {Ventana::Generales, Ventana::Criterios, Ventana::Definicion, Ventana::Paleta,
                      Ventana::ValoresDefecto, Ventana::Memoria, Ventana::Avisos, Ventana::Result,
                      Ventana::Tabla, Ventana::Grafico, Ventana::Hidrogramas, Ventana::Perfil})
        w.CierraVentana(v);
    BorraFicherosTrabajo(p);
    if (VentanaHija* paleta = w.VentanaDe(Ventana::Paleta)) paleta->AlCerrarProyecto();
}

void ArchivoSalir(Principal& w) {
    if (HayQueGuardarAlSalir(w)) {
        const Respuesta r =
            w.D().Mensaje("SALIR:", PreguntaGuardar, Botones::SiNoCancelar, Icono::Exclamacion);
        if (r == Respuesta::Cancelar) return;
        if (r == Respuesta::Si)
            ArchivoGuardar(w);
        else
            OlvidaCambios(w.P());
    }
    // El cierre de la ventana cierra los resultados y borra las copias de trabajo; si el guardado
    // ha fallado, vuelve a preguntar.
    w.close();
}

bool PuedeCerrarPrincipal(Principal& w) {
    if (HayQueGuardarAlSalir(w)) {
        const Respuesta r = w.D().Mensaje("SALIR:", "¿Guardar todas las modificaciones antes de salir?",
                                          Botones::SiNoCancelar, Icono::Exclamacion);
        if (r == Respuesta::Cancelar) return false;
        if (r == Respuesta::Si) {
            ArchivoGuardar(w);
            // Un guardado fallido no cierra el programa: se perderían los datos.
            if (!w.P().wSave) return false;
        } else {
            OlvidaCambios(w.P());
        }
    }
    w.CierraVentanasResultados();
    BorraFicherosTrabajo(w.P());
    return true;
}

} // namespace zuv
