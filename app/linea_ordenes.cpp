/*
 * Turns the arguments of zuv-calculo into an order and runs it. PrincipalLinea has AnalizaLinea
 * read the arguments one by one: each option found in kOpciones stores its value in a Parcial, and
 * ResuelveAccion then checks the combination and settles the action. EjecutaOrden chooses a
 * writable program folder and hands the order to the calculation, the exchange module, the
 * catalogue listing, the collector or the project functions. Reading stops at the first error, and
 * nothing on disk is touched until the whole line has been accepted.
 */
#include "app/linea_ordenes.h"

#include <cerrno>
#include <cstdlib>
#include <filesystem>
#include <unistd.h>

#include "app/calculo_linea.h"
#include "app/dialogos_consola.h"
#include "nucleo/base/numeros.h"
#include "nucleo/base/texto.h"
#include "nucleo/catalogo/listado.h"
#include "nucleo/intercambio/etiquetas_dxf.h"
#include "nucleo/proyecto/archivo.h"
#include "nucleo/proyecto/ficheros.h"
#include "nucleo/proyecto/proyecto.h"

namespace zuv {

namespace {

// Lo que se va reuniendo mientras se leen los argumentos.
struct Parcial {
    OrdenLinea orden;
    // Kept apart from acciones so that --ayuda can win over a combination that would otherwise be
    // rejected.
    bool ayuda = false;
    // A list and not a single value: two entries are how ResuelveAccion notices that actions were
    // combined or repeated.
    std::vector<Accion> acciones;
    std::vector<std::string> posicionales;
    bool soloCalculo = false; // se dio una opción que sólo vale al calcular
};

// Common path of the options that only make sense with --colector. The flag is what lets
// ResuelveAccion reject them elsewhere, since the order of the arguments is free and --colector
// may come after them. It reports no error of its own.
std::string OpcionColector(Parcial& p, const char* opcion, const std::string& valor) {
    FijaOpcionColector(p.orden.colector, opcion, valor);
    p.orden.hayOpcionesColector = true;
    return {};
}

struct Opcion {
    const char* nombre;
    // It also decides how AnalizaLinea reads the option: with a name here a value is required,
    // with nullptr a value is refused.
    const char* valor; // nombre del valor en los mensajes; nullptr si no lleva
    // Devuelve un error, o vacío.
    std::string (*aplica)(Parcial&, const std::string& valor);
};

// The --ayuda entry has to stay first, because BuscaOpcion returns element 0 for -h and --help.
// The functions are plain pointers, so the lambdas cannot capture anything and work only on the
// Parcial they receive. A repeated option such as --dir keeps its last value, while actions pile
// up in acciones.
const Opcion kOpciones[] = {
    {"--ayuda", nullptr,
     [](Parcial& p, const std::string&) {
         p.ayuda = true;
         return std::string();
     }},
    {"--dir", "CARPETA",
     [](Parcial& p, const std::string& v) {
         p.orden.dir = v;
         return std::string();
     }},
    {"--nuevo", "RUTA.ZUV",
     [](Parcial& p, const std::string& v) {
         p.acciones.push_back(Accion::Nuevo);
         p.orden.ruta = v;
         return std::string();
     }},
    {"--guardar-como", "DESTINO.ZUV",
     [](Parcial& p, const std::string& v) {
         p.acciones.push_back(Accion::GuardarComo);
         p.orden.destino = v;
         return std::string();
     }},
    {"--listado-catalogo", "FICHERO",
     [](Parcial& p, const std::string& v) {
         p.acciones.push_back(Accion::ListadoCatalogo);
         p.orden.destino = v;
         return std::string();
     }},
    {"--catalogo", "BASE",
     [](Parcial& p, const std::string& v) {
         p.orden.catalogo = v;
         return std::string();
     }},
    {"--separador", "C",
     [](Parcial& p, const std::string& v) {
         // Un solo carácter: el separador decimal de los números de informes y mensajes.
         if (CuentaCaracteres(v) != 1 || (v[0] >= '0' && v[0] <= '9') || v[0] == '-' || v[0] == '+')
             return std::string(
                 "El separador decimal ha de ser un solo carácter que no sea una cifra ni un signo.");
         p.orden.separador = v;
         p.soloCalculo = true;
         return std::string();
     }},
    {"--no-guardar", nullptr,
     [](Parcial& p, const std::string&) {
         p.orden.noGuardar = true;
         p.soloCalculo = true;
         return std::string();
     }},
    {"--informe", "FICHERO",
     [](Parcial& p, const std::string& v) {
         // Vale al calcular un proyecto y con --colector.
         p.orden.informe = v;
         // The value is stored in both places because the action may not be known yet. Neither
         // soloCalculo nor hayOpcionesColector is set, as either would rule out one of the two
         // uses; ResuelveAccion checks --informe separately.
         FijaOpcionColector(p.orden.colector, "--informe", v);
         return std::string();
     }},
    {"--exporta", "FICHERO",
     [](Parcial& p, const std::string& v) {
         p.orden.exporta = v;
         p.soloCalculo = true;
         return std::string();
     }},
    {"--explica", "FICHERO",
     [](Parcial& p, const std::string& v) {
         p.orden.explica = v;
         p.soloCalculo = true;
         return std::string();
     }},
    {"--perfil", "VERTICE",
     [](Parcial& p, const std::string& v) {
         // Un número de vértice: entero de 1 a 32767.
         const bool cifras =
             !v.empty() && v.size() <= 5 && v.find_first_not_of("0123456789") == std::string::npos;
         // At most five digits reach std::stol, so the largest value is 99999 and it cannot throw
         // out_of_range. Text that is not all digits becomes 0, which the next test refuses with
         // the same message: "12" gives 12, "+5" gives 0 and "40000" fails for exceeding 32767.
         const long n = cifras ? std::stol(v) : 0;
         if (n < 1 || n > 32767)
             return std::string("El vértice de --perfil ha de ser un número entero de 1 a 32767.");
         // The range check makes the cast to 16 bits exact. As 0 is never accepted, the rest of
         // the program can use perfil == 0 for "no profile asked for".
         p.orden.perfil = static_cast<std::int16_t>(n);
         p.soloCalculo = true;
         return std::string();
     }},
    {"--pdf", "FICHERO",
     [](Parcial& p, const std::string& v) {
         p.orden.pdf = v;
         p.soloCalculo = true;
         return std::string();
     }},
    {"--cota-desague", "Z",
     [](Parcial& p, const std::string& v) {
         const std::optional<double> z = LeeNumeroCompleto(v);
         if (!z) return std::string("La cota de --cota-desague ha de ser un número (m).");
         p.orden.cotaDesague = *z;
         p.soloCalculo = true;
         return std::string();
     }},
    {"--colector", nullptr,
     [](Parcial& p, const std::string&) {
         p.acciones.push_back(Accion::Colector);
         return std::string();
     }},
    {"--caudal", "Q", [](Parcial& p, const std::string& v) { return OpcionColector(p, "--caudal", v); }},
    {"--seccion", "NOMBRE",
     [](Parcial& p, const std::string& v) { return OpcionColector(p, "--seccion", v); }},
    {"--tamano", "D", [](Parcial& p, const std::string& v) { return OpcionColector(p, "--tamano", v); }},
    {"--pendiente", "J",
     [](Parcial& p, const std::string& v) { return OpcionColector(p, "--pendiente", v); }},
    {"--manning", "n", [](Parcial& p, const std::string& v) { return OpcionColector(p, "--manning", v); }},
    {"--exporta-red", "FICHERO",
     [](Parcial& p, const std::string& v) {
         p.acciones.push_back(Accion::ExportaRed);
         // The same field serves --importa-red. If both are given the second overwrites it, but
         // the two entries in acciones make ResuelveAccion reject the line.
         p.orden.red = v;
         return std::string();
     }},
    {"--importa-red", "FICHERO",
     [](Parcial& p, const std::string& v) {
         p.acciones.push_back(Accion::ImportaRed);
         p.orden.red = v;
         return std::string();
     }},
    {"--exporta-swmm", "FICHERO.inp",
     [](Parcial& p, const std::string& v) {
         p.acciones.push_back(Accion::ExportaSwmm);
         p.orden.swmm = v;
         return std::string();
     }},
    {"--etiqueta", "CAMPO",
     [](Parcial& p, const std::string& v) {
         p.orden.etiqueta = v;
         return std::string();
     }},
    {"--tolerancia", "T",
     [](Parcial& p, const std::string& v) {
         const auto t = LeeNumeroCompleto(v);
         if (!t || *t < 0) return std::string("La tolerancia ha de ser un número mayor o igual que 0.");
         p.orden.tolerancia = *t;
         // A tolerance of 0 is valid, so the number alone cannot tell whether the option was
         // given. With the flag, "--tolerancia 0" is also refused outside --importa-red.
         p.orden.hayTolerancia = true;
         return std::string();
     }},
};

const Opcion* BuscaOpcion(const std::string& nombre) {
    // Both aliases lead to the --ayuda entry. Other names must match in full; abbreviations are
    // not accepted.
    if (nombre == "-h" || nombre == "--help") return &kOpciones[0];
    for (const auto& o : kOpciones)
        if (nombre == o.nombre) return &o;
    return nullptr;
}

// Un proyecto que se escribe ha de tener la extensión ZUV: de ella salen los nombres de sus
// ficheros hermanos.
bool ExtensionZUV(const std::string& ruta) {
    // Five characters is the shortest name with something before the extension: "a.zuv" passes and
    // ".zuv" does not. Case does not matter, since the ending is compared in capitals.
    if (ruta.size() < 5) return false;
    return Mayusculas(ruta.substr(ruta.size() - 4)) == ".ZUV";
}

// Las opciones propias del intercambio de la red y las extensiones de sus ficheros.
std::string ResuelveIntercambio(const Parcial& p) {
    // True only when a is the one action given; with no action, as when calculating, it is false
    // for every value.
    const auto es = [&](Accion a) { return p.acciones.size() == 1 && p.acciones[0] == a; };
    if (p.orden.hayTolerancia && !es(Accion::ImportaRed))
        return "La opción --tolerancia sólo vale con --importa-red.";
    if (!p.orden.etiqueta.empty() && !es(Accion::ExportaRed))
        return "La opción --etiqueta sólo vale con --exporta-red.";
    const auto extension = [](const std::string& ruta) {
        const auto punto = ruta.find_last_of('.');
        const auto barra = ruta.find_last_of('/');
        // A dot before the last slash belongs to a folder name: "red.v2/plano" has no extension,
        // while "red.v2/plano.dxf" gives "DXF".
        if (punto == std::string::npos || (barra != std::string::npos && punto < barra)) return std::string();
        return Mayusculas(ruta.substr(punto + 1));
    };
    const std::string e = extension(p.orden.red);
    // A label that gets this far comes with --exporta-red, so only the file type and the field
    // name are left to check.
    if (!p.orden.etiqueta.empty() && (e != "DXF" || !EsEtiquetaDxf(p.orden.etiqueta)))
        return "La opción --etiqueta vale con un fichero .dxf y ha de nombrar un campo de los ramales: "
               "Longitud, "
               "Nombre, Tamaño, Pendiente, Manning, Superficie, CLC, CLL, Tiempo, CaudalD o CaudalI.";
    if (es(Accion::ExportaRed) && e != "GPKG" && e != "GEOJSON" && e != "JSON" && e != "CSV" && e != "DXF")
        return "La extensión del fichero de la red ha de ser gpkg, geojson, csv o dxf.";
    // DXF is missing from this list on purpose of the rule above it: a drawing can be written but
    // not read back as a network.
    if (es(Accion::ImportaRed) && e != "GPKG" && e != "GEOJSON" && e != "JSON" && e != "CSV")
        return "La extensión del fichero de la red ha de ser gpkg, geojson o csv.";
    if (es(Accion::ExportaSwmm) && extension(p.orden.swmm) != "INP")
        return "La extensión del fichero de SWMM ha de ser inp.";
    return {};
}

// Checks the whole line once every option has been read and fills in accion, ruta and destino. It
// returns the first error found, so the order of the checks decides which message the user sees;
// the later ones rely on there being at most one action.
std::string ResuelveAccion(Parcial& p) {
    // Help goes before every check on combinations, so "--ayuda --nuevo a.ZUV --colector" still
    // shows the text. An unknown option or a bad value has already stopped AnalizaLinea before
    // this point.
    if (p.ayuda) {
        p.orden.accion = Accion::Ayuda;
        return {};
    }
    // The same action twice is refused as well: "--nuevo a.ZUV --nuevo b.ZUV" leaves two entries.
    if (p.acciones.size() > 1)
        return "Sólo se puede dar una de las opciones --nuevo, --guardar-como, --listado-catalogo, "
               "--colector, "
               "--exporta-red, --importa-red y --exporta-swmm, y una vez.";
    const std::string intercambio = ResuelveIntercambio(p);
    if (!intercambio.empty()) return intercambio;
    const bool colector = p.acciones.size() == 1 && p.acciones[0] == Accion::Colector;
    if (p.orden.hayOpcionesColector && !colector)
        return "Las opciones --caudal, --seccion, --tamano, --pendiente y --manning sólo valen con "
               "--colector.";
    // The flow is the only collector datum with no default; section, size, slope and Manning
    // coefficient can be left out.
    if (colector && !p.orden.colector.hayCaudal) return "Falta --caudal Q.";
    const bool listado = p.acciones.size() == 1 && p.acciones[0] == Accion::ListadoCatalogo;
    // Calculating has no option of its own: it is what a line without actions asks for.
    const bool calculo = p.acciones.empty();
    const bool swmm = p.acciones.size() == 1 && p.acciones[0] == Accion::ExportaSwmm;
    if (!p.orden.catalogo.empty() && !listado && !calculo && !swmm)
        return "La opción --catalogo sólo vale con --listado-catalogo, con --exporta-swmm o al calcular un "
               "proyecto.";
    if (p.soloCalculo && !calculo)
        return "Las opciones --separador, --no-guardar, --exporta, --explica, --perfil, --pdf y "
               "--cota-desague sólo "
               "valen al calcular un proyecto.";
    // The two conditions must be equal. With "--pdf a.pdf" alone, the left side is false and the
    // right side true, they differ and the line is refused; with both options or neither they
    // agree.
    if ((p.orden.perfil != 0) != !p.orden.pdf.empty()) return "Las opciones --perfil y --pdf van juntas.";
    if (p.orden.cotaDesague && p.orden.perfil == 0) return "La opción --cota-desague sólo vale con --perfil.";
    if (!p.orden.informe.empty() && !calculo && !colector)
        return "La opción --informe sólo vale al calcular un proyecto o con --colector.";
    // Names the first positional argument beyond those admitted: sobra(1) with "a.ZUV b.ZUV"
    // complains about b.ZUV. It is called last in each branch, so a missing path or a wrong
    // extension is reported first.
    const auto sobra = [&](std::size_t admitidos) -> std::string {
        if (p.posicionales.size() > admitidos)
            return "Sobra el argumento «" + p.posicionales[admitidos] + "».";
        return {};
    };
    if (p.acciones.empty()) {
        if (p.posicionales.empty()) return "Falta la orden.";
        p.orden.accion = Accion::Calcular;
        p.orden.ruta = p.posicionales[0];
        return sobra(1);
    }
    p.orden.accion = p.acciones[0];
    if (p.orden.accion == Accion::ListadoCatalogo || p.orden.accion == Accion::Colector) return sobra(0);
    if (p.orden.accion == Accion::Nuevo) {
        if (!ExtensionZUV(p.orden.ruta)) return "La extensión ha de ser ZUV";
        return sobra(0);
    }
    if (p.orden.accion == Accion::ImportaRed) {
        // Here the positional argument is the project to be written, so it goes to destino and
        // must end in ZUV; in the exports below it is the one to be opened.
        if (p.posicionales.empty()) return "Falta el proyecto que se escribe (DESTINO.ZUV).";
        p.orden.destino = p.posicionales[0];
        if (!ExtensionZUV(p.orden.destino)) return "La extensión ha de ser ZUV";
        return sobra(1);
    }
    if (p.orden.accion == Accion::ExportaRed || p.orden.accion == Accion::ExportaSwmm) {
        if (p.posicionales.empty()) return "Falta el proyecto que se abre (RUTA.ZUV).";
        p.orden.ruta = p.posicionales[0];
        return sobra(1);
    }
    // Of the actions the options can add, only --guardar-como gets this far. Its destination came
    // with the option and the positional argument is the project to open.
    if (p.posicionales.empty()) return "Falta el proyecto que se abre (RUTA.ZUV).";
    p.orden.ruta = p.posicionales[0];
    if (!ExtensionZUV(p.orden.destino)) return "La extensión ha de ser ZUV";
    return sobra(1);
}

// Los códigos propios del colector (1 exceso de caudal, 2 sección desconocida) se devuelven tal cual.
int ColectorLinea(const OpcionesColector& o, const Proyecto& p, std::ostream& salida, std::ostream& errores) {
    std::string fallo;
    // Codes from 0 up are results of the collector itself and have already been reported. Negative
    // ones are failures described in fallo, which become 65 for the catalogue and 66 for the rest.
    const int codigo = EjecutaColector(o, p.DirAplicacion, p.RutaCatalogo, salida, errores, fallo);
    if (codigo >= 0) return codigo;
    errores << "zuv-calculo: " << fallo << '\n';
    return codigo == FalloColectorCatalogo ? SalidaIlegible : SalidaNoEscribe;
}

int ListadoCatalogo(const std::string& fichero, const std::string& base, std::ostream& errores) {
    std::string error;
    switch (ListadoCatalogoLineaOrdenes(fichero, base, error)) {
    case ResultadoListado::Escrito:
        return SalidaCorrecta;
    case ResultadoListado::CatalogoIlegible:
        errores << "zuv-calculo: " << error << '\n';
        return SalidaIlegible;
    case ResultadoListado::ListadoNoEscrito:
        // This case leaves the switch to share the ending below, so that the function returns a
        // value on every path.
        break;
    }
    errores << "zuv-calculo: " << error << '\n';
    return SalidaNoEscribe;
}

bool SePuedeEscribir(const std::string& carpeta) {
    std::error_code ec;
    // Any doubt counts as "no": an empty path is refused, the error_code overload does not throw
    // when the path cannot be examined, and access() is asked only about something that is a
    // directory.
    return !carpeta.empty() && std::filesystem::is_directory(carpeta, ec) &&
           ::access(carpeta.c_str(), W_OK) == 0;
}

} // namespace

AnalisisLinea AnalizaLinea(const std::vector<std::string>& argumentos) {
    Parcial p;
    bool soloPosicionales = false;
    for (std::size_t i = 0; i < argumentos.size(); ++i) {
        const std::string& a = argumentos[i];
        // A lone "-" and an empty argument are positional, not options. This test comes before the
        // one for "--", so only the first "--" is a marker and a second one is taken as a path.
        if (soloPosicionales || a.empty() || a[0] != '-' || a == "-") {
            p.posicionales.push_back(a);
            continue;
        }
        if (a == "--") {
            soloPosicionales = true;
            continue;
        }
        // --opcion=valor o --opcion valor
        const auto igual = a.find('=');
        // Without "=", igual is npos and substr returns the whole argument. Only the first "="
        // separates, so "--informe=a=b.txt" gives the name --informe and the value "a=b.txt".
        const std::string nombre = a.substr(0, igual);
        const Opcion* o = BuscaOpcion(nombre);
        if (!o) return {std::nullopt, "Opción desconocida: " + nombre};
        std::string valor;
        if (o->valor) {
            if (igual != std::string::npos) {
                valor = a.substr(igual + 1);
            } else if (i + 1 < argumentos.size()) {
                // The next argument is taken whatever it begins with, and i moves past it. That is
                // what lets "--informe -" and "--cota-desague -2.5" work without an equals sign.
                valor = argumentos[++i];
            } else {
                return {std::nullopt, "Falta " + std::string(o->valor) + " después de " + nombre + "."};
            }
            // Later checks read an empty field as "option not given"; an accepted empty value, as
            // in "--catalogo=", would go unnoticed there.
            if (valor.empty()) return {std::nullopt, "El valor de " + nombre + " está vacío."};
        } else if (igual != std::string::npos) {
            return {std::nullopt, "La opción " + nombre + " no lleva valor."};
        }
        const std::string error = o->aplica(p, valor);
        if (!error.empty()) return {std::nullopt, error};
    }
    // Only now are all the options known, so rules that involve several of them do not depend on
    // the order in which they were written.
    const std::string error = ResuelveAccion(p);
    if (!error.empty()) return {std::nullopt, error};
    return {p.orden, {}};
}

std::string TextoUso() {
    // The first piece is made a std::string so that each + after it joins strings. The names of
    // the work files are taken from their constants, so the text follows them if they change.
    return std::string(
               "Uso:\n"
               "  zuv-calculo [--dir CARPETA] [--catalogo BASE] [--separador C] [--no-guardar]\n"
               "              [--informe FICHERO|-] [--exporta FICHERO] [--explica FICHERO]\n"
               "              [--perfil VERTICE --pdf FICHERO [--cota-desague Z]] RUTA.ZUV\n"
               "      Calcula el proyecto RUTA.ZUV como la orden \"Cálculo\" del programa y lo guarda\n"
               "      con sus resultados y sus ficheros .MEN, .TXT y .HID. Los mensajes del cálculo\n"
               "      salen por la salida de errores según se escriben; Ctrl-C interrumpe el cálculo.\n"
               "      El registro, el informe y los hidrogramas quedan también en ") +
           TrabajoMensajes.nombre + ", " + TrabajoResultados.nombre + " y\n      " +
           TrabajoHidrogramas.nombre +
           " de la carpeta del programa.\n"
           "        --catalogo BASE     catálogo de secciones (por omisión, Catalogo.mdb en la\n"
           "                            carpeta del programa; se crea si no existe)\n"
           "        --separador C       separador decimal de los informes (por omisión \".\")\n"
           "        --no-guardar        no guarda el proyecto\n"
           "        --informe FICHERO   copia ahí el informe de resultados; con \"-\", a la salida\n"
           "        --exporta FICHERO   escribe ahí la exportación ASCII de los resultados\n"
           "        --explica FICHERO   escribe ahí, para cada ramal, los tamaños que probó el\n"
           "                            dimensionado, por qué dejó cada uno, qué fijó el tamaño y la\n"
           "                            pendiente elegidos y qué criterios incumple al final\n"
           "        --perfil VERTICE --pdf FICHERO\n"
           "                            escribe en FICHERO (PDF) el perfil longitudinal desde el\n"
           "                            vértice hasta el desagüe, con la identificación del proyecto\n"
           "        --cota-desague Z    cota (m) de la solera del desagüe en el perfil; sin ella, las\n"
           "                            cotas son relativas al desagüe\n"
           "  zuv-calculo [--dir CARPETA] --nuevo RUTA.ZUV\n"
           "      Escribe en RUTA.ZUV un proyecto nuevo con los datos usuales.\n"
           "  zuv-calculo [--dir CARPETA] --guardar-como DESTINO.ZUV RUTA.ZUV\n"
           "      Abre el proyecto RUTA.ZUV y lo guarda como DESTINO.ZUV, con sus ficheros de\n"
           "      resultados (.MEN, .TXT, .HID).\n"
           "  zuv-calculo [--dir CARPETA] --listado-catalogo FICHERO [--catalogo BASE]\n"
           "      Escribe en FICHERO el listado del catálogo de secciones de BASE (por omisión,\n"
           "      Catalogo.mdb en la carpeta del programa); si BASE no existe, la crea con las\n"
           "      secciones incluidas.\n"
           "  zuv-calculo [--dir CARPETA] --colector --caudal Q [--seccion NOMBRE] [--tamano D]\n"
           "              [--pendiente J] [--manning n] [--informe FICHERO|-]\n"
           "      Dimensiona o comprueba un colector para el caudal Q (m3/s): sección del catálogo\n"
           "      (C por omisión), tamaño D (m) y pendiente J (%) (0: se dimensionan) y coeficiente\n"
           "      de Manning (0,013 por omisión). Escribe el informe en Dimen.txt de la carpeta del\n"
           "      programa, en FICHERO o, con -, en la salida. Sale con 1 si el caudal excede la\n"
           "      sección y con 2 si la sección no está en el catálogo.\n"
           "  zuv-calculo [--dir CARPETA] --exporta-red FICHERO [--etiqueta CAMPO] RUTA.ZUV\n"
           "      Escribe la red del proyecto RUTA.ZUV para un SIG, una hoja de cálculo o CAD, según\n"
           "      la extensión de FICHERO: .gpkg (GeoPackage con las capas vertices, ramales y\n"
           "      proyecto), .geojson o .csv (un fichero por capa: FICHERO_vertices, _ramales y\n"
           "      _proyecto) o .dxf (el plano: ramales, vértices y, con --etiqueta, el valor del\n"
           "      campo CAMPO de cada ramal: Longitud, Nombre, Tamaño, Pendiente, Manning,\n"
           "      Superficie, CLC, CLL, Tiempo, CaudalD o CaudalI). Con resultados que\n"
           "      correspondan a los datos, la capa de ramales los lleva con los nombres del informe.\n"
           "  zuv-calculo [--dir CARPETA] --importa-red FICHERO [--tolerancia T] DESTINO.ZUV\n"
           "      Lee la red de FICHERO (.gpkg, .geojson o .csv, como los escribe --exporta-red) y\n"
           "      escribe el proyecto DESTINO.ZUV, sin calcular, con sus ficheros .MEN, .TXT y .HID\n"
           "      vacíos. Los extremos de las líneas de los ramales sin Desde ni Hasta se unen al\n"
           "      vértice más cercano si está a no más de T (por omisión 0). Un dato que no vale\n"
           "      rechaza el fichero, con su capa, su fila o elemento y el motivo.\n"
           "  zuv-calculo [--dir CARPETA] --exporta-swmm FICHERO.inp [--catalogo BASE] RUTA.ZUV\n"
           "      Escribe el fichero de entrada de SWMM 5 del proyecto calculado RUTA.ZUV, para\n"
           "      comprobarlo con onda dinámica.\n"
           "  zuv-calculo --ayuda\n"
           "      Muestra este texto.\n"
           "\n"
           "Opciones:\n"
           "  --dir CARPETA   carpeta del programa, con Catalogo.mdb y los ficheros de trabajo\n"
           "                  " +
           TrabajoMensajes.nombre + ", " + TrabajoResultados.nombre + " y " + TrabajoHidrogramas.nombre +
           ". Por omisión, la carpeta de zuv-calculo si\n"
           "                  se puede escribir en ella; si no, $XDG_DATA_HOME/ZUV (o ~/.local/share/ZUV).\n"
           "\n"
           "Códigos de salida: 0 correcto, 64 orden incorrecta, 65 proyecto o catálogo ilegible,\n"
           "66 no se puede escribir. Un cálculo que para sale con su código de error (1 a 12, y\n"
           "100 si se interrumpió).\n";
}

std::string CarpetaEjecutable() {
    std::error_code ec;
    // On Linux this link points to the running executable, whatever the current folder or the name
    // it was called by. If it cannot be read, the empty result makes EligeDirAplicacion turn to
    // the user's folder.
    const auto exe = std::filesystem::read_symlink("/proc/self/exe", ec);
    if (ec) return {};
    return exe.parent_path().string();
}

std::string EligeDirAplicacion(const std::string& carpetaPrograma,
                               const std::function<const char*(const char*)>& entorno) {
    // Instalado (bin/ junto a share/zuv/), la carpeta del ejecutable no es la del programa: se usa la
    // del usuario, la misma que el programa de ventanas.
    std::error_code ecInstalado;
    const bool instalado =
        std::filesystem::is_directory(carpetaPrograma + "/../share/zuv/Proyectos", ecInstalado);
    // Write permission is not enough: in an installation the executable's folder is passed over
    // even when it can be written to.
    if (!instalado && SePuedeEscribir(carpetaPrograma)) return carpetaPrograma;
    std::string base;
    // Una ruta relativa en XDG_DATA_HOME no vale: se ignora.
    if (const char* x = entorno("XDG_DATA_HOME"); x && x[0] == '/') {
        base = x;
    } else if (const char* h = entorno("HOME"); h && h[0] != '\0') {
        base = std::string(h) + "/.local/share";
    } else {
        return {};
    }
    // With XDG_DATA_HOME=/datos this gives /datos/ZUV; without it and with HOME=/home/u,
    // /home/u/.local/share/ZUV.
    const std::string carpeta = base + "/ZUV";
    std::error_code ec;
    std::filesystem::create_directories(carpeta, ec);
    // The result of creating the folder is not looked at, because this test covers it: a folder
    // that is not there or is read-only gives an empty string, which the caller must treat as "no
    // folder available".
    return SePuedeEscribir(carpeta) ? carpeta : std::string();
}

int EjecutaOrden(const OrdenLinea& orden, const std::string& carpetaPrograma, Dialogos& dialogos,
                 std::ostream& salida, std::ostream& errores, const ModulosLinea& modulos) {
    switch (orden.accion) {
    // Help is answered before a folder is chosen, so it works even where nothing can be written.
    case Accion::Ayuda:
        salida << TextoUso();
        return SalidaCorrecta;
    case Accion::Calcular:
    case Accion::Nuevo:
    case Accion::GuardarComo:
    case Accion::ListadoCatalogo:
    case Accion::Colector:
    case Accion::ExportaRed:
    case Accion::ImportaRed:
    case Accion::ExportaSwmm:
        break;
    }
    // Con --catalogo el listado no necesita la carpeta del programa.
    if (orden.accion == Accion::ListadoCatalogo && !orden.catalogo.empty())
        return ListadoCatalogo(orden.destino, orden.catalogo, errores);

    std::string carpeta = orden.dir;
    if (!carpeta.empty()) {
        std::error_code ec;
        std::filesystem::create_directories(carpeta, ec);
        // A folder given with --dir is created with its parents if needed. If it cannot be used
        // the order stops here, without falling back to the user's folder.
        if (!SePuedeEscribir(carpeta)) {
            // ec is empty when the folder already existed but is not writable; EACCES then
            // supplies the reason for the message.
            errores << "zuv-calculo: no se puede escribir en la carpeta \"" << carpeta
                    << "\": " << DescripcionErrorSistema(ec ? ec.value() : EACCES) << '\n';
            return SalidaNoEscribe;
        }
    } else {
        carpeta = EligeDirAplicacion(carpetaPrograma, [](const char* n) { return std::getenv(n); });
        if (carpeta.empty()) {
            errores << "zuv-calculo: no hay carpeta del programa en la que se pueda escribir; indíquela con "
                       "--dir.\n";
            return SalidaNoEscribe;
        }
    }
    const bool deIntercambio = orden.accion == Accion::ExportaRed || orden.accion == Accion::ImportaRed ||
                               orden.accion == Accion::ExportaSwmm;
    const bool conPerfil = orden.accion == Accion::Calcular && orden.perfil != 0;
    // When the order needs a module that this build does not carry, delega takes it over and its
    // result becomes the exit code. Without delega, the branches below explain what is missing and
    // return 64.
    if (modulos.delega && ((deIntercambio && !modulos.intercambio) || (conPerfil && !modulos.perfilPdf)))
        return modulos.delega(errores);
    if (deIntercambio) {
        if (modulos.intercambio) return modulos.intercambio(orden, carpeta, dialogos, salida, errores);
        errores << "zuv-calculo: esta compilación no tiene el intercambio de la red (GDAL).\n";
        return SalidaUso;
    }
    if (orden.accion == Accion::Calcular) {
        // The lack of the PDF writer is reported before calculating, so the user does not wait for
        // a calculation whose profile could not be written.
        if (orden.perfil != 0 && !modulos.perfilPdf) {
            errores << "zuv-calculo: esta compilación no tiene las ventanas (Qt) y no puede escribir el "
                       "perfil en "
                       "PDF.\n";
            return SalidaUso;
        }
        return CalculaLinea(orden, carpeta, dialogos, salida, errores, modulos.perfilPdf);
    }
    Proyecto p;
    FijaDirAplicacion(p, carpeta);
    // The listing without --catalogo arrives here, because it needs the catalogue path that p has
    // once its program folder is set.
    if (orden.accion == Accion::ListadoCatalogo)
        return ListadoCatalogo(orden.destino, p.RutaCatalogo, errores);
    if (orden.accion == Accion::Colector) return ColectorLinea(orden.colector, p, salida, errores);

    if (orden.accion == Accion::Nuevo) {
        // The project is filled in before saving; no existing file is opened for this action.
        NuevoProyectoUsual(p);
        return GuardarProyecto(p, orden.ruta, dialogos) ? SalidaCorrecta : SalidaNoEscribe;
    }

    // What is left is --guardar-como: ruta is read and destino is written.
    if (!ExisteFichero(orden.ruta)) {
        errores << "zuv-calculo: no se encuentra el proyecto \"" << orden.ruta << "\".\n";
        return SalidaIlegible;
    }
    if (!AbrirProyecto(p, orden.ruta, dialogos)) return SalidaIlegible;
    // The result is kept so that the work copies are removed whether or not the save succeeded,
    // and only after it has finished with them.
    const bool guardado = GuardarProyecto(p, orden.destino, dialogos);
    // Al acabar, como al salir del programa, las copias de trabajo se borran.
    BorraFicherosTrabajo(p);
    return guardado ? SalidaCorrecta : SalidaNoEscribe;
}

int PrincipalLinea(int argc, char** argv, std::ostream& salida, std::ostream& errores,
                   const ModulosLinea& modulos) {
    std::vector<std::string> argumentos;
    // Starts at 1 because argv[0] is the name of the program.
    for (int i = 1; i < argc; ++i)
        argumentos.emplace_back(argv[i]);
    const AnalisisLinea analisis = AnalizaLinea(argumentos);
    if (!analisis.orden) {
        // After a wrong line the usage text goes to errores with code 64; when asked for with
        // --ayuda, it goes to salida with code 0.
        errores << "zuv-calculo: " << analisis.error << "\n\n" << TextoUso();
        return SalidaUso;
    }
    // Dialog messages go to errores, which keeps them out of salida when a report is sent there
    // with "--informe -".
    DialogosConsola dialogos(errores);
    try {
        // An exception that escapes the order becomes a message and SalidaInterna here, instead of
        // ending the process abruptly.
        return EjecutaOrden(*analisis.orden, CarpetaEjecutable(), dialogos, salida, errores, modulos);
    } catch (const std::exception& e) {
        errores << "zuv-calculo: error inesperado: " << e.what() << '\n';
        return SalidaInterna;
    }
}

} // namespace zuv
