// Secciones de prueba calculadas con fórmulas cerradas, y su escritura en un catálogo de prueba.
#pragma once

#include <cmath>
#include <string>

#include "nucleo/catalogo/esquema.h"
#include "nucleo/catalogo/seccion.h"
#include "nucleo/proyecto/basedatos.h"

namespace zuv::pruebas {

inline const double Pi = 4 * std::atan(1.0);

// Redondeo hacia abajo a 5 decimales, como guarda las secciones el editor del catálogo.
inline double CincoDecimales(double x) {
    return std::floor(x * 100000) / 100000;
}

// Rellena yh, Ah, Arh23, bAncho, yqmax y los valores a sección llena a partir de la geometría
// geo(y, area, perimetro, ancho) en 101 calados.
template <class Geometria> void RellenaSeccion(SeccionCatalogo& s, double alto, bool cinco, Geometria geo) {
    s.yMax = alto;
    const double paso = alto / 100;
    double maximo = 0;
    for (int i = 1; i <= PuntosSeccion; ++i) {
        const double y = (i - 1) * paso;
        double A = 0, P = 0, B = 0;
        geo(y, A, P, B);
        const double R = P > 0 ? A / P : 0;
        s.yh[i] = y;
        s.Ah[i] = A;
        s.bAncho[i] = B;
        s.Arh23[i] = std::pow(R, 2.0 / 3.0) * A;
        if (i == PuntosSeccion) {
            s.Ahll = A;
            s.phll = P;
            s.Rhll = R;
        }
    }
    if (cinco) {
        for (int i = 1; i <= PuntosSeccion; ++i) {
            s.yh[i] = CincoDecimales(s.yh[i]);
            s.Ah[i] = CincoDecimales(s.Ah[i]);
            s.Arh23[i] = CincoDecimales(s.Arh23[i]);
            s.bAncho[i] = CincoDecimales(s.bAncho[i]);
        }
        s.yMax = CincoDecimales(s.yMax);
    }
    for (int i = 1; i <= PuntosSeccion; ++i)
        if (s.Arh23[i] > maximo) {
            maximo = s.Arh23[i];
            s.yqmax = s.yh[i];
        }
    s.tama = s.p[1] = alto;
}

// Círculo de diámetro D: segmento circular exacto (ángulo por arco coseno).
inline SeccionCatalogo SeccionCircular(double D, bool cinco = false) {
    SeccionCatalogo s;
    s.tipo = TipoSeccion::SeccionCircular;
    s.Nombre = "C";
    RellenaSeccion(s, D, cinco, [D](double y, double& A, double& P, double& B) {
        if (y >= D) {
            A = Pi * D * D / 4;
            P = Pi * D;
            B = 0;
            return;
        }
        const double t = 2 * std::acos(1 - 2 * y / D);
        A = D * D / 8 * (t - std::sin(t));
        P = D * t / 2;
        B = D * std::sin(t / 2);
    });
    return s;
}

// Rectángulo cerrado de alto h y ancho b (definido por anchos): la tapa se moja a sección llena.
inline SeccionCatalogo SeccionRectangular(double h, double b, bool cinco = false) {
    SeccionCatalogo s;
    s.tipo = TipoSeccion::SeccionPorAnchos;
    s.Nombre = "RECTANGULO";
    RellenaSeccion(s, h, cinco, [h, b](double y, double& A, double& P, double& B) {
        A = b * y;
        P = y > 0 ? b + 2 * y + (y >= h ? b : 0) : 0;
        B = b;
    });
    return s;
}

// Añade la sección al catálogo con su nombre y la referencia dada.
inline void GuardaSeccion(BaseDatos& db, const std::string& nombre, const SeccionCatalogo& s, int ref) {
    Transaccion t(db);
    auto f = db.Prepara("INSERT INTO Secciones (Ref, Tipo, Nombre, \"Tamaño\", \"Calado Máximo\", "
                        "\"Calado Caudal Máximo\", \"Área\", \"Perímetro\", Radio, Editable) "
                        "VALUES (?1, ?2, ?3, ?4, ?5, ?6, ?7, ?8, ?9, 1)");
    f.Enlaza(1, std::int64_t{ref})
        .Enlaza(2, static_cast<std::int64_t>(s.tipo))
        .Enlaza(3, nombre)
        .Enlaza(4, s.tama)
        .Enlaza(5, s.yMax);
    f.Enlaza(6, s.yqmax).Enlaza(7, s.Ahll).Enlaza(8, s.phll).Enlaza(9, s.Rhll);
    f.Ejecuta();
    auto vector = [&](const TablaVector& t, const double* v) {
        auto st = db.Prepara("INSERT INTO " + Cita(t.tabla) + " (Referencia, " + Cita(t.campo) +
                             ") VALUES (?1, ?2)");
        for (int k = 1; k <= t.elementos; ++k) {
            st.Reinicia();
            st.Enlaza(1, std::int64_t{ref}).Enlaza(2, v[k]);
            st.Ejecuta();
        }
    };
    vector(VectorParametros, s.p.data());
    vector(VectorCalados, s.yh.data());
    vector(VectorAreas, s.Ah.data());
    vector(VectorArh23, s.Arh23.data());
    vector(VectorAnchos, s.bAncho.data());
    t.Confirma();
}

} // namespace zuv::pruebas
