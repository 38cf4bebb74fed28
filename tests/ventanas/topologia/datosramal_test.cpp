// El cuadro "Datos asociados al ramal" en sus dos usos: ver y cambiar los datos de un ramal, y
// confirmar su borrado.
#include <QLabel>
#include <QPushButton>

#include "nucleo/base/texto.h"
#include "tests/ventanas/topologia/rejilla_prueba.h"
#include "ventanas/topologia/datosramal.h"

namespace zuv::pruebas {
namespace {

// Exercises the dialog that shows the thirteen fields of one branch, found by its two vertices,
// and that also serves to confirm a deletion. The fixture opens the grid first, because the dialog
// works on the grid's network object, with its working table and undo stack. Accepting edits
// stores them as one undoable step, accepting untouched data stores nothing, and a box that is not
// a number keeps the dialog open. ConfirmarBorrado selects the second use and carries the answer
// back.
class PruebaDatosRamal : public PruebaRejilla {
  protected:
    void SetUp() override {
        PruebaRejilla::SetUp();
        AbreRejilla();
    }
};

TEST_F(PruebaDatosRamal, MuestraLaFilaConLaPendienteEnSeisCifrasYTresDecimales) {
    ConSeparador coma(",");
    datosramal c(Red(), 1, 2);
    EXPECT_EQ(c.windowTitle(), QStringLiteral("Datos asociados al ramal"));
    const char* textos[] = {"1",   "2",   "120", "C", "0",     " 0,500", "0,013",
                            "1,5", "0,7", "0,9", "5", "0,002", "0"};
    for (int i = 0; i < 13; ++i)
        EXPECT_EQ(c.Caja(i)->text(), QString::fromUtf8(textos[i])) << i;
    EXPECT_EQ(c.Etiqueta(5)->text(), QStringLiteral(" Pendiente  (0 para dimensionar) (%)"));
    EXPECT_EQ(c.Caja(9)->accessibleName(), QStringLiteral("Coef.escorrentía lluvias largas"));
    EXPECT_FALSE(c.Caja(0)->isEnabled());
    EXPECT_FALSE(c.Caja(1)->isEnabled());
    EXPECT_TRUE(c.Caja(0)->font().bold());
    EXPECT_FALSE(c.Cambiado());
    // The dialog is never shown here, so isVisible would be false for every button; isVisibleTo
    // asks whether it would appear along with the dialog.
    EXPECT_TRUE(c.BotonAceptar()->isVisibleTo(&c));
}

TEST_F(PruebaDatosRamal, AceptarConCambiosEscribeLasOnceCajasEnUnaSolaOrden) {
    ConSeparador coma(",");
    // The slope gets more decimals than the box displays, to see what accepting does with them. It
    // goes straight into the working table, outside the undo stack, so Relee has to run before the
    // dialog is built.
    CambiaCampoTemporal(Red().Db(), Modelo().Fila(0).rowid, ColPendiente, Valor(0.12345));
    Red().Relee();
    datosramal c(Red(), 1, 2);
    EXPECT_EQ(c.Caja(ColPendiente)->text(), QStringLiteral(" 0,123"));
    c.Caja(2)->selectAll();
    QTest::keyClicks(c.Caja(2), QStringLiteral("130.25"));
    EXPECT_EQ(c.Caja(2)->text(), QStringLiteral("130,25"));
    EXPECT_TRUE(c.Cambiado());
    QTest::keyClick(c.Caja(2), Qt::Key_Return); // Intro acepta
    EXPECT_EQ(c.result(), QDialog::Accepted);
    const auto fila = BuscaRamalTemporal(Red().Db(), 1, 2);
    // Accepting writes the boxes as displayed, not just the edited one: changing the length also
    // turns the slope from 0.12345 into 0.123.
    ASSERT_TRUE(fila);
    EXPECT_EQ(fila->campos[2].Numero(), 130.25);
    EXPECT_EQ(fila->campos[ColPendiente].Numero(), 0.123); // como se mostraba
    EXPECT_EQ(Celda(0, 2), QStringLiteral("130,25"));
    EXPECT_TRUE(w->P().camRed);
    EXPECT_EQ(Red().AccionDeshacer()->text(), QStringLiteral("Deshacer cambio de datos del ramal (1-2)"));
    // A single undo restores both the length of 120 and the full slope of 0.12345, which proves
    // that all the boxes travelled in one command.
    Red().Pila().undo();
    EXPECT_EQ(BuscaRamalTemporal(Red().Db(), 1, 2)->campos[ColPendiente].Numero(), 0.12345);
    EXPECT_EQ(Celda(0, 2), QStringLiteral("120"));
}

TEST_F(PruebaDatosRamal, UnaCajaQueNoEsNumeroSeRechazaYElCuadroSigueAbierto) {
    datosramal c(Red(), 2, 3);
    c.Caja(6)->setText(QStringLiteral("rugoso"));
    c.PulsaAceptar();
    EXPECT_NE(c.result(), QDialog::Accepted);
    ASSERT_EQ(d.mensajes.size(), 1u);
    EXPECT_EQ(d.mensajes[0].texto,
              "La columna \"Coeficiente de rugosidad de Manning\" no admite \"rugoso\": no es un número.");
    EXPECT_EQ(BuscaRamalTemporal(Red().Db(), 2, 3)->campos[6].Numero(), 0.013);
    EXPECT_EQ(Red().Pila().count(), 0);
}

TEST_F(PruebaDatosRamal, AceptarSinCambiosNoEscribeNada) {
    datosramal c(Red(), 2, 3);
    c.PulsaAceptar();
    EXPECT_EQ(c.result(), QDialog::Accepted);
    EXPECT_EQ(Red().Pila().count(), 0);
    EXPECT_FALSE(w->P().camRed);
}

TEST_F(PruebaDatosRamal, ConfirmarUnBorrado) {
    // With -1 the dialog opens as a confirmation: another title and read-only boxes. Accepting
    // sets it to 0, while cancelling leaves the -1.
    Red().ConfirmarBorrado = -1;
    {
        datosramal c(Red(), 2, 3);
        EXPECT_EQ(c.windowTitle(), QStringLiteral("Confirmación de eliminación de un ramal"));
        EXPECT_TRUE(c.Caja(2)->isReadOnly());
        c.PulsaCancelar();
        EXPECT_EQ(Red().ConfirmarBorrado, -1); // sin confirmar, el ramal se queda
    }
    {
        datosramal c(Red(), 2, 3);
        c.PulsaAceptar();
        EXPECT_EQ(Red().ConfirmarBorrado, 0);
    }
    // Confirming only records the answer. Both rows are still there and the undo stack is empty,
    // so the deletion itself is left to whoever opened the dialog.
    EXPECT_EQ(Red().Pila().count(), 0);
    EXPECT_EQ(FilasTemporal().size(), 2u);
}

TEST_F(PruebaDatosRamal, SinRamalSoloQuedaCancelar) {
    datosramal c(Red(), 8, 9);
    EXPECT_FALSE(c.BotonAceptar()->isVisibleTo(&c));
    EXPECT_TRUE(c.Caja(2)->text().isEmpty());
    // With the accept button hidden, Return must not accept by another route.
    QTest::keyClick(c.Caja(2), Qt::Key_Return);
    EXPECT_NE(c.result(), QDialog::Accepted);
}

} // namespace
} // namespace zuv::pruebas
