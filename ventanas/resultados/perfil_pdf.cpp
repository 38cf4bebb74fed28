/*
 * Draws a profile into an A3 landscape PDF with the project's title block. The overload without a
 * view builds the full view and forwards to the other, which makes sure a QGuiApplication exists,
 * opens a QSaveFile, paints on it through a QPdfWriter and commits last. Each failure returns
 * false with its text in error, and nothing replaces the file at ruta until that commit succeeds.
 */
#include "ventanas/resultados/perfil_pdf.h"

#include <QGuiApplication>
#include <QPageLayout>
#include <QPageSize>
#include <QPainter>
#include <QPdfWriter>
#include <QSaveFile>
#include <memory>

#include "nucleo/base/texto.h"
#include "nucleo/proyecto/proyecto.h"
#include "ventanas/resultados/dibujo_perfil.h"

namespace zuv {

namespace {

// Sin QGuiApplication no hay tipos de letra: la línea de órdenes abre una sin pantalla.
std::unique_ptr<QGuiApplication> AplicacionSinPantalla() {
    // Null means an application already exists, so the caller has none to destroy.
    if (QCoreApplication::instance()) return nullptr;
    // QGuiApplication keeps a reference to argc and uses argv for its whole life, so both are
    // static rather than locals of this function.
    static int argc = 3;
    static char nombre[] = "zuv-calculo", opcion[] = "-platform", plataforma[] = "offscreen";
    static char* argv[] = {nombre, opcion, plataforma, nullptr};
    return std::make_unique<QGuiApplication>(argc, argv);
}

} // namespace

bool EscribePerfilPdf(const Proyecto& p, const PerfilLongitudinal& perfil, const std::string& ruta,
                      std::string& error) {
    return EscribePerfilPdf(p, perfil, VistaCompleta(perfil), ruta, error);
}

bool EscribePerfilPdf(const Proyecto& p, const PerfilLongitudinal& perfil, const VistaPerfil& vista,
                      const std::string& ruta, std::string& error) {
    const std::unique_ptr<QGuiApplication> aplicacion = AplicacionSinPantalla();
    // A plain QCoreApplication also makes the helper return null, yet it cannot draw text; the
    // cast rejects that case.
    if (!qobject_cast<QGuiApplication*>(QCoreApplication::instance())) {
        error = "No hay aplicación gráfica con la que dibujar el perfil.";
        return false;
    }
    QSaveFile fichero(QString::fromStdString(ruta));
    if (!fichero.open(QIODevice::WriteOnly)) {
        error = fichero.errorString().toStdString();
        return false;
    }
    {
        // The inner scope destroys the painter and then the writer before the commit, while the
        // file they write to is still open.
        QPdfWriter pdf(&fichero);
        pdf.setResolution(300);
        // At 300 dpi the 400 x 277 mm left inside the margins give a viewport of about 4724 x 3271
        // pixels, which is the rectangle the profile is drawn in.
        pdf.setPageLayout(QPageLayout(QPageSize(QPageSize::A3), QPageLayout::Landscape,
                                      QMarginsF(10, 10, 10, 10), QPageLayout::Millimeter));
        pdf.setTitle(QStringLiteral("Perfil longitudinal - ") + QString::fromStdString(Recorta(p.Titulo)));
        pdf.setCreator(QStringLiteral("ZUV"));
        QPainter pintor;
        if (!pintor.begin(&pdf)) {
            error = "No se puede dibujar en el PDF.";
            fichero.cancelWriting();
            return false;
        }
        const CajetinPerfil cajetin = CajetinPerfilDe(p);
        DibujaPerfil(pintor, QRectF(pintor.viewport()), perfil, vista, &cajetin);
        pintor.end();
    }
    if (!fichero.commit()) {
        error = fichero.errorString().toStdString();
        return false;
    }
    return true;
}

} // namespace zuv
