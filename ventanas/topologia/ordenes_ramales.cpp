/*
 * Undo commands for changing a cell and for adding or removing a branch. Each keeps the data
 * needed to go both ways and writes only through the steps of EdicionRed. Building a command
 * changes nothing: QUndoStack calls redo when it is pushed, so redo is also the first execution.
 */
#include "ventanas/topologia/ordenes_ramales.h"

#include "ventanas/topologia/edicion_red.h"

namespace zuv {

namespace {
QString Ramal(const FilaRamal& f) {
    return QString::fromStdString(NombreRamal(f.campos[ColDesde], f.campos[ColHasta]));
}
} // namespace

OrdenCelda::OrdenCelda(EdicionRed& e, std::int64_t rowid, int columna, Valor antes, Valor despues,
                       const FilaRamal& fila, QUndoCommand* padre)
    : QUndoCommand(padre), e_(e), rowid_(rowid), columna_(columna), antes_(std::move(antes)),
      despues_(std::move(despues)) {
    // The text is fixed here from the row received, so later changes to the branch's vertices do
    // not rename the command.
    setText(QStringLiteral("cambio de %1 %2")
                .arg(QString::fromUtf8(ColumnasRamal[static_cast<std::size_t>(columna)].campo), Ramal(fila)));
}

void OrdenCelda::redo() {
    e_.PonCampo(rowid_, columna_, despues_);
}
void OrdenCelda::undo() {
    e_.PonCampo(rowid_, columna_, antes_);
}

OrdenAlta::OrdenAlta(EdicionRed& e, int posicion, FilaRamal fila, QUndoCommand* padre)
    : OrdenFila(e, posicion, std::move(fila), padre) {
    setText(QStringLiteral("alta del ramal %1").arg(Ramal(fila_)));
}

// La primera vez la fila toma un rowid nuevo; al rehacer vuelve con el mismo, para que las órdenes
// que vinieron detrás la encuentren.
void OrdenAlta::redo() {
    fila_.rowid = e_.PonFila(posicion_, fila_);
}
void OrdenAlta::undo() {
    e_.QuitaFila(fila_.rowid);
}

OrdenBaja::OrdenBaja(EdicionRed& e, int posicion, FilaRamal fila, QUndoCommand* padre)
    : OrdenFila(e, posicion, std::move(fila), padre) {
    setText(QStringLiteral("baja del ramal %1").arg(Ramal(fila_)));
}

void OrdenBaja::redo() {
    const int p = e_.QuitaFila(fila_.rowid);
    // Remembers where the row really was, so undo puts it back there; a negative result leaves the
    // earlier position.
    if (p >= 0) posicion_ = p;
}
void OrdenBaja::undo() {
    e_.PonFila(posicion_, fila_);
}

} // namespace zuv
