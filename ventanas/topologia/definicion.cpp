/*
 * Builds the branch grid, its buttons and the child window that holds them. Text typed in a cell
 * goes from the delegate's box to the table model, while deletes and pastes go straight to
 * EdicionRed, which owns the undo stack and the connection to the working tables. The project's
 * flags camRed (something changed) and acpRed (changes accepted) settle what a close does: only
 * with both set are the tables read back into the project. The child window must load the tables
 * before it creates the grid, and must destroy the grid before the EdicionRed it refers to.
 */
#include "ventanas/topologia/definicion.h"

#include <QClipboard>
#include <QCloseEvent>
#include <QGuiApplication>
#include <QHeaderView>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QPointer>
#include <QPushButton>
#include <QRegularExpression>
#include <QStyle>
#include <QStyledItemDelegate>
#include <QTableView>
#include <QToolButton>
#include <algorithm>

#include "nucleo/proyecto/aviso_base_datos.h"
#include "nucleo/proyecto/dialogos.h"
#include "nucleo/proyecto/proyecto.h"
#include "nucleo/proyecto/tablas.h"
#include "nucleo/topologia/bloque_celdas.h"
#include "nucleo/topologia/columnas_ramal.h"
#include "ventanas/base/caja_numero.h"
#include "ventanas/base/twips.h"
#include "ventanas/topologia/edicion_red.h"
#include "ventanas/topologia/modelo_ramales.h"

namespace zuv {

namespace {

constexpr double AnchoInteriorUnidades = 14690; // el ancho interior de la ventana, en unidades
constexpr double AnchoVentanaTwips = 12000;
constexpr double AnchoRejillaUnidades = 14500;
const char* const TituloRejilla = "Datos de los ramales y de las subcuencas tributarias";

// Null and empty both count as not filled in, so a new row holding only such values is treated as
// not started.
bool Falta(const Valor& v) {
    return v.EsNulo() || v.EsVacio();
}

} // namespace

// Cajas de las celdas: el separador decimal como en toda caja de números, el nombre de sección
// hasta 50 caracteres, y cualquier cambio del texto marca la red como cambiada.
class DelegadoCelda : public QStyledItemDelegate {
  public:
    DelegadoCelda(Proyecto& p, QObject* padre) : QStyledItemDelegate(padre), p_(p) {}

    QWidget* createEditor(QWidget* padre, const QStyleOptionViewItem&, const QModelIndex& i) const override {
        auto* caja = new QLineEdit(padre);
        caja->setAlignment(Qt::AlignCenter);
        caja->setFrame(false);
        // También el nombre de la sección: "." y "," son el separador decimal en toda celda.
        if (i.column() == ColSeccion) caja->setMaxLength(static_cast<int>(LongitudNombreSeccion));
        SustituyeSeparadorDecimal(caja);
        caja->setAccessibleName(
            QString::fromUtf8(ColumnasRamal[static_cast<std::size_t>(i.column())].titulo));
        Proyecto* p = &p_;
        // textEdited fires for typing but not for setText, so filling the box with the cell's
        // value marks nothing. The mark is set before the value is committed, which lets
        // closeEvent ask about a cell that is still half written.
        connect(caja, &QLineEdit::textEdited, caja, [p] { p->camRed = Verdadero; });
        editor_ = caja;
        return caja;
    }

    // Qt gives this method no return value, so the model's verdict is kept in rechazada_ for
    // Termina to read.
    void setModelData(QWidget* editor, QAbstractItemModel* modelo, const QModelIndex& i) const override {
        auto* caja = static_cast<QLineEdit*>(editor);
        rechazada_ = !modelo->setData(i, caja->text(), Qt::EditRole);
    }

    // Only the box being destroyed is forgotten, because another cell's box may already have taken
    // its place. Qt deletes the box later, so waiting for the QPointer to clear itself would leave
    // a closing box looking open.
    void destroyEditor(QWidget* editor, const QModelIndex& i) const override {
        if (editor_ == editor) editor_ = nullptr;
        QStyledItemDelegate::destroyEditor(editor, i);
    }

    // Pasa a la tabla la celda que se está escribiendo y cierra su caja.
    bool Termina() {
        // A guarded copy: the handlers of commitData may destroy the box, and the check before
        // closeEditor depends on noticing that. With no box open there is nothing to reject, so
        // the answer is true.
        QPointer<QLineEdit> caja = editor_;
        if (!caja) return true;
        // Cleared first, or a rejection left from an earlier cell would be reported again for this
        // one.
        rechazada_ = false;
        // The view answers this signal by calling setModelData directly, so rechazada_ already
        // holds the result when emit returns. The box is closed even if the text was rejected.
        emit commitData(caja);
        if (caja) emit closeEditor(caja, QAbstractItemDelegate::NoHint);
        return !rechazada_;
    }

  private:
    Proyecto& p_;
    // Mutable because Qt declares the editor methods const, yet they have to record which box is
    // open and how its commit went.
    mutable QPointer<QLineEdit> editor_;
    mutable bool rechazada_ = false;
};

// The order matters: unidad_ is needed for every width, the model must be set before columns can
// be measured, and the columns must have their widths before the window size is worked out from
// them.
Definicion::Definicion(EdicionRed& e, std::function<void()> cierraEditor,
                       std::function<void()> actualizaMenus, QWidget* padre)
    : QWidget(padre), e_(e), cierraEditor_(std::move(cierraEditor)),
      actualizaMenus_(std::move(actualizaMenus)) {
    setObjectName(QStringLiteral("Definicion"));
    setWindowTitle(QStringLiteral("Ramales y subcuencas"));
    // At 96 dpi, 12000 twips (1440 to the inch) are 800 px, so one unit is 800 / 14690, about
    // 0.054 px.
    unidad_ = Pixeles(this, AnchoVentanaTwips) / AnchoInteriorUnidades;

    titulo_ = new QLabel(QString::fromUtf8(TituloRejilla), this);
    titulo_->setAlignment(Qt::AlignCenter);
    titulo_->setFrameShape(QFrame::Box);

    rejilla_ = new QTableView(this);
    rejilla_->setObjectName(QStringLiteral("DBGrid1"));
    rejilla_->setAccessibleName(QString::fromUtf8(TituloRejilla));
    rejilla_->setModel(&e_.Modelo());
    // The view does not take ownership of its delegate, so the window is made its parent.
    delegado_ = new DelegadoCelda(e_.P(), this);
    rejilla_->setItemDelegate(delegado_);
    rejilla_->setEditTriggers(QAbstractItemView::DoubleClicked | QAbstractItemView::EditKeyPressed |
                              QAbstractItemView::AnyKeyPressed | QAbstractItemView::SelectedClicked);
    rejilla_->setSelectionMode(QAbstractItemView::ExtendedSelection);
    rejilla_->setWordWrap(false);
    // The filter sees the grid's keys before the view does. Otherwise the view would apply its own
    // handling of copy and Delete.
    rejilla_->installEventFilter(this);
    // Filas de un alto fijo: la rejilla de miles de ramales no mide cada fila.
    QHeaderView* filas = rejilla_->verticalHeader();
    filas->setSectionResizeMode(QHeaderView::Fixed);
    filas->setDefaultSectionSize(fontMetrics().height() + 6);
    QHeaderView* columnas = rejilla_->horizontalHeader();
    columnas->setSectionResizeMode(QHeaderView::Interactive);
    columnas->setDefaultAlignment(Qt::Alignment::fromInt(Qt::AlignCenter | Qt::TextWordWrap));
    // Columnas estrechas y títulos largos: letra algo menor y en varias líneas.
    QFont letraTitulos = columnas->font();
    letraTitulos.setPointSizeF(letraTitulos.pointSizeF() * 0.85);
    columnas->setFont(letraTitulos);
    columnas->setFixedHeight(QFontMetrics(letraTitulos).lineSpacing() * 7 + 8);
    columnas->setMinimumSectionSize(10);
    columnas->setDefaultSectionSize(static_cast<int>(1110 * unidad_));
    for (int c = 0; c < NumColumnasRamal; ++c)
        rejilla_->setColumnWidth(
            c, static_cast<int>(ColumnasRamal[static_cast<std::size_t>(c)].ancho * unidad_ + 0.5));

    aceptar_ = new QPushButton(QStringLiteral("Aceptar Valores"), this);
    cancelar_ = new QPushButton(QStringLiteral("Cancelar"), this);
    anadir_ = new QPushButton(QStringLiteral("Añadir ramal"), this);
    eliminar_ = new QPushButton(QStringLiteral("Eliminar ramal"), this);
    deshacer_ = new QToolButton(this);
    // The button takes its text and enabled state from the action, so it follows the undo stack
    // with no further code here.
    deshacer_->setDefaultAction(e_.AccionDeshacer());
    deshacer_->setToolButtonStyle(Qt::ToolButtonTextOnly);
    rehacer_ = new QToolButton(this);
    rehacer_->setDefaultAction(e_.AccionRehacer());
    rehacer_->setToolButtonStyle(Qt::ToolButtonTextOnly);
    for (QPushButton* b : {aceptar_, cancelar_, anadir_, eliminar_})
        b->setAutoDefault(false);
    // The shortcuts of these actions work only inside widgets that hold them, so the window must
    // add them for undo and redo to work from the grid.
    addAction(e_.AccionDeshacer());
    addAction(e_.AccionRehacer());
    // The action's text names the command to undo or redo, so the button's preferred width changes
    // with it and the row of buttons has to be laid out again.
    for (QToolButton* b : {deshacer_, rehacer_})
        connect(b->defaultAction(), &QAction::changed, this, &Definicion::Coloca);

    connect(aceptar_, &QPushButton::clicked, this, &Definicion::PulsaAceptar);
    connect(cancelar_, &QPushButton::clicked, this, &Definicion::PulsaCancelar);
    connect(anadir_, &QPushButton::clicked, this, &Definicion::PulsaAnadir);
    connect(eliminar_, &QPushButton::clicked, this, &Definicion::PulsaEliminar);

    AjustaColumnas();
    resize(std::max(Pixeles(this, AnchoVentanaTwips), AnchoNecesario()), Pixeles(this, 7200));
    Coloca();
}

Definicion::~Definicion() = default;

// Each column gets the largest of three widths: its nominal one, its longest title word plus the
// width of an M, and its content. It must run again after the rows are reloaded, as Refresca does.
void Definicion::AjustaColumnas() {
    QHeaderView* columnas = rejilla_->horizontalHeader();
    const QFontMetrics letra(columnas->font());
    const int holgura = letra.horizontalAdvance(QLatin1Char('M'));
    for (int c = 0; c < NumColumnasRamal; ++c) {
        // El título va en varias líneas: basta con que quepa su palabra más larga.
        int palabra = 0;
        const QString titulo = e_.Modelo().headerData(c, Qt::Horizontal, Qt::DisplayRole).toString();
        for (const QString& p : titulo.split(QRegularExpression(QStringLiteral("\\s+")), Qt::SkipEmptyParts))
            palabra = std::max(palabra, letra.horizontalAdvance(p));
        // Adding 0.5 before the cast rounds to the nearest pixel: 1110 units at 0.0545 px give
        // 60.5, and 61 once rounded, where the bare cast would give 60.
        const int minimo = static_cast<int>(ColumnasRamal[static_cast<std::size_t>(c)].ancho * unidad_ + 0.5);
        rejilla_->setColumnWidth(c, std::max({minimo, palabra + holgura, AnchoContenido(c)}));
    }
}

int Definicion::AnchoContenido(int columna) const {
    // Las primeras filas bastan: una red de miles de ramales no se mide entera al abrir.
    const QFontMetrics letra(rejilla_->font());
    const int filas = std::min(e_.Modelo().rowCount(), 1000);
    int ancho = 0;
    for (int f = 0; f < filas; ++f)
        ancho = std::max(ancho, letra.horizontalAdvance(e_.Modelo().index(f, columna).data().toString()));
    // Two digits' width and 4 px are left around the text. With no rows this margin is the whole
    // result, and the title or nominal width decides.
    return ancho + 2 * letra.horizontalAdvance(QLatin1Char('0')) + 4;
}

// Adds up the row header, both frame edges, a vertical scroll bar whether or not it is showing,
// and the current column widths. It is therefore only right after the columns have been adjusted.
int Definicion::AnchoNecesario() const {
    // La cabecera de las filas crece con las cifras del número de filas, aunque no se vea todavía.
    const int cifras = static_cast<int>(QString::number(e_.Modelo().rowCount() + 1).size()) + 1;
    const int cabecera = std::max(
        rejilla_->verticalHeader()->sizeHint().width(),
        rejilla_->verticalHeader()->fontMetrics().horizontalAdvance(QString(cifras, QLatin1Char('0'))) + 12);
    int ancho = cabecera + 2 * rejilla_->frameWidth() +
                rejilla_->style()->pixelMetric(QStyle::PM_ScrollBarExtent, nullptr, rejilla_);
    for (int c = 0; c < NumColumnasRamal; ++c)
        ancho += rejilla_->columnWidth(c);
    return ancho;
}

// Places the children by hand, as there is no layout object. When the window is too small it
// returns early and the children keep their last positions.
void Definicion::Coloca() {
    const int w = width(), h = height();
    const int alto = titulo_->sizeHint().height();
    // The grid takes at least its nominal width and more if the columns need it, but not more than
    // the window. In an 800 px window with columns needing 900 it gets 800 and scrolls.
    const int anchoRejilla =
        std::min(w, std::max(static_cast<int>(AnchoRejillaUnidades * unidad_), AnchoNecesario()));
    // Sólo mientras caben la rejilla y los botones.
    if (PixelesATwips(h, logicalDpiY()) <= 1700 || w / unidad_ <= 3000) return;
    // Keeps 600 twips for the buttons: at 96 dpi that is 40 px, so in a window 480 px high the
    // grid ends at 440.
    const int altoRejilla = h - Pixeles(this, 600);
    titulo_->setGeometry(0, 0, anchoRejilla, alto);
    rejilla_->setGeometry(0, alto, anchoRejilla, std::max(0, altoRejilla - alto));
    const int margen = static_cast<int>(100 * unidad_ + 0.5);
    const QSize ba = aceptar_->sizeHint();
    const int arriba = h - ba.height() - Pixeles(this, 50);
    // Laid out from the right: Cancelar is placed from the position of Aceptar, so this one must
    // be set first. All the buttons take their height from it to keep one even row.
    aceptar_->setGeometry(w - ba.width() - margen, arriba, ba.width(), ba.height());
    const QSize bc = cancelar_->sizeHint();
    cancelar_->setGeometry(aceptar_->x() - margen - bc.width(), arriba, bc.width(), ba.height());
    // Los botones de la edición, a la izquierda.
    int x = margen;
    for (QWidget* b : std::initializer_list<QWidget*>{anadir_, eliminar_, deshacer_, rehacer_}) {
        const QSize s = b->sizeHint();
        b->setGeometry(x, arriba, s.width(), ba.height());
        x += s.width() + margen;
    }
}

void Definicion::resizeEvent(QResizeEvent* e) {
    QWidget::resizeEvent(e);
    Coloca();
}

bool Definicion::TerminaEdicion() {
    return delegado_->Termina();
}

void Definicion::PulsaAceptar() {
    if (!TerminaEdicion()) return;
    // Read after the open cell is finished, since that commit may supply the missing vertex and
    // move the row into the table. What still remains here exists only in the model and would be
    // lost on closing.
    const FilaRamal& nueva = e_.Modelo().FilaNueva();
    const bool empezada =
        std::any_of(nueva.campos.begin(), nueva.campos.end(), [](const Valor& v) { return !Falta(v); });
    if (empezada) {
        e_.D().Avisa("ERROR:",
                     "El ramal nuevo aún no tiene su vértice inicial y su vértice final.\r"
                     "Escríbalos, o quite el ramal nuevo con \"Eliminar ramal\".",
                     Icono::Exclamacion);
        // The new row sits just below the table rows, at index NumFilas. The cursor goes to the
        // initial vertex if it is missing, otherwise to the final one.
        rejilla_->setCurrentIndex(
            e_.Modelo().index(e_.Modelo().NumFilas(), Falta(nueva.campos[ColDesde]) ? ColDesde : ColHasta));
        return;
    }
    // Both flags must be set before close, because closeEvent reads them to skip its question and
    // take the changes.
    e_.P().acpRed = Verdadero;
    ordenado_ = true;
    if (parentWidget())
        parentWidget()->close();
    else
        close();
}

// With acpRed off and ordenado_ on, closeEvent asks nothing and does not read the tables back, so
// the project keeps the network it had.
void Definicion::PulsaCancelar() {
    e_.P().acpRed = Falso;
    ordenado_ = true;
    if (parentWidget())
        parentWidget()->close();
    else
        close();
}

void Definicion::PulsaAnadir() {
    TerminaEdicion();
    // No row is inserted here; the cursor goes to the blank row at the end. Its index is taken
    // after finishing the open cell because that may complete the new row: with 12 rows the blank
    // one moves from index 12 to 13.
    const QModelIndex i = e_.Modelo().index(e_.Modelo().NumFilas(), ColDesde);
    rejilla_->setFocus();
    rejilla_->scrollTo(i);
    rejilla_->setCurrentIndex(i);
    rejilla_->edit(i);
}

void Definicion::PulsaEliminar() {
    TerminaEdicion();
    std::vector<int> filas;
    const QModelIndexList elegidas = rejilla_->selectionModel()->selectedIndexes();
    // A row appears once for each of its selected cells; BorraFilas removes the repeats. With
    // nothing selected, the current row is used.
    for (const QModelIndex& i : elegidas)
        filas.push_back(i.row());
    if (filas.empty() && rejilla_->currentIndex().isValid()) filas.push_back(rejilla_->currentIndex().row());
    e_.BorraFilas(std::move(filas));
}

void Definicion::CopiaCeldas() {
    const QModelIndexList elegidas = rejilla_->selectionModel()->selectedIndexes();
    if (elegidas.isEmpty()) return;
    // The block is the rectangle enclosing the selection, including cells inside it that were not
    // selected: cells (2,1) and (4,3) give rows 2 to 4 and columns 1 to 3, nine cells.
    int f0 = elegidas.front().row(), f1 = f0, c0 = elegidas.front().column(), c1 = c0;
    for (const QModelIndex& i : elegidas) {
        f0 = std::min(f0, i.row()), f1 = std::max(f1, i.row());
        c0 = std::min(c0, i.column()), c1 = std::max(c1, i.column());
    }
    BloqueCeldas bloque;
    for (int f = f0; f <= f1; ++f) {
        auto& fila = bloque.emplace_back();
        for (int c = c0; c <= c1; ++c)
            fila.push_back(TextoCeldaRamal(c, e_.Modelo().Fila(f).campos[static_cast<std::size_t>(c)]));
    }
    QGuiApplication::clipboard()->setText(QString::fromStdString(EscribeBloque(bloque)));
}

void Definicion::PegaCeldas() {
    // A rejected cell stops the paste. Finishing it first also means the block is checked against
    // values already committed.
    if (!TerminaEdicion()) return;
    const QModelIndex actual = rejilla_->currentIndex();
    if (!actual.isValid()) return;
    const auto bloque = LeeBloque(QGuiApplication::clipboard()->text().toStdString());
    if (!bloque) {
        e_.D().Avisa("ERROR:", "El portapapeles no tiene celdas que pegar.", Icono::Exclamacion);
        return;
    }
    e_.PegaBloque(actual.row(), actual.column(), *bloque);
}

// Returning true keeps the view from handling the same key as well. Delete is consumed even when
// there is no current cell.
bool Definicion::eventFilter(QObject* objeto, QEvent* evento) {
    if (objeto == rejilla_ && evento->type() == QEvent::KeyPress) {
        const auto* tecla = static_cast<QKeyEvent*>(evento);
        if (tecla->matches(QKeySequence::Copy)) {
            CopiaCeldas();
            return true;
        }
        if (tecla->matches(QKeySequence::Paste)) {
            PegaCeldas();
            return true;
        }
        if (tecla->key() == Qt::Key_Delete && tecla->modifiers() == Qt::NoModifier) {
            // Con filas enteras elegidas se borran los ramales; si no, se deja en blanco la celda.
            if (!rejilla_->selectionModel()->selectedRows().isEmpty()) {
                PulsaEliminar();
            } else if (const QModelIndex i = rejilla_->currentIndex(); i.isValid()) {
                // Blanking goes through the same path as typing an empty text, so it is checked
                // and can be rejected or undone.
                e_.EditaCelda(i.row(), i.column(), std::string());
            }
            return true;
        }
    }
    return QWidget::eventFilter(objeto, evento);
}

void Definicion::closeEvent(QCloseEvent* evento) {
    // Once a close has gone through, a further close event is accepted without repeating the
    // question or the reading of the tables.
    if (cerrada_) {
        evento->accept();
        return;
    }
    Proyecto& p = e_.P();
    // La caja de cerrar de la ventana no tira sin preguntar lo que se ha escrito.
    if (!ordenado_ && !p.acpRed && (p.camRed || !e_.Pila().isClean())) {
        // camRed also covers text typed but not yet committed, which the stack knows nothing of.
        // Answering no leaves acpRed off, so the code below drops the changes.
        const Respuesta r =
            e_.D().Mensaje("CERRAR:", "¿Aceptar las modificaciones de los ramales y subcuencas?",
                           Botones::SiNoCancelar, Icono::Exclamacion);
        if (r == Respuesta::Cancelar) {
            evento->ignore();
            return;
        }
        if (r == Respuesta::Si) {
            // If the last cell is rejected the window stays open, so the user can correct it
            // instead of losing it.
            if (!TerminaEdicion()) {
                evento->ignore();
                return;
            }
            p.acpRed = Verdadero;
        }
    }
    // The order to close is good for one attempt: if reading the tables fails below, the next use
    // of the close box asks again.
    ordenado_ = false;
    // Al cerrar aceptando, la celda a medio escribir cuenta como escrita.
    if (p.acpRed) TerminaEdicion();
    if (cierraEditor_) cierraEditor_();
    if (p.acpRed && p.camRed) {
        try {
            LeeTablasRed(p, e_.Db());
        } catch (const ErrorBaseDatos& error) {
            // La red sigue en las tablas y la ventana abierta: nada se pierde.
            AvisaErrorBaseDatos(e_.D(), "No se han podido leer los ramales de la base de datos.", error);
            // Acceptance is withdrawn while camRed stays set, so the pending changes are asked
            // about again at the next close.
            p.acpRed = Falso;
            evento->ignore();
            return;
        }
        p.wSave = Falso;
        p.camDatProy = Verdadero;
        if (actualizaMenus_) actualizaMenus_();
    } else {
        p.camRed = Falso;
    }
    cerrada_ = true;
    // Drops the stack, the rows and the connection, so it has to come after LeeTablasRed, which
    // still needs that connection.
    e_.Cierra();
    evento->accept();
}

// --- La ventana hija ---

VentanaDefinicion::VentanaDefinicion(QMdiArea* area, Proyecto& p, Dialogos& d,
                                     std::function<void()> cierraEditor, std::function<void()> actualizaMenus)
    : VentanaMdi(
          area,
          [this, cierraEditor, actualizaMenus] {
              // The base class is built before edicion_, so this function is only handed over at
              // that point; it must not run until the constructor has finished.
              return new Definicion(*edicion_, cierraEditor, actualizaMenus);
          },
          Qt::SubWindow),
      edicion_(std::make_unique<EdicionRed>(p, d)), d_(d) {
    AlAbrir = [area](QMdiSubWindow* s) {
        // Arriba a la izquierda, con las trece columnas a la vista si caben; de alto, lo que quepa.
        QSize contenido = s->widget()->size();
        if (auto* d = qobject_cast<Definicion*>(s->widget()))
            contenido.setWidth(std::max(contenido.width(), d->AnchoNecesario()));
        const int marcoAncho = std::max(0, s->width() - s->widget()->width());
        const int marcoAlto = std::max(0, s->height() - s->widget()->height());
        int alto = contenido.height() + marcoAlto;
        // The viewport limits the size only when it is over 200 px. A window needing 510 px is cut
        // to 450 in a viewport of 450, but keeps its 510 in one of 150.
        if (area->viewport()->height() > 200) alto = std::min(alto, area->viewport()->height());
        int ancho = contenido.width() + marcoAncho;
        if (area->viewport()->width() > 200) ancho = std::min(ancho, area->viewport()->width());
        s->setGeometry(0, 0, ancho, alto);
    };
}

VentanaDefinicion::~VentanaDefinicion() {
    // La subventana se va antes que la red que edita.
    CambiaEstado = nullptr;
    // Deleted by hand because members are destroyed before the base class: otherwise the grid
    // would outlive edicion_, whose model and actions it uses.
    delete Subventana();
}

Definicion* VentanaDefinicion::Ventana() const {
    return qobject_cast<Definicion*>(Contenido());
}

// The tables are loaded first so that the grid can measure real rows when it is created. If it is
// already open nothing is reloaded, since that would discard the edits and the undo stack.
void VentanaDefinicion::Abre() {
    if (Abierta()) {
        VentanaMdi::Abre();
        return;
    }
    try {
        edicion_->Abre();
    } catch (const ErrorBaseDatos& e) {
        AvisaErrorBaseDatos(d_, "No se han podido copiar los ramales a la base de datos.", e);
        AvisaEstado(false);
        return;
    }
    VentanaMdi::Abre();
}

void VentanaDefinicion::Cierra() {
    // Suppresses the question in closeEvent: changes are kept if acpRed is already set and dropped
    // otherwise.
    if (Definicion* d = Ventana()) d->CierreOrdenado();
    VentanaMdi::Cierra();
}

void VentanaDefinicion::Refresca() {
    if (!Abierta()) return;
    edicion_->Relee();
    if (Definicion* d = Ventana()) d->AjustaColumnas();
}

} // namespace zuv
