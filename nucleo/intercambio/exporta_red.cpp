#include "nucleo/intercambio/exporta_red.h"

#include <charconv>
#include <cmath>
#include <cpl_string.h>
#include <gdal_priv.h>
#include <memory>
#include <ogrsf_frmts.h>

#include "nucleo/base/texto.h"
#include "nucleo/intercambio/campos.h"
#include "nucleo/intercambio/datos_generales.h"
#include "nucleo/intercambio/dxf.h"
#include "nucleo/intercambio/gdal.h"
#include "nucleo/proyecto/ficheros.h"
#include "nucleo/proyecto/resultados.h"

namespace zuv {

namespace {

// Lo que falla al escribir: el motivo ya compuesto.
struct FalloEscritura {
    std::string motivo;
};

// Los resultados son cálculos de reales de 32 bits o sumas de los datos: quince cifras los dicen
// enteros sin el ruido de la última cifra de una suma de 64 bits.
constexpr int CifrasResultados = 15;

std::string TextoCifras(double v, int cifras) {
    char b[40];
    const auto r = std::to_chars(b, b + sizeof b, v, std::chars_format::general, cifras);
    return std::string(b, r.ptr);
}

// Capa que se está escribiendo: en CSV todos los campos son textos que escribe el programa (el
// número exacto con el separador elegido); en los demás formatos, números.
class Escritor {
  public:
    Escritor(OGRLayer* capa, bool comoTexto, char separador, std::string fichero)
        : capa_(capa), texto_(comoTexto), separador_(separador), fichero_(std::move(fichero)) {}

    int Campo(const std::string& nombre, OGRFieldType tipo, OGRFieldSubType subtipo = OFSTNone, int ancho = 0,
              const char* alias = nullptr) {
        // El tipo de cada columna para el .csvt del CSV, donde todo se escribe como texto.
        if (!csvt_.empty()) csvt_ += ',';
        csvt_ += tipo == OFTInteger ? (subtipo == OFSTInt16 ? "\"Integer(Int16)\"" : "\"Integer\"")
                 : tipo == OFTReal  ? "\"Real\""
                                    : "\"String\"";
        OGRFieldDefn d(nombre.c_str(), texto_ ? OFTString : tipo);
        if (alias && *alias) d.SetAlternativeName(alias);
        if (!texto_) d.SetSubType(subtipo);
        if (ancho > 0 && (texto_ || tipo == OFTString)) d.SetWidth(ancho);
        ErroresGdal e;
        if (capa_->CreateField(&d) != OGRERR_NONE)
            throw FalloEscritura{"no se ha podido crear el campo \"" + nombre + "\" en \"" + fichero_ + "\"" +
                                 e.Detalle()};
        return capa_->GetLayerDefn()->GetFieldCount() - 1;
    }

    void Entero(OGRFeature& f, int campo, int v) const {
        if (texto_)
            f.SetField(campo, std::to_string(v).c_str());
        else
            f.SetField(campo, v);
    }
    // cifras: 0, el texto exacto (los datos, que han de volver iguales); si no, a lo sumo esas cifras
    // significativas (los resultados: 787.4 y no 787.4000000000001).
    void Numero(OGRFeature& f, int campo, std::optional<double> v, int cifras = 0) const {
        if (!v) {
            f.SetFieldNull(campo);
        } else if (texto_) {
            std::string t = cifras > 0 ? TextoCifras(*v, cifras) : TextoExacto(*v);
            if (separador_ != '.')
                for (char& c : t)
                    if (c == '.') c = separador_;
            f.SetField(campo, t.c_str());
        } else {
            f.SetField(campo, *v);
        }
    }
    // Shapefile: un texto de más de 254 bytes no cabe en su tabla y GDAL lo cortaría.
    void LimitaTextos(std::size_t bytes) { limite_ = bytes; }
    void Texto(OGRFeature& f, int campo, const std::string& t) const {
        if (limite_ > 0 && t.size() > limite_)
            throw FalloEscritura{"el texto del campo \"" +
                                 std::string(capa_->GetLayerDefn()->GetFieldDefn(campo)->GetNameRef()) +
                                 "\" del elemento tiene más de " + std::to_string(limite_) +
                                 " bytes y no cabe en un Shapefile"};
        if (t.empty())
            f.SetFieldNull(campo);
        else
            f.SetField(campo, t.c_str());
    }
    void Escribe(OGRFeature& f, std::size_t numero) const {
        ErroresGdal e;
        if (capa_->CreateFeature(&f) != OGRERR_NONE)
            throw FalloEscritura{"no se ha podido escribir el elemento " + std::to_string(numero) + " en \"" +
                                 fichero_ + "\"" + e.Detalle()};
    }
    OGRFeatureDefn* Definicion() const { return capa_->GetLayerDefn(); }
    const std::string& Csvt() const { return csvt_; }

  private:
    std::string csvt_;
    std::size_t limite_ = 0;
    OGRLayer* capa_;
    bool texto_;
    char separador_;
    std::string fichero_;
};

// Sistema de coordenadas del proyecto: el del código EPSG o, sin él, uno local en metros.
std::unique_ptr<OGRSpatialReference> CoordenadasProyecto(int epsg) {
    auto s = std::make_unique<OGRSpatialReference>();
    s->SetAxisMappingStrategy(OAMS_TRADITIONAL_GIS_ORDER);
    if (epsg > 0 && s->importFromEPSG(epsg) == OGRERR_NONE) return s;
    s->SetLocalCS("Coordenadas del proyecto");
    s->SetLinearUnits(SRS_UL_METER, 1.0);
    return s;
}

OGRLayer* CreaCapa(GDALDataset& d, FormatoRed formato, const char* nombre, OGRwkbGeometryType geometria,
                   int epsg, const std::string& fichero) {
    CPLStringList opciones;
    if (formato == FormatoRed::GeoJSON) {
        opciones.SetNameValue("RFC7946", "NO");
        opciones.SetNameValue("WRITE_BBOX", "NO");
        // Quince cifras, como las columnas de resultados del CSV: los datos que necesitan más
        // vuelven exactos por la columna "Tipos".
        opciones.SetNameValue("SIGNIFICANT_FIGURES", "15");
        // Sin sistema, GDAL tomaría WGS 84: el fichero dice que las coordenadas son locales.
        if (epsg <= 0 && geometria != wkbNone)
            opciones.SetNameValue("DESCRIPTION",
                                  "Coordenadas locales del proyecto, en metros, sin sistema de "
                                  "referencia: no son longitudes y latitudes");
    } else if (formato == FormatoRed::Shapefile) {
        // El .cpg dice que la tabla está en UTF-8.
        opciones.SetNameValue("ENCODING", "UTF-8");
    } else if (formato == FormatoRed::CSV) {
        opciones.SetNameValue("SEPARATOR", "SEMICOLON");
        opciones.SetNameValue("LINEFORMAT", "CRLF");
        opciones.SetNameValue("WRITE_BOM", "YES");
        opciones.SetNameValue("STRING_QUOTING", "IF_NEEDED");
        geometria = wkbNone;
    }
    const auto srs = CoordenadasProyecto(epsg);
    const bool conSistema =
        geometria != wkbNone && (formato == FormatoRed::GeoPackage || formato == FormatoRed::Shapefile ||
                                 (formato == FormatoRed::GeoJSON && epsg > 0));
    ErroresGdal e;
    OGRLayer* capa = d.CreateLayer(nombre, conSistema ? srs.get() : nullptr, geometria, opciones.List());
    if (!capa)
        throw FalloEscritura{"no se ha podido crear la capa \"" + std::string(nombre) + "\" en \"" + fichero +
                             "\"" + e.Detalle()};
    return capa;
}

std::string EscribeVertices(const Proyecto& p, GDALDataset& d, FormatoRed formato,
                            const OpcionesExportacion& o, const std::string& fichero) {
    OGRLayer* capa = CreaCapa(d, formato, CapaVertices, wkbPoint, o.epsg, fichero);
    Escritor w(capa, formato == FormatoRed::CSV, o.separadorDecimal, fichero);
    if (formato == FormatoRed::Shapefile) w.LimitaTextos(254);
    const int cNombre = w.Campo(CampoNumeroVertice, OFTInteger, OFSTInt16);
    const int cX = w.Campo(CampoX, OFTReal);
    const int cY = w.Campo(CampoY, OFTReal);
    const int cTipos = w.Campo(CampoTipos, OFTString, OFSTNone, formato == FormatoRed::Shapefile ? 254 : 0);
    const std::size_t m = std::min<std::size_t>(static_cast<std::size_t>(CuentaNodos(p)),
                                                p.NumeroNodo.empty() ? 0 : p.NumeroNodo.size() - 1);
    for (std::size_t j = 1; j <= m; ++j) {
        OGRFeature f(w.Definicion());
        w.Entero(f, cNombre, p.NumeroNodo[j]);
        const double x = p.XNodo[j], y = p.YNodo[j];
        w.Numero(f, cX, NumeroDeColumna(Valor(x)));
        w.Numero(f, cY, NumeroDeColumna(Valor(y)));
        const std::string tipos = ColumnaTipos({Valor(x), Valor(y)}, formato == FormatoRed::Shapefile);
        // Sólo cuando algún valor no es el que el formato escribe: "D D" no dice nada.
        w.Texto(f, cTipos, tipos == "D D" ? std::string() : tipos);
        if (formato != FormatoRed::CSV && std::isfinite(x) && std::isfinite(y)) {
            OGRPoint punto(x, y);
            f.SetGeometry(&punto);
        }
        w.Escribe(f, j);
    }
    return w.Csvt();
}

// Posición de cada vértice por su número (el primero con ese número).
std::vector<std::optional<std::pair<double, double>>> PosicionesVertices(const Proyecto& p) {
    std::vector<std::optional<std::pair<double, double>>> r(65536);
    const std::size_t m = std::min<std::size_t>(static_cast<std::size_t>(CuentaNodos(p)),
                                                p.NumeroNodo.empty() ? 0 : p.NumeroNodo.size() - 1);
    for (std::size_t j = 1; j <= m; ++j) {
        auto& pos = r[static_cast<std::uint16_t>(p.NumeroNodo[j])];
        if (!pos) pos = std::make_pair(p.XNodo[j], p.YNodo[j]);
    }
    return r;
}

std::string EscribeRamales(const Proyecto& p, GDALDataset& d, FormatoRed formato,
                           const OpcionesExportacion& o, const std::string& fichero) {
    OGRLayer* capa = CreaCapa(d, formato, CapaRamales, wkbLineString, o.epsg, fichero);
    Escritor w(capa, formato == FormatoRed::CSV, o.separadorDecimal, fichero);
    if (formato == FormatoRed::Shapefile) w.LimitaTextos(254);
    std::array<int, NumCamposRamal> c{};
    for (std::size_t k = 0; k < NumCamposRamal; ++k) {
        const std::string nombre = ColumnasRamal[k].campo;
        const std::string ascii = NombreAsciiCampoRamal(k);
        if (nombre == "Desde" || nombre == "Hasta")
            c[k] = w.Campo(ascii, OFTInteger, OFSTInt16, 0, TituloCampoRamal(k));
        else if (nombre == "Nombre")
            c[k] = w.Campo(ascii, OFTString, OFSTNone, LongitudNombreSeccion, TituloCampoRamal(k));
        else
            c[k] = w.Campo(ascii, OFTReal, OFSTNone, 0, TituloCampoRamal(k));
    }
    const int cTipos = w.Campo(CampoTipos, OFTString, OFSTNone, formato == FormatoRed::Shapefile ? 254 : 0);
    const bool resultados = ExportaResultados(p);
    std::array<int, NumCamposResultado> cr{};
    if (resultados)
        for (std::size_t k = 0; k < NumCamposResultado; ++k)
            cr[k] = w.Campo(CamposResultado[k].nombre, OFTReal, OFSTNone, 0, CamposResultado[k].titulo);

    const auto posiciones = PosicionesVertices(p);
    const auto valores = MatricesValorRamal(p);
    const auto matricesResultados = MatricesResultados(p);
    const std::size_t n = CuentaRamales(p);
    std::vector<Valor> fila(NumValoresRamal);
    for (std::size_t i = 1; i <= n && i < p.Desde.size(); ++i) {
        OGRFeature f(w.Definicion());
        w.Entero(f, c[0], p.Desde[i]);
        w.Entero(f, c[1], p.Hasta[i]);
        w.Texto(f, c[3], RecortaDerecha(p.Nombre[i]));
        std::size_t k = 0;
        for (std::size_t campo = 2; campo < NumCamposRamal; ++campo) {
            if (campo == 3) continue;
            fila[k] = (*valores[k])[i];
            w.Numero(f, c[campo], NumeroDeColumna(fila[k]));
            ++k;
        }
        w.Texto(f, cTipos, ColumnaTipos(fila, formato == FormatoRed::Shapefile));
        if (resultados)
            for (std::size_t r = 0; r < NumCamposResultado; ++r)
                w.Numero(f, cr[r],
                         i < matricesResultados[r]->size() ? NumeroDeColumna((*matricesResultados[r])[i])
                                                           : std::nullopt,
                         CifrasResultados);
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
    return w.Csvt();
}

std::string EscribeProyecto(const Proyecto& p, GDALDataset& d, FormatoRed formato,
                            const std::string& fichero) {
    OGRLayer* capa = CreaCapa(d, formato, CapaProyecto, wkbNone, 0, fichero);
    Escritor w(capa, true, '.', fichero);
    const int ancho = formato == FormatoRed::Shapefile ? 254 : 0;
    const int cCampo = w.Campo(CampoNombreGeneral, OFTString, OFSTNone, ancho);
    const int cValor = w.Campo(CampoValorGeneral, OFTString, OFSTNone, ancho);
    std::size_t numero = 0;
    for (const FilaGeneral& fila : FilasDatosGenerales(p)) {
        OGRFeature f(w.Definicion());
        f.SetField(cCampo, fila.campo.c_str());
        // Un texto en blanco se escribe vacío, no nulo: así vuelve igual.
        f.SetField(cValor, fila.valor.c_str());
        w.Escribe(f, ++numero);
    }
    return w.Csvt();
}

// Alias de los campos de los ramales en GeoPackage: la extensión de esquema (gpkg_data_columns),
// que GDAL 3.6 no escribe. Los nombres y títulos son los del programa, no del usuario.
void EscribeAliasGeoPackage(GDALDataset& d) {
    OGRLayer* capa = d.GetLayerByName(CapaRamales);
    if (!capa) return;
    const auto literal = [](const std::string& t) {
        std::string r = "'";
        for (const char c : t)
            r += c == '\'' ? std::string("''") : std::string(1, c);
        return r + "'";
    };
    const auto ejecuta = [&d](const std::string& sql) {
        ErroresGdal e;
        d.ExecuteSQL(sql.c_str(), nullptr, nullptr);
        if (CPLGetLastErrorType() >= CE_Failure)
            throw FalloEscritura{"no se han podido escribir los alias de los campos" + e.Detalle()};
    };
    ejecuta("CREATE TABLE IF NOT EXISTS gpkg_data_columns (table_name TEXT NOT NULL, column_name TEXT NOT "
            "NULL, name TEXT, title TEXT, description TEXT, mime_type TEXT, constraint_name TEXT, CONSTRAINT "
            "pk_gdc PRIMARY KEY (table_name, column_name), CONSTRAINT gdc_tn UNIQUE (table_name, name))");
    ejecuta("CREATE TABLE IF NOT EXISTS gpkg_extensions (table_name TEXT, column_name TEXT, extension_name "
            "TEXT NOT NULL, definition TEXT NOT NULL, scope TEXT NOT NULL, CONSTRAINT ge_tce UNIQUE "
            "(table_name, column_name, extension_name))");
    ejecuta("INSERT OR IGNORE INTO gpkg_extensions VALUES ('gpkg_data_columns', NULL, 'gpkg_schema', "
            "'http://www.geopackage.org/spec121/#extension_schema', 'read-write')");
    OGRFeatureDefn* def = capa->GetLayerDefn();
    for (int i = 0; i < def->GetFieldCount(); ++i) {
        const std::string nombre = def->GetFieldDefn(i)->GetNameRef();
        std::string titulo;
        for (std::size_t k = 0; k < NumCamposRamal; ++k)
            if (NombreAsciiCampoRamal(k) == nombre) titulo = TituloCampoRamal(k);
        for (const auto& r : CamposResultado)
            if (nombre == r.nombre) titulo = r.titulo;
        if (titulo.empty()) continue;
        ejecuta("INSERT INTO gpkg_data_columns (table_name, column_name, name, title, description) VALUES (" +
                literal(CapaRamales) + ", " + literal(nombre) + ", " + literal(titulo) + ", " +
                literal(titulo) + ", " + literal(titulo) + ")");
    }
}

// red_ramales.csv -> red_ramales.csvt, el fichero de tipos que lee GDAL.
std::string RutaCsvt(const std::string& csv) {
    return csv + "t";
}

// Fichero nuevo junto al definitivo, con su misma extensión (el controlador CSV la necesita).
std::string RutaTemporal(const std::string& ruta) {
    const auto barra = ruta.find_last_of('/');
    const auto punto = ruta.find_last_of('.');
    if (punto == std::string::npos || (barra != std::string::npos && punto < barra)) return ruta + ".nuevo";
    return ruta.substr(0, punto) + ".nuevo" + ruta.substr(punto);
}

Dataset CreaFichero(FormatoRed formato, const std::string& ruta) {
    IniciaGdal();
    GDALDriver* controlador = GetGDALDriverManager()->GetDriverByName(NombreFormato(formato));
    ErroresGdal e;
    if (!controlador)
        throw FalloEscritura{"GDAL no tiene el controlador " + std::string(NombreFormato(formato))};
    BorraRuta(ruta);
    if (formato == FormatoRed::Shapefile)
        for (const auto& f : FicherosShapefile(ruta))
            BorraRuta(f);
    Dataset d(controlador->Create(ruta.c_str(), 0, 0, 0, GDT_Unknown, nullptr));
    if (!d) throw FalloEscritura{"no se ha podido crear el fichero \"" + ruta + "\"" + e.Detalle()};
    return d;
}

// Cierra el fichero (GeoJSON y CSV se acaban de escribir al cerrar) y dice si se ha escrito entero.
void CierraFichero(Dataset d, const std::string& ruta) {
    ErroresGdal e;
    GDALClose(d.release());
    if (CPLGetLastErrorType() >= CE_Failure)
        throw FalloEscritura{"no se ha podido terminar de escribir \"" + ruta + "\"" + e.Detalle()};
}

} // namespace

std::string CompruebaEpsg(int epsg) {
    IniciaGdal();
    ErroresGdal silencio;
    OGRSpatialReference s;
    if (epsg <= 0 || s.importFromEPSG(epsg) != OGRERR_NONE)
        return "El código EPSG " + std::to_string(epsg) + " no es de un sistema de coordenadas conocido.";
    if (!s.IsProjected() || std::fabs(s.GetLinearUnits() - 1.0) > 1e-9)
        return "El sistema EPSG " + std::to_string(epsg) +
               " no es proyectado en metros: las coordenadas del proyecto son metros.";
    return {};
}

bool ExportaResultados(const Proyecto& p) {
    return p.wKalOK && !p.camDatProy;
}

bool ExportaRed(const Proyecto& p, const std::string& ruta, const OpcionesExportacion& opciones,
                std::vector<std::string>& escritos, std::string& error) {
    escritos.clear();
    // Los avisos de GDAL no salen por la salida de errores: un fallo llega con su motivo.
    ErroresGdal silencio;
    if (opciones.epsg != 0) {
        error = CompruebaEpsg(opciones.epsg);
        if (!error.empty()) return false;
    }
    const auto formato = FormatoDeRuta(ruta);
    if (!formato) {
        error = "El fichero \"" + ruta +
                "\" no tiene la extensión de un formato de red (gpkg, geojson, csv, shp o dxf).";
        return false;
    }
    if (*formato == FormatoRed::DXF) {
        const std::string temporal = RutaTemporal(ruta);
        if (!EscribeDxf(p, temporal, opciones.etiqueta, error)) {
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
    std::vector<std::pair<std::string, std::string>> hechos;       // temporal, definitivo
    std::vector<std::pair<std::string, std::string>> acompanantes; // los .csvt, que no se listan
    try {
        if (rutas.unFichero) {
            const std::string temporal = RutaTemporal(rutas.ramales);
            hechos.emplace_back(temporal, rutas.ramales);
            Dataset d = CreaFichero(*formato, temporal);
            // Todo en una transacción: en GeoPackage es lo que lo hace rápido.
            const bool transaccion = d->StartTransaction() == OGRERR_NONE;
            EscribeVertices(p, *d, *formato, opciones, rutas.vertices);
            EscribeRamales(p, *d, *formato, opciones, rutas.ramales);
            EscribeProyecto(p, *d, *formato, rutas.proyecto);
            EscribeAliasGeoPackage(*d);
            if (transaccion && d->CommitTransaction() != OGRERR_NONE)
                throw FalloEscritura{"no se ha podido escribir \"" + rutas.ramales + "\""};
            CierraFichero(std::move(d), rutas.ramales);
        } else {
            const struct {
                const std::string& ruta;
                std::string (*escribe)(const Proyecto&, GDALDataset&, FormatoRed, const OpcionesExportacion&,
                                       const std::string&);
            } capas[] = {
                {rutas.vertices, EscribeVertices},
                {rutas.ramales, EscribeRamales},
                {rutas.proyecto,
                 [](const Proyecto& q, GDALDataset& d, FormatoRed f, const OpcionesExportacion&,
                    const std::string& r) { return EscribeProyecto(q, d, f, r); }},
            };
            for (const auto& capa : capas) {
                const std::string temporal = RutaTemporal(capa.ruta);
                hechos.emplace_back(temporal, capa.ruta);
                Dataset d = CreaFichero(*formato, temporal);
                const std::string csvt = capa.escribe(p, *d, *formato, opciones, capa.ruta);
                CierraFichero(std::move(d), capa.ruta);
                // Un Shapefile es varios ficheros: los demás acompañan al principal.
                if (*formato == FormatoRed::Shapefile)
                    for (const auto& f : FicherosShapefile(temporal))
                        if (f != temporal) {
                            const std::string extension = f.substr(f.find_last_of('.'));
                            acompanantes.emplace_back(f, ConExtension(capa.ruta, extension));
                        }
                // Junto a cada CSV, los tipos de sus columnas: los números se leen como números.
                if (*formato == FormatoRed::CSV) {
                    const std::string temporalCsvt = RutaCsvt(temporal);
                    acompanantes.emplace_back(temporalCsvt, RutaCsvt(capa.ruta));
                    std::string e;
                    if (!EscribeFicheroRuta(temporalCsvt, csvt + "\r\n", e))
                        throw FalloEscritura{"no se ha podido escribir \"" + RutaCsvt(capa.ruta) +
                                             "\": " + e};
                }
            }
        }
    } catch (const FalloEscritura& f) {
        for (const auto& h : hechos)
            BorraRuta(h.first);
        for (const auto& h : acompanantes)
            BorraRuta(h.first);
        error = "No se ha podido exportar la red: " + f.motivo + ".";
        return false;
    } catch (const std::bad_alloc&) {
        for (const auto& h : hechos)
            BorraRuta(h.first);
        for (const auto& h : acompanantes)
            BorraRuta(h.first);
        error = "No hay memoria suficiente para exportar la red.";
        return false;
    }
    for (const auto& h : hechos) {
        if (!RenombraRuta(h.first, h.second)) {
            for (const auto& g : hechos)
                BorraRuta(g.first);
            for (const auto& g : acompanantes)
                BorraRuta(g.first);
            error = "No se ha podido escribir \"" + h.second + "\".";
            return false;
        }
        escritos.push_back(h.second);
    }
    for (const auto& h : acompanantes)
        if (!RenombraRuta(h.first, h.second)) {
            BorraRuta(h.first);
            error = "No se ha podido escribir \"" + h.second + "\".";
            return false;
        }
    return true;
}

} // namespace zuv
