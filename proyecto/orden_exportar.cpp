/*
 * Exports the calculation results as a text file, one header line and one line per branch.
 * ExportarResultados drives the order: it reports on the state of the results, asks for the
 * destination, confirms a replacement, writes and tells the user the outcome. The suggested file
 * name is derived from the window caption, and the project itself is only read for the lines.
 */
#include "proyecto/orden_exportar.h"

#include <cstdio>

#include "app/principal.h"
#include "informes/exporta.h"
#include "proyecto/dialogos.h"
#include "proyecto/ficheros.h"
#include "proyecto/texto.h"

namespace zuv {

// Drops the last four characters, whatever they are, and then everything up to the last separator:
// "/redes/Red.zuv" gives "Red", while "ZUV - Nuevo Proyecto" gives "ZUV - Nuevo Proy". Cutting on
// a QString counts characters instead of UTF-8 bytes, and the minimum keeps chopped within the
// length of a short caption.
std::string NombreProyecto(const std::string& caption) {
    const std::string sinExtension = QString::fromStdString(caption).chopped(
        std::min<qsizetype>(4, QString::fromStdString(caption).size())).toStdString();
    const auto corte = sinExtension.find_last_of("/\\:");
    return corte == std::string::npos ? sinExtension : sinExtension.substr(corte + 1);
}

namespace {

// Escribe el fichero línea a línea; lo escrito antes de un fallo se queda.
bool EscribeExportacion(const Proyecto& p, const std::string& ruta) {
    // Opening empties an existing file at once, so any confirmation must come before this call.
    std::FILE* f = std::fopen(ruta.c_str(), "wb");
    if (!f) return false;
    bool ok = true;
    // Each line is converted to Windows-1252 and ended with CR LF. The result goes into ok, which
    // also stops the loop over the branches.
    auto escribe = [&](const std::string& linea) {
        const std::string bytes = A1252(linea) + "\r\n";
        ok = std::fwrite(bytes.data(), 1, bytes.size(), f) == bytes.size();
        return ok;
    };
    if (escribe(CabeceraExportacion())) {
        for (std::int16_t i = 1; ok && i <= p.NumRamales; ++i) {
            std::string linea;
            if (!LineaExportacion(p, i, linea)) ok = false;
            else escribe(linea);
        }
    }
    // Buffered bytes may only be written on closing, so a full disk can first show up here.
    if (std::fclose(f) != 0) ok = false;
    return ok;
}

} // namespace

void ExportarResultados(Principal& w) {
    Proyecto& p = w.P();
    Dialogos& d = w.D();
    // 1. Cómo están los resultados respecto a los datos.
    w.menCambioEnDatos();
    // 2. Fichero de destino.
    ElegirFichero e;
    e.titulo = "Exporta resultados a fichero de texto";
    e.carpeta = p.DirProyectos;
    e.nombre = NombreProyecto(w.Caption());
    e.extension = "asc";
    e.filtro = {"Fichero texto (*.asc)", "*.asc"};
    // The dialog must not ask about overwriting, because this function asks itself further down;
    // otherwise the user would be asked twice.
    e.preguntaSobrescribir = false;
    const auto ruta = d.FicheroGuardar(e);
    // No value means that the dialog was cancelled; an empty path is treated the same way.
    if (!ruta || ruta->empty()) return;
    // 3. Un fichero que ya existe sólo se sustituye si se contesta que sí.
    if (ExisteFichero(*ruta)) {
        const Respuesta r = d.Mensaje("ZUV", "El fichero\r" + *ruta + "\r ya existe.\r¿Desea sobreescribirlo?",
                                      Botones::SiNoCancelar, Icono::Ninguno);
        if (r != Respuesta::Si) return;
    }
    // 4-5.
    if (!EscribeExportacion(p, *ruta)) {
        // This also covers a path that is a folder: ExisteFichero says false for it, no question
        // is asked, and fopen then fails.
        d.Pitido();
        d.Avisa("ZUV", "Error durante la exportación.\rEfectuar el cálculo.");
        return;
    }
    d.Avisa("OBSERVACION:", "Los datos han quedado guardados en formato ASCII con campos de ancho fijo (de 10 "
                            "caracteres) en el fichero: " + *ruta);
}

} // namespace zuv
