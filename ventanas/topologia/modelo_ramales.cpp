/*
 * Serves the branch rows to Qt's views from memory, with one extra row for a new branch always
 * last, at index NumFilas(). An edit in a view is not stored here: it goes to EdicionRed as text,
 * and the stored rows change only through the loading, changing, inserting and removing methods.
 * Those methods send the notifications the views depend on and write nothing to the database.
 * Stored rows are changed by rowid but inserted and removed by position.
 */
#include "ventanas/topologia/modelo_ramales.h"

#include <algorithm>

#include "ventanas/topologia/edicion_red.h"

namespace zuv {

namespace {
FilaRamal FilaEnBlanco() {
    FilaRamal f;
    f.campos.fill(Valor::Nulo());
    return f;
}
} // namespace

ModeloRamales::ModeloRamales(EdicionRed& e, QObject* padre)
    : QAbstractTableModel(padre), e_(e), nueva_(FilaEnBlanco()) {}

int ModeloRamales::rowCount(const QModelIndex& padre) const {
    // With 3 stored rows the view sees 4. A valid parent gets 0 because the cells of a table have
    // no children.
    return padre.isValid() ? 0 : NumFilas() + 1;
}

int ModeloRamales::columnCount(const QModelIndex& padre) const {
    return padre.isValid() ? 0 : NumColumnasRamal;
}

// The index is not checked: it must lie between 0 and NumFilas(), and the upper end gives the new
// row. The reference to a stored row does not outlive a change to filas_.
const FilaRamal& ModeloRamales::Fila(int fila) const {
    return EsFilaNueva(fila) ? nueva_ : filas_[static_cast<std::size_t>(fila)];
}

QVariant ModeloRamales::data(const QModelIndex& i, int rol) const {
    // The row test uses > and not >=, because row NumFilas() is the new one and has data too.
    if (!i.isValid() || i.row() > NumFilas() || i.column() >= NumColumnasRamal) return {};
    switch (rol) {
    case Qt::DisplayRole:
    case Qt::EditRole:
        // Display and edit share one text, so an editor opens with exactly what the cell shows.
        return QString::fromStdString(
            TextoCeldaRamal(i.column(), Fila(i.row()).campos[static_cast<std::size_t>(i.column())]));
    case Qt::TextAlignmentRole:
        return QVariant::fromValue(Qt::Alignment(Qt::AlignCenter));
    case Qt::AccessibleDescriptionRole:
        return QString::fromUtf8(ColumnasRamal[static_cast<std::size_t>(i.column())].titulo);
    default:
        return {};
    }
}

QVariant ModeloRamales::headerData(int seccion, Qt::Orientation o, int rol) const {
    if (o == Qt::Horizontal) {
        if (seccion < 0 || seccion >= NumColumnasRamal) return {};
        if (rol == Qt::DisplayRole || rol == Qt::AccessibleTextRole)
            return QString::fromUtf8(ColumnasRamal[static_cast<std::size_t>(seccion)].titulo);
        if (rol == Qt::TextAlignmentRole)
            return QVariant::fromValue(Qt::Alignment::fromInt(Qt::AlignCenter | Qt::TextWordWrap));
        return {};
    }
    // Selector de filas: la fila nueva lleva el asterisco de siempre.
    if (rol == Qt::DisplayRole)
        return EsFilaNueva(seccion) ? QStringLiteral("*") : QString::number(seccion + 1);
    if (rol == Qt::AccessibleTextRole)
        return EsFilaNueva(seccion) ? QStringLiteral("Ramal nuevo")
                                    : QStringLiteral("Ramal %1").arg(seccion + 1);
    return {};
}

Qt::ItemFlags ModeloRamales::flags(const QModelIndex& i) const {
    if (!i.isValid()) return Qt::NoItemFlags;
    return Qt::ItemIsSelectable | Qt::ItemIsEnabled | Qt::ItemIsEditable;
}

bool ModeloRamales::setData(const QModelIndex& i, const QVariant& valor, int rol) {
    if (rol != Qt::EditRole || !i.isValid() || i.row() > NumFilas()) return false;
    // No dataChanged is sent from here, and a rejected text returns false to the view with the
    // rows untouched by this method.
    return e_.EditaCelda(i.row(), i.column(), valor.toString().toStdString());
}

// Linear search over the stored rows; the new row is never found, and an unknown rowid gives -1.
int ModeloRamales::IndiceDe(std::int64_t rowid) const {
    const auto it =
        std::find_if(filas_.begin(), filas_.end(), [rowid](const FilaRamal& f) { return f.rowid == rowid; });
    return it == filas_.end() ? -1 : static_cast<int>(it - filas_.begin());
}

void ModeloRamales::Carga(std::vector<FilaRamal> filas) {
    beginResetModel();
    filas_ = std::move(filas);
    // Loading also discards whatever was half written in the new row.
    nueva_ = FilaEnBlanco();
    endResetModel();
}

void ModeloRamales::Cambia(std::int64_t rowid, int columna, const Valor& v) {
    const int f = IndiceDe(rowid);
    // An unknown rowid is ignored without any notification.
    if (f < 0) return;
    filas_[static_cast<std::size_t>(f)].campos[static_cast<std::size_t>(columna)] = v;
    const QModelIndex i = index(f, columna);
    emit dataChanged(i, i);
    if (columna == ColDesde || columna == ColHasta) emit headerDataChanged(Qt::Vertical, f, f);
}

void ModeloRamales::Inserta(int posicion, const FilaRamal& fila) {
    // A position out of range goes to the nearest end: -1 inserts at 0, and anything beyond the
    // last row appends.
    const int p = std::clamp(posicion, 0, NumFilas());
    if (p == NumFilas()) {
        // Al final: la fila nueva pasa a ser el ramal y debajo aparece otra en blanco, así la
        // celda en la que se escribía sigue siendo la de este ramal.
        beginInsertRows({}, p + 1, p + 1);
        // With 3 stored rows, p is 3 and the view is told that row 4 appears. Row 3 stays in place
        // and turns from new row into branch, hence the dataChanged for it and the header change
        // from "*" to "4". nueva_ is not emptied here; VaciaNueva does that.
        filas_.push_back(fila);
        endInsertRows();
        emit dataChanged(index(p, 0), index(p, NumColumnasRamal - 1));
        emit headerDataChanged(Qt::Vertical, p, p + 1);
        return;
    }
    beginInsertRows({}, p, p);
    filas_.insert(filas_.begin() + p, fila);
    endInsertRows();
}

void ModeloRamales::Quita(int posicion) {
    // The >= keeps the new row from being removed, so the model always has somewhere to write
    // another branch.
    if (posicion < 0 || posicion >= NumFilas()) return;
    beginRemoveRows({}, posicion, posicion);
    filas_.erase(filas_.begin() + posicion);
    endRemoveRows();
}

// Keeps a value typed in the new row while it is not yet a branch; it lives only in nueva_.
void ModeloRamales::CambiaNueva(int columna, const Valor& v) {
    nueva_.campos[static_cast<std::size_t>(columna)] = v;
    const QModelIndex i = index(NumFilas(), columna);
    emit dataChanged(i, i);
}

void ModeloRamales::VaciaNueva() {
    nueva_ = FilaEnBlanco();
    emit dataChanged(index(NumFilas(), 0), index(NumFilas(), NumColumnasRamal - 1));
}

} // namespace zuv
