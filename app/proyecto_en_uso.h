// Un proyecto abierto en un zuv no se abre en otro del mismo usuario: los dos guardarían encima el
// uno del otro. El zuv que tiene abierto un proyecto retiene un cerrojo (QLockFile) en la carpeta de
// ejecución del usuario, con un nombre sacado de la ruta canónica del proyecto, así que no escribe
// nada junto al proyecto. El cerrojo sigue al título de la ventana principal ("ZUV - ruta"): lo toma
// quien abre o guarda con otro nombre, y lo suelta quien cierra o sale. Un proceso muerto no lo
// retiene: QLockFile lo da por caducado al ver que su proceso ya no existe.
#pragma once

#include <QObject>
#include <QString>
#include <QStringList>
#include <memory>
#include <optional>

class QLockFile;

namespace zuv {

class Principal;

// Ruta del proyecto dada al arrancar (zuv RUTA.ZUV, o %f desde el escritorio): el primer argumento
// que no es una opción; tras "--", el siguiente sea el que sea. Nada si no hay.
std::optional<QString> ProyectoDeArgumentos(const QStringList& argumentos);

// Carpeta de los cerrojos: la de ejecución del usuario ($XDG_RUNTIME_DIR).
QString CarpetaCerrojos();

class RegistroProyectoAbierto : public QObject {
  public:
    RegistroProyectoAbierto(Principal& w, const QString& carpetaCerrojos);
    ~RegistroProyectoAbierto() override;

    // Toma el cerrojo del proyecto de ruta (y suelta el que tuviera). false si lo tiene otro zuv.
    bool Retiene(const QString& ruta);
    void Suelta();
    // Proceso del zuv que tiene abierto ruta, o nada si no lo tiene ninguno.
    std::optional<qint64> ProcesoQueLoTiene(const QString& ruta) const;
    // Ruta del proyecto cuyo cerrojo se retiene; vacía si ninguno.
    const QString& Retenido() const { return retenido_; }

  private:
    void AlCambiarTitulo(const QString& titulo);
    QString RutaCerrojo(const QString& proyecto) const;

    Principal& w_;
    QString carpeta_;
    QString retenido_;
    std::unique_ptr<QLockFile> cerrojo_;
};

// "zuv RUTA.ZUV": abre el proyecto como "Archivo > Abrir" tras elegirlo, salvo que otro zuv lo tenga
// abierto, lo que se dice al usuario. false si no se ha abierto.
bool AbreProyectoDeArgumento(Principal& w, RegistroProyectoAbierto& registro, const QString& ruta);

} // namespace zuv
