# La ventana principal y sus órdenes, el programa zuv y el que dibuja los esquemas de referencia.
add_library(principal STATIC
  principal.cpp
  principal_menus.cpp
  principal_escritorio.cpp
  orden_calculo.cpp
  ordenes_archivo.cpp
  orden_exportar.cpp
  orden_intercambio.cpp
  proyecto_en_uso.cpp
  arranque.cpp)
target_link_libraries(principal PUBLIC ventanas intercambio)
set_target_properties(principal PROPERTIES AUTOMOC ON)

add_executable(zuv zuv.cpp)
target_link_libraries(zuv PRIVATE principal)
target_compile_definitions(zuv PRIVATE ZUV_VERSION_TEXTO="${PROJECT_VERSION}")
set_target_properties(zuv PROPERTIES RUNTIME_OUTPUT_DIRECTORY ${ZUV_CARPETA_PROGRAMA})
install(TARGETS zuv RUNTIME DESTINATION bin)

# Dibuja los esquemas de referencia (00.bmp, 02.bmp, 04.bmp) con la geometría del programa.
add_executable(zuv-esquemas zuv_esquemas.cpp)
target_link_libraries(zuv-esquemas PRIVATE ventanas)

# Dibuja los PNG del icono del tema hicolor a partir de recursos/zuv.svg.
find_package(Qt6 REQUIRED COMPONENTS Gui Svg)
add_executable(zuv-iconos zuv_iconos.cpp)
target_link_libraries(zuv-iconos PRIVATE Qt6::Gui Qt6::Svg)
