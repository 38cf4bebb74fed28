/*
 * Runs the sewer calculation from command-line options. LeeOpcionColector stores an option's value
 * as box text, and EjecutaColector completes the boxes, calculates with the catalogue and prints
 * values, messages and a section report. Both rely on the same box positions, 0 to 4 for flow,
 * section, size, slope and Manning, so the option table and the later assignments must change
 * together.
 */
#include "colector/linea_colector.h"

#include "catalogo/catalogo.h"
#include "informes/informe_seccion.h"
#include "proyecto/numeros.h"

namespace zuv {

namespace {

// Los mensajes separan sus líneas con "\r"; en la consola, una línea por renglón.
std::string ParaConsola(std::string texto) {
    for (char& c : texto)
        if (c == '\r') c = '\n';
    return texto;
}

// En la caja, "." y "," se escriben como el separador decimal.
std::string ComoCaja(const std::string& valor) {
    std::string t;
    for (const char c : valor) {
        if (c == '.' || c == ',')
            t += SeparadorDecimal;
        else
            t += c;
    }
    return t;
}

void EscribeValores(const Colector& c, const CajasColector& cajas, std::ostream& salida) {
    for (int i = 0; i < NumCajasColector; ++i) {
        const CajaColector& caja = CajasDeColector[static_cast<std::size_t>(i)];
        salida << caja.etiqueta << ": " << cajas[static_cast<std::size_t>(i)];
        // Looks at the unit's first character, so a box with an empty unit gets no trailing blank.
        if (*caja.unidad) salida << ' ' << caja.unidad;
        salida << '\n';
    }
    const ValoresDeColector valores = ValoresColector(c);
    for (int f = 0; f < NumFilasColector; ++f) {
        const FilaColector& fila = FilasDeColector[static_cast<std::size_t>(f)];
        salida << fila.etiqueta << ": " << valores[static_cast<std::size_t>(f)] << ' ' << fila.unidad << '\n';
    }
}

} // namespace

bool LeeOpcionColector(const std::vector<std::string>& args, std::size_t& i, OpcionesColector& o,
                       std::string& error) {
    static const std::vector<std::pair<std::string, int>> cajas = {
        {"--caudal", 0}, {"--seccion", 1}, {"--tamano", 2}, {"--pendiente", 3}, {"--manning", 4}};
    const std::string& opcion = args[i];
    const bool esInforme = opcion == "--informe";
    int caja = -1;
    for (const auto& [nombre, k] : cajas)
        if (opcion == nombre) caja = k;
    // --informe has no box and leaves caja at -1, so both tests are needed to tell it from a
    // foreign argument.
    if (caja < 0 && !esInforme) return false;
    // The option was recognised, hence true despite the missing value; i has not moved, so the
    // caller must check error before going on.
    if (i + 1 >= args.size()) {
        error = "Falta el valor de " + opcion;
        return true;
    }
    const std::string& valor = args[++i];
    if (esInforme) {
        o.informe = valor;
    } else {
        // A dot or comma in a section name belongs to the name, so box 1 is kept verbatim.
        o.cajas[static_cast<std::size_t>(caja)] = caja == 1 ? valor : ComoCaja(valor);
        if (caja == 0) o.hayCaudal = true;
    }
    // i was already on the value: with --caudal at position 2, it ends at 4.
    ++i;
    return true;
}

int EjecutaColector(const OpcionesColector& o, const std::string& dirAplicacion, const std::string& rutaCatalogo,
                    std::ostream& salida, std::ostream& errores, std::string& fallo) {
    try {
        CajasColector cajas = o.cajas;
        CompletaCajas(cajas);
        Colector c = LeeCajas(cajas);
        auto catalogo = AbreCatalogo(rutaCatalogo);
        DimensionaColector(*catalogo, c);

        // Las cajas como quedan en la ventana tras el cálculo.
        cajas[0] = TextoCaja(c.Q);
        cajas[1] = c.nombre;
        cajas[4] = TextoCaja(c.n);
        if (c.codigo == ColectorSinSeccion) {
            errores << TituloSinSeccion << '\n' << TextoSinSeccion << '\n';
            return SalidaColectorSinSeccion;
        }
        cajas[2] = TextoCaja(c.D);
        // This exit comes before the slope box is refreshed, so it prints the slope as typed or
        // completed, and no report is written.
        if (c.codigo == ColectorExceso) {
            EscribeValores(c, cajas, salida);
            errores << TituloExceso << '\n' << ParaConsola(MensajeCapacidades(*catalogo, c)) << '\n';
            return SalidaColectorExceso;
        }
        cajas[3] = TextoPendienteCaja(c.J);

        const DatosInformeSeccion datos{c.nombre, c.D, c.J, c.n, c.Q, c.resultados.llenado, c.resultados.V};
        // With "-" the report is all that salida receives, without the box values mixed in.
        if (o.informe == "-") {
            salida << TextoFicheroInforme(LineasInformeSeccion(*catalogo, datos));
            return 0;
        }
        EscribeValores(c, cajas, salida);
        const std::string ruta = o.informe.empty() ? RutaInformeSeccion(dirAplicacion) : o.informe;
        std::string error;
        if (!InformeSeccion(*catalogo, ruta, datos, error)) {
            fallo = "No se ha podido escribir el informe " + ruta + ": " + error;
            return -1;
        }
        return 0;
    } catch (const ErrorBaseDatos& e) {
        fallo = e.what();
        return -1;
    }
}

} // namespace zuv
