// EdicionRed: la red que se está editando mientras la rejilla de ramales está abierta. Tiene la
// conexión a la base de datos de las tablas de trabajo, el modelo de la rejilla y la única pila de
// deshacer de la red: la rejilla, el cuadro de un ramal y el editor gráfico ponen en ella cada
// cambio. La pila nace vacía al abrir la rejilla y se vacía al cerrarla (aceptando o no), porque
// entonces las tablas se leen al proyecto o se abandonan.
#pragma once

#include <QObject>
#include <QUndoStack>
#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "nucleo/proyecto/basedatos.h"
#include "nucleo/proyecto/dialogos.h"
#include "nucleo/topologia/dibujo_plano.h"
#include "nucleo/topologia/temporal.h"

class QAction;

namespace zuv {

class ModeloRamales;
struct Proyecto;

class EdicionRed : public QObject {
    Q_OBJECT
  public:
    EdicionRed(Proyecto& p, Dialogos& d, QObject* padre = nullptr);
    ~EdicionRed() override;

    // Abre la base de datos, CargaTablasRed, lee las filas y deja la pila vacía (camRed y acpRed
    // a 0). Lanza ErrorBaseDatos si no puede.
    void Abre();
    // Vacía la pila y cierra la conexión.
    void Cierra();
    bool Abierta() const { return db_ != nullptr; }

    Proyecto& P() { return p_; }
    Dialogos& D() { return d_; }
    BaseDatos& Db() { return *db_; }
    QUndoStack& Pila() { return pila_; }
    ModeloRamales& Modelo() { return *modelo_; }
    // "Deshacer ..." y "Rehacer ..." con el nombre del cambio, Ctrl+Z y Ctrl+Y.
    QAction* AccionDeshacer() const { return deshacer_; }
    QAction* AccionRehacer() const { return rehacer_; }

    // Vuelve a leer Temporal en la rejilla (el editor gráfico lo pide tras cada cambio suyo).
    void Relee();

    // El editor pone ConfirmarBorrado a -1 antes de abrir el cuadro de un ramal para confirmar un
    // borrado; el cuadro lo deja a 0 si el usuario confirma.
    std::int16_t ConfirmarBorrado = 0;
    // Contador del que se numeran los vértices nuevos del editor gráfico (UltimoNodo).
    std::int32_t UltimoNodo = 0;

    // Lo que escribe el usuario en la celda (fila, columna) de la rejilla: se comprueba y, si vale,
    // va a la pila. false si se rechaza; el motivo se muestra al volver al bucle de eventos (no
    // dentro de la edición de la celda).
    bool EditaCelda(int fila, int columna, const std::string& texto);
    // Comprueba un texto para la columna de la fila `rowid` (0: la fila nueva) con los vértices
    // que tendrá; devuelve el valor o deja el motivo en error.
    std::optional<Valor> Comprueba(const FilaRamal& fila, int columna, const std::string& texto,
                                   std::string& error);
    // Pega el bloque desde la celda (fila, columna): cada celda se comprueba como si se escribiera;
    // las filas que pasan de la última son ramales nuevos. Con una celda que no vale no se pega
    // nada y un solo mensaje la nombra (fila, columna y texto). Todo el pegado es una orden.
    bool PegaBloque(int fila, int columna, const std::vector<std::vector<std::string>>& bloque);
    // Baja de las filas dadas (índices de la rejilla), en una sola orden.
    void BorraFilas(std::vector<int> filas);
    // Muestra un rechazo al volver al bucle de eventos.
    void RechazaLuego(const std::string& texto);

    // Pasos de las órdenes de la pila: escriben en Temporal y en el modelo y marcan camRed.
    void PonCampo(std::int64_t rowid, int columna, const Valor& v);
    std::int64_t PonFila(int posicion, const FilaRamal& fila);
    int QuitaFila(std::int64_t rowid);
    // Pasos de las órdenes sobre Nodos: añaden, quitan o renumeran una fila y marcan camRed.
    std::int64_t PonVertice(const VerticePlano& v);
    void QuitaVertice(std::int64_t rowid);
    void CambiaNumeroVertice(std::int64_t rowid, std::int32_t numero);

  signals:
    // Temporal o Nodos han cambiado (para quien dibuja la red).
    void RedCambiada();

  private:
    void MarcaCambio();
    bool Intenta(const std::function<void()>& paso);

    Proyecto& p_;
    Dialogos& d_;
    std::unique_ptr<BaseDatos> db_;
    QUndoStack pila_;
    ModeloRamales* modelo_;
    QAction* deshacer_;
    QAction* rehacer_;
};

} // namespace zuv
