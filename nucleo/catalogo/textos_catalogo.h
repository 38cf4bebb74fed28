// Textos de las ventanas del catálogo (el explorador, el diálogo de la sección y el editor) y de
// sus mensajes, en un solo sitio: las ventanas y sus pruebas usan los mismos.
#pragma once

#include <string>

namespace zuv {

inline constexpr const char* TituloPrograma = "ZUV";

// Diálogo de la sección.
inline constexpr const char* TituloDatosSeccion = "Datos de la sección";
inline constexpr const char* TituloParametrosSeccion = "Parámetros de la sección";
inline constexpr const char* MensajeIncongruentes = "Valores incogruentes. Revisar";
inline constexpr const char* MensajeSinAnchoBase =
    "No se ha definido el ancho en la base. Se adopta el valor de 0 m";
inline constexpr const char* MensajeSinEsquema = "No existe esquema de referencia";
inline constexpr const char* MensajeSoloNumeros = "Error: Solo caracteres numéricos.";
inline constexpr const char* MensajeSinAltura =
    "La altura total de la sección es 0 m: no se puede calcular. Revisar";
inline constexpr const char* MensajeSinAlturaAnchos =
    "\rEn una sección por anchos sólo el primer punto puede estar en la base (altura 0).";
inline constexpr const char* MensajeNoCerrada =
    "Los anchos no describen una sección cerrada: han de ser positivos, sólo el primer y el último "
    "punto pueden tener ancho 0, y la sección ha de tener área. Revisar";
inline constexpr const char* MensajeMuchosPuntos =
    "Una sección por anchos tiene 20 puntos como mucho. Revisar";

// Explorador del catálogo.
inline constexpr const char* TituloExplorador = "Secciones existentes";
inline constexpr const char* TituloRejillaCatalogo = "CATALOGO DE SECCIONES";
inline constexpr const char* TituloEliminar = "Eliminar";
inline constexpr const char* PreguntaEliminar = "¿Desea eliminar el registro?";
inline constexpr const char* FicheroListado = "TMPCAT.TXT";

// Editor de la sección.
inline constexpr const char* TituloEditor = "Resultados del cálculo de la sección";

// Número en una caja o una celda: el texto general (15 cifras) con el separador decimal.
std::string TextoDecimal(double valor);

// Pregunta de "Borrar": la de siempre y, si ramales del proyecto abierto usan la sección,
// cuántos.
std::string TextoPreguntaBorrar(const std::string& nombre, int ramales);

// Doble clic en una celda del editor: "Posición: " con la fila como la escribe el número general
// (un blanco delante), " ---- Valor:" y el texto de la celda.
std::string TextoPosicion(int fila, const std::string& texto);

} // namespace zuv
