// Guardado del proyecto como una unidad.
//
// El .ZUV y sus hermanos se guardan en cuatro pasos:
//   1. Cada pieza nueva se escribe entera en un temporal junto a su destino ("P.MEN.nuevo", …,
//      "P.ZUV.nuevo"), se lleva al disco (fsync) y se cierra; después se llevan al disco las
//      carpetas, para que los temporales sigan ahí tras un corte de luz.
//   2. Se escribe el diario "P.ZUV.diario.nuevo" con la lista de lo que hay que hacer (sustituir o
//      quitar cada pieza), se lleva al disco y se renombra a "P.ZUV.diario". Ese renombrado es el
//      punto de no retorno: antes, el conjunto es el anterior; después, el nuevo.
//   3. Se renombra cada temporal sobre su destino y se borran las piezas que el conjunto nuevo no
//      tiene; el .ZUV, el último.
//   4. Se lleva al disco la carpeta y se borra el diario.
// El siguiente Abrir o Guardar del proyecto mira primero si quedó algo (RecuperaConjunto): con el
// diario, repite el paso 3 (renombrar un temporal que ya no está es que ya se hizo) y el 4; sin él,
// borra los temporales. El formato del .ZUV no cambia: el diario y los temporales sólo existen
// mientras dura un guardado.
#include "nucleo/proyecto/conjunto.h"

#include <cerrno>
#include <filesystem>
#include <set>
#include <sstream>

#include "nucleo/base/texto.h"
#include "nucleo/proyecto/capa_ficheros.h"
#include "nucleo/proyecto/ficheros.h"

namespace zuv {

namespace {

const char* const kCabeceraDiario = "ZUV guardado 1";
const char* const kFinDiario = "FIN";
constexpr std::uint64_t kMaximoDiario = 4096;
const char* const kExtensiones[] = {"MEN", "TXT", "HID", "ZCT", "ZUV"};

bool ExtensionValida(const std::string& e) {
    for (const char* x : kExtensiones)
        if (e == x) return true;
    return false;
}

std::string Temporal(const std::string& destino) {
    return destino + ".nuevo";
}

std::string Diario(const std::string& ruta) {
    return RutaPieza(ruta, "ZUV") + ".diario";
}

std::string Carpeta(const std::string& ruta) {
    return std::filesystem::path(ruta).parent_path().string();
}

void SincronizaCarpetas(const std::vector<std::string>& rutas) {
    std::set<std::string> carpetas;
    for (const auto& r : rutas)
        carpetas.insert(Carpeta(r));
    for (const auto& c : carpetas)
        SincronizaCarpeta(c);
}

struct Paso {
    bool quita = false;
    std::string extension;
};

// Lee el diario; false si no es un diario completo de este programa.
bool LeeDiario(const std::string& ruta, std::vector<Paso>& pasos) {
    std::string texto, error;
    if (!LeeFicheroEntero(ruta, texto, error, kMaximoDiario)) return false;
    std::istringstream lineas(texto);
    std::string linea;
    if (!std::getline(lineas, linea) || linea != kCabeceraDiario) return false;
    while (std::getline(lineas, linea)) {
        if (linea == kFinDiario) return true;
        if (linea.size() != 5 || (linea[0] != 'S' && linea[0] != 'Q') || linea[1] != ' ') return false;
        const std::string e = linea.substr(2);
        if (!ExtensionValida(e)) return false;
        pasos.push_back({linea[0] == 'Q', e});
    }
    return false;
}

// Paso 3: sustituye o quita cada pieza. Vale también para repetirlo tras una interrupción.
bool AplicaPasos(const std::string& ruta, const std::vector<Paso>& pasos, std::string& error) {
    for (const auto& paso : pasos) {
        const std::string destino = RutaPieza(ruta, paso.extension);
        if (paso.quita) {
            if (Capa().Borra(destino) != 0 && errno != ENOENT) {
                error = "No se ha podido borrar \"" + destino + "\": " + DescripcionErrorSistema(errno);
                return false;
            }
            continue;
        }
        const std::string temporal = Temporal(destino);
        if (ClaseDeRuta(temporal) == ClaseRuta::NoExiste) continue; // ya renombrado
        if (Capa().Renombra(temporal, destino) != 0) {
            error = "No se ha podido sustituir \"" + destino + "\": " + DescripcionErrorSistema(errno);
            return false;
        }
    }
    return true;
}

// Paso 4.
void TerminaDiario(const std::string& ruta, const std::vector<std::string>& destinos) {
    SincronizaCarpetas(destinos);
    const std::string diario = Diario(ruta);
    Capa().Borra(diario);
    SincronizaCarpeta(Carpeta(diario));
}

std::vector<std::string> TodosLosDestinos(const std::string& ruta) {
    std::vector<std::string> d;
    for (const char* e : kExtensiones)
        d.push_back(RutaPieza(ruta, e));
    return d;
}

// Borra los temporales de un guardado que no llegó al punto de no retorno; true si había alguno.
bool BorraTemporales(const std::string& ruta) {
    bool habia = false;
    std::vector<std::string> temporales;
    for (const auto& d : TodosLosDestinos(ruta))
        temporales.push_back(Temporal(d));
    temporales.push_back(Temporal(Diario(ruta)));
    for (const auto& t : temporales) {
        if (ClaseDeRuta(t) != ClaseRuta::Regular) continue;
        if (Capa().Borra(t) == 0) habia = true;
    }
    return habia;
}

} // namespace

std::string RutaPieza(const std::string& ruta, const std::string& extension) {
    const std::string real = RutaReal(ruta);
    if (extension == "ZUV") return real;
    const std::size_t n = CuentaCaracteres(real);
    return RutaReal(PrimerosCaracteres(real, n > 3 ? n - 3 : 0) + extension);
}

std::string RecuperaConjunto(const std::string& ruta) {
    const std::string diario = Diario(ruta);
    if (ClaseDeRuta(diario) != ClaseRuta::Regular) {
        if (!BorraTemporales(ruta)) return {};
        return "Se han borrado los archivos temporales de un guardado interrumpido de \"" + ruta +
               "\": el proyecto queda como estaba antes de ese guardado.";
    }
    std::vector<Paso> pasos;
    if (!LeeDiario(diario, pasos)) {
        // Un diario que no se entiende no se sigue: se quitan los temporales y el diario.
        BorraTemporales(ruta);
        Capa().Borra(diario);
        return "Se ha descartado un guardado interrumpido de \"" + ruta +
               "\" cuyo diario no se puede leer; revise el proyecto y sus resultados.";
    }
    std::string error;
    if (!AplicaPasos(ruta, pasos, error))
        return "No se ha podido acabar un guardado interrumpido de \"" + ruta + "\". " + error;
    TerminaDiario(ruta, TodosLosDestinos(ruta));
    BorraTemporales(ruta);
    return "Se ha acabado un guardado interrumpido de \"" + ruta + "\": el proyecto queda como se guardó.";
}

bool GuardaConjunto(const std::string& ruta, const std::vector<PiezaConjunto>& piezas, std::string& error) {
    // Un guardado anterior a medias se acaba antes de empezar otro.
    if (ClaseDeRuta(Diario(ruta)) != ClaseRuta::NoExiste) RecuperaConjunto(ruta);

    std::vector<std::string> destinos;
    for (const auto& p : piezas) {
        const std::string d = RutaPieza(ruta, p.extension);
        const ClaseRuta clase = ClaseDeRuta(d);
        if (clase == ClaseRuta::Carpeta || clase == ClaseRuta::Otra) {
            error = "\"" + d + "\" no es un archivo" + (p.extension == "ZUV" ? " de proyecto." : ".");
            return false;
        }
        destinos.push_back(d);
    }

    // Paso 1.
    std::vector<std::string> escritos;
    const auto deshaz = [&] {
        for (const auto& t : escritos)
            Capa().Borra(t);
    };
    for (std::size_t k = 0; k < piezas.size(); ++k) {
        const auto& p = piezas[k];
        if (p.tipo == PiezaConjunto::Tipo::Quita) continue;
        const std::string temporal = Temporal(destinos[k]);
        std::string e;
        const bool bien = p.tipo == PiezaConjunto::Tipo::Copia ? CopiaATemporal(p.origen, temporal, e)
                                                               : EscribeTemporal(temporal, p.contenido, e);
        if (!bien) {
            deshaz();
            error = "No se ha podido escribir \"" + destinos[k] + "\": " + e;
            return false;
        }
        escritos.push_back(temporal);
    }
    SincronizaCarpetas(destinos);

    // Paso 2.
    std::string texto = std::string(kCabeceraDiario) + "\n";
    for (const auto& p : piezas)
        texto += std::string(p.tipo == PiezaConjunto::Tipo::Quita ? "Q " : "S ") + p.extension + "\n";
    texto += std::string(kFinDiario) + "\n";
    const std::string diario = Diario(ruta);
    std::string e;
    if (!EscribeTemporal(Temporal(diario), texto, e)) {
        deshaz();
        error = "No se ha podido escribir \"" + diario + "\": " + e;
        return false;
    }
    if (Capa().Renombra(Temporal(diario), diario) != 0) {
        e = DescripcionErrorSistema(errno);
        Capa().Borra(Temporal(diario));
        deshaz();
        error = "No se ha podido escribir \"" + diario + "\": " + e;
        return false;
    }
    SincronizaCarpeta(Carpeta(diario));

    // Pasos 3 y 4.
    std::vector<Paso> pasos;
    for (const auto& p : piezas)
        pasos.push_back({p.tipo == PiezaConjunto::Tipo::Quita, p.extension});
    if (!AplicaPasos(ruta, pasos, error)) {
        error += " El guardado se acabará al abrir o guardar de nuevo el proyecto.";
        return false;
    }
    TerminaDiario(ruta, destinos);
    return true;
}

} // namespace zuv
