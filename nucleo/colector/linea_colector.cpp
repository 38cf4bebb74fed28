/*
 * Runs the collector calculation from option texts and prints it in the layout of the window's
 * boxes and table. FijaOpcionColector gathers the texts in an OpcionesColector; EjecutaColector
 * then fills the blank boxes, reads them into a Colector, sizes it with the catalogue and writes
 * the outcome. Calculation errors go to `errores` with a positive code, while catalogue and report
 * failures return a negative code and leave their cause in `fallo`.
 */
#include "nucleo/colector/linea_colector.h"

#include <array>

#include "nucleo/base/numeros.h"
#include "nucleo/base/texto.h"
#include "nucleo/catalogo/catalogo.h"
#include "nucleo/informes/informe_seccion.h"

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

namespace {

// The position in the list is the box index, so its order must follow that of CajasColector:
// "--manning" gives 4. Any other text gives -1, "--informe" included, since it has no box.
int CajaDeOpcion(const std::string& opcion) {
    static const std::array<const char*, NumCajasColector> opciones = {"--caudal", "--seccion", "--tamano",
                                                                       "--pendiente", "--manning"};
    for (std::size_t i = 0; i < opciones.size(); ++i)
        if (opcion == opciones[i]) return static_cast<int>(i);
    return -1;
}

} // namespace

bool EsOpcionColector(const std::string& opcion) {
    return opcion == "--informe" || CajaDeOpcion(opcion) >= 0;
}

void FijaOpcionColector(OpcionesColector& o, const std::string& opcion, const std::string& valor) {
    if (opcion == "--informe") {
        o.informe = valor;
        return;
    }
    const int caja = CajaDeOpcion(opcion);
    if (caja < 0) return;
    // ComoCaja would change a '.' or ',' inside a section name, so box 1 is kept as typed; the
    // others hold numbers.
    o.cajas[static_cast<std::size_t>(caja)] = caja == 1 ? valor : ComoCaja(valor);
    // Set even when the value is empty, which the box alone could not tell from an absent option.
    if (caja == 0) o.hayCaudal = true;
}

int EjecutaColector(const OpcionesColector& o, const std::string& dirAplicacion,
                    const std::string& rutaCatalogo, std::ostream& salida, std::ostream& errores,
                    std::string& fallo) {
    try {
        CajasColector cajas = o.cajas;
        // Has to come before LeeCajas, so that an empty name is read as "C" and not as a blank
        // name.
        CompletaCajas(cajas);
        Colector c = LeeCajas(cajas);
        auto catalogo = AbreCatalogo(rutaCatalogo);
        DimensionaColector(*catalogo, c);

        // Las cajas como quedan en la ventana tras el cálculo.
        cajas[0] = TextoCaja(c.Q);
        cajas[1] = c.nombre;
        cajas[4] = TextoCaja(c.n);
        // Here the size and slope boxes still hold the input texts, and ValoresColector returns
        // empty strings, so the rows show only label and unit.
        if (c.codigo == ColectorSinSeccion) {
            EscribeValores(c, cajas, salida);
            errores << TituloSinSeccion << '\n' << TextoSinSeccion << '\n';
            return SalidaColectorSinSeccion;
        }
        cajas[2] = TextoCaja(c.D);
        if (c.codigo == ColectorExceso) {
            EscribeValores(c, cajas, salida);
            errores << TituloExceso << '\n' << ParaConsola(MensajeCapacidades(*catalogo, c)) << '\n';
            return SalidaColectorExceso;
        }
        // Reached only with code 0: after an excess the slope box is printed as it was entered,
        // although the size box is already updated.
        cajas[3] = TextoPendienteCaja(c.J);

        const DatosInformeSeccion datos{c.nombre, c.D, c.J, c.n, c.Q, c.resultados.llenado, c.resultados.V};
        EscribeValores(c, cajas, salida);
        // En la salida, tras los datos adoptados y los resultados, el informe en UTF-8 como los demás
        // textos de la consola; en un fichero, tal cual (Windows-1252).
        if (o.informe == "-") {
            salida << De1252(TextoFicheroInforme(LineasInformeSeccion(*catalogo, datos)));
            return 0;
        }
        const std::string ruta = o.informe.empty() ? RutaInformeSeccion(dirAplicacion) : o.informe;
        std::string error;
        if (!InformeSeccion(*catalogo, ruta, datos, error)) {
            fallo = "No se ha podido escribir el informe " + ruta + ": " + error;
            return FalloColectorInforme;
        }
        return 0;
    } catch (const ErrorBaseDatos& e) {
        // Covers the opening of the catalogue and the later queries alike. Whatever was already
        // written to `salida` stays there.
        fallo = e.what();
        return FalloColectorCatalogo;
    }
}

} // namespace zuv
