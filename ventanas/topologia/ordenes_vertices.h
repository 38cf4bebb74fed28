// Órdenes de la pila de deshacer sobre los vértices de Nodos: alta, baja y cambio de número (que
// cambia también los ramales que empiezan o acaban en él). Su texto nombra el cambio: "alta del
// vértice 5", "cambio de número del vértice 4 a 9". Deshacer un alta o una baja devuelve también
// el contador de vértices a como estaba.
#pragma once

#include <QUndoCommand>
#include <vector>

#include "nucleo/topologia/dibujo_plano.h"
#include "nucleo/topologia/temporal.h"

namespace zuv {

class EdicionRed;

class OrdenVertice : public QUndoCommand {
  protected:
    OrdenVertice(EdicionRed& e, VerticePlano v, std::int32_t contadorAntes, std::int32_t contadorDespues,
                 QUndoCommand* padre);
    void Pon();
    void Quita();
    EdicionRed& e_;
    VerticePlano v_;
    std::int32_t antes_, despues_; // UltimoNodo antes y después de la orden
};

class OrdenAltaVertice : public OrdenVertice {
  public:
    OrdenAltaVertice(EdicionRed& e, VerticePlano v, std::int32_t contadorAntes, std::int32_t contadorDespues,
                     QUndoCommand* padre = nullptr);
    void redo() override;
    void undo() override;
};

class OrdenBajaVertice : public OrdenVertice {
  public:
    OrdenBajaVertice(EdicionRed& e, VerticePlano v, std::int32_t contadorAntes, std::int32_t contadorDespues,
                     QUndoCommand* padre = nullptr);
    void redo() override;
    void undo() override;
};

// El vértice toma el número nuevo; los ramales que empiezan en el viejo lo toman en "Desde" y los
// que sólo acaban en él, en "Hasta".
class OrdenNumeroVertice : public QUndoCommand {
  public:
    OrdenNumeroVertice(EdicionRed& e, std::int64_t rowid, std::int32_t viejo, std::int32_t nuevo,
                       const std::vector<FilaRamal>& ramales);
};

} // namespace zuv
