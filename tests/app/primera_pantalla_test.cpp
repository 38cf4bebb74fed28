// Lo primero que ve quien empieza: tras "Nuevo" y tras abrir el ejemplo, en pantallas pequeñas y
// grandes, cada ventana entera en el área de trabajo y con su contenido a la vista (las trece
// columnas de la rejilla, el plano con al menos la mitad del área y la red encuadrada en él); y
// "Cerrar" se lleva todas las ventanas del proyecto.
#include <QFile>
#include <QHeaderView>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QTableView>
#include <algorithm>

#include "app/ordenes_archivo.h"
#include "tests/app/principal_prueba.h"
#include "ventanas/topologia/definicion.h"
#include "ventanas/topologia/paleta.h"
#include "ventanas/topologia/superficie_plano.h"

namespace zuv::pruebas {
namespace {

struct CasoPantalla {
    const char* nombre;
    QSize principal; // la ventana principal, maximizada en esa pantalla
    bool ejemplo;    // abrir el ejemplo en vez de "Nuevo"
    bool sinSolape;  // caben la rejilla y el plano, uno debajo del otro
};

class PrimeraPantalla : public PruebaPrincipal, public ::testing::WithParamInterface<CasoPantalla> {
  protected:
    // Copia el ejemplo a la carpeta de la prueba, con sus ficheros hermanos.
    std::string CopiaEjemplo() {
        const QString origen = QStringLiteral(ZUV_PROYECTO_EJEMPLO);
        const QString base = origen.left(origen.size() - 3);
        const std::string destino = carpeta.Ruta() + "Ejemplo.zuv";
        QFile::copy(origen, QString::fromStdString(destino));
        for (const char* ext : {"MEN", "TXT", "HID"})
            QFile::copy(base + QLatin1String(ext),
                        QString::fromStdString(carpeta.Ruta() + "Ejemplo.") + QLatin1String(ext));
        return destino;
    }

    void AbreComoElUsuario() {
        w->resize(GetParam().principal);
        w->show();
        QApplication::processEvents();
        if (GetParam().ejemplo) {
            ASSERT_TRUE(AbreProyectoEn(*w, CopiaEjemplo()));
        } else {
            Pulsa(w->Mnu_Arc_Nuevo);
        }
        for (int i = 0; i < 5; ++i)
            QApplication::processEvents();
    }
};

TEST_P(PrimeraPantalla, CadaVentanaEnteraYConSuContenidoALaVista) {
    AbreComoElUsuario();
    const QRect zona = w->Area()->viewport()->rect();
    const auto subs = w->Area()->subWindowList();
    ASSERT_GE(subs.size(), 3);
    for (const QMdiSubWindow* s : subs) {
        SCOPED_TRACE(s->windowTitle().toStdString());
        EXPECT_TRUE(zona.contains(s->geometry())) << "fuera del área";
        // Nada reducido a su barra de título.
        EXPECT_GT(s->widget()->height(), 4 * s->style()->pixelMetric(QStyle::PM_TitleBarHeight));
    }

    // La rejilla: las trece columnas enteras, sin barra de desplazamiento horizontal.
    auto* rejilla = dynamic_cast<VentanaDefinicion*>(w->VentanaDe(Ventana::Definicion));
    ASSERT_TRUE(rejilla && rejilla->Ventana());
    const QTableView* t = rejilla->Ventana()->Rejilla();
    int columnas = 0;
    for (int c = 0; c < t->model()->columnCount(); ++c)
        columnas += t->columnWidth(c);
    EXPECT_EQ(t->model()->columnCount(), 13);
    EXPECT_LE(columnas, t->viewport()->width());
    EXPECT_GT(t->viewport()->height(), 5 * t->verticalHeader()->defaultSectionSize());

    // El plano: al menos la mitad del área de trabajo.
    auto* paleta = dynamic_cast<VentanaPaleta*>(w->VentanaDe(Ventana::Paleta));
    ASSERT_TRUE(paleta && paleta->Ventana());
    const SuperficiePlano* plano = paleta->Ventana()->Plano();
    EXPECT_GE(2.0 * plano->width() * plano->height(), 1.0 * zona.width() * zona.height())
        << plano->width() << "x" << plano->height() << " de " << zona.width() << "x" << zona.height();

    // La red, encuadrada en el plano con su tamaño de verdad: sus vértices ocupan casi todo su
    // ancho o su alto.
    const Proyecto& p = w->P();
    if (GetParam().ejemplo) {
        const int n = CuentaNodos(p);
        ASSERT_GT(n, 2);
        double x0 = 1e9, x1 = -1e9, y0 = 1e9, y1 = -1e9;
        for (int i = 1; i <= n; ++i) {
            const double px = plano->T().PxX(p.XNodo[i]), py = plano->T().PxY(p.YNodo[i]);
            EXPECT_TRUE(px >= 0 && px <= plano->width() && py >= 0 && py <= plano->height()) << i;
            x0 = std::min(x0, px), x1 = std::max(x1, px), y0 = std::min(y0, py), y1 = std::max(y1, py);
        }
        EXPECT_TRUE(x1 - x0 > 0.9 * plano->width() || y1 - y0 > 0.9 * plano->height())
            << x1 - x0 << "x" << y1 - y0 << " en " << plano->width() << "x" << plano->height();
    } else {
        // Sin vértices, la vista de partida ajustada a las proporciones del plano: un clic en su
        // centro cae cerca de (1000, 750), no a miles de unidades.
        const double cx = plano->MundoX(plano->width() / 2.0), cy = plano->MundoY(plano->height() / 2.0);
        EXPECT_NEAR(cx, 1000, 50);
        EXPECT_NEAR(cy, 750, 50);
    }
}

INSTANTIATE_TEST_SUITE_P(Pantallas, PrimeraPantalla,
                         ::testing::Values(CasoPantalla{"nuevo_1366", {1366, 738}, false, false},
                                           CasoPantalla{"nuevo_1400", {1400, 870}, false, true},
                                           CasoPantalla{"nuevo_1920", {1920, 1050}, false, true},
                                           CasoPantalla{"ejemplo_1366", {1366, 738}, true, false},
                                           CasoPantalla{"ejemplo_1400", {1400, 870}, true, true},
                                           CasoPantalla{"ejemplo_1920", {1920, 1050}, true, true}),
                         [](const auto& i) { return std::string(i.param.nombre); });

// La subventana que enmarca un contenido.
QMdiSubWindow* Marco(QWidget* contenido) {
    return contenido ? qobject_cast<QMdiSubWindow*>(contenido->parentWidget()) : nullptr;
}

TEST_P(PrimeraPantalla, LaRejillaNoQuedaDebajoDelPlanoYCerrarActivaLaDeDetras) {
    AbreComoElUsuario();
    auto* rejilla = dynamic_cast<VentanaDefinicion*>(w->VentanaDe(Ventana::Definicion));
    auto* paleta = dynamic_cast<VentanaPaleta*>(w->VentanaDe(Ventana::Paleta));
    ASSERT_TRUE(rejilla && rejilla->Ventana() && paleta && paleta->Ventana());
    QMdiSubWindow* g = Marco(rejilla->Ventana());
    QMdiSubWindow* p = Marco(paleta->Ventana());
    ASSERT_TRUE(g && p);
    const auto pila = w->Area()->subWindowList(QMdiArea::StackingOrder);
    // Donde caben, una debajo de la otra sin taparse; si no, la rejilla delante del plano.
    if (GetParam().sinSolape) {
        EXPECT_FALSE(g->geometry().intersects(p->geometry()))
            << "rejilla " << g->geometry().y() << "+" << g->geometry().height() << ", plano "
            << p->geometry().y() << "+" << p->geometry().height();
    }
    if (g->geometry().intersects(p->geometry())) {
        EXPECT_GT(pila.indexOf(g), pila.indexOf(p));
    }
    // El plano, al fondo: las ventanas de datos lo tapan a él y no al revés.
    EXPECT_EQ(pila.indexOf(p), 0);

    // Cerrar la de delante deja activa la que estaba justo detrás, hasta llegar a la rejilla.
    const Ventana delante[] = {Ventana::Generales, Ventana::Criterios, Ventana::ValoresDefecto};
    for (Ventana v : delante) {
        if (!w->Abierta(v)) continue;
        w->CierraVentana(v);
        QApplication::processEvents();
        const auto quedan = w->Area()->subWindowList(QMdiArea::StackingOrder);
        QList<QMdiSubWindow*> visibles;
        for (QMdiSubWindow* s : quedan)
            if (s->isVisible()) visibles.append(s);
        ASSERT_FALSE(visibles.isEmpty());
        EXPECT_EQ(w->Area()->activeSubWindow(), visibles.last()) << static_cast<int>(v);
        EXPECT_NE(w->Area()->activeSubWindow(), p) << static_cast<int>(v);
    }
    EXPECT_EQ(w->Area()->activeSubWindow(), g);
}

TEST_P(PrimeraPantalla, SiElAreaEncogeTrasAbrirCadaVentanaVuelveACaber) {
    // Como al arrancar con un proyecto: el gestor de ventanas ajusta la principal después de abrirlo.
    AbreComoElUsuario();
    w->resize(GetParam().principal - QSize(0, 40));
    for (int i = 0; i < 5; ++i)
        QApplication::processEvents();
    const QRect zona = w->Area()->viewport()->rect();
    for (const QMdiSubWindow* s : w->Area()->subWindowList())
        if (s->isVisible()) {
            EXPECT_TRUE(zona.contains(s->geometry())) << s->windowTitle().toStdString();
        }
}

TEST_P(PrimeraPantalla, MosaicoDejaEnteraCadaVentanaDeTamanoFijo) {
    AbreComoElUsuario();
    w->Mosaico();
    const QRect zona = w->Area()->viewport()->rect();
    for (const QMdiSubWindow* s : w->Area()->subWindowList()) {
        SCOPED_TRACE(s->windowTitle().toStdString());
        EXPECT_TRUE(zona.contains(s->geometry()));
        EXPECT_GE(s->height(), s->minimumHeight());
    }
    // Y la cascada las vuelve a escalonar sin encogerlas más de lo que pide el área.
    w->Cascada();
    for (const QMdiSubWindow* s : w->Area()->subWindowList())
        EXPECT_TRUE(zona.contains(s->geometry())) << s->windowTitle().toStdString();
}

TEST_F(PruebaPrincipal, CerrarSeLlevaTodasLasVentanasDelProyecto) {
    w->resize(1366, 738);
    w->show();
    Pulsa(w->Mnu_Arc_Nuevo);
    w->P().wKalOK = w->P().hKal = w->P().hKalTot = Verdadero;
    w->MuestraMenusProyecto(true, true);
    w->ActualizaMenuResultados();
    for (Ventana v : {Ventana::Grafico, Ventana::Hidrogramas, Ventana::Perfil, Ventana::Tabla})
        w->AbreVentana(v);
    ASSERT_TRUE(w->Abierta(Ventana::Hidrogramas) && w->Abierta(Ventana::Perfil));
    d.respuestas = {Respuesta::No};
    ArchivoCerrar(*w);
    EXPECT_EQ(w->Caption(), "ZUV");
    for (const QMdiSubWindow* s : w->Area()->subWindowList())
        EXPECT_FALSE(s->isVisible()) << s->windowTitle().toStdString() << " sigue abierta";
    for (Ventana v : {Ventana::Generales, Ventana::Definicion, Ventana::Paleta, Ventana::Criterios,
                      Ventana::Grafico, Ventana::Hidrogramas, Ventana::Perfil, Ventana::Tabla}) {
        EXPECT_FALSE(w->Abierta(v)) << static_cast<int>(v);
        if (QAction* a = w->EntradaDe(v)) {
            EXPECT_FALSE(a->isChecked()) << a->text().toStdString();
        }
    }
}

} // namespace
} // namespace zuv::pruebas
