// Cajas de texto en las que se escriben números: un "." o una "," tecleados se convierten en el
// separador decimal de la configuración regional, para que los números se escriban siempre en la
// forma regional.
#pragma once

class QLineEdit;

namespace zuv {

// Instala en la caja el filtro que cambia "." y "," por SeparadorDecimal.
void SustituyeSeparadorDecimal(QLineEdit* caja);

} // namespace zuv
