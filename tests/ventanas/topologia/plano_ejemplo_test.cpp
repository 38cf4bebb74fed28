// El plano de la red de ejemplo: su dibujo frente a una imagen de referencia (con una pequeña
// tolerancia por el suavizado de las letras), y las capturas del editor gráfico abierto sobre él.
#include <QComboBox>
#include <QDir>
#include <QPainter>
#include <cstdlib>

#include "nucleo/proyecto/archivo.h"
#include "nucleo/topologia/red_plano.h"
#include "tests/ventanas/topologia/paleta_prueba.h"
#include "ventanas/topologia/lienzo_qt.h"
#include "ventanas/topologia/salida_plano.h"

namespace zuv::pruebas {
namespace {

// Creates the capture folder on each call, because saving an image does not create missing
// directories. With "paleta" the result is ZUV_CAPTURAS/paleta.png.
QString Captura(const char* nombre) {
    QDir().mkpath(QStringLiteral(ZUV_CAPTURAS));
    return QStringLiteral(ZUV_CAPTURAS "/") + QString::fromLatin1(nombre) + QStringLiteral(".png");
}

class PruebaEjemplo : public PruebaPaleta {
  protected:
    // If the example project does not open, the fatal assertion ends SetUp and GoogleTest skips
    // the test body. Messages left by the opening are cleared so that they do not mix with those
    // of the test.
    void SetUp() override {
        PruebaPaleta::SetUp();
        ASSERT_TRUE(AbrirProyecto(w->P(), ZUV_EJEMPLO, d));
        w->P().wSave = Verdadero;
        d.mensajes.clear();
    }
};

TEST_F(PruebaEjemplo, ElDibujoDelEjemploEsElDeReferencia) {
    ConSeparador punto(".");
    AbreRejilla();
    QImage imagen(800, 600, QImage::Format_RGB32);
    {
        // The inner block destroys the canvas and then the painter, which ends painting before the
        // image is saved or compared. The canvas refers to the painter, so it has to be declared
        // after it.
        QPainter p(&imagen);
        LienzoQt l(p);
        l.FijaLetra(Letra{8.25, true});
        Rectangulo ext = VistaInicial;
        Rectangulo vista = Encuadra(ext, ExtremosNodos(Red().Db()));
        DibujaRed(l, vista, LeeRedPlano(Red().Db(), 1), false);
    }
    const QString referencia = QStringLiteral(ZUV_FUENTES "/golden/plano_ejemplo.png");
    // The variable only has to exist, its value is not read. The reference is then overwritten and
    // the comparison below runs against the image just written.
    if (std::getenv("ZUV_REHAZ_REFERENCIAS")) {
        ASSERT_TRUE(imagen.save(referencia));
    }
    // A missing or unreadable reference gives a null image of size 0x0, so the size assertion
    // stops the test and prints the path. Equal sizes also keep the pixel loop inside both images.
    const QImage esperada = QImage(referencia).convertToFormat(QImage::Format_RGB32);
    ASSERT_EQ(esperada.size(), imagen.size()) << referencia.toStdString();
    int distintos = 0;
    for (int y = 0; y < imagen.height(); ++y)
        for (int x = 0; x < imagen.width(); ++x) {
            const QColor a = imagen.pixelColor(x, y), b = esperada.pixelColor(x, y);
            // A pixel counts once if any channel differs by more than 48: 200 against 248 still
            // passes, 200 against 249 does not.
            if (std::abs(a.red() - b.red()) > 48 || std::abs(a.green() - b.green()) > 48 ||
                std::abs(a.blue() - b.blue()) > 48)
                ++distintos;
        }
    // The integer limit is 800 * 600 / 1000 = 480, so 479 differing pixels pass and 480 fail. A
    // failure here does not end the test, so the capture is still saved for inspection.
    EXPECT_LT(distintos, imagen.width() * imagen.height() / 1000) << "píxeles distintos: " << distintos;
    imagen.save(Captura("plano-ejemplo"));
}

TEST_F(PruebaEjemplo, CapturasDelEditorSobreElEjemplo) {
    AbreRejilla();
    ASSERT_TRUE(Editor());
    Editor()->EligeRotulo(1);
    AtiendePendientes();
    ASSERT_TRUE(w->grab().save(Captura("paleta")));
    // Un ramal a medias, con su banda elástica y la herramienta de vértices con su cruz.
    Editor()->EligeHerramienta(Paleta::Ramales);
    const VerticePlano v = Vertices().front();
    Clic(v.x, v.y);
    Mueve(v.x + 60 * Plano()->Unidad(), v.y + 40 * Plano()->Unidad());
    ASSERT_TRUE(Editor()->RamalEnCurso());
    ASSERT_TRUE(Editor()->grab().save(Captura("paleta-ramal")));
    QTest::keyClick(Plano(), Qt::Key_Escape);

    // El plano del editor exportado, con su cajetín.
    Editor()->Salida().EjecutaCuadro = [](DialogoExportaPlano& c) {
        c.Formato()->setCurrentIndex(1);
        return int(QDialog::Accepted);
    };
    const std::string png = carpeta.Ruta() + "esquema.png";
    d.ficheros = {png};
    Editor()->Exportar->trigger();
    AtiendePendientes();
    // Loading the file back checks that the export wrote a readable image, since a null QImage
    // means there was none.
    const QImage hoja(QString::fromStdString(png));
    ASSERT_FALSE(hoja.isNull());
    EXPECT_EQ(hoja.size(), QSize(1600, 1200));
    hoja.save(Captura("paleta-exportada"));
}

} // namespace
} // namespace zuv::pruebas
