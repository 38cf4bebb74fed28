// Catálogo de prueba para el colector: en una carpeta temporal, con un circular "C" de 1 m calculado
// con las fórmulas del círculo, un ovoide "O", un marco, una galería y una sección por anchos.
#pragma once

#include <cmath>
#include <memory>
#include <string>
#include <vector>

#include "nucleo/catalogo/catalogo.h"
#include "nucleo/catalogo/esquema.h"
#include "tests/comun/carpeta_temporal.h"

namespace zuv::pruebas {

// Builds a small section catalogue with geometry computed here. Circulo and Perfil tabulate depth,
// area, A·R^(2/3) and width at steps of a hundredth of the height, using indices from 1 and
// leaving element 0 unused. InsertaSeccion stores one such table as a Secciones row plus its
// vectors. CatalogoPrueba ties it together: it opens a catalogue in its own temporary folder,
// empties it and inserts five sections, after which Abre gives each caller its own connection.
struct GeometriaPrueba {
    std::array<double, PuntosSeccion + 1> yh{}, Ah{}, Arh23{}, bAncho{};
    double perimetroLleno = 0;
};

// Círculo de diámetro d: ángulo mojado θ = 2·acos(1 − 2y/d).
inline GeometriaPrueba Circulo(double d) {
    GeometriaPrueba g;
    for (int i = 1; i <= PuntosSeccion; ++i) {
        const double y = (i - 1) * d / 100;
        // The clamp keeps acos inside its domain when rounding pushes the argument past ±1, which
        // would give NaN. For d = 1 and i = 51, y is 0.5, t is π and A is π/8, half the circle.
        const double t = 2 * std::acos(std::max(-1.0, std::min(1.0, 1 - 2 * y / d)));
        const double A = d * d / 8 * (t - std::sin(t));
        const double P = d * t / 2;
        g.yh[i] = y;
        g.Ah[i] = A;
        // At zero depth both A and P are 0, so the division is skipped and the value is set to 0.
        g.Arh23[i] = P > 0 ? A * std::pow(A / P, 2.0 / 3.0) : 0;
        g.bAncho[i] = d * std::sin(t / 2);
    }
    g.perimetroLleno = M_PI * d;
    return g;
}

// Sección cerrada cuya anchura varía linealmente entre los puntos (altura, anchura) dados.
inline GeometriaPrueba Perfil(const std::vector<double>& alturas, const std::vector<double>& anchos) {
    const double alto = alturas.back();
    // Interpolates in the first interval whose upper height reaches y, so the heights must be
    // ascending. In M1, y = 1.1 lies halfway between 1.0 and 1.2, so the width is 1.5 − 0.6 · 0.5
    // = 1.2.
    const auto ancho = [&](double y) {
        for (std::size_t j = 1; j < alturas.size(); ++j)
            if (y <= alturas[j]) {
                const double f = (y - alturas[j - 1]) / (alturas[j] - alturas[j - 1]);
                return anchos[j - 1] + (anchos[j] - anchos[j - 1]) * f;
            }
        return anchos.back();
    };
    GeometriaPrueba g;
    constexpr int subpasos = 20; // por intervalo de la tabla
    // The flat bottom counts as wetted from the start, so P is already its width at zero depth.
    double A = 0, P = anchos.front();
    for (int i = 1; i <= PuntosSeccion; ++i) {
        const double y = (i - 1) * alto / 100;
        if (i > 1) {
            const double y0 = (i - 2) * alto / 100;
            for (int s = 0; s < subpasos; ++s) {
                // Each slice adds a trapezoid to the area and two equal sloping sides to the
                // perimeter; a side spans the slice height and half the change in width, because
                // the section is symmetrical.
                const double ya = y0 + (y - y0) * s / subpasos, yb = y0 + (y - y0) * (s + 1) / subpasos;
                A += (ancho(ya) + ancho(yb)) / 2 * (yb - ya);
                P += 2 * std::hypot(yb - ya, (ancho(yb) - ancho(ya)) / 2);
            }
        }
        const double Pm = i == PuntosSeccion ? P + anchos.back() : P; // la sección llena se cierra arriba
        g.yh[i] = y;
        g.Ah[i] = A;
        g.Arh23[i] = Pm > 0 ? A * std::pow(A / Pm, 2.0 / 3.0) : 0;
        g.bAncho[i] = ancho(y);
        // Overwritten at every step; the value that remains is the last one, which includes the
        // top.
        g.perimetroLleno = Pm;
    }
    return g;
}

inline void InsertaSeccion(BaseDatos& db, std::int64_t ref, const std::string& nombre, int tipo,
                           const std::vector<std::pair<int, double>>& parametros, const GeometriaPrueba& g) {
    // Parameters are numbered from 1 and those not listed stay 0. The index is not checked, so it
    // must not exceed NumParametros.
    std::array<double, NumParametros + 1> p{};
    for (const auto& [i, v] : parametros)
        p[static_cast<std::size_t>(i)] = v;
    // For a given slope and roughness, flow is proportional to A·R^(2/3), so its largest entry
    // marks the depth of maximum flow. This can lie below the full depth, because closing the top
    // adds perimeter without area. With ties, the strict comparison keeps the lowest depth.
    int imax = 1;
    for (int i = 1; i <= PuntosSeccion; ++i)
        if (g.Arh23[i] > g.Arh23[imax]) imax = i;
    const double yMax = g.yh[PuntosSeccion];
    // The row and its five vectors share one transaction, confirmed only after the last insert.
    Transaccion tr(db);
    auto s = db.Prepara("INSERT INTO Secciones (Ref, Tipo, Nombre, \"Tamaño\", \"Calado Máximo\", "
                        "\"Calado Caudal Máximo\", \"Área\", \"Perímetro\", Radio, Editable) "
                        "VALUES (?1, ?2, ?3, ?4, ?5, ?6, ?7, ?8, ?9, 1)");
    s.Enlaza(1, ref)
        .Enlaza(2, static_cast<std::int64_t>(tipo))
        .Enlaza(3, nombre)
        .Enlaza(4, p[1])
        .Enlaza(5, yMax);
    s.Enlaza(6, g.yh[imax]).Enlaza(7, g.Ah[PuntosSeccion]).Enlaza(8, g.perimetroLleno);
    s.Enlaza(9, g.Ah[PuntosSeccion] / g.perimetroLleno);
    s.Ejecuta();
    // Writes one row per element, starting at v[1]. No position is stored with the value, so the
    // elements must be inserted in index order.
    const auto inserta = [&](const TablaVector& t, const double* v, int n) {
        auto ins = db.Prepara("INSERT INTO " + Cita(t.tabla) + " (Referencia, " + Cita(t.campo) +
                              ") VALUES (?1, ?2)");
        for (int i = 1; i <= n; ++i) {
            ins.Reinicia();
            ins.Enlaza(1, ref).Enlaza(2, v[i]);
            ins.Ejecuta();
        }
    };
    inserta(VectorParametros, p.data(), NumParametros);
    inserta(VectorCalados, g.yh.data(), PuntosSeccion);
    inserta(VectorAreas, g.Ah.data(), PuntosSeccion);
    inserta(VectorArh23, g.Arh23.data(), PuntosSeccion);
    inserta(VectorAnchos, g.bAncho.data(), PuntosSeccion);
    tr.Confirma();
}

// Catálogo con las secciones de prueba; sustituye las que traiga de serie con los mismos nombres.
class CatalogoPrueba {
  public:
    CatalogoPrueba() {
        auto db = AbreCatalogo(Ruta());
        // Removes every section, whatever its name, before Refs 1 to 5 are inserted.
        db->Ejecuta("DELETE FROM Secciones");
        InsertaSeccion(*db, 1, "C", 1, {{1, 1.0}}, Circulo(1.0));
        InsertaSeccion(*db, 2, "O", 2, {{1, 1.0}, {2, 0.66}},
                       Perfil({0, 0.1, 0.3, 0.6, 0.8, 0.95, 1.0}, {0.05, 0.35, 0.55, 0.66, 0.6, 0.35, 0.05}));
        InsertaSeccion(*db, 3, "M1", 3, {{1, 1.2}, {2, 1.5}, {3, 0.2}, {4, 0.3}},
                       Perfil({0, 1.0, 1.2}, {1.5, 1.5, 0.9}));
        InsertaSeccion(*db, 4, "G1", 4, {{1, 2.0}, {2, 1.5}, {5, 0.5}, {6, 0.3}},
                       Perfil({0, 0.3, 0.8, 2.8}, {0.6, 1.0, 1.5, 1.5}));
        InsertaSeccion(*db, 5, "PA3", 5,
                       {{1, 1.0}, {2, 3}, {3, 0}, {4, 0.5}, {5, 1.0}, {23, 0.4}, {24, 0.8}, {25, 0.8}},
                       Perfil({0, 0.5, 1.0}, {0.4, 0.8, 0.8}));
    }
    std::string Dir() const { return dir_.Ruta(); }
    std::string Ruta() const { return dir_ / "Catalogo.mdb"; }
    std::unique_ptr<BaseDatos> Abre() const { return AbreCatalogo(Ruta()); }

  private:
    // The catalogue file is deleted with this member, so the object must outlive the databases
    // returned by Abre.
    CarpetaTemporal dir_;
};

} // namespace zuv::pruebas
