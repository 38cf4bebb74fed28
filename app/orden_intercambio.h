// Órdenes de "&Archivo" para el intercambio de la red: "Importar red...", "Exportar red..." y
// "Exportar a SWMM...". Hablan con el usuario sólo por Dialogos.
#pragma once

namespace zuv {

class Principal;

// Sin proyecto abierto: elige la red, la tolerancia y el proyecto que se escribe, y lo abre.
void ImportarRed(Principal& w);
// Con un proyecto abierto: su red en GeoPackage, GeoJSON, CSV o DXF (con la etiqueta elegida).
void ExportarRed(Principal& w);
// Con un proyecto calculado: su fichero de entrada de SWMM 5.
void ExportarSwmm(Principal& w);

} // namespace zuv
