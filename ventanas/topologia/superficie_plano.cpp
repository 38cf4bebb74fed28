/*
 * Keeps the plan drawn in a stored image and turns keys, mouse drags and size changes into changes
 * of the view. Redibuja renders vista_ into imagen_ and keeps the resulting transformation in t_;
 * the mouse handlers use t_ to turn pixels into world coordinates, and paintEvent just copies the
 * image. While encuadrada_ holds a fitted view, each resize starts again from it; zooms, arrow
 * keys and drags clear it.
 */
#include "ventanas/topologia/superficie_plano.h"

#include <QFontMetrics>
#include <QHideEvent>
#include <QKeyEvent>
#include <QMouseEvent>
#include <QPainter>
#include <chrono>

#include "nucleo/base/formato.h"
#include "nucleo/base/texto.h"
#include "ventanas/topologia/lienzo_qt.h"

namespace zuv {

namespace {

double Segundos() {
    using namespace std::chrono;
    return duration<double>(steady_clock::now().time_since_epoch()).count();
}

// Static, so the reference stays valid after the return; it stands in when Red has not been set.
const RedPlano& RedVacia() {
    static const RedPlano vacia;
    return vacia;
}

QString Coordenada(double v) {
    return QString::fromStdString(Recorta(FormateaNumero(v, 16, 2)));
}

} // namespace

QString TextoPosicion(double x, double y) {
    return QStringLiteral("    x: %1  y: %2").arg(Coordenada(x), Coordenada(y));
}

SuperficiePlano::SuperficiePlano(QWidget* padre) : QWidget(padre), Reloj(Segundos) {
    setObjectName(QStringLiteral("Plano"));
    // Qt no longer clears the background, so paintEvent has to cover the whole area itself.
    setAttribute(Qt::WA_OpaquePaintEvent);
    // Without tracking, Qt sends moves only while a button is held, and AlMover would miss plain
    // hovering.
    setMouseTracking(true);
    setFocusPolicy(Qt::StrongFocus);
    setMinimumSize(40, 40);
    t_.vista = vista_;
}

void SuperficiePlano::FijaPuntero(Qt::CursorShape forma) {
    puntero_ = forma;
    // During a drag only puntero_ changes; TerminaArrastre puts it on screen.
    if (!arrastre_.activo) setCursor(forma);
}

void SuperficiePlano::Reinicia() {
    vista_ = extension_ = VistaInicial;
}

void SuperficiePlano::Redibuja() {
    if (width() <= 0 || height() <= 0) return;
    if (imagen_.size() != size()) imagen_ = QImage(size(), QImage::Format_RGB32);
    QPainter p(&imagen_);
    LienzoQt l(p);
    l.FijaLetra(LetraPlano);
    DibujaRed(l, vista_, Red ? Red() : RedVacia(), arrastre_.activo, &cruz_);
    t_ = l.T();
    // Closed before AlRedibujar, which may call DibujaEncima: an image admits one active painter
    // at a time.
    p.end();
    update();
    if (AlRedibujar) AlRedibujar();
}

void SuperficiePlano::Encuadra() {
    FijaVistaEncuadrada(zuv::Encuadra(extension_, ExtremosRed ? ExtremosRed() : Extremos{}));
    Redibuja();
}

void SuperficiePlano::FijaVistaEncuadrada(const Rectangulo& vista) {
    // Stored without the margin, because the margin is in pixels and has to be worked out again
    // for each size.
    encuadrada_ = vista;
    vista_ = VistaConMargen(vista);
}

Rectangulo SuperficiePlano::VistaConMargen(const Rectangulo& vista) const {
    // Sitio para el número del vértice (a su derecha y debajo) y para el punto y las puntas de
    // flecha: sin él, los vértices del borde quedan cortados por el marco o por la línea de estado.
    if (width() <= 0 || height() <= 0) return vista;
    QFont letra = font();
    letra.setPointSizeF(LetraPlano.puntos);
    letra.setBold(LetraPlano.negrita);
    const QFontMetrics m(letra);
    const double punto = 4; // px
    return ConMargen(vista, width(), height(),
                     {punto, punto, 1.0 * m.horizontalAdvance(QStringLiteral("000")), 1.0 * m.height()});
}

void SuperficiePlano::ZoomMas() {
    VistaMovida();
    vista_ = Zoom(vista_, 0.8);
    Redibuja();
}

void SuperficiePlano::ZoomMenos() {
    VistaMovida();
    vista_ = Zoom(vista_, 1.2);
    Redibuja();
}

bool SuperficiePlano::Tecla(const QKeyEvent* e) {
    const bool numerico = e->modifiers() & Qt::KeypadModifier;
    switch (e->key()) {
    case Qt::Key_Home:
        // Returns without reaching VistaMovida below, which would discard the fitted view just
        // set.
        Encuadra();
        return true;
    case Qt::Key_Left:
        vista_ = MueveVista(vista_, TeclaVista::Izquierda);
        break;
    case Qt::Key_Right:
        vista_ = MueveVista(vista_, TeclaVista::Derecha);
        break;
    case Qt::Key_Up:
        vista_ = MueveVista(vista_, TeclaVista::Arriba);
        break;
    case Qt::Key_Down:
        vista_ = MueveVista(vista_, TeclaVista::Abajo);
        break;
    case Qt::Key_Plus:
        // The plus of the main keyboard is left to the caller, with the view untouched.
        if (!numerico) return false;
        vista_ = MueveVista(vista_, TeclaVista::Acerca);
        break;
    case Qt::Key_Minus:
        if (!numerico) return false;
        vista_ = MueveVista(vista_, TeclaVista::Aleja);
        break;
    default:
        return false;
    }
    VistaMovida();
    Redibuja();
    return true;
}

void SuperficiePlano::DibujaEncima(const std::function<void(Lienzo&)>& dibujo) {
    if (imagen_.isNull()) return;
    QPainter p(&imagen_);
    LienzoQt l(p);
    l.FijaLetra(LetraPlano);
    // Uses the view of the last redraw rather than vista_, which may have changed since, so the
    // strokes line up with the image.
    l.FijaVista(t_.vista);
    // Como queda tras el redibujo: O exclusivo.
    l.Modo(ModoPluma::Xor);
    dibujo(l);
    p.end();
    update();
}

void SuperficiePlano::paintEvent(QPaintEvent*) {
    QPainter p(this);
    if (imagen_.isNull())
        p.fillRect(rect(), Qt::white);
    else
        p.drawImage(0, 0, imagen_);
}

void SuperficiePlano::resizeEvent(QResizeEvent* e) {
    QWidget::resizeEvent(e);
    // La normalización sólo agranda la vista: sin volver al encuadre, una zona estrecha al abrir
    // dejaría la red en una franja para siempre.
    if (encuadrada_) vista_ = VistaConMargen(*encuadrada_);
    Redibuja();
}

void SuperficiePlano::EmpiezaArrastre(double x, double y) {
    arrastre_.Empieza(x, y);
    // The wait left by an earlier drag must not hold up the first move of this one.
    arrastre_.proximo = 0;
    setCursor(Qt::SizeAllCursor);
}

void SuperficiePlano::TerminaArrastre() {
    // Must come before Redibuja, which reads arrastre_.activo and would otherwise draw only the
    // vertices.
    arrastre_.Termina();
    setCursor(puntero_);
    Redibuja();
}

void SuperficiePlano::mousePressEvent(QMouseEvent* e) {
    const double x = MundoX(e->position().x()), y = MundoY(e->position().y());
    // A second button pressed mid-drag must not move the grabbed point.
    if (arrastre_.activo) return;
    if (e->button() == Qt::LeftButton && AlPulsar && AlPulsar(x, y)) return;
    // Con menú de contexto, el botón derecho es el suyo: su soltado no llega aquí y el arrastre
    // quedaría colgado.
    if (e->button() == Qt::RightButton && contextMenuPolicy() == Qt::CustomContextMenu) return;
    EmpiezaArrastre(x, y);
}

void SuperficiePlano::mouseMoveEvent(QMouseEvent* e) {
    const double x = MundoX(e->position().x()), y = MundoY(e->position().y());
    if (!arrastre_.activo) {
        if (AlMover) AlMover(x, y);
        return;
    }
    // Un soltado que se ha ido a otra ventana (un menú, un cuadro) termina el arrastre aquí.
    if (e->buttons() == Qt::NoButton) {
        TerminaArrastre();
        return;
    }
    const double t0 = Reloj();
    if (!arrastre_.TocaRedibujar(t0)) return;
    VistaMovida();
    // Brings the grabbed point back under the cursor: if x = 500 was grabbed and the cursor is now
    // over 530, the view shifts by -30. Moves skipped by the wait lose nothing, since the shift is
    // measured from the grabbed point and not from the previous move.
    vista_ = Desplaza(vista_, arrastre_.ArrastreX, arrastre_.ArrastreY, x, y);
    Redibuja();
    arrastre_.Anota(t0, Reloj());
}

void SuperficiePlano::mouseReleaseEvent(QMouseEvent*) {
    if (!arrastre_.activo) return;
    TerminaArrastre();
}

void SuperficiePlano::hideEvent(QHideEvent* e) {
    QWidget::hideEvent(e);
    // Also leaves the full network in the image for when the widget is shown again.
    if (arrastre_.activo) TerminaArrastre();
}

} // namespace zuv
