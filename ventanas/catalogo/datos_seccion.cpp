/*
 * Edits the definition of one section: its name, its type and either a few numeric boxes or a
 * table of points. The constructor copies what it needs from the explorer and calls CambiaTipo,
 * which shows the fields of the type and loads the stored values; PulsaCalcular gathers them, has
 * the section calculated and opens an Editar window with the result. The points live in a table of
 * the catalogue file that the grid reaches through a Qt connection and the calculation through a
 * core one. For that reason GuardaEdicion runs before the table is read or changed elsewhere, and
 * MuestraPuntos afterwards.
 */
#include "ventanas/catalogo/datos_seccion.h"

#include <QApplication>
#include <QCloseEvent>
#include <QComboBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QPixmap>
#include <QPushButton>
#include <QSignalBlocker>
#include <QSqlTableModel>
#include <QStackedWidget>
#include <QVBoxLayout>

#include "nucleo/base/numeros.h"
#include "nucleo/catalogo/catalogo.h"
#include "nucleo/catalogo/operaciones.h"
#include "nucleo/catalogo/textos_catalogo.h"
#include "nucleo/proyecto/aviso_base_datos.h"
#include "nucleo/proyecto/ficheros.h"
#include "nucleo/proyecto/proyecto.h"
#include "ventanas/base/cursor_ocupado.h"
#include "ventanas/base/twips.h"
#include "ventanas/catalogo/brow.h"
#include "ventanas/catalogo/conexion_qt.h"
#include "ventanas/catalogo/editar.h"
#include "ventanas/catalogo/modelos_catalogo.h"
#include "ventanas/catalogo/subventana.h"

namespace zuv {

namespace {

QString Q(const std::string& t) {
    return QString::fromStdString(t);
}

constexpr double LadoEsquema = 3600; // twips: los esquemas se dibujan de 240 píxeles
const char* const MensajeFilasMaximas = "Una sección por anchos tiene 20 puntos como mucho.";

QGroupBox* Marco(QWidget* padre, const char* titulo) {
    auto* m = new QGroupBox(QString::fromUtf8(titulo), padre);
    m->setAccessibleName(m->title());
    return m;
}

} // namespace

// Brings the grid and the database table into step: the open cell goes to the model, then the
// model's pending changes go to the table. If the table rejects them they are reverted, so a
// half-written row does not linger and block later changes.
void RejillaPuntos::GuardaEdicion() {
    // El editor abierto es la caja visible sobre la rejilla (las cerradas se ocultan antes de irse).
    if (state() == EditingState)
        for (QLineEdit* editor : viewport()->findChildren<QLineEdit*>(Qt::FindDirectChildrenOnly))
            if (editor->isVisible()) {
                // The text is committed before closing because closeEditor by itself does not
                // store it. NoHint keeps the view from opening the next cell.
                commitData(editor);
                closeEditor(editor, QAbstractItemDelegate::NoHint);
                break;
            }
    // Una fila nueva se guarda al acabarla; una fila añadida sin nada escrito no se guarda.
    if (auto* modelo = qobject_cast<QSqlTableModel*>(model()); modelo && !modelo->submitAll())
        modelo->revertAll();
}

Datos::Datos(Brow* explorador, QWidget* padre)
    : QWidget(padre), explorador_(explorador), dialogos_(explorador->D()), area_(explorador->Area()) {
    const Proyecto& p = explorador->P();
    // Paths, mode and reference are copied, so later changes to the explorer's remembered row do
    // not affect this dialog.
    dirAplicacion_ = p.DirAplicacion;
    rutaCatalogo_ = p.RutaCatalogo;
    reducida_ = p.Reducida;
    ref_ = explorador->Ref;
    edicion_ = explorador->ModoEdicion();

    setObjectName(QStringLiteral("Datos"));
    setWindowTitle(QString::fromUtf8(TituloDatosSeccion));
    setAccessibleName(windowTitle());

    conexion_ = std::make_unique<ConexionCatalogo>(rutaCatalogo_);
    if (!conexion_->Abierta()) dialogos_.Avisa("ERROR:", conexion_->Error(), Icono::Critico);
    // Created before the pages because CreaAnchos hands it to the grid. It is built even if the
    // connection did not open.
    modelo_ = new ModeloPuntos(this, conexion_->Base());

    auto* nombre = new QLabel(QStringLiteral("Nombre"), this);
    nombre->setAccessibleName(nombre->text());
    Text5 = new QLineEdit(this);
    Text5->setObjectName(QStringLiteral("Text5"));
    Text5->setAccessibleName(nombre->text());
    Text5->setMaxLength(static_cast<int>(LargoNombreSeccion));
    nombre->setBuddy(Text5);

    auto* titulo = new QLabel(QStringLiteral("ESQUEMA DE REFERENCIA"), this);
    titulo->setAccessibleName(titulo->text());
    titulo->setAlignment(Qt::AlignCenter);
    QFont negrita = titulo->font();
    negrita.setBold(true);
    titulo->setFont(negrita);
    QPalette rojo = titulo->palette();
    rojo.setColor(QPalette::WindowText, Qt::red);
    titulo->setPalette(rojo);
    Picture1 = new QLabel(this);
    Picture1->setObjectName(QStringLiteral("Picture1"));
    Picture1->setAccessibleName(titulo->text());
    Picture1->setFixedSize(Pixeles(this, LadoEsquema), Pixeles(this, LadoEsquema));
    Picture1->setAlignment(Qt::AlignCenter);
    Picture1->setAutoFillBackground(true);
    Picture1->setFrameShape(QFrame::Box);
    titulo->setBuddy(Picture1);

    pila_ = new QStackedWidget(this);
    pila_->addWidget(CreaParametros());
    pila_->addWidget(CreaAnchos());

    Calcular = BotonVentana(this, "Calcular");
    Cerrar = BotonVentana(this, "Cerrar");
    // Queued, so the click finishes before a handler that can open message boxes or close this
    // window.
    connect(Calcular, &QPushButton::clicked, this, &Datos::PulsaCalcular, Qt::QueuedConnection);
    connect(Cerrar, &QPushButton::clicked, this, &Datos::PulsaCerrar, Qt::QueuedConnection);

    auto* izquierda = new QVBoxLayout;
    izquierda->addWidget(CreaTipos());
    auto* filaNombre = new QHBoxLayout;
    filaNombre->addWidget(nombre);
    filaNombre->addWidget(Text5, 1);
    izquierda->addLayout(filaNombre);
    izquierda->addWidget(pila_, 1);
    auto* derecha = new QVBoxLayout;
    derecha->addWidget(titulo);
    derecha->addWidget(Picture1);
    derecha->addStretch();
    auto* botones = new QHBoxLayout;
    botones->addStretch();
    botones->addWidget(Calcular);
    botones->addWidget(Cerrar);
    derecha->addLayout(botones);
    auto* todo = new QHBoxLayout(this);
    todo->addLayout(izquierda);
    todo->addLayout(derecha);
    // The window takes the size its layout asks for and the user cannot resize it.
    todo->setSizeConstraint(QLayout::SetFixedSize);

    LlenaTipos();
    // En edición, el tipo de la sección elegida; si no, el primero.
    const int posicion = edicion_ ? PosicionDeTipo(explorador->tipo, reducida_) : 0;
    {
        const QSignalBlocker sinAviso(Combo1);
        Combo1->setCurrentIndex(posicion);
    }
    nombreRecordado_ = explorador->Nombre;
    // Called by hand because selecting the position the list already has would emit no signal. It
    // runs while abriendo_ is still true, which is what lets the remembered name into Text5; the
    // signal is connected later, for changes made by the user.
    CambiaTipo(posicion);
    abriendo_ = false;
    connect(Combo1, &QComboBox::currentIndexChanged, this, &Datos::CambiaTipo);
    Combo1->setFocus();
}

// Left to the QWidget destructor, this child would go after the member conexion_, with its
// connection already removed.
Datos::~Datos() {
    // El modelo usa la conexión: se va antes que ella.
    delete modelo_;
    modelo_ = nullptr;
}

QGroupBox* Datos::CreaTipos() {
    auto* marco = Marco(this, "Tipos de secciones");
    auto* etiqueta = new QLabel(QStringLiteral("Tipo:"), marco);
    etiqueta->setAccessibleName(etiqueta->text());
    Combo1 = new QComboBox(marco);
    Combo1->setObjectName(QStringLiteral("Combo1"));
    Combo1->setAccessibleName(etiqueta->text());
    etiqueta->setBuddy(Combo1);
    auto* fila = new QHBoxLayout(marco);
    fila->addWidget(etiqueta);
    fila->addWidget(Combo1, 1);
    return marco;
}

// Creates the whole set of boxes once, without label texts; CambiaTipo later names and shows the
// ones a type uses. The same index links Label2, Text1 and the cajas of the definition.
QGroupBox* Datos::CreaParametros() {
    marcoParametros_ = Marco(this, "Parámetros");
    auto* rejilla = new QGridLayout(marcoParametros_);
    for (int i = 0; i < NumCajasParametros; ++i) {
        auto* etiqueta = new QLabel(marcoParametros_);
        etiqueta->setObjectName(QStringLiteral("Label2_%1").arg(i));
        auto* caja = new QLineEdit(marcoParametros_);
        caja->setObjectName(QStringLiteral("Text1_%1").arg(i));
        caja->setFixedWidth(Pixeles(this, 1500));
        caja->setAlignment(Qt::AlignRight);
        // Sends the keys of the box through TeclaEnCaja first.
        caja->installEventFilter(this);
        etiqueta->setBuddy(caja);
        Label2[static_cast<std::size_t>(i)] = etiqueta;
        Text1[static_cast<std::size_t>(i)] = caja;
        rejilla->addWidget(etiqueta, i, 0);
        rejilla->addWidget(caja, i, 1);
    }
    // The empty row after the boxes takes the spare height, so the visible ones stay together at
    // the top.
    rejilla->setRowStretch(NumCajasParametros, 1);
    return marcoParametros_;
}

QGroupBox* Datos::CreaAnchos() {
    marcoAnchos_ = Marco(this, "Parámetros (m)");
    DBGrid1 = new RejillaPuntos(marcoAnchos_);
    DBGrid1->setObjectName(QStringLiteral("DBGrid1"));
    DBGrid1->setAccessibleName(marcoAnchos_->title());
    DBGrid1->setModel(modelo_);
    DBGrid1->setItemDelegate(new DelegadoNumero(DBGrid1));
    DBGrid1->verticalHeader()->hide();
    // Los títulos que no caben en sus 900 twips van en dos líneas.
    DBGrid1->horizontalHeader()->setDefaultAlignment(Qt::Alignment(Qt::AlignCenter | Qt::TextWordWrap));
    DBGrid1->horizontalHeader()->setMinimumHeight(2 * DBGrid1->fontMetrics().height() + 6);
    DBGrid1->verticalHeader()->setDefaultSectionSize(Pixeles(this, 255));
    DBGrid1->setSelectionMode(QAbstractItemView::SingleSelection);
    DBGrid1->setEditTriggers(QAbstractItemView::DoubleClicked | QAbstractItemView::EditKeyPressed |
                             QAbstractItemView::AnyKeyPressed);
    DBGrid1->setColumnWidth(ColumnaNumero, Pixeles(this, 800));
    DBGrid1->setToolTip(
        QStringLiteral("Insert o flecha abajo en la última fila: añade un punto. Supr: lo quita."));
    DBGrid1->installEventFilter(this);
    DBGrid1->setContextMenuPolicy(Qt::CustomContextMenu);
    DBGrid1->setMinimumHeight(Pixeles(this, 3000));
    connect(DBGrid1, &QWidget::customContextMenuRequested, this, [this](const QPoint& sitio) {
        QMenu menu(this);
        menu.addAction(QStringLiteral("Añadir punto"), this, &Datos::AnadeFila);
        menu.addAction(QStringLiteral("Eliminar punto"), this, &Datos::EliminaFila);
        // For a scrolling view the requested position is relative to its viewport, not to the grid
        // with its headers, so it is converted from there.
        menu.exec(DBGrid1->viewport()->mapToGlobal(sitio));
    });

    BorrarDatos = BotonVentana(marcoAnchos_, "Borrar datos");
    AnadirPunto = BotonVentana(marcoAnchos_, "Añadir punto");
    EliminarPunto = BotonVentana(marcoAnchos_, "Eliminar punto");
    connect(BorrarDatos, &QPushButton::clicked, this, &Datos::PulsaBorrarDatos);
    connect(AnadirPunto, &QPushButton::clicked, this, &Datos::AnadeFila);
    connect(EliminarPunto, &QPushButton::clicked, this, &Datos::EliminaFila);

    auto* botones = new QHBoxLayout;
    botones->addWidget(AnadirPunto);
    botones->addWidget(EliminarPunto);
    botones->addStretch();
    botones->addWidget(BorrarDatos);
    auto* caja = new QVBoxLayout(marcoAnchos_);
    caja->addWidget(DBGrid1, 1);
    caja->addLayout(botones);
    return marcoAnchos_;
}

// Positions in this list are what TipoDePosicion and PosicionDeTipo translate, so they must get
// the same reducida_ value. Signals are blocked because clearing and filling change the current
// index.
void Datos::LlenaTipos() {
    const QSignalBlocker sinAviso(Combo1);
    Combo1->clear();
    for (const TipoLista& t : TiposLista(reducida_))
        Combo1->addItem(QString::fromUtf8(t.nombre));
}

Editar* Datos::Editor() const {
    return editor_.data();
}

int Datos::TipoElegido() const {
    return TipoDePosicion(Combo1->currentIndex(), reducida_);
}

// Counts rows in the model, including one just added and not yet saved.
int Datos::Contador() const {
    return modelo_->rowCount();
}

// Rebuilds the fields for the type at that position of the list. The open cell is saved first,
// since the grid may be hidden or read again below. The outline comes last because a missing
// drawing opens a message box, and by then the fields are ready.
void Datos::CambiaTipo(int posicion) {
    CursorOcupado ocupado;
    DBGrid1->GuardaEdicion();
    Picture1->clear();
    const int tipo = TipoDePosicion(posicion, reducida_);
    const QString cero = Q("0" + SeparadorDecimal + "0");
    for (int i = 0; i < NumCajasParametros; ++i) {
        Label2[static_cast<std::size_t>(i)]->hide();
        Text1[static_cast<std::size_t>(i)]->hide();
        // Hidden boxes are reset too: Calcula reads the full set, and a value left from the
        // previous type would otherwise go into the definition.
        Text1[static_cast<std::size_t>(i)]->setText(cero);
    }
    const std::vector<std::string> etiquetas = EtiquetasParametros(tipo);
    for (std::size_t i = 0; i < etiquetas.size() && i < Label2.size(); ++i) {
        Label2[i]->setText(Q(etiquetas[i]));
        Label2[i]->setAccessibleName(Label2[i]->text());
        Text1[i]->setAccessibleName(Label2[i]->text());
        Label2[i]->show();
        Text1[i]->show();
    }
    if (tipo == SeccionPorAnchos) {
        DBGrid1->setColumnWidth(ColumnaAlto, Pixeles(this, 900));
        DBGrid1->setColumnWidth(ColumnaAncho, Pixeles(this, 900));
        pila_->setCurrentWidget(marcoAnchos_);
        // Shows the points already in the table; if nothing is stored for ref_, these are the ones
        // that remain.
        MuestraPuntos();
    } else {
        pila_->setCurrentWidget(marcoParametros_);
    }
    CargaParametrosGuardados(tipo);
    MuestraEsquema(tipo);
}

// Fills the fields from the record stored under ref_. The record is read again on each change of
// type and interpreted for the type chosen, not for the one it was saved with. If there is none,
// the boxes keep their zeros and the name is not filled in.
void Datos::CargaParametrosGuardados(int tipo) {
    try {
        auto db = AbreCatalogo(rutaCatalogo_);
        const auto p = LeeParametrosGuardados(*db, ref_);
        if (!p) return;
        // El nombre recordado, sólo al abrir: cambiar de tipo no borra el que se haya escrito.
        if (abriendo_) Text5->setText(Q(nombreRecordado_));
        if (tipo == SeccionPorAnchos) {
            LlenaTablaDatos(*db, PuntosDeParametros(*p));
            // Releases the core connection before the grid reads the same table through the Qt
            // one.
            db.reset();
            MuestraPuntos();
            return;
        }
        const std::vector<double> valores = CajasDeParametros(tipo, *p);
        for (std::size_t i = 0; i < valores.size() && i < Text1.size(); ++i)
            Text1[i]->setText(Q(TextoDecimal(valores[i])));
    } catch (const ErrorBaseDatos& e) {
        AvisaErrorBaseDatos(dialogos_, e);
    }
}

// select runs the query again and discards changes not yet submitted, so GuardaEdicion has to come
// before it when there may be some. SQLite does not report the size of a result and the model
// loads it in blocks; fetching to the end makes Contador the real number of points.
void Datos::MuestraPuntos() {
    modelo_->select();
    while (modelo_->canFetchMore())
        modelo_->fetchMore();
}

bool Datos::Esquema(int tipo) const {
    return ExisteFichero(dirAplicacion_ + FicheroEsquema(tipo));
}

// Shows the drawing on white. If the file is missing or cannot be loaded, the box turns black and
// a message says so; CambiaTipo has already cleared the previous picture.
void Datos::MuestraEsquema(int tipo) {
    QPalette fondo = Picture1->palette();
    QPixmap dibujo;
    const std::string ruta = dirAplicacion_ + FicheroEsquema(tipo);
    if (ExisteFichero(ruta) && dibujo.load(Q(ruta))) {
        fondo.setColor(QPalette::Window, Qt::white);
        Picture1->setPalette(fondo);
        // Two pixels less in each direction leave room for the one-pixel frame on both sides.
        Picture1->setPixmap(
            dibujo.scaled(Picture1->size() - QSize(2, 2), Qt::KeepAspectRatio, Qt::SmoothTransformation));
        return;
    }
    fondo.setColor(QPalette::Window, Qt::black);
    Picture1->setPalette(fondo);
    dialogos_.Avisa(TituloPrograma, MensajeSinEsquema, Icono::Informacion);
}

// For a box the answer of TeclaEnCaja is final: true swallows the key, false lets the box handle
// it.
bool Datos::eventFilter(QObject* objeto, QEvent* evento) {
    if (evento->type() == QEvent::KeyPress) {
        auto* tecla = static_cast<QKeyEvent*>(evento);
        for (QLineEdit* caja : Text1)
            if (objeto == caja) return TeclaEnCaja(caja, tecla);
        if (objeto == DBGrid1 && TeclaEnRejilla(tecla)) return true;
    }
    return QWidget::eventFilter(objeto, evento);
}

// Decides what a typed key does in a numeric box. Digits and editing keys go through with false;
// the rest return true because they have been dealt with here.
bool Datos::TeclaEnCaja(QLineEdit* caja, QKeyEvent* tecla) {
    const QString texto = tecla->text();
    // Las teclas sin carácter (flechas, Supr, Inicio...), el tabulador y las de copiar y pegar
    // hacen lo de siempre.
    if (texto.isEmpty() || tecla->key() == Qt::Key_Tab || tecla->key() == Qt::Key_Backtab ||
        tecla->key() == Qt::Key_Delete || tecla->key() == Qt::Key_Backspace)
        return false;
    for (QKeySequence::StandardKey k : {QKeySequence::Copy, QKeySequence::Cut, QKeySequence::Paste,
                                        QKeySequence::SelectAll, QKeySequence::Undo, QKeySequence::Redo})
        if (tecla->matches(k)) return false;
    if (texto.size() == 1 && texto.at(0) >= QLatin1Char('0') && texto.at(0) <= QLatin1Char('9')) return false;
    if (texto == QLatin1String(".") || texto == QLatin1String(",")) {
        // Point and comma both become the configured separator, so "2.5" and "2,5" end up as the
        // same text. The insertion replaces any selected text.
        caja->insert(Q(SeparadorDecimal));
        return true;
    }
    if (texto == QLatin1String("-")) {
        // A minus sign starts the number again: typing it after "35" leaves "-", so it can only
        // stand at the front.
        if (!caja->text().isEmpty()) caja->clear();
        caja->insert(texto);
        return true;
    }
    Dialogos& d = dialogos_;
    d.Pitido();
    d.Avisa(TituloPrograma, MensajeSoloNumeros, Icono::Exclamacion);
    return true;
}

bool Datos::TeclaEnRejilla(QKeyEvent* tecla) {
    // While a cell is being edited, Delete, Insert and the arrows belong to its editor.
    if (DBGrid1->Editando()) return false;
    switch (tecla->key()) {
    case Qt::Key_Insert:
        AnadeFila();
        return true;
    case Qt::Key_Delete:
        EliminaFila();
        return true;
    case Qt::Key_Down:
        // Bajar desde la última fila añade otra, como en la fila nueva de una rejilla de datos.
        if (Contador() == 0 || DBGrid1->currentIndex().row() == Contador() - 1) {
            AnadeFila();
            return true;
        }
        // Elsewhere the arrow just moves: with 5 points, Down on row 2 goes to row 3, while on row
        // 4 it adds a sixth.
        return false;
    default:
        return false;
    }
}

void Datos::AnadeFila() {
    // Saving first also drops an added row left blank, so it does not count towards the limit and
    // repeated calls do not pile up empty rows.
    DBGrid1->GuardaEdicion();
    if (Contador() >= MaxPuntosAnchos) {
        dialogos_.Pitido();
        dialogos_.Avisa(TituloPrograma, MensajeFilasMaximas);
        return;
    }
    const int fila = Contador();
    // The row is appended at the end and for now exists only in the model; it reaches the table
    // when GuardaEdicion submits it. The height cell opens at once so that typing can begin.
    if (!modelo_->insertRow(fila)) return;
    const QModelIndex celda = modelo_->index(fila, ColumnaAlto);
    DBGrid1->setCurrentIndex(celda);
    DBGrid1->setFocus();
    DBGrid1->edit(celda);
}

void Datos::EliminaFila() {
    // The cell and the count are taken before GuardaEdicion, which may discard a row. With 4 saved
    // points and a blank fifth selected, the count drops from 5 to 4 and row 4 no longer exists,
    // so nothing else is removed. With row 2 selected instead, row 2 is removed as usual.
    const QModelIndex celda = DBGrid1->currentIndex();
    const int filas = Contador();
    DBGrid1->GuardaEdicion();
    // Una fila recién añadida (siempre la última) sin nada escrito ya se ha descartado: si era la
    // elegida, no se quita otra en su lugar.
    if (!celda.isValid() || (Contador() < filas && celda.row() >= Contador())) return;
    modelo_->removeRow(celda.row());
    // Reads the table again so that the removed row leaves the model and Contador gives the new
    // count.
    MuestraPuntos();
    // Keeps the selection in place, or on the new last row: after removing row 4 of 5 it moves to
    // row 3. An empty table gives -1 and selects nothing.
    const int fila = std::min(celda.row(), Contador() - 1);
    if (fila >= 0) DBGrid1->setCurrentIndex(modelo_->index(fila, celda.column()));
}

void Datos::PulsaBorrarDatos() {
    // Without this, a cell still open could be written back after the table had been emptied.
    DBGrid1->GuardaEdicion();
    try {
        // The connection is a temporary that lasts until the end of the statement, long enough for
        // the call and closed before the grid reads again.
        VaciaTablaDatos(*AbreCatalogo(rutaCatalogo_));
    } catch (const ErrorBaseDatos& e) {
        AvisaErrorBaseDatos(dialogos_, e);
    }
    // Runs after an error too, so the grid shows what the table really holds.
    MuestraPuntos();
}

// Catches database errors here because an exception must not leave a slot and reach Qt's event
// loop.
void Datos::PulsaCalcular() {
    try {
        Calcula();
    } catch (const ErrorBaseDatos& e) {
        AvisaErrorBaseDatos(dialogos_, e);
    }
}

// Collects the fields, calculates the section and opens the editor with it. An empty name ends it
// without a message. If CalculaDefinicion gives no result, the dialog stays open and enabled with
// its values untouched.
void Datos::Calcula() {
    if (Text5->text().isEmpty()) return;
    DefinicionSeccion d;
    d.tipo = TipoElegido();
    d.nombre = Text5->text().toStdString();
    for (int i = 0; i < NumCajasParametros; ++i)
        d.cajas[static_cast<std::size_t>(i)] = Text1[static_cast<std::size_t>(i)]->text().toStdString();
    if (d.tipo == SeccionPorAnchos) {
        // La fila que se está escribiendo se guarda antes de leer la tabla.
        DBGrid1->GuardaEdicion();
        // This reads through a core connection, which sees submitted rows but not changes pending
        // in the grid's model.
        d.puntos = LeeTablaDatos(*AbreCatalogo(rutaCatalogo_));
        MuestraPuntos();
    }
    const auto s = CalculaDefinicion(d, dialogos_);
    if (!s) return;
    auto* editor = new Editar(this);
    editor_ = editor;
    // Filled before it is shown. The reference and the edit mode go along because the editor
    // receives them from here, not from the explorer.
    editor->Llena(d.tipo, *s, ref_, edicion_);
    // Blocks this dialog while the editor is open; AlCerrarEditor undoes it.
    setEnabled(false);
    AbreSubventana(area_, editor);
    CentraVentana(editor, area_, false);
}

void Datos::AlCerrarEditor() {
    // Must precede setFocus, which has no effect on a button inside a disabled window.
    setEnabled(true);
    Calcular->setFocus();
}

void Datos::PulsaCerrar() {
    CierraVentanaDe(this);
}

// Closes from the inside out: first the editor that depends on this dialog, then the open cell is
// saved so its point is not lost, and last the explorer is enabled again. Without that call the
// explorer would stay disabled.
void Datos::closeEvent(QCloseEvent* e) {
    if (editor_) CierraVentanaDe(editor_);
    DBGrid1->GuardaEdicion();
    if (explorador_) explorador_->AlCerrarDialogo();
    QWidget::closeEvent(e);
}

} // namespace zuv
