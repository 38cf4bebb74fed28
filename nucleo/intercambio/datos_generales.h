// Capa "proyecto" del intercambio: los datos generales, los criterios y los valores por defecto,
// una fila por campo del proyecto (su nombre en el modelo y su valor como texto exacto), para que
// una red exportada vuelva entera al importarla.
#pragma once

#include <string>
#include <vector>

#include "nucleo/proyecto/proyecto.h"

namespace zuv {

struct FilaGeneral {
    std::string campo, valor;
};

// Campos de la capa.
constexpr const char* CampoNombreGeneral = "Campo";
constexpr const char* CampoValorGeneral = "Valor";

// Las filas, en el orden del fichero de proyecto. Los textos fijos van sin los blancos del final,
// los reales de 32 bits con su texto más corto, Aplica como doce enteros separados por blancos y los
// Valor con su tipo delante: "E=10", "D=-0.2", "T2500" (como en la columna "Tipos"), "V", "N".
std::vector<FilaGeneral> FilasDatosGenerales(const Proyecto& p);

// Pone en p el valor de una fila; devuelve el motivo si no se puede (campo desconocido, número
// mal escrito) y entonces p no cambia.
std::string AplicaFilaGeneral(Proyecto& p, const std::string& campo, const std::string& valor);

} // namespace zuv
