/*
 * Shows the program's questions as Qt dialogs. Except for the beep, each public method builds its
 * dialog over padre_, runs it with exec(), which blocks until the user answers, and turns the
 * outcome into plain values, so callers need no Qt types. Cancelling gives std::nullopt or false,
 * or the escape answer in a message box. padre_ and impresora_ are set beforehand by the owner and
 * may stay null. Accessible names are set before exec(), while the controls can still be prepared.
 */
#include "ventanas/base/dialogos_ventanas.h"

#include <QAbstractButton>
#include <QApplication>
#include <QComboBox>
#include <QDialogButtonBox>
#include <QFileDialog>
#include <QInputDialog>
#include <QLineEdit>
#include <QMessageBox>
#include <QPrintDialog>
#include <QPrinter>
#include <QPushButton>
#include <memory>

namespace zuv {

// The order of the two replacements matters: "a\r\nb\rc" becomes "a\nb\nc", whereas replacing the
// lone "\r" first would turn "\r\n" into two line breaks.
QString TextoEnPantalla(const std::string& texto) {
    QString t = QString::fromStdString(texto);
    t.replace(QStringLiteral("\r\n"), QStringLiteral("\n"));
    t.replace(QLatin1Char('\r'), QLatin1Char('\n'));
    return t;
}

namespace {

QMessageBox::Icon IconoQt(Icono icono) {
    switch (icono) {
    case Icono::Informacion:
        return QMessageBox::Information;
    case Icono::Pregunta:
        return QMessageBox::Question;
    case Icono::Exclamacion:
        return QMessageBox::Warning;
    case Icono::Critico:
        return QMessageBox::Critical;
    case Icono::Ninguno:
        // Leaves the switch for the common return, so a value outside the enumeration also shows
        // no icon.
        break;
    }
    return QMessageBox::NoIcon;
}

QMessageBox::StandardButtons BotonesQt(Botones botones) {
    switch (botones) {
    case Botones::Aceptar:
        return QMessageBox::Ok;
    case Botones::AceptarCancelar:
        return QMessageBox::Ok | QMessageBox::Cancel;
    case Botones::SiNo:
        return QMessageBox::Yes | QMessageBox::No;
    case Botones::SiNoCancelar:
        return QMessageBox::Yes | QMessageBox::No | QMessageBox::Cancel;
    case Botones::ReintentarCancelar:
        return QMessageBox::Retry | QMessageBox::Cancel;
    }
    // Reached only by a value outside the cases above; the box still gets one button to close it
    // with.
    return QMessageBox::Ok;
}

// Takes an int so that a StandardButton converts without a cast. The default gathers Cancel and
// also NoButton, which Qt returns for a button it does not recognise.
Respuesta RespuestaDe(int boton) {
    switch (boton) {
    case QMessageBox::Yes:
        return Respuesta::Si;
    case QMessageBox::No:
        return Respuesta::No;
    case QMessageBox::Retry:
        return Respuesta::Reintentar;
    case QMessageBox::Ok:
        return Respuesta::Aceptar;
    default:
        return Respuesta::Cancelar;
    }
}

// Lo que devuelve Escape o el cierre de la ventana del cuadro.
QMessageBox::StandardButton BotonEscape(Botones botones) {
    // The button named here must be one that BotonesQt puts in the same box. The default serves
    // the three sets that contain Cancel; a new set without it needs its own case.
    switch (botones) {
    case Botones::Aceptar:
        return QMessageBox::Ok;
    case Botones::SiNo:
        return QMessageBox::No;
    default:
        return QMessageBox::Cancel;
    }
}

} // namespace

Respuesta DialogosVentanas::Mensaje(const std::string& titulo, const std::string& texto, Botones botones,
                                    Icono icono) {
    QMessageBox caja(IconoQt(icono), QString::fromStdString(titulo), TextoEnPantalla(texto),
                     BotonesQt(botones), padre_);
    caja.setAccessibleName(QString::fromStdString(titulo));
    caja.setAccessibleDescription(TextoEnPantalla(texto));
    caja.setEscapeButton(BotonEscape(botones));
    // The text of a button may carry a shortcut mark, as in "&Yes". text() returns a copy, so
    // removing the mark gives the name "Yes" and leaves the visible label alone.
    for (QAbstractButton* b : caja.buttons())
        b->setAccessibleName(b->text().remove(QLatin1Char('&')));
    caja.exec();
    QAbstractButton* pulsado = caja.clickedButton();
    // Without a clicked button the answer is the same as for Escape: a SiNo box gives
    // Respuesta::No and an Aceptar box gives Respuesta::Aceptar.
    if (!pulsado) return RespuestaDe(BotonEscape(botones));
    return RespuestaDe(caja.standardButton(pulsado));
}

// Common body of FicheroAbrir and FicheroGuardar; guardar only changes the modes of the dialog.
// Text goes in and the path comes out as UTF-8, the encoding of fromStdString and toStdString.
std::optional<std::string> DialogosVentanas::EligeFichero(const ElegirFichero& e, bool guardar) {
    QFileDialog dlg(padre_, QString::fromStdString(e.titulo), QString::fromStdString(e.carpeta));
    dlg.setOption(QFileDialog::DontUseNativeDialog);
    dlg.setAccessibleName(QString::fromStdString(e.titulo));
    // El filtro de siempre es "descripción|patrón"; en Qt, el patrón va entre paréntesis.
    QString filtro = QString::fromStdString(e.filtro.descripcion);
    const QString patron = QString::fromStdString(e.filtro.patron);
    // "Textos" with "*.txt" becomes "Textos (*.txt)". A description that already contains the
    // pattern is left as it is, so the pattern is not shown twice.
    if (!patron.isEmpty() && !filtro.contains(patron))
        filtro += QStringLiteral(" (") + patron + QLatin1Char(')');
    if (!filtro.isEmpty()) dlg.setNameFilter(filtro);
    QString sufijo = QString::fromStdString(e.extension);
    // Qt wants the bare suffix: "*.txt" loses "*" and then "." and leaves "txt". A plain "*" ends
    // up empty, and then no default suffix is set.
    while (sufijo.startsWith(QLatin1Char('*')) || sufijo.startsWith(QLatin1Char('.')))
        sufijo.remove(0, 1);
    if (!sufijo.isEmpty()) dlg.setDefaultSuffix(sufijo);
    if (guardar) {
        dlg.setAcceptMode(QFileDialog::AcceptSave);
        dlg.setFileMode(QFileDialog::AnyFile);
        // Qt asks before overwriting by default when saving, so the option is needed only to
        // silence that question.
        if (!e.preguntaSobrescribir) dlg.setOption(QFileDialog::DontConfirmOverwrite);
    } else {
        dlg.setAcceptMode(QFileDialog::AcceptOpen);
        // AnyFile lets the user type the name of a file that does not exist yet; ExistingFile
        // rejects it.
        dlg.setFileMode(e.debeExistir ? QFileDialog::ExistingFile : QFileDialog::AnyFile);
    }
    if (!e.nombre.empty()) dlg.selectFile(QString::fromStdString(e.nombre));
    if (dlg.exec() != QDialog::Accepted || dlg.selectedFiles().isEmpty()) return std::nullopt;
    const QString ruta = dlg.selectedFiles().constFirst();
    if (ruta.isEmpty()) return std::nullopt;
    return ruta.toStdString();
}

std::optional<std::string> DialogosVentanas::FicheroAbrir(const ElegirFichero& e) {
    return EligeFichero(e, false);
}

std::optional<std::string> DialogosVentanas::FicheroGuardar(const ElegirFichero& e) {
    return EligeFichero(e, true);
}

bool DialogosVentanas::EligeImpresora() {
    // Declared before the dialog so that it is destroyed after it: the dialog keeps a pointer to
    // the printer. It is filled only when no printer was set, and the choices then last no longer
    // than this call.
    std::unique_ptr<QPrinter> propia;
    QPrinter* impresora = impresora_;
    if (!impresora) impresora = (propia = std::make_unique<QPrinter>()).get();
    QPrintDialog dlg(impresora, padre_);
    // Sólo se configura: ni el título ni el botón han de decir "Imprimir".
    dlg.setWindowTitle(QStringLiteral("Configurar Impresora"));
    dlg.setAccessibleName(dlg.windowTitle());
    // A print dialog provided by the system may have no Qt button box inside; both checks then
    // leave its button as it is.
    if (auto* caja = dlg.findChild<QDialogButtonBox*>()) {
        if (QPushButton* aceptar = caja->button(QDialogButtonBox::Ok)) {
            aceptar->setText(QStringLiteral("Aceptar"));
            aceptar->setAccessibleName(QStringLiteral("Aceptar"));
        }
    }
    return dlg.exec() == QDialog::Accepted;
}

// Returns whether the user accepted, and writes soloSeleccion in every case, so it is false after
// cancelling.
bool DialogosVentanas::EligeImpresoraTexto(bool haySeleccion, bool& soloSeleccion) {
    std::unique_ptr<QPrinter> propia;
    QPrinter* impresora = impresora_;
    if (!impresora) impresora = (propia = std::make_unique<QPrinter>()).get();
    QPrintDialog dlg(impresora, padre_);
    dlg.setAccessibleName(dlg.windowTitle());
    dlg.setOption(QAbstractPrintDialog::PrintPageRange, false);
    dlg.setOption(QAbstractPrintDialog::PrintSelection, haySeleccion);
    // Set on each call because the printer may be shared: a Selection range left by an earlier
    // call would otherwise remain when nothing is selected now.
    impresora->setPrintRange(haySeleccion ? QPrinter::Selection : QPrinter::AllPages);
    const bool aceptado = dlg.exec() == QDialog::Accepted;
    // With a selection, if the user changes the range to all pages and accepts, the method returns
    // true and soloSeleccion is false.
    soloSeleccion = aceptado && haySeleccion && impresora->printRange() == QPrinter::Selection;
    return aceptado;
}

void DialogosVentanas::Pitido() {
    QApplication::beep();
}

namespace {

// Cuadro de entrada con sus botones en castellano y los nombres accesibles de sus controles: el
// campo lleva el texto de su etiqueta.
void PreparaEntrada(QInputDialog& dlg, const std::string& titulo, const std::string& texto) {
    dlg.setWindowTitle(QString::fromStdString(titulo));
    dlg.setAccessibleName(QString::fromStdString(titulo));
    dlg.setLabelText(TextoEnPantalla(texto));
    dlg.setOkButtonText(QStringLiteral("Aceptar"));
    dlg.setCancelButtonText(QStringLiteral("Cancelar"));
}

// Call it after the input mode, items and value are set: QInputDialog creates its field or list
// when first needed, and findChildren sees only the controls that already exist.
void NombraControles(QInputDialog& dlg, const std::string& texto) {
    // simplified() joins the lines of a label into one: "Nombre\r\nnuevo" gives "Nombre nuevo".
    const QString nombre = TextoEnPantalla(texto).simplified();
    for (QLineEdit* e : dlg.findChildren<QLineEdit*>())
        e->setAccessibleName(nombre);
    for (QComboBox* c : dlg.findChildren<QComboBox*>())
        c->setAccessibleName(nombre);
    for (QAbstractButton* b : dlg.findChildren<QAbstractButton*>())
        b->setAccessibleName(b->text().remove(QLatin1Char('&')));
}

} // namespace

std::optional<std::size_t> DialogosVentanas::EligeElemento(const std::string& titulo,
                                                           const std::string& texto,
                                                           const std::vector<std::string>& elementos,
                                                           std::size_t inicial) {
    // Besides having nothing to choose, an empty list would make size() - 1 wrap round to a huge
    // number further down.
    if (elementos.empty()) return std::nullopt;
    QInputDialog dlg(padre_);
    PreparaEntrada(dlg, titulo, texto);
    QStringList lista;
    for (const auto& e : elementos)
        lista << QString::fromStdString(e);
    dlg.setComboBoxItems(lista);
    dlg.setComboBoxEditable(false);
    // An initial index past the end falls on the last element: with 3 elements, 7 becomes min(7,
    // 2) = 2.
    dlg.setTextValue(lista.at(static_cast<qsizetype>(std::min(inicial, elementos.size() - 1))));
    NombraControles(dlg, texto);
    if (dlg.exec() != QDialog::Accepted) return std::nullopt;
    // The dialog returns the chosen text, not its position, so the index is looked up in the list;
    // this relies on the texts being distinct.
    const qsizetype k = lista.indexOf(dlg.textValue());
    if (k < 0) return std::nullopt;
    return static_cast<std::size_t>(k);
}

std::optional<std::string> DialogosVentanas::PideTexto(const std::string& titulo, const std::string& texto,
                                                       const std::string& inicial) {
    QInputDialog dlg(padre_);
    PreparaEntrada(dlg, titulo, texto);
    dlg.setInputMode(QInputDialog::TextInput);
    dlg.setTextValue(QString::fromStdString(inicial));
    NombraControles(dlg, texto);
    if (dlg.exec() != QDialog::Accepted) return std::nullopt;
    // Accepting an empty field returns an empty string, which is different from the std::nullopt
    // of cancelling.
    return dlg.textValue().toStdString();
}

} // namespace zuv
