// ModeloRamales: las filas de Temporal en la rejilla de ramales, en el orden en que se leyeron
// ("Desde", "Hasta"), y debajo una fila nueva en blanco en la que se escribe un ramal más. La
// fila nueva pasa a la tabla en cuanto tiene sus dos vértices.
#pragma once

#include <QAbstractTableModel>
#include <vector>

#include "nucleo/topologia/temporal.h"

namespace zuv {

class EdicionRed;

class ModeloRamales : public QAbstractTableModel {
    Q_OBJECT
  public:
    explicit ModeloRamales(EdicionRed& e, QObject* padre = nullptr);

    int rowCount(const QModelIndex& padre = {}) const override;
    int columnCount(const QModelIndex& padre = {}) const override;
    QVariant data(const QModelIndex& i, int rol) const override;
    QVariant headerData(int seccion, Qt::Orientation o, int rol = Qt::DisplayRole) const override;
    Qt::ItemFlags flags(const QModelIndex& i) const override;
    bool setData(const QModelIndex& i, const QVariant& valor, int rol) override;

    // Filas guardadas (sin la nueva).
    int NumFilas() const { return static_cast<int>(filas_.size()); }
    bool EsFilaNueva(int fila) const { return fila == NumFilas(); }
    const FilaRamal& Fila(int fila) const;
    FilaRamal& FilaNueva() { return nueva_; }
    int IndiceDe(std::int64_t rowid) const;

    void Carga(std::vector<FilaRamal> filas);
    void Cambia(std::int64_t rowid, int columna, const Valor& v);
    void Inserta(int posicion, const FilaRamal& fila);
    void Quita(int posicion);
    void CambiaNueva(int columna, const Valor& v);
    void VaciaNueva();

  private:
    EdicionRed& e_;
    std::vector<FilaRamal> filas_;
    FilaRamal nueva_;
};

} // namespace zuv
