/*
 * Builds a table with one row per criterion, holding a text box for its value and a checkbox for
 * whether it applies. The constructor creates the rows, loads them from the project and only then
 * listens for edits. On closing, the texts on screen go to the project code together with the copy
 * taken at opening. One index k links label, box, checkbox and stored value throughout.
 */
#include "ventanas/datos/criterios.h"

#include <QCheckBox>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLineEdit>

#include "ventanas/base/cajas_datos.h"
#include "ventanas/base/twips.h"

namespace zuv {

namespace {

// The position is the criterion's index: row k labels valores[k] and aplica[k], so reordering rows
// here would put a label beside another criterion's value.
constexpr std::array<FilaDeDatos, NumCriterios> Filas = {{
    {"Tamaño mínimo del colector", "m"},
    {"Pendiente mínima admisible", "%"},
    {"Pendiente máxima admisible", "%"},
    {"Velocidad máxima de circulación (para tamaños < 1 m)", "m/s"},
    {"Velocidad máxima de circulación (para tamaños >= 1 m)", "m/s"},
    {"Velocidad mínima para caudal máximo de aguas pluviales + negras", "m/s"},
    {"Velocidad mínima para el caudal de proyecto de aguas negras", "m/s"},
    {"Velocidad mínima para el caudal a sección llena Qllena", "m/s"},
    {"Velocidad mínima para el caudal Qllena/10", "m/s"},
    {"Velocidad mínima para el caudal Qllena/100", "m/s"},
    {"Grado de llenado máximo para caudal aguas pluviales + negras", "%"},
    {"Grado de llenado máximo para caudal aguas negras", "%"},
}};

} // namespace

Criterios::Criterios(Proyecto& proyecto, Dialogos& dialogos, QWidget* padre)
    : VentanaDeDatos(proyecto, dialogos, &Proyecto::acpCri, &Proyecto::camCri, padre) {
    setObjectName("Criterios");
    setWindowTitle(QString::fromUtf8("Criterios de Comprobación y Dimesionamiento"));
    setAccessibleName(windowTitle());

    // La casilla, 60 twips bajo el borde de su caja.
    QGridLayout* tabla = Tabla({"CRITERIO", "Unidad", "Valor", "Aplicabilidad"}, Qt::AlignCenter);
    for (int k = 0; k < NumCriterios; ++k) {
        const FilaDeDatos& fila = Filas[static_cast<std::size_t>(k)];
        QLineEdit* caja = FilaDeTabla(tabla, k, fila, 1100, RealDeCaja{});
        auto* casilla = new QCheckBox(this);
        casilla->setObjectName(QString("SSCheck1_%1").arg(k));
        // The checkbox has no text of its own, so it borrows the name of the box in its row; the
        // description then tells the two apart.
        casilla->setAccessibleName(caja->accessibleName());
        casilla->setAccessibleDescription("Aplicabilidad");
        SSCheck1[static_cast<std::size_t>(k)] = casilla;
        auto* sitioCasilla = new QHBoxLayout;
        sitioCasilla->setContentsMargins(0, Pixeles(this, 60), 0, 0);
        sitioCasilla->addWidget(casilla, 0, Qt::AlignHCenter | Qt::AlignTop);
        // Criterion k goes in grid row 1 + k, below the headings: k = 11 lands in row 12, column
        // 3, under "Aplicabilidad".
        tabla->addLayout(sitioCasilla, 1 + k, 3);
    }
    ColocaTablaYBotones(tabla);

    // Carga; llenar las cajas y las casillas no es un cambio.
    abiertas_ = AbreCriterios(p_);
    for (int k = 0; k < NumCriterios; ++k) {
        const auto i = static_cast<std::size_t>(k);
        Caja(k)->setText(QString::fromStdString(abiertas_.valores[i]));
        SSCheck1[i]->setChecked(abiertas_.aplica[i]);
        // Connected after setText and setChecked, whose signals would otherwise call MarcaCambio
        // during loading.
        connect(Caja(k), &QLineEdit::textChanged, this, &Criterios::MarcaCambio);
        connect(SSCheck1[i], &QCheckBox::toggled, this, &Criterios::MarcaCambio);
    }
    setFocusProxy(Caja(0));
}

QLineEdit* Criterios::Caja(int k) const {
    return Cajas().Caja(k);
}

// Collects what is on screen as plain text, without checking or converting the numbers.
CajasCriterios Criterios::Textos() const {
    CajasCriterios t;
    for (int k = 0; k < NumCriterios; ++k) {
        const auto i = static_cast<std::size_t>(k);
        t.valores[i] = Caja(k)->text().toStdString();
        t.aplica[i] = SSCheck1[i]->isChecked();
    }
    return t;
}

void Criterios::AlCerrar() {
    CierraCriterios(p_, Textos(), abiertas_);
}

std::unique_ptr<VentanaHija> VentanaCriterios(QMdiArea* area, Proyecto& proyecto, Dialogos& dialogos) {
    // The lambda holds references, so the project and the dialogs must still exist whenever it
    // runs.
    return VentanaDatos(area, [&proyecto, &dialogos] { return new Criterios(proyecto, dialogos); },
                        {300, 300, true});
}

} // namespace zuv
