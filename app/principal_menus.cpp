// Árbol de menús de Principal: títulos con sus teclas, marcas y estado al arrancar.
#include <QAction>
#include <QMenu>
#include <QMenuBar>
#include <QMetaObject>

#include "app/orden_calculo.h"
#include "app/orden_exportar.h"
#include "app/orden_intercambio.h"
#include "app/ordenes_archivo.h"
#include "app/principal.h"

namespace zuv {

namespace {

// Works on its own copy: "Guardar c&omo" gives "Guardar como". Without it the accessible name
// would carry the ampersand to a screen reader.
QString SinTecla(QString texto) {
    return texto.remove(QLatin1Char('&'));
}

// The menu and its menuAction get the same object name, because they are two objects: the first
// holds the entries, the second is the title on the bar, the one that is shown or hidden. A search
// by name must therefore also ask for the type.
QMenu* Menu(QMenuBar* barra, const char* nombre, const QString& titulo) {
    QMenu* m = barra->addMenu(titulo);
    m->setObjectName(QString::fromLatin1(nombre));
    m->setAccessibleName(SinTecla(titulo));
    m->menuAction()->setObjectName(QString::fromLatin1(nombre));
    return m;
}

// The menu owns the new action. marcable is for entries whose mark tells whether their window is
// open; plain orders leave it false.
QAction* Entrada(QMenu* menu, const char* nombre, const QString& titulo, bool marcable = false) {
    QAction* a = menu->addAction(titulo);
    a->setObjectName(QString::fromLatin1(nombre));
    a->setCheckable(marcable);
    return a;
}

QAction* Separador(QMenu* menu, const char* nombre) {
    QAction* s = menu->addSeparator();
    s->setObjectName(QString::fromLatin1(nombre));
    return s;
}

} // namespace

// Receptor is also the context of the connection: once it is destroyed, neither a click nor an
// order already queued runs. The order is held by value, so callers may pass lambdas that go out
// of scope at once.
void OrdenDiferida(QAction* entrada, QObject* receptor, std::function<void()> orden) {
    QObject::connect(entrada, &QAction::triggered, receptor, [entrada, receptor, orden = std::move(orden)] {
        // La marca dice si la ventana está abierta: la pone o la quita la orden, no el clic.
        if (entrada->isCheckable()) entrada->setChecked(!entrada->isChecked());
        // Qt has already flipped the mark when triggered arrives, and the line above flips it
        // back: a closed window goes unmarked, marked, unmarked, and the order then finds it
        // unmarked and opens. setChecked does not emit triggered, so this does not call itself.
        // Queuing after the restore means the order sees the true mark.
        QMetaObject::invokeMethod(receptor, orden, Qt::QueuedConnection);
    });
}

// Gives the Mnu_ pointers their first value; they have no initialiser, so ConectaMenus,
// CreaEscritorio and MuestraMenusProyecto must not run before their entries exist. The order of
// the calls is the order on screen.
void Principal::CreaMenus() {
    QMenuBar* barra = menuBar();
    barra->setAccessibleName(QStringLiteral("Menú"));

    // The letter after & is the access key and should be unique within its level. The bar uses A,
    // D, U and Y; this menu uses N, A, G, O and S, and CreaEscritorio adds R for the recent
    // projects.
    Mnu_Archivo = Menu(barra, "Mnu_Archivo", QStringLiteral("&Archivo"));
    Mnu_Arc_Nuevo = Entrada(Mnu_Archivo, "Mnu_Arc_Nuevo", QStringLiteral("&Nuevo"));
    Mnu_Arc_Abrir = Entrada(Mnu_Archivo, "Mnu_Arc_Abrir", QStringLiteral("&Abrir"));
    Mnu_Arc_Cerrar = Entrada(Mnu_Archivo, "Mnu_Arc_Cerrar", QStringLiteral("Cerrar"));
    Mnu_Arc_Guardar = Entrada(Mnu_Archivo, "Mnu_Arc_Guardar", QStringLiteral("&Guardar"));
    Mnu_Arc_Como = Entrada(Mnu_Archivo, "Mnu_Arc_Como", QStringLiteral("Guardar c&omo"));
    SeparadorIntercambio = Separador(Mnu_Archivo, "SeparadorIntercambio");
    Mnu_Arc_ImpRed = Entrada(Mnu_Archivo, "Mnu_Arc_ImpRed", QStringLiteral("Importar red..."));
    Mnu_Arc_ExpRed = Entrada(Mnu_Archivo, "Mnu_Arc_ExpRed", QStringLiteral("Exportar red..."));
    Mnu_Arc_ExpSwmm = Entrada(Mnu_Archivo, "Mnu_Arc_ExpSwmm", QStringLiteral("Exportar a SWMM..."));
    Separador1 = Separador(Mnu_Archivo, "Separador1");
    Mnu_Arc_Conf = Entrada(Mnu_Archivo, "Mnu_Arc_Conf", QStringLiteral("Configurar Impresora"));
    Separador2 = Separador(Mnu_Archivo, "Separador2");
    Mnu_Arc_Salir = Entrada(Mnu_Archivo, "Mnu_Arc_Salir", QStringLiteral("&Salir"));

    Mnu_Datos = Menu(barra, "Mnu_Datos", QStringLiteral("&Datos"));
    // The entries of this menu are all checkable, since each one stands for a window that it opens
    // and closes.
    Mnu_Dat_Gene = Entrada(Mnu_Datos, "Mnu_Dat_Gene", QStringLiteral("Datos Generales"), true);
    Mnu_Dat_Red = Entrada(Mnu_Datos, "Mnu_Dat_Red", QStringLiteral("Datos ramales y subcuencas"), true);
    Mnu_Dat_Comp = Entrada(Mnu_Datos, "Mnu_Dat_Comp", QStringLiteral("Criterios"), true);
    Mnu_Dat_Defe = Entrada(Mnu_Datos, "Mnu_Dat_Defe", QStringLiteral("Valores por Defecto"), true);
    Mnu_Dat_Gra = Entrada(Mnu_Datos, "Mnu_Dat_Gra", QStringLiteral("Esquema gráfico de la red"), true);

    // "Cálculo" es una orden de la propia barra, no un menú.
    Mnu_Calculo = barra->addAction(QStringLiteral("Cálculo"));
    Mnu_Calculo->setObjectName(QStringLiteral("Mnu_Calculo"));

    Mnu_Resul = Menu(barra, "Mnu_Resul", QStringLiteral("Resultados"));
    Mnu_Res_Men = Entrada(Mnu_Resul, "Mnu_Res_Men", QStringLiteral("Mensajes"), true);
    Mnu_Res_Res = Entrada(Mnu_Resul, "Mnu_Res_Res", QStringLiteral("Resultados"), true);
    Mnu_Res_Tab = Entrada(Mnu_Resul, "Mnu_Res_Tab", QStringLiteral("Tabla"), true);
    Mnu_Res_Gra = Entrada(Mnu_Resul, "Mnu_Res_Gra", QStringLiteral("Gráficos"), true);
    Mnu_Res_Exp = Entrada(Mnu_Resul, "Mnu_Res_Exp", QStringLiteral("Exportar resultados"));
    Mnu_Res_Sep = Separador(Mnu_Resul, "Mnu_Res_Sep");
    Mnu_Res_Hid = Entrada(Mnu_Resul, "Mnu_Res_Hid", QStringLiteral("Hidrogramas"), true);
    Mnu_Res_Per = Entrada(Mnu_Resul, "Mnu_Res_Per", QStringLiteral("Perfil longitudinal"), true);

    Mnu_Util = Menu(barra, "Mnu_Util", QStringLiteral("&Utilidades"));
    // Not checkable, like the next one: they only open their window, and a further click does not
    // close it.
    Mnu_Catalogo = Entrada(Mnu_Util, "Mnu_Catalogo", QStringLiteral("Ca&tálogo"));
    Mnu_Util_Dim = Entrada(Mnu_Util, "Mnu_Util_Dim", QStringLiteral("Dimensionamiento de un Colector"));

    Mnu_Ventana = Menu(barra, "Mnu_Ventana", QStringLiteral("Ventana"));
    Mnu_Ventana_cascada = Entrada(Mnu_Ventana, "Mnu_Ventana_cascada", QStringLiteral("Cascada"));
    Mnu_Ventana_mosaico = Entrada(Mnu_Ventana, "Mnu_Ventana_mosaico", QStringLiteral("Mosaico"));

    Mnu_Ayuda = Menu(barra, "Mnu_Ayuda", QStringLiteral("A&yuda"));
    Mnu_Ayu_Acerca = Entrada(Mnu_Ayuda, "Mnu_Ayu_Acerca", QStringLiteral("Acerca de..."));
    Mnu_Ayu_Ayu = Entrada(Mnu_Ayuda, "Mnu_Ayu_Ayu", QStringLiteral("Ayuda"));

    // Estado al arrancar.
    MuestraMenusProyecto(false, false);
    // MuestraMenusProyecto does not touch this entry, so it has to be hidden separately; otherwise
    // it would appear as soon as "Resultados" is shown.
    Mnu_Res_Exp->setVisible(false);
}

void Principal::ConectaMenus() {
    // Todas las órdenes se ejecutan al volver al bucle de eventos: el menú ya se ha cerrado y quien
    // pulsa la entrada (el teclado, el ratón o un lector de pantalla por su acción "Press") recibe
    // respuesta antes de que la orden abra sus cuadros modales.
    auto orden = [this](QAction* a, void (*f)(Principal&)) {
        // The function pointer f is captured by value because the order runs long after this
        // helper and its parameters are gone.
        OrdenDiferida(a, this, [this, f] { f(*this); });
    };
    orden(Mnu_Arc_Nuevo, ArchivoNuevo);
    orden(Mnu_Arc_Abrir, ArchivoAbrir);
    orden(Mnu_Arc_Cerrar, ArchivoCerrar);
    orden(Mnu_Arc_Guardar, ArchivoGuardar);
    orden(Mnu_Arc_Como, ArchivoGuardarComo);
    orden(Mnu_Arc_Salir, ArchivoSalir);
    orden(Mnu_Calculo, OrdenCalcular);
    orden(Mnu_Res_Exp, ExportarResultados);
    orden(Mnu_Arc_ImpRed, ImportarRed);
    orden(Mnu_Arc_ExpRed, ExportarRed);
    orden(Mnu_Arc_ExpSwmm, ExportarSwmm);

    // Same as the helper above, for orders that are methods of this window; the member pointer
    // needs this to be called on.
    auto propia = [this](QAction* a, void (Principal::*f)()) {
        OrdenDiferida(a, this, [this, f] { (this->*f)(); });
    };
    propia(Mnu_Arc_Conf, &Principal::ConfiguraImpresora);
    propia(Mnu_Dat_Gene, &Principal::EntradaDatosGenerales);
    propia(Mnu_Dat_Red, &Principal::EntradaRamales);
    propia(Mnu_Dat_Comp, &Principal::EntradaCriterios);
    propia(Mnu_Dat_Defe, &Principal::EntradaValoresDefecto);
    propia(Mnu_Dat_Gra, &Principal::EntradaEsquema);
    propia(Mnu_Res_Men, &Principal::EntradaMensajes);
    propia(Mnu_Res_Res, &Principal::EntradaResultados);
    propia(Mnu_Res_Tab, &Principal::EntradaTabla);
    propia(Mnu_Res_Gra, &Principal::EntradaGraficos);
    propia(Mnu_Res_Hid, &Principal::EntradaHidrogramas);
    propia(Mnu_Res_Per, &Principal::EntradaPerfil);
    // AbreVentana takes an argument, so it does not fit propia and gets its own lambda.
    OrdenDiferida(Mnu_Catalogo, this, [this] { AbreVentana(Ventana::Brow); });
    OrdenDiferida(Mnu_Util_Dim, this, [this] { AbreVentana(Ventana::DimCole); });
    propia(Mnu_Ventana_cascada, &Principal::Cascada);
    propia(Mnu_Ventana_mosaico, &Principal::Mosaico);
    propia(Mnu_Ayu_Acerca, &Principal::AcercaDe);
    propia(Mnu_Ayu_Ayu, &Principal::Ayuda);
}

// Sets the entries only from its two arguments and does not look at the caption. Whoever opens or
// closes a project must change both, because ListaRecientes goes by whether "&Abrir" is enabled
// and AbreReciente by the caption.
void Principal::MuestraMenusProyecto(bool visibles, bool conResultados) {
    Mnu_Arc_Guardar->setVisible(visibles);
    Mnu_Arc_Como->setVisible(visibles);
    Mnu_Arc_Cerrar->setVisible(visibles);
    // A menu is hidden from the bar through its menuAction; calling setVisible on the QMenu itself
    // would act on the popup.
    Mnu_Datos->menuAction()->setVisible(visibles);
    // Hiding an action also disables it in Qt, so F5 does nothing without a project, just as the
    // save shortcut goes with "&Guardar".
    Mnu_Calculo->setVisible(visibles);
    Mnu_Ventana->menuAction()->setVisible(visibles);
    // Results need a project: (true, true) shows the menu, while (true, false) and (false, true)
    // both hide it.
    Mnu_Resul->menuAction()->setVisible(visibles && conResultados);
    // These two stay in view but greyed while a project is open, unlike the entries above, which
    // disappear without one.
    Mnu_Arc_Nuevo->setEnabled(!visibles);
    Mnu_Arc_Abrir->setEnabled(!visibles);
    // Importar hace un proyecto nuevo, como "&Nuevo"; exportar necesita uno abierto.
    Mnu_Arc_ImpRed->setEnabled(!visibles);
    Mnu_Arc_ExpRed->setVisible(visibles);
    Mnu_Arc_ExpSwmm->setVisible(visibles);
}

} // namespace zuv
