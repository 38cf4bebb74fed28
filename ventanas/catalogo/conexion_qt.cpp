/*
 * Wraps one named Qt SQLite connection: the constructor registers and opens it, Base looks it up
 * by name, and the destructor closes and unregisters it.
 */
#include "ventanas/catalogo/conexion_qt.h"

#include <QSqlError>
#include <QSqlQuery>
#include <atomic>

namespace zuv {

ConexionCatalogo::ConexionCatalogo(const std::string& ruta) {
    static std::atomic<int> siguiente{0};
    // The shared counter keeps names distinct: catalogo-1, catalogo-2.
    nombre_ = QStringLiteral("catalogo-%1").arg(++siguiente);
    QSqlDatabase db = QSqlDatabase::addDatabase(QStringLiteral("QSQLITE"), nombre_);
    db.setDatabaseName(QString::fromStdString(ruta));
    // Espera, como el núcleo, a que otra conexión suelte el fichero antes de dar un error.
    db.setConnectOptions(QStringLiteral("QSQLITE_BUSY_TIMEOUT=2000"));
    if (!db.open())
        error_ =
            "No se ha podido abrir la base de datos \"" + ruta + "\": " + db.lastError().text().toStdString();
}

ConexionCatalogo::~ConexionCatalogo() {
    {
        // The inner block destroys this handle before removeDatabase, which requires that none
        // remain in use.
        QSqlDatabase db = QSqlDatabase::database(nombre_, false);
        db.close();
    }
    QSqlDatabase::removeDatabase(nombre_);
}

QSqlDatabase ConexionCatalogo::Base() const {
    return QSqlDatabase::database(nombre_, false);
}

bool ConexionCatalogo::Abierta() const {
    return error_.empty() && Base().isOpen();
}

} // namespace zuv
