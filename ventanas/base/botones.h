// Botones de las ventanas: con su nombre de objeto y su texto como nombre accesible, y el "Cerrar"
// que cierra la subventana en que está la ventana.
#pragma once

class QPushButton;
class QWidget;

namespace zuv {

// texto en UTF-8; el nombre accesible es el texto sin "&".
QPushButton* BotonConNombre(QWidget* padre, const char* nombre, const char* texto);

// Un botón "Cerrar" que cierra la subventana de la ventana (o la ventana, si va suelta).
QPushButton* BotonCerrar(QWidget* ventana);

} // namespace zuv
