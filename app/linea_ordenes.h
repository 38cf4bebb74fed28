// zuv-calculo: análisis de las opciones y ejecución de la orden, separados del main para probarlos.
//
// Para añadir una opción: una entrada en la tabla de opciones de linea_ordenes.cpp, su campo en
// OrdenLinea y, si es una acción, su caso en EjecutaOrden.
#pragma once

#include <functional>
#include <optional>
#include <ostream>
#include <string>
#include <vector>

#include "nucleo/colector/linea_colector.h"
#include "nucleo/proyecto/dialogos.h"
#include "nucleo/proyecto/proyecto.h"
#include "nucleo/resultados/perfil.h"

namespace zuv {

// Códigos de salida (los de sysexits).
constexpr int SalidaCorrecta = 0;
constexpr int SalidaUso = 64;       // orden mal escrita o que no se puede hacer
constexpr int SalidaIlegible = 65;  // el proyecto no se puede leer
constexpr int SalidaNoEscribe = 66; // no se puede escribir
constexpr int SalidaInterna = 70;   // fallo inesperado del programa

enum class Accion {
    Ayuda,       // --ayuda
    Nuevo,       // --nuevo RUTA.ZUV
    GuardarComo, // --guardar-como DESTINO.ZUV RUTA.ZUV
    Calcular,    // [--catalogo BASE] [--separador C] [--no-guardar] [--informe FICHERO|-] [--exporta FICHERO]
                 //   [--explica FICHERO] [--perfil VERTICE --pdf FICHERO [--cota-desague Z]] RUTA.ZUV
    ListadoCatalogo, // --listado-catalogo FICHERO [--catalogo BASE]
    Colector,        // --colector --caudal Q [--seccion NOMBRE] [--tamano D] [--pendiente J] [--manning n]
                     //   [--informe FICHERO|-]
    ExportaRed,      // --exporta-red FICHERO.{gpkg,geojson,csv,dxf} [--etiqueta CAMPO] RUTA.ZUV
    ImportaRed,      // --importa-red FICHERO [--tolerancia T] DESTINO.ZUV
    ExportaSwmm,     // --exporta-swmm FICHERO.inp [--catalogo BASE] RUTA.ZUV
};

struct OrdenLinea {
    Accion accion = Accion::Ayuda;
    std::string dir;      // --dir; vacío: la carpeta del programa
    std::string ruta;     // proyecto que se crea (Nuevo) o que se abre (GuardarComo, Calcular)
    std::string destino;  // GuardarComo; el fichero del listado en ListadoCatalogo
    std::string catalogo; // --catalogo; vacío: Catalogo.mdb en la carpeta del programa
    // Sólo para Calcular.
    std::string separador;   // --separador; vacío: "."
    bool noGuardar = false;  // --no-guardar
    std::string informe;     // --informe: fichero al que se copia el informe, o "-" para la salida
    std::string exporta;     // --exporta: fichero de la exportación ASCII de los resultados
    std::string explica;     // --explica: fichero de la explicación del dimensionado
    std::int16_t perfil = 0; // --perfil: vértice de partida del perfil longitudinal (0: sin perfil)
    std::string pdf;         // --pdf: fichero del perfil
    std::optional<double> cotaDesague; // --cota-desague (m); sin ella, cotas relativas
    OpcionesColector colector;         // --caudal, --seccion, --tamano, --pendiente, --manning, --informe
    bool hayOpcionesColector = false;
    // Intercambio de la red.
    std::string red;       // --exporta-red, --importa-red: el fichero de la red
    std::string swmm;      // --exporta-swmm
    std::string etiqueta;  // --etiqueta: campo de la etiqueta de los ramales en el DXF
    double tolerancia = 0; // --tolerancia: distancia de un extremo de línea a su vértice
    bool hayTolerancia = false;
};

struct AnalisisLinea {
    std::optional<OrdenLinea> orden;
    std::string error; // cuando no hay orden
};

// Analiza los argumentos (sin el nombre del programa).
AnalisisLinea AnalizaLinea(const std::vector<std::string>& argumentos);
std::string TextoUso();

// Carpeta del programa: la del ejecutable.
std::string CarpetaEjecutable();
// DirAplicacion por defecto: la carpeta del programa si se puede escribir en ella; si no, la
// carpeta de datos del usuario ($XDG_DATA_HOME/ZUV o ~/.local/share/ZUV), creada si falta.
// Vacía si no hay ninguna utilizable.
std::string EligeDirAplicacion(const std::string& carpetaPrograma,
                               const std::function<const char*(const char*)>& entorno);

// Escribe el perfil longitudinal del proyecto en un PDF. Necesita Qt Gui.
using EscritorPerfilPdf = std::function<bool(const Proyecto& p, const PerfilLongitudinal& perfil,
                                             const std::string& ruta, std::string& error)>;
// Hace una orden de intercambio de la red (--exporta-red, --importa-red, --exporta-swmm). Necesita
// GDAL.
using OrdenIntercambio = std::function<int(const OrdenLinea& orden, const std::string& carpeta,
                                           Dialogos& dialogos, std::ostream& salida, std::ostream& errores)>;

// Lo que necesita bibliotecas grandes: zuv-calculo no las carga para calcular y pasa las órdenes
// que las usan a ProgramaCompleto, que las tiene.
struct ModulosLinea {
    EscritorPerfilPdf perfilPdf;  // vacío: sin perfil en PDF
    OrdenIntercambio intercambio; // vacío: sin intercambio de la red
    // Quien hace la orden entera cuando falta lo que pide; sólo vuelve si no ha podido, con el
    // código de salida. Vacío: la orden no se puede hacer en esta compilación.
    std::function<int(std::ostream& errores)> delega;
};

// Nombre del programa con el perfil en PDF y el intercambio, junto a zuv-calculo.
constexpr const char* ProgramaCompleto = "zuv-calculo-completo";

// Ejecuta la orden; los mensajes van por dialogos, los errores propios por errores.
int EjecutaOrden(const OrdenLinea& orden, const std::string& carpetaPrograma, Dialogos& dialogos,
                 std::ostream& salida, std::ostream& errores, const ModulosLinea& modulos = {});

// main completo: analiza, ejecuta y devuelve el código de salida.
int PrincipalLinea(int argc, char** argv, std::ostream& salida, std::ostream& errores,
                   const ModulosLinea& modulos = {});

} // namespace zuv
