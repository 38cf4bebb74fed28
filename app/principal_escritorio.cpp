// Lo que se espera de un programa de escritorio: atajos de teclado, la lista de proyectos
// recientes, la línea de estado del proyecto, la lista de ventanas abiertas del menú "Ventana" y
// el tamaño y el sitio de la ventana principal de una sesión a otra.
#include <QAction>
#include <QFileInfo>
#include <QKeySequence>
#include <QLabel>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QMenu>
#include <QPointer>
#include <QSettings>
#include <QStatusBar>
#include <QTimer>

#include "app/ordenes_archivo.h"
#include "app/principal.h"
#include "ventanas/base/ventana_mdi.h"

namespace zuv {

namespace {

// With eight stored, noting a new project makes nine and AnotaReciente drops the oldest. It also
// keeps the menu numbers to one digit, &1 to &8.
constexpr int MaxRecientes = 8;
const QString ClaveRecientes = QStringLiteral("recientes");
const QString ClaveGeometria = QStringLiteral("geometria");

// Callers use the result as a temporary: its destructor flushes what was written, so no settings
// object has to outlive the call. The INI format keeps the values in a file on Windows too, not in
// the registry.
QSettings Ajustes() {
    return QSettings(QSettings::IniFormat, QSettings::UserScope, QStringLiteral("ZUV"),
                     QStringLiteral("zuv"));
}

} // namespace

// Needs the menus of CreaMenus already built, since it sets shortcuts on their entries and inserts
// before Mnu_Arc_Cerrar. The recent projects and the open windows are not listed here but on
// aboutToShow, each time their menu opens.
void Principal::CreaEscritorio() {
    // Atajos de siempre; ninguna de estas entradas tiene otro.
    Mnu_Arc_Nuevo->setShortcut(QKeySequence::New);
    Mnu_Arc_Abrir->setShortcut(QKeySequence::Open);
    Mnu_Arc_Guardar->setShortcut(QKeySequence::Save);
    Mnu_Calculo->setShortcut(Qt::Key_F5);
    Mnu_Ayu_Ayu->setShortcut(QKeySequence::HelpContents);

    Mnu_Ventana_cerrar = Mnu_Ventana->addAction(QStringLiteral("Cerrar ventana"));
    Mnu_Ventana_cerrar->setObjectName(QStringLiteral("Mnu_Ventana_cerrar"));
    Mnu_Ventana_cerrar->setShortcut(QKeySequence(Qt::CTRL | Qt::Key_W));
    OrdenDiferida(Mnu_Ventana_cerrar, this, [this] { area_->closeActiveSubWindow(); });
    connect(Mnu_Ventana, &QMenu::aboutToShow, this, &Principal::ListaVentanas);

    // Detrás de "&Abrir": los últimos proyectos abiertos o guardados.
    Mnu_Arc_Recientes = new QMenu(QStringLiteral("Abrir &reciente"), this);
    Mnu_Arc_Recientes->setObjectName(QStringLiteral("Mnu_Arc_Recientes"));
    Mnu_Arc_Recientes->setAccessibleName(QStringLiteral("Abrir reciente"));
    Mnu_Archivo->insertMenu(Mnu_Arc_Cerrar, Mnu_Arc_Recientes);
    connect(Mnu_Arc_Recientes, &QMenu::aboutToShow, this, &Principal::ListaRecientes);

    estado_ = new QLabel(this);
    estado_->setObjectName(QStringLiteral("EstadoProyecto"));
    statusBar()->addWidget(estado_, 1);
    // Las banderas del proyecto cambian en muchos sitios: la línea se mira a menudo.
    auto* reloj = new QTimer(this);
    connect(reloj, &QTimer::timeout, this, &Principal::ActualizaEstado);
    reloj->start(400);
    // First fill, so the label is not blank until the timer fires. estado_ is null until this
    // method creates it, so ActualizaEstado cannot be called earlier.
    ActualizaEstado();
}

QString Principal::TextoEstado() const {
    if (!HayProyecto()) return QStringLiteral("Sin proyecto");
    // "ZUV - " is six characters, so "ZUV - /obras/red" gives "/obras/red". The plain "ZUV" has
    // already returned above; substr would throw on a caption that short.
    QString t = caption_ == "ZUV - Nuevo Proyecto" ? QStringLiteral("Nuevo Proyecto (sin guardar)")
                                                   : QString::fromStdString(caption_.substr(6));
    // Lo mismo que haría preguntar si se guarda al salir.
    const Proyecto& p = proyecto_;
    if (!p.wSave || p.camDatProy || HayCambiosVentanas(p)) t += QStringLiteral("   ·   modificado");
    if (proyecto_.wKalOK) t += QStringLiteral("   ·   calculado");
    return t;
}

void Principal::ActualizaEstado() {
    const QString t = TextoEstado();
    // The timer calls this about every 400 ms; leaving when the text is the same spares the label
    // needless updates.
    if (estado_->text() == t) return;
    estado_->setText(t);
    estado_->setAccessibleName(t);
}

void Principal::ListaVentanas() {
    // Deleting a QAction also takes it out of its menu, so only the previous list goes, separator
    // included, and the fixed entries stay.
    for (QAction* a : entradasVentanas_)
        delete a;
    entradasVentanas_.clear();
    int n = 0;
    // Creation order keeps a window's number steady while the user switches between windows.
    // Hidden ones get no number. Two visible windows give a separator, &1 and &2: three items in
    // entradasVentanas_.
    for (QMdiSubWindow* s : area_->subWindowList(QMdiArea::CreationOrder)) {
        if (!s->isVisible()) continue;
        if (n == 0) entradasVentanas_.append(Mnu_Ventana->addSeparator());
        ++n;
        QAction* a = Mnu_Ventana->addAction(QStringLiteral("&%1 %2").arg(n).arg(s->windowTitle()));
        a->setCheckable(true);
        a->setChecked(s == area_->activeSubWindow());
        // The window may be destroyed while the menu is open; the QPointer then turns null and the
        // click does nothing, where a plain pointer would dangle.
        const QPointer<QMdiSubWindow> sub(s);
        connect(a, &QAction::triggered, this, [this, sub] {
            if (!sub) return;
            if (sub->isMinimized()) sub->showNormal();
            area_->setActiveSubWindow(sub);
        });
        entradasVentanas_.append(a);
    }
}

QStringList Principal::Recientes() const {
    return Ajustes().value(ClaveRecientes).toStringList();
}

void Principal::AnotaReciente(const std::string& ruta) {
    // Stored as an absolute path so that the entry still works when the next session starts in
    // another directory.
    const QString r = QFileInfo(QString::fromStdString(ruta)).absoluteFilePath();
    QStringList lista = Recientes();
    // Removing before prepending moves a known project to the front instead of repeating it: [a,
    // b, c] with c noted becomes [c, a, b].
    lista.removeAll(r);
    lista.prepend(r);
    while (lista.size() > MaxRecientes)
        lista.removeLast();
    Ajustes().setValue(ClaveRecientes, lista);
}

void Principal::ListaRecientes() {
    Mnu_Arc_Recientes->clear();
    const QStringList lista = Recientes();
    if (lista.isEmpty()) {
        Mnu_Arc_Recientes->addAction(QStringLiteral("(ninguno)"))->setEnabled(false);
        return;
    }
    for (int i = 0; i < lista.size(); ++i) {
        QAction* a = Mnu_Arc_Recientes->addAction(QStringLiteral("&%1 %2").arg(i + 1).arg(lista[i]));
        // The order runs after this method has returned, so it carries its own copy of the path.
        const QString ruta = lista[i];
        // Como "&Abrir": con un proyecto abierto, primero se cierra.
        a->setEnabled(Mnu_Arc_Abrir->isEnabled());
        OrdenDiferida(a, this, [this, ruta] { AbreReciente(ruta); });
    }
}

// The order arrives queued, so a project may have been opened since the menu was filled; that is
// why the caption is checked again here.
void Principal::AbreReciente(const QString& ruta) {
    if (HayProyecto()) return; // como "&Abrir": primero se cierra el que hay
    if (!QFileInfo(ruta).isFile()) {
        QStringList lista = Recientes();
        // The text comes from the stored list itself, so it matches exactly. The shortened list is
        // saved before the notice is shown.
        lista.removeAll(ruta);
        Ajustes().setValue(ClaveRecientes, lista);
        dialogos_.Avisa("ZUV", "El proyecto " + ruta.toStdString() + " ya no está; se quita de la lista.",
                        Icono::Exclamacion);
        return;
    }
    AbreProyectoEn(*this, ruta.toStdString());
}

bool Principal::RecuperaGeometria() {
    // With nothing stored the byte array is empty and restoreGeometry returns false.
    return restoreGeometry(Ajustes().value(ClaveGeometria).toByteArray());
}

void Principal::GuardaGeometria() {
    Ajustes().setValue(ClaveGeometria, saveGeometry());
}

bool Principal::TraeDelante(Ventana v) {
    // The cast gives null both when no window is registered and when it is not an MDI one. False
    // tells the caller that there was nothing to bring forward.
    const auto* m = dynamic_cast<const VentanaMdi*>(VentanaDe(v));
    if (!m || !m->Subventana() || !m->Subventana()->isVisible()) return false;
    // Already in front: returning false here is what lets a second click on the entry close the
    // window.
    if (area_->activeSubWindow() == m->Subventana()) return false;
    AbreVentana(v);
    return true;
}

} // namespace zuv
