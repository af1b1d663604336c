#include "Applikationen/Kestrum/Vaultmend/CVaultCompaction.h"

#include "Exception/CKestrumException.h"
#include "Platform/Dao/CDaoWorkspace.h"

#include <QFile>
#include <QFileInfo>
#include <QSaveFile>

QString cStrCompactCopyName(const QString& clStrDatabaseFile)
{
    const qsizetype iSlash = clStrDatabaseFile.lastIndexOf(u'/');
    if (iSlash < 0)
        return QStringLiteral("Kopie von %1").arg(clStrDatabaseFile);
    return QStringLiteral("%1Kopie von %2").arg(clStrDatabaseFile.left(iSlash + 1), clStrDatabaseFile.mid(iSlash + 1));
}

void vRepairAndCompact(const QString& clStrDatabaseFile)
{
    const QString clStrCopy = cStrCompactCopyName(clStrDatabaseFile);
    if (QFileInfo::exists(clStrCopy) && !QFile::remove(clStrCopy))
        THROW_KESTRUM(QStringLiteral("Die Datei \"%1\" kann nicht gelöscht werden.").arg(clStrCopy));
    CDaoWorkspace::RepairDatabase(clStrDatabaseFile);
    CDaoWorkspace::CompactDatabase(clStrDatabaseFile, clStrCopy, QStringLiteral(";LANGID=0x0409;CP=1252;COUNTRY=0"), 0);
    // The compacted data go in beside the database and replace it by one
    // rename: never is the database half written.
    QFile clCompacted(clStrCopy);
    QSaveFile clDatabase(clStrDatabaseFile);
    if (!clCompacted.open(QIODevice::ReadOnly) || !clDatabase.open(QIODevice::WriteOnly))
        THROW_KESTRUM(QStringLiteral("Die Datei \"%1\" kann nicht geschrieben werden.").arg(clStrDatabaseFile));
    while (!clCompacted.atEnd()) {
        const QByteArray baBlock = clCompacted.read(1 << 16);
        if (baBlock.isEmpty() || clDatabase.write(baBlock) != baBlock.size())
            THROW_KESTRUM(QStringLiteral("Die Datei \"%1\" kann nicht geschrieben werden.").arg(clStrDatabaseFile));
    }
    if (!clDatabase.commit())
        THROW_KESTRUM(QStringLiteral("Die Datei \"%1\" kann nicht geschrieben werden.").arg(clStrDatabaseFile));
}
