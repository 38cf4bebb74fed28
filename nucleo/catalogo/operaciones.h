// Operaciones del catálogo que usan el explorador de secciones y el editor: siguiente referencia,
// guardar una sección nueva o sobre la que se edita, borrar por nombre y las filas del explorador.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "nucleo/catalogo/geometria.h"
#include "nucleo/catalogo/seccion.h"
#include "nucleo/proyecto/basedatos.h"
#include "nucleo/proyecto/dialogos.h"

namespace zuv {

constexpr std::size_t LargoNombreSeccion = 50; // caracteres

// Una fila de TiposSecciones, con las columnas del explorador en su orden.
struct FilaCatalogo {
    std::int64_t Ref = 0;
    std::int16_t Tipo = 0;
    std::string Nombre;
    std::string Descripcion;
    double Tamano = 0;             // m
    double CaladoMaximo = 0;       // m
    double CaladoCaudalMaximo = 0; // m
    double Area = 0;               // m2
    double Perimetro = 0;          // m
    double Radio = 0;              // m
    bool Editable = false;
};

// Nombre tal como se guarda y se compara: sin blancos alrededor, en mayúsculas (también las letras
// acentuadas) y con 50 caracteres como mucho.
std::string NombreGuardado(std::string_view nombre);

// Sección calculada por su geometría (tama = p[1]), con los valores a toda precisión.
SeccionCatalogo SeccionCalculada(std::string_view nombre, int tipo, const VectorParametrosSeccion& p);

// Los valores tal como pasan por las casillas del editor: cada campo numérico y cada elemento de
// los cuatro vectores de 101 puntos redondeados hacia abajo a 5 decimales; los parámetros no.
void RedondeaComoEditor(SeccionCatalogo& s);

// La mayor referencia + 1, o 1 con el catálogo vacío.
std::int32_t SiguienteReferencia(BaseDatos& db);

// Guarda s como sección nueva (tipo, nombre, los seis valores, los 43 parámetros y los cuatro
// vectores tal como llegan; Editable sí) y devuelve su referencia. Si el nombre ya existe, o si
// falla la base de datos, lo dice por `dialogos`, no escribe nada y devuelve 0.
std::int32_t NuevaSeccion(BaseDatos& db, const SeccionCatalogo& s, Dialogos& dialogos);

// Escribe s sobre la sección de referencia `ref`, fila a fila en su orden. Rechaza, con su mensaje,
// el nombre de otra sección y la referencia que no existe. Devuelve true si ha guardado.
bool ReescribeSeccion(BaseDatos& db, std::int32_t ref, const SeccionCatalogo& s, Dialogos& dialogos);

// Borra las secciones de ese nombre con todas sus filas de vectores. Devuelve cuántas ha borrado;
// un fallo de la base de datos se dice por `dialogos` y no borra nada.
int BorraSeccion(BaseDatos& db, const std::string& nombre, Dialogos& dialogos);

// Filas que muestra el explorador: tipos 1, 3 y 5 por nombre.
std::vector<FilaCatalogo> FilasExplorador(BaseDatos& db);
// Todas las filas de TiposSecciones en el orden de la vista (las del listado).
std::vector<FilaCatalogo> FilasCatalogo(BaseDatos& db);

// Escritura sin transacción propia, para quien ya tiene una abierta (las secciones incluidas).
void InsertaSeccionCatalogo(BaseDatos& db, std::int32_t ref, const SeccionCatalogo& s);

} // namespace zuv
