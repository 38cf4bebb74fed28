/*
 * Exports the network as a fixed-width text table, with a heading and one line per branch.
 * EscribeExportacion opens the file, writes CabeceraExportacion and then asks LineaExportacion for
 * each branch, stopping at the first blank value or write error. The columns have no separators,
 * so only the common width and the order keep the values under their headings.
 */
#include "nucleo/informes/exporta.h"

#include <cerrno>
#include <cstdio>

#include "nucleo/base/formato.h"
#include "nucleo/base/texto.h"
#include "nucleo/base/texto_numero.h"
#include "nucleo/proyecto/ficheros.h"

namespace zuv {

namespace {

// The order must match LineaExportacion: branch, from, to and section name first, then the 21
// numeric fields of `campos`.
const char* const Cabeceras[CamposExportacion] = {
    "  nº.ramal", "     desde", "     hasta", " TiSeccion", "    Tamaño", "  Longitud", " %Pendient",
    " n.Manning", " Superfici", "  Esc.LL.c", "  Esc.LL.l", " Tiemp.e.s", " Qn.domest", " Qn.indust",
    " Qn.d.acum", " Qn.i.acum", "    Qn.tot", "    Qn.pun", "   VQn.pun", "  %GQn.pun", " D.LL.Qmax",
    " t.LL.Qmax", "  Qmax.tot", " VQmax.tot", " GQmax.tot"};

// Un elemento que falta (matriz más corta que la red) se lee como vacío, es decir 0.
const Valor& En(const std::vector<Valor>& v, std::int16_t i) {
    // Static, so that the returned reference is still valid after the call.
    static const Valor vacio;
    return (i >= 0 && static_cast<std::size_t>(i) < v.size()) ? v[static_cast<std::size_t>(i)] : vacio;
}

std::string Entero(std::int32_t n) {
    return AlineaDerecha(TextoEntero(n), AnchoCampoExportacion);
}

} // namespace

std::string CabeceraExportacion() {
    std::string linea;
    for (const char* c : Cabeceras)
        linea += c;
    return linea;
}

bool LineaExportacion(const Proyecto& p, std::int16_t ramal, std::string& linea) {
    const auto i = static_cast<std::size_t>(ramal);
    struct Campo {
        const Valor* valor;
        std::int16_t decimales;
    };
    // The entries point into the vectors of `p` or to the shared empty value, without copying, so
    // they hold only while `p` is unchanged.
    const Campo campos[] = {
        {&En(p.Tamano, ramal), 3},
        {&En(p.Longitud, ramal), 1},
        {&En(p.Pendiente, ramal), 2},
        {&En(p.Manning, ramal), 4},
        {&En(p.Superficie, ramal), 3},
        {&En(p.CLC, ramal), 3},
        {&En(p.CLL, ramal), 3},
        {&En(p.Tiempo, ramal), 2},
        {&En(p.CaudalD, ramal), 4},
        {&En(p.CaudalI, ramal), 4},
        {&En(p.CaudalDomesticas, ramal), 4},
        {&En(p.CaudalIndustriales, ramal), 4},
        {&En(p.CaudalNegrasMedio, ramal), 4},
        {&En(p.CaudalNegras, ramal), 4},
        {&En(p.VelocidadNegras, ramal), 2},
        {&En(p.LlenadoNegras, ramal), 2},
        {&En(p.DuracionLluvia, ramal), 2},
        {&En(p.TiempoPico, ramal), 2},
        {&En(p.CaudalMaxima, ramal), 4},
        {&En(p.VelocidadMaxima, ramal), 2},
        {&En(p.Llenado, ramal), 2},
    };
    // Checked before any text is built: on failure `linea` keeps what the caller had in it.
    for (const auto& c : campos)
        if (c.valor->EsNulo()) return false;

    // A branch beyond the end of these vectors gives 0 for its nodes and a blank section name
    // instead of reading out of range.
    std::string l = Entero(ramal) + Entero(i < p.Desde.size() ? p.Desde[i] : 0) +
                    Entero(i < p.Hasta.size() ? p.Hasta[i] : 0) +
                    AlineaDerecha(RecortaDerecha(i < p.Nombre.size() ? p.Nombre[i] : std::string()),
                                  AnchoCampoExportacion);
    for (const auto& c : campos)
        l += FormateaNumero(c.valor->Numero(), AnchoCampoExportacion, c.decimales);
    linea = std::move(l);
    return true;
}

bool EscribeExportacion(const Proyecto& p, const std::string& ruta, std::string& error) {
    // Binary mode keeps the "\r\n" added to each line as it is; text mode on Windows would expand
    // the "\n" again and write "\r\r\n".
    std::FILE* f = std::fopen(ruta.c_str(), "wb");
    if (!f) {
        error = ruta + ": " + DescripcionErrorSistema(errno);
        return false;
    }
    bool bien = true;
    auto escribe = [&](const std::string& texto) {
        // The length is taken after the conversion, when "º" and "ñ" occupy one byte each, so the
        // headings line up with the numbers.
        const std::string l = A1252(texto) + "\r\n";
        if (std::fwrite(l.data(), 1, l.size(), f) != l.size()) {
            error = ruta + ": " + DescripcionErrorSistema(errno);
            bien = false;
        }
    };
    escribe(CabeceraExportacion());
    // Branches are numbered from 1. If the heading could not be written, `bien` is already false
    // and no branch is processed.
    for (std::int16_t i = 1; bien && i <= p.NumRamales; ++i) {
        std::string linea;
        if (!LineaExportacion(p, i, linea)) {
            // The lines of the earlier branches have already been sent to the file, which is not
            // deleted.
            error = "El ramal " + TextoEntero(i) + " tiene un dato en blanco.";
            bien = false;
            break;
        }
        escribe(linea);
    }
    // The file is closed after a failure too. Buffered data may only reach the disk here, so an
    // error on closing also counts, but it does not replace an earlier message.
    if (std::fclose(f) != 0 && bien) {
        error = ruta + ": " + DescripcionErrorSistema(errno);
        bien = false;
    }
    return bien;
}

} // namespace zuv
