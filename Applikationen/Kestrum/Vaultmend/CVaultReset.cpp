#include "Applikationen/Kestrum/Vaultmend/CVaultReset.h"

#include "Exception/CKestrumException.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QSaveFile>

namespace {

bool fExists(const QString& clStrPath)
{
    return QFileInfo::exists(clStrPath);
}

// The file's bytes into a new file, which appears under its name only when whole.
bool fCopyWhole(const QString& clStrSource, const QString& clStrTarget)
{
    QFile clSource(clStrSource);
    QSaveFile clTarget(clStrTarget);
    if (!clSource.open(QIODevice::ReadOnly) || !clTarget.open(QIODevice::WriteOnly))
        return false;
    while (!clSource.atEnd()) {
        const QByteArray baBlock = clSource.read(1 << 16);
        if (baBlock.isEmpty() || clTarget.write(baBlock) != baBlock.size())
            return false;
    }
    return clTarget.commit();
}

QString cStrCopyFailure(const QString& clStrSource, const QString& clStrTarget)
{
    return QStringLiteral("Fehler beim Kopieren einer Datei :\r\nQuelle\t: \"%1\"\r\nZiel\t: \"%2\"").arg(clStrSource, clStrTarget);
}

// The files (not the folders) of a folder into a new one.
void vCopyFolderFiles(const QString& clStrSource, const QString& clStrTarget, const QString& clStrFailure)
{
    if (!QDir().mkpath(clStrTarget))
        THROW_KESTRUM_WRAPPED(clStrFailure,
                              CKestrumException(QStringLiteral("Fehler beim Erzeugen des temporären Verzeichnis \"%1\"").arg(clStrTarget)));
    const QDir clSource(clStrSource);
    for (const QString& clStrName : clSource.entryList(QDir::Files | QDir::Hidden)) {
        const QString clStrFrom = clSource.filePath(clStrName);
        const QString clStrTo = QDir(clStrTarget).filePath(clStrName);
        if (!fCopyWhole(clStrFrom, clStrTo))
            THROW_KESTRUM_WRAPPED(clStrFailure, CKestrumException(cStrCopyFailure(clStrFrom, clStrTo)));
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

bool CVaultReset::fRemove(const QString& clStrPath, bool fFolder)
{
    if (!fExists(clStrPath))
        return true;
    return fFolder ? QDir(clStrPath).removeRecursively() : QFile::remove(clStrPath);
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
}

bool CVaultReset::fDeleteTmpData() const
{
    for (const CItem& clItem : clItems())
        if (!fRemove(cStrTmp(clItem), clItem.fFolder))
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
    // A backup without templates keeps the live ones: the restored database names them.
    QString clStrTemplates = clBackup.filePath(QStringLiteral("Vorlagen"));
    if (QDir(clStrTemplates).isEmpty(QDir::Files | QDir::Hidden))
        clStrTemplates = m_clPaths.clStrTemplateFolder;
    vCopyFolderFiles(clStrTemplates, cStrTmp(aclItems[1]),
                     QStringLiteral("Fehler beim Kopieren des Vorlagenverzeichnis in ein Temporärverzeichnis\r\n"
                                    "Das Zurücksetzen der Datenbank findet nicht statt"));
    const QString clStrDatabase = clBackup.filePath(QStringLiteral("Kestrum.mdb"));
    if (!fCopyWhole(clStrDatabase, cStrTmp(aclItems[2])))
        THROW_KESTRUM_WRAPPED(QStringLiteral("Fehler beim Kopieren der Datenbank\r\nDas Zurücksetzen der Datenbank findet nicht statt"),
                              CKestrumException(QStringLiteral("Fehler beim Kopieren der Datei :\r\nQuelle\t: \"%1\"\r\nZiel\t: \"%2\"")
                                                    .arg(clStrDatabase, cStrTmp(aclItems[2]))));
}

bool CVaultReset::fTmpDataComplete() const
{
    for (const CItem& clItem : clItems())
        if (!fExists(cStrTmp(clItem)))
            return false;
    return true;
}

bool CVaultReset::fRenameTmpData() const
{
    const QList<CItem> aclItems = clItems();
    bool fAllIn = true;
    for (const CItem& clItem : aclItems) {
        if (!fRemove(cStrOld(clItem), clItem.fFolder)
            || (fExists(clItem.clStrLive) && !QFile::rename(clItem.clStrLive, cStrOld(clItem)))
            || !QFile::rename(cStrTmp(clItem), clItem.clStrLive)) {
            fAllIn = false;
            break;
        }
    }
    if (!fAllIn) {
        vMoveBack();
        return false;
    }
    for (const CItem& clItem : aclItems)
        fRemove(cStrOld(clItem), clItem.fFolder);
    vEmptyGeneratedFolders();
    return true;
}

void CVaultReset::vMoveBack() const
{
    for (const CItem& clItem : clItems()) {
        if (!fExists(cStrOld(clItem)))
            continue;
        if (fExists(clItem.clStrLive) && !fExists(cStrTmp(clItem)))
            QFile::rename(clItem.clStrLive, cStrTmp(clItem));
        QFile::rename(cStrOld(clItem), clItem.clStrLive);
    }
}

bool CVaultReset::fRecover() const
{
    bool fAnyOld = false;
    for (const CItem& clItem : clItems())
        fAnyOld = fAnyOld || fExists(cStrOld(clItem));
    if (!fAnyOld)
        return false;
    // Every temporary item went in: only the old ones are left to delete.
    bool fAnyTmp = false;
    for (const CItem& clItem : clItems())
        fAnyTmp = fAnyTmp || fExists(cStrTmp(clItem));
    if (fAnyTmp) {
        vMoveBack();
        return false;
    }
    for (const CItem& clItem : clItems())
        fRemove(cStrOld(clItem), clItem.fFolder);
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
