// zuv [RUTA.ZUV]: el programa de ventanas. Prepara la carpeta del programa, abre Principal y, con
// una ruta (la línea de órdenes o el gestor de ficheros), ese proyecto.
#include <QApplication>
#include <QIcon>
#include <QLocale>
#include <QScreen>
#include <exception>

#include "app/arranque.h"
#include "app/principal.h"
#include "app/proyecto_en_uso.h"
#include "nucleo/catalogo/catalogo.h"
#include "ventanas/base/dialogos_ventanas.h"
#include "ventanas/base/icono_programa.h"

int main(int argc, char** argv) {
    QApplication aplicacion(argc, argv);
    QApplication::setApplicationName(QStringLiteral("ZUV"));
    // Sin nombre para mostrar: Qt lo añadiría a cada título ("CERRAR: — ZUV") y los títulos de la
    // ventana y de los cuadros han de ser exactamente los suyos.
    QApplication::setApplicationVersion(QStringLiteral(ZUV_VERSION_TEXTO));
    // El icono del tema del escritorio (el del paquete), o el propio si no lo hay.
    QApplication::setWindowIcon(QIcon::fromTheme(QStringLiteral("zuv"), zuv::IconoPrograma()));
    // La entrada de escritorio zuv.desktop: el escritorio empareja con ella la ventana, su icono y su nombre.
    QApplication::setDesktopFileName(QStringLiteral("zuv"));
    zuv::InstalaTraduccion(aplicacion);

    const std::string carpeta = zuv::CarpetaPrograma();
    zuv::DialogosVentanas dialogos;
    zuv::Principal principal(dialogos, carpeta);
    dialogos.FijaPadre(&principal);
    dialogos.FijaImpresora(&principal.Impresora());

    // El catálogo se crea la primera vez, con sus secciones.
    try {
        zuv::AbreCatalogo(principal.P().RutaCatalogo);
    } catch (const std::exception& e) {
        dialogos.Avisa("ERROR:", std::string("No se ha podido abrir el catálogo de secciones.\r") + e.what(),
                       zuv::Icono::Critico);
    }

    // Como quedó en la sesión anterior; la primera vez, maximizada y centrada (sin gestor de
    // ventanas que atienda la petición, ocupa igualmente el área de trabajo de la pantalla).
    if (principal.RecuperaGeometria()) {
        principal.show();
    } else {
        if (const QScreen* pantalla = principal.screen())
            principal.setGeometry(pantalla->availableGeometry());
        principal.showMaximized();
    }

    zuv::RegistroProyectoAbierto registro(principal, zuv::CarpetaCerrojos());
    if (const auto ruta = zuv::ProyectoDeArgumentos(QApplication::arguments()))
        zuv::AbreProyectoDeArgumento(principal, registro, *ruta);
    return QApplication::exec();
}
