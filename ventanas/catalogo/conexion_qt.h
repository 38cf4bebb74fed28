// Conexión de Qt Sql (QSQLITE) al fichero del catálogo para las rejillas de las ventanas. Cada
// ventana tiene la suya con un nombre propio; al destruirse la cierra y la quita del registro de
// Qt. Los modelos que la usan han de destruirse antes.
#pragma once

#include <QSqlDatabase>
#include <QString>
#include <string>

namespace zuv {

class ConexionCatalogo {
  public:
    explicit ConexionCatalogo(const std::string& ruta);
    ~ConexionCatalogo();
    ConexionCatalogo(const ConexionCatalogo&) = delete;
    ConexionCatalogo& operator=(const ConexionCatalogo&) = delete;

    QSqlDatabase Base() const;
    bool Abierta() const;
    // Texto del error al abrir, que nombra el fichero.
    const std::string& Error() const { return error_; }

  private:
    QString nombre_;
    std::string error_;
};

} // namespace zuv
