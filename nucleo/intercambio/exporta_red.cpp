/*
 * Exports the network to the format that the extension of the path selects. ExportaRed hands DXF
 * over to EscribeDxf; for the other formats it writes vertices, branches and general data, either
 * as layers of one file or as three files. Each file is written under a temporary name and renamed
 * once the writing has ended without failure. The layer functions create their layer with CreaCapa
 * and fill it through an Escritor, which hides whether columns hold numbers or text. Their
 * failures are thrown as FalloEscritura and turned into an error message in ExportaRed, which also
 * deletes the temporaries.
 */
#include "nucleo/intercambio/exporta_red.h"

#include <cpl_string.h>
#include <gdal_priv.h>
#include <ogrsf_frmts.h>

#include "nucleo/base/texto.h"
#include "nucleo/intercambio/campos.h"
#include "nucleo/intercambio/datos_generales.h"
#include "nucleo/intercambio/dxf.h"
#include "nucleo/intercambio/gdal.h"
#include "nucleo/proyecto/resultados.h"

namespace zuv {

namespace {

// Lo que falla al escribir: el motivo ya compuesto.
struct FalloEscritura {
    // A fragment without a full stop: ExportaRed puts "No se ha podido exportar la red: " before
    // it and the stop after it.
    std::string motivo;
};

// Capa que se está escribiendo: en CSV todos los campos son textos que escribe el programa (el
// número exacto con el separador elegido); en los demás formatos, números.
class Escritor {
  public:
    // capa is borrowed: it belongs to the dataset, which must stay open while the Escritor is in
    // use. fichero serves for the error messages.
    Escritor(OGRLayer* capa, bool comoTexto, char separador, std::string fichero)
        : capa_(capa), texto_(comoTexto), separador_(separador), fichero_(std::move(fichero)) {}

    // Creates the column and returns its index, which callers keep for the setters. Columns have
    // to be created before the first feature, because each feature is built from the layer
    // definition as it then stands. In text mode the requested type and subtype give way to a
    // plain string.
    int Campo(const char* nombre, OGRFieldType tipo, OGRFieldSubType subtipo = OFSTNone, int ancho = 0) {
        OGRFieldDefn d(nombre, texto_ ? OFTString : tipo);
        if (!texto_) d.SetSubType(subtipo);
        if (ancho > 0 && (texto_ || tipo == OFTString)) d.SetWidth(ancho);
        ErroresGdal e;
        if (capa_->CreateField(&d) != OGRERR_NONE)
            throw FalloEscritura{"no se ha podido crear el campo \"" + std::string(nombre) + "\" en \"" +
                                 fichero_ + "\"" + e.Detalle()};
        // The new field goes to the end of the definition, so its index is the count minus one.
        return capa_->GetLayerDefn()->GetFieldCount() - 1;
    }

    void Entero(OGRFeature& f, int campo, int v) const {
        if (texto_)
            f.SetField(campo, std::to_string(v).c_str());
        else
            f.SetField(campo, v);
    }
    // A missing value becomes null in both modes, which keeps it apart from a zero.
    void Numero(OGRFeature& f, int campo, std::optional<double> v) const {
        if (!v) {
            f.SetFieldNull(campo);
        } else if (texto_) {
            // TextoExacto writes "." as its separator; with a comma chosen, 0.013 goes out as
            // "0,013".
            std::string t = TextoExacto(*v);
            if (separador_ != '.')
                for (char& c : t)
                    if (c == '.') c = separador_;
            f.SetField(campo, t.c_str());
        } else {
            f.SetField(campo, *v);
        }
    }
    // An empty text is stored as null; EscribeProyecto sets its fields directly because there the
    // difference matters.
    void Texto(OGRFeature& f, int campo, const std::string& t) const {
        if (t.empty())
            f.SetFieldNull(campo);
        else
            f.SetField(campo, t.c_str());
    }
    // numero is used just for the message, so the user can find the row that failed.
    void Escribe(OGRFeature& f, std::size_t numero) const {
        ErroresGdal e;
        if (capa_->CreateFeature(&f) != OGRERR_NONE)
            throw FalloEscritura{"no se ha podido escribir el elemento " + std::to_string(numero) + " en \"" +
                                 fichero_ + "\"" + e.Detalle()};
    }
    OGRFeatureDefn* Definicion() const { return capa_->GetLayerDefn(); }

  private:
    OGRLayer* capa_;
    bool texto_;
    char separador_;
    std::string fichero_;
};

// Sistema de coordenadas del proyecto: plano, en metros, sin proyección conocida.
OGRSpatialReference* CoordenadasProyecto() {
    // Built on the first call, then shared and not freed, so the pointer handed to a layer stays
    // valid for the rest of the program.
    static OGRSpatialReference* srs = [] {
        auto* s = new OGRSpatialReference();
        s->SetLocalCS("Coordenadas del proyecto");
        s->SetLinearUnits(SRS_UL_METER, 1.0);
        return s;
    }();
    return srs;
}

OGRLayer* CreaCapa(GDALDataset& d, FormatoRed formato, const char* nombre, OGRwkbGeometryType geometria,
                   const std::string& fichero) {
    // The options depend on the driver, so they are set per format; GeoPackage gets none.
    CPLStringList opciones;
    if (formato == FormatoRed::GeoJSON) {
        // RFC 7946 output is tied to longitude and latitude in WGS 84, and GDAL would apply its
        // rules to the coordinates; these are plane project coordinates in metres.
        opciones.SetNameValue("RFC7946", "NO");
        opciones.SetNameValue("WRITE_BBOX", "NO");
    } else if (formato == FormatoRed::CSV) {
        // The semicolon leaves the comma free as a decimal separator, so "0,013" fits in a field
        // without quotes.
        opciones.SetNameValue("SEPARATOR", "SEMICOLON");
        opciones.SetNameValue("LINEFORMAT", "CRLF");
        opciones.SetNameValue("WRITE_BOM", "YES");
        // Every CSV column is declared as text, and quoting by ambiguity would put quotes around
        // each one that looks like a number.
        opciones.SetNameValue("STRING_QUOTING", "IF_NEEDED");
        // A CSV file carries no geometry; the positions of the vertices travel in the x and y
        // columns.
        geometria = wkbNone;
    }
    // The local system is attached to GeoPackage layers that have geometry; the other layers are
    // created without one.
    OGRSpatialReference* srs =
        geometria != wkbNone && formato == FormatoRed::GeoPackage ? CoordenadasProyecto() : nullptr;
    ErroresGdal e;
    OGRLayer* capa = d.CreateLayer(nombre, srs, geometria, opciones.List());
    if (!capa)
        throw FalloEscritura{"no se ha podido crear la capa \"" + std::string(nombre) + "\" en \"" + fichero +
                             "\"" + e.Detalle()};
    return capa;
}

void EscribeVertices(const Proyecto& p, GDALDataset& d, FormatoRed formato, const OpcionesExportacion& o,
                     const std::string& fichero) {
    OGRLayer* capa = CreaCapa(d, formato, CapaVertices, wkbPoint, fichero);
    Escritor w(capa, formato == FormatoRed::CSV, o.separadorDecimal, fichero);
    const int cNombre = w.Campo(CampoNumeroVertice, OFTInteger, OFSTInt16);
    const int cX = w.Campo(CampoX, OFTReal);
    const int cY = w.Campo(CampoY, OFTReal);
    const int cTipos = w.Campo(CampoTipos, OFTString);
    // Index 0 is not a vertex, so the last usable one is size - 1; an empty vector is handled
    // apart because the unsigned subtraction would wrap around.
    const std::size_t m = std::min<std::size_t>(static_cast<std::size_t>(CuentaNodos(p)),
                                                p.NumeroNodo.empty() ? 0 : p.NumeroNodo.size() - 1);
    for (std::size_t j = 1; j <= m; ++j) {
        OGRFeature f(w.Definicion());
        w.Entero(f, cNombre, p.NumeroNodo[j]);
        const double x = p.XNodo[j], y = p.YNodo[j];
        // Both coordinates pass through Valor so that the number column and the "Tipos" column are
        // derived from the same value.
        w.Numero(f, cX, NumeroDeColumna(Valor(x)));
        w.Numero(f, cY, NumeroDeColumna(Valor(y)));
        // A coordinate that needs more than 15 digits yields a piece with "=" and its exact value,
        // so the text differs from "D D" and is kept.
        const std::string tipos = ColumnaTipos({Valor(x), Valor(y)});
        // Sólo cuando algún valor no es el que el formato escribe: "D D" no dice nada.
        w.Texto(f, cTipos, tipos == "D D" ? std::string() : tipos);
        // A vertex with a non-finite coordinate still gets its row, but without a point.
        if (formato != FormatoRed::CSV && std::isfinite(x) && std::isfinite(y)) {
            OGRPoint punto(x, y);
            f.SetGeometry(&punto);
        }
        w.Escribe(f, j);
    }
}

// Posición de cada vértice por su número (el primero con ese número).
std::vector<std::optional<std::pair<double, double>>> PosicionesVertices(const Proyecto& p) {
    // Covers all 16-bit patterns, so the cast to unsigned gives a valid index for any vertex
    // number, negative ones included: -1 lands in slot 65535.
    std::vector<std::optional<std::pair<double, double>>> r(65536);
    const std::size_t m = std::min<std::size_t>(static_cast<std::size_t>(CuentaNodos(p)),
                                                p.NumeroNodo.empty() ? 0 : p.NumeroNodo.size() - 1);
    for (std::size_t j = 1; j <= m; ++j) {
        auto& pos = r[static_cast<std::uint16_t>(p.NumeroNodo[j])];
        if (!pos) pos = std::make_pair(p.XNodo[j], p.YNodo[j]);
    }
    return r;
}

// Writes one row per branch: the vertex numbers, the name, the value columns, their types and,
// when ExportaResultados allows it, the results. The column indices are stored by position in
// ColumnasRamal, so c[0], c[1] and c[3] depend on the order of that table.
void EscribeRamales(const Proyecto& p, GDALDataset& d, FormatoRed formato, const OpcionesExportacion& o,
                    const std::string& fichero) {
    OGRLayer* capa = CreaCapa(d, formato, CapaRamales, wkbLineString, fichero);
    Escritor w(capa, formato == FormatoRed::CSV, o.separadorDecimal, fichero);
    std::array<int, NumCamposRamal> c{};
    for (std::size_t k = 0; k < NumCamposRamal; ++k) {
        const std::string nombre = ColumnasRamal[k].campo;
        if (nombre == "Desde" || nombre == "Hasta")
            c[k] = w.Campo(ColumnasRamal[k].campo, OFTInteger, OFSTInt16);
        else if (nombre == "Nombre")
            c[k] = w.Campo(ColumnasRamal[k].campo, OFTString, OFSTNone, LongitudNombreSeccion);
        else
            c[k] = w.Campo(ColumnasRamal[k].campo, OFTReal);
    }
    const int cTipos = w.Campo(CampoTipos, OFTString);
    // Decided once for the layer, because the result columns must exist before the first row and
    // each row must then fill the same set.
    const bool resultados = ExportaResultados(p);
    std::array<int, NumCamposResultado> cr{};
    if (resultados)
        for (std::size_t k = 0; k < NumCamposResultado; ++k)
            cr[k] = w.Campo(CamposResultado[k], OFTReal);

    const auto posiciones = PosicionesVertices(p);
    const auto valores = MatricesValorRamal(p);
    const auto matricesResultados = MatricesResultados(p);
    const std::size_t n = CuentaRamales(p);
    // Reused from row to row; the inner loop overwrites its elements before ColumnaTipos reads
    // them.
    std::vector<Valor> fila(NumValoresRamal);
    for (std::size_t i = 1; i <= n && i < p.Desde.size(); ++i) {
        OGRFeature f(w.Definicion());
        w.Entero(f, c[0], p.Desde[i]);
        w.Entero(f, c[1], p.Hasta[i]);
        w.Texto(f, c[3], RecortaDerecha(p.Nombre[i]));
        std::size_t k = 0;
        // campo counts table columns and k counts value matrices. Columns 0, 1 and 3 were written
        // above, so campo 2 pairs with k 0 and campo 4 with k 1. A new column in the middle must
        // keep both orders in step.
        for (std::size_t campo = 2; campo < NumCamposRamal; ++campo) {
            if (campo == 3) continue;
            fila[k] = (*valores[k])[i];
            w.Numero(f, c[campo], NumeroDeColumna(fila[k]));
            ++k;
        }
        // The pieces follow the order of fila, which is the order in which a reader has to hand
        // them out again.
        w.Texto(f, cTipos, ColumnaTipos(fila));
        // A result matrix may be shorter than the list of branches; the rows beyond its end get
        // null.
        if (resultados)
            for (std::size_t r = 0; r < NumCamposResultado; ++r)
                w.Numero(f, cr[r],
                         i < matricesResultados[r]->size() ? NumeroDeColumna((*matricesResultados[r])[i])
                                                           : std::nullopt);
        const auto& a = posiciones[static_cast<std::uint16_t>(p.Desde[i])];
        const auto& b = posiciones[static_cast<std::uint16_t>(p.Hasta[i])];
        // Un ramal sin alguno de sus vértices va sin línea: el SIG lo muestra en la tabla.
        if (formato != FormatoRed::CSV && a && b) {
            OGRLineString linea;
            linea.addPoint(a->first, a->second);
            linea.addPoint(b->first, b->second);
            f.SetGeometry(&linea);
        }
        w.Escribe(f, i);
    }
}

void EscribeProyecto(const Proyecto& p, GDALDataset& d, FormatoRed formato, const std::string& fichero) {
    OGRLayer* capa = CreaCapa(d, formato, CapaProyecto, wkbNone, fichero);
    // Text mode with "." in every format, whatever separator the user chose, because these values
    // are exact texts that are parsed again with a point.
    Escritor w(capa, true, '.', fichero);
    const int cCampo = w.Campo(CampoNombreGeneral, OFTString);
    const int cValor = w.Campo(CampoValorGeneral, OFTString);
    std::size_t numero = 0;
    for (const FilaGeneral& fila : FilasDatosGenerales(p)) {
        OGRFeature f(w.Definicion());
        f.SetField(cCampo, fila.campo.c_str());
        // Un texto en blanco se escribe vacío, no nulo: así vuelve igual.
        f.SetField(cValor, fila.valor.c_str());
        // The counter starts at 1, like the row numbers in the messages of the other layers.
        w.Escribe(f, ++numero);
    }
}

// Fichero nuevo junto al definitivo, con su misma extensión (el controlador CSV la necesita).
std::string RutaTemporal(const std::string& ruta) {
    const auto barra = ruta.find_last_of('/');
    const auto punto = ruta.find_last_of('.');
    // A dot inside a directory name is not an extension: "/a.b/red" gives "/a.b/red.nuevo", while
    // "/a/red.gpkg" gives "/a/red.nuevo.gpkg". Staying in the same directory lets the final step
    // be a plain rename.
    if (punto == std::string::npos || (barra != std::string::npos && punto < barra)) return ruta + ".nuevo";
    return ruta.substr(0, punto) + ".nuevo" + ruta.substr(punto);
}

Dataset CreaFichero(FormatoRed formato, const std::string& ruta) {
    IniciaGdal();
    GDALDriver* controlador = GetGDALDriverManager()->GetDriverByName(NombreFormato(formato));
    ErroresGdal e;
    if (!controlador)
        throw FalloEscritura{"GDAL no tiene el controlador " + std::string(NombreFormato(formato))};
    // Removes what an interrupted export may have left under the temporary name, so that the
    // driver starts from a new file.
    BorraRuta(ruta);
    Dataset d(controlador->Create(ruta.c_str(), 0, 0, 0, GDT_Unknown, nullptr));
    if (!d) throw FalloEscritura{"no se ha podido crear el fichero \"" + ruta + "\"" + e.Detalle()};
    return d;
}

// Cierra el fichero (GeoJSON y CSV se acaban de escribir al cerrar) y dice si se ha escrito entero.
void CierraFichero(Dataset d, const std::string& ruta) {
    // Takes the dataset by value, so the caller gives it up and cannot write to it afterwards. The
    // release leaves the closing to GDALClose alone, and the error state is read right after it,
    // since a full disk may not show until the buffers are flushed.
    ErroresGdal e;
    GDALClose(d.release());
    if (CPLGetLastErrorType() >= CE_Failure)
        throw FalloEscritura{"no se ha podido terminar de escribir \"" + ruta + "\"" + e.Detalle()};
}

} // namespace

// EscribeRamales asks this once per export, so a file has either all the result columns or none of
// them.
bool ExportaResultados(const Proyecto& p) {
    return p.wKalOK && !p.camDatProy;
}

bool ExportaRed(const Proyecto& p, const std::string& ruta, const OpcionesExportacion& opciones,
                std::vector<std::string>& escritos, std::string& error) {
    // From here on the list holds just the files that this call has put in place under their final
    // names.
    escritos.clear();
    // Los avisos de GDAL no salen por la salida de errores: un fallo llega con su motivo.
    ErroresGdal silencio;
    const auto formato = FormatoDeRuta(ruta);
    if (!formato) {
        error = "El fichero \"" + ruta +
                "\" no tiene la extensión de un formato de red (gpkg, geojson, csv o dxf).";
        return false;
    }
    if (*formato == FormatoRed::DXF) {
        const std::string temporal = RutaTemporal(ruta);
        if (!EscribeDxf(p, temporal, opciones.etiqueta, error)) {
            // EscribeDxf can fail with the file half written and does not delete it, so the
            // cleanup is done here; the file at ruta has not been touched yet.
            BorraRuta(temporal);
            return false;
        }
        if (!RenombraRuta(temporal, ruta)) {
            BorraRuta(temporal);
            error = "No se ha podido escribir \"" + ruta + "\".";
            return false;
        }
        escritos.push_back(ruta);
        return true;
    }

    const RutasRed rutas = RutasDeRed(ruta, *formato);
    std::vector<std::pair<std::string, std::string>> hechos; // temporal, definitivo
    try {
        if (rutas.unFichero) {
            const std::string temporal = RutaTemporal(rutas.ramales);
            // Noted before the file is created, so the handlers below also delete one that was
            // left half written.
            hechos.emplace_back(temporal, rutas.ramales);
            Dataset d = CreaFichero(*formato, temporal);
            // Todo en una transacción: en GeoPackage es lo que lo hace rápido.
            const bool transaccion = d->StartTransaction() == OGRERR_NONE;
            EscribeVertices(p, *d, *formato, opciones, rutas.vertices);
            EscribeRamales(p, *d, *formato, opciones, rutas.ramales);
            EscribeProyecto(p, *d, *formato, rutas.proyecto);
            if (transaccion && d->CommitTransaction() != OGRERR_NONE)
                throw FalloEscritura{"no se ha podido escribir \"" + rutas.ramales + "\""};
            // The path passed on is the final one, so messages name the file the user asked for
            // and not the temporary.
            CierraFichero(std::move(d), rutas.ramales);
        } else {
            // A table of path and writer, so the three files share one loop. EscribeProyecto takes
            // no options, and the lambda adapts it to the common signature.
            const struct {
                const std::string& ruta;
                void (*escribe)(const Proyecto&, GDALDataset&, FormatoRed, const OpcionesExportacion&,
                                const std::string&);
            } capas[] = {
                {rutas.vertices, EscribeVertices},
                {rutas.ramales, EscribeRamales},
                {rutas.proyecto,
                 [](const Proyecto& q, GDALDataset& d, FormatoRed f, const OpcionesExportacion&,
                    const std::string& r) { EscribeProyecto(q, d, f, r); }},
            };
            for (const auto& capa : capas) {
                const std::string temporal = RutaTemporal(capa.ruta);
                hechos.emplace_back(temporal, capa.ruta);
                // The dataset lives inside the loop body: each file is closed before the next is
                // created, and on an exception it is released before the handler deletes the
                // temporaries.
                Dataset d = CreaFichero(*formato, temporal);
                capa.escribe(p, *d, *formato, opciones, capa.ruta);
                CierraFichero(std::move(d), capa.ruta);
            }
        }
    } catch (const FalloEscritura& f) {
        for (const auto& h : hechos)
            BorraRuta(h.first);
        error = "No se ha podido exportar la red: " + f.motivo + ".";
        return false;
    } catch (const std::bad_alloc&) {
        // bad_alloc needs its own handler because it does not derive from FalloEscritura; the
        // cleanup is the same.
        for (const auto& h : hechos)
            BorraRuta(h.first);
        error = "No hay memoria suficiente para exportar la red.";
        return false;
    }
    // Renaming starts once every file has been written and closed, so a failure while writing
    // leaves the previous export as it was.
    for (const auto& h : hechos) {
        if (!RenombraRuta(h.first, h.second)) {
            // Temporaries already renamed no longer exist under that name, so this removes the
            // pending ones; the files renamed before the failure stay in place and are listed in
            // escritos.
            for (const auto& g : hechos)
                BorraRuta(g.first);
            error = "No se ha podido escribir \"" + h.second + "\".";
            return false;
        }
        escritos.push_back(h.second);
    }
    return true;
}

} // namespace zuv
