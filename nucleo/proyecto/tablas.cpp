// Tablas de trabajo: el proyecto es la copia maestra; las tablas se cargan desde él cuando una
// ventana las necesita y se leen de vuelta cuando el usuario acepta.
#include "nucleo/proyecto/tablas.h"

#include <cmath>
#include <limits>

#include "nucleo/base/numeros.h"
#include "nucleo/base/texto.h"
#include "nucleo/proyecto/campos_ramal.h"
#include "nucleo/proyecto/resultados.h"

namespace zuv {

namespace {

// Columnas numéricas REAL (guardan decimales) y anulables: una celda en blanco es NULL.
const char* const kEsquema[] = {
    "CREATE TABLE IF NOT EXISTS Temporal ("
    "Desde INTEGER, Hasta INTEGER, Longitud REAL, Nombre TEXT, \"Tamaño\" REAL, Pendiente REAL, "
    "Manning REAL, Superficie REAL, CLC REAL, CLL REAL, Tiempo REAL, CaudalD REAL, CaudalI REAL)",
    "CREATE TABLE IF NOT EXISTS Nodos (Nombre INTEGER, x REAL, y REAL)",
    "CREATE TABLE IF NOT EXISTS TablaZUV ("
    "Referencia TEXT, TipoSeccion TEXT, \"Tamaño\" REAL, Pendiente REAL, Caudal REAL, Velocidad REAL, "
    "DuracionLluvia REAL, TiempoPico REAL, CaudalMaxima REAL, VelocidadMaxima REAL, Llenado REAL, "
    "CaudalNegras REAL, VelocidadNegras REAL, LlenadoNegras REAL)",
    // Numero identifica cada fila: dos puntos iguales se editan y se borran uno a uno.
    "CREATE TABLE IF NOT EXISTS Datos (Numero INTEGER PRIMARY KEY, Alto REAL, Ancho REAL)",
    // Un ramal sale en la vista sólo si existen sus dos vértices.
    "CREATE VIEW IF NOT EXISTS Ramales AS "
    "SELECT t.Desde AS n1, t.Hasta AS n2, a.x AS x1, a.y AS y1, b.x AS x2, b.y AS y2 "
    "FROM Temporal AS t JOIN Nodos AS a ON a.Nombre = t.Desde JOIN Nodos AS b ON b.Nombre = t.Hasta",
};

// Número de vértice de una celda como entero de 16 bits (los reales, al entero más cercano).
std::int16_t Vertice(const BaseDatos& db, const Sentencia& s, int columna, const char* tabla,
                     const char* campo) {
    const Valor v = s.ComoValor(columna);
    if (v.EsNulo()) return 0;
    const double n = EnteroCercano(v.Numero());
    if (!(n >= std::numeric_limits<std::int16_t>::min() && n <= std::numeric_limits<std::int16_t>::max()))
        throw ErrorBaseDatos("Error en la base de datos \"" + db.Ruta() + "\" al leer la tabla " + tabla +
                             ": el campo \"" + campo + "\" tiene un valor que no es un número de vértice (" +
                             (v.EsTexto() ? v.Texto() : std::to_string(v.Numero())) + ").");
    return static_cast<std::int16_t>(n);
}

bool TieneColumna(BaseDatos& db, const char* tabla, const char* columna) {
    Sentencia s = db.Prepara(std::string("SELECT 1 FROM pragma_table_info('") + tabla +
                             "') WHERE name = ?1 COLLATE NOCASE");
    s.Enlaza(1, std::string(columna));
    return s.Paso();
}

// Una tabla Datos de antes, sin Numero, se rehace con sus filas en el mismo orden.
void ActualizaTablaDatos(BaseDatos& db) {
    if (TieneColumna(db, "Datos", "Numero") || db.SoloLectura()) return;
    Transaccion t(db);
    db.Ejecuta("CREATE TABLE \"Datos nueva\" (Numero INTEGER PRIMARY KEY, Alto REAL, Ancho REAL)");
    db.Ejecuta("INSERT INTO \"Datos nueva\" (Alto, Ancho) SELECT Alto, Ancho FROM Datos ORDER BY rowid");
    db.Ejecuta("DROP TABLE Datos");
    db.Ejecuta("ALTER TABLE \"Datos nueva\" RENAME TO Datos");
    t.Confirma();
}

} // namespace

void CreaTablasTrabajo(BaseDatos& db) {
    for (const char* sql : kEsquema)
        db.Ejecuta(sql);
    ActualizaTablaDatos(db);
}

void CargaTablasRed(const Proyecto& p, BaseDatos& db) {
    Transaccion t(db);
    db.Ejecuta("DELETE FROM Temporal");
    {
        Sentencia ins = db.Prepara("INSERT INTO Temporal (" + ListaColumnasTemporal() +
                                   ") VALUES (?1, ?2, ?3, ?4, ?5, ?6, ?7, ?8, ?9, ?10, ?11, ?12, ?13)");
        const std::size_t n = CuentaRamales(p);
        for (std::size_t i = 1; i <= n && i < p.Desde.size(); ++i) {
            for (int c = 0; c < NumColumnasRamal; ++c) {
                const ColumnaRamal& columna = ColumnasRamal[static_cast<std::size_t>(c)];
                if (columna.valores)
                    ins.Enlaza(c + 1, (p.*columna.valores)[i]);
                else if (columna.clase == ClaseColumna::Texto)
                    ins.Enlaza(c + 1, RecortaDerecha(p.Nombre[i]));
                else
                    ins.Enlaza(c + 1, static_cast<std::int64_t>(c == ColDesde ? p.Desde[i] : p.Hasta[i]));
            }
            ins.Ejecuta();
            ins.Reinicia();
        }
    }
    db.Ejecuta("DELETE FROM Nodos");
    {
        Sentencia ins = db.Prepara("INSERT INTO Nodos (Nombre, x, y) VALUES (?1, ?2, ?3)");
        const std::size_t m = static_cast<std::size_t>(CuentaNodos(p));
        for (std::size_t j = 1; j <= m && j < p.NumeroNodo.size(); ++j) {
            ins.Enlaza(1, static_cast<std::int64_t>(p.NumeroNodo[j]));
            ins.Enlaza(2, p.XNodo[j]);
            ins.Enlaza(3, p.YNodo[j]);
            ins.Ejecuta();
            ins.Reinicia();
        }
    }
    t.Confirma();
}

void LeeTablasRed(Proyecto& p, BaseDatos& db) {
    // Se lee todo antes de tocar el proyecto: un error deja la red como estaba.
    struct Fila {
        std::int16_t desde, hasta;
        std::string nombre;
        std::array<Valor, NumValoresRamal> campos; // en el orden de MatricesValorRamal
    };
    std::vector<Fila> filas;
    {
        Sentencia s =
            db.Prepara("SELECT " + ListaColumnasTemporal() + " FROM Temporal ORDER BY Desde, Hasta, rowid");
        while (s.Paso()) {
            if (filas.size() >= static_cast<std::size_t>(std::numeric_limits<std::int16_t>::max()))
                throw ErrorBaseDatos("Error en la base de datos \"" + db.Ruta() +
                                     "\" al leer la tabla Temporal: hay más de 32767 ramales.");
            Fila f;
            std::size_t k = 0;
            for (int c = 0; c < NumColumnasRamal; ++c) {
                const ColumnaRamal& columna = ColumnasRamal[static_cast<std::size_t>(c)];
                if (columna.valores)
                    f.campos[k++] = s.ComoValor(c);
                else if (columna.clase == ClaseColumna::Texto)
                    f.nombre = TextoFijo(RecortaDerecha(s.EsNula(c) ? std::string() : s.Texto(c)),
                                         LongitudNombreSeccion);
                else
                    (c == ColDesde ? f.desde : f.hasta) = Vertice(db, s, c, "Temporal", columna.campo);
            }
            filas.push_back(std::move(f));
        }
    }
    std::vector<std::int16_t> numero(1, 0);
    std::vector<double> x(1, 0.0), y(1, 0.0);
    {
        Sentencia s = db.Prepara("SELECT Nombre, x, y FROM Nodos ORDER BY Nombre, rowid");
        while (s.Paso()) {
            numero.push_back(Vertice(db, s, 0, "Nodos", "Nombre"));
            x.push_back(s.EsNula(1) ? 0.0 : s.Real(1));
            y.push_back(s.EsNula(2) ? 0.0 : s.Real(2));
        }
    }

    const auto n = static_cast<std::int16_t>(filas.size());
    const bool otroTamano = n != p.NumRamales;
    p.DimensionaRamales(n);
    const auto matrices = MatricesValorRamal(p);
    for (std::size_t i = 1; i <= filas.size(); ++i) {
        Fila& f = filas[i - 1];
        p.Desde[i] = f.desde;
        p.Hasta[i] = f.hasta;
        p.Nombre[i] = std::move(f.nombre);
        for (std::size_t k = 0; k < NumValoresRamal; ++k)
            (*matrices[k])[i] = std::move(f.campos[k]);
    }
    // Los resultados ya no corresponden a estos ramales, pero sus matrices han de seguir teniendo
    // NumRamales elementos para que nadie lea fuera de ellas.
    if (otroTamano) DimensionaResultados(p);

    p.NumNodos = Valor(static_cast<std::int32_t>(numero.size() - 1));
    p.NumeroNodo = std::move(numero);
    p.XNodo = std::move(x);
    p.YNodo = std::move(y);
    p.camRed = Falso;
    p.acpRed = Falso;
}

} // namespace zuv
