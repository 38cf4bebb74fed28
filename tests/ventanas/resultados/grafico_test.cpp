// La ventana "Gráfico resultados" sobre el proyecto de ejemplo calculado: apertura desde su
// entrada, colores de los ramales frente a la comprobación de criterios, rótulos, la consulta de
// un ramal con "Comprobar resultados", arrastre sin él, impresión y exportación con el cajetín, y
// su captura.
#include <QComboBox>
#include <QDir>
#include <QFile>
#include <QMdiSubWindow>
#include <QMouseEvent>
#include <QPrinter>
#include <QSpinBox>
#include <QTest>
#include <QToolBar>

#include "nucleo/proyecto/archivo.h"
#include "nucleo/resultados/plano_resultados.h"
#include "tests/app/principal_prueba.h"
#include "tests/comun/pixeles.h"
#include "tests/comun/separador_decimal.h"
#include "ventanas/base/ventana_mdi.h"
#include "ventanas/resultados/grafico.h"
#include "ventanas/topologia/salida_plano.h"
#include "ventanas/topologia/superficie_plano.h"

namespace zuv::pruebas {
namespace {

class PruebaGrafico : public PruebaPrincipal {
  protected:
    void SetUp() override {
        PruebaPrincipal::SetUp();
        ASSERT_TRUE(AbrirProyecto(w->P(), ZUV_EJEMPLO, d));
        ASSERT_TRUE(w->P().wKalOK);
        w->FijaCaption("ZUV - " ZUV_EJEMPLO);
        w->MuestraMenusProyecto(true, true);
        w->ActualizaMenuResultados();
        w->resize(1100, 800);
        w->show();
        d.mensajes.clear();
    }
    Grafico* Ventana() {
        auto* v = static_cast<VentanaMdi*>(w->VentanaDe(Ventana::Grafico));
        return qobject_cast<Grafico*>(v->Contenido());
    }
    void Abre() {
        Pulsa(w->Mnu_Res_Gra);
        ASSERT_TRUE(Ventana());
        AtiendePendientes();
        d.mensajes.clear();
    }
    SuperficiePlano* Plano() { return Ventana()->Plano(); }
    QPoint Pixel(double x, double y) {
        const Transformacion& t = Plano()->T();
        return QPoint(static_cast<int>(std::lround(t.PxX(x))), static_cast<int>(std::lround(t.PxY(y))));
    }
    bool Hay(double x, double y, Color c) { return HayColor(Plano()->Imagen(), Pixel(x, y), c); }
    // Un punto del asta de la flecha del ramal i (del 30 % del camino).
    std::pair<double, double> PuntoDelRamal(const RedPlano& red, std::size_t i) {
        const VerticePlano *a = nullptr, *b = nullptr;
        if (!VerticesDe(red, red.ramales[i], a, b)) {
            ADD_FAILURE() << "el ramal " << i + 1 << " no tiene sus vértices";
            return {0, 0};
        }
        return {a->x + 0.3 * (b->x - a->x), a->y + 0.3 * (b->y - a->y)};
    }
};

TEST_F(PruebaGrafico, LaEntradaLoAbreConSusBotonesYLaRedEncuadrada) {
    Abre();
    EXPECT_TRUE(w->Mnu_Res_Gra->isChecked());
    EXPECT_EQ(Ventana()->windowTitle(), QStringLiteral("Gráfico resultados"));
    const std::pair<QAction*, const char*> botones[] = {{Ventana()->Comprobar, "Comprobar resultados"},
                                                        {Ventana()->ZoomMenos, "Zoom -"},
                                                        {Ventana()->ZoomMas, "Zoom +"},
                                                        {Ventana()->EncuadreTotal, "Encuadre total"}};
    for (auto [a, consejo] : botones) {
        EXPECT_EQ(a->toolTip(), QString::fromUtf8(consejo));
        EXPECT_EQ(Ventana()->Barra()->widgetForAction(a)->accessibleName(), QString::fromUtf8(consejo));
    }
    EXPECT_TRUE(Ventana()->Comprobar->isCheckable());
    EXPECT_FALSE(Ventana()->ModoComprobar());
    ASSERT_EQ(Ventana()->Rotulos()->count(), 9);
    EXPECT_EQ(Ventana()->Rotulos()->itemText(5), QStringLiteral("Grado llenado para Qmax n+p (%)"));
    EXPECT_EQ(Ventana()->opRotG(), 0);
    const Extremos e = ExtremosProyecto(w->P());
    const Rectangulo& v = Plano()->Vista();
    EXPECT_LT(v.XMin, *e.XMin);
    EXPECT_GT(v.XMax, *e.XMax);
    EXPECT_LT(v.YMin, *e.YMin);
    EXPECT_GT(v.YMax, *e.YMax);
    EXPECT_EQ(Plano()->cursor().shape(), Qt::ArrowCursor);
    Pulsa(w->Mnu_Res_Gra);
    EXPECT_FALSE(w->Abierta(Ventana::Grafico));
    EXPECT_FALSE(w->Mnu_Res_Gra->isChecked());
}

TEST_F(PruebaGrafico, CadaRamalEnRojoSiIncumpleAlgunCriterioYEnAzulSiNo) {
    Abre();
    const Proyecto& p = w->P();
    const RedPlano red = RedResultados(p, 0);
    ASSERT_GT(red.ramales.size(), 10u);
    int rojos = 0;
    for (std::size_t i = 0; i < red.ramales.size(); ++i) {
        const bool incumple = ComprobacionRamal(p, static_cast<int>(i + 1)).incumple != 0;
        rojos += incumple;
        const auto [x, y] = PuntoDelRamal(red, i);
        EXPECT_EQ(Hay(x, y, Rojo), incumple) << "ramal " << i + 1;
        EXPECT_EQ(Hay(x, y, Azul), !incumple) << "ramal " << i + 1;
    }
    // El ejemplo tiene de los dos.
    EXPECT_GT(rojos, 0);
    EXPECT_LT(rojos, static_cast<int>(red.ramales.size()));
    // El rótulo elegido no cambia los colores.
    Ventana()->EligeRotulo(5);
    for (std::size_t i = 0; i < red.ramales.size(); ++i) {
        const auto [x, y] = PuntoDelRamal(red, i);
        EXPECT_EQ(Hay(x, y, Rojo), red.ramales[i].color == Rojo) << "ramal " << i + 1;
    }
}

TEST_F(PruebaGrafico, ComprobarResultadosMuestraLaConsultaDelRamalPulsado) {
    ConSeparador coma(",");
    Abre();
    const Proyecto& p = w->P();
    const RedPlano red = RedResultados(p, 0);
    const auto [x, y] = PuntoDelRamal(red, 3);
    // Sin comprobar, el clic arrastra la vista y no muestra nada.
    QTest::mousePress(Plano(), Qt::LeftButton, {}, Pixel(x, y));
    EXPECT_TRUE(Plano()->Arrastrando());
    QTest::mouseRelease(Plano(), Qt::LeftButton, {}, Pixel(x, y));
    EXPECT_TRUE(d.mensajes.empty());

    Ventana()->Comprobar->trigger();
    EXPECT_TRUE(Ventana()->ModoComprobar());
    QTest::mouseClick(Plano(), Qt::LeftButton, {}, Pixel(x, y));
    AtiendePendientes();
    ASSERT_EQ(d.mensajes.size(), 1u);
    const auto esperada = ConsultaDeRamal(p, *red.ramales[3].desde, *red.ramales[3].hasta);
    ASSERT_TRUE(esperada);
    EXPECT_EQ(d.mensajes[0].titulo, esperada->titulo);
    EXPECT_EQ(d.mensajes[0].texto, esperada->texto);
    EXPECT_EQ(d.mensajes[0].botones, Botones::Aceptar);
    EXPECT_EQ(d.mensajes[0].icono, Icono::Ninguno);
    EXPECT_EQ(d.mensajes[0].titulo.rfind("RESULTADOS DEL RAMAL: ", 0), 0u);
    EXPECT_EQ(d.mensajes[0].texto.rfind("Ramal " + std::to_string(*red.ramales[3].desde) + "- " +
                                            std::to_string(*red.ramales[3].hasta) + ": ",
                                        0),
              0u);
    EXPECT_FALSE(Plano()->Arrastrando());
    // Lejos de los ramales, también comprobando, se arrastra.
    const Rectangulo& v = Plano()->Vista();
    QTest::mousePress(Plano(), Qt::LeftButton, {},
                      Pixel(v.XMin + 2 * Plano()->Unidad(), v.YMax - 2 * Plano()->Unidad()));
    EXPECT_TRUE(Plano()->Arrastrando());
    QTest::mouseRelease(Plano(), Qt::LeftButton, {});
    EXPECT_EQ(d.mensajes.size(), 1u);
}

TEST_F(PruebaGrafico, UnRamalDelPlanoAbreSusHidrogramasYSuPerfil) {
    Abre();
    const Proyecto& p = w->P();
    const RedPlano red = RedResultados(p, 0);
    const auto [x, y] = PuntoDelRamal(red, 3);
    const auto ramal = Ventana()->RamalEn(x, y);
    ASSERT_TRUE(ramal);
    EXPECT_EQ(p.Desde[*ramal], *red.ramales[3].desde);
    EXPECT_EQ(p.Hasta[*ramal], *red.ramales[3].hasta);
    EXPECT_FALSE(Ventana()->RamalEn(-1e9, -1e9));
    // Lo que hace el menú del botón derecho: las dos vistas abiertas sobre ese ramal.
    ASSERT_TRUE(Ventana()->AbreHidrogramas && Ventana()->AbrePerfil);
    Ventana()->AbreHidrogramas(*ramal);
    AtiendePendientes();
    EXPECT_TRUE(w->Abierta(Ventana::Hidrogramas));
    Ventana()->AbrePerfil(*ramal);
    AtiendePendientes();
    EXPECT_TRUE(w->Abierta(Ventana::Perfil));
}

TEST_F(PruebaGrafico, NingunArrastreSeQuedaColgado) {
    Abre();
    const RedPlano red = RedResultados(w->P(), 0);
    const auto [x, y] = PuntoDelRamal(red, 3);
    // El botón derecho es el del menú del ramal (su soltado se lo queda el menú): no arrastra.
    QTest::mousePress(Plano(), Qt::RightButton, {}, Pixel(x, y));
    EXPECT_FALSE(Plano()->Arrastrando());
    QTest::mouseRelease(Plano(), Qt::RightButton, {}, Pixel(x, y));
    // Un arrastre cuyo soltado se ha perdido (se lo ha llevado otra ventana) termina en el primer
    // movimiento sin botón, con un redibujo entero: vuelven las flechas.
    QTest::mousePress(Plano(), Qt::LeftButton, {}, Pixel(x, y));
    ASSERT_TRUE(Plano()->Arrastrando());
    const Rectangulo antes = Plano()->Vista();
    QMouseEvent sinBoton(QEvent::MouseMove, QPointF(Pixel(x, y) + QPoint(40, 30)), QPointF(), Qt::NoButton,
                         Qt::NoButton, Qt::NoModifier);
    QApplication::sendEvent(Plano(), &sinBoton);
    EXPECT_FALSE(Plano()->Arrastrando());
    EXPECT_EQ(Plano()->Vista(), antes); // el plano no salta
    EXPECT_EQ(Plano()->cursor().shape(), Qt::ArrowCursor);
    // Y una ventana que se oculta a mitad de un arrastre no lo guarda para cuando vuelva.
    QTest::mousePress(Plano(), Qt::LeftButton, {}, Pixel(x, y));
    ASSERT_TRUE(Plano()->Arrastrando());
    Plano()->hide();
    EXPECT_FALSE(Plano()->Arrastrando());
}

TEST_F(PruebaGrafico, ImprimeYExportaElPlanoConElCajetinDelProyecto) {
    Abre();
    const QString dir = QString::fromStdString(carpeta.Ruta());
    // PNG a los píxeles elegidos.
    Ventana()->Salida().EjecutaCuadro = [](DialogoExportaPlano& c) {
        c.Formato()->setCurrentIndex(1);
        c.Ancho()->setValue(1200);
        c.Alto()->setValue(900);
        return int(QDialog::Accepted);
    };
    const std::string png = carpeta.Ruta() + "plano.png";
    d.ficheros = {png};
    Ventana()->Exportar->trigger();
    AtiendePendientes();
    ASSERT_EQ(d.elecciones.size(), 1u);
    EXPECT_EQ(d.elecciones[0].titulo, "Exportar el plano");
    EXPECT_EQ(d.elecciones[0].extension, "png");
    QImage imagen(QString::fromStdString(png));
    ASSERT_FALSE(imagen.isNull());
    EXPECT_EQ(imagen.size(), QSize(1200, 900));
    // El cajetín, al pie: hay texto negro en su banda, y el plano encima tiene sus flechas.
    int negros = 0, azules = 0;
    for (int y = 0; y < imagen.height(); ++y)
        for (int x = 0; x < imagen.width(); ++x) {
            const QColor k = imagen.pixelColor(x, y);
            if (y > imagen.height() * 0.85 && k.red() < 90 && k.green() < 90 && k.blue() < 90) ++negros;
            if (y < imagen.height() * 0.8 && k.blue() > 200 && k.red() < 90) ++azules;
        }
    EXPECT_GT(negros, 500);
    EXPECT_GT(azules, 100);

    // PDF al tamaño de página elegido.
    Ventana()->Salida().EjecutaCuadro = [](DialogoExportaPlano& c) {
        c.Formato()->setCurrentIndex(0);
        c.Pagina()->setCurrentIndex(1); // A3
        c.Orientacion()->setCurrentIndex(1);
        return int(QDialog::Accepted);
    };
    const std::string pdf = carpeta.Ruta() + "plano.pdf";
    d.ficheros = {pdf};
    Ventana()->Exportar->trigger();
    AtiendePendientes();
    QFile f(QString::fromStdString(pdf));
    ASSERT_TRUE(f.open(QIODevice::ReadOnly));
    const QByteArray bytes = f.readAll();
    EXPECT_TRUE(bytes.startsWith("%PDF-"));
    EXPECT_GT(bytes.size(), 5000);
    // Vertical en A3: 842 por 1191 puntos.
    EXPECT_TRUE(bytes.contains("/MediaBox [0 0 842.000000 1191.000000]"))
        << bytes.mid(bytes.indexOf("/MediaBox"), 60).constData();

    // Un fichero que no se puede escribir se dice y el programa sigue.
    d.ficheros = {carpeta.Ruta() + "no-existe/plano.pdf"};
    Ventana()->Exportar->trigger();
    AtiendePendientes();
    ASSERT_FALSE(d.mensajes.empty());
    EXPECT_EQ(d.mensajes.back().titulo, "ERROR:");
    EXPECT_EQ(d.mensajes.back().texto,
              "No se ha podido escribir el fichero\r" + carpeta.Ruta() + "no-existe/plano.pdf");

    // Imprimir por la impresora elegida (aquí, a un PDF).
    w->Impresora().setOutputFormat(QPrinter::PdfFormat);
    w->Impresora().setOutputFileName(dir + QStringLiteral("impreso.pdf"));
    d.impresoras = {true};
    Ventana()->Imprimir->trigger();
    AtiendePendientes();
    EXPECT_GT(QFileInfo(dir + QStringLiteral("impreso.pdf")).size(), 5000);
    d.impresoras = {false}; // cancelar no imprime
    QFile::remove(dir + QStringLiteral("impreso.pdf"));
    Ventana()->Imprimir->trigger();
    AtiendePendientes();
    EXPECT_FALSE(QFileInfo::exists(dir + QStringLiteral("impreso.pdf")));
}

TEST_F(PruebaGrafico, SeCierraCuandoCambianLosDatosDelProyecto) {
    Abre();
    w->P().camDatProy = Verdadero;
    w->ActualizaMenuResultados();
    EXPECT_FALSE(w->Abierta(Ventana::Grafico));
    EXPECT_FALSE(w->Mnu_Res_Gra->isChecked());
    EXPECT_FALSE(w->Mnu_Res_Gra->isEnabled());
}

TEST_F(PruebaGrafico, CapturaDelGraficoDelEjemplo) {
    Abre();
    Ventana()->EligeRotulo(5);
    QDir().mkpath(QStringLiteral(ZUV_CAPTURAS));
    const QString ruta = QStringLiteral(ZUV_CAPTURAS "/grafico.png");
    ASSERT_TRUE(w->grab().save(ruta));
    EXPECT_GT(QFileInfo(ruta).size(), 5000);
}

} // namespace
} // namespace zuv::pruebas
