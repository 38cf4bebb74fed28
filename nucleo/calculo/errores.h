// Códigos de error de un cálculo y sus mensajes: todos en esta tabla.
//
// Un código distinto de 0 para el cálculo en orden; la orden "Cálculo" escribe después en el
// registro "PROCESO INTERRUMPIDO" y "ERROR: nº" con el código. Los códigos 1 a 4 son los de siempre
// (dos pasos comparten cada uno); del 5 en adelante cubren faltas que antes dejaban seguir el
// cálculo con números sin definir o lo colgaban.
#pragma once

#include <cstdint>
#include <span>

namespace zuv {

enum CodigoError : std::int16_t {
    SinError = 0,
    ErrorBifurcacion = 1,        // topología
    ErrorExponenteCortas = 1,    // datos de lluvia
    ErrorDosVerticesFinales = 2, // topología
    ErrorExponenteLargas = 2,    // datos de lluvia
    ErrorSinRamales = 3,         // topología
    ErrorIntensidades = 3,       // datos de lluvia
    ErrorMismoVertice = 4,       // topología
    ErrorCircuitoCerrado = 5,    // topología: el recorrido aguas abajo vuelve sobre sí mismo
    ErrorFueraHidrogramas = 6,   // topología: la red no cabe en el fichero de hidrogramas
    ErrorValorNoNumerico = 7,    // datos: un texto que no se lee como número o un valor no finito
                                 // (un dato de ramal en blanco no para: se toma como 0)
    ErrorIntensidadNoReal = 8,   // lluvia: la potencia de la curva no tiene valor real
    ErrorSeccionCatalogo = 9,    // datos: el catálogo no tiene una sección que hace falta
    ErrorFichero = 10,           // un fichero de trabajo no se pudo escribir
    ErrorCatalogo = 11,          // la base de datos del catálogo falló durante el cálculo
    ErrorInterno = 12,           // fallo inesperado del programa durante el cálculo
    ErrorFueraDeRango = 13,      // los datos llevan a un número que no cabe (infinito o sin definir)
    ErrorInterrumpido = 100,     // el usuario interrumpió el cálculo
};

// Mensajes (texto fijo; el cálculo añade detrás lo que se indica).
namespace mensaje {
inline constexpr const char* SinRamales = "No se han definido ramales en la red";
inline constexpr const char* MismoVertice =
    "Igual vértices de cabecera y de desagüe en el ramal:";                              // + nº ramal
inline constexpr const char* Bifurcacion = "Existe bifurcación en el vértice: ";         // + vértice
inline constexpr const char* DosVerticesFinales = "Existen dos o mas vértices finales:"; // + v + " y" + v
inline constexpr const char* CircuitoCerrado =
    "Existe un circuito cerrado en la red que pasa por el vértice: "; // + vértice
inline constexpr const char* FueraHidrogramas =
    "La red excede el fichero de hidrogramas: más de 4095 ramales aguas arriba del ramal"; // + etiqueta
inline constexpr const char* ExponenteCortas = "El exponente k3c debe ser negativo. Curva decreciente";
inline constexpr const char* ExponenteLargas = "El exponente k3l debe ser negativo. Curva decreciente";
inline constexpr const char* Intensidades =
    "Las intensidades de lluvias de corta son menores que las de larga duración";
inline constexpr const char* ValorNoNumerico =
    "Falta el valor numérico "; // + "del dato ... del ramal" + etiqueta
inline constexpr const char* DatoSinValor = "Falta el valor numérico del dato: "; // + nombre del dato
inline constexpr const char* IntensidadNoReal =
    "La curva de intensidad de lluvia no tiene valor real para la duración (min):";    // + duración
inline constexpr const char* SeccionNoExiste = "No existe en el catálogo la sección "; // + nombre
inline constexpr const char* SeccionNoValida =
    "No tiene geometría válida en el catálogo la sección ";                    // + nombre
inline constexpr const char* Fichero = "No se ha podido escribir el fichero "; // + ruta
// El catálogo: el texto de la base de datos, que ya nombra el fichero y lo que falló.
inline constexpr const char* Interno = "Error interno del cálculo: "; // + descripción
inline constexpr const char* FueraDeRango = "El cálculo da un valor fuera de rango en el ramal"; // + etiqueta
inline constexpr const char* ProcesoInterrumpido = "PROCESO INTERRUMPIDO";
inline constexpr const char* ErrorNumero = "ERROR: nº"; // + TextoNumero(código)
} // namespace mensaje

struct EntradaError {
    std::int16_t codigo;
    const char* paso;
    const char* mensaje;
};

// La tabla completa, en orden de código.
std::span<const EntradaError> TablaErrores();

} // namespace zuv
