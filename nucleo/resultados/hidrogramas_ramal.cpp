/*
 * Recomputes the hydrographs of one pipe for each rain duration and compares them with those
 * stored in the binary file. For each duration it goes through the pipes upstream in calculation
 * order: basin curve, sum of the tributaries, peak, and shift by the travel time. The curves pass
 * from pipe to pipe through alFinal, so a pipe must come after its tributaries. Results are kept
 * in 32 bits because the final comparison is for equality. A stored file that cannot be read does
 * not make the whole calculation fail.
 */
#include "nucleo/resultados/hidrogramas_ramal.h"

#include <bit>
#include <cmath>
#include <cstdio>
#include <filesystem>
#include <map>
#include <memory>

#include "nucleo/base/texto.h"
#include "nucleo/calculo/hidraulica.h"
#include "nucleo/calculo/hidrograma.h"
#include "nucleo/calculo/lluvia.h"
#include "nucleo/calculo/topologia.h"
#include "nucleo/calculo/variante.h"
#include "nucleo/catalogo/catalogo.h"

namespace zuv {

namespace {

// Closes the file on every way out of the reader, including the error returns.
struct Fichero {
    std::FILE* f = nullptr;
    ~Fichero() {
        if (f) std::fclose(f);
    }
};

// Builds the value byte by byte, lowest first, so it does not depend on the byte order of the
// machine: 00 00 80 3F gives 0x3F800000, which is 1.0.
float FloatLE(const unsigned char* b) {
    const std::uint32_t x = static_cast<std::uint32_t>(b[0]) | static_cast<std::uint32_t>(b[1]) << 8 |
                            static_cast<std::uint32_t>(b[2]) << 16 | static_cast<std::uint32_t>(b[3]) << 24;
    return std::bit_cast<float>(x);
}

// Ramales de aguas arriba del ramal, él incluido, en el orden del cálculo. Vacío si el orden
// guardado no es utilizable.
std::vector<std::int16_t> SubredEnOrden(const Proyecto& p, const IndiceRed& red, std::int16_t ramal) {
    const auto n = static_cast<std::size_t>(p.NumRamales);
    // Pipes are marked when they are pushed, so each enters the stack once and the walk ends even
    // if the network has a loop.
    std::vector<char> dentro(n + 1, 0);
    std::vector<std::int16_t> pila{ramal};
    dentro[static_cast<std::size_t>(ramal)] = 1;
    while (!pila.empty()) {
        const std::int16_t u = pila.back();
        pila.pop_back();
        for (const std::int16_t a : red.RamalesQueLlegan(p.Desde[static_cast<std::size_t>(u)])) {
            if (a < 1 || static_cast<std::size_t>(a) > n || dentro[static_cast<std::size_t>(a)]) continue;
            dentro[static_cast<std::size_t>(a)] = 1;
            pila.push_back(a);
        }
    }
    // El orden de cálculo guardado ha de ser una permutación de 1..n.
    if (p.OrdenCalculo.size() < n + 1) return {};
    // n entries, all within 1..n and none repeated, make a permutation. With the order 3, 1, 2 and
    // a subnetwork of pipes 1 and 3, the result is 3, 1.
    std::vector<char> visto(n + 1, 0);
    std::vector<std::int16_t> orden;
    for (std::size_t o = 1; o <= n; ++o) {
        const std::int16_t b = p.OrdenCalculo[o];
        if (b < 1 || static_cast<std::size_t>(b) > n || visto[static_cast<std::size_t>(b)]) return {};
        visto[static_cast<std::size_t>(b)] = 1;
        if (dentro[static_cast<std::size_t>(b)]) orden.push_back(b);
    }
    return orden;
}

bool Finito(const Valor& v) {
    return TieneNumero(v) && std::isfinite(v.Numero());
}

} // namespace

bool LeeHidrogramaFichero(const std::string& ruta, const Proyecto& p, std::int16_t ramal, int hueco,
                          Hidrograma& h, std::string& error) {
    // The curve is emptied first and filled only after the last check, so on failure the caller
    // gets it empty.
    h = Hidrograma{};
    if (ramal < 1 || ramal > p.NumRamales || static_cast<std::size_t>(ramal) >= p.PuntosHidrograma.size()) {
        error = "El ramal no existe.";
        return false;
    }
    const std::int32_t maxPuntos = p.MaxPuntosHidrograma;
    const std::int32_t puntos = p.PuntosHidrograma[static_cast<std::size_t>(ramal)];
    // A count above maxPuntos would run into the next slot, so it is refused before any position
    // is worked out.
    if (maxPuntos < 1 || puntos < 1 || puntos > maxPuntos) {
        error = "El número de puntos del hidrograma del ramal no es válido.";
        return false;
    }
    // Each pipe takes 4 * maxPuntos floats: slot 0 and then slot 1, each with room for maxPuntos
    // pairs of time and flow. For pipe 2, slot 1 and maxPuntos 100, base is 400 + 200 = 600
    // floats, so reading starts at byte 2400.
    const std::uint64_t base =
        static_cast<std::uint64_t>(ramal - 1) * 4ULL * static_cast<std::uint64_t>(maxPuntos) +
        (hueco == 1 ? 2ULL * static_cast<std::uint64_t>(maxPuntos) : 0);
    const std::uint64_t desde = 4 * base, bytes = 8ULL * static_cast<std::uint64_t>(puntos);
    std::error_code ec;
    const std::uintmax_t largo = std::filesystem::file_size(ruta, ec);
    if (ec) {
        error = "No se puede leer el fichero de hidrogramas \"" + ruta + "\".";
        return false;
    }
    if (desde + bytes > largo) {
        error =
            "El fichero de hidrogramas \"" + ruta + "\" es más corto de lo que pide el hidrograma del ramal.";
        return false;
    }
    Fichero f;
    f.f = std::fopen(ruta.c_str(), "rb");
    std::vector<unsigned char> datos(static_cast<std::size_t>(bytes));
    if (!f.f || std::fseek(f.f, static_cast<long>(desde), SEEK_SET) != 0 ||
        std::fread(datos.data(), 1, datos.size(), f.f) != datos.size()) {
        error = "No se puede leer el fichero de hidrogramas \"" + ruta + "\".";
        return false;
    }
    // One element more than the points, because they count from 1 and slot 0 stays at zero.
    h.t.assign(static_cast<std::size_t>(puntos) + 1, 0.0f);
    h.q.assign(static_cast<std::size_t>(puntos) + 1, 0.0f);
    for (std::size_t i = 1; i <= static_cast<std::size_t>(puntos); ++i) {
        h.t[i] = FloatLE(&datos[8 * (i - 1)]);
        h.q[i] = FloatLE(&datos[8 * (i - 1) + 4]);
    }
    return true;
}

bool HidrogramasRamal(const Proyecto& p, BaseDatos& catalogo, const RegistroDimensionado* registro,
                      std::int16_t ramal, HidrogramasDeRamal& h, std::string& error) {
    h = HidrogramasDeRamal{};
    h.ramal = ramal;
    const std::size_t n = CuentaRamales(p);
    if (ramal < 1 || static_cast<std::size_t>(ramal) > n) {
        error = "El ramal no existe.";
        return false;
    }
    h.conRegistro = registro && registro->Corresponde(p);
    const auto nd = static_cast<std::size_t>(p.NumDuraciones < 0 ? 0 : p.NumDuraciones);
    // This is a success with an empty list, so the caller must not take true to mean that there
    // are curves.
    if (nd == 0) return true; // sin lluvias no hay hidrogramas
    // The vectors are indexed from 1, so they need one element more than the highest index.
    if (p.Duraciones.size() <= nd || p.PuntosHidrograma.size() <= n || p.CoefDesigualReparto.size() <= n ||
        p.CaudalNegrasMedio.size() <= n) {
        error = "El proyecto no tiene resultados de cálculo.";
        return false;
    }
    const IndiceRed red(p);
    const std::vector<std::int16_t> orden = SubredEnOrden(p, red, ramal);
    if (orden.empty()) {
        error = "El orden de cálculo del proyecto no es válido.";
        return false;
    }

    // Each section is read from the catalogue once per call, under its trimmed upper-case name.
    // The references handed out stay valid because std::map does not move its elements when it
    // grows.
    std::map<std::string, SeccionCatalogo> secciones;
    auto seccion = [&](const std::string& nombre) -> const SeccionCatalogo& {
        const std::string clave = Mayusculas(Recorta(nombre));
        auto it = secciones.find(clave);
        if (it == secciones.end()) {
            SeccionCatalogo s;
            LeeSeccion(catalogo, clave, s);
            it = secciones.emplace(clave, std::move(s)).first;
        }
        return it->second;
    };

    std::vector<Hidrograma> alFinal(n + 1); // hueco 0 de la duración en curso
    float puntaPeor = 0.0f;
    for (std::size_t d = 1; d <= nd; ++d) {
        const float D = static_cast<float>(p.Duraciones[d].Numero());
        const Intensidad in = IntensidadLluvia(p, D);
        if (!in.real) {
            error = "La intensidad de la lluvia de una duración no tiene valor real.";
            return false;
        }
        for (const std::int16_t u : orden) {
            const auto k = static_cast<std::size_t>(u);
            // Los mismos pasos que el bucle de lluvias para un ramal, sin dimensionar: el tamaño
            // y la pendiente de la duración vienen del registro.
            Hidrograma H;
            const float C = static_cast<float>((in.clase == 1 ? p.CLC[k] : p.CLL[k]).Numero());
            HidrogramaCuenca(D, in.I, static_cast<float>(p.Superficie[k].Numero()), C,
                             static_cast<float>(p.Tiempo[k].Numero()), H.t, H.q);
            int puntos = 4;
            for (const std::int16_t a : red.RamalesQueLlegan(p.Desde[k])) {
                Hidrograma& A = alFinal[static_cast<std::size_t>(a)];
                SumaHidrogramas(puntos, H.t, H.q, A.Puntos(), A.t, A.q);
                A = Hidrograma{}; // ya no hace falta: cada ramal desagua en uno solo
            }
            // The saved results hold the point count of each pipe. A different count means that
            // this sum did not follow the same steps, so it stops instead of giving another curve.
            if (puntos != p.PuntosHidrograma[k]) {
                error = "Los puntos de los hidrogramas no corresponden al orden de la red.";
                return false;
            }
            // The strict comparison keeps the first of several equal peaks, and a curve with no
            // positive flow leaves both values at 0.
            float Qp = 0.0f, tp = 0.0f;
            for (int i = 1; i <= puntos; ++i)
                if (H.q[static_cast<std::size_t>(i)] > Qp) {
                    Qp = H.q[static_cast<std::size_t>(i)];
                    tp = H.t[static_cast<std::size_t>(i)];
                }
            if (!Finito(p.CoefDesigualReparto[k]) || !Finito(p.CaudalNegrasMedio[k])) {
                error = "El proyecto no tiene resultados de cálculo.";
                return false;
            }
            // The coefficient multiplies only the rain peak, and the mean foul flow is added
            // afterwards: 0.20 * 1.5 + 0.01 = 0.31 m3/s.
            const float Qd = static_cast<float>(
                SumaValores(ProductoValores(Valor(Qp), p.CoefDesigualReparto[k]), p.CaudalNegrasMedio[k])
                    .Numero());
            double T = p.Tamano[k].Numero(), S = p.Pendiente[k].Numero();
            // Without a record, or without an entry for this duration, the final size and slope of
            // the project stay in use.
            if (h.conRegistro)
                if (const auto tp2 = registro->EnDuracion(u, static_cast<std::int16_t>(d))) {
                    T = tp2->tamano;
                    S = tp2->pendiente;
                }
            const float L = static_cast<float>(p.Longitud[k].Numero());
            if (L > 0.0f) {
                double V = VelocidadCaudal(seccion(p.Nombre[k]), T, S, p.Manning[k].Numero(), Qd).velocidad;
                // Written as a negation so that a NaN velocity also takes the floor, which keeps
                // the division below finite.
                if (!(V >= 0.0001)) V = 0.0001;
                // Travel time in minutes: 90 m at 1.5 m/s are 60 s, that is 1 min. The whole curve
                // moves by that time and its flows do not change.
                const double tt = static_cast<double>(L) / V / 60.0;
                tp = static_cast<float>(tp + tt);
                for (int i = 1; i <= puntos; ++i)
                    H.t[static_cast<std::size_t>(i)] =
                        static_cast<float>(H.t[static_cast<std::size_t>(i)] + tt);
            }
            if (u == ramal) {
                HidrogramaDeDuracion hd;
                hd.duracion = D;
                hd.intensidad = in.I;
                // H is copied here after the shift, so the times are those at the downstream end
                // of the pipe; the original is moved to alFinal afterwards.
                hd.hidrograma = H;
                hd.punta = Qp;
                hd.tiempoPunta = tp;
                hd.caudalProyecto = Qd;
                // La peor: a igual punta gana la posterior.
                if (Qp >= puntaPeor) {
                    puntaPeor = Qp;
                    // Taken before push_back, so the size is the index this duration is about to
                    // get. Peaks of 0.20, 0.35 and 0.35 leave peor at 2.
                    h.peor = static_cast<int>(h.duraciones.size());
                }
                h.duraciones.push_back(std::move(hd));
            }
            alFinal[k] = std::move(H);
        }
        alFinal[static_cast<std::size_t>(ramal)] = Hidrograma{};
    }

    std::string e0, e1;
    // Slot 1 holds the worst duration and slot 0 the last one. If the first read fails the second
    // is not tried, so e0 stays empty and e1 gives the reason.
    h.hayAlmacen = LeeHidrogramaFichero(p.FicheroHidrogramas, p, ramal, 1, h.peorAlmacen, e1) &&
                   LeeHidrogramaFichero(p.FicheroHidrogramas, p, ramal, 0, h.ultimaAlmacen, e0);
    if (!h.hayAlmacen) h.errorAlmacen = e1.empty() ? e0 : e1;
    if (h.hayAlmacen && h.peor >= 0) {
        // The comparisons are made only when both stored curves were read.
        h.coincidePeor = h.duraciones[static_cast<std::size_t>(h.peor)].hidrograma == h.peorAlmacen;
        h.coincideUltima = h.duraciones.back().hidrograma == h.ultimaAlmacen;
    }
    return true;
}

} // namespace zuv
