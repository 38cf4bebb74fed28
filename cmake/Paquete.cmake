# Paquete de Debian (cpack -G DEB en la carpeta de compilación): lo que instala cmake --install, bajo
# /usr, con las dependencias de las bibliotecas halladas por dpkg-shlibdeps. La versión es la de
# project(): no se escribe en ningún otro sitio.
set(CPACK_GENERATOR DEB)
set(CPACK_PACKAGE_NAME zuv)
set(CPACK_PACKAGE_VERSION ${PROJECT_VERSION})
set(CPACK_PACKAGE_DESCRIPTION_SUMMARY "cálculo hidráulico de redes de saneamiento por gravedad")
set(CPACK_PACKAGING_INSTALL_PREFIX /usr)
# Sin símbolos de depuración ni rutas de la compilación en los ejecutables del paquete.
set(CPACK_STRIP_FILES ON)
set(CPACK_DEBIAN_FILE_NAME DEB-DEFAULT)
set(CPACK_DEBIAN_PACKAGE_MAINTAINER "Equipo de ZUV <zuv@localhost>")
set(CPACK_DEBIAN_PACKAGE_SECTION science)
set(CPACK_DEBIAN_PACKAGE_SHLIBDEPS ON)
# La primera línea del campo es el resumen de arriba; esto es el resto.
string(CONCAT CPACK_DEBIAN_PACKAGE_DESCRIPTION
       "Caudales pluviales y de aguas negras, dimensionamiento automático de tamaños y pendientes,\n"
       "comprobación de doce criterios de proyecto, informe, tabla, plano coloreado y exportación.\n"
       "zuv es el programa de ventanas; zuv-calculo calcula los proyectos sin pantalla.")
# Lo que Qt carga en marcha y dpkg-shlibdeps no ve: el controlador SQLite de las rejillas y la
# traducción española de los botones ("Sí", "No", "Cancelar").
if(ZUV_VENTANAS)
  set(CPACK_DEBIAN_PACKAGE_DEPENDS "libqt6sql6-sqlite, qt6-translations-l10n")
endif()
include(CPack)
