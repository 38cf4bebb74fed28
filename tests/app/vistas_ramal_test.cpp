// Los hidrogramas y el perfil desde la ventana principal: tras un cálculo, abiertos sobre un ramal
// (como los abre el gráfico de resultados) con la explicación de ese cálculo, y cerrados por sus
// entradas, por un cálculo nuevo y por los cambios en los datos.
#include <QComboBox>
#include <QDir>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QPlainTextEdit>

#include "nucleo/resultados/registro_dimensionado.h"
#include "tests/app/principal_prueba.h"
#include "tests/comun/red_pequena.h"
#include "ventanas/resultados/hidrogramas.h"
#include "ventanas/resultados/perfil_longitudinal.h"

namespace zuv::pruebas {
namespace {

void Guarda(QWidget* w, const char* nombre) {
    QApplication::processEvents();
    QDir().mkpath(QStringLiteral(ZUV_CAPTURAS));
    const QString ruta =
        QStringLiteral(ZUV_CAPTURAS "/") + QString::fromLatin1(nombre) + QStringLiteral(".png");
    EXPECT_TRUE(w->grab().save(ruta)) << ruta.toStdString();
}

TEST_F(PruebaPrincipal, VistasDeUnRamalTrasUnCalculo) {
    w->resize(1280, 860);
    w->show();
    Pulsa(w->Mnu_Arc_Nuevo);
    RedPequena(w->P());
    EXPECT_FALSE(w->Explicacion());
    d.respuestas = {Respuesta::Si};
    Pulsa(w->Mnu_Calculo);
    ASSERT_EQ(w->P().wKalOK, Verdadero);
    ASSERT_TRUE(w->Explicacion());
    EXPECT_TRUE(w->Explicacion()->Corresponde(w->P()));
    EXPECT_FALSE(w->Explicacion()->Dimensionados(2).empty());
    EXPECT_TRUE(w->Mnu_Res_Hid->isEnabled() && w->Mnu_Res_Per->isEnabled());

    // Sobre el ramal 2, como desde el gráfico de resultados.
    w->AbreHidrogramasEn(2);
    EXPECT_TRUE(w->Mnu_Res_Hid->isChecked());
    auto* vh = dynamic_cast<VentanaHidrogramas*>(w->VentanaDe(Ventana::Hidrogramas));
    ASSERT_TRUE(vh && vh->Ventana());
    Hidrogramas* h = vh->Ventana();
    EXPECT_EQ(h->Ramal(), 2);
    EXPECT_TRUE(h->Datos().conRegistro);
    EXPECT_TRUE(h->Datos().coincidePeor && h->Datos().coincideUltima);
    EXPECT_NE(h->Explicacion()->toPlainText().indexOf(QStringLiteral("Tamaños probados:")), -1);
    vh->Subventana()->setGeometry(0, 0, 1200, 700);
    Guarda(w.get(), "principal-hidrogramas");
    // Otra vez, ya abierta: la trae delante con el otro ramal.
    w->AbreHidrogramasEn(1);
    EXPECT_EQ(h->Ramal(), 1);
    EXPECT_EQ(h->Ramales()->currentData().toInt(), 1);

    w->AbrePerfilEn(2);
    EXPECT_TRUE(w->Mnu_Res_Per->isChecked());
    auto* vp = dynamic_cast<VentanaPerfil*>(w->VentanaDe(Ventana::Perfil));
    ASSERT_TRUE(vp && vp->Ventana());
    EXPECT_EQ(vp->Ventana()->Vertices()->currentData().toInt(), 2);
    EXPECT_EQ(vp->Ventana()->Dibujo()->Perfil().tramos.size(), 1u);
    vp->Subventana()->setGeometry(40, 40, 1200, 700);
    Guarda(w.get(), "principal-perfil");

    // Sus entradas las cierran; la de una que está detrás la trae delante primero.
    ASSERT_EQ(w->Area()->activeSubWindow(), vp->Subventana());
    Pulsa(w->Mnu_Res_Hid);
    EXPECT_TRUE(w->Abierta(Ventana::Hidrogramas));
    EXPECT_TRUE(w->Mnu_Res_Hid->isChecked());
    EXPECT_NE(w->Area()->activeSubWindow(), vp->Subventana());
    Pulsa(w->Mnu_Res_Hid);
    Pulsa(w->Mnu_Res_Per);
    EXPECT_FALSE(w->Abierta(Ventana::Hidrogramas) || w->Abierta(Ventana::Perfil));
    EXPECT_FALSE(w->Mnu_Res_Hid->isChecked() || w->Mnu_Res_Per->isChecked());

    // Abiertas por su entrada, un cálculo nuevo las cierra y deja su propio registro.
    Pulsa(w->Mnu_Res_Hid);
    Pulsa(w->Mnu_Res_Per);
    EXPECT_TRUE(w->Abierta(Ventana::Hidrogramas) && w->Abierta(Ventana::Perfil));
    const RegistroDimensionado* anterior = w->Explicacion();
    d.respuestas = {Respuesta::Si};
    Pulsa(w->Mnu_Calculo);
    EXPECT_FALSE(w->Abierta(Ventana::Hidrogramas) || w->Abierta(Ventana::Perfil));
    ASSERT_TRUE(w->Explicacion());
    EXPECT_NE(w->Explicacion(), anterior);
    // Ahora todos los tamaños están elegidos: el nuevo cálculo ya no los busca.
    EXPECT_TRUE(w->Explicacion()->Corresponde(w->P()));
}

} // namespace
} // namespace zuv::pruebas
