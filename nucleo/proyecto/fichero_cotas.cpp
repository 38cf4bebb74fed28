/*
 * Saves a DatosCotas to an SQLite database and loads it back. Writing starts from an empty path
 * and puts the schema, the version and all the rows in one transaction. Reading runs in a fixed
 * order: integrity check, tables and version, then vertices, named values and branches, all
 * collected in a local object that replaces the caller's only at the end. The helpers report bad
 * data by throwing, and LeeFicheroCotas turns that into false plus a message, whereas errors while
 * writing propagate to the caller.
 */
#include "nucleo/proyecto/fichero_cotas.h"

#include <cmath>
#include <limits>

#include "nucleo/proyecto/basedatos.h"
#include "nucleo/proyecto/ficheros.h"

namespace zuv {

namespace {

// Más filas de las que puede tener un proyecto: un fichero así no es de este programa.
constexpr std::int64_t kMaximoVertices = 64000;
constexpr std::int64_t kMaximoRamales = 32767;

const char* const kEsquema = "CREATE TABLE Formato (version INTEGER NOT NULL);"
                             "CREATE TABLE Vertices (numero INTEGER PRIMARY KEY, cota REAL NOT NULL);"
                             "CREATE TABLE Valores (nombre TEXT PRIMARY KEY, valor REAL);"
                             "CREATE TABLE Ramales (desde INTEGER NOT NULL, hasta INTEGER NOT NULL,"
                             " tamano INTEGER NOT NULL, pendiente INTEGER NOT NULL,"
                             " tamanoElegido REAL NOT NULL, pendienteElegida REAL NOT NULL,"
                             " PRIMARY KEY (desde, hasta));";

// Thrown by the reading helpers when the content is unacceptable; its text reaches the user
// through the error parameter of LeeFicheroCotas, so it is worded as a full sentence.
class Invalido : public std::runtime_error {
  public:
    using std::runtime_error::runtime_error;
};

// An empty optional is stored as a row with NULL, not left out. On reading, NULL clears
// RecubrimientoMinimo or ProfundidadMaxima, while a missing row would leave the default (1.0 or
// 5.0) in place.
void EscribeValor(BaseDatos& db, const std::string& nombre, std::optional<double> v) {
    Sentencia s = db.Prepara("INSERT INTO Valores (nombre, valor) VALUES (?, ?)");
    s.Enlaza(1, nombre);
    if (v)
        s.Enlaza(2, *v);
    else
        s.EnlazaNulo(2);
    s.Ejecuta();
}

// A REAL column can hold an infinity, which would pass the typeof checks and spread through later
// calculations.
double Finito(double v, const std::string& que) {
    if (!std::isfinite(v)) throw Invalido(que + " no es un número.");
    return v;
}

// A table name cannot be bound as a parameter, so it is concatenated; callers pass only literals.
std::int64_t Cuenta(BaseDatos& db, const std::string& tabla) {
    Sentencia s = db.Prepara("SELECT count(*) FROM " + tabla);
    s.Paso();
    return s.Entero(0);
}

void CompruebaFormato(BaseDatos& db) {
    for (const char* t : {"Formato", "Vertices", "Valores", "Ramales"})
        if (!db.ExisteTabla(t)) throw Invalido(std::string("Falta la tabla ") + t + ".");
    Sentencia s = db.Prepara("SELECT version FROM Formato");
    if (!s.Paso() || s.EsNula(0)) throw Invalido("No tiene versión de formato.");
    const std::int64_t v = s.Entero(0);
    // With VersionFormatoCotas at 1, a stored 2 is rejected here as newer and a stored 0 fails the
    // next check, so only 1 is accepted.
    if (v > VersionFormatoCotas)
        throw Invalido("Lo escribió una versión posterior del programa (formato " + std::to_string(v) + ").");
    if (v < 1) throw Invalido("Su versión de formato (" + std::to_string(v) + ") no existe.");
}

void LeeVertices(BaseDatos& db, DatosCotas& c) {
    if (Cuenta(db, "Vertices") > kMaximoVertices) throw Invalido("Tiene más vértices de los posibles.");
    // SQLite column types are affinities, not constraints: text such as "abc" can sit in a REAL
    // column and would read as 0. Asking for typeof lets the loop reject it.
    Sentencia s = db.Prepara("SELECT numero, cota, typeof(cota) FROM Vertices ORDER BY numero");
    while (s.Paso()) {
        const std::int64_t n = s.Entero(0);
        // The range is checked on the 64-bit value before the cast, which would otherwise turn an
        // outsized number into a different vertex.
        if (n < std::numeric_limits<std::int32_t>::min() || n > std::numeric_limits<std::int32_t>::max())
            throw Invalido("El número de vértice " + std::to_string(n) + " no vale.");
        const std::string que = "La cota del vértice " + std::to_string(n);
        if (s.Texto(2) != "real" && s.Texto(2) != "integer") throw Invalido(que + " no es un número.");
        c.Terreno[static_cast<std::int32_t>(n)] = Finito(s.Real(1), que);
    }
}

void LeeValores(BaseDatos& db, DatosCotas& c) {
    Sentencia s = db.Prepara("SELECT nombre, valor, typeof(valor) FROM Valores");
    while (s.Paso()) {
        const std::string nombre = s.Texto(0);
        std::optional<double> v;
        if (!s.EsNula(1)) {
            if (s.Texto(2) != "real" && s.Texto(2) != "integer")
                throw Invalido("El valor " + nombre + " no es un número.");
            v = Finito(s.Real(1), "El valor " + nombre);
        }
        // Names without a row keep the defaults of DatosCotas. SobreanchoZanja is not optional, so
        // a NULL or negative value matches no branch and leaves 0.30.
        if (nombre == "SoleraDesague")
            c.SoleraDesague = v;
        else if (nombre == "RecubrimientoMinimo")
            c.RecubrimientoMinimo = v;
        else if (nombre == "ProfundidadMaxima")
            c.ProfundidadMaxima = v;
        else if (nombre == "SobreanchoZanja" && v && *v >= 0)
            c.SobreanchoZanja = *v;
        else if (nombre == "PendienteTerreno")
            c.PendienteTerreno = v && *v != 0;
        // Un valor que no se conoce es de una versión posterior del mismo formato: se ignora.
    }
}

void LeeRamales(BaseDatos& db, DatosCotas& c) {
    if (Cuenta(db, "Ramales") > kMaximoRamales) throw Invalido("Tiene más ramales de los posibles.");
    Sentencia s =
        db.Prepara("SELECT desde, hasta, tamano, pendiente, tamanoElegido, pendienteElegida FROM Ramales");
    while (s.Paso()) {
        const std::int64_t d = s.Entero(0), h = s.Entero(1);
        constexpr std::int64_t menor = std::numeric_limits<std::int16_t>::min();
        constexpr std::int64_t mayor = std::numeric_limits<std::int16_t>::max();
        // The key of Intencion uses 16-bit ends, so 40000 must be refused before narrowing or it
        // would become -25536 and name another branch.
        if (d < menor || d > mayor || h < menor || h > mayor)
            throw Invalido("Un ramal tiene vértices que no valen.");
        IntencionRamal i;
        i.tamano = s.Entero(2) != 0;
        i.pendiente = s.Entero(3) != 0;
        i.tamanoElegido = Finito(s.Real(4), "Un tamaño elegido");
        i.pendienteElegida = Finito(s.Real(5), "Una pendiente elegida");
        c.Intencion[{static_cast<std::int16_t>(d), static_cast<std::int16_t>(h)}] = i;
    }
}

} // namespace

void EscribeFicheroCotas(const std::string& ruta, const DatosCotas& c) {
    BorraFichero(ruta);
    // SQLite treats a leftover rollback journal beside a database as an interrupted transaction
    // and could play it back into the new file, so it goes too.
    BorraFichero(ruta + "-journal");
    BaseDatos db(ruta);
    Transaccion t(db);
    db.Ejecuta(kEsquema);
    db.Ejecuta("INSERT INTO Formato (version) VALUES (" + std::to_string(VersionFormatoCotas) + ")");
    {
        Sentencia s = db.Prepara("INSERT INTO Vertices (numero, cota) VALUES (?, ?)");
        for (const auto& [n, z] : c.Terreno) {
            // A statement that has already run must be reset before its parameters can be bound
            // again; on the first pass there is nothing to undo.
            s.Reinicia();
            s.Enlaza(1, std::int64_t{n}).Enlaza(2, z);
            s.Ejecuta();
        }
    }
    EscribeValor(db, "SoleraDesague", c.SoleraDesague);
    EscribeValor(db, "RecubrimientoMinimo", c.RecubrimientoMinimo);
    EscribeValor(db, "ProfundidadMaxima", c.ProfundidadMaxima);
    EscribeValor(db, "SobreanchoZanja", c.SobreanchoZanja);
    EscribeValor(db, "PendienteTerreno", c.PendienteTerreno ? 1.0 : 0.0);
    {
        Sentencia s = db.Prepara("INSERT INTO Ramales (desde, hasta, tamano, pendiente, tamanoElegido, "
                                 "pendienteElegida) VALUES (?, ?, ?, ?, ?, ?)");
        for (const auto& [clave, i] : c.Intencion) {
            // A branch with neither flag set carries no intention, so its chosen size and slope
            // are dropped and the entry is missing after a reload.
            if (!i.tamano && !i.pendiente) continue;
            s.Reinicia();
            s.Enlaza(1, std::int64_t{clave.first}).Enlaza(2, std::int64_t{clave.second});
            s.Enlaza(3, std::int64_t{i.tamano}).Enlaza(4, std::int64_t{i.pendiente});
            s.Enlaza(5, i.tamanoElegido).Enlaza(6, i.pendienteElegida);
            s.Ejecuta();
        }
    }
    t.Confirma();
}

bool LeeFicheroCotas(const std::string& ruta, DatosCotas& c, std::string& error) {
    try {
        BaseDatos db(ruta);
        {
            // quick_check answers with a single row "ok" when it finds no damage. It runs before
            // any table is read, and its block ends the statement before the remaining queries.
            Sentencia s = db.Prepara("PRAGMA quick_check");
            if (!s.Paso() || s.Texto(0) != "ok") throw Invalido("La base de datos está dañada.");
        }
        CompruebaFormato(db);
        // Filled apart from c, so a failure in the last table cannot leave the caller with new
        // vertices and old branches.
        DatosCotas leidos;
        LeeVertices(db, leidos);
        LeeValores(db, leidos);
        LeeRamales(db, leidos);
        c = std::move(leidos);
        return true;
    } catch (const std::exception& e) {
        error = e.what();
        return false;
    }
}

} // namespace zuv
