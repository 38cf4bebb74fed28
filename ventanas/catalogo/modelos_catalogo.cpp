/*
 * Shows and edits catalogue numbers with the program's decimal separator while the data underneath
 * stays numeric. Both models pass display values through TextoCelda, and the delegate converts
 * between cell and text in each direction. An edit travels from the line edit through LeeNumero to
 * the model, which writes it to the table at once.
 */
#include "ventanas/catalogo/modelos_catalogo.h"

#include <QKeyEvent>
#include <QLineEdit>

#include "nucleo/base/numeros.h"
#include "nucleo/catalogo/textos_catalogo.h"

namespace zuv {

QVariant TextoCelda(const QVariant& valor) {
    // Only floating-point values are reformatted; integers and strings pass through unchanged.
    if (valor.typeId() == QMetaType::Double || valor.typeId() == QMetaType::Float)
        return QString::fromStdString(TextoDecimal(valor.toDouble()));
    return valor;
}

QVariant ModeloCatalogo::data(const QModelIndex& indice, int papel) const {
    const QVariant v = QSqlQueryModel::data(indice, papel);
    // Other roles keep the raw value, so DelegadoNumero reads a number and not its formatted text
    // through EditRole.
    return papel == Qt::DisplayRole ? TextoCelda(v) : v;
}

void ModeloCatalogo::LeeTodo() {
    // Qt Sql may load rows in batches, so one fetchMore is not enough for a long result.
    while (canFetchMore())
        fetchMore();
}

ModeloPuntos::ModeloPuntos(QObject* padre, const QSqlDatabase& db) : QSqlTableModel(padre, db) {
    // The table goes first: setTable clears earlier headers, and setHeaderData rejects columns the
    // model does not have yet.
    setTable(QStringLiteral("Datos"));
    // Cada celda editada se guarda enseguida (se ignoran sus errores, como al guardar la fila).
    setEditStrategy(QSqlTableModel::OnFieldChange);
    setHeaderData(ColumnaNumero, Qt::Horizontal, QStringLiteral("Numero"));
    setHeaderData(ColumnaAlto, Qt::Horizontal, QStringLiteral("Alto (h)"));
    setHeaderData(ColumnaAncho, Qt::Horizontal, QStringLiteral("Ancho (a)"));
}

QVariant ModeloPuntos::data(const QModelIndex& indice, int papel) const {
    const QVariant v = QSqlTableModel::data(indice, papel);
    return papel == Qt::DisplayRole ? TextoCelda(v) : v;
}

Qt::ItemFlags ModeloPuntos::flags(const QModelIndex& indice) const {
    Qt::ItemFlags f = QSqlTableModel::flags(indice);
    if (indice.column() == ColumnaNumero) f &= ~Qt::ItemIsEditable;
    return f;
}

QWidget* DelegadoNumero::createEditor(QWidget* padre, const QStyleOptionViewItem&,
                                      const QModelIndex& indice) const {
    // A plain line edit, unlike a spin box, can be left empty, which stands for NULL.
    auto* editor = new QLineEdit(padre);
    editor->setFrame(false);
    editor->setAccessibleName(indice.model()->headerData(indice.column(), Qt::Horizontal).toString());
    return editor;
}

void DelegadoNumero::setEditorData(QWidget* editor, const QModelIndex& indice) const {
    auto* caja = static_cast<QLineEdit*>(editor);
    const QVariant v = indice.data(Qt::EditRole);
    caja->setText(v.isNull() ? QString() : QString::fromStdString(TextoDecimal(v.toDouble())));
}

void DelegadoNumero::setModelData(QWidget* editor, QAbstractItemModel* modelo,
                                  const QModelIndex& indice) const {
    const QString texto = static_cast<QLineEdit*>(editor)->text().trimmed();
    // Una celda en blanco que sigue en blanco no cambia: una fila añadida sin escribir nada no se
    // guarda como un punto (0, 0).
    if (texto.isEmpty() && indice.data(Qt::EditRole).isNull()) return;
    // Emptying a filled cell stores NULL, not 0.
    modelo->setData(indice, texto.isEmpty() ? QVariant() : QVariant(LeeNumero(texto.toStdString())),
                    Qt::EditRole);
}

bool DelegadoNumero::eventFilter(QObject* objeto, QEvent* evento) {
    if (evento->type() == QEvent::KeyPress) {
        auto* tecla = static_cast<QKeyEvent*>(evento);
        if (auto* caja = qobject_cast<QLineEdit*>(objeto);
            caja && (tecla->text() == "." || tecla->text() == ",")) {
            // insert replaces the selected text as normal typing would; returning true keeps the
            // typed character from being added as well.
            caja->insert(QString::fromStdString(SeparadorDecimal));
            return true;
        }
    }
    return QStyledItemDelegate::eventFilter(objeto, evento);
}

} // namespace zuv
