/*
 * Builds the main window around an MDI area and ties three things together: the child windows,
 * their menu entries and the state flags of the one project held in proyecto_. The child windows
 * sit in ventanas_, indexed by the Ventana value, and report opening and closing through
 * CambiaEstado, which ends in Marca and keeps the menu in step. Menu orders open, raise or close
 * windows by that index, while the calculation flags decide which result views can be reached.
 * Construction has a fixed order: menus first, then window registration, then Arranca. Closing
 * passes through closeEvent, which can refuse while a calculation runs or data stay unsaved.
 */
#include "app/principal.h"

#include <QAction>
#include <QApplication>
#include <QCloseEvent>
#include <QGuiApplication>
#include <QLocale>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QMenu>
#include <QMenuBar>
#include <QMouseEvent>
#include <QPrinter>
#include <QScreen>
#include <QStyle>
#include <algorithm>

#include "app/ordenes_archivo.h"
#include "nucleo/base/numeros.h"
#include "nucleo/base/texto.h"
#include "nucleo/proyecto/dialogos.h"
#include "nucleo/proyecto/ficheros.h"
#include "nucleo/resultados/registro_dimensionado.h"
#include "ventanas/base/ayuda.h"
#include "ventanas/base/twips.h"
#include "ventanas/base/ventana_mdi.h"
#include "ventanas/base/visor_texto.h"
#include "ventanas/catalogo/brow.h"
#include "ventanas/colector/dimcole.h"
#include "ventanas/datos/criterios.h"
#include "ventanas/datos/generales.h"
#include "ventanas/datos/valores_defecto.h"
#include "ventanas/resultados/acerca.h"
#include "ventanas/resultados/grafico.h"
#include "ventanas/resultados/hidrogramas.h"
#include "ventanas/resultados/perfil_longitudinal.h"
#include "ventanas/resultados/presenta.h"
#include "ventanas/resultados/tabla.h"
#include "ventanas/topologia/definicion.h"
#include "ventanas/topologia/paleta.h"

namespace zuv {

// Formats 1.2 with the default locale and takes the second character: "1,2" gives "," and "1.2"
// gives ".". A text shorter than two characters falls back to the point.
std::string LeeSeparadorDecimalRegional() {
    const QString texto = QLocale().toString(1.2f, 'g');
    if (texto.size() < 2) return ".";
    return QString(texto.at(1)).toStdString();
}

namespace {

std::size_t Indice(Ventana v) {
    return static_cast<std::size_t>(v);
}

const char* SiNo(std::int16_t bandera) {
    return bandera ? "si" : "no";
}

} // namespace

// The order of the calls matters. Arranca unchecks menu actions, so they must exist by then, and
// the registered windows report to Marca, which uses the same actions. The printer is created in
// the initialiser list because the registration functions dereference it to hand it to several
// windows.
Principal::Principal(Dialogos& dialogos, const std::string& dirAplicacion, bool presentacion, QWidget* padre)
    : QMainWindow(padre), dialogos_(dialogos), impresora_(std::make_unique<QPrinter>()) {
    setObjectName(QStringLiteral("Principal"));
    area_ = new QMdiArea(this);
    area_->setObjectName(QStringLiteral("Area"));
    area_->setAccessibleName(QStringLiteral("Área de trabajo"));
    area_->setBackground(QGuiApplication::palette().brush(QPalette::Dark));
    // Al cerrar la ventana activa pasa a serlo la que se usó justo antes, no la primera abierta.
    area_->setActivationOrder(QMdiArea::ActivationHistoryOrder);
    // Resizes and double clicks of the background arrive at the viewport and not at this window,
    // so eventFilter can see them only through this filter.
    area_->viewport()->installEventFilter(this);
    setCentralWidget(area_);
    FijaCaption("ZUV");

    // Gives the usable screen size in twips, 1440 to the inch, so that CompruebaPantalla compares
    // a size independent of the dot density: 800 pixels at 96 dots per inch are 800 * 1440 / 96 =
    // 12000. With no screen the size is 0 by 0. Being a replaceable function, it can be given
    // another value later.
    Sistema = [this] {
        const QScreen* pantalla = screen() ? screen() : QGuiApplication::primaryScreen();
        if (!pantalla) return QSizeF(0, 0);
        const QSize px = pantalla->availableGeometry().size();
        const double ppp = pantalla->logicalDotsPerInch();
        return QSizeF(PixelesATwips(px.width(), ppp), PixelesATwips(px.height(), ppp));
    };

    CreaMenus();
    ConectaMenus();
    CreaEscritorio();
    RegistraVentanasTexto();
    RegistraVentanasDatos();
    Arranca(presentacion, dirAplicacion);
}

// Unhooks the windows before the members are destroyed. Otherwise a window that reported its
// closing during destruction would call Marca on a main window already half gone.
Principal::~Principal() {
    for (auto& v : ventanas_) {
        if (v) v->CambiaEstado = nullptr;
    }
}

// The caption is also where the path of the open project is kept: ArchivoGuardar compares it with
// the new-project title and otherwise takes the path back with substr(6), the length of "ZUV - ".
// Changing that prefix means changing both places. A caption with a path is noted as recent; the
// bare "ZUV" and the new-project title are not.
void Principal::FijaCaption(const std::string& caption) {
    caption_ = caption;
    if (caption.rfind("ZUV - ", 0) == 0 && caption != "ZUV - Nuevo Proyecto")
        AnotaReciente(caption.substr(6));
    setWindowTitle(QString::fromStdString(caption));
    setAccessibleName(QString::fromStdString(caption));
}

// Runs inside the constructor, so the modal presentation holds up the rest of the start until it
// ends. The folders come before the help file because its path is built on DirAplicacion, which
// must already end in a separator for the plain concatenation to work.
void Principal::Arranca(bool presentacion, const std::string& dirAplicacion) {
    // 1. Entradas de ventana sin marcar.
    for (QAction* a : {Mnu_Dat_Comp, Mnu_Dat_Defe, Mnu_Dat_Gene, Mnu_Dat_Gra, Mnu_Dat_Red, Mnu_Res_Gra,
                       Mnu_Res_Men, Mnu_Res_Res, Mnu_Res_Tab, Mnu_Res_Hid, Mnu_Res_Per})
        a->setChecked(false);
    // 2. Presentación, modal; se cierra sola.
    if (presentacion) {
        presenta p(this);
        p.exec();
    }
    // 3. Carpetas y rutas. Con otra ventana (u otro zuv-calculo) en la misma carpeta del programa,
    // las copias de trabajo van a una carpeta propia: ninguna escribe las de la otra.
    FijaDirAplicacion(proyecto_, dirAplicacion);
    trabajo_ = std::make_unique<CarpetaTrabajo>(dirAplicacion);
    // An empty Ruta means that no working folder was obtained. The reason is shown and the start
    // goes on with whatever paths FijaDirAplicacion left in the project.
    if (!trabajo_->Ruta().empty())
        FijaDirTrabajo(proyecto_, trabajo_->Ruta());
    else
        dialogos_.Mensaje("ERROR:", trabajo_->Error(), Botones::Aceptar, Icono::Critico);
    // 4. Fichero de ayuda, si está.
    const std::string ayuda = proyecto_.DirAplicacion + "AyudaZUV.html";
    // An empty string records that the help file is absent; Ayuda tests it to show a notice
    // instead of opening a window.
    FicheroAyuda = ExisteFichero(ayuda) ? ayuda : std::string();
    // 5. Separador decimal, variante del catálogo, edición, nada por guardar.
    SeparadorDecimal = LeeSeparadorDecimalRegional();
    proyecto_.Reducida = 0;
    proyecto_.Edicion = TextoFijo("MOLK", 7);
    // Starts as saved, since nothing has been edited yet; the orders that open, create or save a
    // project change this flag afterwards.
    proyecto_.wSave = Verdadero;
}

void Principal::RegistraVentanasTexto() {
    const Qt::WindowFlags sinCaja = Qt::SubWindow | Qt::CustomizeWindowHint | Qt::WindowTitleHint;
    const Qt::WindowFlags sinMinMax = Qt::SubWindow | Qt::CustomizeWindowHint | Qt::WindowTitleHint |
                                      Qt::WindowSystemMenuHint | Qt::WindowCloseButtonHint;

    // The file is passed as a pointer to member and not as a string, because registration happens
    // before Arranca sets the folders. The path is read from proyecto_ when the factory runs, so
    // it is the one in force at that moment.
    auto visor = [this, sinCaja](const char* nombre, const char* titulo, std::string Proyecto::*fichero) {
        auto v = std::make_unique<VentanaMdi>(
            area_,
            [this, nombre, titulo, fichero] {
                return new VisorTexto(QString::fromLatin1(nombre), QString::fromUtf8(titulo),
                                      proyecto_.*fichero, dialogos_, *impresora_);
            },
            sinCaja);
        v->AlAbrir = [this](QMdiSubWindow* s) { s->setGeometry(area_->viewport()->rect()); };
        return v;
    };
    PonVentana(Ventana::Memoria, visor("Memoria", "Mensajes", &Proyecto::FicheroMensajes));
    PonVentana(Ventana::Result, visor("Result", "INFORME DE RESULTADOS", &Proyecto::FicheroResultados));

    auto avisos = std::make_unique<VentanaMdi>(
        area_,
        [this] {
            // The factory gives the new window a callback to interrupt the work and then tells
            // avisador_ which window is the current one. Both steps belong together: without the
            // second, avisador_ would not know of a window created later.
            auto* a = new Avisos([this] { avisador_.Interrumpe(); });
            avisador_.FijaVentana(a);
            return a;
        },
        sinMinMax);
    avisos->AlAbrir = [this](QMdiSubWindow* s) { s->setGeometry(area_->viewport()->rect()); };
    PonVentana(Ventana::Avisos, std::move(avisos));
}

void Principal::RegistraVentanasDatos() {
    PonVentana(Ventana::Definicion,
               std::make_unique<VentanaDefinicion>(
                   area_, proyecto_, dialogos_, [this] { CierraVentana(Ventana::Paleta); },
                   [this] { ActualizaMenuResultados(); }));
    PonVentana(Ventana::Generales, VentanaGenerales(area_, proyecto_, dialogos_));
    PonVentana(Ventana::Criterios, VentanaCriterios(area_, proyecto_, dialogos_));
    PonVentana(Ventana::ValoresDefecto, VentanaValoresDefecto(area_, proyecto_, dialogos_));
    PonVentana(Ventana::Tabla, VentanaTabla(area_, proyecto_, dialogos_));
    PonVentana(Ventana::DimCole, VentanaDimCole(area_, proyecto_, dialogos_, *impresora_));
    PonVentana(Ventana::Brow, VentanaBrow(area_, proyecto_, dialogos_, *impresora_));
    // El editor gráfico edita las tablas de la rejilla abierta, con su misma pila de deshacer.
    PonVentana(Ventana::Paleta, std::make_unique<VentanaPaleta>(
                                    area_,
                                    [this]() -> EdicionRed* {
                                        // The grid is looked up on each call instead of being
                                        // kept, so the plan never holds tables of a grid that has
                                        // been closed or replaced. Null means there is no open
                                        // grid to edit, and the receiver must allow for it.
                                        auto* rejilla =
                                            dynamic_cast<VentanaDefinicion*>(VentanaDe(Ventana::Definicion));
                                        return rejilla && rejilla->Abierta() ? &rejilla->Edicion() : nullptr;
                                    },
                                    *impresora_));
    PonVentana(Ventana::Grafico,
               VentanaGrafico(
                   area_, proyecto_, dialogos_, *impresora_, [this](std::int16_t r) { AbreHidrogramasEn(r); },
                   [this](std::int16_t r) { AbrePerfilEn(r); }));
    // The register is fetched through a function because FijaExplicacion replaces it during the
    // session; a pointer copied here would still be the initial one. The result is null while
    // explicacion_ is empty.
    PonVentana(Ventana::Hidrogramas, std::make_unique<VentanaHidrogramas>(
                                         area_, proyecto_, dialogos_, [this] { return explicacion_.get(); }));
    PonVentana(Ventana::Perfil, std::make_unique<VentanaPerfil>(area_, proyecto_, dialogos_, *impresora_));
}

// --- Ventanas hijas ---

void Principal::PonVentana(Ventana v, std::unique_ptr<VentanaHija> ventana) {
    // Replacing a window closes the old one while its callback is still connected, so a change it
    // reports still reaches Marca. The callback is removed before the assignment destroys the old
    // object, and the new one is connected after that. Passing null leaves the place empty, which
    // VentanaDe returns as null.
    auto& sitio = ventanas_[Indice(v)];
    if (sitio) {
        if (sitio->Abierta()) sitio->Cierra();
        sitio->CambiaEstado = nullptr;
    }
    sitio = std::move(ventana);
    if (sitio) sitio->CambiaEstado = [this, v](bool abierta) { Marca(v, abierta); };
}

VentanaHija* Principal::VentanaDe(Ventana v) const {
    return ventanas_[Indice(v)].get();
}

// Maps a window to its checkable menu entry. The catalogue, DimCole and the notices have none and
// give null, so callers must test the result. With no default branch, the compiler can warn when a
// new Ventana value is not handled here.
QAction* Principal::EntradaDe(Ventana v) const {
    switch (v) {
    case Ventana::Generales:
        return Mnu_Dat_Gene;
    case Ventana::Definicion:
        return Mnu_Dat_Red;
    case Ventana::Paleta:
        return Mnu_Dat_Gra;
    case Ventana::Criterios:
        return Mnu_Dat_Comp;
    case Ventana::ValoresDefecto:
        return Mnu_Dat_Defe;
    case Ventana::Memoria:
        return Mnu_Res_Men;
    case Ventana::Result:
        return Mnu_Res_Res;
    case Ventana::Tabla:
        return Mnu_Res_Tab;
    case Ventana::Grafico:
        return Mnu_Res_Gra;
    case Ventana::Hidrogramas:
        return Mnu_Res_Hid;
    case Ventana::Perfil:
        return Mnu_Res_Per;
    case Ventana::Brow:
    case Ventana::DimCole:
    case Ventana::Avisos:
        break;
    }
    return nullptr;
}

void Principal::Marca(Ventana v, bool marcada) {
    // El catálogo no lleva marca: su entrada queda desactivada mientras el explorador está abierto.
    if (v == Ventana::Brow) Mnu_Catalogo->setEnabled(!marcada);
    if (QAction* a = EntradaDe(v)) a->setChecked(marcada);
}

// A registered window answers for itself. Without one, the check mark of its entry stands in for
// the state, and a window with neither counts as closed.
bool Principal::Abierta(Ventana v) const {
    if (const VentanaHija* w = VentanaDe(v)) return w->Abierta();
    const QAction* a = EntradaDe(v);
    return a && a->isChecked();
}

void Principal::AbreVentana(Ventana v) {
    // Marked before opening, so that a Ventana with a menu entry but no registered object is still
    // taken as open by Abierta.
    Marca(v, true);
    if (VentanaHija* w = VentanaDe(v)) w->Abre();
}

void Principal::CierraVentana(Ventana v) {
    VentanaHija* w = VentanaDe(v);
    if (w && w->Abierta()) w->Cierra();
    // Una ventana que no ha podido cerrarse (sus datos no han podido guardarse) sigue marcada.
    Marca(v, w && w->Abierta());
}

// The grid goes first because the plan edits the tables of the open grid and would get a null
// pointer if there were none.
void Principal::AbreVentanasRamales() {
    AbreVentana(Ventana::Definicion);
    AbreVentana(Ventana::Paleta);
    // Donde se escribe es la rejilla: delante del plano si éste ha tenido que ocupar toda el área.
    if (VentanaHija* rejilla = VentanaDe(Ventana::Definicion); rejilla && rejilla->Abierta()) rejilla->Abre();
}

// The pattern shared by the menu orders below: an unchecked entry opens the window; a checked one
// first tries TraeDelante, and the window is closed only when that returns false.
void Principal::EntradaDatosGenerales() {
    if (Mnu_Dat_Gene->isChecked()) {
        if (!TraeDelante(Ventana::Generales)) CierraVentana(Ventana::Generales);
    } else {
        AbreVentana(Ventana::Generales);
    }
}

void Principal::EntradaRamales() {
    if (Mnu_Dat_Red->isChecked()) {
        if (TraeDelante(Ventana::Definicion)) return;
        // Grid and plan close together, as the plan has no tables to work on once the grid is
        // gone.
        CierraVentana(Ventana::Definicion);
        CierraVentana(Ventana::Paleta);
    } else {
        AbreVentanasRamales();
    }
}

void Principal::EntradaEsquema() {
    if (Mnu_Dat_Gra->isChecked()) {
        if (!TraeDelante(Ventana::Paleta)) CierraVentana(Ventana::Paleta);
    } else {
        // Asking for the plan opens the grid as well, because the plan depends on it. Closing the
        // plan from this entry leaves the grid open.
        AbreVentanasRamales();
        // Se ha pedido el plano: delante queda él.
        if (VentanaHija* plano = VentanaDe(Ventana::Paleta); plano && plano->Abierta()) plano->Abre();
    }
}

void Principal::EntradaCriterios() {
    if (Mnu_Dat_Comp->isChecked()) {
        if (!TraeDelante(Ventana::Criterios)) CierraVentana(Ventana::Criterios);
    } else {
        AbreVentana(Ventana::Criterios);
    }
}

void Principal::EntradaValoresDefecto() {
    if (Mnu_Dat_Defe->isChecked()) {
        if (!TraeDelante(Ventana::ValoresDefecto)) CierraVentana(Ventana::ValoresDefecto);
    } else {
        AbreVentana(Ventana::ValoresDefecto);
    }
}

void Principal::EntradaMensajes() {
    if (Mnu_Res_Men->isChecked()) {
        if (!TraeDelante(Ventana::Memoria)) CierraVentana(Ventana::Memoria);
    } else {
        AbreVentana(Ventana::Memoria);
    }
}

void Principal::EntradaResultados() {
    if (Mnu_Res_Res->isChecked()) {
        if (!TraeDelante(Ventana::Result)) CierraVentana(Ventana::Result);
    } else {
        // The notice about outdated results comes before the window opens, so the user has read it
        // when the figures appear. It does not prevent the opening.
        menCambioEnDatos();
        AbreVentana(Ventana::Result);
    }
}

void Principal::EntradaTabla() {
    // The mark is read before CompruebaPantalla, which may show a message, so the choice between
    // opening and closing rests on the state at the moment of the order.
    const bool marcada = Mnu_Res_Tab->isChecked();
    CompruebaPantalla();
    if (marcada) {
        if (!TraeDelante(Ventana::Tabla)) CierraVentana(Ventana::Tabla);
    } else {
        menCambioEnDatos();
        AbreVentana(Ventana::Tabla);
    }
    // The export entry is made visible whichever branch was taken, even when the table has just
    // been closed. Whether it is enabled is decided in ActualizaMenuResultados.
    Mnu_Res_Exp->setVisible(true);
}

void Principal::EntradaGraficos() {
    if (Mnu_Res_Gra->isChecked()) {
        if (!TraeDelante(Ventana::Grafico)) CierraVentana(Ventana::Grafico);
    } else {
        menCambioEnDatos();
        AbreVentana(Ventana::Grafico);
    }
}

void Principal::EntradaHidrogramas() {
    if (Mnu_Res_Hid->isChecked()) {
        if (!TraeDelante(Ventana::Hidrogramas)) CierraVentana(Ventana::Hidrogramas);
    } else {
        menCambioEnDatos();
        AbreVentana(Ventana::Hidrogramas);
    }
}

void Principal::EntradaPerfil() {
    if (Mnu_Res_Per->isChecked()) {
        if (!TraeDelante(Ventana::Perfil)) CierraVentana(Ventana::Perfil);
    } else {
        menCambioEnDatos();
        AbreVentana(Ventana::Perfil);
    }
}

// Reached from the graph window with a branch number. If the registered window is of another
// class, it is opened the ordinary way and the branch is not passed on.
void Principal::AbreHidrogramasEn(std::int16_t ramal) {
    Marca(Ventana::Hidrogramas, true);
    if (auto* v = dynamic_cast<VentanaHidrogramas*>(VentanaDe(Ventana::Hidrogramas)))
        v->AbreEnRamal(ramal);
    else
        AbreVentana(Ventana::Hidrogramas);
}

void Principal::AbrePerfilEn(std::int16_t ramal) {
    Marca(Ventana::Perfil, true);
    if (auto* v = dynamic_cast<VentanaPerfil*>(VentanaDe(Ventana::Perfil)))
        v->AbreEnRamal(ramal);
    else
        AbreVentana(Ventana::Perfil);
}

void Principal::FijaExplicacion(std::unique_ptr<RegistroDimensionado> registro) {
    // Las vistas que lo leen no pueden seguir abiertas con el anterior.
    CierraVentana(Ventana::Hidrogramas);
    // The assignment destroys the previous register, so any pointer obtained earlier through the
    // function given to the hydrograph window stops being valid here. A null argument simply
    // leaves no register.
    explicacion_ = std::move(registro);
}

// Each acp flag is raised just before its window closes, so that code run by the closing already
// finds it set; raising it afterwards would be too late. ArchivoGuardar calls this before writing
// the project. A window that cannot close stays open and marked, and the sequence goes on with the
// next.
void Principal::CierraVentanasDatosAceptando() {
    proyecto_.acpRed = Verdadero;
    if (Abierta(Ventana::Definicion)) CierraVentana(Ventana::Definicion);
    // El editor gráfico trabaja sobre las mismas tablas que la rejilla: se va con ella.
    if (Abierta(Ventana::Paleta)) CierraVentana(Ventana::Paleta);
    proyecto_.acpCri = Verdadero;
    if (Abierta(Ventana::Criterios)) CierraVentana(Ventana::Criterios);
    proyecto_.acpDfto = Verdadero;
    if (Abierta(Ventana::ValoresDefecto)) CierraVentana(Ventana::ValoresDefecto);
    proyecto_.acpGen = Verdadero;
    if (Abierta(Ventana::Generales)) CierraVentana(Ventana::Generales);
}

void Principal::CierraVentanasResultados() {
    for (Ventana v : {Ventana::Memoria, Ventana::Result, Ventana::Tabla, Ventana::Grafico,
                      Ventana::Hidrogramas, Ventana::Perfil})
        if (Abierta(v)) CierraVentana(v);
}

// Must be called after the calculation flags change, since the menu does not follow them by
// itself. hKal governs the messages, hKalTot the report, and wKalOK the table, graphs, export,
// hydrographs and profile.
void Principal::ActualizaMenuResultados() {
    const Proyecto& p = proyecto_;
    Mnu_Res_Men->setEnabled(p.hKal != Falso);
    if (p.hKalTot) {
        Mnu_Res_Res->setEnabled(true);
    } else {
        Mnu_Res_Res->setEnabled(false);
        CierraVentana(Ventana::Result);
    }
    const bool validos = p.wKalOK != Falso;
    Mnu_Res_Tab->setEnabled(validos);
    Mnu_Res_Gra->setEnabled(validos);
    Mnu_Res_Exp->setEnabled(validos);
    // Las vistas añadidas siguen a "Gráficos".
    Mnu_Res_Hid->setEnabled(validos);
    Mnu_Res_Per->setEnabled(validos);
    // This block has to come last because it overrides wKalOK. With hKal, hKalTot, wKalOK and
    // camDatProy all set, messages and report stay enabled, while the other five entries are
    // disabled and the four views among them are closed.
    if (p.camDatProy) {
        CierraVentana(Ventana::Grafico);
        CierraVentana(Ventana::Tabla);
        CierraVentana(Ventana::Hidrogramas);
        CierraVentana(Ventana::Perfil);
        Mnu_Res_Tab->setEnabled(false);
        Mnu_Res_Gra->setEnabled(false);
        Mnu_Res_Exp->setEnabled(false);
        Mnu_Res_Hid->setEnabled(false);
        Mnu_Res_Per->setEnabled(false);
    }
}

// Builds the notice from the flags and stays silent if no text results: a complete, valid
// calculation with no pending changes shows nothing. Several reasons can add up, since the tests
// under hKalTot are independent of one another. Without hKal the other flags are not looked at.
void Principal::menCambioEnDatos() {
    const Proyecto& p = proyecto_;
    std::string texto;
    if (!p.hKal) {
        texto = "No se ha realizado ningún cálculo.";
    } else if (p.hKalTot) {
        if (!p.wKalOK) texto = "No corresponden a los datos actuales.";
        if (p.camDatProy)
            texto += "\rNo tienen en cuenta las modificaciones realizadas en los datos del proyecto.";
        if (HayCambiosVentanas(p))
            texto +=
                "\rNo tienen en cuenta las modificaciones realizadas en las ventanas actualmente abiertas.";
    } else {
        texto = "No hay resultados de cálculo disponibles.";
    }
    if (!texto.empty()) dialogos_.Avisa("OBSERVACION SOBRE LOS RESULTADOS DISPONIBLES:", texto);
}

void Principal::CompruebaPantalla() {
    const QSizeF area = Sistema ? Sistema() : QSizeF();
    // 12000 by 9000 twips are 800 by 600 pixels at 96 dots per inch. The notice appears when both
    // dimensions fall short; an empty Sistema also leads to it, because a default QSizeF has
    // negative sides.
    if (area.height() < 9000 && area.width() < 12000)
        dialogos_.Avisa("ZUV", "Esta aplicación esta diseñada para ordenadores con una resolución gráfica de "
                               "800*600 o superior. Algunos datos no podran ser visualizados.");
}

std::string Principal::TextoVariablesEstado() const {
    const Proyecto& p = proyecto_;
    std::string dir = p.DirAplicacion;
    if (!dir.empty() && (dir.back() == '/' || dir.back() == '\\')) dir.pop_back();
    std::string t = "Directorio aplicación:\r" + dir + "\r\r";
    t += std::string("wSave : ") + SiNo(p.wSave) + "\r\r";
    t += std::string("wKalOK:") + SiNo(p.wKalOK) + "\r";
    t += std::string("hKalTot:") + SiNo(p.hKalTot) + "\r";
    t += std::string("hKal  :") + SiNo(p.hKal) + "\r\r";
    t += std::string("camGen:") + SiNo(p.camGen) + "\r";
    t += std::string("camRed:") + SiNo(p.camRed) + "\r";
    t += std::string("camCri:") + SiNo(p.camCri) + "\r";
    t += std::string("camDfto:") + SiNo(p.camDfto) + "\r\r";
    t += std::string("camDatProy:") + SiNo(p.camDatProy) + "\r\r";
    t += "Reducida: " + std::to_string(p.Reducida) + "\r";
    return t;
}

void Principal::MuestraVariablesEstado() {
    dialogos_.Avisa("Variables de estado", TextoVariablesEstado());
}

namespace {

QList<QMdiSubWindow*> SubventanasVisibles(const QMdiArea* area) {
    QList<QMdiSubWindow*> visibles;
    // Creation order keeps the arrangement independent of which window was used last. Hidden and
    // minimised windows are left out, so they neither take up room nor get restored.
    for (QMdiSubWindow* s : area->subWindowList(QMdiArea::CreationOrder))
        if (s->isVisible() && !s->isMinimized()) visibles.append(s);
    return visibles;
}

// El tamaño que una subventana puede tomar: el pedido, sin bajar de su mínimo ni pasar de su máximo.
QSize TamanoPosible(const QMdiSubWindow* s, QSize pedido) {
    return pedido.expandedTo(s->minimumSize()).boundedTo(s->maximumSize());
}

// Coloca la subventana en su sitio sin que se salga de la zona: si no cabe desde allí, se acerca
// al origen (una ventana de tamaño fijo no puede encogerse).
void ColocaDentro(QMdiSubWindow* s, QPoint sitio, QSize tam, const QRect& zona) {
    // The size is settled first because the position depends on it. In a 1000 by 600 zone, a 400
    // by 300 window at (700, 100) is cut to 300 wide; if its minimum is 350, it takes 350 and x
    // moves back to 650. A window larger than the zone ends at 0, with its title bar in view. The
    // zone is assumed to start at (0, 0), as the viewport rectangle does.
    tam = TamanoPosible(s, tam.boundedTo(QSize(zona.width() - sitio.x(), zona.height() - sitio.y())));
    sitio.setX(std::max(0, std::min(sitio.x(), zona.width() - tam.width())));
    sitio.setY(std::max(0, std::min(sitio.y(), zona.height() - tam.height())));
    s->setGeometry(QRect(sitio, tam));
}

} // namespace

void Principal::Cascada() {
    // Cada ventana conserva su tamaño (el que muestra su contenido) y sólo se escalona, en el orden
    // de apertura, con la última delante. Una que ocupa la mitad del área o más (el plano) se queda
    // en su sitio, al fondo: escalonada delante taparía a las demás.
    QList<QMdiSubWindow*> visibles = SubventanasVisibles(area_);
    if (visibles.isEmpty()) return;
    const QRect zona = area_->viewport()->rect();
    const auto grande = [&zona](const QMdiSubWindow* s) {
        // Doubling the window's area avoids a division, and the LL factors do the product in 64
        // bits. In a 1200 by 800 area, a window of 800 by 600 is exactly half and already counts
        // as large.
        return 2LL * s->width() * s->height() >= 1LL * zona.width() * zona.height();
    };
    // Las que están al lado de una grande sin taparla (la rejilla sobre el plano) tampoco se mueven.
    const auto alLado = [&](const QMdiSubWindow* s) {
        if (grande(s)) return false;
        bool hay = false;
        for (const QMdiSubWindow* o : visibles)
            if (grande(o)) {
                // Overlapping a single large window is enough to be staggered. With no large
                // window at all, hay stays false and nothing counts as lying alongside.
                if (o->geometry().intersects(s->geometry())) return false;
                hay = true;
            }
        return hay;
    };
    QList<QMdiSubWindow*> quietas, escalonadas;
    for (QMdiSubWindow* s : visibles)
        (grande(s) || alLado(s) ? quietas : escalonadas).append(s);
    // Large windows go to the front of the list, and so to the back of the pile, because the loop
    // below activates them in order and the last one activated ends on top. The stable partition
    // keeps the opening order within both groups.
    std::stable_partition(quietas.begin(), quietas.end(), grande);
    const int paso =
        std::max(16, style()->pixelMetric(QStyle::PM_TitleBarHeight, nullptr, visibles.first()) + 4);
    for (QMdiSubWindow* s : quietas) {
        if (s->isMaximized()) s->showNormal();
        ColocaDentro(s, s->pos(), s->size(), zona);
        area_->setActiveSubWindow(s);
    }
    // Las escalonadas empiezan por debajo de la barra de título de las que se quedan quietas.
    int i = static_cast<int>(quietas.size() - std::count_if(quietas.begin(), quietas.end(), grande));
    // The counter starts at the number of still windows that are not large. With the grid beside
    // the plan it starts at 1, so with a step of 30 the first staggered window goes to (30, 30);
    // with the plan alone it starts at (0, 0).
    for (QMdiSubWindow* s : escalonadas) {
        if (s->isMaximized()) s->showNormal();
        QPoint sitio(i * paso, i * paso);
        // Con muchas ventanas se vuelve a empezar arriba antes de quedarse sin sitio.
        if (sitio.y() > zona.height() / 3) {
            // With a step of 30 and an area 900 high, the limit is 300: position 10 is still used,
            // and position 11, at 330, goes back to the origin. The following window then
            // continues from position 1.
            i = 0;
            sitio = QPoint(0, 0);
        }
        ColocaDentro(s, sitio, s->size(), zona);
        ++i;
        // Activadas en el orden de la pila: al cerrar la de delante se activa la que tenía detrás.
        area_->setActiveSubWindow(s);
    }
}

void Principal::MantenDentro() {
    const QRect zona = area_->viewport()->rect();
    // An area this small is taken as not worth fitting to: ColocaDentro would squeeze the windows
    // towards their minimum, and they would not recover their size when the area grew again.
    if (zona.width() < 200 || zona.height() < 200) return;
    for (QMdiSubWindow* s : SubventanasVisibles(area_))
        if (!s->isMaximized() && !zona.contains(s->geometry())) ColocaDentro(s, s->pos(), s->size(), zona);
}

void Principal::Mosaico() {
    // En horizontal: una encima de otra, cada una con todo el ancho que admita. Una ventana de
    // tamaño fijo guarda su alto y las demás se reparten el resto; ninguna se sale del área.
    const QList<QMdiSubWindow*> visibles = SubventanasVisibles(area_);
    if (visibles.isEmpty()) return;
    const QRect zona = area_->viewport()->rect();
    int fijo = 0, libres = 0;
    for (QMdiSubWindow* s : visibles) {
        if (s->minimumHeight() == s->maximumHeight())
            fijo += s->minimumHeight();
        else
            ++libres;
    }
    // The guard on libres avoids dividing by zero when all the windows have a fixed height. In an
    // area 900 high with one fixed window of 300 and two free ones, each free window gets (900 -
    // 300) / 2 = 300. If the fixed ones already fill the area the share is 0, and the free ones
    // fall back to their minimum.
    const int reparto = libres ? std::max(0, zona.height() - fijo) / libres : 0;
    int y = 0;
    for (QMdiSubWindow* s : visibles) {
        s->showNormal();
        const bool fija = s->minimumHeight() == s->maximumHeight();
        const QSize tam = TamanoPosible(s, QSize(zona.width(), fija ? s->minimumHeight() : reparto));
        ColocaDentro(s, QPoint(0, y), tam, zona);
        // The next window starts from the height really obtained, which may differ from the share
        // because of minimum and maximum sizes. The + 1 is needed because QRect::bottom() is the
        // last row inside the rectangle.
        y = std::min(zona.height(), s->geometry().bottom() + 1);
    }
}

void Principal::ConfiguraImpresora() {
    dialogos_.EligeImpresora();
}

void Principal::AcercaDe() {
    frmAbout acerca(proyecto_.Reducida, this);
    acerca.exec();
}

void Principal::Ayuda() {
    if (FicheroAyuda.empty()) {
        dialogos_.Avisa("ZUV", "No se ha encontrado el archivo de ayuda");
        return;
    }
    // The help window is created on the first request and reused while ayuda_ still points to one,
    // so it keeps the path it was created with. closeEvent closes it together with the main
    // window.
    if (!ayuda_) ayuda_ = new VentanaAyuda(FicheroAyuda, this);
    ayuda_->show();
    ayuda_->raise();
    ayuda_->activateWindow();
}

VentanaAyuda* Principal::Ayudante() const {
    return ayuda_.data();
}

// Calls must come in pairs: until it is called with false, the menu bar stays disabled, closing is
// turned into an interruption request and the double click on the background does nothing.
void Principal::FijaCalculando(bool si) {
    calculando_ = si;
    menuBar()->setEnabled(!si);
}

void Principal::closeEvent(QCloseEvent* e) {
    if (calculando_) {
        // No se cierra en mitad de un cálculo: se pide interrumpirlo.
        avisador_.Interrumpe();
        e->ignore();
        return;
    }
    // This goes before anything else is closed or saved, because it is the last step that can
    // refuse. When it returns true the result windows have been told to close and the working
    // copies are deleted, so the event must then be accepted.
    if (!PuedeCerrarPrincipal(*this)) {
        e->ignore();
        return;
    }
    if (ayuda_) ayuda_->close();
    GuardaGeometria();
    e->accept();
}

bool Principal::eventFilter(QObject* objeto, QEvent* evento) {
    // Al arrancar, el gestor de ventanas aún ajusta la principal tras abrir el proyecto dado: el
    // área encoge y la última ventana se saldría por abajo.
    if (objeto == area_->viewport() && evento->type() == QEvent::Resize) MantenDentro();
    if (objeto == area_->viewport() && evento->type() == QEvent::MouseButtonDblClick) {
        const auto* raton = static_cast<QMouseEvent*>(evento);
        // The state variables appear only for a double click on the bare background, where childAt
        // finds no widget, and not during a calculation. Returning true consumes the event; a
        // resize goes on to the base class so that the area still handles it.
        if (!area_->viewport()->childAt(raton->position().toPoint()) && !calculando_) {
            MuestraVariablesEstado();
            return true;
        }
    }
    return QMainWindow::eventFilter(objeto, evento);
}

} // namespace zuv
