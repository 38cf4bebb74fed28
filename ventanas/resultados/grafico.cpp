/*
 * Shows the calculated network on a plan, with a toolbar above and a status line below. The plan
 * surface requests the network and its extent through callbacks and reports clicks and mouse moves
 * the same way. Red() rebuilds the cached network with the chosen label, and hit tests then search
 * that cache. Clicking a reach in checking mode shows its results, while the context menu passes
 * its number to the two functions that VentanaGrafico installs after construction. Printing and
 * exporting compose their own network from the current label and view.
 */
#include "ventanas/resultados/grafico.h"

#include <QAction>
#include <QApplication>
#include <QComboBox>
#include <QKeyEvent>
#include <QLabel>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QMenu>
#include <QTimer>
#include <QToolBar>
#include <QVBoxLayout>

#include "nucleo/proyecto/dialogos.h"
#include "nucleo/proyecto/proyecto.h"
#include "nucleo/resultados/plano_resultados.h"
#include "nucleo/topologia/busqueda_plano.h"
#include "ventanas/base/twips.h"
#include "ventanas/base/ventana_mdi.h"
#include "ventanas/topologia/iconos_plano.h"
#include "ventanas/topologia/salida_plano.h"
#include "ventanas/topologia/superficie_plano.h"

namespace zuv {

Grafico::Grafico(const Proyecto& p, Dialogos& d, QPrinter& impresora, QWidget* padre)
    : QWidget(padre), p_(p), d_(d) {
    setObjectName(QStringLiteral("Grafico"));
    setWindowTitle(QStringLiteral("Gráfico resultados"));

    plano_ = new SuperficiePlano(this);
    plano_->setAccessibleName(QStringLiteral("Plano de la red calculada"));
    // La letra de siempre de la ventana, sin negrita.
    plano_->LetraPlano =
        Letra{QApplication::font().pointSizeF() > 0 ? QApplication::font().pointSizeF() : 9, false};
    // The explicit return type hands out a reference to red_; without it the lambda would return a
    // copy.
    plano_->Red = [this]() -> const RedPlano& { return Red(); };
    plano_->ExtremosRed = [this] { return ExtremosProyecto(p_); };
    plano_->AlPulsar = [this](double x, double y) { return Pulsa(x, y); };
    // Botón derecho sobre un ramal: sus hidrogramas o su perfil longitudinal.
    plano_->setContextMenuPolicy(Qt::CustomContextMenu);
    connect(plano_, &QWidget::customContextMenuRequested, this, [this](const QPoint& pos) {
        const auto ramal = RamalEn(plano_->MundoX(pos.x()), plano_->MundoY(pos.y()));
        // Both functions are set after the constructor, so they are tested at each click; with
        // neither present there is no menu.
        if (!ramal || (!AbreHidrogramas && !AbrePerfil)) return;
        const QString nombre = QStringLiteral("(%1-%2)").arg(p_.Desde[*ramal]).arg(p_.Hasta[*ramal]);
        QMenu menu(this);
        QAction* hidrogramas = menu.addAction(QStringLiteral("Hidrogramas del ramal %1").arg(nombre));
        QAction* perfil = menu.addAction(QStringLiteral("Perfil longitudinal desde el ramal %1").arg(nombre));
        hidrogramas->setEnabled(static_cast<bool>(AbreHidrogramas));
        perfil->setEnabled(static_cast<bool>(AbrePerfil));
        QAction* elegida = menu.exec(plano_->mapToGlobal(pos));
        // Dismissing the menu returns null, which matches neither action. An action whose function
        // is missing is disabled and cannot be chosen.
        if (elegida == hidrogramas)
            AbreHidrogramas(*ramal);
        else if (elegida == perfil)
            AbrePerfil(*ramal);
    });
    // The position is stored so that PonEstado can still show it when the mode changes without a
    // mouse move.
    plano_->AlMover = [this](double x, double y) {
        raton_ = {x, y};
        PonEstado();
    };
    plano_->FijaPuntero(Qt::ArrowCursor);

    barra_ = new QToolBar(this);
    barra_->setObjectName(QStringLiteral("Toolbar1"));
    barra_->setAccessibleName(QStringLiteral("Herramientas"));
    barra_->setIconSize(QSize(24, 24));
    Comprobar = BotonPlano(barra_, DibujoBoton::Comprobar, "Comprobar resultados");
    Comprobar->setCheckable(true);
    connect(Comprobar, &QAction::toggled, this, &Grafico::PonEstado);
    barra_->addSeparator();
    ZoomMenos = BotonPlano(barra_, DibujoBoton::ZoomMenos, "Zoom -");
    ZoomMas = BotonPlano(barra_, DibujoBoton::ZoomMas, "Zoom +");
    EncuadreTotal = BotonPlano(barra_, DibujoBoton::Encuadre, "Encuadre total");
    connect(ZoomMenos, &QAction::triggered, plano_, &SuperficiePlano::ZoomMenos);
    connect(ZoomMas, &QAction::triggered, plano_, &SuperficiePlano::ZoomMas);
    connect(EncuadreTotal, &QAction::triggered, plano_, &SuperficiePlano::Encuadra);
    rotulos_ = new QComboBox(barra_);
    rotulos_->setObjectName(QStringLiteral("Combo1"));
    rotulos_->setAccessibleName(QStringLiteral("Rótulos"));
    rotulos_->setToolTip(QStringLiteral("Rótulos de los ramales"));
    for (const char* r : RotulosGrafico)
        rotulos_->addItem(QString::fromUtf8(r));
    barra_->addWidget(rotulos_);
    // activated comes only from the user's choice, not from setCurrentIndex, so EligeRotulo can
    // set the index without calling itself again.
    connect(rotulos_, &QComboBox::activated, this, &Grafico::EligeRotulo);
    barra_->addSeparator();
    Imprimir = BotonPlano(barra_, DibujoBoton::Imprimir, "Imprimir");
    Exportar = BotonPlano(barra_, DibujoBoton::Exportar, "Exportar el plano");

    auto* todo = new QVBoxLayout(this);
    todo->setContentsMargins(0, 0, 0, 0);
    todo->setSpacing(0);
    todo->addWidget(barra_);
    todo->addWidget(plano_, 1);
    estado_ = new QLabel(this);
    estado_->setObjectName(QStringLiteral("Estado"));
    todo->addWidget(estado_);
    // Needs the label and the checking action, so it can only run once both exist.
    PonEstado();

    // The sheet is composed when the function is called, so it carries the label, view and font of
    // that moment.
    salida_ = std::make_unique<SalidaPlano>(this, d_, impresora, p_, [this] {
        HojaPlano h;
        h.red = RedResultados(p_, opRotG());
        h.vista = plano_->Vista();
        h.letra = plano_->LetraPlano;
        h.cajetin = CajetinDe(p_, "Gráfico resultados", RotulosGrafico[static_cast<std::size_t>(opRotG())],
                              FechaHoy());
        return h;
    });
    // Queued, so the output begins from the event loop, once the toolbar has finished handling the
    // click.
    connect(
        Imprimir, &QAction::triggered, this, [this] { salida_->Imprime(); }, Qt::QueuedConnection);
    connect(
        Exportar, &QAction::triggered, this, [this] { salida_->Exporta(); }, Qt::QueuedConnection);

    // Apertura: sin rótulos, la vista encuadrada a los vértices y sin comprobar.
    rotulos_->setCurrentIndex(0);
    plano_->Reinicia();
    plano_->FijaVistaEncuadrada(zuv::Encuadra(plano_->Extension(), ExtremosProyecto(p_)));
    resize(Pixeles(this, 9000), Pixeles(this, 6000));
}

// Defined here, where SalidaPlano is a complete type, as deleting it through the unique_ptr
// requires.
Grafico::~Grafico() = default;

bool Grafico::ModoComprobar() const {
    return Comprobar->isChecked();
}

// A combo box without a selection reports -1; it is raised to 0 because the value indexes
// RotulosGrafico.
int Grafico::opRotG() const {
    return std::max(0, rotulos_->currentIndex());
}

// The reference points to the member itself, so its contents change with the next rebuild. An
// empty cache is filled even during a drag.
const RedPlano& Grafico::Red() {
    // Cada redibujo completo vuelve a comprobar los criterios de todos los ramales; el de un
    // arrastre sólo mueve los vértices.
    if (!plano_->Arrastrando() || red_.vertices.empty()) red_ = RedResultados(p_, opRotG());
    return red_;
}

// Out of range options are ignored. The combo box is updated before the redraw because Red() reads
// the label from it.
void Grafico::EligeRotulo(int opcion) {
    if (opcion < 0 || opcion >= NumRotulosGrafico) return;
    if (rotulos_->currentIndex() != opcion) rotulos_->setCurrentIndex(opcion);
    plano_->Redibuja();
}

// Calls Red() first, so the index found belongs to the current red_. The drawn reach is then
// matched to the project by its two end vertices; numbering starts at 1, and the first match wins
// if a pair is repeated.
std::optional<std::int16_t> Grafico::RamalEn(double x, double y) {
    const int i = BuscaRamal(Red(), x, y, plano_->Unidad());
    if (i < 0) return std::nullopt;
    const RamalPlano& r = red_.ramales[static_cast<std::size_t>(i)];
    if (!r.desde || !r.hasta) return std::nullopt;
    for (std::int16_t k = 1; k <= p_.NumRamales && static_cast<std::size_t>(k) < p_.Desde.size(); ++k)
        if (p_.Desde[k] == *r.desde && p_.Hasta[k] == *r.hasta) return k;
    return std::nullopt;
}

// Returns true only after showing a message. Outside checking mode, away from a reach or without
// data for it, the click is reported as unused. It searches red_ as last built, without refreshing
// it.
bool Grafico::Pulsa(double x, double y) {
    if (!ModoComprobar()) return false;
    const int i = BuscaRamal(red_, x, y, plano_->Unidad());
    if (i < 0) return false;
    const RamalPlano& r = red_.ramales[static_cast<std::size_t>(i)];
    const auto c = ConsultaDeRamal(p_, *r.desde, *r.hasta);
    if (!c) return false;
    d_.Mensaje(c->titulo, c->texto, Botones::Aceptar, Icono::Ninguno);
    return true;
}

void Grafico::PonEstado() {
    QString t = ModoComprobar() ? QStringLiteral("Pulse en un ramal para ver sus resultados.")
                                : QStringLiteral("Pulse y arrastre para mover el plano.");
    // No position is shown until the mouse has moved over the plan for the first time.
    if (raton_) t += TextoPosicion(raton_->first, raton_->second);
    estado_->setText(t);
}

void Grafico::showEvent(QShowEvent* e) {
    QWidget::showEvent(e);
    // Only the first time the window is shown. The zero timer leaves the redraw until the event
    // loop runs again, and having the plan as its context cancels it if the plan is destroyed
    // before.
    if (!activada_) {
        activada_ = true;
        QTimer::singleShot(0, plano_, [this] { plano_->Redibuja(); });
    }
}

void Grafico::keyReleaseEvent(QKeyEvent* e) {
    // With the focus on the combo box its keys stay there; otherwise the plan has first choice,
    // and what it does not use follows the normal path.
    if (focusWidget() != rotulos_ && plano_->Tecla(e)) {
        e->accept();
        return;
    }
    QWidget::keyReleaseEvent(e);
}

// The project, dialogs and printer are captured by reference and must outlive the returned window;
// the two functions are copied.
std::unique_ptr<VentanaHija> VentanaGrafico(QMdiArea* area, const Proyecto& p, Dialogos& d,
                                            QPrinter& impresora,
                                            std::function<void(std::int16_t)> hidrogramas,
                                            std::function<void(std::int16_t)> perfil) {
    auto v = std::make_unique<VentanaMdi>(
        area,
        [&p, &d, &impresora, hidrogramas, perfil] {
            auto* g = new Grafico(p, d, impresora);
            g->AbreHidrogramas = hidrogramas;
            g->AbrePerfil = perfil;
            return g;
        },
        Qt::SubWindow);
    // Covers the visible part of the area as it is on opening; later changes of its size are not
    // followed here.
    v->AlAbrir = [area](QMdiSubWindow* s) { s->setGeometry(area->viewport()->rect()); };
    return v;
}

} // namespace zuv
