// Lo de un programa de escritorio: proyectos recientes, línea de estado, lista de ventanas del
// menú "Ventana", atajos de teclado y el cierre de la ventana activa.
#include <QFile>
#include <QLabel>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QStatusBar>
#include <QTest>

#include "app/ordenes_archivo.h"
#include "tests/app/principal_prueba.h"

namespace zuv::pruebas {
namespace {

class Escritorio : public PruebaPrincipal {
  protected:
    // Copia el ejemplo a la carpeta de la prueba con otro nombre, con sus ficheros hermanos.
    std::string CopiaEjemplo(const std::string& nombre) {
        const QString origen = QStringLiteral(ZUV_PROYECTO_EJEMPLO);
        const QString base = origen.left(origen.size() - 3);
        const std::string destino = carpeta.Ruta() + nombre;
        QFile::copy(origen, QString::fromStdString(destino + ".zuv"));
        for (const char* ext : {"MEN", "TXT", "HID"})
            QFile::copy(base + QLatin1String(ext),
                        QString::fromStdString(destino + ".") + QLatin1String(ext));
        return destino + ".zuv";
    }
    void CierraSinGuardar() {
        d.respuestas = {Respuesta::No};
        ArchivoCerrar(*w);
    }
};

TEST_F(Escritorio, LosRecientesVanDelUltimoAlPrimeroYUnoQueYaNoEstaSeDiceYSeQuita) {
    const std::string a = CopiaEjemplo("A"), b = CopiaEjemplo("B");
    for (const std::string& r : {a, b, a}) {
        ASSERT_TRUE(AbreProyectoEn(*w, r));
        CierraSinGuardar();
    }
    EXPECT_EQ(w->Recientes(), (QStringList{QString::fromStdString(a), QString::fromStdString(b)}));

    // El menú los lista y su entrada abre el proyecto.
    emit w->Mnu_Arc_Recientes->aboutToShow();
    ASSERT_EQ(w->Mnu_Arc_Recientes->actions().size(), 2);
    Pulsa(w->Mnu_Arc_Recientes->actions()[1]);
    EXPECT_EQ(w->Caption(), "ZUV - " + b);
    // Con un proyecto abierto, como "&Abrir", no se puede elegir otro.
    emit w->Mnu_Arc_Recientes->aboutToShow();
    EXPECT_FALSE(w->Mnu_Arc_Recientes->actions()[0]->isEnabled());
    CierraSinGuardar();

    // Uno que ya no está.
    d.mensajes.clear();
    ASSERT_TRUE(QFile::remove(QString::fromStdString(a)));
    w->AbreReciente(QString::fromStdString(a));
    ASSERT_EQ(d.mensajes.size(), 1u);
    EXPECT_EQ(d.mensajes[0].texto, "El proyecto " + a + " ya no está; se quita de la lista.");
    EXPECT_EQ(w->Caption(), "ZUV");
    EXPECT_EQ(w->Recientes(), QStringList{QString::fromStdString(b)});
}

TEST_F(Escritorio, LaLineaDeEstadoDiceElProyectoSiEstaModificadoYSiEstaCalculado) {
    w->show();
    const auto linea = [&] {
        w->ActualizaEstado();
        return w->statusBar()->findChild<QLabel*>(QStringLiteral("EstadoProyecto"))->text().toStdString();
    };
    EXPECT_EQ(linea(), "Sin proyecto");
    const std::string a = CopiaEjemplo("A");
    ASSERT_TRUE(AbreProyectoEn(*w, a));
    EXPECT_EQ(linea(), a + "   ·   calculado");
    w->P().camDatProy = Verdadero;
    w->P().wKalOK = Falso;
    EXPECT_EQ(linea(), a + "   ·   modificado");
    CierraSinGuardar();
    Pulsa(w->Mnu_Arc_Nuevo);
    EXPECT_EQ(linea(), "Nuevo Proyecto (sin guardar)   ·   modificado");
}

TEST_F(Escritorio, ElMenuVentanaListaLasAbiertasYCtrlWCierraLaActiva) {
    w->resize(1366, 738);
    w->show();
    Pulsa(w->Mnu_Arc_Nuevo);
    emit w->Mnu_Ventana->aboutToShow();
    QStringList titulos;
    QAction* activa = nullptr;
    QAction* primera = nullptr;
    for (QAction* a : w->Mnu_Ventana->actions()) {
        if (!a->isCheckable()) continue;
        titulos << a->text();
        if (a->isChecked()) activa = a;
        if (!primera) primera = a;
    }
    QStringList abiertas;
    int n = 0;
    for (QMdiSubWindow* s : w->Area()->subWindowList(QMdiArea::CreationOrder))
        if (s->isVisible()) abiertas << QStringLiteral("&%1 %2").arg(++n).arg(s->windowTitle());
    EXPECT_EQ(titulos, abiertas);
    ASSERT_TRUE(activa && primera);
    EXPECT_EQ(activa->text().section(QLatin1Char(' '), 1), w->Area()->activeSubWindow()->windowTitle());
    // Elegir una la trae delante.
    primera->trigger();
    EXPECT_EQ(w->Area()->activeSubWindow()->windowTitle(), primera->text().section(QLatin1Char(' '), 1));

    // Ctrl+W cierra la activa, y sólo ésa.
    const int antes = abiertas.size();
    Pulsa(w->Mnu_Ventana_cerrar);
    int quedan = 0;
    for (QMdiSubWindow* s : w->Area()->subWindowList())
        quedan += s->isVisible();
    EXPECT_EQ(quedan, antes - 1);
    EXPECT_EQ(w->Mnu_Ventana_cerrar->shortcut(), QKeySequence(Qt::CTRL | Qt::Key_W));
}

} // namespace
} // namespace zuv::pruebas
