// Órdenes de la pila de deshacer sobre los ramales de Temporal: cambio de una celda, alta y baja
// de un ramal. Su texto nombra el cambio y el ramal: "cambio de Longitud (3-2)".
#pragma once

#include <QUndoCommand>

#include "topologia/temporal.h"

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

class OrdenAlta : public QUndoCommand {
  public:
    OrdenAlta(EdicionRed& e, int posicion, FilaRamal fila, QUndoCommand* padre = nullptr);
    void redo() override;
    void undo() override;

  private:
    EdicionRed& e_;
    int posicion_;
    FilaRamal fila_;
};

class OrdenBaja : public QUndoCommand {
  public:
    OrdenBaja(EdicionRed& e, int posicion, FilaRamal fila, QUndoCommand* padre = nullptr);
    void redo() override;
    void undo() override;

  private:
    EdicionRed& e_;
    int posicion_;
    FilaRamal fila_;
};

} // namespace zuv
