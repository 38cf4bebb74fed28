// Órdenes de la pila de deshacer sobre los ramales de Temporal: cambio de una celda, alta y baja
// de un ramal. Su texto nombra el cambio y el ramal: "cambio de Longitud (3-2)".
#pragma once

#include <QUndoCommand>

#include "nucleo/topologia/temporal.h"

namespace zuv {

class EdicionRed;

class OrdenCelda : public QUndoCommand {
  public:
    OrdenCelda(EdicionRed& e, std::int64_t rowid, int columna, Valor antes, Valor despues,
               const FilaRamal& fila, QUndoCommand* padre = nullptr);
    void redo() override;
    void undo() override;

  private:
    EdicionRed& e_;
    std::int64_t rowid_;
    int columna_;
    Valor antes_, despues_;
};

// Alta o baja de una fila entera: la fila con todos sus datos y su sitio en la rejilla.
class OrdenFila : public QUndoCommand {
  protected:
    OrdenFila(EdicionRed& e, int posicion, FilaRamal fila, QUndoCommand* padre)
        : QUndoCommand(padre), e_(e), posicion_(posicion), fila_(std::move(fila)) {}
    EdicionRed& e_;
    int posicion_;
    FilaRamal fila_;
};

class OrdenAlta : public OrdenFila {
  public:
    OrdenAlta(EdicionRed& e, int posicion, FilaRamal fila, QUndoCommand* padre = nullptr);
    void redo() override;
    void undo() override;
};

class OrdenBaja : public OrdenFila {
  public:
    OrdenBaja(EdicionRed& e, int posicion, FilaRamal fila, QUndoCommand* padre = nullptr);
    void redo() override;
    void undo() override;
};

} // namespace zuv
