// Proyecto: el proyecto en memoria (datos generales, criterios, valores por defecto, red y
// resultados del último cálculo) y las banderas de estado de las que dependen menús y ficheros.
//
// Las matrices de ramales, vértices y resultados se indexan desde 1; el elemento 0 existe y no se usa.
// Los textos fijos se guardan en UTF-8 con exactamente N caracteres (ver TextoFijo).
#pragma once

#include <array>
#include <cstdint>
#include <string>
#include <vector>

#include "nucleo/proyecto/valor.h"

namespace zuv {

// Banderas de 16 bits usadas como booleanos.
constexpr std::int16_t Verdadero = -1;
constexpr std::int16_t Falso = 0;
inline std::int16_t Bandera(bool b) {
    return b ? Verdadero : Falso;
}

constexpr std::size_t LongitudTextoCabecera = 63;
constexpr std::size_t LongitudNombreSeccion = 50;
constexpr int NumCriterios = 12;

// Versión del programa que se escribe en la cabecera.
constexpr int VersionMayor = ZUV_VERSION_MAYOR;
constexpr int VersionMenor = ZUV_VERSION_MENOR;
constexpr int VersionRevision = ZUV_REVISION;

struct Proyecto {
    // Cabecera e identificación (textos de 63).
    std::string Cabecera;
    std::string Titulo;
    std::string Localizacion;
    std::string Autor;
    std::string Referencia;

    // Coeficientes de punta y lluvia.
    float CoefPuntaDomesticas = 0;
    float CoefPuntaIndustriales = 0;
    float FactorRetornoCortas = 0;
    float K1Cortas = 0, K2Cortas = 0, K3Cortas = 0;
    float FactorRetornoLargas = 0;
    float K1Largas = 0, K2Largas = 0, K3Largas = 0;
    float DuracionMinima = 0; // min
    float DuracionMaxima = 0; // min
    float FactorProgresion = 0;
    float ExponenteSuperficie = 0;
    float SuperficieMinima = 0; // ha

    // Criterios (en el orden del fichero) y su aplicabilidad.
    float TamanoMinimo = 0;             // m
    float PendienteMinima = 0;          // %
    float PendienteMaxima = 0;          // %
    float VelocidadMaximaMenor1 = 0;    // m/s
    float VelocidadMaximaMayor1 = 0;    // m/s
    float VelocidadMinimaPluviales = 0; // m/s
    float VelocidadMinimaNegras = 0;    // m/s
    float VelocidadMinimaLlena = 0;     // m/s
    float VelocidadMinimaLlena10 = 0;   // m/s
    float VelocidadMinimaLlena100 = 0;  // m/s
    float LlenadoMaximoPluviales = 0;   // %
    float LlenadoMaximoNegras = 0;      // %
    std::array<std::int16_t, NumCriterios> Aplica{};
    std::int16_t NumCriteriosAplicables = 0; // no se guarda

    // Valores por defecto.
    std::string SeccionDefecto; // texto de 50
    float ManningDefecto = 0;
    float CLCDefecto = 0;
    float CLLDefecto = 0;
    float TiempoDefecto = 0;       // min
    float PendienteDefecto = 0;    // %
    float TamanoDefecto = 0;       // m
    Valor DuracionMinimaDefecto;   // min
    Valor DuracionMaximaDefecto;   // min
    Valor SuperficieMinimaDefecto; // ha
    Valor ExponenteDefecto;

    // Red: ramales 1..NumRamales en matrices paralelas.
    std::int16_t NumRamales = 0;
    std::vector<std::int16_t> Desde, Hasta;
    std::vector<Valor> Longitud;     // m
    std::vector<std::string> Nombre; // texto de 50
    std::vector<Valor> Tamano;       // m; 0 = lo elige el cálculo
    std::vector<Valor> Pendiente;    // %; 0 = la elige el cálculo
    std::vector<Valor> Manning;
    std::vector<Valor> Superficie; // ha
    std::vector<Valor> CLC, CLL;
    std::vector<Valor> Tiempo;  // min
    std::vector<Valor> CaudalD; // m3/s
    std::vector<Valor> CaudalI; // m3/s

    // Vértices 1..NumNodos.
    Valor NumNodos; // entero de 16 o de 32 bits
    std::vector<std::int16_t> NumeroNodo;
    std::vector<double> XNodo, YNodo;

    // Resultados del último cálculo (matrices de ramales 1..NumRamales).
    std::vector<std::int16_t> OrdenCalculo, DimensionarTamano, DimensionarPendiente, PuntosHidrograma;
    std::int16_t MaxPuntosHidrograma = 0;
    std::int16_t NumDuraciones = 0;
    std::vector<Valor> Duraciones; // 1..NumDuraciones, min
    std::vector<Valor> LongitudRecorrido, SuperficieAcumulada, CoefDesigualReparto, Capacidad,
        VelocidadCapacidad, Caudal, Velocidad, VelocidadQll10, VelocidadQll100, CaudalDomesticas,
        CaudalIndustriales, CaudalNegrasMedio, CaudalNegras, VelocidadNegras, LlenadoNegras, CaudalMaxima,
        VelocidadMaxima, Llenado, CaudalPluvialMaximo, DuracionLluvia, TiempoPico;

    // Banderas de estado (-1 verdadero, 0 falso).
    std::int16_t wSave = Falso, hKal = Falso, hKalTot = Falso, wKalOK = Falso;
    std::int16_t camGen = Falso, camRed = Falso, camCri = Falso, camDfto = Falso, camDatProy = Falso;
    std::int16_t acpGen = Falso, acpRed = Falso, acpCri = Falso, acpDfto = Falso;

    // Valores junto al proyecto: carpetas y ficheros de trabajo, variante y edición.
    std::string DirAplicacion; // termina siempre en "/"
    std::string DirProyectos;
    std::string RutaCatalogo;
    std::string FicheroMensajes, FicheroResultados, FicheroHidrogramas;
    std::int16_t Reducida = 0;
    std::string Edicion = "MOLK   ";

    // Los criterios como matriz, en el orden k = 0..11 de Aplica.
    std::array<float*, NumCriterios> Criterios();
    std::array<const float*, NumCriterios> Criterios() const;

    // Da tamaño a las matrices de ramales (los nuevos ramales quedan vacíos) y de vértices.
    void DimensionaRamales(std::int16_t n);
    void DimensionaNodos(std::size_t m);
};

// Número de vértices que guarda NumNodos (de 16 o de 32 bits).
std::int32_t CuentaNodos(const Proyecto& p);
// Número de ramales que se recorren: NumRamales, o 0 si un fichero dañado lo deja negativo.
std::size_t CuentaRamales(const Proyecto& p);

// Fija DirAplicacion (añade la barra final) y las rutas que dependen de ella.
void FijaDirAplicacion(Proyecto& p, const std::string& carpeta);
// Una copia de trabajo de DirAplicacion y la extensión de su hermano junto al proyecto.
struct FicheroTrabajo {
    const char* nombre;    // en DirAplicacion
    const char* extension; // del hermano, con el punto
};
inline constexpr FicheroTrabajo TrabajoMensajes{"TMP.MEN", ".MEN"};
inline constexpr FicheroTrabajo TrabajoResultados{"TMP.TXT", ".TXT"};
inline constexpr FicheroTrabajo TrabajoHidrogramas{"TMP.HID", ".HID"};
inline constexpr std::array<FicheroTrabajo, 3> FicherosTrabajo{TrabajoMensajes, TrabajoResultados,
                                                               TrabajoHidrogramas};

// FicheroMensajes, FicheroResultados y FicheroHidrogramas a partir de DirAplicacion.
void FijaFicherosTrabajo(Proyecto& p);
// Borra las tres copias de trabajo de DirAplicacion.
void BorraFicherosTrabajo(const Proyecto& p);

// Valores usuales de un proyecto nuevo, sin ramales ni vértices.
void NuevoProyectoUsual(Proyecto& p);
bool HayCambiosVentanas(const Proyecto& p);
void CuentaCriteriosAplicables(Proyecto& p);

} // namespace zuv
