// "Ca&tálogo" en la ventana principal y una red calculada con una sección recién definida.
#include <QComboBox>
#include <QLineEdit>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QPushButton>
#include <QTest>

#include "nucleo/base/texto.h"
#include "nucleo/proyecto/ficheros.h"
#include "tests/app/principal_prueba.h"
#include "tests/comun/red_pequena.h"
#include "tests/comun/separador_decimal.h"
#include "ventanas/catalogo/brow.h"
#include "ventanas/catalogo/datos_seccion.h"
#include "ventanas/catalogo/dibujo_seccion.h"
#include "ventanas/catalogo/editar.h"

namespace zuv::pruebas {
namespace {

// Opens the catalogue from the menu of the main window and follows its effects there: the menu
// entry stays disabled while the explorer is open, and a section defined in it can be used at once
// in a calculation. SetUp prepares the sketches and registers the explorer in the main window;
// Explorador then looks it up among the MDI subwindows. The tests move from explorer to dialog to
// editor, and close them in the reverse order.
class CatalogoEnPrincipal : public PruebaPrincipal {
  protected:
    // The base SetUp has to run first, since w is used straight after it. The sketches are written
    // before any dialog can ask for them.
    void SetUp() override {
        PruebaPrincipal::SetUp();
        std::string error;
        ASSERT_TRUE(EscribeEsquemas(w->P().DirAplicacion, error)) << error;
        w->PonVentana(Ventana::Brow, VentanaBrow(w->Area(), w->P(), w->D(), w->Impresora()));
        w->show();
    }
    // Returns null when no subwindow holds a Brow, which is how the tests tell that it has been
    // closed.
    Brow* Explorador() const {
        for (QMdiSubWindow* s : w->Area()->subWindowList())
            if (auto* b = qobject_cast<Brow*>(s->widget())) return b;
        return nullptr;
    }
};

TEST_F(CatalogoEnPrincipal, LaEntradaAbreElExploradorYQuedaDesactivadaHastaQueSeCierra) {
    EXPECT_TRUE(w->Mnu_Catalogo->isEnabled());
    Pulsa(w->Mnu_Catalogo);
    Brow* b = Explorador();
    ASSERT_NE(b, nullptr);
    EXPECT_TRUE(w->Abierta(Ventana::Brow));
    EXPECT_FALSE(w->Mnu_Catalogo->isEnabled());
    QMdiSubWindow* sub = qobject_cast<QMdiSubWindow*>(b->parentWidget());
    ASSERT_NE(sub, nullptr);
    EXPECT_EQ(sub->windowTitle().toStdString(), "Secciones existentes");
    EXPECT_EQ(sub->pos(), QPoint(0, 0));
    // Without a close button in its title bar, the explorer is closed through its own BotonCerrar.
    EXPECT_FALSE(sub->windowFlags() & Qt::WindowCloseButtonHint);
    // El explorador se ajusta al ancho de su rejilla, que cabe en el área.
    EXPECT_LE(sub->width(), w->Area()->viewport()->width());
    EXPECT_GT(b->Rejilla()->width(), 500);

    // El diálogo desactiva el explorador; cerrarlo lo activa.
    Pulsa(b->BotonNuevo());
    ASSERT_NE(b->Dialogo(), nullptr);
    EXPECT_FALSE(b->isEnabled());
    Pulsa(b->Dialogo()->BotonCerrar());
    EXPECT_TRUE(b->isEnabled());

    Pulsa(b->BotonCerrar());
    // Windows closed with deferred deletion stay alive until that event is delivered, and no event
    // loop runs here; without this call Explorador could still find the old one.
    QApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    EXPECT_FALSE(w->Abierta(Ventana::Brow));
    EXPECT_TRUE(w->Mnu_Catalogo->isEnabled());
    EXPECT_EQ(Explorador(), nullptr);
    // Se vuelve a abrir.
    Pulsa(w->Mnu_Catalogo);
    EXPECT_NE(Explorador(), nullptr);
    EXPECT_FALSE(w->Mnu_Catalogo->isEnabled());
}

TEST_F(CatalogoEnPrincipal, UnaRedSeCalculaConUnaSeccionRecienDefinida) {
    ConSeparador coma(",");
    Pulsa(w->Mnu_Arc_Nuevo);
    // Drops whatever the new project reported, so that the later check on empty messages covers
    // just the definition of the section.
    d.mensajes.clear();
    Pulsa(w->Mnu_Catalogo);
    Brow* b = Explorador();
    ASSERT_NE(b, nullptr);
    Pulsa(b->BotonNuevo());
    Datos* datos = b->Dialogo();
    ASSERT_NE(datos, nullptr);
    datos->Tipos()->setCurrentIndex(1);
    datos->CajaNombre()->setText("Marco red");
    // The boxes of a marco in order: alto 1.2, ancho 1.5 and cartelas of 0.15 by 0.15, with the
    // comma set above.
    const char* cajas[] = {"1,2", "1,5", "0,15", "0,15"};
    for (int i = 0; i < 4; ++i)
        datos->Caja(i)->setText(cajas[i]);
    Pulsa(datos->BotonCalcular());
    ASSERT_NE(datos->Editor(), nullptr);
    Pulsa(datos->Editor()->BotonNueva());
    ASSERT_TRUE(d.mensajes.empty()) << d.mensajes[0].texto;
    // The dialog goes first, because the explorer is disabled while it is open.
    Pulsa(datos->BotonCerrar());
    Pulsa(b->BotonCerrar());

    // La red pequeña con la sección nueva, de tamaño fijo.
    Proyecto& p = w->P();
    RedPequena(p);
    // The arrays of the project count from 1. The name is given in lowercase, although the section
    // is found in the report as MARCO RED, and the size 1.2 is the alto typed above.
    for (int i = 1; i <= p.NumRamales; ++i) {
        p.Nombre[static_cast<std::size_t>(i)] = TextoFijo("marco red", LongitudNombreSeccion);
        p.Tamano[static_cast<std::size_t>(i)] = Valor(1.2);
    }
    // Queues a yes for the question that the calculation may ask.
    d.respuestas = {Respuesta::Si};
    Pulsa(w->Mnu_Calculo);
    EXPECT_TRUE(p.wKalOK);
    // Messages are allowed here, provided they come from the calculation itself.
    for (const auto& m : d.mensajes)
        EXPECT_EQ(m.titulo, "CALCULO:") << m.texto;
    std::string informe, error;
    ASSERT_TRUE(LeeFicheroEntero(p.FicheroResultados, informe, error));
    EXPECT_NE(informe.find("MARCO RED"), std::string::npos);
    for (int i = 1; i <= p.NumRamales; ++i) {
        EXPECT_GT(p.Capacidad[static_cast<std::size_t>(i)].Numero(), 0) << i;
        EXPECT_GT(p.Llenado[static_cast<std::size_t>(i)].Numero(), 0) << i;
    }
}

} // namespace
} // namespace zuv::pruebas
