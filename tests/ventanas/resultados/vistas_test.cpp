// Las vistas de resultados del proyecto de ejemplo: los hidrogramas leídos del fichero que escribió el
// cálculo con la misma punta que el informe, la explicación del dimensionado y el perfil
// longitudinal; sus exportaciones y el dibujo de las tres comparado con imágenes revisadas
// (ZUV_REGENERA=1 las vuelve a escribir). Las capturas quedan en capturas/.
#include <QChart>
#include <QChartView>
#include <QComboBox>
#include <QDir>
#include <QImage>
#include <QLabel>
#include <QLineEdit>
#include <QLineSeries>
#include <QPlainTextEdit>
#include <QPrinter>
#include <QPushButton>
#include <QRegularExpression>
#include <QScatterSeries>
#include <QTest>
#include <QWheelEvent>
#include <cstdlib>
#include <filesystem>
#include <gtest/gtest.h>

#include "nucleo/base/formato.h"
#include "nucleo/base/texto.h"
#include "nucleo/calculo/calculo.h"
#include "nucleo/calculo/textos.h"
#include "nucleo/catalogo/catalogo.h"
#include "nucleo/proyecto/archivo.h"
#include "nucleo/proyecto/red_texto.h"
#include "tests/comun/aplicacion_qt.h"
#include "tests/comun/carpeta_temporal.h"
#include "tests/comun/dialogos_guion.h"
#include "tests/comun/separador_decimal.h"
#include "tests/nucleo/calculo/ayuda_calculo.h"
#include "ventanas/resultados/hidrogramas.h"
#include "ventanas/resultados/perfil_longitudinal.h"

namespace zuv::pruebas {
namespace {

void Captura(QWidget* w, const char* nombre) {
    QDir().mkpath(QStringLiteral(ZUV_CAPTURAS));
    const QString ruta =
        QStringLiteral(ZUV_CAPTURAS "/") + QString::fromLatin1(nombre) + QStringLiteral(".png");
    EXPECT_TRUE(w->grab().save(ruta)) << ruta.toStdString();
}

// Compara una imagen con la revisada: del mismo tamaño y con menos del 0.5 % de los píxeles
// distintos en más de 40 niveles de algún canal (las letras pueden cambiar un poco su suavizado).
void ComoLaRevisada(const QImage& hecha, const char* nombre) {
    const QString ruta =
        QStringLiteral(ZUV_DIR_VISTAS "/") + QString::fromLatin1(nombre) + QStringLiteral(".png");
    if (std::getenv("ZUV_REGENERA")) {
        QDir().mkpath(QStringLiteral(ZUV_DIR_VISTAS));
        ASSERT_TRUE(hecha.save(ruta));
        return;
    }
    QImage revisada(ruta);
    ASSERT_FALSE(revisada.isNull()) << ruta.toStdString();
    const QImage a = hecha.convertToFormat(QImage::Format_ARGB32),
                 b = revisada.convertToFormat(QImage::Format_ARGB32);
    ASSERT_EQ(a.size(), b.size()) << nombre;
    long distintos = 0;
    for (int y = 0; y < a.height(); ++y) {
        const auto* fa = reinterpret_cast<const QRgb*>(a.constScanLine(y));
        const auto* fb = reinterpret_cast<const QRgb*>(b.constScanLine(y));
        for (int x = 0; x < a.width(); ++x) {
            const int d =
                std::max({std::abs(qRed(fa[x]) - qRed(fb[x])), std::abs(qGreen(fa[x]) - qGreen(fb[x])),
                          std::abs(qBlue(fa[x]) - qBlue(fb[x]))});
            distintos += d > 40;
        }
    }
    const double parte = static_cast<double>(distintos) / (static_cast<double>(a.width()) * a.height());
    EXPECT_LT(parte, 0.005) << nombre << ": " << distintos << " píxeles distintos";
    if (parte >= 0.005)
        hecha.save(QStringLiteral(ZUV_CAPTURAS "/distinta-") + QString::fromLatin1(nombre) + ".png");
}

std::int16_t RamalDe(const Proyecto& p, int desde, int hasta) {
    for (std::int16_t k = 1; k <= p.NumRamales; ++k)
        if (p.Desde[static_cast<std::size_t>(k)] == desde && p.Hasta[static_cast<std::size_t>(k)] == hasta)
            return k;
    return 0;
}

// El proyecto de ejemplo que deja la compilación, abierto en una carpeta del programa propia.
class VistasEjemplo : public ::testing::Test {
  protected:
    void SetUp() override {
        AplicacionQt();
        FijaDirAplicacion(p, carpeta.Ruta());
        AbreCatalogo(p.RutaCatalogo);
        const std::string origen = ZUV_PROYECTO_EJEMPLO;
        const std::string base = origen.substr(0, origen.size() - 3);
        for (const char* ext : {"zuv", "MEN", "TXT", "HID"})
            std::filesystem::copy_file(base + ext, carpeta / (std::string("Ejemplo.") + ext));
        ASSERT_TRUE(AbrirProyecto(p, carpeta / "Ejemplo.zuv", d));
        ASSERT_TRUE(d.mensajes.empty()) << d.mensajes[0].texto;
        ASSERT_EQ(p.wKalOK, Verdadero);
    }

    CarpetaTemporal carpeta;
    ConSeparador punto{"."};
    DialogosGuion d;
    Proyecto p;
};

// Bloque del ramal en "HIDROGRAMAS PESIMOS" del informe: tiempo del Qmax y caudal mayor de los puntos
// impresos.
struct PuntaInforme {
    double qmax = 0, tiempo = 0, caudalMayor = 0;
};
PuntaInforme PuntaDelInforme(const std::string& informe, const std::string& etiqueta) {
    PuntaInforme r;
    const std::size_t seccion = informe.find("HIDROGRAMAS PESIMOS");
    const std::size_t bloque = informe.find("Ramal:" + etiqueta, seccion);
    const std::size_t fin = informe.find("Ramal:", bloque + 6);
    const std::string b = informe.substr(bloque, fin == std::string::npos ? std::string::npos : fin - bloque);
    auto valor = [&](const std::string& texto) {
        const std::size_t i = b.find(texto);
        return i == std::string::npos ? -1.0 : std::stod(b.substr(i + texto.size()));
    };
    r.qmax = valor("Caudal máximo (pluviales + negras medio) (m3/s):");
    r.tiempo = valor("Tiempo en el que se produce Qmax          (min):");
    std::size_t i = b.find("---------- ---------");
    for (i = b.find('\n', i); i != std::string::npos && i + 1 < b.size(); i = b.find('\n', i + 1)) {
        const std::string linea = b.substr(i + 1, 20);
        if (linea.size() < 20 || Recorta(linea).empty()) continue;
        r.caudalMayor = std::max(r.caudalMayor, std::stod(linea.substr(10, 10)));
    }
    return r;
}

TEST_F(VistasEjemplo, LosHidrogramasSeLeenDelFicheroConLaPuntaDelInforme) {
    Hidrogramas h(p, d, [] { return nullptr; });
    h.show();
    ASSERT_EQ(h.Ramales()->count(), p.NumRamales);
    const std::string informe = De1252(pruebas::Contenido(p.FicheroResultados));
    for (std::int16_t k = 1; k <= p.NumRamales; ++k) {
        std::string etiqueta, descripcion;
        EtiquetaRamal(p, k, etiqueta, descripcion);
        SCOPED_TRACE(etiqueta);
        ASSERT_TRUE(h.MuestraRamal(k));
        EXPECT_EQ(h.Ramales()->currentData().toInt(), k);
        const HidrogramasDeRamal& datos = h.Datos();
        ASSERT_TRUE(datos.hayAlmacen) << datos.errorAlmacen;
        EXPECT_EQ(datos.duraciones.size(), static_cast<std::size_t>(p.NumDuraciones));
        // Sin el registro del cálculo se rehacen con los tamaños finales: el ejemplo guardado ya los
        // tiene todos fijos, y la peor coincide con el fichero.
        EXPECT_TRUE(datos.coincidePeor);
        const PuntaInforme r = PuntaDelInforme(informe, etiqueta);
        ASSERT_GT(r.qmax, 0);
        // La punta marcada: el caudal mayor del hidrograma impreso y el tiempo del Qmax del informe.
        const QString punta = h.TextoPunta();
        const QStringList partes = punta.split(QLatin1Char(' '));
        ASSERT_EQ(partes.size(), 7) << punta.toStdString();
        EXPECT_NEAR(partes[1].toDouble(), r.caudalMayor, 0.0011) << punta.toStdString();
        EXPECT_NEAR(partes[5].toDouble(), r.tiempo, 0.051) << punta.toStdString();
        // La línea del Qmax dice el mismo caudal que el informe.
        bool hayQmax = false;
        for (QAbstractSeries* s : h.Grafico()->chart()->series())
            if (s->name() == QStringLiteral("Qmax %1 m3/s").arg(QString::number(r.qmax, 'f', 3)))
                hayQmax = true;
        EXPECT_TRUE(hayQmax);
        EXPECT_NE(h.Estado()->text().indexOf(QStringLiteral("se lee del fichero de hidrogramas")), -1);
    }
}

TEST_F(VistasEjemplo, AlPasarPorUnaCurvaSeVenSusValores) {
    Hidrogramas h(p, d, [] { return nullptr; });
    h.show();
    ASSERT_TRUE(h.MuestraRamal(1));
    QLineSeries* peor = nullptr;
    for (QAbstractSeries* s : h.Grafico()->chart()->series())
        if (s->name().startsWith(QStringLiteral("Peor:"))) peor = qobject_cast<QLineSeries*>(s);
    ASSERT_TRUE(peor);
    const QPointF punto = peor->points().at(2);
    emit peor->hovered(QPointF(punto.x(), punto.y()), true);
    EXPECT_EQ(h.Valores()->text(), peor->name() + QStringLiteral(": t = %1 min, Q = %2 m3/s")
                                                      .arg(QString::number(punto.x(), 'f', 2))
                                                      .arg(QString::number(punto.y(), 'f', 3)));
    // Al salir de la curva la etiqueta conserva los últimos valores.
    const QString ultimos = h.Valores()->text();
    emit peor->hovered(punto, false);
    EXPECT_EQ(h.Valores()->text(), ultimos);
}

TEST_F(VistasEjemplo, ExportaEnPngSvgYCsv) {
    Hidrogramas h(p, d, [] { return nullptr; });
    h.resize(1200, 700);
    h.show();
    ASSERT_TRUE(h.MuestraRamal(1));
    ASSERT_TRUE(h.ExportaPng(carpeta / "h.png"));
    EXPECT_FALSE(QImage(QString::fromStdString(carpeta / "h.png")).isNull());
    ASSERT_TRUE(h.ExportaSvg(carpeta / "h.svg"));
    const std::string svg = pruebas::Contenido(carpeta / "h.svg");
    EXPECT_NE(svg.find("<svg"), std::string::npos);
    EXPECT_NE(svg.find("Hidrogramas al final del ramal (2-1)"), std::string::npos);
    ASSERT_TRUE(h.ExportaCsv(carpeta / "h.csv"));
    const std::string csv = pruebas::Contenido(carpeta / "h.csv");
    EXPECT_EQ(csv.rfind("Ramal;(2-1)\r\nDuraci\xF3n (min);Peor;Tiempo (min);Caudal (m3/s)\r\n", 0), 0u)
        << csv.substr(0, 80);
    std::size_t puntos = 0;
    for (const HidrogramaDeDuracion& x : h.Datos().duraciones)
        puntos += static_cast<std::size_t>(x.hidrograma.Puntos());
    EXPECT_EQ(static_cast<std::size_t>(std::count(csv.begin(), csv.end(), '\n')), puntos + 2);

    // Desde los botones: el diálogo de fichero y la pregunta si ya existe.
    d.ficheros = {carpeta / "h.csv"};
    d.respuestas = {Respuesta::No};
    Pulsa(h.findChild<QPushButton*>(QStringLiteral("ExportarCsv")));
    ASSERT_EQ(d.elecciones.size(), 1u);
    EXPECT_EQ(d.elecciones[0].extension, "csv");
    EXPECT_EQ(d.elecciones[0].nombre, "Hidrogramas_2-1.csv");
    ASSERT_EQ(d.mensajes.size(), 1u);
    EXPECT_EQ(d.mensajes[0].texto,
              "El fichero\r" + carpeta / "h.csv" + "\r ya existe.\r¿Desea sobreescribirlo?");
}

TEST_F(VistasEjemplo, LaLineaDeEstadoDelPerfilEscribeLaLongitudConElSeparadorRegional) {
    const struct {
        const char* separador;
        const char* patron;
    } casos[] = {{",", "^8 ramales, \\d+,\\d m hasta el desagüe\\."},
                 {".", "^8 ramales, \\d+\\.\\d m hasta el desagüe\\."}};
    for (const auto& c : casos) {
        ConSeparador s(c.separador);
        QPrinter impresora;
        Perfil w(p, d, impresora);
        EXPECT_TRUE(QRegularExpression(QString::fromUtf8(c.patron)).match(w.Estado()->text()).hasMatch())
            << w.Estado()->text().toStdString();
    }
}

TEST_F(VistasEjemplo, PerfilConSusCotasZoomImpresoraYPdf) {
    QPrinter impresora;
    Perfil w(p, d, impresora);
    w.resize(1300, 760);
    w.show();
    // Se abre por la cabecera del recorrido más largo: la calle de la Fuente desde el vértice 15,
    // que baja por la calle Mayor hasta el aliviadero (8 ramales). Las cabeceras van primero.
    EXPECT_EQ(w.Vertices()->currentData().toInt(), 15);
    EXPECT_EQ(w.Vertices()->itemText(0), QStringLiteral("4 (cabecera)"));
    const PerfilLongitudinal& perfil = w.Dibujo()->Perfil();
    ASSERT_EQ(perfil.tramos.size(), 8u);
    EXPECT_FALSE(perfil.cotasAbsolutas);
    EXPECT_NEAR(perfil.vertices.back().solera, 0.0, 1e-12);
    // En rojo los que incumplen, los mismos que tienen observaciones en el informe.
    const std::string informe = De1252(pruebas::Contenido(p.FicheroResultados));
    const std::size_t resultados = informe.find("RESULTADOS:");
    int incumplen = 0;
    for (const TramoPerfil& t : perfil.tramos) {
        std::string etiqueta, descripcion;
        EtiquetaRamal(p, t.ramal, etiqueta, descripcion);
        const std::size_t obs =
            informe.find("Observaciones:\r\n", informe.find("Ramal:" + etiqueta, resultados));
        const std::string todos = "  Comprobación: Se cumplen todos los criterios";
        const bool cumple = informe.compare(obs + 16, todos.size(), todos) == 0;
        EXPECT_EQ(t.incumple, !cumple) << etiqueta;
        incumplen += t.incumple;
    }
    EXPECT_GE(incumplen, 2);
    EXPECT_NE(w.Estado()->text().indexOf(QStringLiteral("En rojo, los %1 que incumplen").arg(incumplen)), -1)
        << w.Estado()->text().toStdString();

    // Con la cota del desagüe, las mismas soleras desplazadas.
    const double relativa = perfil.vertices.front().solera;
    w.Cota()->setText(QStringLiteral("100"));
    emit w.Cota()->editingFinished();
    EXPECT_TRUE(w.Dibujo()->Perfil().cotasAbsolutas);
    EXPECT_NEAR(w.Dibujo()->Perfil().vertices.front().solera, relativa + 100, 1e-9);
    w.Cota()->setText(QStringLiteral("cien"));
    emit w.Cota()->editingFinished();
    ASSERT_EQ(d.mensajes.size(), 1u);
    EXPECT_EQ(d.mensajes[0].texto, "La cota del desagüe ha de ser un número (m).");
    EXPECT_FALSE(w.Dibujo()->Perfil().cotasAbsolutas);
    w.Cota()->clear();

    // La rueda amplía alrededor del ratón, las teclas desplazan e Inicio vuelve a verlo entero.
    const VistaPerfil entera = w.Dibujo()->Vista();
    const QPointF centro = w.Dibujo()->ZonaGrafico().center();
    QWheelEvent rueda(centro, w.Dibujo()->mapToGlobal(centro), QPoint(), QPoint(0, 120), Qt::NoButton,
                      Qt::NoModifier, Qt::NoScrollPhase, false);
    QApplication::sendEvent(w.Dibujo(), &rueda);
    const VistaPerfil cerca = w.Dibujo()->Vista();
    EXPECT_NEAR((entera.x1 - entera.x0) / (cerca.x1 - cerca.x0), 1.25, 1e-9);
    QTest::keyClick(w.Dibujo(), Qt::Key_Right);
    EXPECT_NEAR(w.Dibujo()->Vista().x0 - cerca.x0, 0.1 * (cerca.x1 - cerca.x0), 1e-9);
    QTest::mousePress(w.Dibujo(), Qt::LeftButton, {}, centro.toPoint());
    QTest::mouseMove(w.Dibujo(), (centro + QPointF(50, 0)).toPoint());
    QTest::mouseRelease(w.Dibujo(), Qt::LeftButton, {}, (centro + QPointF(50, 0)).toPoint());
    EXPECT_LT(w.Dibujo()->Vista().x0, cerca.x0 + 0.1 * (cerca.x1 - cerca.x0));
    QTest::keyClick(w.Dibujo(), Qt::Key_Home);
    EXPECT_EQ(w.Dibujo()->Vista().x0, entera.x0);

    // Desde un ramal: su vértice de partida.
    ASSERT_TRUE(w.MuestraRamal(RamalDe(p, 16, 8)));
    EXPECT_EQ(w.Vertices()->currentData().toInt(), 16);

    // PDF e impresora (a un PDF), con el cajetín.
    ASSERT_TRUE(w.ExportaPdf(carpeta / "perfil.pdf"));
    EXPECT_EQ(pruebas::Contenido(carpeta / "perfil.pdf").rfind("%PDF-", 0), 0u);
    impresora.setOutputFormat(QPrinter::PdfFormat);
    impresora.setOutputFileName(QString::fromStdString(carpeta / "impreso.pdf"));
    d.impresoras = {true};
    Pulsa(w.findChild<QPushButton*>(QStringLiteral("Imprimir")));
    EXPECT_TRUE(d.impresoras.empty());
    EXPECT_GT(std::filesystem::file_size(carpeta / "impreso.pdf"), 5000u);
    EXPECT_EQ(impresora.pageLayout().orientation(), QPageLayout::Landscape);
}

// Las tres vistas del ejemplo, dibujadas, frente a las revisadas. La explicación necesita el
// registro del cálculo: se calcula la red de la que sale el ejemplo.
TEST_F(VistasEjemplo, LasTresVistasComoLasRevisadas) {
    Hidrogramas h(p, d, [] { return nullptr; });
    h.resize(1300, 760);
    h.show();
    ASSERT_TRUE(h.MuestraRamal(RamalDe(p, 9, 8)));
    QApplication::processEvents();
    ComoLaRevisada(h.Grafico()->grab().toImage(), "hidrogramas");
    Captura(&h, "hidrogramas");

    std::string texto, error;
    ASSERT_TRUE(LeeFicheroEntero(ZUV_RED_EJEMPLO, texto, error)) << error;
    Proyecto red;
    ASSERT_TRUE(LeeRedTexto(texto, red, error)) << error;
    EjecucionDePrueba x(red);
    RegistroDimensionado registro;
    x.e->observador = &registro;
    ASSERT_EQ(EjecutaCalculo(*x.e).error, 0);
    registro.Sella(x.p);
    Hidrogramas conRegistro(x.p, d, [&] { return &registro; });
    conRegistro.resize(1300, 760);
    conRegistro.show();
    ASSERT_TRUE(conRegistro.MuestraRamal(RamalDe(x.p, 9, 8)));
    const QString explicacion = conRegistro.Explicacion()->toPlainText();
    EXPECT_NE(explicacion.indexOf(
                  QStringLiteral("  0.800 m: se deja: no lleva el caudal a su pendiente fija (0.300 %).")),
              -1)
        << explicacion.toStdString();
    EXPECT_TRUE(conRegistro.Datos().conRegistro);
    EXPECT_TRUE(conRegistro.Datos().coincidePeor && conRegistro.Datos().coincideUltima);
    QApplication::processEvents();
    ComoLaRevisada(conRegistro.Explicacion()->grab().toImage(), "explicacion");
    Captura(&conRegistro, "hidrogramas-explicacion");

    QPrinter impresora;
    Perfil w(p, d, impresora);
    w.resize(1300, 760);
    w.show();
    QApplication::processEvents();
    ComoLaRevisada(w.Dibujo()->grab().toImage(), "perfil");
    Captura(&w, "perfil");
}

} // namespace
} // namespace zuv::pruebas
