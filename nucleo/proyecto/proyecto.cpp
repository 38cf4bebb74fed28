/*
 * Sets up and resets the in-memory project: array sizes, usual values, and the paths of the
 * working files. NuevoProyectoUsual ties it together, filling in the defaults, emptying network
 * and results, deleting the working copies and recounting the criteria that apply. It relies on
 * DirAplicacion, so FijaDirAplicacion has to come first. Arrays are used from 1, so each holds one
 * element more than its count.
 */
#include "nucleo/proyecto/proyecto.h"

#include "nucleo/base/texto.h"
#include "nucleo/proyecto/campos_ramal.h"
#include "nucleo/proyecto/ficheros.h"
#include "nucleo/proyecto/resultados.h"

namespace zuv {

// The order is a contract: position k here goes with Aplica[k], so moving an entry would switch a
// different criterion on or off.
std::array<float*, NumCriterios> Proyecto::Criterios() {
    return {
        &TamanoMinimo,           &PendienteMinima,          &PendienteMaxima,        &VelocidadMaximaMenor1,
        &VelocidadMaximaMayor1,  &VelocidadMinimaPluviales, &VelocidadMinimaNegras,  &VelocidadMinimaLlena,
        &VelocidadMinimaLlena10, &VelocidadMinimaLlena100,  &LlenadoMaximoPluviales, &LlenadoMaximoNegras};
}

std::array<const float*, NumCriterios> Proyecto::Criterios() const {
    // Reuses the non-const list so the order is written once. The const_cast only takes addresses,
    // and they are returned as pointers to const.
    auto c = const_cast<Proyecto*>(this)->Criterios();
    std::array<const float*, NumCriterios> r{};
    for (int k = 0; k < NumCriterios; ++k)
        r[k] = c[k];
    return r;
}

void Proyecto::DimensionaRamales(std::int16_t n) {
    // A negative count becomes 0. For n = 3 each array gets 4 elements, 0 to 3, and assign
    // discards the previous contents, so this is not a way to grow a network and keep its data.
    NumRamales = n < 0 ? 0 : n;
    const std::size_t t = static_cast<std::size_t>(NumRamales) + 1;
    Desde.assign(t, 0);
    Hasta.assign(t, 0);
    Nombre.assign(t, TextoFijo("", LongitudNombreSeccion));
    for (auto* v : MatricesValorRamal(*this))
        v->assign(t, Valor());
}

void Proyecto::DimensionaNodos(std::size_t m) {
    // NumNodos is not touched; the caller sets it to match.
    NumeroNodo.assign(m + 1, 0);
    XNodo.assign(m + 1, 0.0);
    YNodo.assign(m + 1, 0.0);
}

std::int32_t CuentaNodos(const Proyecto& p) {
    const double n = p.NumNodos.Numero();
    // Convertir un real fuera de rango a entero no está definido: se acota antes.
    if (!(n > 0)) return 0;
    if (n >= 2147483647.0) return 2147483647;
    return static_cast<std::int32_t>(n);
}

std::size_t CuentaRamales(const Proyecto& p) {
    return p.NumRamales < 0 ? 0 : static_cast<std::size_t>(p.NumRamales);
}

void FijaFicherosTrabajo(Proyecto& p) {
    p.FicheroMensajes = p.DirAplicacion + TrabajoMensajes.nombre;
    p.FicheroResultados = p.DirAplicacion + TrabajoResultados.nombre;
    p.FicheroHidrogramas = p.DirAplicacion + TrabajoHidrogramas.nombre;
}

void FijaDirAplicacion(Proyecto& p, const std::string& carpeta) {
    p.DirAplicacion = carpeta;
    // The empty test protects back(). "/opt/zuv" becomes "/opt/zuv/", and the paths below are
    // joined without adding a separator.
    if (p.DirAplicacion.empty() || p.DirAplicacion.back() != '/') p.DirAplicacion += '/';
    p.DirProyectos = p.DirAplicacion + "Proyectos/";
    p.RutaCatalogo = p.DirAplicacion + "Catalogo.mdb";
    FijaFicherosTrabajo(p);
}

void BorraFicherosTrabajo(const Proyecto& p) {
    for (const FicheroTrabajo& f : FicherosTrabajo)
        BorraFichero(p.DirAplicacion + f.nombre);
}

// Wipes the network and results held in p and deletes files on disk, so whatever is worth keeping
// must be saved before the call.
void NuevoProyectoUsual(Proyecto& p) {
    p.Titulo = p.Localizacion = p.Autor = p.Referencia = TextoFijo(" ", LongitudTextoCabecera);

    p.CoefPuntaDomesticas = 0.0f;
    p.CoefPuntaIndustriales = 2.5f;
    p.FactorRetornoCortas = 1.0f;
    p.K1Cortas = 3662.3f;
    p.K2Cortas = 12.0f;
    p.K3Cortas = -0.96f;
    p.FactorRetornoLargas = 1.0f;
    p.K1Largas = 96.4f;
    p.K2Largas = 0.0f;
    p.K3Largas = -0.76f;
    p.DuracionMinima = 10.0f;
    p.DuracionMaxima = 4320.0f;
    p.FactorProgresion = 1.1f;
    p.ExponenteSuperficie = -0.2f;
    p.SuperficieMinima = 2500.0f;

    p.TamanoMinimo = 0.4f;
    p.PendienteMinima = 0.02f;
    p.PendienteMaxima = 1.5f;
    p.VelocidadMaximaMenor1 = 4.0f;
    p.VelocidadMaximaMayor1 = 5.0f;
    p.VelocidadMinimaPluviales = 0.6f;
    p.VelocidadMinimaNegras = 0.6f;
    p.VelocidadMinimaLlena = 1.0f;
    p.VelocidadMinimaLlena10 = 0.6f;
    p.VelocidadMinimaLlena100 = 0.3f;
    p.LlenadoMaximoPluviales = 100.0f;
    p.LlenadoMaximoNegras = 70.0f;
    // All criteria apply except positions 1 and 9 of Criterios(), PendienteMinima and
    // VelocidadMinimaLlena100, so the count at the end comes to 10.
    p.Aplica.fill(1);
    p.Aplica[1] = 0;
    p.Aplica[9] = 0;

    p.SeccionDefecto = TextoFijo("C", LongitudNombreSeccion);
    p.ManningDefecto = 0.013f;
    p.CLCDefecto = 0.7f;
    p.CLLDefecto = 0.9f;
    p.TiempoDefecto = 5.0f;
    p.PendienteDefecto = 0.5f;
    p.TamanoDefecto = 0.0f;
    p.DuracionMinimaDefecto = Valor(std::int16_t{10});
    p.DuracionMaximaDefecto = Valor(std::int16_t{4320});
    p.SuperficieMinimaDefecto = Valor(std::int16_t{2500});
    p.ExponenteDefecto = Valor(-0.2);

    p.DimensionaRamales(0);
    DimensionaResultados(p);
    // Nada del último cálculo puede quedar: ni duraciones ni puntos de hidrograma.
    p.MaxPuntosHidrograma = 0;
    p.NumDuraciones = 0;
    // One element, the unused 0, matches NumDuraciones = 0.
    p.Duraciones.assign(1, Valor());
    p.NumNodos = Valor(std::int16_t{0});
    p.DimensionaNodos(0);

    p.wSave = p.hKal = p.hKalTot = p.wKalOK = Falso;
    BorraFicherosTrabajo(p);
    FijaFicherosTrabajo(p);
    // Comes after Aplica is filled, since the count is derived from it.
    CuentaCriteriosAplicables(p);
}

bool HayCambiosVentanas(const Proyecto& p) {
    // camDatProy, the flag Redimensiona raises, is not among these.
    return p.camGen || p.camRed || p.camCri || p.camDfto;
}

void CuentaCriteriosAplicables(Proyecto& p) {
    int suma = 0;
    // The sum equals the number of criteria that apply as long as the indicators are 0 or 1. Call
    // this again after changing Aplica.
    for (const auto a : p.Aplica)
        suma += a;
    p.NumCriteriosAplicables = static_cast<std::int16_t>(suma);
}

} // namespace zuv
