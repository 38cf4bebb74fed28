/*
 * Builds a project from a text description with the sections [proyecto], [vertices] and [ramales].
 * LeeRedTexto first resets the project to the usual values, then goes line by line: project data
 * is stored at once, while vertices and ramales are collected, sorted, and only then copied into
 * the 1-based arrays. The first bad line stops the reading with a message giving its number. Since
 * p is reset at the start, a false return leaves it partly filled and its former contents lost.
 */
#include "nucleo/proyecto/red_texto.h"

#include "nucleo/proyecto/campos_ramal.h"

#include <algorithm>
#include <array>
#include <charconv>
#include <cmath>
#include <map>
#include <vector>

#include "nucleo/base/texto.h"
#include "nucleo/proyecto/campos_proyecto.h"
#include "nucleo/proyecto/campos_ramal.h"

namespace zuv {

namespace {

// Campos: con blancos, o entre comillas.
bool Trocea(const std::string& linea, std::vector<std::string>& campos) {
    // A quote opens a quoted field only at its start, so a"b is one plain field, while "a b"c
    // gives two: a b and c. An empty pair of quotes yields an empty field.
    campos.clear();
    std::size_t i = 0;
    while (i < linea.size()) {
        while (i < linea.size() && (linea[i] == ' ' || linea[i] == '\t'))
            ++i;
        if (i >= linea.size()) break;
        if (linea[i] == '"') {
            const std::size_t fin = linea.find('"', i + 1);
            // The caller gets false for an unclosed quote, with the fields found so far still in
            // campos.
            if (fin == std::string::npos) return false;
            campos.push_back(linea.substr(i + 1, fin - i - 1));
            i = fin + 1;
        } else {
            std::size_t fin = i;
            while (fin < linea.size() && linea[fin] != ' ' && linea[fin] != '\t')
                ++fin;
            campos.push_back(linea.substr(i, fin - i));
            i = fin;
        }
    }
    return true;
}

bool Real(const std::string& t, double& v) {
    const char* fin = t.data() + t.size();
    const auto r = std::from_chars(t.data(), fin, v);
    // The whole text must be consumed, so "1.5m" is rejected; isfinite turns away "inf" and "nan",
    // which from_chars accepts. The decimal mark is a point whatever the locale.
    return r.ec == std::errc() && r.ptr == fin && std::isfinite(v);
}

bool Entero(const std::string& t, long long& v) {
    const char* fin = t.data() + t.size();
    const auto r = std::from_chars(t.data(), fin, v);
    return r.ec == std::errc() && r.ptr == fin;
}

// Un dato de ramal: entero de 16 o 32 bits, real de 64 bits, o en blanco con "-".
bool ValorDe(const std::string& t, Valor& v) {
    if (t == "-") {
        v = Valor::Nulo();
        return true;
    }
    // Integers are tried first because the stored type depends on the text: 10 is kept in 16 bits,
    // 40000 in 32 and 10.0 as a real. "1.5" fails as an integer because parsing stops at the
    // point, and goes on to Real.
    long long n = 0;
    if (Entero(t, n)) {
        if (n >= -32768 && n <= 32767)
            v = Valor(static_cast<std::int16_t>(n));
        else if (n >= -2147483648LL && n <= 2147483647LL)
            v = Valor(static_cast<std::int32_t>(n));
        else
            return false;
        return true;
    }
    double d = 0;
    if (!Real(t, d)) return false;
    v = Valor(d);
    return true;
}

std::map<std::string, float Proyecto::*> CamposReales() {
    std::map<std::string, float Proyecto::*> m;
    for (const auto& c : CamposRealesProyecto())
        m.emplace(c.nombre, c.campo);
    return m;
}

// Holds a ramal while the file is read, since its final index is known only after sorting.
struct Ramal {
    std::int16_t desde = 0, hasta = 0;
    std::string nombre;
    std::array<Valor, NumValoresRamal> datos; // en el orden de MatricesValorRamal
};

bool LineaProyecto(Proyecto& p, const std::string& linea, std::string& error) {
    // Only the first = separates, so the value may contain others.
    const auto igual = linea.find('=');
    if (igual == std::string::npos)
        return error = "falta el signo = en la línea de datos del proyecto", false;
    const std::string clave = Recorta(linea.substr(0, igual));
    std::string valor = Recorta(linea.substr(igual + 1));
    // The length test keeps a lone quote from counting as both the opening and the closing one.
    const bool entre_comillas = valor.size() >= 2 && valor.front() == '"' && valor.back() == '"';
    if (entre_comillas) valor = valor.substr(1, valor.size() - 2);
    // Los cuatro valores por defecto de lluvia y superficie son Valor: un número como en los
    // ramales, "-" en blanco, o entre comillas un texto, como lo deja la ventana de valores por
    // defecto.
    std::map<std::string, Valor Proyecto::*> valores;
    for (const auto& c : CamposValorProyecto())
        valores.emplace(c.nombre, c.campo);
    if (const auto v = valores.find(clave); v != valores.end()) {
        if (entre_comillas) {
            // Quotes decide the type: "10" in quotes is stored as text, 10 without them as a
            // 16-bit integer.
            p.*(v->second) = Valor(valor);
            return true;
        }
        if (!ValorDe(valor, p.*(v->second))) return error = "valor no numérico para " + clave, false;
        return true;
    }
    const std::map<std::string, std::string Proyecto::*> textos = {{"Titulo", &Proyecto::Titulo},
                                                                   {"Localizacion", &Proyecto::Localizacion},
                                                                   {"Autor", &Proyecto::Autor},
                                                                   {"Referencia", &Proyecto::Referencia}};
    if (const auto t = textos.find(clave); t != textos.end()) {
        // An empty text becomes a blank, the same filling NuevoProyectoUsual gives these fields.
        p.*(t->second) = TextoFijo(valor.empty() ? " " : valor, LongitudTextoCabecera);
        return true;
    }
    if (clave == "SeccionDefecto") {
        p.SeccionDefecto = TextoFijo(valor, LongitudNombreSeccion);
        return true;
    }
    if (clave == "Aplica") {
        std::vector<std::string> campos;
        Trocea(valor, campos);
        // The count is checked before the loop, which writes Aplica[k] without a bound of its own.
        if (campos.size() != NumCriterios) return error = "Aplica lleva 12 indicadores", false;
        for (std::size_t k = 0; k < campos.size(); ++k) {
            if (campos[k] != "0" && campos[k] != "1")
                return error = "los indicadores de Aplica son 0 o 1", false;
            p.Aplica[k] = static_cast<std::int16_t>(campos[k] == "1");
        }
        return true;
    }
    double d = 0;
    // The keys left are numeric, so the value is checked before the name is looked up.
    if (!Real(valor, d)) return error = "valor no numérico para " + clave, false;
    const auto reales = CamposReales();
    if (const auto r = reales.find(clave); r != reales.end()) {
        p.*(r->second) = static_cast<float>(d);
        return true;
    }
    return error = "dato desconocido: " + clave, false;
}

} // namespace

bool LeeRedTexto(const std::string& texto, Proyecto& p, std::string& error) {
    // Data absent from the text keeps these defaults. The call also deletes the working files in
    // DirAplicacion, even if the text then proves invalid.
    NuevoProyectoUsual(p);
    std::vector<std::pair<std::int16_t, std::pair<double, double>>> vertices;
    std::vector<Ramal> ramales;
    std::string seccion;
    std::size_t numero = 0, inicio = 0;
    std::vector<std::string> campos;
    // With <= the text after the last line break is also handled. When none is left, fin is the
    // text size and inicio moves one past it, which ends the loop.
    while (inicio <= texto.size()) {
        std::size_t fin = texto.find('\n', inicio);
        if (fin == std::string::npos) fin = texto.size();
        std::string linea = texto.substr(inicio, fin - inicio);
        inicio = fin + 1;
        ++numero;
        const auto error_linea = [&](const std::string& e) {
            error = "línea " + std::to_string(numero) + ": " + e;
            return false;
        };
        // Accepts lines ending in CR LF.
        if (!linea.empty() && linea.back() == '\r') linea.pop_back();
        if (const auto c = linea.find('#'); c != std::string::npos) linea.resize(c);
        linea = Recorta(linea);
        if (linea.empty()) continue;
        if (linea.front() == '[') {
            // The section stays in force until the next heading, and a section may appear more
            // than once.
            seccion = linea;
            if (seccion != "[proyecto]" && seccion != "[vertices]" && seccion != "[ramales]")
                return error_linea("apartado desconocido " + seccion);
            continue;
        }
        // Handled before Trocea because a value may hold unquoted blanks, as in Titulo = Red
        // norte.
        if (seccion == "[proyecto]") {
            std::string e;
            if (!LineaProyecto(p, linea, e)) return error_linea(e);
            continue;
        }
        if (!Trocea(linea, campos)) return error_linea("comillas sin cerrar");
        long long a = 0, b = 0;
        if (seccion == "[vertices]") {
            double x = 0, y = 0;
            // The field count goes first so that the later tests can index campos. The upper limit
            // also makes the cast to 16 bits exact.
            if (campos.size() != 3 || !Entero(campos[0], a) || a < 1 || a > 31999 || !Real(campos[1], x) ||
                !Real(campos[2], y))
                return error_linea("un vértice es: número (1 a 31999), x, y");
            vertices.push_back({static_cast<std::int16_t>(a), {x, y}});
            continue;
        }
        if (seccion != "[ramales]") return error_linea("dato fuera de un apartado");
        if (campos.size() != 13 || !Entero(campos[0], a) || !Entero(campos[1], b) || a < -32768 ||
            a > 32767 || b < -32768 || b > 32767)
            return error_linea(
                "un ramal lleva 13 campos: desde hasta longitud sección tamaño pendiente manning "
                "superficie CLC CLL tiempo caudalD caudalI");
        Ramal r;
        r.desde = static_cast<std::int16_t>(a);
        r.hasta = static_cast<std::int16_t>(b);
        r.nombre = campos[3];
        for (std::size_t k = 0; k < NumValoresRamal; ++k) {
            // Takes the field's position from the table, so datos follows the order of
            // MatricesValorRamal and not that of the line. Field 3, the section name, is text and
            // is read apart.
            const auto posicion = static_cast<std::size_t>(ColumnasValorRamal[k]);
            if (!ValorDe(campos[posicion], r.datos[k]))
                return error_linea("valor no numérico: " + campos[posicion]);
        }
        ramales.push_back(r);
        // NumRamales has 16 bits, so this limit is what makes the cast in DimensionaRamales below
        // exact.
        if (ramales.size() > 32767) return error_linea("demasiados ramales");
    }

    // Orders by desde and then hasta. Being stable, it keeps ramales with the same pair in the
    // order of the text.
    std::stable_sort(ramales.begin(), ramales.end(), [](const Ramal& x, const Ramal& y) {
        return std::pair(x.desde, x.hasta) < std::pair(y.desde, y.hasta);
    });
    p.DimensionaRamales(static_cast<std::int16_t>(ramales.size()));
    for (std::size_t i = 1; i <= ramales.size(); ++i) {
        // The list counts from 0 and the project arrays from 1.
        const Ramal& r = ramales[i - 1];
        p.Desde[i] = r.desde;
        p.Hasta[i] = r.hasta;
        p.Nombre[i] = TextoFijo(r.nombre, LongitudNombreSeccion);
        const auto destino = MatricesValorRamal(p);
        for (std::size_t k = 0; k < NumValoresRamal; ++k)
            (*destino[k])[i] = r.datos[k];
    }
    std::stable_sort(vertices.begin(), vertices.end(),
                     [](const auto& x, const auto& y) { return x.first < y.first; });
    // Sorting has put equal numbers side by side, so comparing neighbours is enough: 7, 3, 7
    // becomes 3, 7, 7 and the last pair gives the error. No line number is reported because the
    // order of the text is gone.
    for (std::size_t j = 1; j < vertices.size(); ++j)
        if (vertices[j].first == vertices[j - 1].first)
            return error = "vértice repetido: " + std::to_string(vertices[j].first), false;
    p.DimensionaNodos(vertices.size());
    for (std::size_t j = 1; j <= vertices.size(); ++j) {
        p.NumeroNodo[j] = vertices[j - 1].first;
        p.XNodo[j] = vertices[j - 1].second.first;
        p.YNodo[j] = vertices[j - 1].second.second;
    }
    // DimensionaNodos only sizes the arrays, so the count has to be set here for CuentaNodos to
    // see the vertices.
    p.NumNodos = Valor(static_cast<std::int32_t>(vertices.size()));
    // An Aplica line may have changed the indicators since NuevoProyectoUsual counted them.
    CuentaCriteriosAplicables(p);
    return true;
}

} // namespace zuv
