/*
 * Rebuilds the results table in the catalogue database and shows it in a read-only grid with a
 * title above and a notice below. Rellena first writes the table through BaseDatos and then reads
 * it back through a separate, read-only Qt SQL connection that belongs to this window. One
 * delegate formats the cells both on screen and for the clipboard, so copied text matches what is
 * seen. The model holds a query on the connection, which fixes the order of teardown in the
 * destructor.
 */
#include "ventanas/resultados/tabla.h"

#include <QClipboard>
#include <QGuiApplication>
#include <QHeaderView>
#include <QKeyEvent>
#include <QLabel>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QResizeEvent>
#include <QSqlDatabase>
#include <QSqlError>
#include <QSqlQuery>
#include <QSqlQueryModel>
#include <QStyledItemDelegate>
#include <QTableView>
#include <algorithm>
#include <atomic>

#include "nucleo/base/formato.h"
#include "nucleo/proyecto/aviso_base_datos.h"
#include "nucleo/proyecto/basedatos.h"
#include "nucleo/proyecto/dialogos.h"
#include "nucleo/proyecto/proyecto.h"
#include "nucleo/resultados/tabla_resultados.h"
#include "nucleo/topologia/bloque_celdas.h"
#include "ventanas/base/twips.h"
#include "ventanas/base/ventana_mdi.h"

namespace zuv {

namespace {

// Matched by position with the columns of SELECT * FROM TablaZUV; a change in the table's column
// order has to be repeated here.
const char* const Titulos[] = {"Ramal", "Tipo S.", "Tamaño", "J%",     "Qllena", "Vllena", "Dll",
                               "tQmax", "Qmax",    "Vqmax",  "Gqmax%", "Qnp",    "VQnp",   "GQnp%"};
const char* const SinResultados = "Ejecute la opción Cálculo para obtener resultados";

// Los números como los muestra la base de datos con la configuración regional; los textos sin los
// blancos de relleno.
class DelegadoResultados : public QStyledItemDelegate {
  public:
    using QStyledItemDelegate::QStyledItemDelegate;
    // CopiaSeleccion calls this too, so a change of format also changes what is pasted.
    // Floating-point values go through TextoRegional and ignore the locale argument.
    QString displayText(const QVariant& v, const QLocale& l) const override {
        if (v.typeId() == QMetaType::Double || v.typeId() == QMetaType::Float)
            return QString::fromStdString(TextoRegional(v.toDouble()));
        if (v.typeId() == QMetaType::QString) return v.toString().trimmed();
        return QStyledItemDelegate::displayText(v, l);
    }
    void initStyleOption(QStyleOptionViewItem* o, const QModelIndex& i) const override {
        // The base call fills in the alignment from the model, so the centring has to come after
        // it.
        QStyledItemDelegate::initStyleOption(o, i);
        o->displayAlignment = Qt::AlignCenter;
    }
};

} // namespace

Tabla::Tabla(const Proyecto& p, Dialogos& d, QWidget* padre) : QWidget(padre), p_(p), d_(d) {
    // Qt keeps connections in a global list by name, and adding a name again replaces the earlier
    // one. The counter gives each window its own: Tabla1, Tabla2 and so on.
    static std::atomic<int> cuenta{0};
    conexion_ = QStringLiteral("Tabla%1").arg(++cuenta);
    setObjectName(QStringLiteral("Tabla"));
    setWindowTitle(QStringLiteral("Resultados del cálculo de la red de saneamiento"));

    titulo_ = new QLabel(QStringLiteral("Resultado de los Calculos de la Red de Saneamineto"), this);
    titulo_->setAlignment(Qt::AlignCenter);
    titulo_->setFrameShape(QFrame::Box);
    rejilla_ = new QTableView(this);
    rejilla_->setObjectName(QStringLiteral("DBGrid1"));
    rejilla_->setAccessibleName(titulo_->text());
    rejilla_->setEditTriggers(QAbstractItemView::NoEditTriggers);
    rejilla_->setItemDelegate(new DelegadoResultados(rejilla_));
    rejilla_->setWordWrap(false);
    rejilla_->setSelectionMode(QAbstractItemView::ExtendedSelection);
    // The grid has the keyboard focus and its own copy action takes only the current cell, so
    // Ctrl+C is caught before it gets there.
    rejilla_->installEventFilter(this);
    rejilla_->verticalHeader()->setSectionResizeMode(QHeaderView::Fixed);
    rejilla_->verticalHeader()->setDefaultSectionSize(fontMetrics().height() + 6);

    Label1 = new QLabel(this);
    Label1->setObjectName(QStringLiteral("Label1"));
    Label1->setAlignment(Qt::AlignCenter);
    QFont letra(QStringLiteral("Arial"), 12);
    letra.setBold(true);
    Label1->setFont(letra);
    QPalette azul = Label1->palette();
    azul.setColor(QPalette::WindowText, Qt::blue);
    Label1->setPalette(azul);

    Rellena();
    resize(Pixeles(this, 12000), Pixeles(this, 6000));
}

Tabla::~Tabla() {
    // The order matters: the view lets go of the model, deleting the model releases its query, and
    // only then can the connection be removed without Qt reporting it as still in use. The model
    // has no parent, so it is deleted by hand; it may be null if the database did not open.
    rejilla_->setModel(nullptr);
    delete modelo_;
    QSqlDatabase::removeDatabase(conexion_);
}

void Tabla::Rellena() {
    // Stays false if an exception cuts the filling short, so the notice below the grid also
    // appears after a database error.
    bool completa = false;
    try {
        // Lives only inside the try block, so this object is gone before the second connection to
        // the same file is opened.
        BaseDatos db(p_.RutaCatalogo);
        completa = RellenaTablaResultados(p_, db);
    } catch (const ErrorBaseDatos& e) {
        AvisaErrorBaseDatos(d_, "No se ha podido rellenar la tabla de resultados.", e);
    }
    Label1->setText(completa ? QString() : QString::fromUtf8(SinResultados));
    Label1->setAccessibleName(Label1->text());

    {
        QSqlDatabase db = QSqlDatabase::addDatabase(QStringLiteral("QSQLITE"), conexion_);
        db.setDatabaseName(QString::fromStdString(p_.RutaCatalogo));
        db.setConnectOptions(QStringLiteral("QSQLITE_OPEN_READONLY"));
        if (!db.open()) {
            d_.Avisa("ERROR:",
                     "No se ha podido abrir la base de datos \"" + p_.RutaCatalogo + "\".\r" +
                         db.lastError().text().toStdString(),
                     Icono::Critico);
            // modelo_ stays null and the grid empty; CopiaSeleccion checks for this.
            return;
        }
        modelo_ = new QSqlQueryModel;
        modelo_->setQuery(QSqlQuery(QStringLiteral("SELECT * FROM TablaZUV"), db));
        // With SQLite the model loads rows in batches as the view scrolls. Loading them all now
        // lets the column widths take account of every row and the row count be the real one.
        while (modelo_->canFetchMore())
            modelo_->fetchMore();
    }
    // setHeaderData refuses sections beyond the model's column count, so the titles can only be
    // set once the query has run.
    for (int c = 0; c < 14; ++c)
        modelo_->setHeaderData(c, Qt::Horizontal, QString::fromUtf8(Titulos[c]));
    rejilla_->setModel(modelo_);
    rejilla_->resizeColumnsToContents();
}

void Tabla::CopiaSeleccion() {
    if (!modelo_) return;
    const QModelIndexList elegidas = rejilla_->selectionModel()->selectedIndexes();
    if (elegidas.isEmpty()) return;
    // Grows a rectangle around the selected cells. With (2, 1) and (4, 3) selected it spans rows 2
    // to 4 and columns 1 to 3, so nine cells are copied under three titles, including those not
    // selected.
    int f0 = elegidas.front().row(), f1 = f0, c0 = elegidas.front().column(), c1 = c0;
    for (const QModelIndex& i : elegidas) {
        f0 = std::min(f0, i.row()), f1 = std::max(f1, i.row());
        c0 = std::min(c0, i.column()), c1 = std::max(c1, i.column());
    }
    // The cast relies on the delegate set in the constructor and gives access to displayText.
    const auto* delegado = static_cast<const QStyledItemDelegate*>(rejilla_->itemDelegate());
    BloqueCeldas bloque;
    auto& titulos = bloque.emplace_back();
    for (int c = c0; c <= c1; ++c)
        titulos.push_back(modelo_->headerData(c, Qt::Horizontal).toString().simplified().toStdString());
    for (int f = f0; f <= f1; ++f) {
        auto& fila = bloque.emplace_back();
        for (int c = c0; c <= c1; ++c)
            fila.push_back(delegado->displayText(modelo_->index(f, c).data(), locale()).toStdString());
    }
    QGuiApplication::clipboard()->setText(QString::fromStdString(EscribeBloque(bloque)));
}

bool Tabla::eventFilter(QObject* objeto, QEvent* evento) {
    if (objeto == rejilla_ && evento->type() == QEvent::KeyPress &&
        static_cast<QKeyEvent*>(evento)->matches(QKeySequence::Copy)) {
        CopiaSeleccion();
        // Consumes the key so that the grid's own copy does not overwrite the clipboard.
        return true;
    }
    return QWidget::eventFilter(objeto, evento);
}

void Tabla::resizeEvent(QResizeEvent* e) {
    QWidget::resizeEvent(e);
    const int w = width();
    const int h = std::max(height(), Pixeles(this, 1000));
    const int alto = titulo_->sizeHint().height();
    // The bottom 800 twips are kept for the notice, and the lower limit stops the grid's height
    // from going negative. With h at 400 pixels, 800 twips at 53 and a title of 20, the grid runs
    // from 20 to 347 and the notice takes the rest.
    const int altoRejilla = std::max(alto, h - Pixeles(this, 800));
    titulo_->setGeometry(0, 0, w, alto);
    rejilla_->setGeometry(0, alto, w, altoRejilla - alto);
    Label1->setGeometry(0, altoRejilla, w, h - altoRejilla);
}

std::unique_ptr<VentanaHija> VentanaTabla(QMdiArea* area, const Proyecto& p, Dialogos& d) {
    // The lambda keeps references to the project and the dialogs, so both must outlive the
    // returned window.
    auto v = std::make_unique<VentanaMdi>(
        area, [&p, &d] { return new Tabla(p, d); }, Qt::SubWindow);
    v->AlAbrir = [area](QMdiSubWindow* s) {
        s->setGeometry(area->viewport()->rect());
        // La ventana no baja de 1000 twips de alto.
        s->setMinimumHeight(Pixeles(s, 1000));
    };
    return v;
}

} // namespace zuv
