/*
 * Shows the default values as a table of concept, unit and text box, built from a fixed list of
 * rows. The constructor creates the rows, fills them from the project and then starts watching for
 * edits. Closing hands over the current texts together with those loaded at opening. The row
 * number serves as index for the label, the numeric rule, the box and the stored text.
 */
#include "ventanas/datos/valores_defecto.h"

#include <QGridLayout>
#include <QLineEdit>

#include "ventanas/base/cajas_datos.h"
#include "ventanas/base/twips.h"

namespace zuv {

namespace {

// Row k describes box k, so the order must match that of CajasValoresDefecto and
// RealCajaValoresDefecto.
constexpr std::array<FilaDeDatos, NumCajasValoresDefecto> Filas = {{
    {"Nombre de la sección", ""},
    {"Coeficiente de rugosidad de Manning", ""},
    {"Coeficiente de escorrentía para lluvias cortas", ""},
    {"Coeficiente de escorrentía para lluvias largas", ""},
    {"Tiempo de escorrentía superficial de las subcuencas", "min"},
    {"Pendiente del colector", "%"},
    {"Tamaño mínimo del colector", "m"},
    {"Exponente de la superficie vertiente para coef. desigual reparto", ""},
    {"Superficie vertiente mínima para considerar coef. desigual reparto", "ha"},
    {"Duración mínima de lluvia a considerar", "min"},
    {"Duración máxima de lluvia a considerar", "h"},
}};

} // namespace

ValoresDefecto::ValoresDefecto(Proyecto& proyecto, Dialogos& dialogos, QWidget* padre)
    : VentanaDeDatos(proyecto, dialogos, &Proyecto::acpDfto, &Proyecto::camDfto, padre) {
    setObjectName("ValoresDefecto");
    setWindowTitle("VALORES A UTILIZAR POR DEFECTO");
    setAccessibleName(windowTitle());

    QGridLayout* tabla = Tabla({"Concepto:", "Unidad", "Valor"}, Qt::AlignLeft | Qt::AlignVCenter);
    for (int k = 0; k < NumCajasValoresDefecto; ++k) {
        const FilaDeDatos& fila = Filas[static_cast<std::size_t>(k)];
        QLineEdit* caja = FilaDeTabla(tabla, k, fila, 1300, RealCajaValoresDefecto(k));
        // Row 0 holds the section name, the one text among numeric values, hence its length limit.
        if (k == 0) caja->setMaxLength(static_cast<int>(LongitudNombreSeccion));
    }
    ColocaTablaYBotones(tabla);

    // Carga; llenar las cajas no es un cambio.
    abiertas_ = AbreValoresDefecto(p_);
    for (int k = 0; k < NumCajasValoresDefecto; ++k) {
        Caja(k)->setText(QString::fromStdString(abiertas_[static_cast<std::size_t>(k)]));
        // Watching starts after setText, so that loading does not mark the data as changed.
        connect(Caja(k), &QLineEdit::textChanged, this, &ValoresDefecto::MarcaCambio);
    }
    setFocusProxy(Caja(0));
}

QLineEdit* ValoresDefecto::Caja(int k) const {
    return Cajas().Caja(k);
}

CajasValoresDefecto ValoresDefecto::Textos() const {
    CajasValoresDefecto t;
    for (int k = 0; k < NumCajasValoresDefecto; ++k)
        t[static_cast<std::size_t>(k)] = Caja(k)->text().toStdString();
    return t;
}

void ValoresDefecto::AlCerrar() {
    CierraValoresDefecto(p_, Textos(), abiertas_);
}

std::unique_ptr<VentanaHija> VentanaValoresDefecto(QMdiArea* area, Proyecto& proyecto, Dialogos& dialogos) {
    // Project and dialogs are captured by reference and must still exist when the lambda runs.
    return VentanaDatos(area, [&proyecto, &dialogos] { return new ValoresDefecto(proyecto, dialogos); },
                        {600, 600, true});
}

} // namespace zuv
