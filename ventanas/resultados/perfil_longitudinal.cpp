#include "ventanas/resultados/perfil_longitudinal.h"

#include <QComboBox>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QMouseEvent>
#include <QPainter>
#include <QPrinter>
#include <QPushButton>
#include <QSignalBlocker>
#include <QVBoxLayout>
#include <QWheelEvent>

#include "nucleo/base/formato.h"
#include "nucleo/base/numeros.h"
#include "nucleo/base/texto.h"
#include "nucleo/proyecto/dialogos.h"
#include "nucleo/proyecto/proyecto.h"
#include "nucleo/resultados/destino_exporta.h"
#include "ventanas/base/botones.h"
#include "ventanas/base/caja_numero.h"
#include "ventanas/base/twips.h"
#include "ventanas/resultados/perfil_pdf.h"

namespace zuv {

namespace {

constexpr double PasoRueda = 1.25;
constexpr double PasoTeclas = 0.1;

} // namespace

VistaDelPerfil::VistaDelPerfil(QWidget* padre) : QWidget(padre) {
    setObjectName(QStringLiteral("Dibujo"));
    setAccessibleName(QStringLiteral("Dibujo del perfil longitudinal"));
    setAccessibleDescription(
        QStringLiteral("Rueda o + y - para ampliar, arrastre o flechas para desplazar, Inicio "
                       "para verlo entero"));
    setFocusPolicy(Qt::StrongFocus);
    setMinimumSize(Pixeles(this, 6000), Pixeles(this, 3500));
    setAttribute(Qt::WA_OpaquePaintEvent);
}

void VistaDelPerfil::FijaPerfil(const PerfilLongitudinal& perfil) {
    perfil_ = perfil;
    VerTodo();
}

QRectF VistaDelPerfil::ZonaGrafico() const {
    return ZonasEn(this, QRectF(rect()), false).grafico;
}

void VistaDelPerfil::Amplia(double factor, std::optional<QPointF> centro) {
    if (!(factor > 0)) return;
    const QRectF g = ZonaGrafico();
    const QPointF c = ADatos(g, vista_, centro.value_or(g.center()));
    // Sin bajar de un centímetro en la pantalla entera, ni subir de cien veces el perfil.
    const double ancho = (vista_.x1 - vista_.x0) / factor, alto = (vista_.z1 - vista_.z0) / factor;
    const VistaPerfil completa = VistaCompleta(perfil_);
    if (ancho < 0.01 || alto < 0.001 || ancho > 100 * (completa.x1 - completa.x0)) return;
    vista_.x0 = c.x() - (c.x() - vista_.x0) / factor;
    vista_.x1 = vista_.x0 + ancho;
    vista_.z0 = c.y() - (c.y() - vista_.z0) / factor;
    vista_.z1 = vista_.z0 + alto;
    update();
    emit CambiaVista();
}

void VistaDelPerfil::Desplaza(double fx, double fz) {
    const double dx = fx * (vista_.x1 - vista_.x0), dz = fz * (vista_.z1 - vista_.z0);
    vista_.x0 += dx;
    vista_.x1 += dx;
    vista_.z0 += dz;
    vista_.z1 += dz;
    update();
    emit CambiaVista();
}

void VistaDelPerfil::VerTodo() {
    vista_ = VistaCompleta(perfil_);
    update();
    emit CambiaVista();
}

void VistaDelPerfil::paintEvent(QPaintEvent*) {
    QPainter p(this);
    DibujaPerfil(p, QRectF(rect()), perfil_, vista_, nullptr);
    if (hasFocus()) {
        p.setPen(QPen(palette().color(QPalette::Highlight), 1, Qt::DotLine));
        p.drawRect(rect().adjusted(0, 0, -1, -1));
    }
}

void VistaDelPerfil::wheelEvent(QWheelEvent* e) {
    const int giro = e->angleDelta().y();
    if (giro == 0) return;
    Amplia(giro > 0 ? PasoRueda : 1 / PasoRueda, e->position());
    e->accept();
}

void VistaDelPerfil::mousePressEvent(QMouseEvent* e) {
    if (e->button() == Qt::LeftButton) {
        arrastre_ = e->position();
        setCursor(Qt::ClosedHandCursor);
    }
    setFocus();
}

void VistaDelPerfil::mouseMoveEvent(QMouseEvent* e) {
    if (!arrastre_) return;
    const QRectF g = ZonaGrafico();
    const QPointF d = e->position() - *arrastre_;
    arrastre_ = e->position();
    Desplaza(-d.x() / std::max(1.0, g.width()), d.y() / std::max(1.0, g.height()));
}

void VistaDelPerfil::mouseReleaseEvent(QMouseEvent*) {
    arrastre_.reset();
    unsetCursor();
}

void VistaDelPerfil::keyPressEvent(QKeyEvent* e) {
    switch (e->key()) {
    case Qt::Key_Plus:
    case Qt::Key_Equal:
        Amplia(PasoRueda);
        break;
    case Qt::Key_Minus:
        Amplia(1 / PasoRueda);
        break;
    case Qt::Key_Left:
        Desplaza(-PasoTeclas, 0);
        break;
    case Qt::Key_Right:
        Desplaza(PasoTeclas, 0);
        break;
    case Qt::Key_Up:
        Desplaza(0, PasoTeclas);
        break;
    case Qt::Key_Down:
        Desplaza(0, -PasoTeclas);
        break;
    case Qt::Key_Home:
    case Qt::Key_0:
        VerTodo();
        break;
    default:
        QWidget::keyPressEvent(e);
        return;
    }
    e->accept();
}

Perfil::Perfil(const Proyecto& p, Dialogos& d, QPrinter& impresora, QWidget* padre)
    : QWidget(padre), p_(p), d_(d), impresora_(impresora) {
    setObjectName(QStringLiteral("Perfil"));
    setWindowTitle(QStringLiteral("Perfil longitudinal"));
    setAccessibleName(windowTitle());

    auto* etiquetaVertice = new QLabel(QStringLiteral("&Vértice de partida:"), this);
    vertices_ = new QComboBox(this);
    vertices_->setObjectName(QStringLiteral("Vertices"));
    vertices_->setAccessibleName(QStringLiteral("Vértice de partida"));
    etiquetaVertice->setBuddy(vertices_);
    auto* etiquetaCota = new QLabel(QStringLiteral("Cota del &desagüe (m):"), this);
    cota_ = new QLineEdit(this);
    cota_->setObjectName(QStringLiteral("Cota"));
    cota_->setAccessibleName(QStringLiteral("Cota del desagüe (m)"));
    cota_->setPlaceholderText(QStringLiteral("en blanco: cotas relativas"));
    cota_->setMaximumWidth(Pixeles(this, 2600));
    SustituyeSeparadorDecimal(cota_);
    etiquetaCota->setBuddy(cota_);

    dibujo_ = new VistaDelPerfil(this);
    estado_ = new QLabel(this);
    estado_->setObjectName(QStringLiteral("Estado"));
    estado_->setWordWrap(true);

    acercar_ = BotonConNombre(this, "Acercar", "Acercar");
    alejar_ = BotonConNombre(this, "Alejar", "Alejar");
    todo_ = BotonConNombre(this, "VerTodo", "Ver todo");
    imprimir_ = BotonConNombre(this, "Imprimir", "Imprimir");
    pdf_ = BotonConNombre(this, "ExportarPdf", "Exportar PDF");
    cerrar_ = BotonCerrar(this);
    connect(acercar_, &QPushButton::clicked, dibujo_, [this] { dibujo_->Amplia(PasoRueda); });
    connect(alejar_, &QPushButton::clicked, dibujo_, [this] { dibujo_->Amplia(1 / PasoRueda); });
    connect(todo_, &QPushButton::clicked, dibujo_, &VistaDelPerfil::VerTodo);
    // Diferidas: quien pulsa recibe respuesta antes del diálogo modal.
    connect(imprimir_, &QPushButton::clicked, this, &Perfil::Imprime, Qt::QueuedConnection);
    connect(pdf_, &QPushButton::clicked, this, &Perfil::Exporta, Qt::QueuedConnection);

    auto* arriba = new QHBoxLayout;
    arriba->addWidget(etiquetaVertice);
    arriba->addWidget(vertices_);
    arriba->addSpacing(Pixeles(this, 300));
    arriba->addWidget(etiquetaCota);
    arriba->addWidget(cota_);
    arriba->addStretch(1);
    auto* abajo = new QHBoxLayout;
    for (QPushButton* b : {acercar_, alejar_, todo_})
        abajo->addWidget(b);
    abajo->addStretch(1);
    for (QPushButton* b : {imprimir_, pdf_, cerrar_})
        abajo->addWidget(b);
    auto* todo = new QVBoxLayout(this);
    todo->addLayout(arriba);
    todo->addWidget(dibujo_, 1);
    todo->addWidget(estado_);
    todo->addLayout(abajo);

    RellenaVertices();
    connect(vertices_, &QComboBox::currentIndexChanged, this, [this](int i) {
        if (i >= 0) MuestraVertice(static_cast<std::int16_t>(vertices_->itemData(i).toInt()));
    });
    connect(cota_, &QLineEdit::editingFinished, this, &Perfil::Recalcula);
    const std::int16_t inicial = CabeceraMasLarga(p_);
    if (!MuestraVertice(inicial) && vertices_->count() > 0)
        MuestraVertice(static_cast<std::int16_t>(vertices_->itemData(0).toInt()));
    resize(Pixeles(this, 15000), Pixeles(this, 8500));
}

void Perfil::RellenaVertices() {
    const QSignalBlocker bloqueo(vertices_);
    vertices_->clear();
    for (const std::int16_t v : VerticesDePartida(p_))
        vertices_->addItem(EsCabecera(p_, v) ? QStringLiteral("%1 (cabecera)").arg(v) : QString::number(v),
                           static_cast<int>(v));
}

std::optional<double> Perfil::CotaDesague(bool& valida) const {
    valida = true;
    const QString texto = cota_->text().trimmed();
    if (texto.isEmpty()) return std::nullopt;
    const std::optional<double> z = LeeNumeroCompleto(texto.toStdString());
    valida = z.has_value();
    return z;
}

bool Perfil::MuestraVertice(std::int16_t vertice) {
    const int indice = vertices_->findData(static_cast<int>(vertice));
    if (indice < 0) return false;
    {
        const QSignalBlocker bloqueo(vertices_);
        vertices_->setCurrentIndex(indice);
    }
    vertice_ = vertice;
    Recalcula();
    return true;
}

bool Perfil::MuestraRamal(std::int16_t ramal) {
    if (ramal < 1 || ramal > p_.NumRamales) return false;
    return MuestraVertice(p_.Desde[static_cast<std::size_t>(ramal)]);
}

void Perfil::Recalcula() {
    if (vertice_ == 0) {
        estado_->setText(QStringLiteral("La red no tiene ramales."));
        estado_->setAccessibleName(estado_->text());
        return;
    }
    bool valida = true;
    const std::optional<double> cota = CotaDesague(valida);
    if (!valida) d_.Avisa("ZUV", "La cota del desagüe ha de ser un número (m).");
    const PerfilLongitudinal perfil = CalculaPerfil(p_, vertice_, valida ? cota : std::nullopt);
    dibujo_->FijaPerfil(perfil);
    int incumplen = 0;
    for (const TramoPerfil& t : perfil.tramos)
        incumplen += t.incumple;
    QString estado;
    if (!perfil.error.empty()) {
        estado = QString::fromStdString(perfil.error);
    } else {
        estado = (perfil.tramos.size() == 1 ? QStringLiteral("1 ramal")
                                            : QStringLiteral("%1 ramales").arg(perfil.tramos.size())) +
                 QStringLiteral(", %1 m hasta el desagüe.")
                     .arg(QString::fromStdString(Recorta(FormateaNumero(perfil.Longitud(), 24, 1))));
        if (!perfil.conResultados)
            estado += QStringLiteral(
                " Sin resultados de cálculo que correspondan a los datos: sólo soleras y claves.");
        else if (incumplen == 1)
            estado += QStringLiteral(" En rojo, el que incumple algún criterio.");
        else if (incumplen > 1)
            estado += QStringLiteral(" En rojo, los %1 que incumplen algún criterio.").arg(incumplen);
        else
            estado += QStringLiteral(" Todos cumplen los criterios.");
    }
    estado_->setText(estado);
    estado_->setAccessibleName(estado);
}

bool Perfil::ImprimeEn(QPrinter& impresora) {
    impresora.setDocName(QStringLiteral("ZUV - Perfil longitudinal"));
    QPainter pintor;
    if (!pintor.begin(&impresora)) return false;
    const CajetinPerfil cajetin = CajetinPerfilDe(p_);
    DibujaPerfil(pintor, QRectF(pintor.viewport()), dibujo_->Perfil(), dibujo_->Vista(), &cajetin);
    pintor.end();
    return impresora.printerState() != QPrinter::Error;
}

void Perfil::Imprime() {
    impresora_.setPageOrientation(QPageLayout::Landscape);
    if (!d_.EligeImpresora()) return;
    if (!ImprimeEn(impresora_)) d_.Avisa("ERROR:", "No se ha podido imprimir el perfil.", Icono::Critico);
}

bool Perfil::ExportaPdf(const std::string& ruta) {
    std::string error;
    if (!EscribePerfilPdf(p_, dibujo_->Perfil(), dibujo_->Vista(), ruta, error)) {
        d_.Avisa("ERROR:", "No se ha podido escribir el fichero \"" + ruta + "\".\r" + error, Icono::Critico);
        return false;
    }
    return true;
}

void Perfil::Exporta() {
    if (dibujo_->Perfil().tramos.empty()) return;
    const std::string nombre = "Perfil_" + std::to_string(vertice_) + ".pdf";
    const auto ruta =
        EligeDestino(d_, "Exportar el perfil longitudinal", p_.DirProyectos, nombre, "pdf", "Documento PDF");
    if (ruta) ExportaPdf(*ruta);
}

VentanaPerfil::VentanaPerfil(QMdiArea* area, const Proyecto& p, Dialogos& d, QPrinter& impresora)
    : VentanaDeRamal(
          area, [&p, &d, &impresora] { return new Perfil(p, d, impresora); }, Qt::SubWindow) {
    AlAbrir = [area](QMdiSubWindow* s) { s->setGeometry(area->viewport()->rect()); };
}

} // namespace zuv
