# La ventana principal, sus órdenes y las ventanas que abre.
zuv_pruebas(pruebas_principal VENTANAS FUENTES
  principal_test.cpp
  ordenes_archivo_test.cpp
  orden_calculo_test.cpp
  exportar_test.cpp
  intercambio_test.cpp
  textos_test.cpp
  capturas_test.cpp
  vistas_ramal_test.cpp
  primera_pantalla_test.cpp
  proyecto_en_uso_test.cpp
  escritorio_test.cpp)
target_link_libraries(pruebas_principal PRIVATE Qt6::Test)
target_compile_definitions(pruebas_principal PRIVATE ZUV_CAPTURAS="${PROJECT_BINARY_DIR}/capturas"
  ZUV_RECURSOS="${PROJECT_SOURCE_DIR}/recursos"
  ZUV_PROYECTO_EJEMPLO="${ZUV_CARPETA_PROGRAMA}/Proyectos/Ejemplo.zuv"
  ZUV_PROGRAMA="$<TARGET_FILE:zuv>")
add_dependencies(pruebas_principal ejemplo zuv)
