/*
 * Gives data windows their table of boxes, their two buttons and a single closing path. A derived
 * class fills a grid with Tabla and FilaDeTabla and hands it to ColocaTablaYBotones. The buttons
 * write their flags in the project before closing, so AlCerrar, called from closeEvent, finds them
 * already set. VentanaDatos wraps such content in a VentanaMdi that sizes and places it on each
 * opening.
 */
#include "ventanas/base/ventana_datos.h"

#include <algorithm>

#include <QCloseEvent>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLayout>
#include <QLineEdit>
#include <QMdiSubWindow>
#include <QPushButton>
#include <QVBoxLayout>

#include "ventanas/base/cajas_datos.h"
#include "ventanas/base/twips.h"
#include "ventanas/base/ventana_mdi.h"

namespace zuv {

// The flags are pointers to members, applied to p_ on use, so they act on the live project, which
// must outlive the window.
VentanaDeDatos::VentanaDeDatos(Proyecto& proyecto, Dialogos& dialogos, Bandera aceptar, Bandera cambios,
                               QWidget* padre)
    : QWidget(padre), p_(proyecto), aceptar_(aceptar), cambios_(cambios),
      cajas_(new CajasDatos(dialogos, this)) {}

QHBoxLayout* VentanaDeDatos::Botones() {
    // Después de las cajas: el tabulador pasa de la última a "Aceptar Valores".
    Salir = new QPushButton("Aceptar Valores", this);
    Salir->setObjectName("Salir");
    Cancelar = new QPushButton("Cancelar", this);
    Cancelar->setObjectName("Cancelar");
    for (QPushButton* b : {Salir, Cancelar}) {
        b->setAccessibleName(b->text());
        b->setAutoDefault(true); // Intro sobre el botón lo pulsa
    }
    // Diferidas: la ventana se cierra después de atender el clic que la manda cerrar.
    connect(Salir, &QPushButton::clicked, this, &VentanaDeDatos::PulsaAceptar, Qt::QueuedConnection);
    connect(Cancelar, &QPushButton::clicked, this, &VentanaDeDatos::PulsaCancelar, Qt::QueuedConnection);
    auto* fila = new QHBoxLayout;
    fila->addStretch();
    fila->addWidget(Salir);
    fila->addWidget(Cancelar);
    fila->addStretch();
    return fila;
}

QGridLayout* VentanaDeDatos::Tabla(std::initializer_list<const char*> titulos, Qt::Alignment primero) {
    auto* tabla = new QGridLayout;
    tabla->setVerticalSpacing(0);
    int columna = 0;
    for (const char* t : titulos) {
        tabla->addWidget(EtiquetaDatos(QString::fromUtf8(t), this, columna ? Qt::AlignCenter : primero), 0,
                         columna);
        ++columna;
    }
    // La columna de unidades, con sitio aunque estén vacías.
    tabla->setColumnMinimumWidth(1, Pixeles(this, 700));
    return tabla;
}

// Row 0 of the grid holds the headings, so row k goes to 1 + k: k = 0 gives grid row 1 and the
// name "Text1_0".
QLineEdit* VentanaDeDatos::FilaDeTabla(QGridLayout* tabla, int k, const FilaDeDatos& fila, double ancho,
                                       std::optional<RealDeCaja> real) {
    const QString texto = QString::fromUtf8(fila.etiqueta);
    QLabel* l = EtiquetaDatos(texto, this);
    auto* caja = new QLineEdit(this);
    caja->setObjectName(QString("Text1_%1").arg(k));
    caja->setAccessibleName(texto);
    caja->setAlignment(Qt::AlignCenter);
    caja->setFixedWidth(Pixeles(this, ancho));
    cajas_->Anade(caja, texto, real);
    l->setBuddy(caja);
    tabla->addWidget(l, 1 + k, 0);
    // Looks at the first character: an empty unit adds no label, but the pointer itself must not
    // be null.
    if (*fila.unidad)
        tabla->addWidget(EtiquetaDatos(QString::fromUtf8(fila.unidad), this, Qt::AlignCenter), 1 + k, 1);
    tabla->addWidget(caja, 1 + k, 2);
    return caja;
}

void VentanaDeDatos::ColocaTablaYBotones(QGridLayout* tabla) {
    auto* todo = new QVBoxLayout(this);
    todo->addLayout(tabla);
    todo->addSpacing(Pixeles(this, 200));
    todo->addLayout(Botones());
    // The window follows the size its layout asks for and cannot be resized by the user.
    todo->setSizeConstraint(QLayout::SetFixedSize);
}

void VentanaDeDatos::PulsaAceptar() {
    // Clicks are queued, so a second one may arrive after the close. Without this check, a late
    // "Cancelar" would change the flags once AlCerrar has already run.
    if (cerrada_) return;
    p_.*aceptar_ = Verdadero;
    CierraSubventana();
}

void VentanaDeDatos::PulsaCancelar() {
    if (cerrada_) return;
    p_.*cambios_ = Falso;
    p_.*aceptar_ = Falso;
    CierraSubventana();
}

void VentanaDeDatos::CierraSubventana() {
    // Dentro del área se cierra la subventana que la contiene.
    if (auto* sub = qobject_cast<QMdiSubWindow*>(parentWidget()))
        sub->close();
    else
        close();
}

void VentanaDeDatos::closeEvent(QCloseEvent* evento) {
    if (!cerrada_) {
        // Set before calling AlCerrar, so that another close started from inside it does not call
        // it again.
        cerrada_ = true;
        AlCerrar();
    }
    evento->accept();
}

QLabel* EtiquetaDatos(const QString& texto, QWidget* padre, Qt::Alignment alineacion) {
    auto* l = new QLabel(texto, padre);
    l->setAccessibleName(texto);
    l->setAlignment(alineacion);
    return l;
}

std::unique_ptr<VentanaHija> VentanaDatos(QMdiArea* area, std::function<QWidget*()> fabrica,
                                          SitioVentanaDatos sitio) {
    auto ventana = std::make_unique<VentanaMdi>(
        area, std::move(fabrica), Qt::SubWindow | Qt::CustomizeWindowHint | Qt::WindowTitleHint);
    // sitio is captured by copy because the function runs on each opening, long after this one has
    // returned.
    ventana->AlAbrir = [sitio](QMdiSubWindow* sub) {
        sub->adjustSize();
        QSize tam = sub->size();
        const QWidget* contenido = sub->widget();
        if (sitio.altoPorBotones && contenido && contenido->layout()) {
            // Pie de los botones en las coordenadas del contenido, que empieza bajo la barra de título.
            const int pie = contenido->height() - contenido->layout()->contentsMargins().bottom();
            // With the foot at 300 pixels and 96 dots per inch, 500 twips add 33 and the height is
            // 333, unless the natural height is greater.
            tam.setHeight(std::max(tam.height(), pie + Pixeles(sub, 500)));
        }
        sub->setFixedSize(tam);
        sub->move(Pixeles(sub, sitio.x), Pixeles(sub, sitio.y));
    };
    return ventana;
}

} // namespace zuv
