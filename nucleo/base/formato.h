// Formato de números en campos de ancho fijo: todo número de un informe, del registro de
// mensajes, de la exportación o del listado del catálogo pasa por FormateaNumero.
#pragma once

#include <cstdint>
#include <cstring>
#include <string>

#include "nucleo/base/numeros.h" // SeparadorDecimal

namespace zuv {

// Separador decimal de la configuración regional: segundo carácter del número 1.2 (real de 32 bits)
// escrito con el formato general de la configuración regional del sistema.
std::string LeeSeparadorDecimal();

// valor redondeado a `decimales` cifras (medios hacia fuera del cero) y alineado a la derecha en
// exactamente `ancho` caracteres; un número que no cabe pierde caracteres por la derecha.
std::string FormateaNumero(double valor, std::int16_t ancho, std::int16_t decimales);
// Lo mismo, añadido al final de `destino` (sin textos intermedios: para los informes grandes).
void AnadeNumero(std::string& destino, double valor, std::int16_t ancho, std::int16_t decimales);
// Lo mismo en los `ancho` caracteres de `campo`, cuando es la forma sencilla (separador de un byte,
// ancho de hasta 40, número sin forma exponencial); si no, false y `campo` sin tocar.
bool FormateaCampo(char* campo, double valor, std::int16_t ancho, std::int16_t decimales);
// El número de la forma sencilla al final de `numero`, con blancos delante: devuelve cuántos
// caracteres ocupa, o 0 si no es la forma sencilla.
int NumeroSencillo(char (&numero)[48], double valor, std::int16_t decimales);
// FormateaCampo con un ancho fijo (hasta 40): la copia del campo se hace sin llamadas.
template <int Ancho> bool FormateaCampoFijo(char* campo, double valor, std::int16_t decimales) {
    static_assert(Ancho >= 1 && Ancho <= 40);
    char numero[48];
    const int largo = NumeroSencillo(numero, valor, decimales);
    if (largo == 0) return false;
    const int desde = 48 - (largo > Ancho ? largo : Ancho);
    std::memcpy(campo, numero + desde, Ancho);
    return true;
}

// Texto general de un número con hasta `cifras` cifras significativas: el más corto que devuelve
// el valor (leído con la precisión de esas cifras: 7 para reales de 32 bits, 15 para 64), "." como
// separador, sin cero delante del separador cuando sinCeroInicial, y forma exponencial
// ("1.5E+20", "1E-05") para magnitudes muy grandes o muy pequeñas.
std::string TextoGeneral(double valor, int cifras, bool sinCeroInicial);

// Número que se muestra en una caja o en una celda: el texto general con hasta `cifras` cifras
// significativas (7 para reales de 32 bits, 15 para 64), con cero delante del separador y
// SeparadorDecimal en lugar de ".".
std::string TextoRegional(double valor, int cifras);

// Texto de un número en una caja o una celda, como lo escribe la configuración regional: el
// separador SeparadorDecimal, el texto más corto que devuelve el valor (7 cifras si el valor es
// un real de 32 bits, 15 si no), con el cero delante del separador.
std::string TextoRegional(double valor);

} // namespace zuv
