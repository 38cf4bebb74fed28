// Las ventanas del catálogo que abre el explorador (el diálogo de la sección y el editor) son
// subventanas del área de la ventana principal, sin botón de cerrar: se cierran con sus botones.
#pragma once

class QMdiArea;
class QPushButton;
class QMdiSubWindow;
class QWidget;

namespace zuv {

// Muestra w en una subventana nueva de `area` que se borra al cerrarse; sin área, como ventana
// suelta. Devuelve la subventana (nula sin área).
QMdiSubWindow* AbreSubventana(QMdiArea* area, QWidget* w);

// La ventana que contiene w: su subventana, o w misma si va suelta.
QWidget* MarcoDe(QWidget* w);

// Cierra la ventana de w (su subventana si está en un área).
void CierraVentanaDe(QWidget* w);

// Botón con su texto como nombre de objeto y nombre accesible; Intro sobre él lo pulsa.
QPushButton* BotonVentana(QWidget* padre, const char* texto);

// Centra el marco de w en el área (o en la pantalla); arriba del todo si `arriba`.
void CentraVentana(QWidget* w, QMdiArea* area, bool arriba);

} // namespace zuv
