#include "Platform/System/SharedLibraryByName.h"

#include <QDir>

QString cStrFindSharedLibrary(const QString& clStrFolder, const QString& clStrName)
{
    QString clStrBase = clStrName;
    if (clStrBase.endsWith(QStringLiteral(".dll"), Qt::CaseInsensitive))
        clStrBase.chop(4);
    const QString clStrPlain = clStrBase + QStringLiteral(".so");
    const QString clStrPrefixed = QStringLiteral("lib") + clStrPlain;
    const QDir clFolder(clStrFolder);
    for (const QString& clStrFile : clFolder.entryList(QDir::Files))
        if (clStrFile.compare(clStrPlain, Qt::CaseInsensitive) == 0 || clStrFile.compare(clStrPrefixed, Qt::CaseInsensitive) == 0)
            return clFolder.filePath(clStrFile);
    return QString();
}
