// Capturas de la ventana principal con cada una de sus ventanas abiertas, en capturas/ de la
// carpeta de compilación, para mirarlas.
#include <QDir>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QMenuBar>
#include <QPlainTextEdit>
#include <QTimer>
#include <fstream>

#include "tests/app/principal_prueba.h"
#include "tests/comun/red_pequena.h"
#include "ventanas/base/ayuda.h"
#include "ventanas/resultados/acerca.h"
#include "ventanas/resultados/presenta.h"

namespace zuv::pruebas {
namespace {

// The path is joined by literal concatenation, so ZUV_CAPTURAS must be defined as a string
// literal. mkpath also succeeds when the folder already exists, so every capture can call it.
QString Captura(const char* nombre) {
    QDir().mkpath(QStringLiteral(ZUV_CAPTURAS));
    return QStringLiteral(ZUV_CAPTURAS "/") + QString::fromLatin1(nombre) + QStringLiteral(".png");
}

void Guarda(QWidget* w, const char* nombre) {
    // Pending layout and paint events run first; otherwise the image could show the window before
    // its last change.
    QApplication::processEvents();
    const QString ruta = Captura(nombre);
    // A failed assertion leaves only this helper, and the calling test goes on with its next
    // capture.
    ASSERT_TRUE(w->grab().save(ruta)) << ruta.toStdString();
    // An image that was barely written, or not at all, falls below 1000 bytes.
    EXPECT_GT(QFileInfo(ruta).size(), 1000);
}

// Opens each window in turn and closes most of them before the next, so that each picture shows
// the one it is named after. The texts are made up here, so no calculation is needed.
TEST_F(PruebaPrincipal, CapturasDeLasVentanas) {
    w->resize(1000, 700);
    w->show();
    Guarda(w.get(), "principal");

    Pulsa(w->Mnu_Arc_Nuevo);
    Guarda(w.get(), "principal-nuevo");

    // The stream is a temporary that closes at the end of the statement, so the text is on disk
    // before the viewer opens and reads it.
    std::ofstream(w->P().FicheroMensajes, std::ios::binary)
        << "-- Verifica topologia de la red:\r\n\r\n-- Verifica criterios:\r\n\r\nRESUMEN RESULTADOS\r\n"
           "Ramal     Capacidad      Qmax   DllQmax     tQmax\r\n       (1-2)     0.512     0.208     25.00  "
           "   "
           "27.41\r\n";
    // The viewer decodes Windows-1252, so ñ is written as the single byte F1. The letter o after
    // it is not a hexadecimal digit and ends the escape.
    std::ofstream(w->P().FicheroResultados, std::ios::binary)
        << "                         INFORME DE RESULTADOS\r\n\r\nRamal        Longitud   Tama\xf1o\r\n"
           "       (1-2)     120.0    0.600\r\n";
    w->AbreVentana(Ventana::Memoria);
    Guarda(w.get(), "memoria");
    w->CierraVentana(Ventana::Memoria);
    w->AbreVentana(Ventana::Result);
    Guarda(w.get(), "result");
    w->CierraVentana(Ventana::Result);

    w->AbreVentana(Ventana::Avisos);
    for (const char* l : {"-- Verifica datos ramales:", "", "-- Cálculo caudales pluviales:",
                          "Duración lluvia (min): 10", "Duración lluvia (min): 11"})
        w->Avisador().Anade(l);
    Guarda(w.get(), "avisos");
    w->CierraVentana(Ventana::Avisos);

    // A local object with a parent: it is destroyed at the end of the test, before the main
    // window, and so the parent never deletes it.
    presenta p(w.get());
    p.show();
    Guarda(&p, "presenta");
    p.close();

    frmAbout a(0, w.get());
    a.show();
    Guarda(&a, "acerca");
    a.close();

    // The path must be set before the menu entry is pressed, since that is what opens the help.
    w->FicheroAyuda = ZUV_RECURSOS "/AyudaZUV.html";
    Pulsa(w->Mnu_Ayu_Ayu);
    // Stops the test here if no help window was created, instead of capturing through a null
    // pointer.
    ASSERT_TRUE(w->Ayudante());
    Guarda(w->Ayudante(), "ayuda");
}

TEST_F(PruebaPrincipal, CapturaDelInformeTrasUnCalculo) {
    w->resize(1000, 700);
    w->show();
    Pulsa(w->Mnu_Arc_Nuevo);
    RedPequena(w->P());
    // The answer is queued beforehand because the calculation runs inside Pulsa, and there is no
    // chance to reply in between.
    d.respuestas = {Respuesta::Si};
    Pulsa(w->Mnu_Calculo);
    ASSERT_TRUE(w->Abierta(Ventana::Result));
    Guarda(w.get(), "calculo-informe");
    Pulsa(w->Mnu_Res_Men);
    Guarda(w.get(), "calculo-mensajes");
}

} // namespace
} // namespace zuv::pruebas
