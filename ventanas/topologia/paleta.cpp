/*
 * Turns clicks, toolbar actions and keys over the drawn network into commands on the undo stack of
 * the shared EdicionRed. The drawing surface calls back into Pulsa and Mueve; Pulsa hands the
 * point to the handler of the current tool, which reads the cached network through Red() and
 * pushes its commands. The RedCambiada signal then marks that cache stale and queues one redraw,
 * which reads the tables again. Two gestures last over several events: a branch whose start vertex
 * is already chosen, and a renumbering, which disables the tools and the plan until it ends. The
 * last part fits the window under the branch grid and carries the chosen label from one opening to
 * the next.
 */
#include "ventanas/topologia/paleta.h"

#include <QAction>
#include <QActionGroup>
#include <QCloseEvent>
#include <QComboBox>
#include <QHeaderView>
#include <QKeyEvent>
#include <QLabel>
#include <QLayout>
#include <QLineEdit>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QTableView>
#include <QTimer>
#include <QToolBar>
#include <QToolButton>
#include <QUndoStack>
#include <QVBoxLayout>

#include "nucleo/base/formato.h"
#include "nucleo/base/numeros.h"
#include "nucleo/base/texto.h"
#include "nucleo/proyecto/aviso_base_datos.h"
#include "nucleo/proyecto/dialogos.h"
#include "nucleo/proyecto/proyecto.h"
#include "nucleo/topologia/busqueda_plano.h"
#include "nucleo/topologia/nodos.h"
#include "nucleo/topologia/red_plano.h"
#include "ventanas/base/caja_numero.h"
#include "ventanas/base/twips.h"
#include "ventanas/topologia/datosramal.h"
#include "ventanas/topologia/definicion.h"
#include "ventanas/topologia/edicion_red.h"
#include "ventanas/topologia/iconos_plano.h"
#include "ventanas/topologia/modelo_ramales.h"
#include "ventanas/topologia/ordenes_ramales.h"
#include "ventanas/topologia/ordenes_vertices.h"
#include "ventanas/topologia/salida_plano.h"
#include "ventanas/topologia/superficie_plano.h"

namespace zuv {

namespace {

const char* const TituloPaleta = "Defición de la topología de la red";

// Indexed by modo_ in PonEstado, so the order must follow the Herramienta enum: entry 0 is for
// Ninguna and entry 4 for Datos. A new tool needs its text here at the same position.
const char* const AyudaHerramienta[] = {
    "Pulse y arrastre para mover el plano.",
    "Pulse para añadir un vértice; sobre un vértice, para quitarlo.",
    "Pulse en el vértice inicial del ramal y después en el final.",
    "Pulse en el vértice que cambia de número.",
    "Pulse en un ramal para ver y cambiar sus datos.",
};

} // namespace

// The callbacks given to the surface run later, but they rely on what CreaBarra builds: Red() asks
// rotulos_ for the label option. For the same reason the connections of Imprimir and Exportar come
// after CreaBarra, which creates those actions.
Paleta::Paleta(EdicionRed& e, QPrinter& impresora, QWidget* padre) : QWidget(padre), e_(e) {
    setObjectName(QStringLiteral("Paleta"));
    setWindowTitle(QString::fromUtf8(TituloPaleta));

    plano_ = new SuperficiePlano(this);
    plano_->setAccessibleName(QStringLiteral("Plano de la red"));
    plano_->LetraPlano = Letra{8.25, true};
    plano_->Red = [this]() -> const RedPlano& { return Red(); };
    // The extent is read from the database, not from the cached red_. With the network closed, or
    // after a failed read, the surface gets a default Extremos.
    plano_->ExtremosRed = [this] {
        Extremos x;
        if (!e_.Abierta()) return x;
        try {
            x = ExtremosNodos(e_.Db());
        } catch (const ErrorBaseDatos& error) {
            AvisaErrorBaseDatos(e_.D(), error);
        }
        return x;
    };
    plano_->AlPulsar = [this](double x, double y) { return Pulsa(x, y); };
    plano_->AlMover = [this](double x, double y) { Mueve(x, y); };
    // Un redibujo se lleva la banda elástica: la vuelve a poner el siguiente movimiento.
    plano_->AlRedibujar = [this] { banda_.reset(); };

    CreaBarra();
    estado_ = new QLabel(this);
    // Su texto es también su nombre accesible: así se lee desde fuera dónde está el ratón.
    estado_->setObjectName(QStringLiteral("Estado"));

    auto* todo = new QVBoxLayout(this);
    todo->setContentsMargins(0, 0, 0, 0);
    todo->setSpacing(0);
    todo->addWidget(barra_);
    todo->addWidget(plano_, 1);
    todo->addWidget(estado_);

    // The sheet is put together when an output asks for it, not here, so it takes the view,
    // lettering and label in force at that moment.
    salida_ = std::make_unique<SalidaPlano>(this, e_.D(), impresora, e_.P(), [this] {
        HojaPlano h;
        h.red = Red();
        h.vista = plano_->Vista();
        h.letra = plano_->LetraPlano;
        h.cajetin = CajetinDe(e_.P(), "Esquema de la red",
                              RotulosEditor[static_cast<std::size_t>(OpcionRotulo())], FechaHoy());
        return h;
    });
    // Queued, so the dialogs open from the event loop once the click on the action has been fully
    // handled, and not inside the toolbar's own event. The export below does the same.
    connect(
        Imprimir, &QAction::triggered, this, [this] { salida_->Imprime(); }, Qt::QueuedConnection);
    connect(
        Exportar, &QAction::triggered, this, [this] { salida_->Exporta(); }, Qt::QueuedConnection);

    // Deshacer y rehacer de la red, también con el foco en el plano.
    addAction(e_.AccionDeshacer());
    addAction(e_.AccionRehacer());
    // A macro or a command touching several rows may emit this more than once; the flag is cheap
    // to set again and PideRedibujo joins the requests into one redraw.
    connect(&e_, &EdicionRed::RedCambiada, this, [this] {
        redVieja_ = true;
        PideRedibujo();
    });

    // Apertura: sin herramienta, sin rótulos, el contador en el mayor número de vértice y la
    // vista encuadrada.
    if (e_.Abierta()) {
        // With vertices 1, 2 and 7 the counter starts at 7 and the next new vertex tries 8. If the
        // read fails the counter keeps the value it had.
        try {
            e_.UltimoNodo = MayorNodo(e_.Db());
        } catch (const ErrorBaseDatos& error) {
            AvisaErrorBaseDatos(e_.D(), error);
        }
    }
    plano_->Reinicia();
    // The widget has not been shown yet, so its size is not final and this framing is provisional;
    // showEvent repeats it.
    plano_->FijaVistaEncuadrada(zuv::Encuadra(plano_->Extension(), plano_->ExtremosRed()));
    PonPuntero();
    PonEstado();
    resize(Pixeles(this, 9000), Pixeles(this, 6000));
}

// Defined here because the header only declares SalidaPlano, and the unique_ptr needs the full
// type to destroy it.
Paleta::~Paleta() = default;

void Paleta::CreaBarra() {
    barra_ = new QToolBar(this);
    barra_->setObjectName(QStringLiteral("Toolbar1"));
    barra_->setAccessibleName(QStringLiteral("Herramientas"));
    barra_->setIconSize(QSize(24, 24));
    auto* grupo = new QActionGroup(this);
    grupo->setExclusive(true);
    const struct {
        DibujoBoton dibujo;
        const char* consejo;
    } herramientas[] = {
        {DibujoBoton::Vertices, "Altas / Bajas  de vértices"},
        {DibujoBoton::Ramales, "Altas / Bajas  de ramales"},
        {DibujoBoton::Numero, "Cambiar el número de un vértice"},
        {DibujoBoton::Datos, "Datos de ramales"},
    };
    // Button i stands for mode i + 1, since Ninguna (0) has no button: index 2 is Numero (3).
    for (int i = 0; i < 4; ++i) {
        QAction* a = BotonPlano(barra_, herramientas[i].dibujo, herramientas[i].consejo);
        a->setCheckable(true);
        grupo->addAction(a);
        herramientas_[static_cast<std::size_t>(i)] = a;
        // Por el ratón, el teclado o un lector de pantalla (que cambia la marca sin pulsar).
        connect(a, &QAction::toggled, this, [this, i](bool marcada) {
            // EligeHerramienta sets modo_ before it checks the buttons, so the signal it causes
            // finds the mode already equal and does not call it again. The unchecking of the
            // previous button by the group arrives with marcada false and is ignored.
            if (marcada && modo_ != i + 1) EligeHerramienta(i + 1);
        });
    }
    barra_->addSeparator();
    Refrescar = BotonPlano(barra_, DibujoBoton::Refrescar, "Refrescar");
    ZoomMenos = BotonPlano(barra_, DibujoBoton::ZoomMenos, "Zoom -");
    ZoomMas = BotonPlano(barra_, DibujoBoton::ZoomMas, "Zoom +");
    barra_->addSeparator();
    EncuadreTotal = BotonPlano(barra_, DibujoBoton::Encuadre, "Encuadre total");
    connect(Refrescar, &QAction::triggered, this, &Paleta::PulsaRefrescar);
    connect(ZoomMenos, &QAction::triggered, this, [this] { PulsaZoom(1.2); });
    connect(ZoomMas, &QAction::triggered, this, [this] { PulsaZoom(0.8); });
    connect(EncuadreTotal, &QAction::triggered, this, &Paleta::PulsaEncuadre);

    // El hueco del selector de rótulos y del número de vértice.
    rotulos_ = new QComboBox(barra_);
    rotulos_->setObjectName(QStringLiteral("Combo1"));
    rotulos_->setAccessibleName(QStringLiteral("Rótulos"));
    rotulos_->setToolTip(QStringLiteral("Rótulos de los ramales"));
    rotulos_->setEditable(false);
    for (const char* r : RotulosEditor)
        rotulos_->addItem(QString::fromUtf8(r));
    rotulos_->setCurrentIndex(0);
    barra_->addWidget(rotulos_);
    // activated is emitted for choices by the user and not for setCurrentIndex, so EligeRotulo can
    // move the index itself without being called back.
    connect(rotulos_, &QComboBox::activated, this, &Paleta::EligeRotulo);

    etiquetaNumero_ = new QLabel(QStringLiteral("Número:"), barra_);
    numero_ = new QLineEdit(barra_);
    numero_->setObjectName(QStringLiteral("Text1"));
    numero_->setMaxLength(5);
    QFont negrita = numero_->font();
    negrita.setBold(true);
    numero_->setFont(negrita);
    // Wide enough for six digits plus a little, while the box accepts five characters.
    numero_->setFixedWidth(numero_->fontMetrics().horizontalAdvance(QStringLiteral("000000")) + 12);
    numero_->setAlignment(Qt::AlignCenter);
    etiquetaNumero_->setBuddy(numero_);
    numero_->setAccessibleName(QStringLiteral("Número"));
    SustituyeSeparadorDecimal(numero_);
    // A widget inside a toolbar is shown and hidden through the action that addWidget returns, so
    // both actions are kept.
    accionEtiqueta_ = barra_->addWidget(etiquetaNumero_);
    accionNumero_ = barra_->addWidget(numero_);
    connect(numero_, &QLineEdit::returnPressed, this, &Paleta::PulsaAceptar);
    Aceptar = barra_->addAction(QStringLiteral("Aceptar"));
    Cancelar = barra_->addAction(QStringLiteral("Cancelar"));
    for (QAction* a : {Aceptar, Cancelar}) {
        a->setToolTip(a->text());
        if (QWidget* w = barra_->widgetForAction(a)) w->setAccessibleName(a->text());
    }
    connect(Aceptar, &QAction::triggered, this, &Paleta::PulsaAceptar);
    connect(Cancelar, &QAction::triggered, this, &Paleta::PulsaCancelar);
    // The number controls stay hidden until EmpiezaRenumeracion shows them.
    for (QAction* a : {accionEtiqueta_, accionNumero_, Aceptar, Cancelar})
        a->setVisible(false);

    barra_->addSeparator();
    Imprimir = BotonPlano(barra_, DibujoBoton::Imprimir, "Imprimir");
    Exportar = BotonPlano(barra_, DibujoBoton::Exportar, "Exportar el plano");
    barra_->addSeparator();
    // These two actions belong to the EdicionRed and are shared, so the icon set here also appears
    // wherever else they are shown.
    e_.AccionDeshacer()->setIcon(IconoBoton(DibujoBoton::Deshacer));
    e_.AccionRehacer()->setIcon(IconoBoton(DibujoBoton::Rehacer));
    barra_->addAction(e_.AccionDeshacer());
    barra_->addAction(e_.AccionRehacer());
}

// A combo box without a selection gives -1; the result is used to index RotulosEditor, so it never
// goes below 0.
int Paleta::OpcionRotulo() const {
    return std::max(0, rotulos_->currentIndex());
}

// Reads the tables only if something has marked the cache stale. The reference points to red_
// itself, whose contents are replaced by the next reading, so callers copy the vertex or branch
// they need before pushing a command or opening a dialog. With the network closed it returns the
// last contents and leaves the flag set.
const RedPlano& Paleta::Red() {
    if (redVieja_ && e_.Abierta()) {
        try {
            red_ = LeeRedPlano(e_.Db(), OpcionRotulo());
        } catch (const ErrorBaseDatos& error) {
            red_ = {};
            AvisaErrorBaseDatos(e_.D(), error);
        }
        // Cleared after a failed reading too: the network stays empty until something marks it
        // stale again, instead of querying the database anew at each mouse click or repaint.
        redVieja_ = false;
    }
    return red_;
}

// Joins all the requests made before control returns to the event loop into a single redraw.
// Deleting five vertices in one macro therefore paints once.
void Paleta::PideRedibujo() {
    if (redibujoPendiente_) return;
    redibujoPendiente_ = true;
    QTimer::singleShot(0, this, [this] {
        // Lowered before drawing, so a change that arrives during the redraw can queue another
        // one.
        redibujoPendiente_ = false;
        plano_->Redibuja();
    });
}

void Paleta::showEvent(QShowEvent* e) {
    QWidget::showEvent(e);
    // La primera vez se encuadra, como con "Encuadre total".
    if (!activada_) {
        activada_ = true;
        // Deferred to the event loop so that the layout has given the plan its real size before
        // the view is fitted to it.
        QTimer::singleShot(0, this, [this] { plano_->Encuadra(); });
    }
}

// Safe to call with the current mode. The order matters: the half-made branch and the cross are
// taken off the screen while the old state still describes them, and modo_ changes before the
// buttons do.
void Paleta::EligeHerramienta(int modo) {
    if (modo < Ninguna || modo > Datos) return;
    // Cambiar de herramienta deja el ramal a medias.
    if (enCurso_) DejaRamal();
    // The cross belongs to the vertex tool. It is removed now rather than at the next mouse
    // movement, which may not come if the tool was chosen by keyboard.
    if (modo != Vertices && plano_->CruzCursor().visible)
        plano_->DibujaEncima([this](Lienzo& l) { DibujaCruz(l, plano_->CruzCursor(), 0, 0, true); });
    modo_ = modo;
    for (int i = 0; i < 4; ++i)
        herramientas_[static_cast<std::size_t>(i)]->setChecked(i + 1 == modo);
    PonPuntero();
    PonEstado();
}

void Paleta::EligeRotulo(int opcion) {
    if (opcion < 0 || opcion >= NumRotulosEditor) return;
    if (rotulos_->currentIndex() != opcion) rotulos_->setCurrentIndex(opcion);
    // Empty while VentanaPaleta restores the saved label, because it assigns this function after
    // its own call.
    if (AlElegirRotulo) AlElegirRotulo(opcion);
    // The label texts are part of what LeeRedPlano returns for the chosen option, so a new option
    // makes the cached network useless.
    redVieja_ = true;
    plano_->Redibuja();
}

void Paleta::PulsaRefrescar() {
    redVieja_ = true;
    plano_->Redibuja();
}

void Paleta::PulsaZoom(double factor) {
    // Sin dos vértices no hay nada que acercar ni alejar.
    if (e_.UltimoNodo < 2) return;
    // Only the side of 1 on which the factor falls counts, not its size: the buttons pass 1.2 to
    // move away and 0.8 to come closer, as if it multiplied the visible extent.
    if (factor < 1)
        plano_->ZoomMas();
    else
        plano_->ZoomMenos();
}

void Paleta::PulsaEncuadre() {
    plano_->Encuadra();
}

// --- Ratón ---

bool Paleta::Pulsa(double x, double y) {
    // The result tells the surface whether the click was used; with false it is free to start
    // dragging the view. The vertex tool uses every click, so with it the view cannot be dragged
    // this way.
    switch (modo_) {
    case Vertices:
        AltaBajaNodo(x, y);
        return true;
    case Ramales:
        return PasoRamal(x, y);
    case Numero:
        return EmpiezaRenumeracion(x, y);
    case Datos:
        return MuestraDatosRamal(x, y);
    default:
        return false;
    }
}

void Paleta::Mueve(double x, double y) {
    raton_ = {x, y};
    Cruz& cruz = plano_->CruzCursor();
    if (modo_ == Vertices) {
        plano_->DibujaEncima([&](Lienzo& l) { DibujaCruz(l, cruz, x, y, false); });
    } else if (cruz.visible) {
        // Clears a cross left over from the vertex tool.
        plano_->DibujaEncima([&](Lienzo& l) { DibujaCruz(l, cruz, 0, 0, true); });
    }
    if (modo_ == Ramales && enCurso_) {
        plano_->DibujaEncima([&](Lienzo& l) {
            const Transformacion& t = l.T();
            l.Grosor(2);
            // Drawing the same line a second time removes it, so the old band has to be repeated
            // with identical ends, width and colour before the new one is drawn. Without a
            // previous band there is nothing to remove.
            if (banda_)
                l.Linea(t.PxX(inicio_.x), t.PxY(inicio_.y), t.PxX(banda_->first), t.PxY(banda_->second),
                        CianOscuro);
            l.Linea(t.PxX(inicio_.x), t.PxY(inicio_.y), t.PxX(x), t.PxY(y), CianOscuro);
        });
        banda_ = std::make_pair(x, y);
    }
    PonEstado();
}

void Paleta::QuitaBanda() {
    // An empty banda_ means no line is on the screen; drawing one here would leave it there
    // instead of removing it.
    if (!banda_) return;
    plano_->DibujaEncima([&](Lienzo& l) {
        const Transformacion& t = l.T();
        l.Grosor(2);
        l.Linea(t.PxX(inicio_.x), t.PxY(inicio_.y), t.PxX(banda_->first), t.PxY(banda_->second), CianOscuro);
    });
    banda_.reset();
}

// Keeps inicio_, which PasoRamal still needs after calling this. The band goes first because its
// line starts at that vertex.
void Paleta::DejaRamal() {
    QuitaBanda();
    enCurso_ = false;
    PonEstado();
}

// --- Vértices ---

void Paleta::AltaBajaNodo(double x, double y) {
    if (!e_.Abierta()) return;
    // El clic ya ha contado uno más; si no cambia nada, el contador vuelve a como estaba.
    const std::int32_t antes = e_.UltimoNodo;
    // A local count: UltimoNodo itself changes through the commands, so every early return below
    // leaves it untouched.
    std::int32_t contador = antes + 1;
    const RedPlano& red = Red();
    const double u = plano_->Unidad();
    // Works on x and y in place, so both the search that follows and the position stored for a new
    // vertex use the adjusted point.
    AjustaANodos(red, x, y, u);
    const std::vector<int> dentro = VerticesEnCuadro(red, x, y, 5 * u);
    if (dentro.empty()) {
        try {
            // Looks upwards for the first free number and does not go back to fill gaps. With the
            // counter at 7 and vertices 8 and 9 present, the new one is 10. The limit is tested
            // first, so no query is made beyond it.
            while (contador <= VerticeMaximo && ExisteNodo(e_.Db(), contador))
                ++contador;
        } catch (const ErrorBaseDatos& error) {
            AvisaErrorBaseDatos(e_.D(), error);
            return;
        }
        if (contador > VerticeMaximo) {
            e_.D().Avisa("Alta de vértice",
                         "No quedan números de vértice libres: el mayor es " + std::to_string(VerticeMaximo) +
                             ".",
                         Icono::Exclamacion);
            return;
        }
        // The vertex has no row yet, hence the 0. In the example above the command carries 7 and
        // 10: undoing it puts the counter back to 7, not to 9.
        e_.Pila().push(new OrdenAltaVertice(e_, {0, contador, x, y}, antes, contador));
        // El vértice nuevo se ve en seguida; el redibujo llega después.
        plano_->DibujaEncima([&](Lienzo& l) {
            // Copy mode, unlike the band's, because this drawing has to stay visible until the
            // redraw replaces it.
            l.Modo(ModoPluma::Copia);
            DibujaNodo(l, x, y, contador);
        });
        return;
    }
    // Sobre vértices: se quitan los que no usa ningún ramal.
    std::vector<VerticePlano> quitar;
    // All the vertices are checked before any is deleted, so a database error halfway leaves the
    // network as it was. A vertex in use is reported and skipped, and the others are still
    // deleted.
    for (int i : dentro) {
        const VerticePlano v = red.vertices[static_cast<std::size_t>(i)];
        bool usado = true;
        try {
            usado = NodoEnUso(e_.Db(), v.numero);
        } catch (const ErrorBaseDatos& error) {
            AvisaErrorBaseDatos(e_.D(), error);
            return;
        }
        if (usado)
            e_.D().Avisa("Borrar vértice", "Debe borrar los ramales asociados antes de borrar el vértice",
                         Icono::Informacion);
        else
            quitar.push_back(v);
    }
    if (quitar.empty()) return;
    // Several deletions become one undo step with a text of its own; a single one keeps the text
    // of its command.
    if (quitar.size() > 1) e_.Pila().beginMacro(QStringLiteral("baja de %1 vértices").arg(quitar.size()));
    for (const VerticePlano& v : quitar) {
        // Each command starts from the counter the previous one left. With UltimoNodo at 7 and
        // three vertices, contador starts at 8 and the pairs are 7 to 7, 7 to 6 and 6 to 5;
        // undoing them in reverse returns to 7. A single deletion therefore does not move the
        // counter.
        e_.Pila().push(new OrdenBajaVertice(e_, v, contador == antes + 1 ? antes : contador, contador - 1));
        --contador;
    }
    if (quitar.size() > 1) e_.Pila().endMacro();
}

// --- Ramales ---

bool Paleta::PasoRamal(double x, double y) {
    const RedPlano& red = Red();
    const int i = BuscaNodo(red, x, y, plano_->Unidad());
    // Lejos de los vértices: con un ramal a medias no pasa nada; si no, se arrastra la vista.
    if (i < 0) return enCurso_;
    // A copy, because the commands and the rereading below can replace the contents of red.
    const VerticePlano v = red.vertices[static_cast<std::size_t>(i)];
    if (!enCurso_) {
        enCurso_ = true;
        inicio_ = v;
        banda_.reset();
        PonEstado();
        return true;
    }
    // The gesture ends before AltaBajaRamal, which may open a dialog: while it is open there must
    // be no band on the plan nor a branch in progress.
    DejaRamal();
    // El clic en el vértice de partida es la manera de dejar el ramal: sin aviso.
    if (v.numero == inicio_.numero) {
        plano_->Redibuja();
        return true;
    }
    // True only for a new branch, which is drawn at once. When the branch already existed there is
    // nothing to add to the picture.
    if (AltaBajaRamal(inicio_.numero, v.numero)) {
        const VerticePlano a = inicio_;
        plano_->DibujaEncima([&](Lienzo& l) {
            l.Modo(ModoPluma::Copia);
            DibujaRamal(l, a.x, a.y, v.x, v.y, Azul);
        });
    }
    e_.Relee();
    return true;
}

// Returns true only if it pushed the addition of a branch. A closed network, a database error and
// the deletion dialog, whatever its answer, all give false.
bool Paleta::AltaBajaRamal(std::int32_t a, std::int32_t b) {
    if (!e_.Abierta()) return false;
    std::vector<FilaRamal> filas;
    try {
        filas = RamalesEntre(e_.Db(), a, b);
    } catch (const ErrorBaseDatos& error) {
        AvisaErrorBaseDatos(e_.D(), error);
        return false;
    }
    if (filas.empty()) {
        // El ramal nuevo va del primer vértice pulsado al segundo y no lleva más datos.
        FilaRamal f;
        // The remaining columns stay null, not zero.
        f.campos.fill(Valor::Nulo());
        f.campos[ColDesde] = Valor(static_cast<std::int16_t>(a));
        f.campos[ColHasta] = Valor(static_cast<std::int16_t>(b));
        // NumFilas is the position after the last row, so the branch goes to the end: with ten
        // rows, position 10.
        e_.Pila().push(new OrdenAlta(e_, e_.Modelo().NumFilas(), f));
        return true;
    }
    // Ya hay ramal entre los dos: se pide confirmación de su borrado en el cuadro del ramal.
    for (const FilaRamal& f : filas) {
        // Set to -1 on each turn, against the 0 used to show a branch's data, so the dialog knows
        // a deletion is being confirmed. Only a 0 found after it closes deletes the row, and an
        // answer for one branch does not carry over to the next.
        e_.ConfirmarBorrado = -1;
        {
            // The numbers come from the row and not from a and b, so the dialog gets the branch in
            // the direction it is stored. The inner block destroys the dialog before the command
            // changes the table.
            datosramal cuadro(e_, static_cast<std::int64_t>(f.campos[ColDesde].Numero()),
                              static_cast<std::int64_t>(f.campos[ColHasta].Numero()), this);
            cuadro.exec();
        }
        if (e_.ConfirmarBorrado == 0) {
            // Looked up after the dialog and for each row, because an earlier deletion moves the
            // later ones: of rows 3 and 5, once 3 is gone the other is at 4. A row that is not
            // found counts as position 0.
            const int posicion = e_.Modelo().IndiceDe(f.rowid);
            e_.Pila().push(new OrdenBaja(e_, std::max(0, posicion), f));
        }
    }
    e_.ConfirmarBorrado = 0;
    return false;
}

bool Paleta::MuestraDatosRamal(double x, double y) {
    const RedPlano& red = Red();
    const int i = BuscaRamal(red, x, y, plano_->Unidad());
    if (i < 0) return false;
    // Copied because exec runs an event loop, during which a repaint may reread the network.
    const RamalPlano r = red.ramales[static_cast<std::size_t>(i)];
    e_.ConfirmarBorrado = 0;
    {
        datosramal cuadro(e_, *r.desde, *r.hasta, this);
        cuadro.exec();
    }
    e_.Relee();
    return true;
}

// --- Cambio de número ---

bool Paleta::EmpiezaRenumeracion(double x, double y) {
    const RedPlano& red = Red();
    const int i = BuscaNodo(red, x, y, plano_->Unidad());
    if (i < 0) return false;
    // A copy of the vertex as it is now. PulsaAceptar compares it with the network, which can
    // change in the meantime through undo.
    renumera_ = red.vertices[static_cast<std::size_t>(i)];
    numero_->setText(QString::number(renumera_->numero));
    for (QAction* a : {accionEtiqueta_, accionNumero_, Aceptar, Cancelar})
        a->setVisible(true);
    Habilita(false);
    // After showing the box, since a hidden one cannot take the focus, and after disabling the
    // plan, which could otherwise hold it.
    numero_->setFocus();
    numero_->selectAll();
    PonEstado();
    return true;
}

// Print, export, undo and redo are left out, so they keep working during a renumbering.
void Paleta::Habilita(bool si) {
    for (QAction* a : herramientas_)
        a->setEnabled(si);
    for (QAction* a : {Refrescar, ZoomMenos, ZoomMas, EncuadreTotal})
        a->setEnabled(si);
    rotulos_->setEnabled(si);
    plano_->setEnabled(si);
}

void Paleta::TerminaRenumeracion() {
    numero_->clear();
    for (QAction* a : {accionEtiqueta_, accionNumero_, Aceptar, Cancelar})
        a->setVisible(false);
    // The plan has to be enabled again before it can take the focus below, and renumera_ emptied
    // before PonEstado, or the status line would go on asking for a number.
    Habilita(true);
    renumera_.reset();
    plano_->setFocus();
    PonEstado();
}

void Paleta::PulsaAceptar() {
    if (!renumera_) return;
    // A copy, since the renumbering is over by the end of this method whatever the outcome: a bad
    // text, a rejected number or a database error also close the number box.
    const VerticePlano viejo = *renumera_;
    const std::string texto = numero_->text().toStdString();
    const auto n = LeeNumeroCompleto(texto);
    // Un texto que no es un número no cambia nada.
    if (n && e_.Abierta()) {
        // Rounded first and checked as a double: 12.4 becomes 12. It is converted to an integer
        // only once it is known to be in range, as converting a double that does not fit is
        // undefined.
        const double nuevo = EnteroCercano(*n);
        try {
            if (nuevo < VerticeMinimo || nuevo > VerticeMaximo) {
                e_.D().Avisa("Error.Fuera de Rango", "El número debe ser mayor que 0 y menor que 32000",
                             Icono::Exclamacion);
            } else if (ExisteNodo(e_.Db(), static_cast<std::int32_t>(nuevo))) {
                // Accepting the number unchanged also ends here, because the vertex itself already
                // has it.
                e_.D().Avisa("Operación incorrecta:", "El número de nodo ya existe");
            } else {
                // Sólo si el vértice sigue ahí (se pudo deshacer su alta mientras tanto).
                const RedPlano& red = Red();
                const bool sigue =
                    std::any_of(red.vertices.begin(), red.vertices.end(), [&](const VerticePlano& v) {
                        // The row alone is not enough: undoing an earlier renumbering can keep the
                        // row and change its number.
                        return v.rowid == viejo.rowid && v.numero == viejo.numero;
                    });
                if (sigue) {
                    // The command takes the branches as they are now, so it can change both them
                    // and the vertex. If reading them fails, nothing is pushed.
                    e_.Pila().push(new OrdenNumeroVertice(e_, viejo.rowid, viejo.numero,
                                                          static_cast<std::int32_t>(nuevo),
                                                          RamalesDeVertice(e_.Db(), viejo.numero)));
                    e_.Relee();
                }
            }
        } catch (const ErrorBaseDatos& error) {
            AvisaErrorBaseDatos(e_.D(), error);
        }
    }
    TerminaRenumeracion();
}

void Paleta::PulsaCancelar() {
    if (renumera_) TerminaRenumeracion();
}

// --- Teclado, puntero y estado ---

void Paleta::keyPressEvent(QKeyEvent* e) {
    if (e->key() == Qt::Key_Escape) {
        // The renumbering has priority. Escape is accepted even with nothing to cancel, so it does
        // not reach the parent window.
        if (renumera_)
            PulsaCancelar();
        else if (enCurso_)
            DejaRamal();
        e->accept();
        return;
    }
    QWidget::keyPressEvent(e);
}

void Paleta::keyReleaseEvent(QKeyEvent* e) {
    // Las teclas de la vista, salvo mientras se escribe un número o se elige un rótulo.
    if (!renumera_ && focusWidget() != rotulos_ && plano_->Tecla(e)) {
        e->accept();
        return;
    }
    QWidget::keyReleaseEvent(e);
}

void Paleta::closeEvent(QCloseEvent* e) {
    if (renumera_) TerminaRenumeracion();
    enCurso_ = false;
    QWidget::closeEvent(e);
}

void Paleta::PonPuntero() {
    plano_->FijaPuntero(modo_ == Datos ? Qt::ArrowCursor : Qt::CrossCursor);
}

void Paleta::PonEstado() {
    QString t;
    // The pending gesture comes before the help of the tool, and the renumbering before the
    // branch. The last mouse position is added once the mouse has moved over the plan.
    if (renumera_)
        t = QStringLiteral("Escriba el número nuevo del vértice %1 y pulse Aceptar.").arg(renumera_->numero);
    else if (enCurso_)
        t = QStringLiteral("Ramal desde el vértice %1: pulse en el vértice final (Escape lo deja).")
                .arg(inicio_.numero);
    else
        t = QString::fromUtf8(AyudaHerramienta[modo_]);
    if (raton_) t += TextoPosicion(raton_->first, raton_->second);
    estado_->setText(t);
}

// --- La ventana hija ---

namespace {

QMdiSubWindow* SubventanaRejilla(QMdiArea* area) {
    // Hidden grids do not count, since there would be nothing to place the plan under. Null if
    // there is none.
    for (QMdiSubWindow* otra : area->subWindowList())
        if (otra->isVisible() && qobject_cast<Definicion*>(otra->widget())) return otra;
    return nullptr;
}

// Alto de la subventana de la rejilla con sólo cinco filas a la vista (px).
int AltoRejillaMinimo(const QMdiSubWindow* sub) {
    const QTableView* t = qobject_cast<Definicion*>(sub->widget())->Rejilla();
    // Everything in the subwindow except the rows, plus five rows and a small margin. With a
    // height of 300, a viewport of 220 and rows of 24, that is 80 + 120 + 4 = 204. It expects a
    // subwindow found by SubventanaRejilla, whose content is a Definicion.
    return sub->height() - t->viewport()->height() + 5 * t->verticalHeader()->defaultSectionSize() + 4;
}

} // namespace

void ColocaPlano(QMdiArea* area, QMdiSubWindow* s) {
    const QRect zona = area->viewport()->rect();
    // In so small an area the window is left where it is.
    if (zona.width() < 200 || zona.height() < 200) return;
    // La zona de dibujo ha de tener al menos la mitad del área: lo que pide la ventana además del
    // plano (barra de herramientas, línea de estado, marco) se suma a esa mitad. Se mide con la
    // ventana ya colocada en toda el área.
    s->setGeometry(zona);
    // Forces both layouts now; otherwise the plan would still have its old size and the
    // measurements below would be wrong.
    if (s->layout()) s->layout()->activate();
    if (s->widget()->layout()) s->widget()->layout()->activate();
    const auto* paleta = qobject_cast<Paleta*>(s->widget());
    if (!paleta) return;
    const int resto = s->height() - paleta->Plano()->height();
    const int anchoPlano = std::max(1, paleta->Plano()->width());
    // Half the area divided by the width of the plan, rounded up. In an area of 1000 by 700, with
    // a plan 990 wide and 90 of bars and frame, this gives 354 + 90 = 444.
    const int altoPlano = (zona.width() * zona.height() + 2 * anchoPlano - 1) / (2 * anchoPlano) + resto;
    // Debajo de la rejilla, sin taparla: se dibuja en el plano y se escribe en la rejilla a la vez.
    if (QMdiSubWindow* rejilla = SubventanaRejilla(area)) {
        // The grid may shrink but not grow. In that example 256 remain for it: a grid of 300 is
        // cut to 256, while one of 220 keeps its height and the plan takes the other 480.
        const int altoRejilla = std::min(rejilla->height(), zona.height() - altoPlano);
        if (altoRejilla >= AltoRejillaMinimo(rejilla)) {
            rejilla->setGeometry(0, 0, rejilla->width(), altoRejilla);
            s->setGeometry(0, altoRejilla, zona.width(), zona.height() - altoRejilla);
            return;
        }
    }
    // En un área baja no caben las dos: el plano ocupa el área detrás y la rejilla queda delante.
}

VentanaPaleta::VentanaPaleta(QMdiArea* area, std::function<EdicionRed*()> red, QPrinter& impresora)
    : VentanaMdi(
          area,
          [this, &impresora] {
              // Runs when the window is created, not in this constructor, and needs actual_, which
              // Abre sets beforehand. The printer is held by reference and must outlive this
              // object.
              auto* p = new Paleta(*actual_, impresora);
              // OpcionRotulo dura toda la sesión: la ventana vuelve a abrir con el rótulo elegido.
              p->EligeRotulo(opcionRotulo_);
              p->AlElegirRotulo = [this](int opcion) { opcionRotulo_ = opcion; };
              return p;
          },
          Qt::SubWindow),
      red_(std::move(red)) {
    AlAbrir = [area](QMdiSubWindow* s) { ColocaPlano(area, s); };
}

void VentanaPaleta::Abre() {
    // A window already open keeps the EdicionRed it was built with, so actual_ changes only before
    // a new one is created.
    if (!Abierta()) {
        EdicionRed* e = red_ ? red_() : nullptr;
        // Sin la rejilla abierta no hay tablas que editar.
        if (!e || !e->Abierta()) {
            AvisaEstado(false);
            return;
        }
        actual_ = e;
    }
    VentanaMdi::Abre();
}

Paleta* VentanaPaleta::Ventana() const {
    return qobject_cast<Paleta*>(Contenido());
}

} // namespace zuv
