// Fichero de proyecto .ZUV. Se lee entero a memoria y se analiza con un lector que comprueba cada
// cuenta contra los bytes que quedan; se escribe entero en un búfer y se guarda con una escritura
// segura, de modo que el fichero anterior sólo se sustituye cuando el nuevo está completo.
//
// Etapas del lector: 1 mientras se leen los datos (un fallo deja el proyecto como estaba), 2 desde
// el número de vértices (un fallo deja los datos cargados sin resultados), 3 con el fichero ya
// leído (ficheros hermanos y tablas de trabajo).
#include "nucleo/proyecto/archivo.h"

#include <algorithm>
#include <charconv>
#include <filesystem>
#include <new>

#include "nucleo/base/texto.h"
#include "nucleo/proyecto/basedatos.h"
#include "nucleo/proyecto/ficheros.h"
#include "nucleo/proyecto/resultados.h"
#include "nucleo/proyecto/tablas.h"

namespace zuv {

namespace {

constexpr std::size_t LongitudEdicion = 7;
constexpr std::size_t BytesTextoCabecera = LongitudTextoCabecera;

// Tamaños mínimos de los registros en el fichero, para acotar las cuentas antes de reservar.
constexpr std::size_t BytesPrimeraPasada = 2 * 2; // Desde, Hasta
constexpr std::size_t BytesMinimosSegundaPasada = 4 * BytesMinimosValor + LongitudNombreSeccion; // y Nombre
constexpr std::size_t BytesMinimosTerceraPasada = 6 * BytesMinimosValor;
constexpr std::size_t BytesMinimosRamal =
    BytesPrimeraPasada + BytesMinimosSegundaPasada + BytesMinimosTerceraPasada;
constexpr std::size_t BytesNodo = 2 + 8 + 8;
constexpr std::size_t BytesMinimosResultadosRamal = 3 * 2 + 21 * BytesMinimosValor + 2;

const char* const kTextoNoEsProyecto = "No es un archivo de proyecto ZUV";
const char* const kTextoFalloDatos = "No se han podido leer los archivos de datos del proyecto.";
const char* const kTextoFalloResultados =
    "Se ha producido un error en la lectura de los archivos de resultados del proyecto.";
const char* const kTextoFalloGuardar = "Se ha producido un error al guardar el proyecto.";

// Elemento i de una matriz; el valor por defecto si la matriz es más corta (no debería pasar,
// pero el escritor no debe leer fuera de ella).
template <typename T> T Elemento(const std::vector<T>& v, std::size_t i) {
    return i < v.size() ? v[i] : T{};
}

// Número como texto decimal de tres caracteres: con blancos a la izquierda y sus tres últimos.
std::string TresCaracteres(int n) {
    const std::string t = "   " + std::to_string(n);
    return t.substr(t.size() - 3);
}

// Valor de un texto decimal de la cabecera: se saltan los blancos; sin cifras, 0.
double ValorDecimal(std::string_view texto) {
    std::string forma;
    std::size_t i = 0;
    auto salta = [&] {
        while (i < texto.size() && texto[i] == ' ')
            ++i;
    };
    salta();
    if (i < texto.size() && (texto[i] == '+' || texto[i] == '-')) {
        if (texto[i] == '-') forma += '-';
        ++i;
    }
    bool cifras = false;
    for (salta(); i < texto.size() && texto[i] >= '0' && texto[i] <= '9'; salta()) {
        forma += texto[i++];
        cifras = true;
    }
    if (i < texto.size() && texto[i] == '.') {
        forma += '.';
        for (++i, salta(); i < texto.size() && texto[i] >= '0' && texto[i] <= '9'; salta()) {
            forma += texto[i++];
            cifras = true;
        }
    }
    if (!cifras) return 0.0;
    if (forma[0] == '.' || (forma[0] == '-' && forma.size() > 1 && forma[1] == '.'))
        forma.insert(forma[0] == '-' ? 1 : 0, "0");
    double v = 0.0;
    std::from_chars(forma.data(), forma.data() + forma.size(), v);
    return v;
}

// ruta sin sus últimos n caracteres (no bytes: la ruta es UTF-8).
std::string SinUltimosCaracteres(const std::string& ruta, std::size_t n) {
    const std::size_t total = CuentaCaracteres(ruta);
    return PrimerosCaracteres(ruta, total > n ? total - n : 0);
}

bool MismoFichero(const std::string& a, const std::string& b) {
    std::error_code ec;
    return std::filesystem::equivalent(a, b, ec) && !ec;
}

std::int16_t BanderaLeida(std::int16_t v) {
    return Bandera(v != 0);
}

// Resultados a cero para NumRamales ramales, sin duraciones.
void VaciaResultados(Proyecto& p) {
    DimensionaResultados(p);
    p.MaxPuntosHidrograma = 0;
    p.NumDuraciones = 0;
    p.Duraciones.assign(1, Valor());
}

// ---- Escritura ----

void EscribeDatos(const Proyecto& p, EscritorBinario& e) {
    e.TextoFijo(p.Cabecera, LongitudTextoCabecera);
    for (const auto* t : {&p.Titulo, &p.Localizacion, &p.Autor, &p.Referencia})
        e.TextoFijo(*t, LongitudTextoCabecera);

    for (const float v :
         {p.CoefPuntaDomesticas, p.CoefPuntaIndustriales, p.FactorRetornoCortas, p.K1Cortas, p.K2Cortas,
          p.K3Cortas, p.FactorRetornoLargas, p.K1Largas, p.K2Largas, p.K3Largas, p.DuracionMinima,
          p.DuracionMaxima, p.FactorProgresion, p.ExponenteSuperficie, p.SuperficieMinima})
        e.Real32(v);
    for (const float* c : p.Criterios())
        e.Real32(*c);
    for (const std::int16_t a : p.Aplica)
        e.Entero16(a);

    e.TextoFijo(p.SeccionDefecto, LongitudNombreSeccion);
    for (const float v :
         {p.ManningDefecto, p.CLCDefecto, p.CLLDefecto, p.TiempoDefecto, p.PendienteDefecto, p.TamanoDefecto})
        e.Real32(v);
    for (const auto* v : {&p.DuracionMinimaDefecto, &p.DuracionMaximaDefecto, &p.SuperficieMinimaDefecto,
                          &p.ExponenteDefecto})
        e.EscribeValor(*v);

    const std::int16_t n = static_cast<std::int16_t>(CuentaRamales(p));
    e.Entero16(n);
    for (std::size_t i = 1; i <= static_cast<std::size_t>(n); ++i) {
        e.Entero16(Elemento(p.Desde, i));
        e.Entero16(Elemento(p.Hasta, i));
    }
    for (std::size_t i = 1; i <= static_cast<std::size_t>(n); ++i) {
        e.EscribeValor(Elemento(p.Longitud, i));
        e.TextoFijo(Elemento(p.Nombre, i), LongitudNombreSeccion);
        e.EscribeValor(Elemento(p.Tamano, i));
        e.EscribeValor(Elemento(p.Pendiente, i));
        e.EscribeValor(Elemento(p.Manning, i));
    }
    for (std::size_t i = 1; i <= static_cast<std::size_t>(n); ++i)
        for (const auto* m : {&p.Superficie, &p.CLC, &p.CLL, &p.Tiempo, &p.CaudalD, &p.CaudalI})
            e.EscribeValor(Elemento(*m, i));
}

void EscribeNodos(const Proyecto& p, EscritorBinario& e) {
    // El fichero ha de quedar coherente aunque la cuenta no lo sea (un real, un texto, más vértices
    // de los que hay): entonces se guarda como entero de 32 bits la cuenta de los que se escriben.
    const std::size_t hay = std::min({p.NumeroNodo.size(), p.XNodo.size(), p.YNodo.size()});
    const std::size_t disponibles = hay > 0 ? hay - 1 : 0;
    std::size_t m = static_cast<std::size_t>(CuentaNodos(p));
    Valor cuenta = p.NumNodos;
    if (!cuenta.EsNumerico() || m > disponibles || cuenta.Numero() != static_cast<double>(m)) {
        m = std::min(m, disponibles);
        cuenta = Valor(static_cast<std::int32_t>(m));
    }
    e.EscribeValor(cuenta);
    for (std::size_t j = 1; j <= m; ++j) {
        e.Entero16(p.NumeroNodo[j]);
        e.Real64(p.XNodo[j]);
        e.Real64(p.YNodo[j]);
    }
}

// ---- Lectura ----

// Etapa 1: de Titulo a las tres pasadas de ramales.
void LeeDatos(Proyecto& q, LectorBinario& l) {
    for (auto* t : {&q.Titulo, &q.Localizacion, &q.Autor, &q.Referencia})
        *t = l.TextoFijo(LongitudTextoCabecera);

    for (float* v :
         {&q.CoefPuntaDomesticas, &q.CoefPuntaIndustriales, &q.FactorRetornoCortas, &q.K1Cortas, &q.K2Cortas,
          &q.K3Cortas, &q.FactorRetornoLargas, &q.K1Largas, &q.K2Largas, &q.K3Largas, &q.DuracionMinima,
          &q.DuracionMaxima, &q.FactorProgresion, &q.ExponenteSuperficie, &q.SuperficieMinima})
        *v = l.Real32();
    for (float* c : q.Criterios())
        *c = l.Real32();
    for (std::int16_t& a : q.Aplica)
        a = l.Entero16();

    q.SeccionDefecto = l.TextoFijo(LongitudNombreSeccion);
    for (float* v : {&q.ManningDefecto, &q.CLCDefecto, &q.CLLDefecto, &q.TiempoDefecto, &q.PendienteDefecto,
                     &q.TamanoDefecto})
        *v = l.Real32();
    for (auto* v : {&q.DuracionMinimaDefecto, &q.DuracionMaximaDefecto, &q.SuperficieMinimaDefecto,
                    &q.ExponenteDefecto})
        *v = l.LeeValor();

    const std::int16_t n = l.Entero16();
    l.ExigeRegistros(n, BytesMinimosRamal, "ramales");
    q.DimensionaRamales(n);
    VaciaResultados(q);
    for (std::size_t i = 1; i <= static_cast<std::size_t>(n); ++i) {
        q.Desde[i] = l.Entero16();
        q.Hasta[i] = l.Entero16();
    }
    for (std::size_t i = 1; i <= static_cast<std::size_t>(n); ++i) {
        q.Longitud[i] = l.LeeValor();
        q.Nombre[i] = l.TextoFijo(LongitudNombreSeccion);
        q.Tamano[i] = l.LeeValor();
        q.Pendiente[i] = l.LeeValor();
        q.Manning[i] = l.LeeValor();
    }
    for (std::size_t i = 1; i <= static_cast<std::size_t>(n); ++i)
        for (auto* m : {&q.Superficie, &q.CLC, &q.CLL, &q.Tiempo, &q.CaudalD, &q.CaudalI})
            (*m)[i] = l.LeeValor();
}

// Número de vértices guardado: un Valor que ha de contener un entero no negativo.
std::int64_t CuentaNodosLeida(const Valor& v) {
    if (v.EsNumerico()) {
        const double n = v.Numero();
        if (n >= 0 && n <= 2147483647.0 && n == static_cast<double>(static_cast<std::int64_t>(n)))
            return static_cast<std::int64_t>(n);
    }
    throw ErrorLectura("El número de vértices guardado no es válido.");
}

// Etapa 2: vértices. Sólo se publican cuando se han leído todos.
void LeeNodos(Proyecto& p, LectorBinario& l) {
    const Valor cuenta = l.LeeValor();
    const std::int64_t m = CuentaNodosLeida(cuenta);
    l.ExigeRegistros(m, BytesNodo, "vértices");
    const std::size_t t = static_cast<std::size_t>(m) + 1;
    std::vector<std::int16_t> numero(t, 0);
    std::vector<double> x(t, 0.0), y(t, 0.0);
    for (std::size_t j = 1; j < t; ++j) {
        numero[j] = l.Entero16();
        x[j] = l.Real64();
        y[j] = l.Real64();
    }
    p.NumNodos = cuenta;
    p.NumeroNodo = std::move(numero);
    p.XNodo = std::move(x);
    p.YNodo = std::move(y);
}

// Sin vértices ni banderas de resultados: así queda lo que no se llegue a leer en la etapa 2.
void VaciaEtapa2(Proyecto& p) {
    p.NumNodos = Valor(std::int16_t{0});
    p.DimensionaNodos(0);
    p.hKal = p.hKalTot = p.wKalOK = Falso;
}

void MensajeError(Dialogos& d, const std::string& texto) {
    d.Mensaje("ERROR:", texto, Botones::Aceptar, Icono::Critico);
}

// Fallo en la etapa 2 o 3: los datos quedan, los resultados no.
void FallaResultados(Proyecto& p, Dialogos& d, const std::string& detalle) {
    p.wSave = Verdadero;
    p.hKal = p.hKalTot = p.wKalOK = Falso;
    p.camDatProy = Falso;
    VaciaResultados(p);
    MensajeError(d, detalle.empty() ? std::string(kTextoFalloResultados)
                                    : kTextoFalloResultados + std::string("\r") + detalle);
}

// Paso 7: borra las copias de trabajo y copia los hermanos del proyecto. Devuelve false si falta
// alguno; lanza std::runtime_error si una copia falla.
bool CopiaHermanosATrabajo(const Proyecto& p, const std::string& ruta) {
    const std::string base = SinUltimosCaracteres(ruta, 4);
    // En este orden: si fallan dos copias, se nombra la del informe.
    const FicheroTrabajo pares[] = {TrabajoResultados, TrabajoMensajes, TrabajoHidrogramas};
    // Si el proyecto está en DirAplicacion y se llama TMP, su hermano es la propia copia de trabajo:
    // borrarla sería perderla.
    for (const auto& par : pares)
        if (!MismoFichero(base + par.extension, p.DirAplicacion + par.nombre))
            BorraFichero(p.DirAplicacion + par.nombre);
    bool completos = true;
    for (const auto& par : pares) {
        const std::string hermano = base + par.extension;
        const std::string trabajo = p.DirAplicacion + par.nombre;
        if (!ExisteFichero(hermano)) {
            completos = false;
            continue;
        }
        if (MismoFichero(hermano, trabajo)) continue;
        std::string error;
        if (!CopiaFichero(hermano, trabajo, error))
            throw std::runtime_error("No se ha podido copiar \"" + hermano + "\" en \"" + trabajo +
                                     "\": " + error);
    }
    return completos;
}

} // namespace

// ---- Cabecera ----

void ComponeCabecera(Proyecto& p) {
    const std::string reducida = std::to_string(p.Reducida);
    p.Cabecera = TextoFijo("ZUV" + TresCaracteres(VersionMayor) + TresCaracteres(VersionMenor) +
                               TresCaracteres(VersionRevision) + reducida.back() +
                               TextoFijo(p.Edicion, LongitudEdicion),
                           BytesTextoCabecera);
}

void LeeCabecera(const Proyecto& p, Dialogos& dialogos) {
    std::string c = A1252(TextoFijo(p.Cabecera, BytesTextoCabecera));
    c.resize(BytesTextoCabecera, ' ');
    const std::string_view v(c);
    const double mayor = ValorDecimal(v.substr(3, 3));
    const double menor = ValorDecimal(v.substr(6, 3));
    const double variante = ValorDecimal(v.substr(12, 1));

    std::string mensaje;
    if (VersionMayor < mayor || VersionMenor < menor)
        mensaje = "El archivo de datos del proyecto fue generado por una versión superior a la del programa "
                  "en curso"
                  "\rpor lo que no está segurada la correción en los datos leidos.";
    if (variante != p.Reducida)
        mensaje += "\rPuede que las secciones especificadas en el proyecto no estén en el catálogo actual."
                   "\rCompruebelo en el catálogo o realizando el cálculo y revisando los mensajes generados.";
    if (!mensaje.empty()) dialogos.Mensaje("COMPATIBILIDAD:", mensaje, Botones::Aceptar, Icono::Exclamacion);
}

// ---- Bloque de estado y resultados ----

void GuardaEstado(const Proyecto& p, EscritorBinario& e) {
    e.Entero16(p.hKal);
    e.Entero16(p.hKalTot);
    e.Entero16(p.wKalOK);
}

void LeeEstado(Proyecto& p, LectorBinario& l) {
    p.hKal = BanderaLeida(l.Entero16());
    p.hKalTot = BanderaLeida(l.Entero16());
    p.wKalOK = BanderaLeida(l.Entero16());
}

void GuardaResultados(const Proyecto& p, EscritorBinario& e) {
    const std::size_t n = CuentaRamales(p);
    const std::int16_t d = p.NumDuraciones < 0 ? std::int16_t{0} : p.NumDuraciones;
    e.Entero16(p.MaxPuntosHidrograma);
    e.Entero16(d);
    const auto matrices = MatricesResultados(p);
    for (std::size_t i = 1; i <= n; ++i) {
        e.Entero16(Elemento(p.OrdenCalculo, i));
        e.Entero16(Elemento(p.DimensionarTamano, i));
        e.Entero16(Elemento(p.DimensionarPendiente, i));
        for (const auto* m : matrices)
            e.EscribeValor(Elemento(*m, i));
        e.Entero16(Elemento(p.PuntosHidrograma, i));
    }
    for (std::size_t k = 1; k <= static_cast<std::size_t>(d); ++k)
        e.EscribeValor(Elemento(p.Duraciones, k));
}

void LeeResultados(Proyecto& p, LectorBinario& l) {
    const std::int16_t maxPuntos = l.Entero16();
    const std::int16_t d = l.Entero16();
    VaciaResultados(p);
    const std::int16_t n = p.NumRamales;
    l.ExigeRegistros(n, BytesMinimosResultadosRamal, "ramales con resultados");
    const auto matrices = MatricesResultados(p);
    for (std::size_t i = 1; i <= static_cast<std::size_t>(n); ++i) {
        // El orden y los puntos de hidrograma se guardan tal como vienen: el cálculo los rehace y
        // quien los use para recorrer la red o el almacén de hidrogramas ha de acotarlos antes.
        p.OrdenCalculo[i] = l.Entero16();
        p.DimensionarTamano[i] = l.Entero16();
        p.DimensionarPendiente[i] = l.Entero16();
        for (auto* m : matrices)
            (*m)[i] = l.LeeValor();
        p.PuntosHidrograma[i] = l.Entero16();
    }
    l.ExigeRegistros(d, BytesMinimosValor, "duraciones");
    p.Duraciones.assign(static_cast<std::size_t>(d) + 1, Valor());
    for (std::size_t k = 1; k <= static_cast<std::size_t>(d); ++k)
        p.Duraciones[k] = l.LeeValor();
    p.MaxPuntosHidrograma = maxPuntos;
    p.NumDuraciones = d;
}

// ---- Fichero completo ----

std::string ContenidoFicheroProyecto(const Proyecto& p) {
    EscritorBinario e;
    const std::size_t n = CuentaRamales(p);
    e.Reserva(600 + n * (BytesMinimosRamal + 80) + p.NumeroNodo.size() * BytesNodo +
              (p.wKalOK ? n * (BytesMinimosResultadosRamal + 21 * 8) : 0));
    EscribeDatos(p, e);
    EscribeNodos(p, e);
    GuardaEstado(p, e);
    if (p.wKalOK) GuardaResultados(p, e);
    return e.Suelta();
}

LecturaProyecto LeeContenidoProyecto(Proyecto& p, std::string_view bytes, Dialogos& dialogos) {
    LectorBinario l(bytes);
    const bool marca = bytes.substr(0, 3) == "ZUV";
    if (bytes.size() < BytesTextoCabecera) {
        if (!marca) return {FalloLectura::NoEsProyecto, kTextoNoEsProyecto};
        return {FalloLectura::Datos, "El archivo termina antes de lo esperado (posición 0)."};
    }

    // Etapa 1 sobre una copia: si falla, el proyecto en memoria no ha cambiado.
    Proyecto q = p;
    q.Cabecera = l.TextoFijo(BytesTextoCabecera);
    LeeCabecera(q, dialogos);
    if (!marca) return {FalloLectura::NoEsProyecto, kTextoNoEsProyecto};
    try {
        LeeDatos(q, l);
    } catch (const ErrorLectura& e) {
        return {FalloLectura::Datos, e.what()};
    } catch (const std::bad_alloc&) {
        return {FalloLectura::Datos, "No hay memoria suficiente para leer el proyecto."};
    }
    p = std::move(q);

    // Etapa 2.
    VaciaEtapa2(p);
    try {
        LeeNodos(p, l);
        if (!l.Acabado()) LeeEstado(p, l);
        // Sin la sección de resultados (guardado con datos cambiados) quedan a cero, sin duraciones.
        if (p.hKalTot && !l.Acabado()) LeeResultados(p, l);
    } catch (const ErrorLectura& e) {
        return {FalloLectura::Resultados, e.what()};
    } catch (const std::bad_alloc&) {
        return {FalloLectura::Resultados, "No hay memoria suficiente para leer el proyecto."};
    }
    return {};
}

bool AbrirProyecto(Proyecto& p, const std::string& ruta, Dialogos& dialogos) {
    if (!ExisteFichero(ruta)) return false;

    std::string bytes, error;
    if (!LeeFicheroEntero(ruta, bytes, error)) {
        p.wSave = Falso;
        MensajeError(dialogos, kTextoFalloDatos + std::string("\r") + error);
        return false;
    }
    const LecturaProyecto lectura = LeeContenidoProyecto(p, bytes, dialogos);
    bytes = std::string();

    switch (lectura.fallo) {
    case FalloLectura::NoEsProyecto:
        MensajeError(dialogos, kTextoNoEsProyecto);
        return false;
    case FalloLectura::Datos:
        p.wSave = Falso;
        MensajeError(dialogos, kTextoFalloDatos + std::string("\r") + lectura.detalle);
        return false;
    case FalloLectura::Resultados:
        // Las copias de trabajo que hubiera son de otro proyecto.
        BorraFicherosTrabajo(p);
        FijaFicherosTrabajo(p);
        CuentaCriteriosAplicables(p);
        FallaResultados(p, dialogos, "");
        return true;
    case FalloLectura::Ninguno:
        break;
    }

    // Etapa 3: el fichero está leído.
    int etapa = 3;
    std::string detalle;
    try {
        if (!CopiaHermanosATrabajo(p, ruta)) etapa = 2;
        FijaFicherosTrabajo(p);
        if (etapa == 3) {
            BaseDatos db(p.RutaCatalogo);
            CreaTablasTrabajo(db);
            CargaTablasRed(p, db);
        }
    } catch (const std::exception& e) {
        etapa = 0;
        detalle = e.what();
    }
    FijaFicherosTrabajo(p);
    CuentaCriteriosAplicables(p);
    if (etapa != 3) {
        FallaResultados(p, dialogos, detalle);
        return true;
    }
    p.wSave = Verdadero;
    p.camDatProy = Falso;
    return true;
}

bool GuardarProyecto(Proyecto& p, const std::string& ruta, Dialogos& dialogos) {
    const std::string h = SinUltimosCaracteres(ruta, 3);
    const auto& hermanos = FicherosTrabajo; // mensajes, informe, hidrogramas
    bool existe[3];
    for (int k = 0; k < 3; ++k)
        existe[k] = ExisteFichero(p.DirAplicacion + hermanos[k].nombre);
    if (!existe[0]) p.hKal = p.hKalTot = p.wKalOK = Falso;
    if (!existe[1] || !existe[2]) p.hKalTot = p.wKalOK = Falso;
    // Resultados que no corresponden a los datos no se guardan.
    if (p.camDatProy) p.wKalOK = Falso;
    ComponeCabecera(p);

    std::string error;
    try {
        // Se compone antes de copiar nada: un dato que no se puede escribir no deja hermanos a medias.
        const std::string contenido = ContenidoFicheroProyecto(p);
        for (int k = 0; k < 3; ++k) {
            if (!existe[k]) continue;
            // h ya acaba en el punto.
            if (!CopiaFichero(p.DirAplicacion + hermanos[k].nombre, h + (hermanos[k].extension + 1), error))
                throw std::runtime_error(error);
        }
        if (!EscribeFicheroSeguro(ruta, contenido, error)) throw std::runtime_error(error);
    } catch (const std::exception& e) {
        MensajeError(dialogos, kTextoFalloGuardar + std::string("\r") + e.what());
        return false;
    }
    p.camDatProy = Falso;
    return true;
}

} // namespace zuv
