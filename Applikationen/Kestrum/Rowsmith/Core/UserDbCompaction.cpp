// The compaction of the user database in its three steps.
#include "Applikationen/Kestrum/Rowsmith/Core/UserDbCompaction.h"

#include "Exception/CKestrumException.h"
#include "Platform/Dao/CDaoWorkspace.h"
#include "Platform/Dao/DaoFileMaintenance.h"

#include <QFileInfo>
#include <QTemporaryDir>

namespace UserDbCompaction {

// Repairs the file, compacts it into a temporary directory and copies the result back, each step
// starting only when the one before raised nothing. The inner handlers name the failed step, and
// the outer one wraps that error in a common message.
void vCompact(const QString& clStrPath)
{
    try {
        // The absolute path puts the directory beside the database; Qt replaces the X's with a
        // unique ending and deletes the directory when the object goes.
        QTemporaryDir clCopyDir(QFileInfo(clStrPath).absoluteFilePath() + QStringLiteral("-Komprimieren-XXXXXX"));
        if (!clCopyDir.isValid())
            THROW_KESTRUM(QStringLiteral("Fehler beim Komprimieren der Datenbank"));
        const QString clStrCopy = clCopyDir.filePath(QFileInfo(clStrPath).fileName());
        try {
            CDaoWorkspace::RepairDatabase(clStrPath);
            CDaoWorkspace::CompactDatabase(clStrPath, clStrCopy, QString::fromLatin1(dbLangGeneral), 0);
        } catch (const CException& e) {
            THROW_KESTRUM_WRAPPED(QStringLiteral("Fehler beim Komprimieren der Datenbank"), e);
        }
        try {
            DaoFileMaintenance::vBackup(clStrCopy, clStrPath);
        } catch (const CException& e) {
            // The compacted copy stays for the user, who is told where.
            clCopyDir.setAutoRemove(false);
            // The path becomes a link in the chain of causes, between the failed copying back and
            // its original error.
            const CKestrumException clWhere(QStringLiteral("Die komprimierte Kopie liegt in \"%1\".").arg(clStrCopy), e);
            THROW_KESTRUM_WRAPPED(QStringLiteral("Fehler beim Zurückkopieren der komprimierten Datenbank"), clWhere);
        }
    } catch (const CException& e) {
        THROW_KESTRUM_WRAPPED(QStringLiteral("Fehler während des Komprimiervorgangs"), e);
    }
}

} // namespace UserDbCompaction
