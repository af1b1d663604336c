// Staged copies lie in the folders of their targets, and unpacked copies that
// stay where they lie share their targets' file system, so placing them is a
// rename on one file system, which hardly ever fails and never leaves half a
// file. Given-up files are renamed to hidden names first and deleted only when
// every copy stands in place.
#include "Applikationen/Kestrum/Datenbank/FileCollection/CFileTransaction.h"

#include "BasicTools/CPathTools.h"
#include "Exception/CKestrumException.h"
#include "Platform/System/CException.h"
#include "Platform/System/FileEntries.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QRandomGenerator>

#include <algorithm>
#include <cerrno>

namespace {

constexpr qint64 s_iCopyBlock = 1 << 16;

int iLastError()
{
    return errno != 0 ? errno : EIO;
}

} // namespace

CFileTransaction::~CFileTransaction()
{
    if (m_fPlaced)
        return;
    for (auto it = m_aclStrStaged.crbegin(); it != m_aclStrStaged.crend(); ++it) {
        if (QFileInfo(*it).isDir())
            QDir(*it).removeRecursively();
        else
            QFile::remove(*it);
    }
    for (auto it = m_aclStrCreatedFolders.crbegin(); it != m_aclStrCreatedFolders.crend(); ++it)
        QDir().rmdir(*it);
}

QString CFileTransaction::cStrKey(const QString& clStrPath)
{
    return QDir::cleanPath(clStrPath).toCaseFolded();
}

QStringList CFileTransaction::aclStrOnDisk(const QString& clStrCleanPath) const
{
    const QFileInfo clInfo(clStrCleanPath);
    const QString clStrFolderKey = cStrKey(clInfo.path());
    auto it = m_clListings.find(clStrFolderKey);
    if (it == m_clListings.end()) {
        QMultiHash<QString, QString> clListing;
        QString clStrFolder = clInfo.path();
        if (CPathTools::fFindPathIgnoringCase(clStrFolder)) {
            const QDir clFolder(clStrFolder);
            // System lists dangling links too.
            for (const QString& clStrName : clFolder.entryList(QDir::AllEntries | QDir::Hidden | QDir::System | QDir::NoDotAndDotDot))
                clListing.insert(clStrName.toCaseFolded(), clFolder.filePath(clStrName));
        }
        it = m_clListings.insert(clStrFolderKey, clListing);
    }
    QStringList aclStrFound = it->values(clInfo.fileName().toCaseFolded());
    // Made by someone else since the folder was read.
    if (!aclStrFound.contains(clStrCleanPath) && FileEntries::fEntryExists(clStrCleanPath))
        aclStrFound.append(clStrCleanPath);
    return aclStrFound;
}

bool CFileTransaction::fIsGivenUp(const QString& clStrOnDisk) const
{
    // Placing gives up exactly the paths it was given: another spelling of
    // the name on disk stays. A folder with subfolders stays too.
    return m_clRemovals.contains(clStrOnDisk) || (m_clFolderRemovals.contains(clStrOnDisk) && !fHasSubfolders(clStrOnDisk));
}

bool CFileTransaction::fIsPathTaken(const QString& clStrPath, const void* pvAsking) const
{
    const QString clStrClean = QDir::cleanPath(clStrPath);
    const QString clStrKey = clStrClean.toCaseFolded();
    if (m_clTakeKeys.contains(clStrKey))
        return true;
    const auto itReserved = m_clReservations.constFind(clStrKey);
    if (itReserved != m_clReservations.cend() && *itReserved != pvAsking)
        return true;
    const QStringList aclStrFound = aclStrOnDisk(clStrClean);
    return std::any_of(aclStrFound.cbegin(), aclStrFound.cend(), [&](const QString& clStrOnDisk) { return !fIsGivenUp(clStrOnDisk); });
}

bool CFileTransaction::fReserve(const QString& clStrPath, const void* pvOwner)
{
    if (fIsPathTaken(clStrPath, pvOwner))
        return false;
    m_clReservations.insert(cStrKey(clStrPath), pvOwner);
    return true;
}

void CFileTransaction::vNoteCreated(const QString& clStrPath)
{
    const QFileInfo clInfo(QDir::cleanPath(clStrPath));
    const auto it = m_clListings.find(cStrKey(clInfo.path()));
    if (it != m_clListings.end())
        it->insert(clInfo.fileName().toCaseFolded(), clInfo.filePath());
}

bool CFileTransaction::fCreateFolder(const QString& clStrFolder)
{
    const QString clStrClean = QDir::cleanPath(clStrFolder);
    if (m_clFoldersThere.contains(clStrClean))
        return true;
    QStringList aclStrMissing;
    for (QString clStrPart = clStrClean; !QFileInfo(clStrPart).isDir();) {
        if (QFileInfo(clStrPart).exists() || QFileInfo(clStrPart).isSymLink())
            return false;
        aclStrMissing.prepend(clStrPart);
        const QString clStrParent = QFileInfo(clStrPart).path();
        if (clStrParent == clStrPart)
            return false;
        clStrPart = clStrParent;
    }
    for (const QString& clStrPart : aclStrMissing) {
        if (m_pclJournal)
            m_pclJournal->vNoteCreatedFolder(clStrPart);
        if (!QDir().mkdir(clStrPart))
            return false;
        m_aclStrCreatedFolders.append(clStrPart);
        vNoteCreated(clStrPart);
        // It was read as missing, if at all.
        m_clListings.remove(cStrKey(clStrPart));
    }
    m_clFoldersThere.insert(clStrClean);
    return true;
}

QString CFileTransaction::cStrHiddenPrefix(const QString& clStrPath)
{
    return CPathTools::cStrAppendPath(QFileInfo(clStrPath).path(), QStringLiteral(".import-"));
}

QString CFileTransaction::cStrHiddenBeside(const QString& clStrPath)
{
    static constexpr char s_acLetters[] = "abcdefghijklmnopqrstuvwxyzABCDEFGHIJKLMNOPQRSTUVWXYZ0123456789";
    for (;;) {
        QString clStrName = cStrHiddenPrefix(clStrPath);
        for (int i = 0; i < 6; ++i)
            clStrName += QLatin1Char(s_acLetters[QRandomGenerator::global()->bounded(static_cast<int>(sizeof s_acLetters - 1))]);
        if (!FileEntries::fEntryExists(clStrName))
            return clStrName;
    }
}

QString CFileTransaction::cStrStagedBeside(const QString& clStrPath)
{
    const QString clStrName = cStrHiddenBeside(clStrPath);
    if (m_pclJournal)
        m_pclJournal->vNoteStaged(clStrName);
    return clStrName;
}

void CFileTransaction::vCopyFile(const QString& clStrSource, const QString& clStrTarget)
{
    QFile clSource(clStrSource);
    if (!clSource.open(QIODevice::ReadOnly))
        CFileException::ThrowOsError(iLastError(), clStrSource);
    QFile clTarget(clStrTarget);
    // Never over a file someone else made meanwhile.
    if (!clTarget.open(QIODevice::WriteOnly | QIODevice::NewOnly))
        CFileException::ThrowOsError(iLastError(), clStrTarget);
    QByteArray baBlock(s_iCopyBlock, '\0');
    for (;;) {
        const qint64 iRead = clSource.read(baBlock.data(), s_iCopyBlock);
        const bool fFailed = iRead < 0 || (iRead > 0 && clTarget.write(baBlock.constData(), iRead) != iRead)
                          || (iRead < s_iCopyBlock && !clTarget.flush());
        if (fFailed) {
            const int iError = iLastError();
            clTarget.remove();
            CFileException::ThrowOsError(iError, iRead < 0 ? clStrSource : clStrTarget);
        }
        if (iRead < s_iCopyBlock)
            break;
    }
}

bool CFileTransaction::fOnTargetFileSystem(const QString& clStrSource, const QString& clStrTarget)
{
    const QString clStrFolders = QFileInfo(clStrSource).path() + u'\n' + QFileInfo(clStrTarget).path();
    auto it = m_clOneFileSystem.constFind(clStrFolders);
    if (it == m_clOneFileSystem.cend())
        it = m_clOneFileSystem.insert(clStrFolders, FileEntries::fOnOneFileSystem(QFileInfo(clStrSource).path(), QFileInfo(clStrTarget).path()));
    return *it;
}

bool CFileTransaction::fStageFile(const QString& clStrSource, const QString& clStrTarget, bool fMayMove)
{
    // The caller's own copy on the target's file system is placed from where
    // it lies: the rename then is as safe as one beside the target.
    if (fMayMove && fOnTargetFileSystem(clStrSource, clStrTarget)) {
        m_aclTakes.append({clStrSource, clStrTarget});
        m_clTakeKeys.insert(cStrKey(clStrTarget));
        return true;
    }
    const QString clStrStaged = cStrStagedBeside(clStrTarget);
    // A move never replaces what lies there; across file systems it is a copy.
    const bool fMoved = fMayMove && fRename(clStrSource, clStrStaged);
    // A failed copy leaves nothing behind.
    if (!fMoved)
        vCopyFile(clStrSource, clStrStaged);
    m_aclStrStaged.append(clStrStaged);
    m_aclTakes.append({clStrStaged, clStrTarget});
    m_clTakeKeys.insert(cStrKey(clStrTarget));
    vNoteCreated(clStrStaged);
    return fMoved;
}

QString CFileTransaction::cStrStagedFor(const QString& clStrTarget) const
{
    const QString clStrKey = cStrKey(clStrTarget);
    for (const CMove& clTake : m_aclTakes)
        if (cStrKey(clTake.clStrTo) == clStrKey)
            return clTake.clStrFrom;
    return QString();
}

QString CFileTransaction::cStrStageFolder(const QString& clStrTargetFolder)
{
    const QString clStrStaged = cStrStagedBeside(clStrTargetFolder);
    if (!QDir().mkdir(clStrStaged))
        CFileException::ThrowOsError(iLastError(), clStrStaged);
    m_aclStrStaged.append(clStrStaged);
    m_aclTakes.append({clStrStaged, clStrTargetFolder});
    m_clTakeKeys.insert(cStrKey(clStrTargetFolder));
    vNoteCreated(clStrStaged);
    return clStrStaged;
}

void CFileTransaction::vStageRemoval(const QString& clStrPath)
{
    m_aclStrRemovals.append(clStrPath);
    m_clRemovals.insert(QDir::cleanPath(clStrPath));
}

void CFileTransaction::vStageFolderRemoval(const QString& clStrFolder)
{
    m_aclStrFolderRemovals.append(clStrFolder);
    m_clFolderRemovals.insert(QDir::cleanPath(clStrFolder));
}

bool CFileTransaction::fRename(const QString& clStrFrom, const QString& clStrTo)
{
    // Never onto something that exists: a take does not overwrite.
    return FileEntries::fRenameNoReplace(clStrFrom, clStrTo);
}

void CFileTransaction::vUndo(QList<CMove>& aclDone)
{
    while (!aclDone.isEmpty()) {
        const CMove clMove = aclDone.takeLast();
        QDir().rename(clMove.clStrTo, clMove.clStrFrom);
    }
}

bool CFileTransaction::fHasSubfolders(const QString& clStrFolder)
{
    return !QDir(clStrFolder).entryList(QDir::Dirs | QDir::Hidden | QDir::NoDotAndDotDot).isEmpty();
}

void CFileTransaction::vPrepare(const QString& clStrCommittedTable, long lCommittedId)
{
    CImportJournal::vStopPoint("staged");
    m_aclPlan.clear();
    m_aclStrBackups.clear();
    // What is given up moves to hidden names beside it first. A folder with
    // subfolders keeps them and only gives up the files directly in it.
    QStringList aclStrGivenUp = m_aclStrRemovals;
    for (const QString& clStrFolder : m_aclStrFolderRemovals) {
        if (!QFileInfo(clStrFolder).isDir())
            continue;
        if (!fHasSubfolders(clStrFolder)) {
            aclStrGivenUp.append(clStrFolder);
            continue;
        }
        for (const QString& clStrFile : QDir(clStrFolder).entryList(QDir::Files | QDir::Hidden | QDir::System))
            aclStrGivenUp.append(CPathTools::cStrAppendPath(clStrFolder, clStrFile));
    }
    for (const QString& clStrPath : aclStrGivenUp) {
        if (!QFileInfo::exists(clStrPath) && !QFileInfo(clStrPath).isSymLink())
            continue;
        // Files of a folder that stays are kept beside the folder, not in it.
        const bool fInKeptFolder = !m_aclStrRemovals.contains(clStrPath) && !m_aclStrFolderRemovals.contains(clStrPath);
        QString clStrBackup;
        // Two given-up files of one folder never draw the same name.
        do
            clStrBackup = cStrHiddenBeside(fInKeptFolder ? QFileInfo(clStrPath).path() : clStrPath);
        while (m_aclStrBackups.contains(clStrBackup));
        m_aclPlan.append({clStrPath, clStrBackup});
        m_aclStrBackups.append(clStrBackup);
    }
    m_aclPlan += m_aclTakes;
    // Folders made for the import stay once it is committed, even without a rename.
    if (m_pclJournal && (!m_aclPlan.isEmpty() || !m_aclStrCreatedFolders.isEmpty()))
        m_pclJournal->vWritePlan(m_aclPlan, m_aclStrBackups, clStrCommittedTable, lCommittedId);
    m_fPrepared = true;
}

void CFileTransaction::vPlace()
{
    if (!m_fPrepared)
        vPrepare();
    // What the folders hold changes from here on.
    m_clListings.clear();
    QList<CMove> aclDone;
    const qsizetype iGivenUp = m_aclStrBackups.size();
    for (qsizetype i = 0; i < m_aclPlan.size(); ++i) {
        if (i == iGivenUp)
            CImportJournal::vStopPoint("given-up");
        if (i == iGivenUp + (m_aclPlan.size() - iGivenUp) / 2)
            CImportJournal::vStopPoint("half-placed");
        const CMove& clMove = m_aclPlan[i];
        if (!fRename(clMove.clStrFrom, clMove.clStrTo)) {
            const int iError = iLastError();
            vUndo(aclDone);
            CFileException::ThrowOsError(iError, clMove.clStrFrom);
        }
        aclDone.append(clMove);
    }
    CImportJournal::vStopPoint("placed");
    m_fPlaced = true;
    // Everything stands: what was given up goes for good.
    for (const QString& clStrBackup : std::as_const(m_aclStrBackups)) {
        if (QFileInfo(clStrBackup).isDir() && !QFileInfo(clStrBackup).isSymLink())
            QDir(clStrBackup).removeRecursively();
        else
            CPathTools::vDeleteFile(clStrBackup, nullptr, true);
    }
    CImportJournal::vStopPoint("cleaned");
}
