#include "support/ShippedDatabaseFiles.h"

#include <QDir>
#include <QFile>

bool fCopyShippedDatabaseFiles(const QString& clStrStagedFolder, const QString& clStrDatabaseFolder)
{
    const QDir clStaged(clStrStagedFolder);
    const QDir clTarget(clStrDatabaseFolder);
    if (!clTarget.mkpath(QStringLiteral("TemplateScheme"))
        || !QFile::copy(clStaged.filePath(QStringLiteral("Keywords.txt")), clTarget.filePath(QStringLiteral("Keywords.txt"))))
        return false;
    const QDir clSchemes(clStaged.filePath(QStringLiteral("TemplateScheme")));
    const QStringList clStrAryFiles = clSchemes.entryList(QDir::Files);
    for (const QString& clStrFile : clStrAryFiles) {
        if (!QFile::copy(clSchemes.filePath(clStrFile), clTarget.filePath(QStringLiteral("TemplateScheme/") + clStrFile)))
            return false;
    }
    return !clStrAryFiles.isEmpty();
}
