// Tablas del catálogo y lectura de una sección por su nombre.
#include "nucleo/catalogo/catalogo.h"

#include <cmath>
#include <vector>

#include "nucleo/base/texto.h"
#include "nucleo/catalogo/esquema.h"
#include "nucleo/catalogo/incluidas.h"
#include "nucleo/proyecto/tablas.h"

namespace zuv {

namespace {

bool ExisteObjeto(BaseDatos& db, const std::string& nombre) {
    auto s = db.Prepara("SELECT 1 FROM sqlite_master WHERE name = ?1 COLLATE NOCASE");
    s.Enlaza(1, nombre);
    return s.Paso();
}

struct ObjetoEsquema {
    std::string nombre;
    std::string sql;
};

std::vector<ObjetoEsquema> EsquemaCatalogo() {
    std::vector<ObjetoEsquema> objetos;
    // El nombre es único sin distinguir mayúsculas, como lo compara la búsqueda por nombre.
    objetos.push_back({"Secciones", "CREATE TABLE Secciones ("
                                    "Ref INTEGER UNIQUE, "
                                    "Tipo INTEGER, "
                                    "Nombre TEXT UNIQUE COLLATE NOCASE, "
                                    "\"Descripción\" TEXT, "
                                    "\"Tamaño\" REAL, "
                                    "\"Calado Máximo\" REAL, "
                                    "\"Calado Caudal Máximo\" REAL, "
                                    "\"Área\" REAL, "
                                    "\"Perímetro\" REAL, "
                                    "Radio REAL, "
                                    "Editable INTEGER)"});
    // Las filas de una sección no llevan posición: el orden es el de inserción (rowid creciente).
    for (const auto& t : TablasVector) {
        objetos.push_back(
            {t.tabla, "CREATE TABLE " + Cita(t.tabla) + " (Referencia INTEGER, " + Cita(t.campo) + " REAL)"});
        const std::string indice = std::string(t.tabla) + " por referencia";
        objetos.push_back(
            {indice, "CREATE INDEX " + Cita(indice.c_str()) + " ON " + Cita(t.tabla) + " (Referencia)"});
    }
    objetos.push_back({"TiposSecciones",
                       "CREATE VIEW TiposSecciones AS SELECT Ref, Tipo, Nombre, \"Descripción\", "
                       "\"Tamaño\", \"Calado Máximo\", \"Calado Caudal Máximo\", \"Área\", "
                       "\"Perímetro\", Radio, Editable FROM Secciones ORDER BY Ref"});
    // Borrar una sección por cualquier camino (la rejilla del explorador borra a través de la vista)
    // borra también sus filas de vectores: una sección nueva que herede la referencia no las lee.
    std::string borraVectores;
    for (const auto& t : TablasVector)
        borraVectores += "DELETE FROM " + Cita(t.tabla) + " WHERE Referencia = OLD.Ref; ";
    objetos.push_back({"Secciones borra vectores",
                       "CREATE TRIGGER \"Secciones borra vectores\" AFTER DELETE ON Secciones BEGIN " +
                           borraVectores + "END"});
    objetos.push_back({"TiposSecciones borra",
                       "CREATE TRIGGER \"TiposSecciones borra\" INSTEAD OF DELETE ON "
                       "TiposSecciones BEGIN DELETE FROM Secciones WHERE Ref IS OLD.Ref "
                       "AND Nombre IS OLD.Nombre; END"});
    return objetos;
}

// Lee como mucho `n` filas de la tabla en su orden de inserción en destino[1..n]; lo que falta
// queda a 0 y las filas de más no se leen.
void LeeVector(BaseDatos& db, const TablaVector& t, double ref, double* destino) {
    for (int k = 1; k <= t.elementos; ++k)
        destino[k] = 0.0;
    auto s = db.Prepara("SELECT " + Cita(t.campo) + " FROM " + Cita(t.tabla) +
                        " WHERE Referencia = ?1 ORDER BY rowid LIMIT " + std::to_string(t.elementos));
    EnlazaReferencia(s, 1, ref);
    for (int k = 1; k <= t.elementos && s.Paso(); ++k)
        destino[k] = NumeroGuardado(s, 0);
}

} // namespace

double NumeroGuardado(const Sentencia& s, int c) {
    const Valor v = s.ComoValor(c);
    if (!v.EsNumerico()) return 0.0;
    const double x = v.Numero();
    return std::isfinite(x) ? x : 0.0;
}

void EnlazaReferencia(Sentencia& s, int i, double ref) {
    if (ref == std::floor(ref) && std::fabs(ref) < 9.0e15)
        s.Enlaza(i, static_cast<std::int64_t>(ref));
    else
        s.Enlaza(i, ref);
}

bool CreaTablasCatalogo(BaseDatos& db) {
    std::vector<ObjetoEsquema> faltan;
    for (auto& o : EsquemaCatalogo())
        if (!ExisteObjeto(db, o.nombre)) faltan.push_back(std::move(o));
    if (faltan.empty()) return false;

    const bool nueva = !ExisteObjeto(db, "Secciones");
    Transaccion t(db);
    for (const auto& o : faltan)
        db.Ejecuta(o.sql);
    if (nueva) CreaSeccionesIncluidas(db);
    t.Confirma();
    return nueva;
}

std::unique_ptr<BaseDatos> AbreCatalogo(const std::string& ruta) {
    auto db = std::make_unique<BaseDatos>(ruta);
    // Las tablas de trabajo viven en el mismo fichero que el catálogo.
    CreaTablasTrabajo(*db);
    CreaTablasCatalogo(*db);
    return db;
}

namespace {

// Filas de Secciones con ese nombre. SQLite sólo iguala mayúsculas ASCII; los nombres se guardan en
// mayúsculas, así que se compara también con el nombre en mayúsculas (letras acentuadas incluidas).
Sentencia BuscaNombre(BaseDatos& db, const std::string& columnas, const std::string& nombre) {
    auto s =
        db.Prepara("SELECT " + columnas +
                   " FROM Secciones WHERE Nombre = ?1 COLLATE NOCASE OR Nombre = ?2 ORDER BY rowid LIMIT 1");
    s.Enlaza(1, nombre);
    s.Enlaza(2, Mayusculas(nombre));
    return s;
}

} // namespace

bool ExisteSeccion(BaseDatos& db, const std::string& nombre) {
    return BuscaNombre(db, "1", nombre).Paso();
}

bool LeeSeccion(BaseDatos& db, const std::string& nombre, SeccionCatalogo& s) {
    auto fila = BuscaNombre(
        db, "Ref, Tipo, \"Calado Máximo\", \"Calado Caudal Máximo\", \"Área\", \"Perímetro\", Radio", nombre);
    if (!fila.Paso()) {
        s.tipo = 0;
        return false;
    }
    s.Ref = NumeroGuardado(fila, 0);
    s.tipo = NumeroGuardado(fila, 1);
    s.yMax = NumeroGuardado(fila, 2);
    s.yqmax = NumeroGuardado(fila, 3);
    s.Ahll = NumeroGuardado(fila, 4);
    s.phll = NumeroGuardado(fila, 5);
    s.Rhll = NumeroGuardado(fila, 6);
    LeeVector(db, VectorParametros, s.Ref, s.p.data());
    LeeVector(db, VectorAreas, s.Ref, s.Ah.data());
    LeeVector(db, VectorCalados, s.Ref, s.yh.data());
    LeeVector(db, VectorArh23, s.Ref, s.Arh23.data());
    LeeVector(db, VectorAnchos, s.Ref, s.bAncho.data());
    return s.tipo != 0;
}

} // namespace zuv
