/*
 * Checks the default values window from its boxes to the bytes of the saved file. Opening it fills
 * the boxes from P(), an edit raises camDfto, and Accept writes the values back, while Cancel or
 * closing by the menu drops them. The type stored depends on the route: an untouched value keeps
 * its type, whereas an edited one may come back as text or as a double. Boxes go by index, 0 to
 * 10, in the same order as the labels.
 */
#include <gtest/gtest.h>

#include <QLabel>
#include <QPushButton>
#include <cstring>
#include <fstream>
#include <iterator>

#include "nucleo/proyecto/archivo.h"
#include "tests/ventanas/datos/datos_prueba.h"

namespace zuv::pruebas {
namespace {

class PruebaValoresDefecto : public PruebaDatos {
  protected:
    // Needs v, so a test must assign it from AbreValoresDefecto first, and again after the window
    // has closed.
    QLineEdit* Caja(int k) const { return v->Caja(k); }
    ValoresDefecto* v = nullptr;
};

// Entry k is the label and accessible name expected for box k, so the order here must follow the
// box indices.
const std::array<const char*, NumCajasValoresDefecto> Etiquetas = {
    "Nombre de la sección",
    "Coeficiente de rugosidad de Manning",
    "Coeficiente de escorrentía para lluvias cortas",
    "Coeficiente de escorrentía para lluvias largas",
    "Tiempo de escorrentía superficial de las subcuencas",
    "Pendiente del colector",
    "Tamaño mínimo del colector",
    "Exponente de la superficie vertiente para coef. desigual reparto",
    "Superficie vertiente mínima para considerar coef. desigual reparto",
    "Duración mínima de lluvia a considerar",
    "Duración máxima de lluvia a considerar"};

TEST_F(PruebaValoresDefecto, FilasNombresSitioYDatosUsuales) {
    P().wSave = Verdadero;
    v = AbreValoresDefecto();
    ASSERT_NE(v, nullptr);
    QMdiSubWindow* sub = Sub(Ventana::ValoresDefecto);
    EXPECT_EQ(sub->windowTitle().toStdString(), "VALORES A UTILIZAR POR DEFECTO");
    EXPECT_TRUE(w->Mnu_Dat_Defe->isChecked());
    EXPECT_EQ(sub->pos(), QPoint(Pixeles(sub, 600), Pixeles(sub, 600)));
    // Equal minimum and maximum sizes mean that the user cannot resize the window.
    EXPECT_EQ(sub->minimumSize(), sub->maximumSize());
    EXPECT_FALSE(sub->windowFlags() & (Qt::WindowSystemMenuHint | Qt::WindowCloseButtonHint));

    std::vector<std::string> textos;
    for (QLabel* l : v->findChildren<QLabel*>()) {
        textos.push_back(l->text().toStdString());
        EXPECT_EQ(NombreAccesible(l), l->text().toStdString());
    }
    // Counting exact texts catches a repeated label as well as a missing one.
    auto cuenta = [&](const char* t) { return std::count(textos.begin(), textos.end(), t); };
    for (const char* t : {"Concepto:", "Unidad", "Valor", "ha", "h", "m", "%"})
        EXPECT_EQ(cuenta(t), 1) << t;
    EXPECT_EQ(cuenta("min"), 2);

    const std::array<const char*, NumCajasValoresDefecto> usuales = {"C", "0,013", "0,7",  "0,9", "5", "0,5",
                                                                     "0", "-0,2",  "2500", "10",  "72"};
    for (int k = 0; k < NumCajasValoresDefecto; ++k) {
        const char* e = Etiquetas[static_cast<std::size_t>(k)];
        EXPECT_EQ(cuenta(e), 1) << e;
        EXPECT_EQ(NombreAccesible(Caja(k)), e);
        EXPECT_EQ(Caja(k)->alignment() & Qt::AlignHCenter, Qt::AlignHCenter);
        EXPECT_EQ(Texto(Caja(k)), usuales[static_cast<std::size_t>(k)]) << k;
        if (k > 0) {
            // Qt's bottom() is y + height - 1, so the + 1 gives the first pixel below the box.
            // With y 30 and height 20, bottom() is 49 and the next box must start at 50, with no
            // gap.
            EXPECT_EQ(Caja(k)->y(), Caja(k - 1)->geometry().bottom() + 1) << k;
        }
    }
    EXPECT_EQ(NombreAccesible(v->BotonAceptar()), "Aceptar Valores");
    EXPECT_EQ(NombreAccesible(v->BotonCancelar()), "Cancelar");
    EXPECT_GE(sub->height(), v->BotonAceptar()->geometry().bottom() + 1 + Pixeles(v, 500));
    EXPECT_EQ(BanderasDe(&Proyecto::acpDfto, &Proyecto::camDfto), Banderas(F, F, V, F));
    Captura("valores-defecto");

    // Aceptar sin tocar nada no guarda: los valores siguen con sus tipos.
    Pulsa(v->BotonAceptar());
    EXPECT_EQ(BanderasDe(&Proyecto::acpDfto, &Proyecto::camDfto), Banderas(V, F, V, F));
    EXPECT_EQ(P().ExponenteDefecto, Valor(-0.2));
    // The box shows hours and the project keeps minutes: 72 * 60 = 4320. As nothing was edited,
    // the value is still a 16-bit integer.
    EXPECT_EQ(P().DuracionMaximaDefecto, Valor(std::int16_t{4320}));
}

TEST_F(PruebaValoresDefecto, TodasEnBlancoTomanSusValoresYLosTextosQuedanComoTextos) {
    v = AbreValoresDefecto();
    for (int k = 0; k < NumCajasValoresDefecto; ++k)
        Borra(Caja(k));
    EXPECT_EQ(P().camDfto, Verdadero);
    Pulsa(v->BotonAceptar());
    EXPECT_EQ(P().SeccionDefecto, TextoFijo("C", 50));
    EXPECT_EQ(P().ManningDefecto, 0.013f);
    EXPECT_EQ(P().CLCDefecto, 0.7f);
    EXPECT_EQ(P().CLLDefecto, 0.9f);
    EXPECT_EQ(P().TiempoDefecto, 5.0f);
    EXPECT_EQ(P().PendienteDefecto, 0.5f);
    EXPECT_EQ(P().TamanoDefecto, 0.4f); // no el 0 de un proyecto nuevo
    // Boxes 7, 8 and 9 are stored as the text itself, decimal comma included, and not as numbers.
    EXPECT_EQ(P().ExponenteDefecto, Valor("-0,2"));
    EXPECT_EQ(P().SuperficieMinimaDefecto, Valor("2500"));
    EXPECT_EQ(P().DuracionMinimaDefecto, Valor("10"));
    // The same 4320 minutes as in an untouched project, but a double now, because the box was
    // edited and its value worked out again.
    EXPECT_EQ(P().DuracionMaximaDefecto, Valor(4320.0));
    EXPECT_EQ(BanderasDe(&Proyecto::acpDfto, &Proyecto::camDfto), Banderas(F, F, F, V));

    // Reopening shows what was stored: 0.4 in box 6, and 4320 / 60 = 72 in box 10.
    v = AbreValoresDefecto();
    EXPECT_EQ(Texto(Caja(6)), "0,4");
    EXPECT_EQ(Texto(Caja(10)), "72");
}

TEST_F(PruebaValoresDefecto, UnaSuperficieTecleadaSeGuardaComoTextoEnElFichero) {
    v = AbreValoresDefecto();
    Escribe(Caja(8), "3000");
    Escribe(Caja(10), "1.5");
    EXPECT_EQ(Texto(Caja(10)), "1,5");
    Pulsa(v->BotonAceptar());
    EXPECT_EQ(P().SuperficieMinimaDefecto, Valor("3000"));
    // 1.5 h * 60 = 90 minutes.
    EXPECT_EQ(P().DuracionMaximaDefecto, Valor(90.0));

    const std::string ruta = carpeta / "Red.ZUV";
    ASSERT_TRUE(GuardarProyecto(P(), ruta, d));
    std::ifstream f(ruta, std::ios::binary);
    // The inner parentheses make this a variable; without them it would declare a function.
    const std::string bytes((std::istreambuf_iterator<char>(f)), std::istreambuf_iterator<char>());
    // Desde el byte 521: duración mínima "10" (etiqueta 8), duración máxima real de 64 bits (5) y la
    // superficie: etiqueta 8, longitud 4 y las cuatro cifras; después el exponente "-0,2".
    ASSERT_GT(bytes.size(), 560u);
    // The explicit length is needed because the literal holds zero bytes, at which a plain
    // conversion would stop. The literal is split because a \x escape would take the digits that
    // follow as part of itself. Here 2 bytes of tag, 2 of length and 2 of text make 6, so the next
    // field starts at 527.
    EXPECT_EQ(bytes.substr(521, 6), std::string("\x08\x00\x02\x00"
                                                "10",
                                                6));
    EXPECT_EQ(bytes.substr(527, 2), std::string("\x05\x00", 2));
    double minutos = 0;
    // Copied with memcpy because offset 529 need not be aligned for a double.
    std::memcpy(&minutos, bytes.data() + 529, 8);
    EXPECT_EQ(minutos, 90.0);
    EXPECT_EQ(bytes.substr(537, 8), std::string("\x08\x00\x04\x00"
                                                "3000",
                                                8));
    EXPECT_EQ(bytes.substr(545, 8), std::string("\x08\x00\x04\x00"
                                                "-0,2",
                                                8));
}

TEST_F(PruebaValoresDefecto, CerrarConElMenuYCancelarPierdenLosCambios) {
    P().wSave = Verdadero;
    for (bool cancelar : {false, true}) {
        SCOPED_TRACE(cancelar ? "Cancelar" : "menú");
        v = AbreValoresDefecto();
        Escribe(Caja(0), "OV");
        // An accepted blank would turn into 0.4, so finding 0 below proves that the box was never
        // read back.
        Borra(Caja(6));
        if (cancelar)
            Pulsa(v->BotonCancelar());
        else
            CierraConMenu(Ventana::ValoresDefecto);
        EXPECT_FALSE(w->Mnu_Dat_Defe->isChecked());
        EXPECT_EQ(P().SeccionDefecto, TextoFijo("C", 50));
        EXPECT_EQ(P().TamanoDefecto, 0.0f);
        EXPECT_EQ(BanderasDe(&Proyecto::acpDfto, &Proyecto::camDfto), Banderas(F, F, V, F));
    }
}

TEST_F(PruebaValoresDefecto, IntroYSeparadorEnTodasLasCajas) {
    v = AbreValoresDefecto();
    for (int k = 0; k < NumCajasValoresDefecto; ++k) {
        // Each Enter must pass the focus to the next box, and the one in box 10 returns it to box
        // 0.
        ASSERT_TRUE(Caja(k)->hasFocus()) << k;
        QTest::keyClick(Caja(k), Qt::Key_Enter);
    }
    EXPECT_TRUE(Caja(0)->hasFocus());
    // También en el nombre de la sección; los textos de 7, 8 y 9 se guardan tal como se escriben.
    Escribe(Caja(0), "C.2");
    Escribe(Caja(7), "-0.25");
    EXPECT_EQ(Texto(Caja(0)), "C,2");
    EXPECT_EQ(Texto(Caja(7)), "-0,25");
    // Far beyond the range of a double, yet no message appears, since this box is kept as text and
    // not converted.
    Escribe(Caja(9), "1e99999");
    AtiendePendientes();
    EXPECT_TRUE(d.mensajes.empty());
    // La duración máxima es de 64 bits: 1E300 h caben; 1E40 no cabe en el real de 32 bits del Manning.
    Escribe(Caja(10), "1e300");
    Escribe(Caja(1), "1e40");
    AtiendePendientes();
    // A 32-bit float ends near 3.4e38, so the final 0 is refused and the box stays at 1e4, which
    // Accept then stores.
    EXPECT_EQ(Texto(Caja(1)), "1e4");
    ASSERT_EQ(d.mensajes.size(), 1u);
    EXPECT_NE(d.mensajes[0].texto.find("«Coeficiente de rugosidad de Manning»"), std::string::npos);
    Pulsa(v->BotonAceptar());
    EXPECT_EQ(P().SeccionDefecto, TextoFijo("C,2", 50));
    EXPECT_EQ(P().ExponenteDefecto, Valor("-0,25"));
    EXPECT_EQ(P().DuracionMinimaDefecto, Valor("1e99999"));
    // 6e301 is still below the limit of a double, about 1.8e308.
    EXPECT_EQ(P().DuracionMaximaDefecto, Valor(60 * 1e300));
    EXPECT_EQ(P().ManningDefecto, 1e4f);
}

} // namespace
} // namespace zuv::pruebas
