/*
 * Lists a project's per-branch result matrices in one fixed order and uses that list to resize
 * them together. The pointers lead into the project passed in, so they hold only while it lives.
 */
#include "nucleo/proyecto/resultados.h"

namespace zuv {

std::array<std::vector<Valor>*, 21> MatricesResultados(Proyecto& p) {
    return {&p.LongitudRecorrido,   &p.SuperficieAcumulada, &p.CoefDesigualReparto,
            &p.Capacidad,           &p.VelocidadCapacidad,  &p.Caudal,
            &p.Velocidad,           &p.VelocidadQll10,      &p.VelocidadQll100,
            &p.CaudalDomesticas,    &p.CaudalIndustriales,  &p.CaudalNegrasMedio,
            &p.CaudalNegras,        &p.VelocidadNegras,     &p.LlenadoNegras,
            &p.CaudalMaxima,        &p.VelocidadMaxima,     &p.Llenado,
            &p.CaudalPluvialMaximo, &p.DuracionLluvia,      &p.TiempoPico};
}

std::array<const std::vector<Valor>*, 21> MatricesResultados(const Proyecto& p) {
    // The cast only borrows the non-const list to take addresses; nothing is written, and the
    // pointers go out as const again.
    auto m = MatricesResultados(const_cast<Proyecto&>(p));
    std::array<const std::vector<Valor>*, 21> r{};
    for (std::size_t k = 0; k < m.size(); ++k)
        r[k] = m[k];
    return r;
}

void DimensionaResultados(Proyecto& p) {
    // Branches count from 1, so 3 branches need 4 elements.
    const std::size_t t = CuentaRamales(p) + 1;
    for (auto* v : MatricesResultados(p))
        v->assign(t, Valor());
    for (auto* v : {&p.OrdenCalculo, &p.DimensionarTamano, &p.DimensionarPendiente, &p.PuntosHidrograma})
        v->assign(t, 0);
}

} // namespace zuv
