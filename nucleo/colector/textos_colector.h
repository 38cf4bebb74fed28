// Textos de la utilidad del colector que comparten la ventana y la línea de órdenes: las cajas de
// datos y sus valores por defecto, los diez valores de resultados y los mensajes de error.
#pragma once

#include <array>
#include <string>

#include "nucleo/colector/colector.h"
#include "nucleo/proyecto/basedatos.h"

namespace zuv {

constexpr int NumCajasColector = 5;
constexpr int NumFilasColector = 10;
using CajasColector = std::array<std::string, NumCajasColector>;
using ValoresDeColector = std::array<std::string, NumFilasColector>;

// Cajas: 0 caudal, 1 nombre de la sección, 2 tamaño, 3 pendiente, 4 coeficiente de Manning.
struct CajaColector {
    const char* etiqueta;
    const char* unidad; // vacío si no tiene
};
extern const std::array<CajaColector, NumCajasColector> CajasDeColector;

struct FilaColector {
    const char* etiqueta;
    const char* unidad;
};
extern const std::array<FilaColector, NumFilasColector> FilasDeColector;

// Texto que toma una caja vacía ("0", "C", "0", "0" y 0.013 con SeparadorDecimal).
std::string TextoDefectoCaja(int caja);
// Pone su valor por defecto en las cajas vacías.
void CompletaCajas(CajasColector& cajas);
// Lee las cajas como "Calcular": números de 32 bits, la pendiente a 3 decimales, el nombre en mayúsculas.
Colector LeeCajas(const CajasColector& cajas);

// Número escrito en una caja: texto general de un real de 32 bits con SeparadorDecimal.
std::string TextoCaja(float valor);
// Pendiente que se devuelve a su caja: redondeada a 2 decimales.
std::string TextoPendienteCaja(double pendiente);
// Valor de la tabla: al menos una cifra entera, `decimales` decimales y SeparadorDecimal.
std::string TextoValor(double valor, int decimales);

// Los diez valores de la tabla tras el cálculo: todos con código 0; con código 1 " Exceso" en la
// fila 1 y vacías las filas 0 y 5; vacíos sin sección.
ValoresDeColector ValoresColector(const Colector& c);

// Mensajes de los errores del cálculo (títulos y textos; las líneas se separan con "\r").
extern const char* const TituloSinSeccion;
extern const char* const TextoSinSeccion;
extern const char* const TituloExceso;
// Texto del exceso de caudal con las capacidades de la serie a la pendiente usada (1,5 % si es 0).
std::string MensajeCapacidades(BaseDatos& catalogo, const Colector& c);

} // namespace zuv
