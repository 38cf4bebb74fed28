// Altas, reescrituras y bajas de secciones y las filas del explorador.
#include "nucleo/catalogo/operaciones.h"

#include <cmath>
#include <limits>

#include "nucleo/base/numeros.h"
#include "nucleo/base/texto.h"
#include "nucleo/catalogo/catalogo.h"
#include "nucleo/catalogo/esquema.h"
#include "nucleo/proyecto/aviso_base_datos.h"

namespace zuv {

namespace {

const std::string TituloPrograma = "ZUV";
const std::string MensajeNombreExiste = "El nombre de la sección ya existe: ";
const std::string MensajeNombreVacio = "Falta el nombre de la sección";

// LeeFila reads these columns by position, 0 to 10, so a column added, removed or moved here has
// to change there as well.
const std::string ColumnasFila = "Ref, Tipo, Nombre, \"Descripción\", \"Tamaño\", \"Calado Máximo\", "
                                 "\"Calado Caudal Máximo\", \"Área\", \"Perímetro\", Radio, Editable";

FilaCatalogo LeeFila(const Sentencia& s) {
    FilaCatalogo f;
    f.Ref = static_cast<std::int64_t>(NumeroGuardado(s, 0));
    const double tipo = NumeroGuardado(s, 1);
    // A type outside 0..32767, or NaN, which fails both comparisons, becomes 0 before the cast
    // could overflow the int16; a fraction is cut, so 3.7 gives 3.
    f.Tipo = tipo >= 0 && tipo <= 32767 ? static_cast<std::int16_t>(tipo) : 0;
    f.Nombre = s.Texto(2);
    f.Descripcion = s.Texto(3);
    f.Tamano = NumeroGuardado(s, 4);
    f.CaladoMaximo = NumeroGuardado(s, 5);
    f.CaladoCaudalMaximo = NumeroGuardado(s, 6);
    f.Area = NumeroGuardado(s, 7);
    f.Perimetro = NumeroGuardado(s, 8);
    f.Radio = NumeroGuardado(s, 9);
    f.Editable = NumeroGuardado(s, 10) != 0;
    return f;
}

std::vector<FilaCatalogo> LeeFilas(BaseDatos& db, const std::string& sql) {
    std::vector<FilaCatalogo> filas;
    auto s = db.Prepara(sql);
    while (s.Paso())
        filas.push_back(LeeFila(s));
    return filas;
}

// The type is a double in memory and is stored as a whole number cut towards zero: 2.9 is stored
// as 2, while 40000 or an infinity is stored as 0. Negatives down to −32767 pass, unlike in
// LeeFila.
std::int64_t TipoGuardado(double tipo) {
    return std::isfinite(tipo) && std::fabs(tipo) <= 32767 ? static_cast<std::int64_t>(tipo) : 0;
}

// Otra sección (de referencia distinta de `excepto`) con ese nombre.
bool NombreOcupado(BaseDatos& db, const std::string& nombre, std::int64_t excepto) {
    // SQLite's NOCASE only equates ASCII letters, so the second comparison, with the uppercase
    // name, covers accented ones: "galería" meets a stored "GALERÍA" through ?2. IS NOT also
    // counts a row whose Ref is NULL as another section, where <> would drop it.
    auto s = db.Prepara("SELECT 1 FROM Secciones WHERE (Nombre = ?1 COLLATE NOCASE OR Nombre = ?2) "
                        "AND Ref IS NOT ?3 LIMIT 1");
    s.Enlaza(1, nombre).Enlaza(2, Mayusculas(nombre)).Enlaza(3, excepto);
    return s.Paso();
}

// The table is matched by the text of its name, and whatever matches none of the four gets bAncho,
// so a new vector table needs its own line here. The pointer is to element 0, which is unused, and
// lasts only as long as s.
const double* ValoresVector(const SeccionCatalogo& s, const TablaVector& t) {
    if (std::string_view(t.tabla) == VectorParametros.tabla) return s.p.data();
    if (std::string_view(t.tabla) == VectorCalados.tabla) return s.yh.data();
    if (std::string_view(t.tabla) == VectorAreas.tabla) return s.Ah.data();
    if (std::string_view(t.tabla) == VectorArh23.tabla) return s.Arh23.data();
    return s.bAncho.data();
}

// Fills ?1 to ?8, which must stand for the same columns in the INSERT and the UPDATE that use it;
// each caller binds the reference to ?9 itself.
void EnlazaValoresSeccion(Sentencia& st, const SeccionCatalogo& s, const std::string& nombre) {
    st.Enlaza(1, TipoGuardado(s.tipo)).Enlaza(2, nombre);
    st.Enlaza(3, s.tama)
        .Enlaza(4, s.yMax)
        .Enlaza(5, s.yqmax)
        .Enlaza(6, s.Ahll)
        .Enlaza(7, s.phll)
        .Enlaza(8, s.Rhll);
}

// Reescribe las filas k = 1..n de un vector en su orden; las que falten se añaden detrás.
void ReescribeVector(BaseDatos& db, std::int64_t ref, const TablaVector& t, const double* valores) {
    // The rowids are read in full, and the query closed, before anything is written, so that the
    // updates cannot disturb the reading. The k-th rowid is the row of element k; rows past
    // t.elementos are left as they are.
    std::vector<std::int64_t> filas;
    {
        auto s = db.Prepara("SELECT rowid FROM " + Cita(t.tabla) +
                            " WHERE Referencia = ?1 ORDER BY rowid LIMIT " + std::to_string(t.elementos));
        s.Enlaza(1, ref);
        while (s.Paso())
            filas.push_back(s.Entero(0));
    }
    auto actualiza =
        db.Prepara("UPDATE " + Cita(t.tabla) + " SET " + Cita(t.campo) + " = ?1 WHERE rowid = ?2");
    auto anade =
        db.Prepara("INSERT INTO " + Cita(t.tabla) + " (Referencia, " + Cita(t.campo) + ") VALUES (?1, ?2)");
    // With 101 elements and 99 stored rows, k = 1..99 update filas[0..98], and k = 100 and 101 are
    // inserted.
    for (int k = 1; k <= t.elementos; ++k) {
        const std::size_t i = static_cast<std::size_t>(k - 1);
        if (i < filas.size()) {
            actualiza.Reinicia();
            actualiza.Enlaza(1, valores[k]).Enlaza(2, filas[i]);
            actualiza.Ejecuta();
        } else {
            anade.Reinicia();
            anade.Enlaza(1, ref).Enlaza(2, valores[k]);
            anade.Ejecuta();
        }
    }
}

} // namespace

// Trimming comes before the cut so that leading blanks do not use up the 50 characters. A name of
// blanks alone comes out empty, which NuevaSeccion and ReescribeSeccion reject.
std::string NombreGuardado(std::string_view nombre) {
    return PrimerosCaracteres(Mayusculas(Recorta(nombre)), LargoNombreSeccion);
}

SeccionCatalogo SeccionCalculada(std::string_view nombre, int tipo, const VectorParametrosSeccion& p) {
    const GeometriaSeccion g = CalculaSeccion(tipo, p);
    SeccionCatalogo s;
    s.tipo = tipo;
    s.Nombre = std::string(nombre);
    s.tama = p[1];
    s.yMax = g.yMax;
    s.yqmax = g.yqmax;
    s.Ahll = g.Ahll;
    s.phll = g.phll;
    s.Rhll = g.Rhll;
    s.yh = g.yh;
    s.Ah = g.Ah;
    s.Arh23 = g.Arh23;
    s.bAncho = g.bAncho;
    s.p = p;
    return s;
}

void RedondeaComoEditor(SeccionCatalogo& s) {
    for (double* x : {&s.tama, &s.yMax, &s.yqmax, &s.Ahll, &s.phll, &s.Rhll})
        *x = Redondea(*x, 5);
    for (auto* v : {&s.yh, &s.Ah, &s.Arh23, &s.bAncho})
        for (int i = 1; i <= PuntosSeccion; ++i)
            (*v)[i] = Redondea((*v)[i], 5);
}

std::int32_t SiguienteReferencia(BaseDatos& db) {
    auto s = db.Prepara("SELECT max(Ref) FROM Secciones");
    const double mayor = s.Paso() ? NumeroGuardado(s, 0) : 0.0;
    // A fractional reference is floored first: 7.5 gives 8. With only negative ones, −4 gives −3
    // and the next line raises it to 1.
    const double siguiente = std::floor(mayor) + 1;
    if (siguiente < 1) return 1;
    // Compared as a double before the cast, which would overflow: a largest reference of
    // 2147483647 ends in the exception, even if lower numbers are free.
    if (siguiente > std::numeric_limits<std::int32_t>::max())
        throw ErrorBaseDatos("No quedan números de referencia libres en la base de datos \"" + db.Ruta() +
                             "\"");
    return static_cast<std::int32_t>(siguiente);
}

// Neither the name nor the reference is checked here, and a failure halfway would leave a partial
// section, so the caller needs an open transaction and must have looked for duplicates.
void InsertaSeccionCatalogo(BaseDatos& db, std::int32_t ref, const SeccionCatalogo& s) {
    // Filas huérfanas con esa referencia (de un catálogo antiguo) no deben leerse como suyas.
    for (const auto& t : TablasVector)
        db.Prepara("DELETE FROM " + Cita(t.tabla) + " WHERE Referencia = ?1")
            .Enlaza(1, std::int64_t{ref})
            .Ejecuta();

    auto fila = db.Prepara("INSERT INTO Secciones (Tipo, Nombre, \"Tamaño\", \"Calado Máximo\", "
                           "\"Calado Caudal Máximo\", \"Área\", \"Perímetro\", Radio, Editable, Ref) "
                           "VALUES (?1, ?2, ?3, ?4, ?5, ?6, ?7, ?8, 1, ?9)");
    EnlazaValoresSeccion(fila, s, NombreGuardado(s.Nombre));
    fila.Enlaza(9, std::int64_t{ref});
    fila.Ejecuta();

    // Rows go in from k = 1 upwards because the element number is not stored: ReescribeVector
    // later recovers it from the rowid order.
    for (const auto& t : TablasVector) {
        const double* valores = ValoresVector(s, t);
        auto anade = db.Prepara("INSERT INTO " + Cita(t.tabla) + " (Referencia, " + Cita(t.campo) +
                                ") VALUES (?1, ?2)");
        for (int k = 1; k <= t.elementos; ++k) {
            anade.Reinicia();
            anade.Enlaza(1, std::int64_t{ref}).Enlaza(2, valores[k]);
            anade.Ejecuta();
        }
    }
}

std::int32_t NuevaSeccion(BaseDatos& db, const SeccionCatalogo& s, Dialogos& dialogos) {
    const std::string nombre = NombreGuardado(s.Nombre);
    if (nombre.empty()) {
        dialogos.Avisa(TituloPrograma, MensajeNombreVacio);
        return 0;
    }
    try {
        Transaccion t(db);
        // The name check, the choice of reference and the insertion share one transaction. Leaving
        // here without Confirma loses nothing, as only reads have been made.
        if (ExisteSeccion(db, nombre)) {
            dialogos.Avisa(TituloPrograma, MensajeNombreExiste + nombre);
            return 0;
        }
        const std::int32_t ref = SiguienteReferencia(db);
        InsertaSeccionCatalogo(db, ref, s);
        t.Confirma();
        return ref;
    } catch (const ErrorBaseDatos& e) {
        AvisaErrorBaseDatos(dialogos, e);
        return 0;
    }
}

bool ReescribeSeccion(BaseDatos& db, std::int32_t ref, const SeccionCatalogo& s, Dialogos& dialogos) {
    const std::string nombre = NombreGuardado(s.Nombre);
    if (nombre.empty()) {
        dialogos.Avisa(TituloPrograma, MensajeNombreVacio);
        return false;
    }
    try {
        Transaccion t(db);
        {
            // An UPDATE that matches no row is not an error in SQLite, so a missing reference has
            // to be looked for first, or the vectors would be written without a section.
            auto existe = db.Prepara("SELECT 1 FROM Secciones WHERE Ref = ?1");
            existe.Enlaza(1, std::int64_t{ref});
            if (!existe.Paso()) {
                dialogos.Avisa(TituloPrograma, "No existe la sección de referencia " + std::to_string(ref));
                return false;
            }
        }
        // Dos secciones con el mismo nombre harían ambigua la búsqueda por nombre del cálculo.
        if (NombreOcupado(db, nombre, ref)) {
            dialogos.Avisa(TituloPrograma, MensajeNombreExiste + nombre);
            return false;
        }
        auto fila = db.Prepara(
            "UPDATE Secciones SET Tipo = ?1, Nombre = ?2, \"Tamaño\" = ?3, \"Calado Máximo\" = ?4, "
            "\"Calado Caudal Máximo\" = ?5, \"Área\" = ?6, \"Perímetro\" = ?7, Radio = ?8, "
            "Editable = 1 WHERE Ref = ?9");
        EnlazaValoresSeccion(fila, s, nombre);
        fila.Enlaza(9, std::int64_t{ref});
        fila.Ejecuta();
        for (const auto& tv : TablasVector)
            ReescribeVector(db, ref, tv, ValoresVector(s, tv));
        t.Confirma();
        return true;
    } catch (const ErrorBaseDatos& e) {
        AvisaErrorBaseDatos(dialogos, e);
        return false;
    }
}

int BorraSeccion(BaseDatos& db, const std::string& nombre, Dialogos& dialogos) {
    try {
        Transaccion t(db);
        // References are kept as doubles so that a fractional one is not cut before it is bound.
        std::vector<double> refs;
        {
            auto s = db.Prepara("SELECT Ref FROM Secciones WHERE Nombre = ?1 COLLATE NOCASE OR Nombre = ?2");
            s.Enlaza(1, nombre).Enlaza(2, Mayusculas(nombre));
            while (s.Paso())
                refs.push_back(NumeroGuardado(s, 0));
        }
        for (const double ref : refs)
            for (const auto& tv : TablasVector) {
                auto b = db.Prepara("DELETE FROM " + Cita(tv.tabla) + " WHERE Referencia = ?1");
                EnlazaReferencia(b, 1, ref);
                b.Ejecuta();
            }
        // Same condition as the SELECT above: if the two differed, sections could go without their
        // vectors, or the returned count would be wrong.
        db.Prepara("DELETE FROM Secciones WHERE Nombre = ?1 COLLATE NOCASE OR Nombre = ?2")
            .Enlaza(1, nombre)
            .Enlaza(2, Mayusculas(nombre))
            .Ejecuta();
        t.Confirma();
        return static_cast<int>(refs.size());
    } catch (const ErrorBaseDatos& e) {
        AvisaErrorBaseDatos(dialogos, e);
        return 0;
    }
}

std::vector<FilaCatalogo> FilasExplorador(BaseDatos& db) {
    // Leaves out types 2 and 4, SeccionOvoide and SeccionGaleria.
    return LeeFilas(db, "SELECT " + ColumnasFila +
                            " FROM TiposSecciones WHERE Tipo = 1 OR Tipo = 3 OR Tipo = 5 ORDER BY Nombre");
}

std::vector<FilaCatalogo> FilasCatalogo(BaseDatos& db) {
    return LeeFilas(db, "SELECT " + ColumnasFila + " FROM TiposSecciones");
}

} // namespace zuv
