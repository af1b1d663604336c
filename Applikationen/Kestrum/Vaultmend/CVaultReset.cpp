#include "Applikationen/Kestrum/Vaultmend/CVaultReset.h"

#include "Exception/CGetLastErrorException.h"
#include "Exception/CKestrumException.h"
#include "Platform/Dao/DaoFileMaintenance.h"
#include "Platform/System/CAtomicFile.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>

#include <cerrno>
#include <functional>

namespace {

bool fExists(const QString& clStrPath)
{
    return QFileInfo::exists(clStrPath);
}

// The file's bytes into a new file, which appears under its name only when
// whole. The system's error code of a failure; 0 when the file is copied.
int iCopyWhole(const QString& clStrSource, const QString& clStrTarget)
{
    QFile clSource(clStrSource);
    errno = 0;
    if (!clSource.open(QIODevice::ReadOnly))
        return errno != 0 ? errno : EIO;
    try {
        CAtomicFile clTarget(clStrTarget);
        clTarget.Open();
        clTarget.WriteFrom(clSource);
        clTarget.Commit();
        return 0;
    } catch (const CFileException& e) {
        return static_cast<int>(e.m_lOsError);
    }
}

// Runs the step until it works. After each failure the user reads the report
// with the system's error as its cause and chooses "Wiederholen" (the step
// runs again) or "Abbrechen" (false).
bool fDoneOrCancelled(const std::function<int()>& fnStep, const QString& clStrReport)
{
    for (;;) {
        const int iError = fnStep();
        if (iError == 0)
            return true;
        const CKestrumException clReport(clStrReport, CGetLastErrorException(nullptr, static_cast<unsigned long>(iError)));
        if (clReport.ReportError(MB_RETRYCANCEL | MB_ICONEXCLAMATION) != IDRETRY)
            return false;
    }
}

// The files (not the folders) of a folder into a new one; throws the failure
// text when the user cancels a failed step.
void vCopyFolderFiles(const QString& clStrSource, const QString& clStrTarget, const QString& clStrFailure)
{
    const auto iMakeTarget = [&] {
        errno = 0;
        return QDir().mkpath(clStrTarget) ? 0 : (errno != 0 ? errno : EIO);
    };
    if (!fDoneOrCancelled(iMakeTarget, QStringLiteral("Fehler beim Erzeugen des temporären Verzeichnis \"%1\"").arg(clStrTarget)))
        THROW_KESTRUM(clStrFailure);
    const QDir clSource(clStrSource);
    for (const QString& clStrName : clSource.entryList(QDir::Files | QDir::Hidden)) {
        const QString clStrFrom = clSource.filePath(clStrName);
        const QString clStrTo = QDir(clStrTarget).filePath(clStrName);
        if (!fDoneOrCancelled([&] { return iCopyWhole(clStrFrom, clStrTo); },
                              QStringLiteral("Fehler beim Kopieren einer Datei :\r\nQuelle\t: \"%1\"\r\nZiel\t: \"%2\"")
                                  .arg(clStrFrom, clStrTo)))
            THROW_KESTRUM(clStrFailure);
    }
}

} // namespace

CVaultReset::CVaultReset(const CVaultPaths& clPaths) : m_clPaths(clPaths)
{
}

QList<CVaultReset::CItem> CVaultReset::clItems() const
{
    return {{m_clPaths.clStrResourceFolder, true}, {m_clPaths.clStrTemplateFolder, true}, {m_clPaths.clStrDatabaseFile, false}};
}

// A database file's log and index files ("-wal", "-shm") belong to it: they
// move and go with it, so that no log is ever applied to another database.
const QStringList& CVaultReset::clCompanions(const CItem& clItem)
{
    static const QStringList s_clDatabase{QStringLiteral("-wal"), QStringLiteral("-shm")};
    static const QStringList s_clFolder;
    return clItem.fFolder ? s_clFolder : s_clDatabase;
}

bool CVaultReset::fRemove(const CItem& clItem, const QString& clStrPath)
{
    if (clItem.fFolder)
        return !fExists(clStrPath) || QDir(clStrPath).removeRecursively();
    QStringList clStrAryFiles{clStrPath};
    for (const QString& clStrSuffix : clCompanions(clItem))
        clStrAryFiles << clStrPath + clStrSuffix;
    for (const QString& clStrFile : std::as_const(clStrAryFiles))
        if (fExists(clStrFile) && !QFile::remove(clStrFile))
            return false;
    return true;
}

bool CVaultReset::fMove(const CItem& clItem, const QString& clStrFrom, const QString& clStrTo)
{
    if (!QFile::rename(clStrFrom, clStrTo))
        return false;
    for (const QString& clStrSuffix : clCompanions(clItem))
        if (fExists(clStrFrom + clStrSuffix) && !QFile::rename(clStrFrom + clStrSuffix, clStrTo + clStrSuffix))
            return false;
    return true;
}

void CVaultReset::vCheckBackup() const
{
    const QString clStrDatabase = QDir(m_clPaths.cStrBackupFolder()).filePath(QStringLiteral("Kestrum.mdb"));
    QFile clFile(clStrDatabase);
    // A database file begins with its format's signature.
    if (!clFile.open(QIODevice::ReadOnly) || clFile.read(16) != QByteArray("SQLite format 3", 16)
        || !QFileInfo(QDir(m_clPaths.cStrBackupFolder()).filePath(QStringLiteral("Ressourcen"))).isDir())
        THROW_KESTRUM(QStringLiteral("Die Sicherung der Installation im Verzeichnis \"%1\" fehlt oder ist beschädigt.\r\n"
                                     "Das Zurücksetzen der Datenbank findet nicht statt")
                          .arg(m_clPaths.cStrBackupFolder()));
    // A log beside the backup holds part of it: a copy of the file alone would lack it.
    try {
        DaoFileMaintenance::vJoinLog(clStrDatabase);
    } catch (const CException& clCause) {
        throw CKestrumException(QStringLiteral("Die Sicherung der Installation im Verzeichnis \"%1\" kann nicht gelesen werden.\r\n"
                                               "Das Zurücksetzen der Datenbank findet nicht statt")
                                    .arg(m_clPaths.cStrBackupFolder()),
                                clCause);
    }
}

bool CVaultReset::fDeleteTmpData() const
{
    for (const CItem& clItem : clItems())
        if (!fRemove(clItem, cStrTmp(clItem)))
            return false;
    return true;
}

void CVaultReset::vCopyBackupToTmp() const
{
    const QDir clBackup(m_clPaths.cStrBackupFolder());
    const QList<CItem> aclItems = clItems();
    vCopyFolderFiles(clBackup.filePath(QStringLiteral("Ressourcen")), cStrTmp(aclItems[0]),
                     QStringLiteral("Fehler beim Kopieren des Ressourcenverzeichnis in ein Temporärverzeichnis\r\n"
                                    "Das Zurücksetzen der Datenbank findet nicht statt"));
    // The templates are objects made since the installation like any other:
    // the folder ends up as the backup has it, empty when the backup has none.
    vCopyFolderFiles(clBackup.filePath(QStringLiteral("Vorlagen")), cStrTmp(aclItems[1]),
                     QStringLiteral("Fehler beim Kopieren des Vorlagenverzeichnis in ein Temporärverzeichnis\r\n"
                                    "Das Zurücksetzen der Datenbank findet nicht statt"));
    const QString clStrDatabase = clBackup.filePath(QStringLiteral("Kestrum.mdb"));
    const QString clStrDatabaseTmp = cStrTmp(aclItems[2]);
    if (!fDoneOrCancelled([&] { return iCopyWhole(clStrDatabase, clStrDatabaseTmp); },
                          QStringLiteral("Fehler beim Kopieren der Datei :\r\nQuelle\t: \"%1\"\r\nZiel\t: \"%2\"")
                              .arg(clStrDatabase, clStrDatabaseTmp)))
        THROW_KESTRUM(QStringLiteral("Fehler beim Kopieren der Datenbank\r\nDas Zurücksetzen der Datenbank findet nicht statt"));
    // Read back: only a sound copy takes the database's place.
    try {
        DaoFileMaintenance::vVerify(clStrDatabaseTmp);
    } catch (const CException& clCause) {
        throw CKestrumException(QStringLiteral("Fehler beim Kopieren der Datenbank\r\nDas Zurücksetzen der Datenbank findet nicht statt"),
                                clCause);
    }
}

bool CVaultReset::fTmpDataComplete() const
{
    for (const CItem& clItem : clItems())
        if (!fExists(cStrTmp(clItem)))
            return false;
    // A database copy that a run stopped before reading it back, or that was
    // damaged since, is no replacement for the live one.
    try {
        DaoFileMaintenance::vVerify(cStrTmp(clItems().last()));
    } catch (const CException&) {
        return false;
    }
    return true;
}

bool CVaultReset::fRenameTmpData() const
{
    const QList<CItem> aclItems = clItems();
    bool fAllIn = true;
    for (const CItem& clItem : aclItems) {
        if (!fRemove(clItem, cStrOld(clItem))
            || (fExists(clItem.clStrLive) && !fMove(clItem, clItem.clStrLive, cStrOld(clItem)))
            || !fMove(clItem, cStrTmp(clItem), clItem.clStrLive)) {
            fAllIn = false;
            break;
        }
    }
    if (!fAllIn) {
        vMoveBack();
        return false;
    }
    for (const CItem& clItem : aclItems)
        fRemove(clItem, cStrOld(clItem));
    vEmptyGeneratedFolders();
    return true;
}

void CVaultReset::vMoveBack() const
{
    for (const CItem& clItem : clItems()) {
        if (!fExists(cStrOld(clItem)))
            continue;
        if (fExists(clItem.clStrLive) && !fExists(cStrTmp(clItem)))
            fMove(clItem, clItem.clStrLive, cStrTmp(clItem));
        fMove(clItem, cStrOld(clItem), clItem.clStrLive);
    }
}

bool CVaultReset::fRecover() const
{
    bool fAnyOld = false;
    // Every temporary item went in when none is left and each live one is
    // there (the program's start makes missing object folders again, so
    // that tells for the database only): only the old ones are left to
    // delete. Otherwise (a replacement stopped midway, or one whose moving
    // back stopped) the old ones go back.
    bool fAllIn = true;
    for (const CItem& clItem : clItems()) {
        fAnyOld = fAnyOld || fExists(cStrOld(clItem));
        fAllIn = fAllIn && !fExists(cStrTmp(clItem)) && fExists(clItem.clStrLive);
    }
    if (!fAnyOld)
        return false;
    if (!fAllIn) {
        vMoveBack();
        return false;
    }
    for (const CItem& clItem : clItems())
        fRemove(clItem, cStrOld(clItem));
    vEmptyGeneratedFolders();
    return true;
}

void CVaultReset::vEmptyGeneratedFolders() const
{
    for (const QString& clStrFolder : {m_clPaths.clStrDocumentFolder, m_clPaths.clStrDataFileFolder}) {
        QDir(clStrFolder).removeRecursively();
        QDir().mkpath(clStrFolder);
    }
}
