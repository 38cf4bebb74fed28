/*
 * Draws the plan with its title block on a white sheet and sends it to the printer, a PDF or a
 * PNG. The three outputs share DibujaHoja, which works in the units of whatever device the painter
 * is on; they prepare that device and report failure as false. SalidaPlano runs the dialogs first
 * and asks for the sheet only after the user has accepted, so the output shows the plan as it is
 * then. It turns a false result into a message and remembers the export options between uses.
 */
#include "ventanas/topologia/salida_plano.h"

#include <QComboBox>
#include <QDate>
#include <QDialogButtonBox>
#include <QFormLayout>
#include <QImage>
#include <QLabel>
#include <QPainter>
#include <QPdfWriter>
#include <QPrinter>
#include <QPushButton>
#include <QSpinBox>
#include <QVBoxLayout>

#include "nucleo/proyecto/dialogos.h"
#include "nucleo/proyecto/proyecto.h"
#include "ventanas/topologia/lienzo_qt.h"

namespace zuv {

namespace {

// In millimetres; DibujaHoja converts it to the dots of each device.
constexpr double MargenMm = 10;

struct TamanoPagina {
    QPageSize::PageSizeId id;
    const char* nombre;
};
// The order is that of the list in the dialog. The choice travels as the page id and not as the
// position, so entries can be moved or added freely.
const TamanoPagina Paginas[] = {
    {QPageSize::A4, "A4"}, {QPageSize::A3, "A3"}, {QPageSize::A2, "A2"},
    {QPageSize::A1, "A1"}, {QPageSize::A0, "A0"}, {QPageSize::Letter, "Carta"},
};

} // namespace

std::string FechaHoy() {
    return QDate::currentDate().toString(QStringLiteral("dd/MM/yyyy")).toStdString();
}

void DibujaHoja(QPainter& p, double ancho, double alto, const HojaPlano& h) {
    p.fillRect(QRectF(0, 0, ancho, alto), Qt::white);
    LienzoQt l(p);
    l.FijaMarco(0, 0, ancho, alto);
    // Set before AltoLinea is asked, because the division of the sheet is measured in lines of the
    // title block's lettering.
    l.FijaLetra(LetraCajetin);
    // Millimetres to dots: at the 300 dots per inch of the PDF, 10 / 25.4 * 300 is about 118.
    const double margen = MargenMm / 25.4 * (p.device() ? p.device()->logicalDpiX() : 96);
    const Hoja hoja = ReparteHoja(ancho, alto, margen, l.AltoLinea());
    // El plano, dentro de su recuadro y sin salirse de él.
    const double dentro = l.AltoLinea() / 2;
    const Marco& m = hoja.plano;
    // The clip lasts until restore; without it the title block, which lies outside the plan's box,
    // would be cut off.
    p.save();
    p.setClipRect(QRectF(m.x, m.y, m.ancho, m.alto));
    // Half a line of air on each side: a box 500 wide with lines of 40 leaves 460. The minimum of
    // 1 keeps the frame from turning zero or negative on a tiny sheet.
    l.FijaMarco(m.x + dentro, m.y + dentro, std::max(1.0, m.ancho - 2 * dentro),
                std::max(1.0, m.alto - 2 * dentro));
    l.FijaLetra(h.letra);
    // A working copy, so the view in h stays as it was given.
    Rectangulo vista = h.vista;
    DibujaRed(l, vista, h.red, false);
    p.restore();
    // The frame belongs to the canvas and is not brought back by the painter's restore, so the
    // whole sheet is set again for the title block.
    l.FijaMarco(0, 0, ancho, alto);
    DibujaCajetin(l, hoja, h.cajetin);
}

bool ExportaPdf(const std::string& ruta, const OpcionesExporta& o, const HojaPlano& h) {
    QPdfWriter pdf(QString::fromStdString(ruta));
    pdf.setResolution(300);
    pdf.setPageSize(QPageSize(o.pagina));
    pdf.setPageOrientation(o.horizontal ? QPageLayout::Landscape : QPageLayout::Portrait);
    // The device covers the whole page, because the margin is already drawn by DibujaHoja; another
    // one here would add to it. An A4 on its side is then about 3508 dots wide.
    pdf.setPageMargins(QMarginsF(0, 0, 0, 0));
    pdf.setTitle(QString::fromStdString(h.cajetin.titulo.empty() ? h.cajetin.plano : h.cajetin.titulo));
    pdf.setCreator(QStringLiteral("ZUV"));
    QPainter p;
    // Fails if the file cannot be opened for writing.
    if (!p.begin(&pdf)) return false;
    DibujaHoja(p, pdf.width(), pdf.height(), h);
    return p.end();
}

bool ExportaPng(const std::string& ruta, const OpcionesExporta& o, const HojaPlano& h) {
    if (o.imagen.width() < 1 || o.imagen.height() < 1) return false;
    QImage imagen(o.imagen, QImage::Format_RGB32);
    // An image too large for the available memory comes out null and cannot be painted on.
    if (imagen.isNull()) return false;
    QPainter p(&imagen);
    DibujaHoja(p, imagen.width(), imagen.height(), h);
    // The painter must let go of the image before it is saved.
    p.end();
    return imagen.save(QString::fromStdString(ruta), "PNG");
}

bool ImprimeHoja(QPrinter& impresora, const HojaPlano& h) {
    impresora.setDocName(QString::fromStdString(h.cajetin.plano));
    QPainter p;
    if (!p.begin(&impresora)) return false;
    DibujaHoja(p, impresora.width(), impresora.height(), h);
    // end closes the job, so the printer's state is looked at afterwards and an error in that last
    // step is also noticed.
    return p.end() && impresora.printerState() != QPrinter::Error;
}

// --- El cuadro de opciones ---

DialogoExportaPlano::DialogoExportaPlano(const OpcionesExporta& o, QWidget* padre) : QDialog(padre) {
    setObjectName(QStringLiteral("ExportaPlano"));
    setWindowTitle(QStringLiteral("Exportar el plano"));
    setModal(true);
    formato_ = new QComboBox(this);
    formato_->addItems({QStringLiteral("PDF"), QStringLiteral("PNG")});
    formato_->setCurrentIndex(o.pdf ? 0 : 1);
    pagina_ = new QComboBox(this);
    for (const TamanoPagina& pg : Paginas) {
        pagina_->addItem(QString::fromUtf8(pg.nombre), static_cast<int>(pg.id));
        // A page size missing from the table leaves the first entry, A4, selected.
        if (pg.id == o.pagina) pagina_->setCurrentIndex(pagina_->count() - 1);
    }
    orientacion_ = new QComboBox(this);
    orientacion_->addItems({QStringLiteral("Horizontal"), QStringLiteral("Vertical")});
    orientacion_->setCurrentIndex(o.horizontal ? 0 : 1);
    ancho_ = new QSpinBox(this);
    alto_ = new QSpinBox(this);
    for (QSpinBox* s : {ancho_, alto_}) {
        // The range goes before the values: a spin box starts with 0 to 99 and would cut a width
        // of 1600 down to 99.
        s->setRange(200, 8000);
        s->setSingleStep(100);
    }
    ancho_->setValue(o.imagen.width());
    alto_->setValue(o.imagen.height());

    auto* formulario = new QFormLayout;
    auto fila = [&](const char* etiqueta, QWidget* control) {
        auto* l = new QLabel(QString::fromUtf8(etiqueta), this);
        l->setBuddy(control);
        // Drops the final colon: "Formato:" is read out as "Formato".
        control->setAccessibleName(l->text().chopped(1));
        formulario->addRow(l, control);
    };
    fila("Formato:", formato_);
    fila("Tamaño de página:", pagina_);
    fila("Orientación:", orientacion_);
    fila("Ancho (píxeles):", ancho_);
    fila("Alto (píxeles):", alto_);
    auto* botones = new QDialogButtonBox(this);
    QPushButton* aceptar = botones->addButton(QStringLiteral("Aceptar"), QDialogButtonBox::AcceptRole);
    QPushButton* cancelar = botones->addButton(QStringLiteral("Cancelar"), QDialogButtonBox::RejectRole);
    aceptar->setDefault(true);
    (void)cancelar;
    connect(botones, &QDialogButtonBox::accepted, this, &QDialog::accept);
    connect(botones, &QDialogButtonBox::rejected, this, &QDialog::reject);
    connect(formato_, &QComboBox::currentIndexChanged, this, &DialogoExportaPlano::MuestraFormato);
    auto* todo = new QVBoxLayout(this);
    todo->addLayout(formulario);
    todo->addWidget(botones);
    // The format was chosen before its signal was connected, so the initial state has to be
    // applied by hand.
    MuestraFormato();
}

// The fields of the other format are disabled but keep their values.
void DialogoExportaPlano::MuestraFormato() {
    const bool pdf = formato_->currentIndex() == 0;
    pagina_->setEnabled(pdf);
    orientacion_->setEnabled(pdf);
    ancho_->setEnabled(!pdf);
    alto_->setEnabled(!pdf);
}

// Reads all the fields, including the disabled ones, so the page survives an export to PNG and the
// image size one to PDF.
OpcionesExporta DialogoExportaPlano::Opciones() const {
    OpcionesExporta o;
    o.pdf = formato_->currentIndex() == 0;
    o.pagina = static_cast<QPageSize::PageSizeId>(pagina_->currentData().toInt());
    o.horizontal = orientacion_->currentIndex() == 0;
    o.imagen = QSize(ancho_->value(), alto_->value());
    return o;
}

// --- Las órdenes ---

SalidaPlano::SalidaPlano(QWidget* ventana, Dialogos& d, QPrinter& impresora, const Proyecto& p,
                         std::function<HojaPlano()> hoja)
    : EjecutaCuadro([](DialogoExportaPlano& c) { return c.exec(); }), ventana_(ventana), d_(d),
      impresora_(impresora), p_(p), hoja_(std::move(hoja)) {}

void SalidaPlano::Imprime() {
    bool soloSeleccion = false;
    // Cancelling is not an error and ends without a message.
    if (!d_.EligeImpresoraTexto(false, soloSeleccion)) return;
    if (!ImprimeHoja(impresora_, hoja_()))
        d_.Avisa("ERROR:", "No se ha podido imprimir el plano.", Icono::Critico);
}

void SalidaPlano::Exporta() {
    DialogoExportaPlano cuadro(ultimas_, ventana_);
    // The dialog runs through a replaceable function, which by default calls exec.
    if (EjecutaCuadro(cuadro) != QDialog::Accepted) return;
    const OpcionesExporta o = cuadro.Opciones();
    // Stored before the file is chosen, so cancelling there does not lose the options just set.
    ultimas_ = o;
    ElegirFichero e;
    e.titulo = "Exportar el plano";
    e.carpeta = p_.DirProyectos;
    e.extension = o.pdf ? "pdf" : "png";
    e.filtro = o.pdf ? FiltroFichero{"Documento PDF (*.pdf)", "*.pdf"}
                     : FiltroFichero{"Imagen PNG (*.png)", "*.png"};
    e.preguntaSobrescribir = true;
    const auto ruta = d_.FicheroGuardar(e);
    if (!ruta || ruta->empty()) return;
    Escribe(*ruta, o);
}

// Shows the message itself and also returns the result, so callers need not report the failure
// again.
bool SalidaPlano::Escribe(const std::string& ruta, const OpcionesExporta& o) {
    const bool ok = o.pdf ? ExportaPdf(ruta, o, hoja_()) : ExportaPng(ruta, o, hoja_());
    if (!ok) d_.Avisa("ERROR:", "No se ha podido escribir el fichero\r" + ruta, Icono::Critico);
    return ok;
}

} // namespace zuv
