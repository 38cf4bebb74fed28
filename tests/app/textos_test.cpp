// Ventanas de texto, cuadros de Qt, carpeta del programa y piezas sueltas de las ventanas.
#include <gtest/gtest.h>

#include <QAbstractButton>
#include <QDir>
#include <QElapsedTimer>
#include <QFileDialog>
#include <QLabel>
#include <QMessageBox>
#include <QPlainTextEdit>
#include <QPrinter>
#include <QPushButton>
#include <QTest>
#include <QTimer>
#include <chrono>
#include <filesystem>
#include <fstream>
#include <thread>

#include "app/arranque.h"
#include "app/orden_exportar.h"
#include "nucleo/base/texto.h"
#include "nucleo/proyecto/ficheros.h"
#include "tests/comun/aplicacion_qt.h"
#include "tests/comun/carpeta_temporal.h"
#include "tests/comun/dialogos_guion.h"
#include "ventanas/base/dialogos_ventanas.h"
#include "ventanas/base/icono_programa.h"
#include "ventanas/base/twips.h"
#include "ventanas/base/visor_texto.h"
#include "ventanas/resultados/acerca.h"
#include "ventanas/resultados/avisos.h"
#include "ventanas/resultados/presenta.h"

namespace zuv::pruebas {
namespace {

namespace fs = std::filesystem;

// Drives real Qt windows inside the test process and compares what they show, return or leave on
// disk with literal expectations. Input files are written as raw bytes into the temporary folder
// before the code under test reads them, and gtest builds a new fixture for each test. Questions
// to the user are answered by the scripted d or, when a genuine modal box opens, by a zero-delay
// timer armed before the blocking call and run by the box's own event loop. For that reason the
// order of arming, calling and checking matters.
class PruebaTextos : public ::testing::Test {
  protected:
    // Qt aborts if a widget is built before the application object exists, so this has to come
    // before any test body creates a window.
    void SetUp() override { AplicacionQt(); }
    CarpetaTemporal carpeta;
    DialogosGuion d;
};

TEST_F(PruebaTextos, VisorCargaElFicheroComoTextoPlano) {
    // "Año ñ" en Windows-1252, líneas con CR LF.
    std::ofstream(carpeta / "TMP.MEN", std::ios::binary) << "L\xednea 1\r\nA\xf1o \xf1\r\n";
    QPrinter impresora;
    VisorTexto visor(QStringLiteral("Memoria"), QStringLiteral("Mensajes"), carpeta / "TMP.MEN", d,
                     impresora);
    EXPECT_EQ(visor.windowTitle(), QStringLiteral("Mensajes"));
    // Bytes ED and F1 must come out as í and ñ. The last CR LF closes the second line without
    // opening a third, so two CR LF in the file leave a single newline here.
    EXPECT_EQ(visor.Texto()->toPlainText(), QStringLiteral("Línea 1\nAño ñ"));
    EXPECT_TRUE(visor.Texto()->isReadOnly());
    EXPECT_EQ(visor.BotonImprimir()->accessibleName(), QStringLiteral("Imprimir"));
    EXPECT_EQ(visor.BotonCerrar()->accessibleName(), QStringLiteral("Cerrar"));
    // Sin fichero, el visor queda vacío.
    VisorTexto vacio(QStringLiteral("Result"), QStringLiteral("INFORME DE RESULTADOS"), carpeta / "TMP.TXT",
                     d, impresora);
    // TMP.TXT was never written in this test's folder: a missing file has to give an empty window,
    // not a failure in the constructor.
    EXPECT_TRUE(vacio.Texto()->toPlainText().isEmpty());
}

TEST_F(PruebaTextos, VisorColocaTextoYBotones) {
    QPrinter impresora;
    VisorTexto visor(QStringLiteral("Memoria"), QStringLiteral("Mensajes"), carpeta / "TMP.MEN", d,
                     impresora);
    // Qt holds back the resize event of a hidden widget until it is shown, so positions are read
    // only after both calls.
    visor.resize(800, 600);
    visor.show();
    // Distances are in twips and depend on the screen: at 96 dots per inch, 50 twips are a little
    // over 3 pixels. Both sides of each check go through Pixeles so that they round alike.
    const int margen = Pixeles(&visor, 50);
    EXPECT_EQ(visor.Texto()->pos(), QPoint(Pixeles(&visor, 100), Pixeles(&visor, 100)));
    // QRect::right() and bottom() give the last pixel inside the rectangle, so 1 is added to get
    // the outer edge before comparing it with the window size less the margin.
    EXPECT_EQ(visor.BotonCerrar()->geometry().right() + 1, 800 - margen);
    EXPECT_EQ(visor.BotonCerrar()->geometry().bottom() + 1, 600 - margen);
    // The buttons are placed from the right: Cerrar sits one margin from the window edge, and
    // Imprimir ends one margin before Cerrar begins.
    EXPECT_EQ(visor.BotonImprimir()->geometry().right() + 1 + margen, visor.BotonCerrar()->x());
    EXPECT_EQ(visor.BotonImprimir()->y(), visor.BotonCerrar()->y());
    // El texto no tapa los botones.
    EXPECT_LT(visor.Texto()->geometry().bottom(), visor.BotonCerrar()->y());
}

TEST_F(PruebaTextos, ImprimeLaSeleccionOElTextoEntero) {
    std::ofstream(carpeta / "TMP.TXT", std::ios::binary) << "primera\r\nsegunda\r\ntercera\r\n";
    QPrinter impresora;
    // PDF output lets the printing run to the end without any printer installed, and leaves a file
    // that can be checked.
    impresora.setOutputFormat(QPrinter::PdfFormat);
    VisorTexto visor(QStringLiteral("Result"), QStringLiteral("INFORME DE RESULTADOS"), carpeta / "TMP.TXT",
                     d, impresora);
    EXPECT_EQ(TextoAImprimir(visor.Texto(), false), QStringLiteral("primera\nsegunda\ntercera"));
    QTextCursor c = visor.Texto()->textCursor();
    // Positions count each newline as one character: "primera" takes 0 to 6, its newline 7, and
    // "segunda" starts at 8. Position 22 falls before the final "a" of "tercera", so the selection
    // ends in "tercer".
    c.setPosition(8);
    c.setPosition(22, QTextCursor::KeepAnchor);
    visor.Texto()->setTextCursor(c);
    // QTextCursor::selectedText() separates paragraphs with U+2029, not with a newline, so a
    // selection across lines has to be converted to match this text.
    EXPECT_EQ(TextoAImprimir(visor.Texto(), true), QStringLiteral("segunda\ntercer"));
    // With false the whole text is returned even though a selection is still active.
    EXPECT_EQ(TextoAImprimir(visor.Texto(), false), QStringLiteral("primera\nsegunda\ntercera"));

    // Cancelar el diálogo no imprime nada; aceptar imprime un documento.
    const std::string pdf = carpeta / "informe.pdf";
    // The file name is set after the viewer was built and still takes effect, because the viewer
    // prints through this same QPrinter. It must therefore outlive the window.
    impresora.setOutputFileName(QString::fromStdString(pdf));
    d.impresoras = {false};
    Pulsa(visor.BotonImprimir());
    EXPECT_FALSE(ExisteFichero(pdf));
    d.impresoras = {true};
    Pulsa(visor.BotonImprimir());
    EXPECT_TRUE(ExisteFichero(pdf));
    EXPECT_GT(fs::file_size(pdf), 0u);
}

TEST_F(PruebaTextos, AvisosAnadeLineasEnTandasYEscapeInterrumpe) {
    AvisadorVentana avisador;
    // The two objects point at each other: Escape in the window calls the lambda, which marks
    // avisador, and avisador writes into the window. avisador is declared first, so it is
    // destroyed after the window that refers to it.
    Avisos ventana([&] { avisador.Interrumpe(); });
    avisador.FijaVentana(&ventana);
    ventana.show();
    // La primera línea se ve en seguida; las que llegan detrás, después.
    avisador.Anade("-- Verifica datos ramales:");
    EXPECT_EQ(ventana.Texto()->toPlainText(), QStringLiteral("-- Verifica datos ramales:"));
    QElapsedTimer reloj;
    reloj.start();
    bool atendido = false;
    // This timer is a probe: it can fire only when somebody processes events, so atendido tells
    // whether Anade or Vuelca did so.
    QTimer::singleShot(0, &ventana, [&] { atendido = true; });
    avisador.Anade("");
    avisador.Anade("RESUMEN RESULTADOS");
    // On a slow machine the interval may already have passed, and then attending events inside
    // Anade is correct. The checks hold only while the batch is still within it.
    if (reloj.elapsed() < AvisadorVentana::IntervaloEventos) {
        EXPECT_FALSE(atendido); // en la tanda no se atienden eventos
        EXPECT_EQ(ventana.Texto()->blockCount(), 1);
    }
    // Vuelca does not wait for the interval: it passes the pending lines to the window and attends
    // events. The empty line survives as a blank one, hence the two newlines in a row below.
    avisador.Vuelca();
    EXPECT_TRUE(atendido);
    EXPECT_EQ(ventana.Texto()->toPlainText(),
              QStringLiteral("-- Verifica datos ramales:\n\nRESUMEN RESULTADOS"));
    EXPECT_FALSE(avisador.Interrumpido());
    EXPECT_EQ(ventana.windowTitle(), QStringLiteral("Mensajes"));

    // Escape se atiende en la tanda siguiente: como mucho IntervaloEventos después, aunque las
    // líneas aún no hayan pasado a la ventana.
    QTimer::singleShot(0, &ventana, [&] { QTest::keyClick(ventana.Texto(), Qt::Key_Escape); });
    avisador.Anade("Duración lluvia (min): 10");
    // Sleeping past the interval, with 5 ms to spare, makes the next Anade attend events, which
    // fires the timer, sends Escape and sets the interruption before Anade returns.
    std::this_thread::sleep_for(std::chrono::milliseconds(AvisadorVentana::IntervaloEventos + 5));
    avisador.Anade("Duración lluvia (min): 11");
    EXPECT_TRUE(avisador.Interrumpido());
    // Las líneas pasan a la ventana como mucho cada IntervaloTexto; al acabar, todas.
    avisador.Vuelca();
    EXPECT_TRUE(
        ventana.Texto()->toPlainText().endsWith(QStringLiteral("(min): 10\nDuración lluvia (min): 11")));
    // The interruption stays set until Reinicia clears it, so it has to be called before avisador
    // is used for another run.
    avisador.Reinicia();
    EXPECT_FALSE(avisador.Interrumpido());
    // Otras teclas no interrumpen.
    QTest::keyClick(ventana.Texto(), Qt::Key_A);
    EXPECT_FALSE(avisador.Interrumpido());
    // Una ventana ya cerrada no rompe el aviso.
    avisador.FijaVentana(nullptr);
    avisador.Anade("sin ventana");
    avisador.Vuelca();
}

TEST_F(PruebaTextos, VisorDeUnFicheroGrandeSeCargaPorTramos) {
    // Unas 20 000 líneas con tildes y CR LF: se ve el principio en seguida y el resto al volver al
    // bucle de eventos, sin perder ni cambiar nada.
    std::string contenido;
    QString esperado;
    for (int i = 0; i < 20000; ++i) {
        // The dots go from 0 to 39 and start again, so line lengths vary and the cuts between
        // chunks do not keep falling at the same point of a line.
        const std::string linea =
            "Duraci\xf3n " + std::to_string(i) + std::string(static_cast<std::size_t>(i % 40), '.');
        contenido += linea + "\r\n";
        // The newline goes before each line except the first, giving 19,999 separators for 20,000
        // blocks and no empty block at the end.
        if (i > 0) esperado += QLatin1Char('\n');
        esperado += QString::fromStdString(De1252(linea));
    }
    std::ofstream(carpeta / "TMP.TXT", std::ios::binary) << contenido;
    QPrinter impresora;
    VisorTexto visor(QStringLiteral("Result"), QStringLiteral("INFORME DE RESULTADOS"), carpeta / "TMP.TXT",
                     d, impresora);
    EXPECT_FALSE(visor.Cargado());
    // The slack of 100 covers a first chunk that runs on to the end of a line: the longest has 9 +
    // 5 + 39 = 53 characters.
    EXPECT_LE(visor.Texto()->toPlainText().size(), VisorTexto::PrimerTramo + 100);
    EXPECT_TRUE(esperado.startsWith(visor.Texto()->toPlainText()));
    // The limit on rounds turns a load that never finishes into a failed check instead of a hung
    // test.
    for (int vueltas = 0; !visor.Cargado() && vueltas < 1000; ++vueltas)
        QCoreApplication::processEvents();
    EXPECT_TRUE(visor.Cargado());
    EXPECT_EQ(visor.Texto()->blockCount(), 20000);
    // Compared as a bool so that a failure does not print both texts, each of more than half a
    // million characters.
    EXPECT_TRUE(visor.Texto()->toPlainText() == esperado);
    // Sin esperar: CargaCompleta (la usa Imprimir) lo añade todo de una vez.
    VisorTexto otro(QStringLiteral("Result"), QStringLiteral("INFORME DE RESULTADOS"), carpeta / "TMP.TXT", d,
                    impresora);
    otro.CargaCompleta();
    EXPECT_TRUE(otro.Cargado());
    EXPECT_TRUE(otro.Texto()->toPlainText() == esperado);
    // El cursor del usuario sigue al principio.
    EXPECT_EQ(otro.Texto()->textCursor().position(), 0);
}

TEST_F(PruebaTextos, PresentacionSeCierraALosCincoTicsOConIntro) {
    presenta p;
    p.show();
    // No events are processed between these calls, so the window's own clock cannot add a tick:
    // four leave it open and the fifth closes it.
    for (int i = 0; i < 4; ++i)
        p.Tic();
    EXPECT_TRUE(p.isVisible());
    p.Tic();
    EXPECT_FALSE(p.isVisible());
    EXPECT_EQ(p.result(), QDialog::Accepted);

    presenta q;
    q.show();
    // A plain QDialog closes on Escape; this one has to ignore it and close only as accepted.
    QTest::keyClick(&q, Qt::Key_Escape);
    EXPECT_TRUE(q.isVisible());
    QTest::keyClick(&q, Qt::Key_Return);
    EXPECT_FALSE(q.isVisible());
    EXPECT_EQ(q.windowTitle(), QStringLiteral("ZUV"));
}

TEST_F(PruebaTextos, PresentacionSeCierraSolaConSuReloj) {
    presenta p;
    QElapsedTimer reloj;
    reloj.start();
    p.exec(); // sin ninguna entrada
    // The lower bound proves that the window stays up for its ticks; the upper one is wide to
    // allow for a loaded machine.
    EXPECT_GE(reloj.elapsed(), 4500);
    EXPECT_LT(reloj.elapsed(), 15000);
}

TEST_F(PruebaTextos, AcercaDe) {
    // The third number is padded to three digits, 16 giving "016", while the first two are written
    // as they are.
    EXPECT_EQ(LineaTituloAcerca(1, 0, 16, 0), QStringLiteral("ZUV v.: 1.0. 016  (junio 1999)"));
    frmAbout a(0);
    EXPECT_EQ(a.windowTitle(), QStringLiteral("Acerca de ZUV"));
    EXPECT_EQ(a.Titulo()->text(), QStringLiteral("ZUV v.: 1.0. 016  (junio 1999)"));
    EXPECT_EQ(a.Aceptar()->text(), QStringLiteral("Aceptar"));
    EXPECT_TRUE(a.Aceptar()->isDefault());
    a.show();
    QTest::keyClick(&a, Qt::Key_Escape);
    EXPECT_FALSE(a.isVisible());
}

// El icono sale del fichero que se instala: sin el recurso, el dibujo quedaría transparente.
TEST_F(PruebaTextos, IconoDibujadoDesdeElFicheroDelPrograma) {
    for (int lado : {16, 32, 64, 128}) {
        const QImage imagen = DibujoPrograma(lado).toImage();
        ASSERT_EQ(imagen.size(), QSize(lado, lado));
        EXPECT_EQ(qAlpha(imagen.pixel(0, 0)), 0) << lado; // fuera de la esquina redondeada
        // El fondo azul, lejos de los ramales y de los vértices.
        const QColor fondo = imagen.pixelColor(lado * 3 / 4, lado / 4);
        EXPECT_EQ(fondo.alpha(), 255) << lado;
        EXPECT_NEAR(fondo.red(), 0x1e, 2) << lado;
        EXPECT_NEAR(fondo.green(), 0x50, 2) << lado;
        EXPECT_NEAR(fondo.blue(), 0x78, 2) << lado;
    }
    EXPECT_EQ(IconoPrograma().availableSizes().size(), 5);
    frmAbout a(0);
    const QLabel* dibujo = nullptr;
    for (const QLabel* l : a.findChildren<QLabel*>())
        if (l->accessibleName() == QStringLiteral("ZUV")) dibujo = l;
    ASSERT_NE(dibujo, nullptr);
    EXPECT_EQ(dibujo->pixmap().toImage(), DibujoPrograma(64).toImage());
}

// Contesta al cuadro modal que se abra con el botón de ese texto, y anota lo que mostraba.
struct ContestaCuadro {
    QString boton;
    QString titulo, texto;
    QStringList botones, nombres;
    QString nombreCuadro;
    // Call it before opening the box, because the opening call blocks and only the box's own loop
    // can run the timer.
    void Programa() {
        QTimer::singleShot(0, [this] {
            auto* caja = qobject_cast<QMessageBox*>(QApplication::activeModalWidget());
            // If the timer fires before a message box is active, it arms itself again and tries on
            // the next turn of the loop.
            if (!caja) return Programa();
            titulo = caja->windowTitle();
            texto = caja->text();
            nombreCuadro = caja->accessibleName();
            for (QAbstractButton* b : caja->buttons()) {
                // Qt marks the keyboard shortcut with "&" inside the button text, so it is removed
                // before storing or comparing.
                botones << QString(b->text()).remove('&');
                nombres << b->accessibleName();
            }
            // A second pass, so that all the buttons are noted before the click closes the box. If
            // no text matches boton, nothing is clicked and the box stays open.
            for (QAbstractButton* b : caja->buttons())
                if (QString(b->text()).remove('&') == boton) return b->click();
        });
    }
};

TEST_F(PruebaTextos, CuadrosDeQtEnCastellanoConSusNombres) {
    DialogosVentanas dialogos;
    const struct {
        Botones botones;
        QString pulsa;
        Respuesta respuesta;
        QStringList esperados;
    } tabla[] = {
        {Botones::SiNoCancelar, QStringLiteral("No"), Respuesta::No, {"Sí", "No", "Cancelar"}},
        {Botones::SiNoCancelar, QStringLiteral("Cancelar"), Respuesta::Cancelar, {"Sí", "No", "Cancelar"}},
        {Botones::SiNo, QStringLiteral("Sí"), Respuesta::Si, {"Sí", "No"}},
        {Botones::Aceptar, QStringLiteral("Aceptar"), Respuesta::Aceptar, {"Aceptar"}},
    };
    for (const auto& f : tabla) {
        ContestaCuadro c;
        c.boton = f.pulsa;
        c.Programa();
        const Respuesta r = dialogos.Mensaje("SALIR:", "Primera\rSegunda", f.botones, Icono::Exclamacion);
        EXPECT_EQ(r, f.respuesta);
        EXPECT_EQ(c.titulo, QStringLiteral("SALIR:"));
        EXPECT_EQ(c.texto, QStringLiteral("Primera\nSegunda"));
        EXPECT_EQ(c.nombreCuadro, QStringLiteral("SALIR:"));
        // The order of the buttons depends on the platform style, so both lists are sorted and
        // only their contents count. The accessible names are compared unsorted, as they were
        // noted in the same order.
        QStringList ordenados = c.botones, esperados = f.esperados;
        ordenados.sort();
        esperados.sort();
        EXPECT_EQ(ordenados, esperados);
        EXPECT_EQ(c.nombres, c.botones);
    }
    // CR LF counts as one line break, not two, and a lone CR also becomes a newline.
    EXPECT_EQ(TextoEnPantalla("a\r\nb\rc"), QStringLiteral("a\nb\nc"));
}

TEST_F(PruebaTextos, DialogoDeFicheroDeQtConTituloFiltroYExtension) {
    DialogosVentanas dialogos;
    fs::create_directories(carpeta / "Proyectos");
    ElegirFichero e;
    e.titulo = "Guardar Proyecto como...";
    e.carpeta = carpeta.Ruta() + "Proyectos/";
    e.extension = "ZUV";
    e.filtro = {"Archivos de Proyecto (*.ZUV)", "*.ZUV"};
    QString titulo, sufijo, carpetaVista;
    QStringList filtros;
    // Starts as true, the opposite of what is expected, so the check below fails if the timer
    // never reached the dialog.
    bool confirma = true;
    QTimer::singleShot(0, [&] {
        auto* dlg = qobject_cast<QFileDialog*>(QApplication::activeModalWidget());
        ASSERT_TRUE(dlg);
        titulo = dlg->windowTitle();
        sufijo = dlg->defaultSuffix();
        filtros = dlg->nameFilters();
        carpetaVista = dlg->directory().absolutePath();
        confirma = !dlg->testOption(QFileDialog::DontConfirmOverwrite);
        // Chosen without an extension: the ".ZUV" of the returned path can come only from the
        // default suffix.
        dlg->selectFile(QStringLiteral("Red"));
        static_cast<QDialog*>(dlg)->accept(); // el accept de QFileDialog es protegido
    });
    const auto ruta = dialogos.FicheroGuardar(e);
    EXPECT_EQ(titulo, QStringLiteral("Guardar Proyecto como..."));
    EXPECT_EQ(sufijo, QStringLiteral("ZUV"));
    EXPECT_EQ(filtros, QStringList{QStringLiteral("Archivos de Proyecto (*.ZUV)")});
    EXPECT_EQ(carpetaVista.toStdString(), carpeta / "Proyectos");
    EXPECT_FALSE(confirma);
    ASSERT_TRUE(ruta);
    EXPECT_EQ(*ruta, carpeta / "Proyectos/Red.ZUV");
    // Cancelado: nada.
    QTimer::singleShot(0, [] {
        if (auto* dlg = qobject_cast<QFileDialog*>(QApplication::activeModalWidget())) dlg->reject();
    });
    EXPECT_FALSE(dialogos.FicheroAbrir(e));
}

// An inch has 1440 twips, so a pixel is 15 twips at 96 dots per inch and 10 at 144. In the other
// direction, 800 pixels at 96 are 800 × 15 = 12000 twips.
TEST(Twips, QuincePorPixelA96Puntos) {
    EXPECT_EQ(TwipsAPixeles(15, 96), 1);
    EXPECT_EQ(TwipsAPixeles(1440, 96), 96);
    EXPECT_EQ(TwipsAPixeles(1440, 144), 144);
    EXPECT_DOUBLE_EQ(PixelesATwips(800, 96), 12000);
    EXPECT_DOUBLE_EQ(PixelesATwips(600, 96), 9000);
}

// What follows the last slash or backslash is kept, less its last four characters, whether or not
// they are an extension. That is why "Nuevo Proyecto" loses "ecto", and "ZUV", shorter than four,
// gives an empty name.
TEST(Exportar, NombrePropuestoDesdeElTitulo) {
    EXPECT_EQ(NombreProyecto("ZUV - /home/ana/Proyectos/Red1.ZUV"), "Red1");
    EXPECT_EQ(NombreProyecto("ZUV - C:\\Proyectos\\Red1.ZUV"), "Red1");
    EXPECT_EQ(NombreProyecto("ZUV - Nuevo Proyecto"), "ZUV - Nuevo Proy");
    EXPECT_EQ(NombreProyecto("ZUV - /datos/Año.ZUV"), "Año");
    EXPECT_EQ(NombreProyecto("ZUV"), "");
}

TEST_F(PruebaTextos, CarpetaDelProgramaEnUnaCompilacionYEnUnaInstalacion) {
    // Compilación: la carpeta del ejecutable, que se puede escribir.
    fs::create_directories(carpeta / "build/app");
    // The result ends in a slash although the folder passed in does not, so file names can be
    // appended directly.
    EXPECT_EQ(EligeCarpetaPrograma(QString::fromStdString(carpeta / "build/app"),
                                   QString::fromStdString(carpeta / "usuario")),
              carpeta / "build/app/");
    // When the program's own folder serves, the user's must not even be created.
    EXPECT_FALSE(fs::exists(carpeta / "usuario"));

    // Instalación: bin/ junto a share/zuv/; se llena la carpeta del usuario sin pisar lo que tenga.
    fs::create_directories(carpeta / "pre/bin");
    fs::create_directories(carpeta / "pre/share/zuv/Proyectos");
    // Each ofstream is a temporary, closed at the end of its statement, so the contents are on
    // disk before the folder is chosen and copied.
    std::ofstream(carpeta / "pre/share/zuv/Proyectos/Tipo.zuv") << "plantilla";
    std::ofstream(carpeta / "pre/share/zuv/AyudaZUV.html") << "ayuda";
    // Stands for an installed file that is not meant for the user's folder: the copy selects what
    // it takes and has to leave this one out.
    std::ofstream(carpeta / "pre/share/zuv/otra.so") << "no";
    fs::create_directories(carpeta / "usuario/Proyectos");
    std::ofstream(carpeta / "usuario/Proyectos/Tipo.zuv") << "la mía";
    const std::string dir = EligeCarpetaPrograma(QString::fromStdString(carpeta / "pre/bin"),
                                                 QString::fromStdString(carpeta / "usuario"));
    EXPECT_EQ(dir, carpeta / "usuario/");
    std::string contenido, error;
    ASSERT_TRUE(LeeFicheroEntero(carpeta / "usuario/AyudaZUV.html", contenido, error));
    EXPECT_EQ(contenido, "ayuda");
    // The user's own Tipo.zuv was there beforehand and must keep its text, while the help file,
    // which was missing, is copied.
    ASSERT_TRUE(LeeFicheroEntero(carpeta / "usuario/Proyectos/Tipo.zuv", contenido, error));
    EXPECT_EQ(contenido, "la mía");
    EXPECT_FALSE(fs::exists(carpeta / "usuario/otra.so"));
}

} // namespace
} // namespace zuv::pruebas
