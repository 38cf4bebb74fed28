// Fichero de proyecto .ZUV: cabecera, lector y escritor (inversos exactos), bloque de estado,
// sección de resultados y ficheros hermanos .MEN, .TXT, .HID.
#pragma once

#include <string>
#include <string_view>

#include "nucleo/proyecto/binario.h"
#include "nucleo/proyecto/dialogos.h"
#include "nucleo/proyecto/proyecto.h"

namespace zuv {

// Cabecera de 63 caracteres con la versión del programa, Reducida y Edicion.
void ComponeCabecera(Proyecto& p);
// Analiza p.Cabecera y avisa de incompatibilidades ("COMPATIBILIDAD:").
void LeeCabecera(const Proyecto& p, Dialogos& dialogos);

// true cuando el proyecto queda cargado y se puede trabajar con él; fija las banderas y
// muestra sus propios mensajes.
bool AbrirProyecto(Proyecto& p, const std::string& ruta, Dialogos& dialogos);
// true cuando el fichero se ha escrito. No toca el título de la ventana: lo hace quien llama.
bool GuardarProyecto(Proyecto& p, const std::string& ruta, Dialogos& dialogos);

// Bloque de estado (hKal, hKalTot, wKalOK) y sección de resultados, en la posición actual.
void GuardaEstado(const Proyecto& p, EscritorBinario& e);
void LeeEstado(Proyecto& p, LectorBinario& l);
void GuardaResultados(const Proyecto& p, EscritorBinario& e);
void LeeResultados(Proyecto& p, LectorBinario& l);

// Bytes del fichero tal como los escribe GuardarProyecto con el estado actual de p: de Cabecera
// (tal cual está) al bloque de estado, y los resultados si wKalOK. Lanza ErrorEscritura.
std::string ContenidoFicheroProyecto(const Proyecto& p);

// Lectura de los bytes de un fichero, sin ficheros hermanos ni tablas de trabajo.
enum class FalloLectura {
    Ninguno,
    NoEsProyecto, // sin la marca "ZUV": p no cambia
    Datos,        // antes de los vértices: p no cambia
    Resultados,   // de los vértices en adelante: los datos quedan cargados
};
struct LecturaProyecto {
    FalloLectura fallo = FalloLectura::Ninguno;
    std::string detalle; // descripción del fallo
};
LecturaProyecto LeeContenidoProyecto(Proyecto& p, std::string_view bytes, Dialogos& dialogos);

} // namespace zuv
