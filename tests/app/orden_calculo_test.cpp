// La orden "Cálculo": confirmación, ventanas, banderas, catálogo que no se abre, interrupción.
#include <QApplication>
#include <QMdiSubWindow>
#include <QMenuBar>
#include <QPlainTextEdit>
#include <QTest>
#include <QTimer>
#include <fstream>

#include "app/orden_calculo.h"
#include "nucleo/base/texto.h"
#include "nucleo/proyecto/ficheros.h"
#include "nucleo/proyecto/resultados.h"
#include "tests/app/principal_prueba.h"
#include "tests/comun/red_pequena.h"
#include "ventanas/base/ventana_mdi.h"

namespace zuv::pruebas {
namespace {

// Presses the Mnu_Calculo order on the main window and checks what it leaves behind: questions,
// flags, windows, menus and files. Each test starts from the new project that SetUp creates, loads
// its answers into d.respuestas before Pulsa, and afterwards reads d.mensajes, w->P() and the
// window. The outcomes go from a refused question and a catalogue that does not open to a full
// run, a run that stops by itself and two that are interrupted. In those last two a timer acts
// while Pulsa is still inside the calculation.
class PruebaCalculo : public PruebaPrincipal {
  protected:
    void SetUp() override {
        PruebaPrincipal::SetUp();
        RegistraVentanasDatos();
        Pulsa(w->Mnu_Arc_Nuevo);
        // Creating the project leaves a message and several diary entries of its own, so both
        // lists are emptied last. That makes d.mensajes[0] the calculation's question in the tests
        // below.
        d.mensajes.clear();
        diario.clear();
    }
};

TEST_F(PruebaCalculo, PreguntaSegunHayaCambiosEnLasVentanasYNoNoHaceNada) {
    const struct {
        std::int16_t camCri;
        std::string texto;
    } tabla[] = {
        {0, "¿ Efectuar el cálculo ?"},
        {-1,
         "¿ Aceptar las modificaciones realizadas en los \rdatos de las ventanas actualmente abiertas y \r"
         "efectuar el cálculo ?"},
    };
    // Answering No must leave camCri and hKal untouched, so both rows can run on the same project:
    // camCri 0 gives the short question, -1 the long one.
    for (const auto& f : tabla) {
        w->P().camCri = f.camCri;
        d.mensajes.clear();
        diario.clear();
        d.respuestas = {Respuesta::No};
        Pulsa(w->Mnu_Calculo);
        ASSERT_EQ(d.mensajes.size(), 1u);
        EXPECT_EQ(d.mensajes[0].titulo, "CALCULO:");
        EXPECT_EQ(d.mensajes[0].texto, f.texto);
        EXPECT_EQ(d.mensajes[0].botones, Botones::SiNo);
        EXPECT_TRUE(diario.empty());
        EXPECT_FALSE(w->P().hKal);
        EXPECT_EQ(w->P().camCri, f.camCri);
    }
}

TEST_F(PruebaCalculo, CatalogoQueNoSeAbreAvisaYNoCambiaNada) {
    // Un "catálogo" que no es una base de datos.
    std::ofstream(w->P().RutaCatalogo) << std::string(4096, 'x');
    Proyecto& p = w->P();
    // Raised beforehand so that finding it false at the end shows that the order lowered it.
    p.camCri = Verdadero;
    d.respuestas = {Respuesta::Si};
    Pulsa(w->Mnu_Calculo);
    ASSERT_EQ(d.mensajes.size(), 2u);
    EXPECT_EQ(d.mensajes[1].titulo, "ERROR:");
    // With start position 0, rfind can only match at the first character, so this checks how the
    // text begins. Of the rest, only the catalogue's name is looked for.
    EXPECT_EQ(d.mensajes[1].texto.rfind("No se ha podido abrir el catálogo de secciones.\r", 0), 0u);
    EXPECT_NE(d.mensajes[1].texto.find("Catalogo.mdb"), std::string::npos) << d.mensajes[1].texto;
    // Las ventanas de datos se cerraron aceptando; el cálculo no ha empezado.
    EXPECT_FALSE(p.camCri);
    EXPECT_FALSE(p.hKal || p.hKalTot || p.wKalOK);
    EXPECT_FALSE(w->Abierta(Ventana::Avisos));
    // Leaving early must also undo the busy state: menu bar enabled and no cursor left on Qt's
    // override stack.
    EXPECT_FALSE(w->Calculando());
    EXPECT_TRUE(w->menuBar()->isEnabled());
    EXPECT_EQ(QApplication::overrideCursor(), nullptr);
    EXPECT_FALSE(w->Mnu_Resul->menuAction()->isVisible());
}

} // namespace
} // namespace zuv::pruebas

namespace zuv::pruebas {
namespace {

// Only the text is returned; the read's result and error text are dropped, so callers judge by the
// content.
std::string LeeRegistro(const Proyecto& p) {
    std::string c, e;
    LeeFicheroEntero(p.FicheroMensajes, c, e);
    return c;
}

TEST_F(PruebaCalculo, CalculoCompletoDeUnaRedPequena) {
    RedPequena(w->P());
    w->P().camCri = Verdadero;
    w->show();
    d.respuestas = {Respuesta::Si};
    Pulsa(w->Mnu_Calculo);
    const Proyecto& p = w->P();
    EXPECT_EQ(d.mensajes[0].titulo, "CALCULO:");
    // More messages may follow the question, but none may carry the title of an abort.
    for (const auto& m : d.mensajes)
        EXPECT_NE(m.titulo, "Cálculo Abortado:") << m.texto;
    EXPECT_TRUE(p.hKal && p.hKalTot && p.wKalOK);
    // A finished calculation counts as unsaved work, although the change flags checked next are
    // down.
    EXPECT_FALSE(p.wSave);
    EXPECT_FALSE(p.camDatProy);
    EXPECT_FALSE(p.camCri);
    // Informe abierto, avisos cerrados, menús de resultados activos.
    EXPECT_TRUE(w->Abierta(Ventana::Result));
    EXPECT_TRUE(w->Mnu_Res_Res->isChecked());
    EXPECT_FALSE(w->Abierta(Ventana::Memoria));
    EXPECT_FALSE(w->Abierta(Ventana::Avisos));
    EXPECT_TRUE(w->Mnu_Resul->menuAction()->isVisible());
    EXPECT_TRUE(w->Mnu_Res_Exp->isVisible());
    for (QAction* a : {w->Mnu_Res_Men, w->Mnu_Res_Res, w->Mnu_Res_Tab, w->Mnu_Res_Gra, w->Mnu_Res_Exp})
        EXPECT_TRUE(a->isEnabled()) << a->text().toStdString();
    EXPECT_FALSE(w->Calculando());
    EXPECT_TRUE(w->menuBar()->isEnabled());
    EXPECT_EQ(QApplication::overrideCursor(), nullptr);
    EXPECT_TRUE(ExisteFichero(p.FicheroResultados));
    // El informe se ve en su ventana.
    auto* mdi = dynamic_cast<VentanaMdi*>(w->VentanaDe(Ventana::Result));
    // A null window and one of another type both come out of the cast as null, so the test has to
    // stop here before using the pointer.
    ASSERT_TRUE(mdi);
    auto* visor = mdi->Contenido()->findChild<QPlainTextEdit*>(QStringLiteral("Texto"));
    ASSERT_TRUE(visor);
    EXPECT_TRUE(visor->toPlainText().contains(QStringLiteral("(1-2)")))
        << visor->toPlainText().left(400).toStdString();
    // Exportación de lo calculado: la cabecera y una línea por ramal, de 250 caracteres.
    d.mensajes.clear();
    const std::string asc = carpeta / "Red.asc";
    d.ficheros = {asc};
    Pulsa(w->Mnu_Res_Exp);
    ASSERT_FALSE(d.mensajes.empty());
    EXPECT_EQ(d.mensajes.back().titulo, "OBSERVACION:");
    std::string exportado, error;
    ASSERT_TRUE(LeeFicheroEntero(asc, exportado, error));
    // Three lines of 250 characters plus two for the line end: 3 * 252 = 756 bytes. The second
    // line therefore starts at offset 252, and its first 30 characters are three right-aligned
    // columns of ten holding 1, 1 and 2.
    ASSERT_EQ(exportado.size(), 3u * 252u);
    EXPECT_EQ(exportado.substr(0, 20), "  n\xba.ramal     desde");
    EXPECT_EQ(exportado.substr(252, 30), "         1         1         2");
    // Otra vez, sin cambios: la pregunta corta.
    d.mensajes.clear();
    d.respuestas = {Respuesta::No};
    Pulsa(w->Mnu_Calculo);
    EXPECT_EQ(d.mensajes[0].texto, "¿ Efectuar el cálculo ?");
}

TEST_F(PruebaCalculo, SinRamalesParaYAbreLosMensajes) {
    d.respuestas = {Respuesta::Si};
    Pulsa(w->Mnu_Calculo);
    const Proyecto& p = w->P();
    // hKal without hKalTot and wKalOK marks a calculation that began and did not finish. Here that
    // happens without any abort message, and the log window opens instead of the report.
    EXPECT_TRUE(p.hKal);
    EXPECT_FALSE(p.hKalTot || p.wKalOK);
    for (const auto& m : d.mensajes)
        EXPECT_NE(m.titulo, "Cálculo Abortado:");
    EXPECT_TRUE(w->Mnu_Res_Men->isEnabled());
    EXPECT_TRUE(w->Abierta(Ventana::Memoria));
    EXPECT_TRUE(w->Mnu_Res_Men->isChecked());
    EXPECT_FALSE(w->Mnu_Res_Res->isEnabled());
    // Made visible first, so that the loop checks the enabled state of an action that is being
    // shown.
    w->Mnu_Res_Exp->setVisible(true);
    for (QAction* a : {w->Mnu_Res_Tab, w->Mnu_Res_Gra, w->Mnu_Res_Exp})
        EXPECT_FALSE(a->isEnabled());
    const std::string registro = LeeRegistro(p);
    EXPECT_NE(registro.find("PROCESO INTERRUMPIDO\r\n"), std::string::npos);
    // Compares the tail of the log: the expected line has 13 bytes, \xba being a single one, so
    // the last 13 are taken. Nothing may be logged after it.
    EXPECT_EQ(registro.substr(registro.size() - std::string("ERROR: n\xba 3\r\n").size()),
              "ERROR: n\xba 3\r\n");
}

TEST_F(PruebaCalculo, EscapeEnLaVentanaDeAvisosInterrumpe) {
    RedPequena(w->P());
    w->show();
    // En cuanto la ventana de avisos está abierta, Escape en ella.
    QTimer pulsa;
    // An interval of 0 fires whenever Qt processes events. The timer is started before Pulsa, so
    // the handler can only run if the calculation lets events through.
    pulsa.setInterval(0);
    QObject::connect(&pulsa, &QTimer::timeout, [&] {
        // Early firings find no window yet and simply wait for the next one; after the key is sent
        // the timer stops, so Escape is pressed once.
        if (!w->Abierta(Ventana::Avisos)) return;
        auto* mdi = dynamic_cast<VentanaMdi*>(w->VentanaDe(Ventana::Avisos));
        if (!mdi || !mdi->Contenido()) return;
        QTest::keyClick(mdi->Contenido()->findChild<QPlainTextEdit*>(), Qt::Key_Escape);
        pulsa.stop();
    });
    pulsa.start();
    d.respuestas = {Respuesta::Si};
    Pulsa(w->Mnu_Calculo);
    const Proyecto& p = w->P();
    ASSERT_GE(d.mensajes.size(), 2u);
    EXPECT_EQ(d.mensajes[1].titulo, "Cálculo Abortado:");
    EXPECT_EQ(d.mensajes[1].texto, "Cálculo abortado por el usuario.");
    EXPECT_EQ(d.mensajes[1].icono, Icono::Critico);
    EXPECT_TRUE(p.hKal);
    EXPECT_FALSE(p.hKalTot || p.wKalOK);
    // El proyecto interrumpido queda en memoria sin guardar: el usuario decide.
    EXPECT_FALSE(p.wSave);
    EXPECT_TRUE(w->Abierta(Ventana::Memoria));
    EXPECT_FALSE(w->Abierta(Ventana::Avisos));
    EXPECT_FALSE(ExisteFichero(p.FicheroResultados));
    const std::string registro = LeeRegistro(p);
    EXPECT_NE(registro.find("PROCESO INTERRUMPIDO\r\n"), std::string::npos);
    EXPECT_EQ(registro.substr(registro.size() - std::string("ERROR: n\xba 100\r\n").size()),
              "ERROR: n\xba 100\r\n");
    EXPECT_TRUE(w->menuBar()->isEnabled());
    EXPECT_EQ(QApplication::overrideCursor(), nullptr);
}

TEST_F(PruebaCalculo, CerrarLaVentanaDuranteElCalculoLoInterrumpe) {
    RedPequena(w->P());
    w->show();
    // Starts as true so that the test fails if the timer never catches the calculation running:
    // only a refused close() can turn it false.
    bool cerrada = true;
    QTimer intenta;
    intenta.setInterval(0);
    QObject::connect(&intenta, &QTimer::timeout, [&] {
        if (!w->Calculando()) return;
        cerrada = w->close();
        intenta.stop();
    });
    intenta.start();
    d.respuestas = {Respuesta::Si};
    Pulsa(w->Mnu_Calculo);
    EXPECT_FALSE(cerrada);
    EXPECT_TRUE(w->isVisible());
    ASSERT_GE(d.mensajes.size(), 2u);
    EXPECT_EQ(d.mensajes[1].texto, "Cálculo abortado por el usuario.");
}

} // namespace
} // namespace zuv::pruebas
