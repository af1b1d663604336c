// The one text on a damaged project database, shared by the start-up check,
// the main program and the repair program, and the name of the repair copy.
#include "Applikationen/Kestrum/Datenbank/DB/DamagedDatabase.h"

#include "Exception/CPellmoorException.h"
#include "Platform/Dao/CDaoException.h"

#include <QDir>
#include <QFileInfo>

// Names the copy of a compacted database, recognises errors that mean a damaged file, and builds
// the German text with the ways out. The advice text asks the naming function for the copy and
// mentions it only when that file exists on disk. The error test stands apart: it reads only the
// exception chain, never the file.
QString cStrCompactCopyName(const QString& clStrDatabaseFile)
{
    const qsizetype iSlash = clStrDatabaseFile.lastIndexOf(u'/');
    if (iSlash < 0)
        return QStringLiteral("Kopie von %1").arg(clStrDatabaseFile);
    // For "D:/Daten/a.mdb" iSlash is 8, so left(9) keeps the slash and the result is
    // "D:/Daten/Kopie von a.mdb". Both parts go into one arg call, so a "%2" in a folder name is
    // not taken for a placeholder.
    return QStringLiteral("%1Kopie von %2").arg(clStrDatabaseFile.left(iSlash + 1), clStrDatabaseFile.mid(iSlash + 1));
}

bool fIsDamagedDatabase(const CException& clError)
{
    for (const CException* pclError = &clError; pclError;) {
        if (const auto* pclDao = dynamic_cast<const CDaoException*>(pclError)) {
            const long lCode = pclDao->lGetErrorCode();
            if (lCode == 3049 || lCode == 3343)
                return true;
        }
        // A DAO error with another code does not end the search. Only a CPellmoorException can
        // lead on to a cause; any other type ends the walk with false.
        const auto* pclChained = dynamic_cast<const CPellmoorException*>(pclError);
        pclError = pclChained ? pclChained->pclGetCause() : nullptr;
    }
    return false;
}

QString cStrDamagedDatabaseAdvice(const QString& clStrDatabaseFile)
{
    const QFileInfo clFile(clStrDatabaseFile);
    const QString clStrCopy = cStrCompactCopyName(clStrDatabaseFile);
    QString clStrText =
        QStringLiteral("Die Projektdatenbank \"%1\" ist beschädigt.\r\n\r\nSo können Sie fortfahren, wenn Telluvo! beendet ist:\r\n"
                       "- \"Datenbank komprimieren\" in den \"Datenbanktools\" (Menü \"BORVANE Telluvo!\"; das Programm \"Vaultmend\" im "
                       "Ordner \"Container\") rettet, was "
                       "sich lesen lässt, in die neue Datei \"%2.wiederhergestellt\" im selben Verzeichnis; ersetzen Sie die Datenbank "
                       "durch sie.\r\n")
            .arg(QDir::toNativeSeparators(clStrDatabaseFile), clFile.fileName());
    if (QFileInfo(clStrCopy).isFile())
        clStrText += QStringLiteral("- Oder ersetzen Sie die Datenbank durch \"%1\" im selben Verzeichnis, den Stand der letzten "
                                    "erfolgreichen Komprimierung.\r\n")
                         .arg(QFileInfo(clStrCopy).fileName());
    clStrText += QStringLiteral("- Oder spielen Sie Ihre Sicherung der Datenbank ein. \"Datenbank zurücksetzen...\" in den "
                                "\"Datenbanktools\" stellt den Zustand der Installation her; Ihre Projektdaten gehen dabei verloren.");
    return clStrText;
}
