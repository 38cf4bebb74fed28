#include "nucleo/base/formato.h"

#include "nucleo/base/texto.h"

#include <algorithm>

#include <charconv>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <locale>
#include <sstream>

namespace zuv {

std::string LeeSeparadorDecimal() {
    try {
        std::ostringstream s;
        s.imbue(std::locale(""));
        s << 1.2f;
        const std::string t = s.str();
        if (t.size() >= 2) return t.substr(1, 1);
    } catch (const std::exception&) {
        // Configuración regional inválida en el entorno: se queda la de C.
    }
    return ".";
}

namespace {

// Forma científica "d.ddddde+XX" del valor con p cifras. Con to_chars y from_chars, que no dependen
// de la configuración regional de C (la que fija Qt al arrancar escribiría "d,dddd").
std::string Cientifica(double magnitud, int p) {
    char buf[64];
    const auto r = std::to_chars(buf, buf + sizeof buf, magnitud, std::chars_format::scientific, p - 1);
    return std::string(buf, r.ptr);
}

// Mantisa (cifras sin punto, sin ceros finales) y exponente decimal del valor con p cifras.
void Descompone(double magnitud, int p, std::string& cifras, int& exponente) {
    const std::string t = Cientifica(magnitud, p);
    const auto e = t.find('e');
    exponente = std::atoi(t.c_str() + e + 1);
    cifras.clear();
    for (std::size_t i = 0; i < e; ++i)
        if (t[i] != '.') cifras += t[i];
    while (cifras.size() > 1 && cifras.back() == '0')
        cifras.pop_back();
}

bool Devuelve(double magnitud, int p, int cifrasMax) {
    const std::string t = Cientifica(magnitud, p);
    if (cifrasMax <= 7) {
        float f = 0;
        std::from_chars(t.data(), t.data() + t.size(), f);
        return f == static_cast<float>(magnitud);
    }
    double d = 0;
    std::from_chars(t.data(), t.data() + t.size(), d);
    return d == magnitud;
}

} // namespace

std::string TextoGeneral(double valor, int cifrasMax, bool sinCeroInicial) {
    if (std::isnan(valor)) return "NaN";
    if (std::isinf(valor)) return valor < 0 ? "-Inf" : "Inf";
    if (valor == 0) return "0";
    const bool negativo = valor < 0;
    const double magnitud = negativo ? -valor : valor;
    int p = 1;
    while (p < cifrasMax && !Devuelve(magnitud, p, cifrasMax))
        ++p;
    std::string cifras;
    int exponente = 0;
    Descompone(magnitud, p, cifras, exponente);

    std::string texto = negativo ? "-" : "";
    const int n = static_cast<int>(cifras.size());
    if (exponente >= cifrasMax || exponente < -4) {
        texto += cifras[0];
        if (n > 1) texto += "." + cifras.substr(1);
        char e[16];
        std::snprintf(e, sizeof e, "E%c%02d", exponente < 0 ? '-' : '+', std::abs(exponente));
        return texto + e;
    }
    if (exponente < 0) {
        if (!sinCeroInicial) texto += "0";
        texto += ".";
        texto.append(static_cast<std::size_t>(-exponente - 1), '0');
        return texto + cifras;
    }
    if (n <= exponente + 1) {
        texto += cifras;
        texto.append(static_cast<std::size_t>(exponente + 1 - n), '0');
        return texto;
    }
    return texto + cifras.substr(0, exponente + 1) + "." + cifras.substr(exponente + 1);
}

std::string TextoRegional(double valor, int cifras) {
    std::string texto = TextoGeneral(valor, cifras, false);
    if (const auto punto = texto.find('.'); punto != std::string::npos)
        texto.replace(punto, 1, SeparadorDecimal);
    return texto;
}

namespace {

// Paso 6: forma general del valor sin redondear, ajustada a `ancho` conservando el exponente.
std::string FormaExponencial(double valor, int ancho) {
    std::string t = TextoGeneral(valor, 15, false);
    if (static_cast<int>(t.size()) <= ancho) return t;
    const auto e = t.find('E');
    if (e == std::string::npos) return t.substr(0, static_cast<std::size_t>(ancho));
    const std::string cola = t.substr(e);
    const int cabe = ancho - static_cast<int>(cola.size());
    if (cabe <= 0) return cola.substr(0, static_cast<std::size_t>(ancho));
    return t.substr(0, static_cast<std::size_t>(cabe)) + cola;
}

} // namespace

namespace {
// Potencias de 10 exactas en doble precisión: las mismas que da pow(10, d), sin calcularlas cada vez.
constexpr double kPotencias10[] = {1e0,  1e1,  1e2,  1e3,  1e4,  1e5,  1e6,  1e7,  1e8,  1e9,  1e10, 1e11,
                                   1e12, 1e13, 1e14, 1e15, 1e16, 1e17, 1e18, 1e19, 1e20, 1e21, 1e22};
} // namespace

namespace {

constexpr char kDosCifras[] =
    "00010203040506070809101112131415161718192021222324252627282930313233343536373839"
    "40414243444546474849505152535455565758596061626364656667686970717273747576777879"
    "8081828384858687888990919293949596979899";

// Cifras de u escritas hacia la izquierda acabando en fin, al menos `minimo`; devuelve el principio.
inline char* CifrasHastaFin(char* fin, unsigned long long u, int minimo) {
    char* p = fin;
    // Casi siempre cabe en 32 bits, donde dividir cuesta menos.
    for (std::uint32_t v = static_cast<std::uint32_t>(u); u == v && v >= 100; u = v) {
        const std::uint32_t r = v % 100;
        v /= 100;
        p -= 2;
        p[0] = kDosCifras[2 * r];
        p[1] = kDosCifras[2 * r + 1];
    }
    while (u >= 100) {
        const auto r = static_cast<std::size_t>(u % 100);
        u /= 100;
        p -= 2;
        p[0] = kDosCifras[2 * r];
        p[1] = kDosCifras[2 * r + 1];
    }
    if (u >= 10) {
        p -= 2;
        p[0] = kDosCifras[2 * u];
        p[1] = kDosCifras[2 * u + 1];
    } else {
        *--p = static_cast<char>('0' + u);
    }
    while (fin - p < minimo)
        *--p = '0';
    return p;
}

} // namespace

int NumeroSencillo(char (&numero)[48], double valor, std::int16_t decimales) {
    if (SeparadorDecimal.size() != 1) return 0;
    const int d = decimales < 0 ? 0 : decimales;
    if (d > 22) return 0;
    const bool negativo = valor < 0;
    const double magnitud = negativo ? -valor : valor;
    const double y = kPotencias10[d] * magnitud + 0.5;
    if (!(y < 1e15)) return 0; // también sin número: forma exponencial
    // y >= 0,5: su parte entera es su suelo (el redondeo de FormateaNumero) y cabe en 64 bits.
    const auto n = static_cast<unsigned long long>(y);
    std::memset(numero, ' ', sizeof numero);
    // De derecha a izquierda: las d decimales, el separador y la parte entera (al menos un 0).
    char* p = numero + sizeof numero;
    if (n <= 0xFFFFFFFFu) {
        auto v = static_cast<std::uint32_t>(n); // en 32 bits dividir cuesta menos
        for (int k = 0; k < d; ++k, v /= 10)
            *--p = static_cast<char>('0' + v % 10);
        if (d > 0) *--p = SeparadorDecimal[0];
        p = CifrasHastaFin(p, v, 1);
    } else {
        auto v = n;
        for (int k = 0; k < d; ++k, v /= 10)
            *--p = static_cast<char>('0' + v % 10);
        if (d > 0) *--p = SeparadorDecimal[0];
        p = CifrasHastaFin(p, v, 1);
    }
    if (negativo) *--p = '-';
    return static_cast<int>(numero + sizeof numero - p);
}

bool FormateaCampo(char* campo, double valor, std::int16_t ancho, std::int16_t decimales) {
    if (ancho < 1 || ancho > 40) return false;
    char numero[48];
    const int largo = NumeroSencillo(numero, valor, decimales);
    if (largo == 0) return false;
    // Alineado a la derecha (con los blancos de delante); si no cabe, se pierde lo de la derecha.
    const int desde = static_cast<int>(sizeof numero) - std::max<int>(largo, ancho);
    std::memcpy(campo, numero + desde, static_cast<std::size_t>(ancho));
    return true;
}

void AnadeNumero(std::string& destino, double valor, std::int16_t ancho, std::int16_t decimales) {
    char campo[40];
    if (FormateaCampo(campo, valor, ancho, decimales)) {
        destino.append(campo, static_cast<std::size_t>(ancho));
        return;
    }
    const int w = ancho < 1 ? 1 : ancho;
    const int d = decimales < 0 ? 0 : decimales;
    const bool negativo = valor < 0;
    const double magnitud = negativo ? -valor : valor;
    const double escala = d < 23 ? kPotencias10[d] : std::pow(10.0, d);
    const double n = std::floor(escala * magnitud + 0.5);
    const auto anchura = static_cast<std::size_t>(w);

    std::string numero;
    if (!std::isfinite(n) || n >= 1e15) {
        numero = FormaExponencial(valor, w);
    } else {
        char cifras[24];
        const auto fin = std::to_chars(cifras, cifras + sizeof cifras, static_cast<long long>(n)).ptr;
        const int l = static_cast<int>(fin - cifras);
        if (negativo) numero += '-';
        if (l <= d) {
            numero += '0';
            numero += SeparadorDecimal;
            numero.append(static_cast<std::size_t>(d - l), '0');
            numero.append(cifras, static_cast<std::size_t>(l));
        } else if (d <= 0) {
            numero.append(cifras, static_cast<std::size_t>(l));
        } else {
            numero.append(cifras, static_cast<std::size_t>(l - d));
            numero += SeparadorDecimal;
            numero.append(cifras + (l - d), static_cast<std::size_t>(d));
        }
    }
    // Se cuentan caracteres: el separador puede ser un carácter de más de un byte.
    const std::size_t caracteres = CuentaCaracteres(numero);
    if (caracteres >= anchura) {
        destino += PrimerosCaracteres(numero, anchura);
        return;
    }
    destino.append(anchura - caracteres, ' ').append(numero);
}

std::string FormateaNumero(double valor, std::int16_t ancho, std::int16_t decimales) {
    std::string texto;
    AnadeNumero(texto, valor, ancho, decimales);
    return texto;
}

std::string TextoRegional(double valor) {
    const bool simple = std::isfinite(valor) && static_cast<double>(static_cast<float>(valor)) == valor;
    return TextoRegional(valor, simple ? 7 : 15);
}

} // namespace zuv
