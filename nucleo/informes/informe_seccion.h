// Informe de una sección en régimen uniforme ("Dimen.txt"): identificación, datos, resultados para el
// caudal, a sección llena y para el caudal máximo, velocidades características y tabla de 21 calados.
#pragma once

#include <string>
#include <vector>

#include "nucleo/proyecto/basedatos.h"

namespace zuv {

// Fichero del informe en la carpeta del programa.
std::string RutaInformeSeccion(const std::string& dirAplicacion);

// Datos del informe: tamaño D (m; 0 o menos, el del catálogo), pendiente J (%), n de Manning,
// caudal (m3/s) con su llenado (%) y su velocidad (m/s), que vienen del cálculo del colector.
struct DatosInformeSeccion {
    std::string nombre;
    double tamano = 0;
    double pendiente = 0;
    double manning = 0;
    double caudal = 0;
    double llenado = 0;
    double velocidad = 0;
};

// Líneas del informe (UTF-8, sin fin de línea); lo demás se recalcula desde el catálogo.
std::vector<std::string> LineasInformeSeccion(BaseDatos& catalogo, const DatosInformeSeccion& datos);

// Texto del fichero: las líneas en Windows-1252, cada una terminada en CR LF.
std::string TextoFicheroInforme(const std::vector<std::string>& lineas);

// Escribe el informe en `ruta` sustituyendo el anterior; false, con la causa en error, si no puede.
bool InformeSeccion(BaseDatos& catalogo, const std::string& ruta, const DatosInformeSeccion& datos,
                    std::string& error);

} // namespace zuv
