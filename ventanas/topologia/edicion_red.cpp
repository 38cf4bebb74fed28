/*
 * Carries out the edits of the branch network, keeping the working tables, the grid's model and
 * the undo stack in step. A request from the grid is checked first and then pushed as a command,
 * and pushing it is what executes it. The steps that write go to the database first and touch the
 * model only if that worked, so a failed write leaves the grid showing what the table holds.
 * Everything depends on the connection opened by Abre; without it the editing methods refuse or do
 * nothing.
 */
#include "ventanas/topologia/edicion_red.h"

#include <QAction>
#include <QKeySequence>
#include <QTimer>
#include <algorithm>

#include "nucleo/proyecto/aviso_base_datos.h"
#include "nucleo/proyecto/proyecto.h"
#include "nucleo/proyecto/tablas.h"
#include "nucleo/topologia/columnas_ramal.h"
#include "nucleo/topologia/nodos.h"
#include "ventanas/topologia/modelo_ramales.h"
#include "ventanas/topologia/ordenes_ramales.h"

namespace zuv {

namespace {

bool Falta(const Valor& v) {
    return v.EsNulo() || v.EsVacio();
}

std::int64_t Entero(const Valor& v) {
    return static_cast<std::int64_t>(v.Numero());
}

// The stack gives an empty text when there is nothing to undo, and then the bare prefix is shown.
// Otherwise the two are joined, as in "Deshacer pegado de 2 × 3 celdas".
QString ConPrefijo(const char* prefijo, const QString& orden) {
    return orden.isEmpty() ? QString::fromUtf8(prefijo)
                           : QString::fromUtf8(prefijo) + QLatin1Char(' ') + orden;
}

} // namespace

EdicionRed::EdicionRed(Proyecto& p, Dialogos& d, QObject* padre)
    : QObject(padre), p_(p), d_(d), modelo_(new ModeloRamales(*this, this)) {
    deshacer_ = new QAction(QStringLiteral("Deshacer"), this);
    deshacer_->setShortcuts({QKeySequence(Qt::CTRL | Qt::Key_Z)});
    // The shortcut acts only within the widgets that have added the action, so each window that
    // shares this stack must add it.
    deshacer_->setShortcutContext(Qt::WidgetWithChildrenShortcut);
    deshacer_->setEnabled(false);
    rehacer_ = new QAction(QStringLiteral("Rehacer"), this);
    rehacer_->setShortcuts(
        {QKeySequence(Qt::CTRL | Qt::Key_Y), QKeySequence(Qt::CTRL | Qt::SHIFT | Qt::Key_Z)});
    rehacer_->setShortcutContext(Qt::WidgetWithChildrenShortcut);
    rehacer_->setEnabled(false);
    connect(deshacer_, &QAction::triggered, &pila_, &QUndoStack::undo);
    connect(rehacer_, &QAction::triggered, &pila_, &QUndoStack::redo);
    connect(&pila_, &QUndoStack::canUndoChanged, deshacer_, &QAction::setEnabled);
    connect(&pila_, &QUndoStack::canRedoChanged, rehacer_, &QAction::setEnabled);
    connect(&pila_, &QUndoStack::undoTextChanged, this,
            [this](const QString& t) { deshacer_->setText(ConPrefijo("Deshacer", t)); });
    connect(&pila_, &QUndoStack::redoTextChanged, this,
            [this](const QString& t) { rehacer_->setText(ConPrefijo("Rehacer", t)); });
}

EdicionRed::~EdicionRed() {
    // The commands hold a reference to this object, and clearing the stack emits signals that
    // reach its actions, so it is done while everything is still alive.
    pila_.clear();
}

void EdicionRed::Abre() {
    pila_.clear();
    // The new connection stays local until the tables are filled and read. If any of it throws,
    // the error goes to the caller, and db_ and the project's flags keep their values.
    auto db = std::make_unique<BaseDatos>(p_.RutaCatalogo);
    CreaTablasTrabajo(*db);
    CargaTablasRed(p_, *db);
    modelo_->Carga(LeeFilasTemporal(*db));
    db_ = std::move(db);
    p_.camRed = Falso;
    p_.acpRed = Falso;
    ConfirmarBorrado = 0;
}

// The commands go first because they refer to rows of this session. With db_ empty, later edits
// are turned away until the next Abre.
void EdicionRed::Cierra() {
    pila_.clear();
    modelo_->Carga({});
    db_.reset();
}

void EdicionRed::Relee() {
    if (!db_) return;
    // The rows are read before Carga is called, so a database error leaves the model with the rows
    // it had.
    Intenta([this] { modelo_->Carga(LeeFilasTemporal(*db_)); });
}

// Turns a database error into a warning and a false, so callers can stop before touching the
// model. Other exceptions pass through.
bool EdicionRed::Intenta(const std::function<void()>& paso) {
    try {
        paso();
        return true;
    } catch (const ErrorBaseDatos& e) {
        AvisaErrorBaseDatos(d_, e);
        return false;
    }
}

void EdicionRed::MarcaCambio() {
    p_.camRed = Verdadero;
    emit RedCambiada();
}

void EdicionRed::RechazaLuego(const std::string& texto) {
    // The warning waits for the event loop, because opening a dialog at once would interrupt the
    // grid while it is still committing the cell. The text is copied, and the call is dropped if
    // this object is destroyed first.
    QTimer::singleShot(0, this, [this, texto] { d_.Avisa("ERROR:", texto, Icono::Exclamacion); });
}

// Returns the value to store, or nothing if the text does not read or breaks a rule of the
// network. It writes nothing itself.
std::optional<Valor> EdicionRed::Comprueba(const FilaRamal& fila, int columna, const std::string& texto,
                                           std::string& error) {
    LecturaCelda l = LeeCeldaRamal(columna, texto);
    if (!l.valor) {
        error = l.error;
        return std::nullopt;
    }
    if (columna == ColDesde || columna == ColHasta) {
        // The rules on pairs need both ends. While the other vertex is missing the value is
        // accepted alone, and the pair is checked when the second one arrives.
        const Valor& otro = fila.campos[columna == ColDesde ? ColHasta : ColDesde];
        if (!Falta(otro)) {
            const std::int64_t a = Entero(*l.valor), b = Entero(otro);
            if (a == b) {
                error = "Un ramal no puede empezar y acabar en el mismo vértice (" + std::to_string(a) + ").";
                return std::nullopt;
            }
            bool repetido = false;
            if (!db_ || !Intenta([&] { repetido = HayRamalEntre(*db_, a, b, fila.rowid); }))
                return std::nullopt;
            if (repetido) {
                // The smaller vertex is named first whichever end was edited: writing 7 where the
                // other end is 3 reports 3 and 7.
                error = "Ya hay un ramal entre los vértices " + std::to_string(std::min(a, b)) + " y " +
                        std::to_string(std::max(a, b)) + ".";
                return std::nullopt;
            }
        }
    }
    return l.valor;
}

bool EdicionRed::EditaCelda(int fila, int columna, const std::string& texto) {
    if (!db_ || columna < 0 || columna >= NumColumnasRamal) return false;
    // A copy, because the model changes further down and antes must still refer to the old value
    // when the command is built.
    const FilaRamal actual = modelo_->Fila(fila);
    const Valor& antes = actual.campos[static_cast<std::size_t>(columna)];
    // Lo que ya se mostraba no es un cambio: un real de la tabla no pierde cifras por pasar por la celda.
    if (texto == TextoCeldaRamal(columna, antes)) return true;
    std::string error;
    const auto v = Comprueba(actual, columna, texto, error);
    if (!v) {
        RechazaLuego(error);
        return false;
    }
    if (*v == antes) return true;
    if (modelo_->EsFilaNueva(fila)) {
        FilaRamal nueva = actual;
        nueva.campos[static_cast<std::size_t>(columna)] = *v;
        // A new row lives only in the model until it has both vertices. Until then its cells are
        // stored without a command, so they cannot be undone one by one, and RedCambiada is not
        // emitted as the tables have not changed.
        if (Falta(nueva.campos[ColDesde]) || Falta(nueva.campos[ColHasta])) {
            modelo_->CambiaNueva(columna, *v);
            p_.camRed = Verdadero;
            return true;
        }
        // The blank row is emptied before the push, which inserts the finished branch at the end
        // of the table rows; the values are already held in the copy.
        modelo_->VaciaNueva();
        pila_.push(new OrdenAlta(*this, modelo_->NumFilas(), nueva));
        return true;
    }
    // Pushing runs the command at once, so this is where the change is made. The whole earlier row
    // goes with it, besides the old and new values.
    pila_.push(new OrdenCelda(*this, actual.rowid, columna, antes, *v, actual));
    return true;
}

namespace {

std::string TituloColumna(int columna) {
    return ColumnasRamal[static_cast<std::size_t>(columna)].titulo;
}

} // namespace

// All or nothing: the block is checked in full on copies of the rows, and only then turned into a
// single command. One bad cell leaves table, model and stack untouched.
bool EdicionRed::PegaBloque(int fila, int columna, const std::vector<std::vector<std::string>>& bloque) {
    if (!db_ || bloque.empty() || fila < 0 || fila > modelo_->NumFilas() || columna < 0 ||
        columna >= NumColumnasRamal)
        return false;
    // The lines of the block may differ in length, so the longest one decides whether it fits.
    // From column index 10 of thirteen, three columns fit and a line of four is refused.
    std::size_t ancho = 0;
    for (const auto& f : bloque)
        ancho = std::max(ancho, f.size());
    const auto rechaza = [this](const std::string& texto) {
        d_.Avisa("ERROR:", "No se ha pegado nada.\r" + texto, Icono::Exclamacion);
        return false;
    };
    const std::size_t caben = static_cast<std::size_t>(NumColumnasRamal - columna);
    if (ancho > caben)
        return rechaza("El bloque tiene " + std::to_string(ancho) + " columnas y desde la columna \"" +
                       TituloColumna(columna) + "\" sólo caben " + std::to_string(caben) + ".");

    // Cada fila con lo pegado, comprobada celda a celda con lo que ya lleva de ella.
    struct Pegada {
        int indice; // en la rejilla
        FilaRamal antes, despues;
    };
    std::vector<Pegada> pegadas;
    // Pairs already seen in this block. They are not in the table yet, so the query in Comprueba
    // could not find a repeat between two pasted lines.
    std::vector<std::pair<std::int64_t, std::int64_t>> pares;
    for (std::size_t r = 0; r < bloque.size(); ++r) {
        // With 10 rows, a block of four lines pasted at index 8 changes rows 8 and 9 and creates
        // rows 10 and 11.
        const int indice = fila + static_cast<int>(r);
        const bool nueva = indice >= modelo_->NumFilas();
        // La fila nueva en blanco lleva lo que ya se haya escrito en ella; las que siguen, nada.
        FilaRamal f = indice == modelo_->NumFilas() ? modelo_->FilaNueva()
                      : nueva                       ? FilaRamal{}
                                                    : modelo_->Fila(indice);
        if (nueva && indice > modelo_->NumFilas()) f.campos.fill(Valor::Nulo());
        Pegada p{indice, f, f};
        for (std::size_t c = 0; c < bloque[r].size(); ++c) {
            const int col = columna + static_cast<int>(c);
            const std::string& texto = bloque[r][c];
            // Refers to the working copy, so each later cell of the line is checked against what
            // was pasted before it.
            auto& campo = p.despues.campos[static_cast<std::size_t>(col)];
            if (texto == TextoCeldaRamal(col, campo)) continue;
            std::string error;
            const auto v = Comprueba(p.despues, col, texto, error);
            if (!v)
                return rechaza("La celda de la fila " + std::to_string(indice + 1) + ", columna \"" +
                               TituloColumna(col) + "\", con \"" + texto + "\": " + error);
            campo = *v;
        }
        const Valor &a = p.despues.campos[ColDesde], &b = p.despues.campos[ColHasta];
        if (nueva && (Falta(a) || Falta(b)))
            return rechaza("La fila " + std::to_string(indice + 1) +
                           " es un ramal nuevo y le falta el vértice inicial o el final.");
        if (!Falta(a) && !Falta(b)) {
            const std::int64_t x = Entero(a), y = Entero(b);
            // Ordered so that direction does not matter: 7 to 3 and 3 to 7 both become (3, 7) and
            // count as the same branch.
            const std::pair<std::int64_t, std::int64_t> par{std::min(x, y), std::max(x, y)};
            if (std::find(pares.begin(), pares.end(), par) != pares.end())
                return rechaza("La fila " + std::to_string(indice + 1) +
                               " repite el ramal entre los vértices " + std::to_string(par.first) + " y " +
                               std::to_string(par.second) + ".");
            pares.push_back(par);
        }
        pegadas.push_back(std::move(p));
    }

    auto* orden = new QUndoCommand(QStringLiteral("pegado de %1 × %2 celdas").arg(bloque.size()).arg(ancho));
    int altas = 0;
    for (const Pegada& p : pegadas) {
        if (p.indice >= modelo_->NumFilas()) {
            // The parent command owns its children, which is why the result of new is not kept.
            // Nothing has been pushed yet, so NumFilas stays still and altas supplies the offset:
            // with 10 rows, the positions are 10, 11 and so on.
            new OrdenAlta(*this, modelo_->NumFilas() + altas++, p.despues, orden);
            continue;
        }
        for (int c = 0; c < NumColumnasRamal; ++c) {
            const auto i = static_cast<std::size_t>(c);
            if (!(p.antes.campos[i] == p.despues.campos[i]))
                new OrdenCelda(*this, p.antes.rowid, c, p.antes.campos[i], p.despues.campos[i], p.antes,
                               orden);
        }
    }
    // Pegar lo mismo que ya había no es un cambio.
    if (orden->childCount() == 0) {
        delete orden;
        return true;
    }
    // What had been typed in the new row is now part of the first added branch, so it is emptied
    // to avoid showing it twice.
    if (altas) modelo_->VaciaNueva();
    // The stack takes ownership and runs the children in order; a single undo reverts the whole
    // paste.
    pila_.push(orden);
    return true;
}

void EdicionRed::BorraFilas(std::vector<int> filas) {
    // Sorting brings repeated rows together for unique, and puts the new row, which has the
    // highest index, at the back.
    std::sort(filas.begin(), filas.end());
    filas.erase(std::unique(filas.begin(), filas.end()), filas.end());
    if (!filas.empty() && modelo_->EsFilaNueva(filas.back())) {
        // The new row has no record in the table, so it is only emptied, with no command to undo.
        modelo_->VaciaNueva();
        filas.pop_back();
    }
    filas.erase(std::remove_if(filas.begin(), filas.end(),
                               [this](int f) { return f < 0 || f >= modelo_->NumFilas(); }),
                filas.end());
    if (filas.empty()) return;
    // The macro makes several deletions one undo step. For rows 2 and 5, row 5 goes first and row
    // 2 keeps its index; undo puts back 2 and then 5, each in its old place.
    if (filas.size() > 1) pila_.beginMacro(QStringLiteral("baja de %1 ramales").arg(filas.size()));
    // De abajo arriba, para que cada posición siga siendo la de su fila al deshacer.
    for (auto it = filas.rbegin(); it != filas.rend(); ++it)
        pila_.push(new OrdenBaja(*this, *it, modelo_->Fila(*it)));
    if (filas.size() > 1) pila_.endMacro();
}

// If the write fails, neither the model nor camRed changes and RedCambiada is not emitted.
void EdicionRed::PonCampo(std::int64_t rowid, int columna, const Valor& v) {
    if (!db_ || !Intenta([&] { CambiaCampoTemporal(*db_, rowid, columna, v); })) return;
    modelo_->Cambia(rowid, columna, v);
    MarcaCambio();
}

// Returns the rowid the table gave to the row, which later changes need in order to find it. On
// failure the rowid it came with is returned and the model stays as it was.
std::int64_t EdicionRed::PonFila(int posicion, const FilaRamal& fila) {
    std::int64_t rowid = fila.rowid;
    if (!db_ || !Intenta([&] { rowid = InsertaFilaTemporal(*db_, fila); })) return fila.rowid;
    FilaRamal puesta = fila;
    puesta.rowid = rowid;
    modelo_->Inserta(posicion, puesta);
    MarcaCambio();
    return rowid;
}

int EdicionRed::QuitaFila(std::int64_t rowid) {
    if (!db_ || !Intenta([&] { BorraFilaTemporal(*db_, rowid); })) return -1;
    // The position is looked up before the model drops the row, since it could not be found
    // afterwards. It is returned so the row can be put back there; -1 means nothing was deleted.
    const int p = modelo_->IndiceDe(rowid);
    modelo_->Quita(p);
    MarcaCambio();
    return p;
}

// Vertices have no row in the grid's model, so only the table is written and listeners learn of it
// through RedCambiada. The rowid follows the same rule as in PonFila.
std::int64_t EdicionRed::PonVertice(const VerticePlano& v) {
    std::int64_t rowid = v.rowid;
    if (!db_ || !Intenta([&] { rowid = InsertaNodo(*db_, v); })) return v.rowid;
    MarcaCambio();
    return rowid;
}

void EdicionRed::QuitaVertice(std::int64_t rowid) {
    if (!db_ || !Intenta([&] { BorraNodo(*db_, rowid); })) return;
    MarcaCambio();
}

// Only the number is changed, by rowid, so the vertex keeps its identity in the table.
void EdicionRed::CambiaNumeroVertice(std::int64_t rowid, std::int32_t numero) {
    if (!db_ || !Intenta([&] { CambiaNumeroNodo(*db_, rowid, numero); })) return;
    MarcaCambio();
}

} // namespace zuv
