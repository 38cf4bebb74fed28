// Ayudas de las pruebas del intercambio: el proyecto de ejemplo de la compilación, redes al azar
// con todos los tipos de Valor y la comparación de dos proyectos en lo que guarda una red.
#pragma once

#include <gtest/gtest.h>

#include <cstdio>
#include <random>
#include <string>
#include <vector>

#include "nucleo/base/texto.h"
#include "nucleo/calculo/calculo.h"
#include "nucleo/proyecto/archivo.h"
#include "nucleo/proyecto/ficheros.h"
#include "tests/comun/compara_proyecto.h"
#include "tests/comun/dialogos_guion.h"
#include "tests/comun/orden_sistema.h"
#include "tests/comun/red_azar.h"
#include "tests/nucleo/calculo/ayuda_calculo.h"

namespace zuv::pruebas {

// Calcula la red como la orden "Cálculo", sin ventana de avisos, con el catálogo ya abierto.
inline ResultadoCalculo CalculaComoElPrograma(Proyecto& p, BaseDatos& catalogo) {
    AvisadorAnota avisador;
    Ejecucion e(p, catalogo, avisador, EscribeInformeRed);
    return EjecutaCalculo(e);
}

// Proyectos/Ejemplo.zuv de la carpeta del programa, calculado por la compilación.
inline Proyecto ProyectoEjemplo() {
    std::string bytes, error;
    EXPECT_TRUE(LeeFicheroEntero(ZUV_PROYECTO_EJEMPLO, bytes, error)) << error;
    Proyecto p;
    NuevoProyectoUsual(p);
    DialogosGuion d;
    EXPECT_EQ(LeeContenidoProyecto(p, bytes, d).fallo, FalloLectura::Ninguno);
    return p;
}

// Lo que guarda una red: los datos de la cabecera en adelante (la cabecera y las banderas de
// resultados no son de la red: el proyecto importado está sin calcular).
inline std::vector<std::string> DiferenciasRed(Proyecto a, Proyecto b) {
    for (Proyecto* p : {&a, &b}) {
        p->Cabecera.clear();
        p->hKal = p->hKalTot = p->wKalOK = Falso;
    }
    return DiferenciasProyecto(a, b, false);
}

// Árbol al azar con todos los tipos de Valor en los datos (vacío, nulo, enteros de 16 y 32 bits,
// reales de 32 y 64 bits, textos con blancos y "%"), reales de 64 bits que necesitan 17 cifras y
// coordenadas con muchas cifras.
inline Proyecto RedConTodosLosTipos(std::int16_t n, std::uint32_t semilla) {
    Proyecto p = pruebas::ArbolDeMedida(n, semilla);
    std::mt19937 azar(semilla);
    std::uniform_int_distribution<int> tipo(0, 9);
    std::uniform_real_distribution<double> u(0.0, 1.0);
    for (std::size_t i = 1; i <= static_cast<std::size_t>(n); ++i) {
        for (auto* m : {&p.Longitud, &p.Tamano, &p.Pendiente, &p.Manning, &p.Superficie, &p.CLC, &p.CLL,
                        &p.Tiempo, &p.CaudalD, &p.CaudalI}) {
            Valor& v = (*m)[i];
            switch (tipo(azar)) {
            case 0:
                v = Valor::Nulo();
                break;
            case 1:
                v = Valor();
                break;
            case 2:
                v = Valor(static_cast<std::int16_t>(u(azar) * 2000 - 1000));
                break;
            case 3:
                v = Valor(static_cast<std::int32_t>(u(azar) * 4e6 - 2e6));
                break;
            case 4:
                v = Valor(static_cast<float>(u(azar) * 10));
                break;
            case 5:
                v = Valor(0.1 + 0.2 * static_cast<double>(i % 7));
                break; // 0.30000000000000004 ...
            case 6:
                v = Valor(u(azar));
                break;
            case 7:
                v = Valor(i % 2 ? std::string("2,5 m%") : std::string());
                break;
            default:
                break; // el real de 64 bits del generador
            }
        }
        if (i % 5 == 0) p.Nombre[i] = TextoFijo("MARCO 2X1", LongitudNombreSeccion);
        if (i % 11 == 0) p.Nombre[i] = TextoFijo("", LongitudNombreSeccion);
    }
    for (std::size_t j = 1; j < p.NumeroNodo.size(); ++j) {
        if (j % 3 == 0) p.XNodo[j] = 300.0 + 0.1 * 3; // 300.3 con ruido en la última cifra
        if (j % 4 == 0) p.YNodo[j] = 1.0 / 3.0 + static_cast<double>(j);
    }
    p.Titulo = TextoFijo("Red «al azar» · Peñíscola", LongitudTextoCabecera);
    p.ExponenteDefecto = Valor("-0,2");
    p.SuperficieMinimaDefecto = Valor(12.5f);
    p.DuracionMaximaDefecto = Valor(std::int32_t{100000});
    p.DuracionMinimaDefecto = Valor();
    p.Aplica = {1, 0, 1, 1, 0, 1, 1, 1, 0, 0, 1, 0};
    return p;
}

inline std::string Comillas(const std::string& t) {
    return "'" + t + "'";
}

} // namespace zuv::pruebas
