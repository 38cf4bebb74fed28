// Capa fina sobre SQLite: conexión, sentencia preparada con parámetros, transacción.
// Todo error lanza ErrorBaseDatos con un texto en castellano que nombra el fichero.
//
// Los nombres llegan a SQL sólo como parámetros enlazados; en el texto de una sentencia sólo se
// escriben enteros.
#pragma once

#include <cstdint>
#include <optional>
#include <stdexcept>
#include <string>

#include "nucleo/proyecto/valor.h"

struct sqlite3;
struct sqlite3_stmt;

namespace zuv {

class ErrorBaseDatos : public std::runtime_error {
  public:
    using std::runtime_error::runtime_error;
};

class Sentencia;

class BaseDatos {
  public:
    // Abre (o crea) el fichero para leer y escribir y comprueba que es una base de datos.
    explicit BaseDatos(const std::string& ruta);
    ~BaseDatos();
    BaseDatos(const BaseDatos&) = delete;
    BaseDatos& operator=(const BaseDatos&) = delete;

    const std::string& Ruta() const { return ruta_; }
    bool SoloLectura() const;

    void Ejecuta(const std::string& sql);
    Sentencia Prepara(const std::string& sql);
    bool ExisteTabla(const std::string& nombre); // tabla o vista
    std::int64_t UltimoRowid() const;

    // Lanza ErrorBaseDatos con el texto de SQLite y la ruta.
    [[noreturn]] void Falla(const std::string& que) const;
    sqlite3* Conexion() const { return db_; }

  private:
    std::string ruta_;
    sqlite3* db_ = nullptr;
};

class Sentencia {
  public:
    Sentencia(BaseDatos& db, const std::string& sql);
    ~Sentencia();
    Sentencia(Sentencia&& otra) noexcept;
    Sentencia(const Sentencia&) = delete;
    Sentencia& operator=(const Sentencia&) = delete;

    // Parámetros desde 1.
    Sentencia& Enlaza(int i, std::int64_t v);
    Sentencia& Enlaza(int i, double v);
    Sentencia& Enlaza(int i, const std::string& v);
    Sentencia& EnlazaNulo(int i);
    // Un Valor: nulo y vacío como NULL, enteros y reales con su valor, texto como texto.
    Sentencia& Enlaza(int i, const Valor& v);

    // Avanza: true si hay fila.
    bool Paso();
    void Reinicia();
    // Ejecuta hasta el final (INSERT, DELETE ...).
    void Ejecuta();

    // Columnas desde 0.
    int Columnas() const;
    bool EsNula(int c) const;
    std::int64_t Entero(int c) const;
    double Real(int c) const;
    std::string Texto(int c) const;
    // Valor con el tipo guardado: NULL -> nulo, entero -> 16 o 32 bits según quepa, real -> 64 bits.
    Valor ComoValor(int c) const;

  private:
    BaseDatos* db_;
    sqlite3_stmt* st_ = nullptr;
};

// Transacción: se confirma con Confirma(); si se destruye sin confirmar se deshace.
class Transaccion {
  public:
    explicit Transaccion(BaseDatos& db);
    ~Transaccion();
    void Confirma();

  private:
    BaseDatos& db_;
    bool abierta_ = true;
};

} // namespace zuv
