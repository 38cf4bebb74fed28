/*
 * Checks the Criterios window: twelve rows, each with a value box and a checkbox that tells
 * whether the criterion applies. Tests open it from the menu, edit it as a user would and compare
 * the fields of Proyecto and four state flags after leaving. Edits live in the window and mark the
 * project's camCri at once, but reach the data fields only on accepting or when a calculation is
 * confirmed. Cancelling or closing from the menu discards them.
 */
#include <gtest/gtest.h>

#include <QCheckBox>
#include <QLabel>
#include <QPushButton>

#include "tests/comun/red_pequena.h"
#include "tests/ventanas/datos/datos_prueba.h"

namespace zuv::pruebas {
namespace {

// c is null until a test assigns it from AbreCriterios, and Caja and Casilla dereference it. Tests
// assign it again at each reopening and do not reuse the old pointer.
class PruebaCriterios : public PruebaDatos {
  protected:
    QLineEdit* Caja(int k) const { return c->Caja(k); }
    QCheckBox* Casilla(int k) const { return c->Casilla(k); }
    Criterios* c = nullptr;
};

// The position is the row number k, shared by the label, Caja(k) and Casilla(k), so the order
// matters.
const std::array<const char*, NumCriterios> Etiquetas = {
    "Tamaño mínimo del colector",
    "Pendiente mínima admisible",
    "Pendiente máxima admisible",
    "Velocidad máxima de circulación (para tamaños < 1 m)",
    "Velocidad máxima de circulación (para tamaños >= 1 m)",
    "Velocidad mínima para caudal máximo de aguas pluviales + negras",
    "Velocidad mínima para el caudal de proyecto de aguas negras",
    "Velocidad mínima para el caudal a sección llena Qllena",
    "Velocidad mínima para el caudal Qllena/10",
    "Velocidad mínima para el caudal Qllena/100",
    "Grado de llenado máximo para caudal aguas pluviales + negras",
    "Grado de llenado máximo para caudal aguas negras"};

TEST_F(PruebaCriterios, FilasNombresYSitio) {
    c = AbreCriterios();
    ASSERT_NE(c, nullptr);
    QMdiSubWindow* sub = Sub(Ventana::Criterios);
    EXPECT_EQ(sub->windowTitle().toStdString(), "Criterios de Comprobación y Dimesionamiento");
    EXPECT_TRUE(w->Mnu_Dat_Comp->isChecked());
    // Positions are given in twips, 1440 to the inch, and converted for the screen: 300 twips are
    // 20 pixels at 96 dpi.
    EXPECT_EQ(sub->pos(), QPoint(Pixeles(sub, 300), Pixeles(sub, 300)));
    // Equal minimum and maximum sizes mean that the user cannot resize the window.
    EXPECT_EQ(sub->minimumSize(), sub->maximumSize());
    EXPECT_FALSE(sub->windowFlags() & (Qt::WindowSystemMenuHint | Qt::WindowCloseButtonHint));

    std::vector<std::string> textos;
    for (QLabel* l : c->findChildren<QLabel*>()) {
        textos.push_back(l->text().toStdString());
        EXPECT_EQ(NombreAccesible(l), l->text().toStdString());
    }
    auto cuenta = [&](const char* t) { return std::count(textos.begin(), textos.end(), t); };
    for (const char* t : {"CRITERIO", "Unidad", "Valor", "Aplicabilidad"})
        EXPECT_EQ(cuenta(t), 1) << t;
    // The units add up to one per row: metres for row 0, per cent for rows 1, 2, 10 and 11, and
    // m/s for rows 3 to 9, that is 1 + 4 + 7 = 12.
    EXPECT_EQ(cuenta("m"), 1);
    EXPECT_EQ(cuenta("%"), 4);
    EXPECT_EQ(cuenta("m/s"), 7);
    for (int k = 0; k < NumCriterios; ++k) {
        const char* e = Etiquetas[static_cast<std::size_t>(k)];
        EXPECT_EQ(cuenta(e), 1) << e;
        EXPECT_EQ(NombreAccesible(Caja(k)), e);
        EXPECT_EQ(NombreAccesible(Casilla(k)), e);
        EXPECT_EQ(Caja(k)->alignment() & Qt::AlignHCenter, Qt::AlignHCenter);
        // La casilla, 60 twips bajo el borde de su caja, que está pegada a la anterior.
        EXPECT_EQ(Casilla(k)->mapTo(c, QPoint()).y() - Caja(k)->mapTo(c, QPoint()).y(), Pixeles(c, 60)) << k;
        if (k > 0) {
            // QRect::bottom() is y + height - 1, so the next free pixel is one more.
            EXPECT_EQ(Caja(k)->y(), Caja(k - 1)->geometry().bottom() + 1) << k;
        }
    }
    // Botones 200 twips bajo la última caja; la ventana, 500 twips más alta que su pie.
    QPushButton* aceptar = c->BotonAceptar();
    EXPECT_EQ(NombreAccesible(aceptar), "Aceptar Valores");
    EXPECT_EQ(NombreAccesible(c->BotonCancelar()), "Cancelar");
    EXPECT_EQ(aceptar->y(), c->BotonCancelar()->y());
    EXPECT_GE(aceptar->y() - Caja(11)->geometry().bottom() - 1, Pixeles(c, 200));
    const int pie = aceptar->geometry().bottom() + 1;
    EXPECT_GE(sub->height(), pie + Pixeles(c, 500));
    Captura("criterios");
}

TEST_F(PruebaCriterios, DatosUsualesYGuardado) {
    // wSave starts set so that a save, which clears it, can be told from an accept that stored
    // nothing.
    P().wSave = Verdadero;
    c = AbreCriterios();
    const std::array<const char*, NumCriterios> valores = {"0,4", "0,02", "1,5", "4",   "5",   "0,6",
                                                           "0,6", "1",    "0,6", "0,3", "100", "70"};
    for (int k = 0; k < NumCriterios; ++k) {
        EXPECT_EQ(Texto(Caja(k)), valores[static_cast<std::size_t>(k)]) << k;
        // Rows 1 and 9 start unticked, which leaves 10 of the 12 criteria applicable.
        EXPECT_EQ(Casilla(k)->isChecked(), k != 1 && k != 9) << k;
    }
    EXPECT_EQ(BanderasDe(&Proyecto::acpCri, &Proyecto::camCri), Banderas(F, F, V, F));
    // Sin tocar nada, aceptar no guarda.
    Pulsa(c->BotonAceptar());
    EXPECT_EQ(BanderasDe(&Proyecto::acpCri, &Proyecto::camCri), Banderas(V, F, V, F));

    c = AbreCriterios();
    EXPECT_EQ(P().acpCri, Falso); // la carga la quita
    QTest::mouseClick(Casilla(0), Qt::LeftButton);
    EXPECT_EQ(P().camCri, Verdadero);
    // A box left blank is stored as 0, not kept at its former 5.
    Borra(Caja(4));
    Escribe(Caja(1), "0.05");
    QTest::mouseClick(Casilla(1), Qt::LeftButton);
    Pulsa(c->BotonAceptar());
    EXPECT_EQ(P().Aplica[0], 0);
    EXPECT_EQ(P().Aplica[1], 1);
    EXPECT_EQ(P().VelocidadMaximaMayor1, 0.0f);
    EXPECT_EQ(P().PendienteMinima, 0.05f);
    EXPECT_EQ(P().TamanoMinimo, 0.4f);
    // Row 0 was unticked and row 1 ticked, so the count is 10 - 1 + 1 = 10.
    EXPECT_EQ(P().NumCriteriosAplicables, 10);
    // Saving clears camCri and wSave and sets camDatProy. acpCri ends clear here, whereas
    // accepting without changes left it set.
    EXPECT_EQ(BanderasDe(&Proyecto::acpCri, &Proyecto::camCri), Banderas(F, F, F, V));

    c = AbreCriterios();
    EXPECT_EQ(Texto(Caja(4)), "0");
    EXPECT_FALSE(Casilla(0)->isChecked());
}

TEST_F(PruebaCriterios, CerrarConElMenuYCancelarPierdenLosCambios) {
    P().wSave = Verdadero;
    // Both ways out must leave the same state, so they share the steps. The second pass also
    // starts from a project that the first one left intact.
    for (bool cancelar : {false, true}) {
        SCOPED_TRACE(cancelar ? "Cancelar" : "menú");
        c = AbreCriterios();
        Escribe(Caja(0), "0,6");
        QTest::keyClick(Casilla(3), Qt::Key_Space);
        EXPECT_FALSE(Casilla(3)->isChecked());
        // The mark appears on editing, before anything is accepted, and leaving has to remove it
        // again.
        EXPECT_EQ(P().camCri, Verdadero);
        if (cancelar)
            Pulsa(c->BotonCancelar());
        else
            CierraConMenu(Ventana::Criterios);
        EXPECT_FALSE(w->Mnu_Dat_Comp->isChecked());
        EXPECT_EQ(P().TamanoMinimo, 0.4f);
        EXPECT_EQ(P().Aplica[3], 1);
        EXPECT_EQ(BanderasDe(&Proyecto::acpCri, &Proyecto::camCri), Banderas(F, F, V, F));
    }
}

TEST_F(PruebaCriterios, IntroPasaALaFilaSiguienteYDeLaUltimaALaPrimera) {
    c = AbreCriterios();
    // Twelve presses visit rows 0 to 11 in order and the last one returns to row 0.
    for (int k = 0; k < NumCriterios; ++k) {
        ASSERT_TRUE(Caja(k)->hasFocus()) << k;
        QTest::keyClick(Caja(k), Qt::Key_Return);
    }
    EXPECT_TRUE(Caja(0)->hasFocus());
    Escribe(Caja(11), "65.5");
    EXPECT_EQ(Texto(Caja(11)), "65,5");
}

TEST_F(PruebaCriterios, UnCalculoConLaVentanaEditadaGuardaAntesSusCambios) {
    // The calculation needs a network to work on, so a small one is loaded first.
    RedPequena(P());
    c = AbreCriterios();
    Escribe(Caja(7), "0,9");
    // The answer is queued beforehand because the question is asked while the menu entry is being
    // handled.
    d.respuestas = {Respuesta::Si};
    Pulsa(w->Mnu_Calculo);
    // Stops the test before the first message is indexed if none was shown.
    ASSERT_FALSE(d.mensajes.empty());
    EXPECT_EQ(d.mensajes[0].titulo, "CALCULO:");
    EXPECT_EQ(d.mensajes[0].texto,
              "¿ Aceptar las modificaciones realizadas en los \rdatos de las ventanas actualmente "
              "abiertas y \refectuar el cálculo ?");
    EXPECT_FALSE(w->Abierta(Ventana::Criterios));
    // Answering yes stores the 0,9 typed in the open window before calculating, and closes that
    // window.
    EXPECT_EQ(P().VelocidadMinimaLlena, 0.9f);
    EXPECT_EQ(P().camCri, Falso);
    EXPECT_EQ(P().hKal, Verdadero);
}

} // namespace
} // namespace zuv::pruebas
