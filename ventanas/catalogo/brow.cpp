/*
 * Shows the catalogue's sections in a read-only grid and starts deleting, creating, editing and
 * printing them. The grid reads the file through its own Qt connection, while deleting and listing
 * open a core connection for one operation, so Refresca has to run after a change. To edit or
 * create, the selected row is copied into tipo, Ref and Nombre, the window disables itself, and a
 * Datos dialog reads those fields in its constructor; AlCerrarDialogo enables the window again.
 * The layout is worked out by hand in twips, 1440 to the inch.
 */
#include "ventanas/catalogo/brow.h"

#include <QApplication>
#include <QCloseEvent>
#include <QFontDatabase>
#include <QHeaderView>
#include <QKeyEvent>
#include <QLabel>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QPushButton>
#include <QSqlError>
#include <QSqlQuery>
#include <QTableView>
#include <QVBoxLayout>
#include <algorithm>

#include "nucleo/catalogo/catalogo.h"
#include "nucleo/catalogo/listado.h"
#include "nucleo/catalogo/operaciones.h"
#include "nucleo/catalogo/textos_catalogo.h"
#include "nucleo/catalogo/uso_seccion.h"
#include "nucleo/proyecto/aviso_base_datos.h"
#include "nucleo/proyecto/dialogos.h"
#include "nucleo/proyecto/proyecto.h"
#include "ventanas/base/twips.h"
#include "ventanas/base/ventana_mdi.h"
#include "ventanas/base/visor_texto.h"
#include "ventanas/catalogo/conexion_qt.h"
#include "ventanas/catalogo/datos_seccion.h"
#include "ventanas/catalogo/modelos_catalogo.h"
#include "ventanas/catalogo/subventana.h"

namespace zuv {

namespace {

// "Select *" leaves the column order to TiposSecciones, and that order has to match
// ColumnaExplorador, which is how cells, titles and widths are addressed.
const char* const SentenciaExplorador =
    "Select * from TiposSecciones where Tipo = 1 or Tipo = 3 or Tipo = 5 order by nombre";

struct Columna {
    const char* titulo;
    bool visible;
};
// Indexed by ColumnaExplorador. Hidden columns stay in the model, so RecuerdaFila can still read
// Ref and Tipo from them. Seven columns are visible, and Disposicion derives the grid width from
// that count.
const std::array<Columna, NumColumnasExplorador> Columnas = {{
    {"Ref.", false},
    {"Tipo", false},
    {"Nombre", true},
    {"Descripción", true},
    {"Tamaño (m)", false},
    {"Calado máx. (m)", true},
    {"Calado Q máx. (m)", true},
    {"Área (m2)", true},
    {"Perímetro (m)", true},
    {"Radio h. (m)", true},
    {"Editable", false},
}};

// Medidas de la disposición (twips).
constexpr double AnchoColumna = 1400;
constexpr double Margen = 100;
constexpr double AnchoBoton = 950;
constexpr double AltoBoton = 375;

} // namespace

Brow::Brow(const Proyecto& proyecto, Dialogos& dialogos, QPrinter& impresora, QMdiArea* area, QWidget* padre)
    : QWidget(padre), proyecto_(proyecto), dialogos_(dialogos), impresora_(impresora), area_(area) {
    setObjectName(QStringLiteral("Brow"));
    setWindowTitle(QString::fromUtf8(TituloExplorador));
    setAccessibleName(windowTitle());

    CreaRejilla();
    Imprimir = BotonVentana(this, "Imprimir");
    Borrar = BotonVentana(this, "Borrar");
    Nuevo = BotonVentana(this, "Nuevo");
    EditarBoton = BotonVentana(this, "Editar");
    Cerrar = BotonVentana(this, "Cerrar");
    // Diferidas: quien pulsa (también por accesibilidad) recibe respuesta antes de los cuadros.
    connect(Borrar, &QPushButton::clicked, this, &Brow::PulsaBorrar, Qt::QueuedConnection);
    connect(Imprimir, &QPushButton::clicked, this, &Brow::PulsaImprimir, Qt::QueuedConnection);
    connect(Nuevo, &QPushButton::clicked, this, &Brow::PulsaNuevo, Qt::QueuedConnection);
    connect(EditarBoton, &QPushButton::clicked, this, &Brow::PulsaEditar, Qt::QueuedConnection);
    connect(Cerrar, &QPushButton::clicked, this, &Brow::PulsaCerrar, Qt::QueuedConnection);
    setTabOrder(DBGrid1, Borrar);
    setTabOrder(Borrar, Nuevo);
    setTabOrder(Nuevo, EditarBoton);
    setTabOrder(EditarBoton, Cerrar);
    setTabOrder(Cerrar, Imprimir);

    // La vista y sus tablas se crean si faltan; después la rejilla se une al fichero.
    try {
        // The returned handle is dropped at the end of the statement; the call is made for its
        // effect on the file, which has to be ready before the Qt connection opens it.
        AbreCatalogo(proyecto_.RutaCatalogo);
    } catch (const ErrorBaseDatos& e) {
        AvisaErrorBaseDatos(dialogos_, e);
    }
    conexion_ = std::make_unique<ConexionCatalogo>(proyecto_.RutaCatalogo);
    // A failed opening is reported but does not stop the window: Refresca then skips the query and
    // the grid stays empty.
    if (!conexion_->Abierta()) dialogos_.Avisa("ERROR:", conexion_->Error(), Icono::Critico);
    modelo_ = new ModeloCatalogo(this);
    DBGrid1->setModel(modelo_);
    // setModel installs a new selection model, so this connection has to come after it; made
    // earlier it would watch an object the grid no longer uses.
    connect(DBGrid1->selectionModel(), &QItemSelectionModel::currentRowChanged, this,
            &Brow::ActualizaBotones);
    Refresca();
    resize(sizeHint());
    if (area_)
        connect(area_, &QMdiArea::subWindowActivated, this, [this](QMdiSubWindow* sub) {
            if (sub && sub == MarcoDe(this)) DBGrid1->setFocus();
        });
}

// As a child of this widget the model would otherwise be deleted by the QWidget destructor, which
// runs after the member conexion_ has already been destroyed.
Brow::~Brow() {
    // El modelo usa la conexión: se va antes que ella.
    delete modelo_;
    modelo_ = nullptr;
}

void Brow::CreaRejilla() {
    // La rejilla lleva su título encima, como una barra.
    marcoRejilla_ = new QWidget(this);
    auto* caja = new QVBoxLayout(marcoRejilla_);
    caja->setContentsMargins(0, 0, 0, 0);
    caja->setSpacing(0);
    titulo_ = new QLabel(QString::fromUtf8(TituloRejillaCatalogo), marcoRejilla_);
    titulo_->setObjectName(QStringLiteral("TituloRejilla"));
    titulo_->setAccessibleName(titulo_->text());
    titulo_->setAlignment(Qt::AlignCenter);
    titulo_->setAutoFillBackground(true);
    titulo_->setBackgroundRole(QPalette::Mid);
    titulo_->setMargin(2);
    DBGrid1 = new QTableView(marcoRejilla_);
    DBGrid1->setObjectName(QStringLiteral("DBGrid1"));
    DBGrid1->setAccessibleName(titulo_->text());
    titulo_->setBuddy(DBGrid1);
    DBGrid1->setSelectionBehavior(QAbstractItemView::SelectRows);
    DBGrid1->setSelectionMode(QAbstractItemView::SingleSelection);
    DBGrid1->setEditTriggers(QAbstractItemView::NoEditTriggers);
    // Tab leaves the grid instead of moving between cells, which lets the tab order set in the
    // constructor take over.
    DBGrid1->setTabKeyNavigation(false);
    DBGrid1->verticalHeader()->setDefaultSectionSize(Pixeles(this, 255));
    // Los títulos que no caben en sus 1400 twips van en dos líneas.
    DBGrid1->horizontalHeader()->setDefaultAlignment(Qt::Alignment(Qt::AlignCenter | Qt::TextWordWrap));
    DBGrid1->horizontalHeader()->setMinimumHeight(2 * DBGrid1->fontMetrics().height() + 6);
    // The filter sees the keys before the table does, so Delete and Enter can be turned into
    // button actions.
    DBGrid1->installEventFilter(this);
    connect(DBGrid1, &QTableView::doubleClicked, this, [this] { PulsaEditar(); });
    caja->addWidget(titulo_);
    caja->addWidget(DBGrid1);
}

Datos* Brow::Dialogo() const {
    return datos_.data();
}

int Brow::Filas() const {
    return modelo_ ? modelo_->rowCount() : 0;
}

// Reads EditRole, the value for editing rather than the display text, because callers convert the
// result to numbers or use it as a key.
QString Brow::Celda(int fila, int columna) const {
    if (!modelo_) return {};
    return modelo_->data(modelo_->index(fila, columna), Qt::EditRole).toString();
}

// Follows the current cell, not the selection, which is why code that picks a row calls both
// setCurrentIndex and selectRow. Gives -1 when there is no current row.
int Brow::FilaElegida() const {
    const QModelIndex i = DBGrid1->currentIndex();
    return i.isValid() ? i.row() : -1;
}

bool Brow::EligeNombre(const QString& nombre) {
    for (int f = 0; f < Filas(); ++f)
        if (Celda(f, ColNombre).compare(nombre, Qt::CaseInsensitive) == 0) {
            DBGrid1->setCurrentIndex(modelo_->index(f, ColNombre));
            DBGrid1->selectRow(f);
            return true;
        }
    return false;
}

// The name to keep is taken before the query runs, because resetting the model loses the current
// row and row numbers may shift when sections are added or removed. A name passed by the caller
// wins over the current row.
void Brow::Refresca(const QString& nombre) {
    const QString elegido = nombre.isEmpty() && FilaElegida() >= 0 ? Celda(FilaElegida(), ColNombre) : nombre;
    if (conexion_ && conexion_->Abierta()) {
        modelo_->setQuery(QString::fromLatin1(SentenciaExplorador), conexion_->Base());
        modelo_->LeeTodo();
        if (modelo_->lastError().isValid())
            dialogos_.Avisa("ERROR:",
                            "Error en la base de datos \"" + proyecto_.RutaCatalogo +
                                "\" al leer el catálogo: " + modelo_->lastError().text().toStdString(),
                            Icono::Critico);
    }
    // Done after the query because the header has no sections to hide or size until the model has
    // columns.
    for (int c = 0; c < NumColumnasExplorador; ++c) {
        const Columna& col = Columnas[static_cast<std::size_t>(c)];
        modelo_->setHeaderData(c, Qt::Horizontal, QString::fromUtf8(col.titulo));
        DBGrid1->setColumnHidden(c, !col.visible);
        DBGrid1->setColumnWidth(c, Pixeles(this, AnchoColumna));
    }
    if (!EligeNombre(elegido) && Filas() > 0) {
        DBGrid1->setCurrentIndex(modelo_->index(0, ColNombre));
        DBGrid1->selectRow(0);
    }
    // Resetting the selection emits no signal, so with an empty result currentRowChanged would not
    // arrive and the buttons would keep their previous state.
    ActualizaBotones();
}

void Brow::ActualizaBotones() {
    // Con la lista vacía sólo se puede crear una sección.
    const bool hayFila = FilaElegida() >= 0;
    Borrar->setEnabled(hayFila);
    EditarBoton->setEnabled(hayFila);
}

// Places the grid and the buttons, and narrows the frame when the columns need less than the
// window offers. With seven visible columns the grid wants 7 * 1400 + 600 = 10400 twips; in a
// window 11000 wide that fits within 10900, so the content is resized to 10400 + 100 + 200 =
// 10700. In a window 8000 wide the grid is cut to 7900 and the frame is left alone.
void Brow::Disposicion() {
    const double ppp = logicalDpiX() > 0 ? logicalDpiX() : 96.0;
    const auto tw = [ppp](int px) { return PixelesATwips(px, ppp); };
    int columnas = 0;
    for (const Columna& c : Columnas)
        columnas += c.visible ? 1 : 0;
    const double interior = tw(width());
    double ancho = columnas * AnchoColumna + 600;
    if (ancho > interior - Margen) {
        ancho = interior - Margen;
    } else if (!colocando_) {
        // La ventana se ajusta a la rejilla.
        colocando_ = true;
        QWidget* marco = MarcoDe(this);
        // Width the frame adds around the content; it is added back so that the content, not the
        // frame, gets the computed width.
        const int sobra = marco->width() - width();
        // This resize can re-enter Disposicion through resizeEvent. With colocando_ set, the inner
        // call lays out the children but does not resize the frame again.
        marco->resize(Pixeles(this, ancho + Margen + 200) + sobra, marco->height());
        colocando_ = false;
    }
    const double alto = tw(height());
    const double yBotones = alto - Margen - AltoBoton;
    // The buttons are measured from the bottom: with a height of 5000 twips they start at 4525 and
    // the grid gets 4325. The lower bound of 0 avoids a negative height in a very low window.
    const double altoRejilla = std::max(0.0, yBotones - 2 * Margen);
    marcoRejilla_->setGeometry(RectanguloTwips(this, Margen, Margen, ancho, altoRejilla));
    const double derecha = Margen + ancho;
    // Takes the text's own width when 950 twips are too few, as happens with a large font.
    const int anchoBoton = std::max(Pixeles(this, AnchoBoton), Nuevo->sizeHint().width());
    const int altoBoton = Pixeles(this, AltoBoton);
    const int y = Pixeles(this, yBotones);
    const int aparte = Pixeles(this, 50);
    Imprimir->setGeometry(Pixeles(this, Margen), y, anchoBoton, altoBoton);
    Borrar->setGeometry(Pixeles(this, derecha - 4500), y, anchoBoton, altoBoton);
    // Con una letra grande los botones no caben en sus 1000 twips: van uno tras otro.
    Nuevo->setGeometry(std::max(Pixeles(this, derecha - 3500), Borrar->geometry().right() + 1 + aparte), y,
                       anchoBoton, altoBoton);
    // right() in QRect is the last pixel inside the rectangle, so the 1 is needed to reach the
    // first free one.
    EditarBoton->setGeometry(Nuevo->geometry().right() + 1 + aparte, y, anchoBoton, altoBoton);
    Cerrar->setGeometry(EditarBoton->geometry().right() + 1 + aparte, y, anchoBoton, altoBoton);
    // Y si así se salen por la derecha, se corren hasta el borde de la rejilla.
    const int sobra = Cerrar->geometry().right() - marcoRejilla_->geometry().right();
    // The four buttons move by the same amount, which keeps their gaps; Imprimir stays at the left
    // margin.
    if (sobra > 0)
        for (QPushButton* b : {Borrar, Nuevo, EditarBoton, Cerrar})
            b->move(b->x() - sobra, y);
}

void Brow::resizeEvent(QResizeEvent* e) {
    QWidget::resizeEvent(e);
    const double ppp = logicalDpiY() > 0 ? logicalDpiY() : 96.0;
    // Muy baja, la ventana deja su disposición como estaba.
    if (PixelesATwips(height(), ppp) > 3000 || !marcoRejilla_->geometry().isValid()) Disposicion();
}

QSize Brow::sizeHint() const {
    return {Pixeles(this, 11000), Pixeles(this, 5000)};
}

// Lays out whatever the height is, since resizeEvent skips the layout for a window of 3000 twips
// or less.
void Brow::showEvent(QShowEvent* e) {
    QWidget::showEvent(e);
    Disposicion();
}

// Setting the title in the constructor already sends events here, before CreaRejilla has made the
// grid, hence the null test.
bool Brow::event(QEvent* e) {
    if (e->type() == QEvent::WindowActivate && DBGrid1) DBGrid1->setFocus();
    return QWidget::event(e);
}

// Returning true keeps the key from the table; other keys go on to it unchanged.
bool Brow::eventFilter(QObject* objeto, QEvent* evento) {
    if (objeto == DBGrid1 && evento->type() == QEvent::KeyPress) {
        const int tecla = static_cast<QKeyEvent*>(evento)->key();
        // Borrar una fila en la propia rejilla pregunta lo mismo que "Borrar".
        if (tecla == Qt::Key_Delete) {
            PulsaBorrar();
            return true;
        }
        if (tecla == Qt::Key_Return || tecla == Qt::Key_Enter) {
            PulsaEditar();
            return true;
        }
    }
    return QWidget::eventFilter(objeto, evento);
}

// The dialog is closed first because its closeEvent calls AlCerrarDialogo on this window, which
// must still exist. datos_ is a QPointer and reads as null once the dialog has been destroyed.
void Brow::closeEvent(QCloseEvent* e) {
    if (datos_) CierraVentanaDe(datos_);
    QWidget::closeEvent(e);
}

// Fills the public fields that the Datos constructor reads. Without a row, type and reference
// become 0 and Nombre is left alone, even if conNombre is true.
void Brow::RecuerdaFila(bool conNombre) {
    const int f = FilaElegida();
    if (f < 0) {
        tipo = 0;
        Ref = 0;
        return;
    }
    tipo = static_cast<std::int16_t>(Celda(f, ColTipo).toInt());
    Ref = Celda(f, ColRef).toInt();
    if (conNombre) Nombre = Celda(f, ColNombre).toStdString();
}

// Clicks arrive queued, so the row and the enabled state are checked again here. After the
// deletion the model still holds the old rows until Refresca queries again, so the neighbour's
// name can be read from it: of three rows, deleting row 1 selects the old row 2, and deleting row
// 2, the last, selects row 1. A single row gives an empty name.
void Brow::PulsaBorrar() {
    const int f = FilaElegida();
    if (f < 0 || !isEnabled()) return;
    const std::string nombre = Celda(f, ColNombre).toStdString();
    const int ramales = RamalesConSeccion(proyecto_, nombre);
    if (dialogos_.Mensaje(TituloEliminar, TextoPreguntaBorrar(nombre, ramales), Botones::SiNo,
                          Icono::Pregunta) != Respuesta::Si)
        return;
    try {
        auto db = AbreCatalogo(proyecto_.RutaCatalogo);
        BorraSeccion(*db, nombre, dialogos_);
    } catch (const ErrorBaseDatos& e) {
        AvisaErrorBaseDatos(dialogos_, e);
    }
    // Queda elegida la fila que ocupa su sitio.
    Refresca(f < Filas() - 1 ? Celda(f + 1, ColNombre) : (f > 0 ? Celda(f - 1, ColNombre) : QString()));
}

void Brow::PulsaEditar() {
    if (FilaElegida() < 0 || !isEnabled()) return;
    // The mode and the remembered row have to be set before AbreDialogo, because the dialog copies
    // them while it is being built.
    edicion_ = true;
    RecuerdaFila(true);
    AbreDialogo();
}

void Brow::PulsaNuevo() {
    // No row is required, so a first section can be created in an empty catalogue; RecuerdaFila
    // then leaves reference 0.
    if (!isEnabled()) return;
    edicion_ = false;
    // El nombre se queda como estaba; la nueva parte de los parámetros de la fila elegida.
    RecuerdaFila(false);
    AbreDialogo();
}

void Brow::AbreDialogo() {
    setEnabled(false);
    // This window is passed as the explorer, not as the Qt parent: a child would be disabled
    // together with it.
    auto* d = new Datos(this);
    datos_ = d;
    AbreSubventana(area_, d);
    CentraVentana(d, area_, true);
    d->setFocus();
}

void Brow::AlCerrarDialogo() {
    // Enabling comes first because a disabled widget cannot take the focus.
    setEnabled(true);
    DBGrid1->setFocus();
}

std::string Brow::RutaListado() const {
    return proyecto_.DirAplicacion + FicheroListado;
}

void Brow::PulsaImprimir() {
    std::string error;
    bool escrito = false;
    // Both ways of failing, a false result and an exception, end with escrito false and the reason
    // in error. The connection closes with the block, before the print dialog opens.
    try {
        auto db = AbreCatalogo(proyecto_.RutaCatalogo);
        escrito = EscribeListadoCatalogo(*db, RutaListado(), error);
    } catch (const ErrorBaseDatos& e) {
        error = e.what();
    }
    if (!escrito) {
        dialogos_.Avisa("ERROR:", "No se ha podido escribir el listado del catálogo.\r" + error,
                        Icono::Critico);
        return;
    }
    Imprime();
}

// Prints what was written to disk by reading the listing back. Cancelling the printer choice
// leaves the listing file in place. soloSeleccion is received but not used: the text goes out
// whole.
void Brow::Imprime() {
    const QString texto = LeeTextoFichero(RutaListado());
    bool soloSeleccion = false;
    if (!dialogos_.EligeImpresoraTexto(false, soloSeleccion)) return;
    QFont letra = QFontDatabase::systemFont(QFontDatabase::FixedFont);
    letra.setPointSize(10);
    ImprimeTexto(texto, letra, impresora_);
}

void Brow::PulsaCerrar() {
    CierraVentanaDe(this);
}

std::unique_ptr<VentanaHija> VentanaBrow(QMdiArea* area, const Proyecto& proyecto, Dialogos& dialogos,
                                         QPrinter& impresora) {
    // The window keeps a function that builds a new Brow when called. It captures the project, the
    // dialogs and the printer by reference, so they must outlive the returned object.
    auto ventana = std::make_unique<VentanaMdi>(
        area,
        [area, &proyecto, &dialogos, &impresora] { return new Brow(proyecto, dialogos, impresora, area); },
        Qt::SubWindow | Qt::CustomizeWindowHint | Qt::WindowTitleHint);
    ventana->AlAbrir = [area](QMdiSubWindow* sub) {
        // Arriba a la izquierda, tan ancha como el área; la rejilla decide después si sobra.
        const QRect r = area->viewport()->rect();
        // The height is capped at 6000 twips, 400 pixels at 96 dpi; a lower area gives its own
        // height.
        sub->setGeometry(0, 0, r.width(), std::min(r.height(), Pixeles(sub, 6000)));
    };
    return ventana;
}

} // namespace zuv
