// Comparación campo a campo de dos proyectos (lo que guarda el fichero, con el tipo de cada Valor
// y los bits de cada real), para las pruebas de ida y vuelta.
#pragma once

#include <bit>
#include <sstream>
#include <string>
#include <vector>

#include "nucleo/proyecto/proyecto.h"
#include "nucleo/proyecto/resultados.h"

namespace zuv::pruebas {

namespace detalle {

// Compares two projects and gathers a readable line for every difference instead of stopping at
// the first. DiferenciasProyecto passes each pair of members to a Comparador, where the Iguales
// overloads decide whether they match and the Muestra overloads write both values into the
// message. Array lengths are taken from project a, while the counts themselves are compared as
// ordinary fields, so a different count is reported too.
inline std::string Muestra(const Valor& v) {
    std::ostringstream s;
    s << "tipo " << static_cast<int>(v.Tipo());
    if (v.EsTexto())
        s << " \"" << v.Texto() << "\"";
    else if (v.EsNumerico())
        s << " " << v.Numero();
    return s.str();
}
inline std::string Muestra(const std::string& t) {
    return "\"" + t + "\"";
}
// The unary plus promotes narrow integers, so a char-sized value prints as a number and not as a
// character. T must therefore be arithmetic.
template <typename T> std::string Muestra(const T& v) {
    std::ostringstream s;
    s << +v;
    return s.str();
}

// Comparing bits is stricter than ==: 0.0 and -0.0 count as different, and a NaN equals another
// with the same bits.
inline bool Iguales(float a, float b) {
    return std::bit_cast<std::uint32_t>(a) == std::bit_cast<std::uint32_t>(b);
}
inline bool Iguales(double a, double b) {
    return std::bit_cast<std::uint64_t>(a) == std::bit_cast<std::uint64_t>(b);
}
// Takes the remaining types, such as integers, strings and Valor, through their own ==. Reals do
// not get here, because the non-template overloads win for float and double.
template <typename T> bool Iguales(const T& a, const T& b) {
    return a == b;
}

class Comparador {
  public:
    std::vector<std::string> diferencias;

    template <typename T> void Campo(const char* nombre, const T& a, const T& b) {
        if (!Iguales(a, b))
            diferencias.push_back(std::string(nombre) + ": " + Muestra(a) + " / " + Muestra(b));
    }
    // Matriz indexada desde 1 hasta n (el elemento 0 no se guarda).
    template <typename T>
    void Matriz(const char* nombre, const std::vector<T>& a, const std::vector<T>& b, std::size_t n) {
        // Indices run from 1 to n, so n + 1 elements are needed: two branches require a size of 3.
        // A shorter vector is reported once and the loop skipped, since it would read past the
        // end. With n = 0 the sizes do not matter.
        if (n > 0 && (a.size() < n + 1 || b.size() < n + 1)) {
            diferencias.push_back(std::string(nombre) + ": tamaños " + std::to_string(a.size()) + " / " +
                                  std::to_string(b.size()) + " para " + std::to_string(n));
            return;
        }
        for (std::size_t i = 1; i <= n; ++i)
            if (!Iguales(a[i], b[i]))
                diferencias.push_back(std::string(nombre) + "(" + std::to_string(i) + "): " + Muestra(a[i]) +
                                      " / " + Muestra(b[i]));
    }
};

} // namespace detalle

// Diferencias entre lo guardado de a y de b; vacía si son iguales. Con resultados, también las
// matrices de resultados (para ficheros guardados con wKalOK).
inline std::vector<std::string> DiferenciasProyecto(const Proyecto& a, const Proyecto& b, bool resultados) {
    detalle::Comparador c;
// #f turns the member name into the text that labels the difference, so name and values cannot
// drift apart.
#define ZUV_CAMPO(f) c.Campo(#f, a.f, b.f)
    ZUV_CAMPO(Cabecera);
    ZUV_CAMPO(Titulo);
    ZUV_CAMPO(Localizacion);
    ZUV_CAMPO(Autor);
    ZUV_CAMPO(Referencia);
    ZUV_CAMPO(CoefPuntaDomesticas);
    ZUV_CAMPO(CoefPuntaIndustriales);
    ZUV_CAMPO(FactorRetornoCortas);
    ZUV_CAMPO(K1Cortas);
    ZUV_CAMPO(K2Cortas);
    ZUV_CAMPO(K3Cortas);
    ZUV_CAMPO(FactorRetornoLargas);
    ZUV_CAMPO(K1Largas);
    ZUV_CAMPO(K2Largas);
    ZUV_CAMPO(K3Largas);
    ZUV_CAMPO(DuracionMinima);
    ZUV_CAMPO(DuracionMaxima);
    ZUV_CAMPO(FactorProgresion);
    ZUV_CAMPO(ExponenteSuperficie);
    ZUV_CAMPO(SuperficieMinima);
    const auto ca = a.Criterios();
    // Criterios gives pointers to the values, paired here by position. The temporary label lives
    // until Campo returns, and Campo copies it.
    const auto cb = b.Criterios();
    for (int k = 0; k < NumCriterios; ++k) {
        c.Campo(("Criterio " + std::to_string(k)).c_str(), *ca[k], *cb[k]);
        c.Campo(("Aplica " + std::to_string(k)).c_str(), a.Aplica[k], b.Aplica[k]);
    }
    ZUV_CAMPO(SeccionDefecto);
    ZUV_CAMPO(ManningDefecto);
    ZUV_CAMPO(CLCDefecto);
    ZUV_CAMPO(CLLDefecto);
    ZUV_CAMPO(TiempoDefecto);
    ZUV_CAMPO(PendienteDefecto);
    ZUV_CAMPO(TamanoDefecto);
    ZUV_CAMPO(DuracionMinimaDefecto);
    ZUV_CAMPO(DuracionMaximaDefecto);
    ZUV_CAMPO(SuperficieMinimaDefecto);
    ZUV_CAMPO(ExponenteDefecto);
    ZUV_CAMPO(NumRamales);
    // A negative count becomes 0; converted directly to size_t, -1 would turn into a huge length.
    const std::size_t n = a.NumRamales < 0 ? 0 : static_cast<std::size_t>(a.NumRamales);
#define ZUV_MATRIZ(f, cuenta) c.Matriz(#f, a.f, b.f, cuenta)
    ZUV_MATRIZ(Desde, n);
    ZUV_MATRIZ(Hasta, n);
    ZUV_MATRIZ(Longitud, n);
    ZUV_MATRIZ(Nombre, n);
    ZUV_MATRIZ(Tamano, n);
    ZUV_MATRIZ(Pendiente, n);
    ZUV_MATRIZ(Manning, n);
    ZUV_MATRIZ(Superficie, n);
    ZUV_MATRIZ(CLC, n);
    ZUV_MATRIZ(CLL, n);
    ZUV_MATRIZ(Tiempo, n);
    ZUV_MATRIZ(CaudalD, n);
    ZUV_MATRIZ(CaudalI, n);
    ZUV_CAMPO(NumNodos);
    // NumNodos is a Valor and not a plain integer, so the length of the vertex arrays comes from
    // CuentaNodos.
    const std::size_t m = static_cast<std::size_t>(CuentaNodos(a));
    ZUV_MATRIZ(NumeroNodo, m);
    ZUV_MATRIZ(XNodo, m);
    ZUV_MATRIZ(YNodo, m);
    ZUV_CAMPO(hKal);
    ZUV_CAMPO(hKalTot);
    ZUV_CAMPO(wKalOK);
    if (resultados) {
        ZUV_CAMPO(MaxPuntosHidrograma);
        ZUV_CAMPO(NumDuraciones);
        ZUV_MATRIZ(OrdenCalculo, n);
        ZUV_MATRIZ(DimensionarTamano, n);
        ZUV_MATRIZ(DimensionarPendiente, n);
        ZUV_MATRIZ(PuntosHidrograma, n);
        const auto ma = MatricesResultados(a);
        // Both lists come from the same function, so equal positions hold the same matrix. A label
        // such as "Resultado 3(2)" means the fourth matrix, as k starts at 0, at branch 2.
        const auto mb = MatricesResultados(b);
        for (std::size_t k = 0; k < ma.size(); ++k)
            c.Matriz(("Resultado " + std::to_string(k)).c_str(), *ma[k], *mb[k], n);
        // Durations have a count of their own, independent of the number of branches.
        const std::size_t d = a.NumDuraciones < 0 ? 0 : static_cast<std::size_t>(a.NumDuraciones);
        ZUV_MATRIZ(Duraciones, d);
    }
#undef ZUV_CAMPO
#undef ZUV_MATRIZ
    return c.diferencias;
}

} // namespace zuv::pruebas
