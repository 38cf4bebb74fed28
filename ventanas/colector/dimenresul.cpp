/*
 * Adds saving to the text viewer: the base class supplies the editor and two of the buttons, and
 * the code here adds a third and keeps it aligned with them on each resize. Once pressed, it asks
 * for a path, converts the editor's text to the file's encoding and line endings, and writes it,
 * reporting any failure.
 */
#include "ventanas/colector/dimenresul.h"

#include <QPlainTextEdit>
#include <QPushButton>

#include "nucleo/base/texto.h"
#include "nucleo/proyecto/dialogos.h"
#include "nucleo/proyecto/ficheros.h"
#include "ventanas/base/twips.h"

namespace zuv {

namespace {

// Texto del visor para un fichero: Windows-1252, cada línea terminada en CR LF.
std::string TextoParaFichero(const QString& texto) {
    if (texto.isEmpty()) return {};
    QString t = texto;
    // Existing CR LF pairs are reduced to LF first; otherwise the last replacement would turn them
    // into CR CR LF. "a\r\nb" becomes "a\nb", then "a\nb\n", and ends as "a\r\nb\r\n".
    t.replace(QStringLiteral("\r\n"), QStringLiteral("\n"));
    if (!t.endsWith(QLatin1Char('\n'))) t += QLatin1Char('\n');
    t.replace(QLatin1Char('\n'), QStringLiteral("\r\n"));
    return A1252(t.toStdString());
}

} // namespace

DimenResul::DimenResul(const std::string& rutaInforme, std::string dirAplicacion, Dialogos& dialogos,
                       QPrinter& impresora, QWidget* padre)
    : VisorTexto(QStringLiteral("DimenResul"), QStringLiteral("Resultados del dimensionamiento"), rutaInforme,
                 dialogos, impresora, padre),
      dirAplicacion_(std::move(dirAplicacion)), dialogos_(dialogos) {
    Guardar = new QPushButton(QStringLiteral("Guardar"), this);
    Guardar->setObjectName(QStringLiteral("Guardar"));
    Guardar->setAccessibleName(QStringLiteral("Guardar"));
    // Diferida: el diálogo de guardar es modal y quien pulsa ha de recibir antes su respuesta.
    connect(Guardar, &QPushButton::clicked, this, &DimenResul::PulsaGuardar, Qt::QueuedConnection);
    // Orden de tabulación de izquierda a derecha, como se ven.
    setTabOrder(Texto(), Guardar);
    setTabOrder(Guardar, BotonImprimir());
    setTabOrder(BotonImprimir(), BotonCerrar());
    ColocaGuardar();
}

void DimenResul::resizeEvent(QResizeEvent* evento) {
    VisorTexto::resizeEvent(evento);
    ColocaGuardar();
}

void DimenResul::ColocaGuardar() {
    if (!Guardar) return;
    const QRect imprimir = BotonImprimir()->geometry();
    // Takes the size and height of "Imprimir" and moves left by its width plus a 50 twip gap, so
    // that button must already be in place.
    Guardar->setGeometry(imprimir.translated(-(Pixeles(this, 50) + imprimir.width()), 0));
}

void DimenResul::PulsaGuardar() {
    ElegirFichero eleccion;
    eleccion.titulo = "Guardar Resultados como...";
    eleccion.carpeta = dirAplicacion_;
    eleccion.extension = "TXT";
    eleccion.filtro = {"Archivos de Resultados (*.TXT)", "*.TXT"};
    eleccion.preguntaSobrescribir = true;
    const auto ruta = dialogos_.FicheroGuardar(eleccion);
    // A cancelled dialog or an empty path ends here, with nothing written and no message.
    if (!ruta || ruta->empty()) return;
    std::string error;
    if (!EscribeFicheroSeguro(*ruta, TextoParaFichero(Texto()->toPlainText()), error))
        dialogos_.Avisa("ERROR:", "No se ha podido guardar el fichero " + *ruta + "\r" + error,
                        Icono::Critico);
}

} // namespace zuv
