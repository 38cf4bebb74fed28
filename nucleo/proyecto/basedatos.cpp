/*
 * Wraps a SQLite connection, its prepared statements and a transaction guard, turning SQLite error
 * codes into exceptions with Spanish text. A statement is prepared against an open connection, has
 * its parameters bound, is stepped with Paso and has its columns read while a row is current.
 * Error text comes from the connection's last error, so a failure must be reported before another
 * call on the same connection. Statements and transactions keep a pointer or reference to the
 * BaseDatos, which must outlive them.
 */
#include "nucleo/proyecto/basedatos.h"

#include <limits>
#include <sqlite3.h>

namespace zuv {

namespace {

// Los fallos que el usuario puede remediar, en castellano; los demás con el texto de SQLite.
std::string DescribeError(int codigo, const char* mensaje) {
    // The low byte is the primary code, so extended codes fall into the same cases:
    // SQLITE_IOERR_READ is 266, and 266 & 0xFF gives 10, SQLITE_IOERR.
    switch (codigo & 0xFF) {
    case SQLITE_READONLY:
        return "la base de datos es de sólo lectura";
    case SQLITE_FULL:
        return "no queda espacio en el disco";
    case SQLITE_NOTADB:
        return "el fichero no es una base de datos válida";
    case SQLITE_CANTOPEN:
        return "no se puede abrir el fichero";
    case SQLITE_PERM:
    case SQLITE_AUTH:
        return "permiso denegado";
    case SQLITE_BUSY:
    case SQLITE_LOCKED:
        return "la base de datos está bloqueada por otro programa";
    case SQLITE_CORRUPT:
        return "la base de datos está dañada";
    case SQLITE_IOERR:
        return "error de entrada o salida";
    default:
        return mensaje ? mensaje : "error desconocido";
    }
}

} // namespace

BaseDatos::BaseDatos(const std::string& ruta) : ruta_(ruta) {
    const int rc = sqlite3_open_v2(ruta.c_str(), &db_, SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE, nullptr);
    if (rc != SQLITE_OK) {
        // SQLite can return a handle even when opening fails, and the message is read from it
        // before closing. Without a handle, only the generic text for rc is available.
        const std::string texto = DescribeError(rc, db_ ? sqlite3_errmsg(db_) : sqlite3_errstr(rc));
        // A constructor that throws never runs its destructor, so the handle has to be closed
        // here.
        sqlite3_close(db_);
        db_ = nullptr;
        throw ErrorBaseDatos("No se ha podido abrir la base de datos \"" + ruta + "\": " + texto);
    }
    // Lets a locked database be retried for up to 2000 ms before SQLITE_BUSY is reported.
    sqlite3_busy_timeout(db_, 2000);
    sqlite3_extended_result_codes(db_, 1);
    // Un fichero que no es SQLite sólo se descubre al leer su esquema.
    if (sqlite3_exec(db_, "SELECT count(*) FROM sqlite_master", nullptr, nullptr, nullptr) != SQLITE_OK) {
        const std::string texto = DescribeError(sqlite3_extended_errcode(db_), sqlite3_errmsg(db_));
        sqlite3_close(db_);
        db_ = nullptr;
        throw ErrorBaseDatos("No se puede usar la base de datos \"" + ruta + "\": " + texto);
    }
}

// sqlite3_close refuses to close while prepared statements remain, so each Sentencia must be
// destroyed before its connection.
BaseDatos::~BaseDatos() {
    sqlite3_close(db_);
}

// A read-write open can fall back to read-only when the file is write-protected, so a successful
// constructor does not imply that writing is possible.
bool BaseDatos::SoloLectura() const {
    return sqlite3_db_readonly(db_, "main") == 1;
}

void BaseDatos::Falla(const std::string& que) const {
    const std::string texto = DescribeError(sqlite3_extended_errcode(db_), sqlite3_errmsg(db_));
    throw ErrorBaseDatos("Error en la base de datos \"" + ruta_ + "\" al " + que + ": " + texto);
}

void BaseDatos::Ejecuta(const std::string& sql) {
    char* error = nullptr;
    if (sqlite3_exec(db_, sql.c_str(), nullptr, nullptr, &error) != SQLITE_OK) {
        // Falla throws and takes its text from the connection, so this separate copy of the
        // message must be freed first.
        sqlite3_free(error);
        Falla("ejecutar «" + sql + "»");
    }
}

Sentencia BaseDatos::Prepara(const std::string& sql) {
    return Sentencia(*this, sql);
}

bool BaseDatos::ExisteTabla(const std::string& nombre) {
    Sentencia s(*this,
                "SELECT 1 FROM sqlite_master WHERE type IN ('table','view') AND name = ?1 COLLATE NOCASE");
    // The name travels as a parameter, so quotes inside it cannot alter the query. NOCASE ignores
    // case for ASCII letters only.
    s.Enlaza(1, nombre);
    return s.Paso();
}

// Refers to the last insert made through this connection, so read it before another insert
// replaces it.
std::int64_t BaseDatos::UltimoRowid() const {
    return sqlite3_last_insert_rowid(db_);
}

Sentencia::Sentencia(BaseDatos& db, const std::string& sql) : db_(&db) {
    if (sqlite3_prepare_v2(db.Conexion(), sql.c_str(), -1, &st_, nullptr) != SQLITE_OK)
        db.Falla("preparar «" + sql + "»");
}

Sentencia::~Sentencia() {
    sqlite3_finalize(st_);
}

// The source gives up its handle so that the statement is finalized once; finalizing the null
// pointer left behind does nothing.
Sentencia::Sentencia(Sentencia&& otra) noexcept : db_(otra.db_), st_(otra.st_) {
    otra.st_ = nullptr;
}

Sentencia& Sentencia::Enlaza(int i, std::int64_t v) {
    if (sqlite3_bind_int64(st_, i, v) != SQLITE_OK) db_->Falla("enlazar un parámetro");
    return *this;
}

Sentencia& Sentencia::Enlaza(int i, double v) {
    if (sqlite3_bind_double(st_, i, v) != SQLITE_OK) db_->Falla("enlazar un parámetro");
    return *this;
}

// SQLITE_TRANSIENT makes SQLite copy the bytes, so the string may be destroyed before the
// statement runs. The explicit length keeps embedded null characters.
Sentencia& Sentencia::Enlaza(int i, const std::string& v) {
    if (sqlite3_bind_text(st_, i, v.data(), static_cast<int>(v.size()), SQLITE_TRANSIENT) != SQLITE_OK)
        db_->Falla("enlazar un parámetro");
    return *this;
}

Sentencia& Sentencia::EnlazaNulo(int i) {
    if (sqlite3_bind_null(st_, i) != SQLITE_OK) db_->Falla("enlazar un parámetro");
    return *this;
}

Sentencia& Sentencia::Enlaza(int i, const Valor& v) {
    switch (v.Tipo()) {
    case TipoValor::Vacio:
    case TipoValor::Nulo:
        return EnlazaNulo(i);
    case TipoValor::Entero:
        // The cast selects the 64-bit integer overload, so the number is stored as an integer and
        // not as a real.
        return Enlaza(i, static_cast<std::int64_t>(v.ComoEntero()));
    case TipoValor::Largo:
        return Enlaza(i, static_cast<std::int64_t>(v.ComoLargo()));
    case TipoValor::Simple:
        return Enlaza(i, static_cast<double>(v.ComoSimple()));
    case TipoValor::Doble:
        return Enlaza(i, v.ComoDoble());
    case TipoValor::Texto:
        return Enlaza(i, v.Texto());
    }
    return *this;
}

// Anything other than a row or the end of the results throws through Falla, which does not return.
bool Sentencia::Paso() {
    const int rc = sqlite3_step(st_);
    if (rc == SQLITE_ROW) return true;
    if (rc == SQLITE_DONE) return false;
    db_->Falla("leer o escribir filas");
}

// Resetting alone would keep the old parameter values; clearing them makes each one NULL until
// bound again. A statement that has been stepped must be reset before new values are bound.
void Sentencia::Reinicia() {
    sqlite3_reset(st_);
    sqlite3_clear_bindings(st_);
}

void Sentencia::Ejecuta() {
    while (Paso()) {
    }
}

int Sentencia::Columnas() const {
    return sqlite3_column_count(st_);
}
// Ask this before Texto on the same column, because SQLite leaves the column type undefined after
// a conversion.
bool Sentencia::EsNula(int c) const {
    return sqlite3_column_type(st_, c) == SQLITE_NULL;
}
std::int64_t Sentencia::Entero(int c) const {
    return sqlite3_column_int64(st_, c);
}
double Sentencia::Real(int c) const {
    return sqlite3_column_double(st_, c);
}

std::string Sentencia::Texto(int c) const {
    // The text must be requested before its byte count: the first call may convert the value, and
    // the count then refers to the converted UTF-8. NULL becomes an empty string.
    const auto* t = reinterpret_cast<const char*>(sqlite3_column_text(st_, c));
    return t ? std::string(t, static_cast<std::size_t>(sqlite3_column_bytes(st_, c))) : std::string();
}

// Picks the narrowest type that holds the integer: 1200 becomes 16-bit, 40000 becomes 32-bit and
// 3000000000 becomes a double. Blobs take the default branch and are read as text.
Valor Sentencia::ComoValor(int c) const {
    switch (sqlite3_column_type(st_, c)) {
    case SQLITE_NULL:
        return Valor::Nulo();
    case SQLITE_INTEGER: {
        const auto v = sqlite3_column_int64(st_, c);
        if (v >= std::numeric_limits<std::int16_t>::min() && v <= std::numeric_limits<std::int16_t>::max())
            return Valor(static_cast<std::int16_t>(v));
        if (v >= std::numeric_limits<std::int32_t>::min() && v <= std::numeric_limits<std::int32_t>::max())
            return Valor(static_cast<std::int32_t>(v));
        return Valor(static_cast<double>(v));
    }
    case SQLITE_FLOAT:
        return Valor(sqlite3_column_double(st_, c));
    default:
        return Valor(Texto(c));
    }
}

// IMMEDIATE takes the write lock at the start, so a conflict with another writer appears here and
// not halfway through the changes.
Transaccion::Transaccion(BaseDatos& db) : db_(db) {
    db_.Ejecuta("BEGIN IMMEDIATE");
}

Transaccion::~Transaccion() {
    if (abierta_) sqlite3_exec(db_.Conexion(), "ROLLBACK", nullptr, nullptr, nullptr);
}

void Transaccion::Confirma() {
    db_.Ejecuta("COMMIT");
    // Cleared only after COMMIT succeeds; if it throws, the destructor still attempts the
    // rollback.
    abierta_ = false;
}

} // namespace zuv
