// El icono del programa: el dibujo de recursos/zuv.svg, el mismo que se instala para el escritorio,
// en las ventanas, en la barra de tareas y en "Acerca de ZUV".
#pragma once

#include <QIcon>
#include <QPixmap>

namespace zuv {

// El dibujo a lado x lado píxeles, con fondo transparente.
QPixmap DibujoPrograma(int lado);

// El icono con los tamaños que piden los sistemas de ventanas (16 a 128 píxeles).
QIcon IconoPrograma();

} // namespace zuv
