// Modelos de Qt Sql de las rejillas del catálogo: las filas de TiposSecciones del explorador y los
// puntos de la tabla Datos del diálogo de la sección, con los números escritos con el separador
// decimal; y el editor de celda numérica de la rejilla de puntos.
#pragma once

#include <QSqlQueryModel>
#include <QSqlTableModel>
#include <QStyledItemDelegate>

namespace zuv {

// Número de una celda como se muestra: el texto general con el separador decimal.
QVariant TextoCelda(const QVariant& valor);

class ModeloCatalogo : public QSqlQueryModel {
    Q_OBJECT
  public:
    using QSqlQueryModel::QSqlQueryModel;
    QVariant data(const QModelIndex& indice, int papel = Qt::DisplayRole) const override;
    // Lee todas las filas: la consulta no queda a medias reteniendo el fichero.
    void LeeTodo();
};

// Columnas de la tabla Datos.
enum ColumnaPuntos { ColumnaNumero = 0, ColumnaAlto = 1, ColumnaAncho = 2 };

class ModeloPuntos : public QSqlTableModel {
    Q_OBJECT
  public:
    ModeloPuntos(QObject* padre, const QSqlDatabase& db);
    QVariant data(const QModelIndex& indice, int papel = Qt::DisplayRole) const override;
    Qt::ItemFlags flags(const QModelIndex& indice) const override;
};

// Editor de una celda numérica: "." y "," escriben el separador decimal; lo escrito se lee con
// LeeNumero, y una celda vacía queda en blanco (NULL).
class DelegadoNumero : public QStyledItemDelegate {
    Q_OBJECT
  public:
    using QStyledItemDelegate::QStyledItemDelegate;
    QWidget* createEditor(QWidget* padre, const QStyleOptionViewItem& opcion,
                          const QModelIndex& indice) const override;
    void setEditorData(QWidget* editor, const QModelIndex& indice) const override;
    void setModelData(QWidget* editor, QAbstractItemModel* modelo, const QModelIndex& indice) const override;

  protected:
    bool eventFilter(QObject* objeto, QEvent* evento) override;
};

} // namespace zuv
