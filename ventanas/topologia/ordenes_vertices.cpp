/*
 * Undo commands for adding, removing and renumbering vertices. Adding and removing are mirror
 * images built on the same two steps, and both also set the counter that numbers new vertices.
 * Renumbering is a group of child commands, so the vertex and the branches that name it change in
 * a single undo step.
 */
#include "ventanas/topologia/ordenes_vertices.h"

#include "ventanas/topologia/edicion_red.h"
#include "ventanas/topologia/ordenes_ramales.h"

namespace zuv {

// Both counter values come from the caller and are stored as absolute numbers, so repeated undo
// and redo cannot make the counter drift.
OrdenVertice::OrdenVertice(EdicionRed& e, VerticePlano v, std::int32_t contadorAntes,
                           std::int32_t contadorDespues, QUndoCommand* padre)
    : QUndoCommand(padre), e_(e), v_(v), antes_(contadorAntes), despues_(contadorDespues) {}

// La primera vez la fila toma un rowid nuevo; al rehacer vuelve con el mismo.
void OrdenVertice::Pon() {
    v_.rowid = e_.PonVertice(v_);
}

// Uses the rowid left by Pon or, when a removal runs for the first time, the one that came in v.
void OrdenVertice::Quita() {
    e_.QuitaVertice(v_.rowid);
}

OrdenAltaVertice::OrdenAltaVertice(EdicionRed& e, VerticePlano v, std::int32_t contadorAntes,
                                   std::int32_t contadorDespues, QUndoCommand* padre)
    : OrdenVertice(e, v, contadorAntes, contadorDespues, padre) {
    setText(QStringLiteral("alta del vértice %1").arg(v.numero));
}

void OrdenAltaVertice::redo() {
    Pon();
    e_.UltimoNodo = despues_;
}

void OrdenAltaVertice::undo() {
    Quita();
    e_.UltimoNodo = antes_;
}

OrdenBajaVertice::OrdenBajaVertice(EdicionRed& e, VerticePlano v, std::int32_t contadorAntes,
                                   std::int32_t contadorDespues, QUndoCommand* padre)
    : OrdenVertice(e, v, contadorAntes, contadorDespues, padre) {
    setText(QStringLiteral("baja del vértice %1").arg(v.numero));
}

void OrdenBajaVertice::redo() {
    Quita();
    e_.UltimoNodo = despues_;
}

void OrdenBajaVertice::undo() {
    Pon();
    e_.UltimoNodo = antes_;
}

namespace {

// Cambio del número del vértice en su fila de Nodos.
class OrdenNumeroFila : public QUndoCommand {
  public:
    OrdenNumeroFila(EdicionRed& e, std::int64_t rowid, std::int32_t viejo, std::int32_t nuevo,
                    QUndoCommand* padre)
        : QUndoCommand(padre), e_(e), rowid_(rowid), viejo_(viejo), nuevo_(nuevo) {}
    void redo() override { e_.CambiaNumeroVertice(rowid_, nuevo_); }
    void undo() override { e_.CambiaNumeroVertice(rowid_, viejo_); }

  private:
    EdicionRed& e_;
    std::int64_t rowid_;
    std::int32_t viejo_, nuevo_;
};

} // namespace

// Has no redo or undo of its own: QUndoCommand runs the children in order on redo and in reverse
// on undo. Passing this as parent also gives it ownership of them, so the bare new expressions
// need no delete.
OrdenNumeroVertice::OrdenNumeroVertice(EdicionRed& e, std::int64_t rowid, std::int32_t viejo,
                                       std::int32_t nuevo, const std::vector<FilaRamal>& ramales) {
    setText(QStringLiteral("cambio de número del vértice %1 a %2").arg(viejo).arg(nuevo));
    new OrdenNumeroFila(e, rowid, viejo, nuevo, this);
    for (const FilaRamal& f : ramales) {
        const auto es = [&](int c) {
            const Valor& v = f.campos[static_cast<std::size_t>(c)];
            // Null, empty and text values are ruled out first, so Numero() is only asked of the
            // remaining ones.
            return !(v.EsNulo() || v.EsVacio() || v.EsTexto()) && v.Numero() == viejo;
        };
        // Un ramal del vértice a sí mismo sólo cambia su "Desde".
        const int columna = es(ColDesde) ? ColDesde : (es(ColHasta) ? ColHasta : -1);
        // Renumbering 5 to 8 turns branch 5-2 into 8-2 and 2-5 into 2-8, while 3-4 gets no
        // command.
        if (columna >= 0)
            new OrdenCelda(e, f.rowid, columna, f.campos[static_cast<std::size_t>(columna)],
                           Valor(static_cast<std::int16_t>(nuevo)), f, this);
    }
}

} // namespace zuv
