// La ventana "Resultados del cálculo de la red de saneamiento" abierta desde su entrada.
#include <QClipboard>
#include <QDir>
#include <QGuiApplication>
#include <QLabel>
#include <QSqlQueryModel>
#include <QStyledItemDelegate>
#include <QTableView>
#include <QTest>

#include "tests/app/principal_prueba.h"
#include "tests/comun/proyecto_prueba.h"
#include "tests/comun/separador_decimal.h"
#include "ventanas/base/ventana_mdi.h"
#include "ventanas/resultados/tabla.h"

namespace zuv::pruebas {
namespace {

// Opens the results grid over a complete two-branch project and checks what the user sees, copies
// and is warned about. The fixture fills the project first and only then switches the menus on and
// refreshes the results entries, since the tests reach the window through them. Most tests press
// the menu entry, which opens the window and on a second press closes it, while one calls
// AbreVentana directly. Values are compared as displayed text, not as raw model data, so the
// decimal separator is fixed beforehand wherever numbers are read.
class PruebaTabla : public PruebaPrincipal {
  protected:
    void SetUp() override {
        PruebaPrincipal::SetUp();
        LlenaProyectoCompleto(w->P());
        w->FijaCaption("ZUV - Nuevo Proyecto");
        w->MuestraMenusProyecto(true, true);
        w->ActualizaMenuResultados();
        w->show();
    }
    Tabla* Ventana() {
        // Needs the window open, because v is used at once to reach its contents. The qobject_cast
        // gives null when the contents are of another class, which is what the ASSERT_TRUE on this
        // method catches.
        auto* v = static_cast<VentanaMdi*>(w->VentanaDe(Ventana::Tabla));
        return qobject_cast<Tabla*>(v->Contenido());
    }
};

TEST_F(PruebaTabla, LaEntradaAbreLaRejillaConSusColumnasYUnaFilaPorRamal) {
    ConSeparador coma(",");
    Pulsa(w->Mnu_Res_Tab);
    ASSERT_TRUE(Ventana());
    EXPECT_TRUE(w->Mnu_Res_Tab->isChecked());
    EXPECT_TRUE(w->Mnu_Res_Exp->isVisible());
    EXPECT_EQ(Ventana()->windowTitle(), QStringLiteral("Resultados del cálculo de la red de saneamiento"));
    QSqlQueryModel* m = Ventana()->Modelo();
    ASSERT_TRUE(m);
    const char* titulos[] = {"Ramal", "Tipo S.", "Tamaño", "J%",     "Qllena", "Vllena", "Dll",
                             "tQmax", "Qmax",    "Vqmax",  "Gqmax%", "Qnp",    "VQnp",   "GQnp%"};
    for (int c = 0; c < 14; ++c)
        EXPECT_EQ(m->headerData(c, Qt::Horizontal).toString(), QString::fromUtf8(titulos[c])) << c;
    ASSERT_EQ(m->rowCount(), 2);
    EXPECT_EQ(m->index(0, 0).data().toString(), QStringLiteral("1: 1 - 2"));
    // Los números como los muestra la configuración regional; el nombre sin su relleno.
    const QAbstractItemDelegate* g = Ventana()->Rejilla()->itemDelegate();
    // The model hands out raw values. displayText is virtual, so this call runs the grid's own
    // formatting, and a stored 0.4 has to come out as "0,4" under the comma set above.
    auto texto = [&](int f, int c) {
        return static_cast<const QStyledItemDelegate*>(g)->displayText(m->index(f, c).data(), QLocale());
    };
    EXPECT_EQ(texto(0, 1), QStringLiteral("C"));
    EXPECT_EQ(texto(0, 2), QStringLiteral("0,4"));
    EXPECT_TRUE(Ventana()->Aviso()->text().isEmpty());
    Pulsa(w->Mnu_Res_Tab);
    EXPECT_FALSE(w->Abierta(Ventana::Tabla));
    EXPECT_FALSE(w->Mnu_Res_Tab->isChecked());
}

TEST_F(PruebaTabla, CtrlAYCtrlCCopianLasCeldasConSusTitulosComoSeVen) {
    ConSeparador coma(",");
    Pulsa(w->Mnu_Res_Tab);
    ASSERT_TRUE(Ventana());
    QTableView* t = Ventana()->Rejilla();
    t->setFocus();
    QTest::keyClick(t, Qt::Key_A, Qt::ControlModifier);
    QTest::keyClick(t, Qt::Key_C, Qt::ControlModifier);
    const QStringList lineas = QGuiApplication::clipboard()->text().split(QStringLiteral("\r\n"));
    ASSERT_EQ(lineas.size(), 4); // títulos, dos ramales y el fin de la última línea
    EXPECT_EQ(lineas[0],
              QStringLiteral("Ramal\tTipo S.\tTamaño\tJ%\tQllena\tVllena\tDll\ttQmax\tQmax\tVqmax\t"
                             "Gqmax%\tQnp\tVQnp\tGQnp%"));
    const QStringList primera = lineas[1].split(QLatin1Char('\t'));
    ASSERT_EQ(primera.size(), 14);
    EXPECT_EQ(primera[0], QStringLiteral("1: 1 - 2"));
    EXPECT_EQ(primera[1], QStringLiteral("C"));
    EXPECT_EQ(primera[2], QStringLiteral("0,4"));
    EXPECT_TRUE(lineas[3].isEmpty());

    // Un bloque suelto: sólo sus columnas, con sus títulos.
    t->selectionModel()->select(
        QItemSelection(Ventana()->Modelo()->index(1, 1), Ventana()->Modelo()->index(1, 2)),
        QItemSelectionModel::ClearAndSelect);
    QTest::keyClick(t, Qt::Key_C, Qt::ControlModifier);
    // Taking section 0 to 0 keeps only the heading line. The cells run from column 1 to column 2
    // of the second row, so exactly two titles are expected.
    EXPECT_EQ(QGuiApplication::clipboard()->text().section(QStringLiteral("\r\n"), 0, 0),
              QStringLiteral("Tipo S.\tTamaño"));
}

TEST_F(PruebaTabla, SinResultadosLoDiceDebajoDeLaRejilla) {
    // The vectors per branch count from 1, so a size of 2 leaves only slots 0 and 1.
    w->P().CaudalMaxima.resize(2); // falta el del ramal 2
    w->AbreVentana(Ventana::Tabla);
    ASSERT_TRUE(Ventana());
    EXPECT_EQ(Ventana()->Modelo()->rowCount(), 1);
    EXPECT_EQ(Ventana()->Aviso()->text(),
              QStringLiteral("Ejecute la opción Cálculo para obtener resultados"));
    EXPECT_EQ(Ventana()->Aviso()->font().pointSize(), 12);
    EXPECT_TRUE(Ventana()->Aviso()->font().bold());
    // The folder has to exist before saving, because QPixmap::save does not create it.
    QDir().mkpath(QStringLiteral(ZUV_CAPTURAS));
    EXPECT_TRUE(w->grab().save(QStringLiteral(ZUV_CAPTURAS "/tabla-sin-resultados.png")));
    w->CierraVentana(Ventana::Tabla);
    EXPECT_FALSE(w->Abierta(Ventana::Tabla));
}

TEST_F(PruebaTabla, LaComprobacionDePantallaEnCadaUsoDeLaEntrada) {
    // The warning is expected only when both sides fall short: raising the width alone to 12000,
    // or the height alone to 9000, already silences it.
    const struct {
        double ancho, alto;
        bool aviso;
    } casos[] = {{11000, 8000, true}, {12000, 8000, false}, {11000, 9000, false}};
    for (const auto& c : casos) {
        d.mensajes.clear();
        // The lambda copies c, so it stays valid after the loop has moved on to the next case.
        w->Sistema = [c] { return QSizeF(c.ancho, c.alto); };
        Pulsa(w->Mnu_Res_Tab); // abre
        Pulsa(w->Mnu_Res_Tab); // cierra
        int avisos = 0;
        // Searching backwards from position 0 can match only at the start, so this counts the
        // messages that begin with the phrase.
        for (const auto& m : d.mensajes)
            avisos += m.texto.rfind("Esta aplicación esta diseñada", 0) == 0;
        // Opening and closing each run the check, hence two warnings for 11000 x 8000 and not one.
        EXPECT_EQ(avisos, c.aviso ? 2 : 0) << c.ancho << "x" << c.alto;
    }
}

} // namespace
} // namespace zuv::pruebas
