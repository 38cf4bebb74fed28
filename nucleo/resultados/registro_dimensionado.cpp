/*
 * Builds a per-branch history of the sizing search from the observer calls and answers later
 * queries from it. EmpiezaPaso keeps a step pending, EmpiezaBusqueda turns it into an entry of
 * that branch, Tamano appends trials to the open entry and AcabaPaso closes it with its result.
 * ramalActual_, hayPaso_ and abierto_ link those calls, so they have to arrive in that order.
 * Sella takes a separate snapshot of the project, against which Corresponde later compares a
 * project.
 */
#include "nucleo/resultados/registro_dimensionado.h"

#include <algorithm>
#include <cstring>

namespace zuv {

namespace {

// Dimensionados returns a reference, so the empty answer needs an object that outlives the call.
const std::vector<DimensionadoDeRamal> Ninguno;

// Copies positions 0 to n, hence n + 1 values, or fewer when the matrix is shorter.
std::vector<double> Numeros(const std::vector<Valor>& v, std::size_t n) {
    std::vector<double> r;
    r.reserve(n + 1);
    for (std::size_t i = 0; i <= n && i < v.size(); ++i)
        r.push_back(v[i].Numero());
    return r;
}

} // namespace

// Grows the vector on demand, which may move the branches: a reference from an earlier call does
// not survive a later one. Negative numbers share slot 0.
RegistroDimensionado::DeRamal& RegistroDimensionado::De(std::int16_t ramal) {
    const auto i = static_cast<std::size_t>(ramal < 0 ? 0 : ramal);
    if (ramales_.size() <= i) ramales_.resize(i + 1);
    return ramales_[i];
}

// The open entry is the last one of the current branch; null when no search is open, so late
// notices are ignored.
DimensionadoDeRamal* RegistroDimensionado::Actual() {
    if (!abierto_) return nullptr;
    auto& d = De(ramalActual_).dimensionados;
    return d.empty() ? nullptr : &d.back();
}

void RegistroDimensionado::EmpiezaPaso(const PasoObservado& paso) {
    DeRamal& r = De(paso.ramal);
    // El bucle pasa una vez por duración por cada ramal: el número de paso es la duración.
    if (r.caudales.empty()) r.inicial = {paso.tamano, paso.pendiente};
    // Added once per step, so the size is the current duration: after the third call it is 3.
    r.caudales.push_back(paso.caudalProyecto);
    ramalActual_ = paso.ramal;
    // A search still open from an earlier step stays in the history with acabado false.
    abierto_ = false;
    pasoPendiente_ = paso;
    hayPaso_ = true;
}

void RegistroDimensionado::EmpiezaBusqueda(const BusquedaObservada& busqueda) {
    // Una búsqueda fuera del bucle de lluvias (sin paso delante) se guarda en el ramal 0.
    if (!hayPaso_) ramalActual_ = 0;
    DeRamal& r = De(ramalActual_);
    DimensionadoDeRamal d;
    // EmpiezaPaso has already added this duration's flow, so the size counts from 1.
    d.duracion = static_cast<std::int16_t>(hayPaso_ ? r.caudales.size() : 0);
    if (hayPaso_) d.paso = pasoPendiente_;
    d.busqueda = busqueda;
    r.dimensionados.push_back(std::move(d));
    abierto_ = true;
    // The step is used up: another search without a new EmpiezaPaso goes to branch 0.
    hayPaso_ = false;
}

void RegistroDimensionado::Tamano(const TanteoDeTamano& tanteo) {
    if (DimensionadoDeRamal* d = Actual()) d->tamanos.push_back(tanteo);
}

void RegistroDimensionado::AcabaPaso(const FinPasoObservado& fin) {
    DimensionadoDeRamal* d = Actual();
    // An end notice for another branch leaves the open entry untouched.
    if (!d || fin.ramal != ramalActual_) return;
    d->acabado = true;
    d->fin = fin;
    abierto_ = false;
}

const std::vector<DimensionadoDeRamal>& RegistroDimensionado::Dimensionados(std::int16_t ramal) const {
    const auto i = static_cast<std::size_t>(ramal);
    return ramal >= 0 && i < ramales_.size() ? ramales_[i].dimensionados : Ninguno;
}

// Branch 0 gives 0, which also makes CaudalProyecto and EnDuracion return nothing for it.
std::int16_t RegistroDimensionado::PasosVistos(std::int16_t ramal) const {
    const auto i = static_cast<std::size_t>(ramal);
    if (ramal <= 0 || i >= ramales_.size()) return 0;
    return static_cast<std::int16_t>(ramales_[i].caudales.size());
}

std::optional<double> RegistroDimensionado::CaudalProyecto(std::int16_t ramal, std::int16_t d) const {
    if (d < 1 || d > PasosVistos(ramal)) return std::nullopt;
    return ramales_[static_cast<std::size_t>(ramal)].caudales[static_cast<std::size_t>(d - 1)];
}

std::optional<TamanoYPendiente> RegistroDimensionado::EnDuracion(std::int16_t ramal, std::int16_t d) const {
    if (d < 1 || d > PasosVistos(ramal)) return std::nullopt;
    const DeRamal& r = ramales_[static_cast<std::size_t>(ramal)];
    TamanoYPendiente tp = r.inicial;
    // Dentro de una duración el ramal se dimensiona antes de trasladar su hidrograma.
    for (const DimensionadoDeRamal& x : r.dimensionados) {
        // Entries are in ascending duration because the flow count only grows, so the rest can be
        // skipped. With finished entries at durations 1 and 4, d = 3 gives the result of 1 and d =
        // 4 that of 4.
        if (x.duracion > d) break;
        // An unfinished entry has no final values, so the previous ones stay in force.
        if (x.acabado) tp = {x.fin.tamano, x.fin.pendiente};
    }
    return tp;
}

void RegistroDimensionado::Sella(const Proyecto& p) {
    const std::size_t n = CuentaRamales(p);
    sellado_ = true;
    numRamales_ = p.NumRamales;
    desde_.assign(p.Desde.begin(),
                  p.Desde.begin() + static_cast<std::ptrdiff_t>(std::min(n + 1, p.Desde.size())));
    hasta_.assign(p.Hasta.begin(),
                  p.Hasta.begin() + static_cast<std::ptrdiff_t>(std::min(n + 1, p.Hasta.size())));
    tamanos_ = Numeros(p.Tamano, n);
    pendientes_ = Numeros(p.Pendiente, n);
    duraciones_ = Numeros(p.Duraciones, static_cast<std::size_t>(p.NumDuraciones < 0 ? 0 : p.NumDuraciones));
    // Without this, sealing a second time would append to the old results.
    resultados_.clear();
    for (const auto* v :
         {&p.CaudalMaxima, &p.CaudalNegras, &p.Capacidad, &p.CaudalPluvialMaximo, &p.TiempoPico}) {
        const std::vector<double> x = Numeros(*v, n);
        resultados_.insert(resultados_.end(), x.begin(), x.end());
    }
}

bool RegistroDimensionado::Corresponde(const Proyecto& p) const {
    if (!sellado_) return false;
    // Sealing a temporary record applies the same cuts and conversions to both sides, so the
    // snapshots are comparable.
    RegistroDimensionado ahora;
    ahora.Sella(p);
    // Bit a bit: un valor sin número (NaN) es igual a sí mismo.
    const auto iguales = [](const std::vector<double>& a, const std::vector<double>& b) {
        return a.size() == b.size() &&
               (a.empty() || std::memcmp(a.data(), b.data(), a.size() * sizeof(double)) == 0);
    };
    return ahora.numRamales_ == numRamales_ && ahora.desde_ == desde_ && ahora.hasta_ == hasta_ &&
           iguales(ahora.tamanos_, tamanos_) && iguales(ahora.pendientes_, pendientes_) &&
           iguales(ahora.duraciones_, duraciones_) && iguales(ahora.resultados_, resultados_);
}

} // namespace zuv
