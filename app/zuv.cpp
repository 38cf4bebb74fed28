// zuv: el programa de ventanas. Prepara la carpeta del programa y abre Principal.
#include <QApplication>
#include <QLocale>
#include <QScreen>
#include <exception>

#include "app/arranque.h"
#include "app/principal.h"
#include "nucleo/catalogo/catalogo.h"
#include "ventanas/base/dialogos_ventanas.h"
#include "ventanas/base/icono_programa.h"

int main(int argc, char** argv) {
    QApplication aplicacion(argc, argv);
    QApplication::setApplicationName(QStringLiteral("ZUV"));
    // Sin nombre para mostrar: Qt lo añadiría a cada título ("CERRAR: — ZUV") y los títulos de la
    // ventana y de los cuadros han de ser exactamente los suyos.
    QApplication::setWindowIcon(zuv::IconoPrograma());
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

    // Maximizada y centrada; sin gestor de ventanas que atienda la petición, ocupa igualmente el
    // área de trabajo de la pantalla.
    if (const QScreen* pantalla = principal.screen()) principal.setGeometry(pantalla->availableGeometry());
    principal.showMaximized();
    return QApplication::exec();
}
