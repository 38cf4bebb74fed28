/*
 * Chooses the folder the program works in and loads Qt's Spanish texts. CarpetaPrograma passes the
 * executable's folder and the user's data folder to EligeCarpetaPrograma, which returns the first
 * as it is, or has CompletaCarpeta fill the second and returns that one. The QCoreApplication must
 * exist before InstalaTraduccion and CarpetaPrograma run, since one gives it a translator and the
 * other asks it for its path.
 */
#include "app/arranque.h"

#include <QCoreApplication>
#include <QDir>
#include <QDirIterator>
#include <QFile>
#include <QFileInfo>
#include <QLibraryInfo>
#include <QLocale>
#include <QStandardPaths>
#include <QTranslator>

namespace zuv {

bool InstalaTraduccion(QCoreApplication& aplicacion) {
    auto* traductor = new QTranslator(&aplicacion);
    const QString carpeta = QLibraryInfo::path(QLibraryInfo::TranslationsPath);
    if (!traductor->load(QStringLiteral("qtbase_es"), carpeta) &&
        !traductor->load(QStringLiteral("qtbase_es"), QStringLiteral("/usr/share/qt6/translations"))) {
        // The application is already its parent, so a translator that failed to load would
        // otherwise stay allocated until the application ends.
        delete traductor;
        return false;
    }
    QCoreApplication::installTranslator(traductor);
    return true;
}

namespace {

QString ConBarra(QString carpeta) {
    if (!carpeta.endsWith(QLatin1Char('/'))) carpeta += QLatin1Char('/');
    return carpeta;
}

// Los ficheros del programa, junto al ejecutable o en share/zuv/ de una instalación.
QString CarpetaFicheros(const QString& carpetaEjecutable, bool& instalado) {
    // With the executable in /opt/zuv/bin this looks for /opt/zuv/share/zuv; only a directory
    // there counts as an installation.
    const QString compartida = QDir(carpetaEjecutable).absoluteFilePath(QStringLiteral("../share/zuv"));
    instalado = QFileInfo(compartida).isDir();
    return instalado ? QDir::cleanPath(compartida) : carpetaEjecutable;
}

// Takes a path relative to the source folder. "Proyectos/a/b.zuv" passes at any depth and with any
// suffix; "Ayuda.HTML" passes because the suffix is lowered first; "otra/x.html" does not, being
// in another subfolder.
bool EsFicheroDelPrograma(const QString& relativa) {
    if (relativa.startsWith(QStringLiteral("Proyectos/"))) return true;
    if (relativa.contains(QLatin1Char('/'))) return false;
    const QString s = QFileInfo(relativa).suffix().toLower();
    return s == QStringLiteral("html") || s == QStringLiteral("bmp");
}

} // namespace

void CompletaCarpeta(const QString& origen, const QString& destino) {
    const QDir raiz(origen);
    QDir().mkpath(destino);
    QDir().mkpath(QDir(destino).filePath(QStringLiteral("Proyectos")));
    QDirIterator it(origen, QDir::Files, QDirIterator::Subdirectories);
    while (it.hasNext()) {
        const QString fichero = it.next();
        const QString relativa = raiz.relativeFilePath(fichero);
        if (!EsFicheroDelPrograma(relativa)) continue;
        const QString copia = QDir(destino).filePath(relativa);
        if (QFileInfo::exists(copia)) continue;
        QDir().mkpath(QFileInfo(copia).absolutePath());
        QFile::copy(fichero, copia);
        // QFile::copy carries the permissions over, so a file from a read-only installation would
        // arrive unwritable; the owner's write bit is added to the copy.
        QFile(copia).setPermissions(QFile(copia).permissions() | QFileDevice::WriteOwner);
    }
}

std::string EligeCarpetaPrograma(const QString& carpetaEjecutable, const QString& carpetaUsuario) {
    bool instalado = false;
    const QString ficheros = CarpetaFicheros(carpetaEjecutable, instalado);
    if (!instalado && QFileInfo(carpetaEjecutable).isWritable())
        return ConBarra(carpetaEjecutable).toStdString();
    CompletaCarpeta(ficheros, carpetaUsuario);
    return ConBarra(carpetaUsuario).toStdString();
}

std::string CarpetaPrograma() {
    return EligeCarpetaPrograma(QCoreApplication::applicationDirPath(),
                                QStandardPaths::writableLocation(QStandardPaths::AppDataLocation));
}

} // namespace zuv
