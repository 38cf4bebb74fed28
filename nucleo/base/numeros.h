// Números que escribe el usuario y redondeos comunes.
#pragma once

#include <cmath>
#include <optional>
#include <string>
#include <string_view>

namespace zuv {

// Separador decimal de la configuración regional ("," o "."); se fija una vez al arrancar.
extern std::string SeparadorDecimal;

// Número que ha tecleado el usuario: la parte inicial más larga que forma un número
// (signo, cifras, un separador decimal como mucho, exponente E con signo y cifras); los blancos
// se saltan; un texto que no empieza por un número da 0.
double LeeNumero(std::string_view texto);

// Número de una celda o caja que ha de ser un número entero y nada más: blancos a los lados,
// signo, cifras, un separador decimal ("." o "," o SeparadorDecimal) y exponente E. Nada si el
// texto tiene cualquier otra cosa o el número no es finito. Un texto en blanco tampoco es número.
std::optional<double> LeeNumeroCompleto(std::string_view texto);

// Real en que se guarda el número tecleado en una caja: de 32 o de 64 bits, el de la caja por factor
// (60 en las cajas de horas que se guardan en minutos).
struct RealDeCaja {
    bool doble = false;
    double factor = 1.0;
};
// Si el número del principio del texto (el de LeeNumero), por el factor, cabe en ese real. Uno que ni
// siquiera cabe en 64 bits, y que LeeNumero lee como 0, no cabe; uno diminuto, que se queda en 0, sí.
bool CabeEnReal(std::string_view texto, const RealDeCaja& real);
// Mayor valor absoluto que admite la caja.
double MayorDeCaja(const RealDeCaja& real);

// floor(valor · 10^decimales) / 10^decimales: se corta hacia menos infinito.
double Redondea(double valor, int decimales);

// Entero más cercano, los medios al par (conversión de reales a índices y cuentas).
double EnteroCercano(double valor);

// Pi = Atn(1) · 4, la constante de todo el programa.
inline const double Pi = std::atan(1.0) * 4.0;

} // namespace zuv
