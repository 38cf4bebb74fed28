// Secciones con las que nace el catálogo. Cada una se calcula con la geometría del programa y se
// guarda como la guardaría el editor (valores redondeados hacia abajo a 5 decimales).
#include "nucleo/catalogo/incluidas.h"

#include <string>
#include <vector>

#include "nucleo/catalogo/geometria.h"
#include "nucleo/catalogo/operaciones.h"

namespace zuv {

namespace {

struct SeccionIncluida {
    std::string nombre;
    std::string descripcion;
    int tipo;
    ParametrosForma forma;
};

ParametrosForma Forma(double h, double a = 0, double ch = 0, double ca = 0, double r = 0, double n = 0) {
    ParametrosForma f;
    f.h = h;
    f.a = a;
    f.ch = ch;
    f.ca = ca;
    f.r = r;
    f.n = n;
    return f;
}

ParametrosForma Puntos(std::initializer_list<std::pair<double, double>> puntos) {
    ParametrosForma f;
    int k = 0;
    for (const auto& [alto, ancho] : puntos) {
        ++k;
        f.iy[k] = alto;
        f.ia[k] = ancho;
    }
    return f;
}

// Tamaños de catálogo: cualquiera vale porque los cálculos escalan por tamaño / altura total.
std::vector<SeccionIncluida> Incluidas() {
    return {
        {"C", "Circular", SeccionCircular, Forma(1.0)},
        {"O", "Ovoide 1,5 x 1", SeccionOvoide, Forma(1.5, 1.0)},
        {"MARCO 2X2", "Marco 2 x 2 m", SeccionMarco, Forma(2.0, 2.0, 0.2, 0.2)},
        {"MARCO 3X2", "Marco 3 x 2 m", SeccionMarco, Forma(2.0, 3.0, 0.3, 0.3)},
        {"MARCO 2X1", "Marco 2 x 1 m", SeccionMarco, Forma(1.0, 2.0, 0.15, 0.15)},
        {"GALERIA", "Galería con cuna", SeccionGaleria, Forma(2.0, 2.0, 0, 0, 0.5, 0.5)},
        {"CAUCE DOBLE", "Cauce compuesto", SeccionPorAnchos,
         Puntos({{0, 0.6}, {0.4, 0.6}, {0.5, 2.0}, {1.5, 2.0}})},
    };
}

} // namespace

void CreaSeccionesIncluidas(BaseDatos& db) {
    auto descripcion = db.Prepara("UPDATE Secciones SET \"Descripción\" = ?1 WHERE Ref = ?2");
    for (auto& inc : Incluidas()) {
        VectorParametrosSeccion p{};
        ParametrosSeccion(2, inc.tipo, p, inc.forma);
        SeccionCatalogo s = SeccionCalculada(inc.nombre, inc.tipo, p);
        RedondeaComoEditor(s);
        const std::int32_t ref = SiguienteReferencia(db);
        InsertaSeccionCatalogo(db, ref, s);
        descripcion.Reinicia();
        descripcion.Enlaza(1, inc.descripcion).Enlaza(2, std::int64_t{ref});
        descripcion.Ejecuta();
    }
}

} // namespace zuv
