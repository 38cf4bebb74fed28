// Lector propio de ficheros de entrada de SWMM 5, escrito con el formato del manual de SWMM y sin
// nada del programa: secciones [NOMBRE] con sus líneas de datos partidas en palabras (sin los
// comentarios ";"), y los números y fechas del formato.
#pragma once

#include <gtest/gtest.h>

#include <cstdio>
#include <map>
#include <sstream>
#include <string>
#include <vector>

namespace zuv::pruebas {

using Inp = std::map<std::string, std::vector<std::vector<std::string>>>;

// conCrLf: cada línea ha de acabar en CR LF (como las escribe el programa).
inline Inp LeeInp(const std::string& texto, bool conCrLf = true) {
    Inp inp;
    std::string seccion;
    std::istringstream lineas(texto);
    for (std::string l; std::getline(lineas, l);) {
        if (conCrLf) {
            EXPECT_TRUE(!l.empty() && l.back() == '\r') << "línea sin CR LF: " << l;
        }
        if (!l.empty() && l.back() == '\r') l.pop_back();
        if (const auto c = l.find(';'); c != std::string::npos) l.resize(c);
        std::istringstream palabras(l);
        std::vector<std::string> p;
        for (std::string w; palabras >> w;)
            p.push_back(w);
        if (p.empty()) continue;
        if (p[0].front() == '[') {
            seccion = p[0].substr(1, p[0].size() - 2);
            EXPECT_EQ(inp.count(seccion), 0u) << "sección repetida " << seccion;
            inp[seccion];
            continue;
        }
        EXPECT_FALSE(seccion.empty()) << "datos fuera de una sección: " << l;
        inp[seccion].push_back(p);
    }
    return inp;
}

inline double NumeroInp(const std::string& t) {
    std::size_t fin = 0;
    const double v = std::stod(t, &fin);
    EXPECT_EQ(fin, t.size()) << t;
    return v;
}

// Minutos desde el 1 de enero de 2000 de una fecha mm/dd/aaaa y una hora hh:mm:ss de SWMM.
inline double MinutosInp(const std::string& fecha, const std::string& hora) {
    int mes = 0, dia = 0, anio = 0, h = 0, m = 0, s = 0;
    EXPECT_EQ(std::sscanf(fecha.c_str(), "%d/%d/%d", &mes, &dia, &anio), 3) << fecha;
    EXPECT_EQ(std::sscanf(hora.c_str(), "%d:%d:%d", &h, &m, &s), 3) << hora;
    EXPECT_EQ(anio, 2000);
    if (mes < 1 || mes > 12) return -1;
    static const int antes[] = {0, 31, 60, 91, 121, 152, 182, 213, 244, 274, 305, 335};
    return ((antes[mes - 1] + dia - 1) * 24.0 + h) * 60.0 + m + s / 60.0;
}

} // namespace zuv::pruebas
