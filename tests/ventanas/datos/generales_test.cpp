/*
 * Checks the Generales window, whose nineteen boxes hold the project's identification, peak
 * coefficients and rainfall data. Each test opens it from the menu, types into it and compares the
 * Proyecto fields and four state flags after accepting, cancelling or closing. Boxes are addressed
 * by one running index, in the order in which Intro visits them. The cases centre on what happens
 * between text and field: blanks, units, fixed-length titles, and numbers too large for a float.
 */
#include <gtest/gtest.h>

#include <QGroupBox>
#include <QLabel>
#include <QPushButton>

#include "tests/ventanas/datos/datos_prueba.h"

namespace zuv::pruebas {
namespace {

// g stays null until a test assigns it from AbreGenerales, and Caja dereferences it. Tests that
// reopen the window assign it again.
class PruebaGenerales : public PruebaDatos {
  protected:
    QLineEdit* Caja(int i) const { return g->Caja(i); }
    Generales* g = nullptr;
};

// Lo que muestra cada caja con los datos usuales, en el orden de Intro.
const std::array<const char*, NumCajasGenerales> Usuales = {
    "",  "",      "",  "",  "0",  "2,5", "3662,3", "12",   "-0,96", "96,4",
    "0", "-0,76", "1", "1", "10", "72",  "1,1",    "-0,2", "2500"};

TEST_F(PruebaGenerales, MarcosEtiquetasYNombresAccesibles) {
    g = AbreGenerales();
    ASSERT_NE(g, nullptr);
    QMdiSubWindow* sub = Sub(Ventana::Generales);
    EXPECT_EQ(sub->windowTitle().toStdString(), "DATOS GENERALES DEL PROYECTO");
    EXPECT_EQ(NombreAccesible(sub), "DATOS GENERALES DEL PROYECTO");
    EXPECT_TRUE(w->Mnu_Dat_Gene->isChecked());
    // A 900, 900 twips dentro del área, borde fijo y sin menú de control ni botones de título.
    EXPECT_EQ(sub->pos(), QPoint(Pixeles(sub, 900), Pixeles(sub, 900)));
    EXPECT_EQ(sub->minimumSize(), sub->maximumSize());
    // Any one of these flags being present makes the check fail, since the mask must come out as
    // zero.
    EXPECT_FALSE(sub->windowFlags() &
                 (Qt::WindowSystemMenuHint | Qt::WindowCloseButtonHint | Qt::WindowMinMaxButtonsHint));

    std::vector<std::string> marcos;
    for (QGroupBox* m : g->findChildren<QGroupBox*>()) {
        marcos.push_back(m->title().toStdString());
        EXPECT_EQ(NombreAccesible(m), m->title().toStdString());
    }
    // The whole vector is compared, so the order in which findChildren returns the frames counts,
    // as does the trailing space of the second title.
    EXPECT_EQ(marcos, (std::vector<std::string>{
                          "IDENTIFICACION DEL PROYECTO:", "COEFICIENTES DE PUNTA DEL CAUDAL: ", "LLUVIA"}));
    std::vector<std::string> etiquetas;
    for (QLabel* l : g->findChildren<QLabel*>()) {
        etiquetas.push_back(l->text().toStdString());
        EXPECT_EQ(NombreAccesible(l), l->text().toStdString());
    }
    for (const char* e :
         {"Im (en l/s.ha) =  k1 . (DLL + k2)^k3", "Coef. Curva intensidad-duración", "k1", "k2", "k3"})
        EXPECT_NE(std::find(etiquetas.begin(), etiquetas.end(), e), etiquetas.end()) << e;

    // Same index as Caja(i). Names 6 to 11 join the text of their row with k1, k2 or k3, so that
    // each box of the grid can be told apart.
    const std::array<const char*, NumCajasGenerales> nombres = {
        "Título del Proyecto",
        "Localización",
        "Autor",
        "Referencia",
        "Coeficiente de punta para aguas negras domésticas",
        "Coeficiente de punta para aguas negras industriales",
        "Intensidad lluvias corta duración (para DLL en min) k1",
        "Intensidad lluvias corta duración (para DLL en min) k2",
        "Intensidad lluvias corta duración (para DLL en min) k3",
        "Intensidad lluvias larga duración (para DLL en h) k1",
        "Intensidad lluvias larga duración (para DLL en h) k2",
        "Intensidad lluvias larga duración (para DLL en h) k3",
        "Factor por período de retorno para las lluvias de corta duración",
        "Factor por período de retorno para las lluvias de larga duración",
        "Duración mínima de lluvia a considerar en el cálculo (min)",
        "Duración máxima de lluvia a considerar en el cálculo (h)",
        "Factor de progresión de las duraciones de lluvia a considerar",
        "Exponente de la superficie (en ha) para el coef. de desigual reparto",
        "Superficie mínima para considerar coeficiente de desigual reparto"};
    for (int i = 0; i < NumCajasGenerales; ++i) {
        const std::string nombre = nombres[static_cast<std::size_t>(i)];
        EXPECT_EQ(NombreAccesible(Caja(i)), nombre);
        // Las etiquetas de una sola caja la tienen como compañera.
        if (i < CajaText3 || i >= CajaText4) {
            // The six boxes from CajaText3 on are skipped: their name is composed from row and
            // column, and no single label shows it.
            EXPECT_NE(std::find(etiquetas.begin(), etiquetas.end(), nombre), etiquetas.end()) << nombre;
        }
    }
    EXPECT_EQ(NombreAccesible(g->BotonAceptar()), "Aceptar Valores");
    EXPECT_EQ(NombreAccesible(g->BotonCancelar()), "Cancelar");
    // Las cuatro cajas de identificación, una bajo otra y pegadas.
    for (int k = 1; k < 4; ++k)
        EXPECT_EQ(Caja(k)->y(), Caja(k - 1)->geometry().bottom() + 1) << k;
    EXPECT_TRUE(Caja(0)->hasFocus());
    Captura("generales");
}

TEST_F(PruebaGenerales, MuestraElProyectoYAceptarSinTocarNoGuardaNada) {
    P().wSave = Verdadero;
    // A full copy taken before opening, to prove that accepting left the fields as they were.
    const Proyecto antes = P();
    g = AbreGenerales();
    for (int i = 0; i < NumCajasGenerales; ++i)
        EXPECT_EQ(Texto(Caja(i)), Usuales[static_cast<std::size_t>(i)]) << i;
    // Filling the boxes on opening must not count as an edit.
    EXPECT_EQ(P().camGen, Falso);
    Pulsa(g->BotonAceptar());
    EXPECT_FALSE(w->Abierta(Ventana::Generales));
    EXPECT_FALSE(w->Mnu_Dat_Gene->isChecked());
    // Accepting sets acpGen even with nothing changed, but wSave stays set and camDatProy clear
    // because nothing was stored.
    EXPECT_EQ(BanderasDe(&Proyecto::acpGen, &Proyecto::camGen), Banderas(V, F, V, F));
    EXPECT_EQ(P().Titulo, antes.Titulo);
    EXPECT_EQ(P().DuracionMaxima, antes.DuracionMaxima);
    EXPECT_EQ(P().FactorProgresion, antes.FactorProgresion);
}

// Caja en blanco al aceptar: el valor que toma el campo (con los valores por defecto del caso).
struct CasoBlanco {
    int caja;
    // A pointer to member lets one loop check a different float field of Proyecto in each case.
    float Proyecto::*campo;
    float esperado;
};

TEST_F(PruebaGenerales, CajasEnBlancoTomanSuValorAlGuardar) {
    // A blank does not always mean zero. Some fields take 0, the return factors 1, the industrial
    // coefficient 2,5 and the progression factor 1,1, while the last fields take the defaults set
    // inside the loop.
    const CasoBlanco casos[] = {{CajaText2, &Proyecto::CoefPuntaDomesticas, 0},
                                {CajaText2 + 1, &Proyecto::CoefPuntaIndustriales, 2.5f},
                                {CajaText3, &Proyecto::K1Cortas, 0},
                                {CajaText3 + 5, &Proyecto::K3Largas, 0},
                                {CajaText4, &Proyecto::FactorRetornoCortas, 1},
                                {CajaText4 + 1, &Proyecto::FactorRetornoLargas, 1},
                                {CajaText4 + 2, &Proyecto::DuracionMinima, 15},
                                {CajaText4 + 3, &Proyecto::DuracionMaxima, 4320},
                                {CajaText4 + 4, &Proyecto::FactorProgresion, 1.1f},
                                {CajaText4 + 5, &Proyecto::ExponenteSuperficie, -0.25f},
                                {CajaText4 + 6, &Proyecto::SuperficieMinima, 3000}};
    for (const CasoBlanco& c : casos) {
        SCOPED_TRACE(c.caja);
        // Each case starts from a new project, so a value saved by one cannot hide a failure in
        // the next.
        NuevoProyectoUsual(P());
        // Valores por defecto de otros tipos: un texto tecleado en su ventana, un real, un entero.
        P().DuracionMinimaDefecto = Valor("15");
        // This default is in minutes, like the field: 4320 min are the 72 h shown in the box.
        P().DuracionMaximaDefecto = Valor(std::int16_t{4320});
        P().ExponenteDefecto = Valor(-0.25);
        P().SuperficieMinimaDefecto = Valor(std::int32_t{3000});
        // 77 is none of the expected results, so a save that leaves the field untouched is
        // detected. It is set before opening because the window reads the project then.
        P().*c.campo = 77;
        P().wSave = Verdadero;
        g = AbreGenerales();
        Borra(Caja(c.caja));
        EXPECT_EQ(P().camGen, Verdadero);
        Pulsa(g->BotonAceptar());
        EXPECT_EQ(P().*c.campo, c.esperado);
        // Compared with accepting an untouched window, wSave is now clear and camDatProy set:
        // something was stored.
        EXPECT_EQ(BanderasDe(&Proyecto::acpGen, &Proyecto::camGen), Banderas(V, F, F, V));
    }
    // La duración máxima en blanco guarda 4320 min y la caja muestra 72 h la próxima vez.
    g = AbreGenerales();
    // The stored minutes come back as hours: 4320 / 60 = 72.
    EXPECT_EQ(Texto(Caja(CajaText4 + 3)), "72");
    EXPECT_EQ(Texto(Caja(CajaText4 + 6)), "3000");
}

TEST_F(PruebaGenerales, SeparadorDecimalYTitulosLargos) {
    g = AbreGenerales();
    Escribe(Caja(CajaText4 + 4), "1.5");
    EXPECT_EQ(Texto(Caja(CajaText4 + 4)), "1,5");
    // También en las cajas de identificación.
    Escribe(Caja(1), "Km 2.5");
    EXPECT_EQ(Texto(Caja(1)), "Km 2,5");
    const QString largo = QString("Saneamiento del polígono industrial Ñ, fases 1 y 2 con ampliación 2025");
    // QString counts characters here, so Ñ, í and ó are one each although they take two bytes in
    // UTF-8. The 70 must exceed the 63 of the field for the cut to be tested.
    ASSERT_EQ(largo.size(), 70);
    Escribe(Caja(0), largo);
    Borra(Caja(2));
    Escribe(Caja(CajaText4 + 3), "48");
    Pulsa(g->BotonAceptar());
    EXPECT_EQ(P().FactorProgresion, 1.5f);
    // The box is in hours and the field in minutes: 48 x 60 = 2880.
    EXPECT_EQ(P().DuracionMaxima, 2880.0f);
    // Titles are stored at a fixed length, filled with spaces up to 63 characters.
    EXPECT_EQ(P().Localizacion, TextoFijo("Km 2,5", 63));
    // The cut counts characters, not bytes: the last 7 are lost and the title ends in "ampliaci".
    // The string itself holds 65 bytes, because of the í and the Ñ.
    EXPECT_EQ(P().Titulo, largo.left(63).toStdString());
    EXPECT_EQ(P().Autor, std::string(63, ' '));

    g = AbreGenerales();
    EXPECT_EQ(Texto(Caja(0)), largo.left(63).toStdString());
    // The 63 stored spaces are shown as an empty box, not as blanks that the user would have to
    // delete.
    EXPECT_EQ(Texto(Caja(2)), "");
    EXPECT_EQ(Texto(Caja(CajaText4 + 4)), "1,5");
    {
        ConSeparador punto(".");
        // As the separator is now a point, the typed comma becomes one, in a window that was
        // opened with the comma.
        Escribe(Caja(CajaText4 + 5), "-0,3");
        EXPECT_EQ(Texto(Caja(CajaText4 + 5)), "-0.3");
    }
}

TEST_F(PruebaGenerales, IntroRecorreLasCajasYElTabuladorAceptaEnElBoton) {
    g = AbreGenerales();
    // Text1(0..3), Text2(0..1), Text3(0..5), Text4(0..6) y de Text4(6) a Text1(0).
    for (int i = 0; i < NumCajasGenerales; ++i) {
        ASSERT_TRUE(Caja(i)->hasFocus()) << i;
        // Return and Enter alternate so that both are covered along the nineteen boxes.
        QTest::keyClick(Caja(i), i % 2 ? Qt::Key_Enter : Qt::Key_Return);
    }
    EXPECT_TRUE(Caja(CajaText1)->hasFocus());
    // Intro in the last box only moves the focus; it must not accept the window.
    EXPECT_TRUE(w->Abierta(Ventana::Generales));

    // El tabulador desde la última caja lleva el foco a "Aceptar Valores", que acepta.
    Escribe(Caja(CajaText4 + 6), "1000");
    // No click or Enter follows: the button accepts on receiving the focus through the tabulator.
    QTest::keyClick(Caja(CajaText4 + 6), Qt::Key_Tab);
    AtiendePendientes();
    EXPECT_FALSE(w->Abierta(Ventana::Generales));
    EXPECT_EQ(P().SuperficieMinima, 1000.0f);
    EXPECT_EQ(P().acpGen, Verdadero);
}

TEST_F(PruebaGenerales, CancelarYCerrarConElMenu) {
    P().wSave = Verdadero;
    // Sin haber aceptado nunca, cerrar con el menú pierde los cambios.
    g = AbreGenerales();
    Escribe(Caja(0), "Red A");
    CierraConMenu(Ventana::Generales);
    // An empty title is 63 spaces, so this proves that "Red A" was not stored.
    EXPECT_EQ(P().Titulo, std::string(63, ' '));
    EXPECT_EQ(BanderasDe(&Proyecto::acpGen, &Proyecto::camGen), Banderas(F, F, V, F));

    // Cancelar pierde los cambios y quita acpGen.
    P().acpGen = Verdadero;
    g = AbreGenerales();
    Escribe(Caja(0), "Red B");
    Pulsa(g->BotonCancelar());
    EXPECT_FALSE(w->Abierta(Ventana::Generales));
    EXPECT_FALSE(w->Mnu_Dat_Gene->isChecked());
    EXPECT_EQ(P().Titulo, std::string(63, ' '));
    EXPECT_EQ(BanderasDe(&Proyecto::acpGen, &Proyecto::camGen), Banderas(F, F, V, F));

    // Tras un "Aceptar Valores", acpGen sigue puesta: cerrar con el menú guarda lo editado.
    g = AbreGenerales();
    Pulsa(g->BotonAceptar());
    // Nothing was edited, so only acpGen changes; this is the state that the next close depends
    // on.
    EXPECT_EQ(BanderasDe(&Proyecto::acpGen, &Proyecto::camGen), Banderas(V, F, V, F));
    g = AbreGenerales();
    Escribe(Caja(0), "Red C");
    // The same close that lost "Red A" now stores "Red C"; the only difference is acpGen, which
    // opening this window does not clear.
    CierraConMenu(Ventana::Generales);
    EXPECT_EQ(P().Titulo, TextoFijo("Red C", 63));
    EXPECT_EQ(BanderasDe(&Proyecto::acpGen, &Proyecto::camGen), Banderas(V, F, F, V));
}

TEST_F(PruebaGenerales, NumeroQueNoCabeEnSuRealSeRechaza) {
    g = AbreGenerales();
    Escribe(Caja(CajaText2), "1e39");
    AtiendePendientes();
    // The check runs at each key. 1, 1e and 1e3 pass, but the 9 would make 1e39, beyond the
    // largest float of about 3,4E38, so that key is undone and 1e3 remains.
    EXPECT_EQ(Texto(Caja(CajaText2)), "1e3");
    ASSERT_EQ(d.mensajes.size(), 1u);
    EXPECT_EQ(d.mensajes[0].titulo, "ERROR:");
    EXPECT_EQ(
        d.mensajes[0].texto,
        "El número escrito en «Coeficiente de punta para aguas negras domésticas» no se puede guardar: ha de "
        "estar entre -3,402823E+38 y 3,402823E+38.\rSe mantiene el valor anterior.");
    // La duración máxima se guarda en minutos: 6E36 h no caben, 5E36 sí.
    Escribe(Caja(CajaText4 + 3), "6e36");
    AtiendePendientes();
    EXPECT_EQ(Texto(Caja(CajaText4 + 3)), "6e3");
    ASSERT_EQ(d.mensajes.size(), 2u);
    // The limits in the message are in the unit of the box: 3,402823E+38 / 60 gives 5,671372E+36
    // hours. For 6e36 h the field would need 3,6E38 min, so the last key is refused.
    EXPECT_NE(
        d.mensajes[1].texto.find("«Duración máxima de lluvia a considerar en el cálculo (h)» no se puede "
                                 "guardar: ha de estar entre -5,671372E+36 y 5,671372E+36."),
        std::string::npos)
        << d.mensajes[1].texto;
    Escribe(Caja(CajaText4 + 3), "5e36");
    // Los títulos no son números: cualquier texto vale.
    Escribe(Caja(0), "1e99999");
    AtiendePendientes();
    // Still two messages: neither the valid 5e36 nor the title raised another.
    EXPECT_EQ(d.mensajes.size(), 2u);
    Pulsa(g->BotonAceptar());
    // The field receives what the box kept after the refusal, 1e3.
    EXPECT_EQ(P().CoefPuntaDomesticas, 1000.0f);
    // 5E36 h x 60 = 3E38 min, just under the limit of a float.
    EXPECT_EQ(P().DuracionMaxima, 3e38f);
    EXPECT_TRUE(std::isfinite(P().DuracionMaxima));
}

} // namespace
} // namespace zuv::pruebas
