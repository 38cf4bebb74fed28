/*
 * Builds three stacked frames of text boxes for a project's general data and moves their contents
 * to and from the project. Every box is registered under one running index, which also orders the
 * loaded and returned texts, so the frames must be created in index order. Edits stay in the boxes
 * until closing, when they are handed over with the copy taken at opening. Reaching the accept
 * button with Tab or the mouse is enough to trigger acceptance, through the event filter.
 */
#include "ventanas/datos/generales.h"

#include <QFocusEvent>
#include <QGridLayout>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

#include "ventanas/base/cajas_datos.h"
#include "ventanas/base/twips.h"

namespace zuv {

namespace {

constexpr const char* EtiquetasIdentificacion[] = {"Título del Proyecto", "Localización", "Autor",
                                                   "Referencia"};
constexpr const char* EtiquetasCoeficientes[] = {"Coeficiente de punta para aguas negras domésticas",
                                                 "Coeficiente de punta para aguas negras industriales"};
constexpr const char* EtiquetasIntensidad[] = {"Intensidad lluvias corta duración (para DLL en min)",
                                               "Intensidad lluvias larga duración (para DLL en h)"};
constexpr const char* ColumnasK[] = {"k1", "k2", "k3"};
// These seven labels are read by a loop with a fixed count of 7 in CreaLluvia; adding or removing
// one means changing that loop and the box indices too.
constexpr const char* EtiquetasText4[] = {
    "Factor por período de retorno para las lluvias de corta duración",
    "Factor por período de retorno para las lluvias de larga duración",
    "Duración mínima de lluvia a considerar en el cálculo (min)",
    "Duración máxima de lluvia a considerar en el cálculo (h)",
    "Factor de progresión de las duraciones de lluvia a considerar",
    "Exponente de la superficie (en ha) para el coef. de desigual reparto",
    "Superficie mínima para considerar coeficiente de desigual reparto"};

QGroupBox* Marco(const char* titulo, QWidget* padre) {
    auto* m = new QGroupBox(QString::fromUtf8(titulo), padre);
    m->setAccessibleName(m->title());
    return m;
}

// Filas pegadas, cada una bajo la anterior.
QGridLayout* Rejilla(QGroupBox* marco) {
    // Passing the frame to the constructor installs the grid as its layout, which is what lets
    // FilaConCaja recover the frame through parentWidget().
    auto* r = new QGridLayout(marco);
    r->setVerticalSpacing(0);
    return r;
}

} // namespace

Generales::Generales(Proyecto& proyecto, Dialogos& dialogos, QWidget* padre)
    : VentanaDeDatos(proyecto, dialogos, &Proyecto::acpGen, &Proyecto::camGen, padre) {
    setObjectName("Generales");
    setWindowTitle("DATOS GENERALES DEL PROYECTO");
    setAccessibleName(windowTitle());

    auto* todo = new QVBoxLayout(this);
    // The order of these three calls matters beyond the looks: it is also the order in which the
    // boxes are registered, Text1, Text2, then Text3 and Text4.
    todo->addWidget(CreaIdentificacion());
    todo->addWidget(CreaCoeficientes());
    todo->addWidget(CreaLluvia());
    todo->addLayout(Botones());
    // Ties the window to the size its contents ask for, so it cannot be resized by hand.
    todo->setSizeConstraint(QLayout::SetFixedSize);
    BotonAceptar()->installEventFilter(this);

    // Carga: las cajas con los datos del proyecto; llenarlas no es un cambio.
    abiertas_ = AbreGenerales(p_);
    for (int i = 0; i < NumCajasGenerales; ++i) {
        QLineEdit* caja = Caja(i);
        caja->setText(QString::fromStdString(abiertas_[static_cast<std::size_t>(i)]));
        // setText leaves the cursor at the end; moving it to 0 shows the beginning of a text
        // longer than its box.
        caja->setCursorPosition(0);
        // Connected once the box has been filled, because setText also emits textChanged and would
        // count as an edit.
        connect(caja, &QLineEdit::textChanged, this, &Generales::MarcaCambio);
    }
    setFocusProxy(Caja(CajaText1));
}

QLineEdit* Generales::NuevaCaja(int i, const QString& etiqueta, QWidget* marco) {
    auto* caja = new QLineEdit(marco);
    caja->setAccessibleName(etiqueta);
    // Anade receives no index, so a box's place comes from the order of the calls; creating one
    // out of turn would make Caja(i) return another box. The index i is used here to pick the
    // numeric rule for that box.
    Cajas().Anade(caja, etiqueta, RealCajaGenerales(i));
    return caja;
}

// Puts the label in column 0 and the box in column 1, both children of the grid's frame. The box
// is returned so that the caller can set its width or maximum length.
QLineEdit* Generales::FilaConCaja(QGridLayout* rejilla, int fila, int i, const char* etiqueta,
                                  const QString& nombre) {
    QWidget* marco = rejilla->parentWidget();
    QLabel* l = EtiquetaDatos(QString::fromUtf8(etiqueta), marco);
    QLineEdit* caja = NuevaCaja(i, l->text(), marco);
    caja->setObjectName(nombre);
    l->setBuddy(caja);
    rejilla->addWidget(l, fila, 0);
    rejilla->addWidget(caja, fila, 1);
    return caja;
}

QGroupBox* Generales::CreaIdentificacion() {
    QGroupBox* marco = Marco("IDENTIFICACION DEL PROYECTO:", this);
    QGridLayout* rejilla = Rejilla(marco);
    for (int k = 0; k < 4; ++k) {
        QLineEdit* caja =
            FilaConCaja(rejilla, k, CajaText1 + k, EtiquetasIdentificacion[k], QString("Text1_%1").arg(k));
        // Limits typing to the length fixed for the header texts, LongitudTextoCabecera.
        caja->setMaxLength(static_cast<int>(LongitudTextoCabecera));
        caja->setMinimumWidth(Pixeles(this, 6500));
    }
    rejilla->setColumnStretch(1, 1);
    return marco;
}

QGroupBox* Generales::CreaCoeficientes() {
    QGroupBox* marco = Marco("COEFICIENTES DE PUNTA DEL CAUDAL: ", this);
    QGridLayout* rejilla = Rejilla(marco);
    for (int k = 0; k < 2; ++k)
        FilaConCaja(rejilla, k, CajaText2 + k, EtiquetasCoeficientes[k], QString("Text2_%1").arg(k))
            ->setFixedWidth(Pixeles(this, 1100));
    rejilla->setColumnStretch(0, 1);
    return marco;
}

QGroupBox* Generales::CreaLluvia() {
    QGroupBox* marco = Marco("LLUVIA", this);
    QGridLayout* rejilla = Rejilla(marco);
    const int ancho = Pixeles(this, 1100);
    // The formula spans rows 0 and 1 of column 0, beside the two heading rows: the common title
    // across columns 1 to 3 and, below it, k1, k2 and k3.
    rejilla->addWidget(EtiquetaDatos("Im (en l/s.ha) =  k1 . (DLL + k2)^k3", marco), 0, 0, 2, 1);
    rejilla->addWidget(
        EtiquetaDatos(QString::fromUtf8("Coef. Curva intensidad-duración"), marco, Qt::AlignCenter), 0, 1, 1,
        3);
    for (int c = 0; c < 3; ++c)
        rejilla->addWidget(EtiquetaDatos(ColumnasK[c], marco, Qt::AlignCenter), 1, 1 + c);
    for (int f = 0; f < 2; ++f) {
        QLabel* etiqueta = EtiquetaDatos(QString::fromUtf8(EtiquetasIntensidad[f]), marco);
        rejilla->addWidget(etiqueta, 2 + f, 0);
        for (int c = 0; c < 3; ++c) {
            // Tres cajas por etiqueta: cada una se nombra con la etiqueta y su columna.
            const int k = 3 * f + c;
            // Boxes are numbered along the row: for long rains (f = 1) and k3 (c = 2), k = 3 * 1 +
            // 2 = 5, so the box is CajaText3 + 5, named "Text3_5", in grid row 3, column 3.
            QLineEdit* caja = NuevaCaja(CajaText3 + k, etiqueta->text() + " " + ColumnasK[c], marco);
            caja->setObjectName(QString("Text3_%1").arg(k));
            caja->setFixedWidth(ancho);
            // A label can have a single buddy, so it goes to the k1 box, the first of the three.
            if (c == 0) etiqueta->setBuddy(caja);
            rejilla->addWidget(caja, 2 + f, 1 + c);
        }
    }
    // Headings and coefficients fill rows 0 to 3, so these seven boxes take rows 4 to 10, in
    // column 1.
    for (int k = 0; k < 7; ++k)
        FilaConCaja(rejilla, 4 + k, CajaText4 + k, EtiquetasText4[k], QString("Text4_%1").arg(k))
            ->setFixedWidth(ancho);
    rejilla->setColumnStretch(0, 1);
    return marco;
}

QLineEdit* Generales::Caja(int i) const {
    return Cajas().Caja(i);
}

// Returns the texts in the same index order used for loading, so they can be compared with
// abiertas_ position by position.
CajasGenerales Generales::Textos() const {
    CajasGenerales t;
    for (int i = 0; i < NumCajasGenerales; ++i)
        t[static_cast<std::size_t>(i)] = Caja(i)->text().toStdString();
    return t;
}

bool Generales::eventFilter(QObject* objeto, QEvent* evento) {
    // "Aceptar Valores" acepta también al recibir el foco con el tabulador o con el ratón; diferido,
    // para que el cambio de foco acabe antes de cerrar.
    if (objeto == BotonAceptar() && evento->type() == QEvent::FocusIn) {
        // Sólo el usuario: la subventana da el foco por su cuenta al abrirse o al activarse.
        const auto razon = static_cast<QFocusEvent*>(evento)->reason();
        // Focus given by activating the window or by a plain setFocus() carries another reason and
        // is ignored; without this test, opening the window could accept it at once.
        if (razon == Qt::TabFocusReason || razon == Qt::BacktabFocusReason || razon == Qt::MouseFocusReason)
            QMetaObject::invokeMethod(this, &Generales::PulsaAceptar, Qt::QueuedConnection);
    }
    // The event is not consumed, so the button still receives its focus normally.
    return VentanaDeDatos::eventFilter(objeto, evento);
}

void Generales::AlCerrar() {
    CierraGenerales(p_, Textos(), abiertas_);
}

std::unique_ptr<VentanaHija> VentanaGenerales(QMdiArea* area, Proyecto& proyecto, Dialogos& dialogos) {
    // The lambda keeps references, so the project and the dialogs must outlive any use of it.
    return VentanaDatos(area, [&proyecto, &dialogos] { return new Generales(proyecto, dialogos); },
                        {900, 900, false});
}

} // namespace zuv
