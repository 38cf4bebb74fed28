/*
 * Turns the contents of the Datos dialog into a calculated section, and saved parameters back into
 * boxes and points. In CalculaDefinicion the texts fill a ParametrosForma, ValoresCongruentes
 * screens it, ParametrosSeccion in mode 2 packs it into p, SeccionCalculada works from p, and
 * SeccionCerrada judges the result; the first rejection ends the path without a section. The way
 * back starts in LeeParametrosGuardados and splits into CajasDeParametros for the box types and
 * PuntosDeParametros for the section by widths.
 */
#include "nucleo/catalogo/definicion.h"

#include <cmath>

#include "nucleo/base/numeros.h"
#include "nucleo/catalogo/esquema.h"
#include "nucleo/catalogo/operaciones.h"
#include "nucleo/catalogo/textos_catalogo.h"

namespace zuv {

namespace {

// Variante 0 del catálogo: circular, marco y por anchos.
const std::vector<TipoLista> ListaCompleta = {
    {"Circular", SeccionCircular},
    {"Marco", SeccionMarco},
    {"Por Anchos", SeccionPorAnchos},
};

void AvisaParametros(Dialogos& dialogos, const std::string& texto) {
    dialogos.Avisa(TituloParametrosSeccion, texto);
}

double Caja(const DefinicionSeccion& d, int i) {
    return LeeNumero(d.cajas[static_cast<std::size_t>(i)]);
}

// Comprobaciones de siempre: sólo los valores negativos y las cartelas que no caben. Un número
// que no es finito (1E+400) tampoco es una medida.
bool ValoresCongruentes(int tipo, const ParametrosForma& f) {
    // Fields that the type does not use keep their initial 0, so one finiteness test serves the
    // three types.
    for (double x : {f.h, f.a, f.ch, f.ca})
        if (!std::isfinite(x)) return false;
    for (int k = 1; k <= MaxPuntosAnchos; ++k)
        if (!std::isfinite(f.iy[k]) || !std::isfinite(f.ia[k])) return false;
    switch (tipo) {
    case SeccionCircular:
        // A zero height passes here; CalculaDefinicion rejects it later with its own message.
        return !(f.h < 0);
    case SeccionMarco:
        // Each haunch may take up to half of the side: with a = 2, ca = 1 passes and ca = 1.1 is
        // rejected.
        return !(f.a < 0 || f.h < 0 || f.a / 2 < f.ca || f.h / 2 < f.ch);
    default:
        // The widths are judged in SeccionCerrada, once packing has decided which points count.
        return true;
    }
}

// La sección calculada ha de poder usarse: con altura, con área y, si es por anchos, con anchos
// que cierran un solo conducto (sin anchos negativos ni estrechamientos a 0 entre sus puntos).
bool SeccionCerrada(int tipo, const VectorParametrosSeccion& p, const SeccionCatalogo& s) {
    if (tipo == SeccionPorAnchos) {
        ParametrosForma f;
        // ParametrosSeccion takes p by non-const reference even when it only unpacks, hence the
        // copy.
        VectorParametrosSeccion copia = p;
        ParametrosSeccion(1, tipo, copia, f);
        for (int k = 1; k <= f.N; ++k) {
            // The negated comparison rejects NaN as well as negative widths. Zero is allowed only
            // at the ends: widths 0, 2, 0 pass, while 2, 0, 2 would split the conduit in two.
            if (!(f.ia[k] >= 0)) return false;
            if (f.ia[k] == 0 && k > 1 && k < f.N) return false;
        }
    }
    return s.Ahll > 0 && std::isfinite(s.Ahll) && std::isfinite(s.phll) &&
           std::isfinite(s.Arh23[PuntosSeccion]);
}

} // namespace

std::vector<TipoLista> TiposLista(int reducida) {
    // Sólo existe la variante 0; otra variante ofrecería otros tipos.
    (void)reducida;
    return ListaCompleta;
}

int TipoDePosicion(int posicion, int reducida) {
    const auto lista = TiposLista(reducida);
    // The negative test must come before the cast, which would turn -1 into a huge index.
    if (posicion < 0 || posicion >= static_cast<int>(lista.size())) return 0;
    return lista[static_cast<std::size_t>(posicion)].tipo;
}

int PosicionDeTipo(int tipo, int reducida) {
    const auto lista = TiposLista(reducida);
    for (std::size_t i = 0; i < lista.size(); ++i)
        if (lista[i].tipo == tipo) return static_cast<int>(i);
    // 0 is also the position of Circular, so the result alone does not reveal a type that is not
    // in the list.
    return 0;
}

std::vector<std::string> EtiquetasParametros(int tipo) {
    switch (tipo) {
    case SeccionCircular:
        return {"h: Diámetro"};
    case SeccionMarco:
        return {"h: Alto", "a: Ancho", "ch: Altura cartela", "ca: Anchura cartela"};
    default:
        return {};
    }
}

std::string FicheroEsquema(int tipo) {
    const int n = tipo - 1;
    // Only two digits fit: code 12 gives "11.bmp", and codes outside 1 to 100 share "00.bmp" with
    // code 1.
    if (n < 0 || n > 99) return "00.bmp";
    return std::string(1, static_cast<char>('0' + n / 10)) + static_cast<char>('0' + n % 10) + ".bmp";
}

std::optional<VectorParametrosSeccion> LeeParametrosGuardados(BaseDatos& db, double ref) {
    VectorParametrosSeccion p{};
    // Rows are matched to elements purely by rowid order: the first row goes to p[1], the second
    // to p[2]. Rows stored in another order would mix up the parameters.
    auto s = db.Prepara("SELECT " + Cita(VectorParametros.campo) + " FROM " + Cita(VectorParametros.tabla) +
                        " WHERE Referencia = ?1 ORDER BY rowid LIMIT " + std::to_string(NumParametros));
    EnlazaReferencia(s, 1, ref);
    int k = 0;
    while (k < NumParametros && s.Paso())
        p[static_cast<std::size_t>(++k)] = NumeroGuardado(s, 0);
    // A shorter list is accepted and its remaining elements stay at 0.
    if (k == 0) return std::nullopt;
    return p;
}

std::vector<double> CajasDeParametros(int tipo, const VectorParametrosSeccion& p) {
    switch (tipo) {
    case SeccionCircular:
        return {p[1]};
    case SeccionMarco:
        return {p[1], p[2], p[3], p[4]};
    default:
        return {};
    }
}

std::vector<PuntoAnchos> PuntosDeParametros(const VectorParametrosSeccion& p) {
    const double n = EnteroCercano(p[2]);
    // The count is clamped before it is used as an index: 25 becomes 20 and -3 becomes 0. With 20
    // points the last width read is p[42], still inside the array.
    const int N = std::isfinite(n) ? static_cast<int>(std::fmin(std::fmax(n, 0.0), MaxPuntosAnchos)) : 0;
    std::vector<PuntoAnchos> puntos;
    for (int k = 1; k <= N; ++k)
        puntos.push_back({p[static_cast<std::size_t>(k + 2)], p[static_cast<std::size_t>(k + 22)]});
    return puntos;
}

bool AnadePuntoSolera(std::vector<PuntoAnchos>& puntos) {
    // Sin filas la lista ya empieza en (0, 0): los puntos que no se han definido valen 0.
    if (puntos.empty() || puntos.front().alto == 0) return false;
    puntos.insert(puntos.begin(), PuntoAnchos{0, 0});
    if (puntos.size() > static_cast<std::size_t>(MaxPuntosAnchos)) puntos.resize(MaxPuntosAnchos);
    return true;
}

std::optional<SeccionCatalogo> CalculaDefinicion(const DefinicionSeccion& d, Dialogos& dialogos) {
    if (d.nombre.empty()) return std::nullopt;
    const int tipo = d.tipo;
    ParametrosForma f;
    switch (tipo) {
    case SeccionCircular:
        f.h = Caja(d, 0);
        break;
    case SeccionMarco:
        f.h = Caja(d, 0);
        f.a = Caja(d, 1);
        f.ch = Caja(d, 2);
        f.ca = Caja(d, 3);
        break;
    case SeccionPorAnchos: {
        // This limit protects the loop below, since iy and ia end at index 20; AnadePuntoSolera
        // keeps to it by trimming after its insertion.
        if (d.puntos.size() > static_cast<std::size_t>(MaxPuntosAnchos)) {
            AvisaParametros(dialogos, MensajeMuchosPuntos);
            return std::nullopt;
        }
        // The point is added to a copy, so the rows in d stay as they were written.
        std::vector<PuntoAnchos> puntos = d.puntos;
        if (AnadePuntoSolera(puntos)) dialogos.Avisa(TituloPrograma, MensajeSinAnchoBase);
        for (std::size_t k = 0; k < puntos.size(); ++k) {
            f.iy[k + 1] = puntos[k].alto;
            f.ia[k + 1] = puntos[k].ancho;
        }
        break;
    }
    default:
        // Types that the list does not offer, such as SeccionOvoide, end here without a message.
        return std::nullopt;
    }
    if (!ValoresCongruentes(tipo, f)) {
        AvisaParametros(dialogos, MensajeIncongruentes);
        return std::nullopt;
    }

    VectorParametrosSeccion p{};
    // For a section by widths, packing stops at the first later height that is zero or lower than
    // the one before: heights 0, 1, 0.5 leave two points and p[1] = 1.
    ParametrosSeccion(2, tipo, p, f);
    SeccionCatalogo s = SeccionCalculada(d.nombre, tipo, p);
    // Tested before SeccionCerrada so that a missing height gets its own message, not the general
    // one.
    if (!(s.yMax > 0)) {
        AvisaParametros(dialogos, std::string(MensajeSinAltura) +
                                      (tipo == SeccionPorAnchos ? MensajeSinAlturaAnchos : ""));
        return std::nullopt;
    }
    if (!SeccionCerrada(tipo, p, s)) {
        AvisaParametros(dialogos, MensajeNoCerrada);
        return std::nullopt;
    }
    return s;
}

} // namespace zuv
