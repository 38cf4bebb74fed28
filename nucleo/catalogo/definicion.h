// Definición de una sección en el diálogo Datos: la lista de tipos de la variante del catálogo,
// las cajas de parámetros de cada tipo y la orden "Calcular" (lectura de las cajas y de los
// puntos, comprobaciones, empaquetado y vectores de 101 puntos). Sin ventanas: el diálogo pone
// las cajas y los puntos, y los avisos salen por Dialogos.
#pragma once

#include <array>
#include <optional>
#include <string>
#include <vector>

#include "nucleo/catalogo/geometria.h"
#include "nucleo/catalogo/seccion.h"
#include "nucleo/catalogo/tabla_datos.h"
#include "nucleo/proyecto/basedatos.h"
#include "nucleo/proyecto/dialogos.h"

namespace zuv {

constexpr int NumCajasParametros = 4;

struct TipoLista {
    const char* nombre; // "Circular", "Marco", "Por Anchos"
    int tipo;
};

// Tipos que ofrece el diálogo con la variante `reducida` del catálogo (0 en este programa).
std::vector<TipoLista> TiposLista(int reducida);
// Código de tipo de una posición de la lista; 0 fuera de ella.
int TipoDePosicion(int posicion, int reducida);
// Posición de un código de tipo en la lista; 0 si la lista no lo tiene.
int PosicionDeTipo(int tipo, int reducida);

// Etiquetas de las cajas que muestra un tipo (ninguna para la sección por anchos, que usa la
// rejilla de puntos).
std::vector<std::string> EtiquetasParametros(int tipo);

// Nombre del esquema de referencia de un tipo: el código menos 1 con dos cifras y ".bmp".
std::string FicheroEsquema(int tipo);

// Parámetros guardados de una referencia, o nada si el catálogo no tiene ninguno.
std::optional<VectorParametrosSeccion> LeeParametrosGuardados(BaseDatos& db, double ref);
// Valores de las cajas de un tipo a partir de sus parámetros (círculo p[1]; marco p[1..4]).
std::vector<double> CajasDeParametros(int tipo, const VectorParametrosSeccion& p);
// Puntos de una sección por anchos guardados en los parámetros: p[2] puntos (0..20),
// alturas p[3..] y anchos p[23..].
std::vector<PuntoAnchos> PuntosDeParametros(const VectorParametrosSeccion& p);

// Sin punto en la solera, se pone (0, 0) delante; con 20 puntos se pierde el último.
// Devuelve true si lo ha puesto.
bool AnadePuntoSolera(std::vector<PuntoAnchos>& puntos);

// Lo que el diálogo tiene escrito al pulsar "Calcular".
struct DefinicionSeccion {
    int tipo = 0;
    std::string nombre;
    std::array<std::string, NumCajasParametros> cajas; // texto de las cajas visibles
    std::vector<PuntoAnchos> puntos;                   // filas de Datos por alto y ancho (tipo 5)
};

// "Calcular": sin nombre no hace nada; lee las cajas con LeeNumero, completa el punto de la
// solera, comprueba los valores y calcula la sección (a toda precisión, tama = p[1]). Cada
// rechazo y cada aviso se dicen por `dialogos`; si rechaza, no devuelve nada.
std::optional<SeccionCatalogo> CalculaDefinicion(const DefinicionSeccion& d, Dialogos& dialogos);

} // namespace zuv
