/*
 * Shows one row of the temporary branch table in a column of text boxes, either to edit it or to
 * confirm its deletion, according to ConfirmarBorrado. The constructor builds the boxes, looks up
 * the row and fills them; any later text change marks the dialog as changed. Accepting checks the
 * boxes against the stored row and pushes the differences as a single undoable command, or in
 * deletion mode only clears ConfirmarBorrado. Enter in a box takes the same path as the accept
 * button.
 */
#include "ventanas/topologia/datosramal.h"

#include <QApplication>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPalette>
#include <QPushButton>
#include <QUndoCommand>
#include <QVBoxLayout>

#include "nucleo/base/formato.h"
#include "nucleo/proyecto/aviso_base_datos.h"
#include "nucleo/proyecto/dialogos.h"
#include "nucleo/proyecto/proyecto.h"
#include "ventanas/base/caja_numero.h"
#include "ventanas/topologia/edicion_red.h"
#include "ventanas/topologia/ordenes_ramales.h"

namespace zuv {

datosramal::datosramal(EdicionRed& e, std::int64_t a, std::int64_t b, QWidget* padre)
    : QDialog(padre), e_(e) {
    setObjectName(QStringLiteral("datosramal"));
    // Read once for the title and the read-only boxes; PulsaAceptar looks at the live value again.
    const bool borrado = e_.ConfirmarBorrado != 0;
    setWindowTitle(borrado ? QStringLiteral("Confirmación de eliminación de un ramal")
                           : QStringLiteral("Datos asociados al ramal"));
    setModal(true);

    auto* rejilla = new QGridLayout;
    QFont negrita = font();
    negrita.setBold(true);
    for (int i = 0; i < NumColumnasRamal; ++i) {
        auto* etiqueta =
            new QLabel(QString::fromUtf8(ColumnasRamal[static_cast<std::size_t>(i)].etiqueta), this);
        auto* caja = new QLineEdit(this);
        caja->setObjectName(QStringLiteral("Text1_%1").arg(i));
        caja->setAlignment(Qt::AlignCenter);
        caja->setFont(negrita);
        caja->setMinimumWidth(120);
        etiqueta->setBuddy(caja);
        caja->setAccessibleName(etiqueta->text().trimmed());
        // También el nombre de la sección: "." y "," son el separador decimal en toda caja de datos.
        if (i == ColSeccion) caja->setMaxLength(static_cast<int>(LongitudNombreSeccion));
        SustituyeSeparadorDecimal(caja);
        // Lets the dialog see Enter before the box does.
        caja->installEventFilter(this);
        if (i == ColDesde || i == ColHasta) {
            // Los vértices se muestran y no se cambian aquí (eso es cosa del editor).
            QPalette resalte = etiqueta->palette();
            resalte.setColor(QPalette::WindowText, palette().color(QPalette::Highlight));
            etiqueta->setPalette(resalte);
            caja->setReadOnly(true);
            caja->setEnabled(false);
        } else if (borrado) {
            // Al confirmar un borrado no se escribe nada: las cajas sólo muestran el ramal.
            caja->setReadOnly(true);
        }
        rejilla->addWidget(etiqueta, i, 0);
        rejilla->addWidget(caja, i, 1);
        Label1[static_cast<std::size_t>(i)] = etiqueta;
        Text1[static_cast<std::size_t>(i)] = caja;
        // textChanged also fires when the program sets the text, so filling the boxes raises this
        // flag and the constructor has to clear it at the end.
        connect(caja, &QLineEdit::textChanged, this, [this] { cambiado_ = -1; });
    }

    aceptar_ = new QPushButton(QStringLiteral("Aceptar"), this);
    cancelar_ = new QPushButton(QStringLiteral("Cancelar"), this);
    // Without this, QDialog could click one of the buttons by itself on Enter; the key is left to
    // eventFilter.
    aceptar_->setAutoDefault(false);
    cancelar_->setAutoDefault(false);
    connect(aceptar_, &QPushButton::clicked, this, &datosramal::PulsaAceptar);
    connect(cancelar_, &QPushButton::clicked, this, &datosramal::PulsaCancelar);
    auto* botones = new QHBoxLayout;
    botones->addStretch();
    botones->addWidget(aceptar_);
    botones->addWidget(cancelar_);
    botones->addStretch();
    auto* todo = new QVBoxLayout(this);
    todo->addLayout(rejilla);
    todo->addLayout(botones);

    // 1-2. La fila del ramal; sin ella sólo queda "Cancelar".
    try {
        // When the lookup throws, fila_ stays empty, just as when no row is found, and the dialog
        // opens with blank boxes and no accept button.
        fila_ = BuscaRamalTemporal(e_.Db(), a, b);
    } catch (const ErrorBaseDatos& error) {
        AvisaErrorBaseDatos(e_.D(), error);
    }
    if (fila_)
        Rellena(*fila_);
    else
        aceptar_->hide();
    // 3. Rellenar no es cambiar.
    cambiado_ = 0;
}

// Override cursors are stacked, so a single restore could still leave an earlier one showing; the
// loop empties the stack.
datosramal::~datosramal() {
    // Al cerrarse el cuadro el puntero del ratón vuelve a ser el normal.
    while (QApplication::overrideCursor())
        QApplication::restoreOverrideCursor();
}

void datosramal::Rellena(const FilaRamal& fila) {
    for (int i = 0; i < NumColumnasRamal; ++i) {
        const Valor& v = fila.campos[static_cast<std::size_t>(i)];
        std::string texto = TextoCeldaRamal(i, v);
        // A null or empty slope keeps the text from TextoCeldaRamal, because formatting it as a
        // number would show a value that the row does not have.
        if (i == ColPendiente && !(v.EsNulo() || v.EsVacio())) texto = FormateaNumero(v.Numero(), 6, 3);
        Text1[static_cast<std::size_t>(i)]->setText(QString::fromStdString(texto));
    }
}

// Needs fila_ to hold a row, which PulsaAceptar checks first. Returns false, with the faulty box
// focused and selected, when a value is rejected; no command has been created by then.
bool datosramal::Escribe() {
    // Se comprueban las once cajas antes de escribir ninguna: o entra todo o nada.
    std::array<Valor, NumColumnasRamal> nuevos;
    // Starts after the two vertex columns, which cannot be edited here. Their entries in nuevos
    // stay at the default value, so the second loop must skip them too.
    for (int i = ColDesde + 2; i < NumColumnasRamal; ++i) {
        std::string error;
        const auto v =
            e_.Comprueba(*fila_, i, Text1[static_cast<std::size_t>(i)]->text().toStdString(), error);
        if (!v) {
            e_.D().Avisa("ERROR:", error, Icono::Exclamacion);
            Text1[static_cast<std::size_t>(i)]->setFocus();
            Text1[static_cast<std::size_t>(i)]->selectAll();
            return false;
        }
        nuevos[static_cast<std::size_t>(i)] = *v;
    }
    // Una sola orden en la pila para todo lo que cambia el cuadro.
    const QString ramal =
        QString::fromStdString(NombreRamal(fila_->campos[ColDesde], fila_->campos[ColHasta]));
    auto* orden = new QUndoCommand(QStringLiteral("cambio de datos del ramal %1").arg(ramal));
    for (int i = ColDesde + 2; i < NumColumnasRamal; ++i) {
        const Valor& antes = fila_->campos[static_cast<std::size_t>(i)];
        // Passing orden as parent hands ownership to it, so the pointer is not kept. Changing two
        // boxes gives one command with two children, and a single undo reverts both.
        if (!(nuevos[static_cast<std::size_t>(i)] == antes))
            new OrdenCelda(e_, fila_->rowid, i, antes, nuevos[static_cast<std::size_t>(i)], *fila_, orden);
    }
    // push takes ownership and runs the children in the order they were created. An empty command
    // would leave an undo step that does nothing, so it is deleted instead.
    if (orden->childCount() > 0)
        e_.Pila().push(orden);
    else
        delete orden;
    // Also reached when no value differs, for instance if a text was altered and then typed back.
    e_.P().camRed = Verdadero;
    return true;
}

void datosramal::PulsaAceptar() {
    // Deletion comes first, so nothing is written in that mode. The opener can tell a confirmation
    // by the zero left here.
    if (e_.ConfirmarBorrado != 0) {
        e_.ConfirmarBorrado = 0;
    } else if (cambiado_ != 0 && fila_) {
        // The dialog stays open after a rejected value so that it can be corrected.
        if (!Escribe()) return;
    }
    accept();
}

void datosramal::PulsaCancelar() {
    // ConfirmarBorrado is left as it was, so a cancelled deletion still shows a nonzero value.
    cambiado_ = 0;
    reject();
}

bool datosramal::eventFilter(QObject* objeto, QEvent* evento) {
    if (evento->type() == QEvent::KeyPress) {
        const int tecla = static_cast<QKeyEvent*>(evento)->key();
        if (tecla == Qt::Key_Return || tecla == Qt::Key_Enter) {
            // Intro en cualquier caja es "Aceptar" (si hay ramal que aceptar).
            if (fila_) PulsaAceptar();
            // Enter is consumed even without a row, so it goes no further to the box or the
            // dialog.
            return true;
        }
    }
    return QDialog::eventFilter(objeto, evento);
}

} // namespace zuv
