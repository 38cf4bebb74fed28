#include "app/proyecto_en_uso.h"

#include <QCryptographicHash>
#include <QDir>
#include <QFileInfo>
#include <QLockFile>
#include <QMetaObject>
#include <QStandardPaths>

#include "app/ordenes_archivo.h"
#include "app/principal.h"

namespace zuv {

namespace {

constexpr const char* PrefijoTitulo = "ZUV - ";
constexpr const char* TituloNuevo = "ZUV - Nuevo Proyecto";

// La misma ruta escrita de dos maneras (relativa, con "..", por un enlace) es el mismo proyecto.
QString RutaCanonica(const QString& ruta) {
    const QFileInfo f(ruta);
    const QString canonica = f.canonicalFilePath();
    return canonica.isEmpty() ? QDir::cleanPath(f.absoluteFilePath()) : canonica;
}

// Ruta del proyecto que dice el título de la ventana principal; vacía si no tiene fichero.
QString ProyectoDelTitulo(const QString& titulo) {
    const QString prefijo = QString::fromUtf8(PrefijoTitulo);
    if (!titulo.startsWith(prefijo) || titulo == QString::fromUtf8(TituloNuevo)) return {};
    return titulo.mid(prefijo.size());
}

std::string TextoAbiertoEnOtro(const QString& ruta, qint64 pid) {
    return "El proyecto " + QDir::toNativeSeparators(ruta).toStdString() +
           " está abierto en otro ZUV (proceso " + std::to_string(pid) +
           ").\rCiérrelo allí antes de abrirlo aquí: los dos guardarían encima el uno del otro.";
}

} // namespace

std::optional<QString> ProyectoDeArgumentos(const QStringList& argumentos) {
    for (qsizetype i = 1; i < argumentos.size(); ++i) {
        const QString& a = argumentos[i];
        if (a == QStringLiteral("--")) {
            if (i + 1 < argumentos.size()) return argumentos[i + 1];
            return std::nullopt;
        }
        if (a.isEmpty() || a.startsWith(QLatin1Char('-'))) continue;
        return a;
    }
    return std::nullopt;
}

QString CarpetaCerrojos() {
    QString carpeta = QStandardPaths::writableLocation(QStandardPaths::RuntimeLocation);
    if (carpeta.isEmpty()) carpeta = QDir::tempPath();
    return carpeta;
}

RegistroProyectoAbierto::RegistroProyectoAbierto(Principal& w, const QString& carpetaCerrojos)
    : w_(w), carpeta_(carpetaCerrojos) {
    connect(&w, &QWidget::windowTitleChanged, this, &RegistroProyectoAbierto::AlCambiarTitulo);
}

RegistroProyectoAbierto::~RegistroProyectoAbierto() = default;

QString RegistroProyectoAbierto::RutaCerrojo(const QString& proyecto) const {
    const QByteArray huella =
        QCryptographicHash::hash(RutaCanonica(proyecto).toUtf8(), QCryptographicHash::Sha1).toHex();
    return QDir(carpeta_).filePath(QStringLiteral("zuv-") + QString::fromLatin1(huella) +
                                   QStringLiteral(".lock"));
}

bool RegistroProyectoAbierto::Retiene(const QString& ruta) {
    const QString canonica = RutaCanonica(ruta);
    if (cerrojo_ && canonica == retenido_) return true;
    auto cerrojo = std::make_unique<QLockFile>(RutaCerrojo(canonica));
    // Se retiene mientras el proyecto esté abierto, horas si hace falta: sólo caduca si su proceso
    // ha muerto, no por su edad.
    cerrojo->setStaleLockTime(0);
    if (!cerrojo->tryLock(0)) {
        // Sin carpeta donde escribir el cerrojo no se puede saber: se abre como siempre.
        if (cerrojo->error() != QLockFile::LockFailedError) {
            Suelta();
            return true;
        }
        return false;
    }
    Suelta();
    cerrojo_ = std::move(cerrojo);
    retenido_ = canonica;
    return true;
}

void RegistroProyectoAbierto::Suelta() {
    cerrojo_.reset();
    retenido_.clear();
}

std::optional<qint64> RegistroProyectoAbierto::ProcesoQueLoTiene(const QString& ruta) const {
    const QString canonica = RutaCanonica(ruta);
    if (cerrojo_ && canonica == retenido_) return std::nullopt;
    QLockFile cerrojo(RutaCerrojo(canonica));
    cerrojo.setStaleLockTime(0);
    if (cerrojo.tryLock(0)) return std::nullopt; // nadie lo tenía (o había caducado); se suelta al salir
    if (cerrojo.error() != QLockFile::LockFailedError) return std::nullopt;
    qint64 pid = 0;
    QString host, programa;
    cerrojo.getLockInfo(&pid, &host, &programa);
    return pid;
}

void RegistroProyectoAbierto::AlCambiarTitulo(const QString& titulo) {
    const QString ruta = ProyectoDelTitulo(titulo);
    if (ruta.isEmpty()) {
        Suelta();
        return;
    }
    if (Retiene(ruta)) return;
    // Abierto con "Archivo > Abrir" o guardado con otro nombre encima de un proyecto que otro zuv
    // tiene abierto: ya está hecho, pero el usuario ha de saberlo antes de guardar. Se avisa al
    // terminar la orden, no en medio de ella.
    Suelta();
    const qint64 pid = ProcesoQueLoTiene(ruta).value_or(0);
    QMetaObject::invokeMethod(
        this,
        [this, ruta, pid] {
            w_.D().Avisa("ZUV",
                         "El proyecto " + QDir::toNativeSeparators(ruta).toStdString() +
                             " está abierto también en otro ZUV (proceso " + std::to_string(pid) +
                             ").\rLo que se guarde en uno sustituirá lo guardado en el otro.",
                         Icono::Exclamacion);
        },
        Qt::QueuedConnection);
}

bool AbreProyectoDeArgumento(Principal& w, RegistroProyectoAbierto& registro, const QString& ruta) {
    const QString absoluta = QFileInfo(ruta).absoluteFilePath();
    // El diálogo de "Abrir" sólo deja elegir un fichero que existe; aquí hay que decirlo.
    if (!QFileInfo(absoluta).isFile()) {
        w.D().Avisa("ZUV",
                    "No se encuentra el proyecto " + QDir::toNativeSeparators(absoluta).toStdString() + ".",
                    Icono::Exclamacion);
        return false;
    }
    if (!registro.Retiene(absoluta)) {
        const qint64 pid = registro.ProcesoQueLoTiene(absoluta).value_or(0);
        w.D().Avisa("ZUV", TextoAbiertoEnOtro(absoluta, pid), Icono::Exclamacion);
        return false;
    }
    if (AbreProyectoEn(w, absoluta.toStdString())) return true;
    registro.Suelta();
    return false;
}

} // namespace zuv
