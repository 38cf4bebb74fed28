# La ventana principal, sus órdenes y el programa zuv.
target_sources(ventanas PRIVATE
  ${CMAKE_CURRENT_LIST_DIR}/principal.cpp
  ${CMAKE_CURRENT_LIST_DIR}/principal_menus.cpp
  ${CMAKE_CURRENT_LIST_DIR}/orden_calculo.cpp
  ${CMAKE_CURRENT_LIST_DIR}/ordenes_archivo.cpp
  ${CMAKE_CURRENT_LIST_DIR}/orden_exportar.cpp
  ${CMAKE_CURRENT_LIST_DIR}/orden_intercambio.cpp
  ${CMAKE_CURRENT_LIST_DIR}/ayuda.cpp
  ${CMAKE_CURRENT_LIST_DIR}/arranque.cpp)

add_executable(zuv ${CMAKE_CURRENT_LIST_DIR}/zuv.cpp)
target_link_libraries(zuv PRIVATE ventanas)
set_target_properties(zuv PROPERTIES RUNTIME_OUTPUT_DIRECTORY ${ZUV_CARPETA_PROGRAMA})
install(TARGETS zuv RUNTIME DESTINATION bin)
