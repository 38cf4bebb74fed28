// Listado del catálogo de secciones.
#include "nucleo/catalogo/listado.h"

#include "nucleo/base/formato.h"
#include "nucleo/base/texto.h"
#include "nucleo/base/texto_numero.h"
#include "nucleo/catalogo/catalogo.h"
#include "nucleo/proyecto/ficheros.h"

namespace zuv {

namespace {

// Un salto de línea dentro de una descripción rompería las columnas.
std::string UnaLinea(const std::string& texto) {
    std::string r = texto;
    // Replacing byte by byte is valid in UTF-8, because these control codes never form part of a
    // multibyte character.
    for (char& c : r)
        if (c == '\r' || c == '\n' || c == '\t') c = ' ';
    return r;
}

} // namespace

std::vector<std::string> LineasListadoCatalogo(const std::vector<FilaCatalogo>& filas) {
    std::vector<std::string> lineas = {
        "",
        "                               CATALOGO DE SECCIONES",
        "                              =======================",
        "",
        "      Nombre      Descripción    Calado    Calado      Area  Perímetro    Radio",
        "                                   Máx.    Q.Máx.",
        "------------ ---------------- --------- --------- --------- ---------- --------",
    };
    // The widths add up to 79 and follow the dashed rule: 17 is one space plus 16 dashes, 10 is
    // one space plus 9.
    for (const auto& f : filas)
        lineas.push_back(AlineaDerecha(Recorta(UnaLinea(f.Nombre)), 12) +
                         AlineaDerecha(Recorta(UnaLinea(f.Descripcion)), 17) +
                         FormateaNumero(f.CaladoMaximo, 10, 3) + FormateaNumero(f.CaladoCaudalMaximo, 10, 3) +
                         FormateaNumero(f.Area, 10, 3) + FormateaNumero(f.Perimetro, 11, 3) +
                         FormateaNumero(f.Radio, 9, 3));
    return lineas;
}

bool EscribeListadoCatalogo(BaseDatos& db, const std::string& ruta, std::string& error) {
    std::vector<FilaCatalogo> filas;
    try {
        // All rows are read before anything is written, so a failed query leaves the output file
        // untouched.
        filas = FilasCatalogo(db);
    } catch (const ErrorBaseDatos& e) {
        error = e.what();
        return false;
    }
    std::string contenido;
    // The lines are UTF-8 up to this point; the conversion to Windows-1252 is done once, as the
    // whole text is put together in memory.
    for (const auto& l : LineasListadoCatalogo(filas))
        contenido += A1252(l) + "\r\n";
    if (EscribeFicheroSeguro(ruta, contenido, error)) return true;
    // The writer has left its reason in error, which is wrapped here with the path.
    error = "No se puede escribir el fichero \"" + ruta + "\": " + error;
    return false;
}

ResultadoListado ListadoCatalogoLineaOrdenes(const std::string& fichero, const std::string& base,
                                             std::string& error) {
    // Declared outside the try so that the connection outlives it and serves the writing.
    std::unique_ptr<BaseDatos> db;
    try {
        db = AbreCatalogo(base);
    } catch (const ErrorBaseDatos& e) {
        error = e.what();
        // Only a failure to open gives this result; a query that fails later comes back as
        // ListadoNoEscrito, with the database's message in error.
        return ResultadoListado::CatalogoIlegible;
    }
    return EscribeListadoCatalogo(*db, fichero, error) ? ResultadoListado::Escrito
                                                       : ResultadoListado::ListadoNoEscrito;
}

} // namespace zuv
