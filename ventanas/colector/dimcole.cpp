/*
 * Sizes a sewer from the values typed in a column of boxes and shows the results in a table.
 * Calcula reads the boxes, runs the calculation against the catalogue, writes the completed data
 * back and leaves a report file on disk. That file links calculating with printing: PulsaImprimir
 * opens it in a results window, and changing a box deletes it. Order therefore matters in Calcula:
 * boxes first, then the table, and the report last.
 */
#include "ventanas/colector/dimcole.h"

#include <algorithm>

#include <QApplication>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QPushButton>
#include <QSignalBlocker>
#include <QTableWidget>
#include <QVBoxLayout>

#include "nucleo/base/numeros.h"
#include "nucleo/catalogo/catalogo.h"
#include "nucleo/informes/informe_seccion.h"
#include "nucleo/proyecto/aviso_base_datos.h"
#include "nucleo/proyecto/basedatos.h"
#include "nucleo/proyecto/ficheros.h"
#include "nucleo/proyecto/proyecto.h"
#include "ventanas/base/cursor_ocupado.h"
#include "ventanas/base/twips.h"
#include "ventanas/base/ventana_mdi.h"
#include "ventanas/colector/dimenresul.h"

namespace zuv {

namespace {

QString Q(const std::string& texto) {
    return QString::fromStdString(texto);
}

constexpr int ColumnaValor = 2;
// Cajas numéricas: en ellas "." y "," escriben el separador decimal.
bool EsCajaNumerica(int i) {
    // Box 1 receives the section name in Calcula, so a dot or comma typed there must stay as it
    // is.
    return i != 1;
}

} // namespace

// The groups are built first because CreaDatos fills Text1 and CreaResultados creates the table,
// and the default texts at the end need the boxes. The references to the dialogs and the printer
// are kept, so both objects must outlive this window.
DimCole::DimCole(std::string dirAplicacion, std::string rutaCatalogo, Dialogos& dialogos, QPrinter& impresora,
                 QMdiArea* area, QWidget* padre)
    : QWidget(padre), dirAplicacion_(std::move(dirAplicacion)), rutaCatalogo_(std::move(rutaCatalogo)),
      dialogos_(dialogos), impresora_(impresora), area_(area) {
    setObjectName("DimCole");
    setWindowTitle("Dimensionamiento de un colector");
    setAccessibleName(windowTitle());

    auto* datos = new QGroupBox("DATOS", this);
    datos->setAccessibleName("DATOS");
    CreaDatos(datos);
    auto* resultados = new QGroupBox("RESULTADOS PARA FLUJO UNIFORME", this);
    resultados->setAccessibleName("RESULTADOS PARA FLUJO UNIFORME");
    CreaResultados(resultados);

    Calcular = new QPushButton("Calcular", this);
    Imprimir = new QPushButton("Imprimir", this);
    Salir = new QPushButton("Salir", this);
    auto* botones = new QHBoxLayout;
    botones->addStretch();
    for (QPushButton* b : {Calcular, Imprimir, Salir}) {
        b->setObjectName(b->text());
        b->setAccessibleName(b->text());
        b->setAutoDefault(true); // Enter sobre el botón lo pulsa
        botones->addWidget(b);
    }
    // Diferidas: quien pulsa (también por accesibilidad) recibe respuesta antes de que la orden
    // abra un cuadro modal.
    connect(Calcular, &QPushButton::clicked, this, &DimCole::PulsaCalcular, Qt::QueuedConnection);
    // These two run directly inside the click, unlike Calcular, which waits for the next turn of
    // the event loop.
    connect(Imprimir, &QPushButton::clicked, this, &DimCole::PulsaImprimir);
    connect(Salir, &QPushButton::clicked, this, &DimCole::PulsaSalir);

    auto* todo = new QVBoxLayout(this);
    todo->addWidget(datos);
    todo->addWidget(resultados);
    todo->addLayout(botones);
    // The window takes the size its layout asks for and the user cannot resize it.
    todo->setSizeConstraint(QLayout::SetFixedSize);

    for (int i = 0; i < NumCajasColector; ++i) {
        QLineEdit* caja = Text1[static_cast<std::size_t>(i)];
        // Without the blocker each default text would fire CajaEditada and delete the report file
        // just by opening the window.
        const QSignalBlocker sinAviso(caja);
        caja->setText(Q(TextoDefectoCaja(i)));
    }
    Text1[0]->setFocus();
}

// Each entry of CajasDeColector becomes one grid row, and its index is also the index in Text1.
// The rest of the class addresses boxes by that number, so reordering the entries means revising
// the fixed indices in Calcula and EsCajaNumerica.
void DimCole::CreaDatos(QGroupBox* marco) {
    auto* rejilla = new QGridLayout(marco);
    for (int i = 0; i < NumCajasColector; ++i) {
        const CajaColector& c = CajasDeColector[static_cast<std::size_t>(i)];
        auto* etiqueta = new QLabel(QString::fromUtf8(c.etiqueta), marco);
        etiqueta->setObjectName(QString("Label%1").arg(i));
        etiqueta->setAccessibleName(etiqueta->text());
        auto* caja = new QLineEdit(marco);
        caja->setObjectName(QString("Text1_%1").arg(i));
        caja->setAccessibleName(etiqueta->text());
        caja->setAlignment(Qt::AlignCenter);
        caja->setFixedWidth(Pixeles(this, 1500));
        // Sends the key presses of the box through eventFilter, which handles Enter and the
        // decimal separator.
        caja->installEventFilter(this);
        etiqueta->setBuddy(caja);
        // textChanged also fires when the program sets the text, not only when the user types;
        // Calcula depends on this being taken into account.
        connect(caja, &QLineEdit::textChanged, this, &DimCole::CajaEditada);
        Text1[static_cast<std::size_t>(i)] = caja;
        rejilla->addWidget(etiqueta, i, 0);
        rejilla->addWidget(caja, i, 1);
        // An empty unit string gets no label, but column 2 keeps its minimum width.
        if (*c.unidad) {
            auto* unidad = new QLabel(QString::fromUtf8(c.unidad), marco);
            unidad->setObjectName(QString("Unidad%1").arg(i));
            unidad->setAccessibleName(unidad->text());
            rejilla->addWidget(unidad, i, 2);
        }
    }
    rejilla->setColumnStretch(0, 1);
    rejilla->setColumnMinimumWidth(2, Pixeles(this, 500));
}

// Builds a display-only table: no editing, selection, focus or scroll bars. Labels and units are
// written once here, and later only the value column changes.
void DimCole::CreaResultados(QGroupBox* marco) {
    Resultados = new QTableWidget(NumFilasColector, 3, marco);
    Resultados->setObjectName("Resultados");
    Resultados->setAccessibleName("Resultados");
    Resultados->horizontalHeader()->hide();
    Resultados->verticalHeader()->hide();
    Resultados->setEditTriggers(QAbstractItemView::NoEditTriggers);
    Resultados->setSelectionMode(QAbstractItemView::NoSelection);
    Resultados->setFocusPolicy(Qt::NoFocus);
    Resultados->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    Resultados->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    // Anchos de 5000, 500 y 2000 twips; si la letra de la pantalla no cabe en la columna de
    // unidades, ésta crece a costa de la de etiquetas, que va sobrada.
    int unidad = Pixeles(this, 500);
    for (const FilaColector& fila : FilasDeColector)
        unidad =
            std::max(unidad, Resultados->fontMetrics().horizontalAdvance(QString::fromUtf8(fila.unidad)) + 8);
    // 5500 is the 5000 of the labels plus the 500 of the units, so whatever the units column gains
    // the labels lose. The three columns add up to 7500 twips in any case, which fits the fixed
    // 7600 of the table.
    Resultados->setColumnWidth(0, Pixeles(this, 5500) - unidad);
    Resultados->setColumnWidth(1, unidad);
    Resultados->setColumnWidth(2, Pixeles(this, 2000));
    for (int f = 0; f < NumFilasColector; ++f) {
        Resultados->setRowHeight(f, Pixeles(this, 300));
        const FilaColector& fila = FilasDeColector[static_cast<std::size_t>(f)];
        auto* etiqueta = new QTableWidgetItem(QString::fromUtf8(fila.etiqueta));
        auto* unidad = new QTableWidgetItem(QString::fromUtf8(fila.unidad));
        unidad->setTextAlignment(Qt::AlignCenter);
        // Each row needs its value item from the start: VaciaValores, LlenaValores and
        // ColorFilaLlenado use item() without checking for null.
        auto* valor = new QTableWidgetItem;
        valor->setTextAlignment(Qt::AlignRight | Qt::AlignVCenter);
        Resultados->setItem(f, 0, etiqueta);
        Resultados->setItem(f, 1, unidad);
        Resultados->setItem(f, ColumnaValor, valor);
    }
    Resultados->setFixedSize(Pixeles(this, 7600), Pixeles(this, 3100));
    auto* caja = new QVBoxLayout(marco);
    caja->addWidget(Resultados);
}

DimenResul* DimCole::VentanaResultados() const {
    return resultados_.data();
}

std::string DimCole::RutaInforme() const {
    return RutaInformeSeccion(dirAplicacion_);
}

bool DimCole::eventFilter(QObject* objeto, QEvent* evento) {
    if (evento->type() != QEvent::KeyPress) return QWidget::eventFilter(objeto, evento);
    for (int i = 0; i < NumCajasColector; ++i) {
        QLineEdit* caja = Text1[static_cast<std::size_t>(i)];
        if (objeto != caja) continue;
        auto* tecla = static_cast<QKeyEvent*>(evento);
        if (tecla->key() == Qt::Key_Return || tecla->key() == Qt::Key_Enter) {
            // Enter moves to the next box and wraps round: with N boxes, index N - 1 gives N % N =
            // 0, the first one.
            Text1[static_cast<std::size_t>((i + 1) % NumCajasColector)]->setFocus(Qt::TabFocusReason);
            return true;
        }
        if (EsCajaNumerica(i) && (tecla->text() == "." || tecla->text() == ",")) {
            caja->insert(Q(SeparadorDecimal));
            return true;
        }
        // The box has been found, so the remaining ones need no check; any other key follows its
        // normal path.
        break;
    }
    return QWidget::eventFilter(objeto, evento);
}

// Runs after any change of text in a box, including those made by EscribeCaja. Whatever is in the
// table or in the report at that moment is lost.
void DimCole::CajaEditada() {
    // Los resultados y el informe dejan de corresponder a los datos.
    BorraFichero(RutaInforme());
    VaciaValores();
}

void DimCole::VaciaValores() {
    for (int f = 0; f < NumFilasColector; ++f)
        Resultados->item(f, ColumnaValor)->setText(QString());
}

void DimCole::EscribeCaja(int i, const std::string& texto) {
    QLineEdit* caja = Text1[static_cast<std::size_t>(i)];
    // Rewriting an identical text would needlessly reset the cursor and the undo history. A
    // different text triggers CajaEditada, so callers must write the boxes before filling the
    // table or creating the report.
    if (caja->text() != Q(texto)) caja->setText(Q(texto));
}

void DimCole::LlenaValores(const ValoresDeColector& valores) {
    for (int f = 0; f < NumFilasColector; ++f)
        Resultados->item(f, ColumnaValor)->setText(Q(valores[static_cast<std::size_t>(f)]));
}

// Marks the value in row 1 when the section's capacity is exceeded, or removes the mark. The
// normal colours are copied from row 2, which is never recoloured here, so they need not be
// stored.
void DimCole::ColorFilaLlenado(bool exceso) {
    QTableWidgetItem* llenado = Resultados->item(1, ColumnaValor);
    if (exceso) {
        llenado->setForeground(QColor(128, 0, 0));
        llenado->setBackground(QColor(192, 192, 192));
    } else {
        const QTableWidgetItem* otra = Resultados->item(2, ColumnaValor);
        llenado->setForeground(otra->foreground());
        llenado->setBackground(otra->background());
    }
}

// Exceptions must not escape from a slot into Qt's event loop. The catch sits outside Calcula so
// that its locals, the open catalogue among them, are already destroyed when the warning appears.
void DimCole::PulsaCalcular() {
    try {
        Calcula();
    } catch (const ErrorBaseDatos& e) {
        AvisaErrorBaseDatos(dialogos_, e);
    }
}

// Empties the table first, so a run that stops early through an exception or for lack of a section
// leaves no old results on show. It then goes through three outcomes: no section, capacity
// exceeded, or a valid result, and only the last writes a report.
void DimCole::Calcula() {
    VaciaValores();
    Resultados->viewport()->update();
    CajasColector cajas;
    for (int i = 0; i < NumCajasColector; ++i)
        cajas[static_cast<std::size_t>(i)] = Text1[static_cast<std::size_t>(i)]->text().toStdString();
    // The completed texts go back to the screen, and LeeCajas then reads this same array, so the
    // user sees the data that was really used.
    CompletaCajas(cajas);
    for (int i = 0; i < NumCajasColector; ++i)
        EscribeCaja(i, cajas[static_cast<std::size_t>(i)]);

    Colector c = LeeCajas(cajas);
    CursorOcupado ocupado;
    auto catalogo = AbreCatalogo(rutaCatalogo_);
    DimensionaColector(*catalogo, c);

    // Written before the outcome is examined, so the flow, name and n used by the calculation are
    // shown even when no section is found.
    EscribeCaja(0, TextoCaja(c.Q));
    EscribeCaja(1, c.nombre);
    EscribeCaja(4, TextoCaja(c.n));

    switch (c.codigo) {
    case ColectorSinSeccion:
        dialogos_.Avisa(TituloSinSeccion, TextoSinSeccion);
        return;
    case ColectorExceso: {
        ColorFilaLlenado(true);
        EscribeCaja(2, TextoCaja(c.D));
        LlenaValores(ValoresColector(c));
        // The message needs the open catalogue, so it is built before the reset. The catalogue is
        // then released so that it is not held while the modal warning waits for the user.
        const std::string texto = MensajeCapacidades(*catalogo, c);
        catalogo.reset();
        dialogos_.Avisa(TituloExceso, texto);
        return;
    }
    default:
        break;
    }

    ColorFilaLlenado(false);
    // The last two boxes to change. Each change empties the table and deletes the report, hence
    // LlenaValores and InformeSeccion come afterwards.
    EscribeCaja(2, TextoCaja(c.D));
    EscribeCaja(3, TextoPendienteCaja(c.J));
    LlenaValores(ValoresColector(c));
    const DatosInformeSeccion datos{c.nombre, c.D, c.J, c.n, c.Q, c.resultados.llenado, c.resultados.V};
    std::string error;
    // A failed report does not undo the calculation: the values stay in the table and only a
    // critical warning is shown.
    if (!InformeSeccion(*catalogo, RutaInforme(), datos, error)) {
        catalogo.reset();
        dialogos_.Avisa("ERROR:", "No se ha podido escribir el informe " + RutaInforme() + "\r" + error,
                        Icono::Critico);
    }
}

void DimCole::PulsaImprimir() {
    // Without a report there is nothing to show, and the button silently does nothing. This is the
    // case after a box is edited, until the next successful calculation.
    if (!ExisteFichero(RutaInforme())) return;
    // Una sola ventana de resultados: la anterior muestra un informe que ya no vale.
    if (resultados_) {
        // Inside the area the subwindow has to be closed; closing only its content would leave the
        // frame behind.
        if (auto* sub = qobject_cast<QMdiSubWindow*>(resultados_->parentWidget()))
            sub->close();
        else
            resultados_->close();
    }
    auto* ventana = new DimenResul(RutaInforme(), dirAplicacion_, dialogos_, impresora_);
    resultados_ = ventana;
    if (area_) {
        QMdiSubWindow* sub =
            area_->addSubWindow(ventana, Qt::SubWindow | Qt::CustomizeWindowHint | Qt::WindowTitleHint);
        sub->setAttribute(Qt::WA_DeleteOnClose);
        // The results fill the visible part of the area, whereas a loose window gets a fixed
        // starting size.
        sub->setGeometry(area_->viewport()->rect());
        sub->show();
    } else {
        ventana->setAttribute(Qt::WA_DeleteOnClose);
        ventana->resize(Pixeles(this, 12000), Pixeles(this, 8000));
        ventana->show();
    }
}

void DimCole::PulsaSalir() {
    // The report lasts no longer than the work in this window, so leaving with this button removes
    // it.
    BorraFichero(RutaInforme());
    // Dentro del área se cierra la subventana que la contiene.
    if (auto* sub = qobject_cast<QMdiSubWindow*>(parentWidget()))
        sub->close();
    else
        close();
}

// Prepares the window without building DimCole here: the function passed to VentanaMdi creates it
// when called. It captures the project, dialogs and printer by reference, so they must outlive the
// returned object, and the project's paths are read at the time of that call.
std::unique_ptr<VentanaHija> VentanaDimCole(QMdiArea* area, const Proyecto& proyecto, Dialogos& dialogos,
                                            QPrinter& impresora) {
    auto ventana = std::make_unique<VentanaMdi>(
        area,
        [area, &proyecto, &dialogos, &impresora] {
            return new DimCole(proyecto.DirAplicacion, proyecto.RutaCatalogo, dialogos, impresora, area);
        },
        Qt::SubWindow | Qt::CustomizeWindowHint | Qt::WindowTitleHint);
    // Fits the subwindow to its fixed-size content and places it in the top left corner of the
    // area.
    ventana->AlAbrir = [](QMdiSubWindow* sub) {
        sub->adjustSize();
        sub->move(0, 0);
    };
    return ventana;
}

} // namespace zuv
