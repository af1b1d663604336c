#include "support/ShippedDatabaseFiles.h"

#include <QDir>
#include <QFile>

namespace {

// The files (not the folders) of a folder; false when there are none or one fails.
bool fCopyFolderFiles(const QString& clStrSource, const QString& clStrTarget)
{
    const QDir clSource(clStrSource);
    const QStringList clStrAryFiles = clSource.entryList(QDir::Files);
    if (!QDir().mkpath(clStrTarget))
        return false;
    for (const QString& clStrFile : clStrAryFiles) {
        if (!QFile::copy(clSource.filePath(clStrFile), QDir(clStrTarget).filePath(clStrFile)))
            return false;
    }
    return !clStrAryFiles.isEmpty();
}

} // namespace

bool fCopyShippedDatabaseFiles(const QString& clStrStagedFolder, const QString& clStrDatabaseFolder)
{
    const QDir clStaged(clStrStagedFolder);
    const QDir clTarget(clStrDatabaseFolder);
    if (!clTarget.mkpath(QStringLiteral("DBVorlagen")))
        return false;
    for (const char* pszFile : {"Keywords.txt", "Provider.txt"}) {
        if (!QFile::copy(clStaged.filePath(QLatin1String(pszFile)), clTarget.filePath(QLatin1String(pszFile))))
            return false;
    }
    return fCopyFolderFiles(clStaged.filePath(QStringLiteral("TemplateScheme")), clTarget.filePath(QStringLiteral("TemplateScheme")));
}

bool fCopyShippedFiles(const QString& clStrStageRoot, const QString& clStrInstallRoot)
{
    const QDir clStage(clStrStageRoot);
    const QDir clTarget(clStrInstallRoot);
    return clTarget.mkpath(QStringLiteral("."))
           && fCopyShippedDatabaseFiles(clStage.filePath(QStringLiteral("Applikationen/Kestrum/Datenbank")),
                                        clTarget.filePath(QStringLiteral("Applikationen/Kestrum/Datenbank")))
           && fCopyFolderFiles(clStage.filePath(QStringLiteral("Applikationen/Kestrum/Ressourcen")),
                               clTarget.filePath(QStringLiteral("Applikationen/Kestrum/Ressourcen")))
           && QFile::copy(clStage.filePath(QStringLiteral("Applikationen.ini")), clTarget.filePath(QStringLiteral("Applikationen.ini")));
}
