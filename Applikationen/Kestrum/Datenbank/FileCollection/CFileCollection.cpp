// File blocks of object archives: writing the files of a record, unpacking
// them into a temporary folder, comparing two collections, and carrying out
// the import's decision through its file transaction. File contents move
// through 1024-byte blocks; no file is held in memory whole.
#include "Applikationen/Kestrum/Datenbank/FileCollection/CFileCollection.h"

#include "Applikationen/Kestrum/Datenbank/DB/CDB.h"
#include "Applikationen/Kestrum/Datenbank/FileCollection/CFileTransaction.h"
#include "Applikationen/Kestrum/Datenbank/FileCollection/CUnpackWorkspaces.h"
#include "Applikationen/Kestrum/Datenbank/FileCollection/ContainedPath.h"
#include "Applikationen/Kestrum/Datenbank/QKArchive/CArchiveStream.h"
#include "Applikationen/Kestrum/Datenbank/QKArchive/CQKArchive.h"
#include "BasicTools/CInteraction.h"
#include "BasicTools/CPathTools.h"
#include "Exception/CGetLastErrorException.h"
#include "Exception/CKestrumException.h"
#include "Exception/WrapKestrum.h"
#include "Platform/System/CFile.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QLockFile>
#include <QTemporaryDir>

#include <algorithm>
#include <atomic>
#include <map>
#include <memory>
#include <mutex>

namespace {

constexpr unsigned s_uBlock = 1024;

// A stream without a file behind it gives an empty path, which the error texts then show between
// their quotes.
QString cStrArchivePath(const CArchiveStream& clArchive)
{
    return clArchive.GetFile() ? clArchive.GetFile()->GetFilePath() : QString();
}

[[noreturn]] void vThrowUnknownKind(std::uint32_t dwBasisDir)
{
    THROW_KESTRUM(QStringLiteral("Fehler beim Ermitteln eines konkreten Verzeichnisses für ein BasisDir-Enum :\r\nEnum %1 unbekannt")
                      .arg(dwBasisDir));
}

// The folder below "FileWorkspaces" that holds the unpacked files of a kind.
QString cStrWorkspaceName(std::uint32_t dwBasisDir)
{
    switch (dwBasisDir) {
    case BD_Resources: return QStringLiteral("Ressourcen");
    case BD_Templates: return QStringLiteral("Vorlagen");
    case BD_ActionHelp: return QStringLiteral("AktionsHilfen");
    default: vThrowUnknownKind(dwBasisDir);
    }
}

// Runs a file step until it succeeds; a failure is shown with Retry and
// Cancel, and Cancel ends the import.
template <typename Step>
void vWithRetry(const QString& clStrMessage, Step&& step)
{
    // The step is run again from its beginning after each Retry, so it must bear being repeated
    // after a partial failure. Only CException is caught; other exceptions pass through. The
    // cancelling exception is thrown inside the handler and therefore leaves the loop.
    for (;;) {
        try {
            step();
            return;
        } catch (const CException& e) {
            CKestrumException clReport(clStrMessage, e);
            clReport.vAddPosition(QStringLiteral(__FILE__), __LINE__);
            if (clReport.ReportError(MB_RETRYCANCEL | MB_ICONHAND) != IDRETRY)
                THROW_KESTRUM(QStringLiteral("Import abgebrochen"));
        }
    }
}

} // namespace

// A temporary folder below "FileWorkspaces/<kind>"; files in a shared one
// take the next number as their name.
struct CUnpackFolder {
    // Members are built in the order of their declaration, so the lock is held before the folder
    // is made. Swapping the two declarations would leave a moment in which the folder exists
    // without it.
    CUnpackFolder(const QString& clStrRoot, const QString& clStrParent)
        : pclOwnerLock(CUnpackWorkspaces::pclOwnerLock(clStrRoot)), clDir(CUnpackWorkspaces::cStrFolderTemplate(clStrParent))
    {
    }
    // Shows other processes that the folder is in use; goes after it.
    std::shared_ptr<QLockFile> pclOwnerLock;
    // QTemporaryDir deletes its folder with all contents when it is destroyed, which happens when
    // the last shared_ptr to this object goes.
    QTemporaryDir clDir;
    // Atomic, because collections sharing the folder may draw numbers from different threads, and
    // two equal numbers would make one copy overwrite the other.
    std::atomic<quint64> uNext{0};
};

namespace {

// A new folder below the parent, which is made when it is missing.
std::shared_ptr<CUnpackFolder> pclNewUnpackFolder(const QString& clStrRoot, const QString& clStrParent)
{
    if (!CPathTools::fIstVerzeichnisVorhanden(clStrParent) && !CPathTools::fCreateDirectoryTree(clStrParent))
        throw CGetLastErrorException(clStrParent, nullptr, 0);
    return std::make_shared<CUnpackFolder>(clStrRoot, clStrParent);
}

// The shared folder of the parent while any copy in it lives, else a new one.
std::shared_ptr<CUnpackFolder> pclUnpackFolder(const QString& clStrRoot, const QString& clStrParent, bool fShared)
{
    if (!fShared)
        return pclNewUnpackFolder(clStrRoot, clStrParent);
    // The lock covers the creation as well as the lookup, so that two threads asking for the same
    // parent do not each make a folder and replace the other's entry.
    static std::mutex s_clMutex;
    // Weak pointers, so that this table does not keep a folder alive; the collections holding
    // copies in it do that.
    static std::map<QString, std::weak_ptr<CUnpackFolder>> s_clShared;
    const std::lock_guard<std::mutex> clLock(s_clMutex);
    // Drops the entries of folders already gone. This must come before the reference below is
    // taken, as erasing could remove the entry it refers to.
    std::erase_if(s_clShared, [](const auto& clEntry) { return clEntry.second.expired(); });
    // A parent not yet known gets an empty entry, whose lock gives null and so leads to a new
    // folder. If making that folder throws, the empty entry is cleared away by the next call.
    std::weak_ptr<CUnpackFolder>& clShared = s_clShared[clStrParent];
    std::shared_ptr<CUnpackFolder> pclFolder = clShared.lock();
    // One that someone removed meanwhile is not used again.
    if (!pclFolder || !QFileInfo(pclFolder->clDir.path()).isDir()) {
        pclFolder = pclNewUnpackFolder(clStrRoot, clStrParent);
        clShared = pclFolder;
    }
    return pclFolder;
}

} // namespace

CFileCollection::CFileCollection(const CKestrumPathHandler* pclApplicationPaths)
    : m_pclPaths(pclApplicationPaths ? pclApplicationPaths : CDB::pcGetKPH())
{
}

// m_clStrTempFile is empty once the transaction has taken the file over, so only a copy still
// owned here is removed. The body runs before the members are destroyed, so the file goes before
// the hold on its folder.
CFileCollection::~CFileCollection()
{
    // The shared folder goes with its last copy.
    if (!m_clStrTempFile.isEmpty())
        QFile::remove(m_clStrTempFile);
}

void CFileCollection::vSetSource(En_BasisDir eBasisDir, const QString& clStrPath, bool fFolder)
{
    m_eBasisDir = eBasisDir;
    m_clStrPath = clStrPath;
    m_fFolder = fFolder;
}

QString CFileCollection::cStrGetBaseDirectory(const CKestrumPathHandler& clPaths, std::uint32_t dwBasisDir)
{
    switch (dwBasisDir) {
    case BD_Resources: return clPaths.cStrGetResourceDirectory();
    case BD_Templates: return clPaths.cStrGetTemplateDirectory();
    case BD_ActionHelp: return CPathTools::cStrAppendPath(clPaths.cStrGetHelpDirectory(), QStringLiteral("Aktionen"));
    default: vThrowUnknownKind(dwBasisDir);
    }
}

QString CFileCollection::cStrGetBaseDirectory() const
{
    return cStrGetBaseDirectory(clPaths(), m_eBasisDir);
}

// An unpacked single file lies under a number in the shared folder, so its place cannot be worked
// out from m_clStrPath and is kept in m_clStrTempFile. A collection that is no temporary copy is
// found below the base folder of its kind.
QString CFileCollection::cStrGetFilePath() const
{
    if (m_fTemporaryCopy)
        return m_fFolder ? cStrJoinContained(m_clStrTempDirectory, m_clStrPath) : m_clStrTempFile;
    return cStrJoinContained(cStrGetBaseDirectory(), m_clStrPath);
}

// Finds the content of an unpacked single file while the import is still running. Before vTake
// that is the unpacked copy; afterwards m_clStrTempFile may have been handed over, so the
// transaction is asked for the staged file of the target chosen there. Folders, empty collections
// and files that are no temporary copies give an empty string.
QString CFileCollection::cStrGetPendingFile(const CFileTransaction& clFiles) const
{
    if (!m_fTemporaryCopy || m_fFolder || m_eBasisDir == BD_None)
        return QString();
    if (!m_clStrTargetPath.isEmpty()) {
        const QString clStrStaged = clFiles.cStrStagedFor(cStrJoinContained(cStrGetBaseDirectory(), m_clStrTargetPath));
        if (!clStrStaged.isEmpty())
            return clStrStaged;
    }
    return m_clStrTempFile;
}

// Writing

void CFileCollection::vWriteToArchive(CArchiveStream& clArchive)
{
    // From here on cStrGetFilePath leads to the files below the base folder, not to an unpacked
    // copy.
    m_fTemporaryCopy = false;
    // The order written here is the one pcReadFromArchive reads: marker, kind, folder flag,
    // reserved value, then either one file or the folder's path, the number of files and the
    // files. A change on one side needs the same change on the other.
    clArchive.vWriteDword(s_dwMagic);
    clArchive.vWriteDword(m_eBasisDir);
    // An empty collection consists of marker and kind alone; the reader stops at the same point.
    if (m_eBasisDir == BD_None)
        return;
    clArchive.vWriteDword(m_fFolder ? 1 : 0);
    clArchive.vWriteDword(m_dwReserved);
    if (!m_fFolder) {
        vWriteFile(clArchive, cStrGetFilePath());
        return;
    }
    const QString clStrFolder = cStrGetFilePath();
    // Takes the files directly in the folder, hidden and system files included, but none from
    // subfolders. Sorting by name gives the same order for the same files.
    const QStringList aclStrFiles =
        QDir(clStrFolder).entryList(QDir::Files | QDir::Hidden | QDir::System, QDir::Name);
    clArchive.vWriteText(m_clStrPath);
    // The count comes from the list the loop walks, so the two agree even if the folder changes
    // meanwhile.
    clArchive.vWriteDword(static_cast<std::uint32_t>(aclStrFiles.size()));
    for (const QString& clStrFile : aclStrFiles)
        vWriteFile(clArchive, CPathTools::cStrAppendPath(clStrFolder, clStrFile));
}

// A file is stored as its bare name, its length and its bytes. The folder part is left off, since
// the reader accepts plain names and puts the file into a folder of its own choosing.
void CFileCollection::vWriteFile(CArchiveStream& clArchive, const QString& clStrFilePath)
{
    vWrapKestrum(QStringLiteral("Fehler beim Schreiben einer Datei in das Archiv \"%1\" :").arg(cStrArchivePath(clArchive)), KESTRUM_HERE, [&] {
        CFile clFile(clStrFilePath, CFile::modeRead);
        const quint64 ulLength = clFile.GetLength();
        // The length field has 32 bits; a larger file cannot travel.
        if (ulLength > 0xFFFFFFFFull)
            throw CFileException(CFileException::genericException, -1, clStrFilePath);
        clArchive.vWriteText(CPathTools::cStrGetFileName(clStrFilePath));
        clArchive.vWriteDword(static_cast<std::uint32_t>(ulLength));
        // Exactly the announced bytes: a file that shrinks meanwhile fails
        // instead of leaving an archive whose next block starts in the wrong place.
        char acBlock[s_uBlock];
        // Counts down the length read at the start: 2500 bytes go out as 1024, 1024 and 452. If
        // the file grows meanwhile, the extra bytes are left out and the announced length stays
        // true.
        for (quint64 ulLeft = ulLength; ulLeft > 0;) {
            const unsigned uWant = static_cast<unsigned>(std::min<quint64>(ulLeft, s_uBlock));
            const unsigned uRead = clFile.Read(acBlock, uWant);
            if (uRead < uWant)
                throw CFileException(CFileException::endOfFile, -1, clStrFilePath);
            clArchive.Write(acBlock, uRead);
            ulLeft -= uRead;
        }
        clFile.Close();
    });
}

// Reading

std::unique_ptr<CFileCollection> CFileCollection::pcReadFromArchive(CArchiveStream& clArchive,
                                                                    const CKestrumPathHandler* pclApplicationPaths)
{
    // Checked before anything else is read, so that a stream standing in the wrong place fails
    // here and not with a senseless length or count.
    if (clArchive.dwReadDword() != s_dwMagic)
        THROW_KESTRUM(QStringLiteral("Fehler beim Lesen einer Dateisammlung aus einem Archiv :\r\nMagicMarker nicht vorhanden"));
    // Held by a unique_ptr, so that an exception further down destroys the half-read collection,
    // and its destructor removes a file already unpacked.
    auto pclCollection = std::make_unique<CFileCollection>(pclApplicationPaths);
    pclCollection->m_fTemporaryCopy = true;
    const std::uint32_t dwBasisDir = clArchive.dwReadDword();
    if (dwBasisDir == BD_None) {
        pclCollection->m_dwReserved = 0;
        return pclCollection;
    }
    // Tested on the raw number, before the cast to the enum. A kind with a higher number would
    // need this limit raised, and its own case in cStrWorkspaceName and in cStrGetBaseDirectory.
    if (dwBasisDir > BD_ActionHelp)
        vThrowUnknownKind(dwBasisDir);
    pclCollection->m_eBasisDir = static_cast<En_BasisDir>(dwBasisDir);
    // Kind and folder flag must be set before the unpacking: vCreateTempDirectory picks the
    // workspace by the kind, and clStrReadFile picks the name of the copy by the flag.
    pclCollection->m_fFolder = clArchive.dwReadDword() != 0;
    pclCollection->m_dwReserved = clArchive.dwReadDword();
    if (!pclCollection->m_fFolder) {
        pclCollection->vCreateTempDirectory(true);
        // For a single file the archived name becomes the path, though the copy itself lies under
        // a number.
        pclCollection->m_clStrPath = pclCollection->clStrReadFile(clArchive);
        return pclCollection;
    }
    pclCollection->m_clStrPath = clArchive.clStrReadText(CArchiveStream::s_dwMaxNameBytes);
    // The folder is placed below the base folder when it is taken: a path
    // that leads out of it is refused before any file is unpacked.
    (void)cStrJoinContained(pclCollection->cStrGetBaseDirectory(), pclCollection->m_clStrPath);
    const std::uint32_t dwFiles = clArchive.dwReadDword();
    // A folder's files keep their own names, so they need a temporary folder to themselves; in the
    // shared one, equal names from two records would collide.
    pclCollection->vCreateTempDirectory(false);
    // The names returned are not needed here: vTake lists the temporary folder again when it
    // copies the files.
    for (std::uint32_t dw = 0; dw < dwFiles; ++dw)
        pclCollection->clStrReadFile(clArchive);
    return pclCollection;
}

void CFileCollection::vCreateTempDirectory(bool fShared)
{
    vWrapKestrum(QStringLiteral("Fehler beim Anlegen eines temporären Verzeichnisses für ein CFileCollection-Objekt"), KESTRUM_HERE, [&] {
        const QString clStrRoot = CUnpackWorkspaces::cStrRoot(clPaths().cStrGetTempDirectory());
        const QString clStrParent = CPathTools::cStrAppendPath(clStrRoot, cStrWorkspaceName(m_eBasisDir));
        std::shared_ptr<CUnpackFolder> pclTempDir = pclUnpackFolder(clStrRoot, clStrParent, fShared);
        // QTemporaryDir does not throw when it cannot make its folder; the failure shows only in
        // isValid.
        if (!pclTempDir->clDir.isValid())
            throw CGetLastErrorException(clStrParent, nullptr, 0);
        m_clStrTempDirectory = pclTempDir->clDir.path();
        // The collection now shares the ownership of the folder, which therefore lasts at least as
        // long as the collection. The pointer is moved last because the path is read through it
        // just before.
        m_pclTempDir = std::move(pclTempDir);
    });
}

QString CFileCollection::clStrReadFile(CArchiveStream& clArchive)
{
    // What fails in reading the archive and what fails in writing the
    // unpacked copy are told apart: a full disk is no damaged archive.
    const QString clStrReading = QStringLiteral("Fehler beim Lesen einer Datei aus dem Archiv \"%1\" :").arg(cStrArchivePath(clArchive));
    QString clStrName;
    QString clStrCopy;
    std::uint32_t dwLeft = 0;
    vWrapKestrum(clStrReading, KESTRUM_HERE, [&] {
        clStrName = clArchive.clStrReadText(CArchiveStream::s_dwMaxNameBytes);
        // The name comes from the archive and is checked before it becomes part of a path.
        vCheckPlainFileName(clStrName);
        dwLeft = clArchive.dwReadDword();
        // In the shared folder the copy is named by the next number, since several records may
        // bring files of the same name. In a folder of its own it keeps its name, which vTake uses
        // again for the target.
        clStrCopy = cStrJoinContained(m_clStrTempDirectory, m_fFolder ? clStrName : QString::number(m_pclTempDir->uNext.fetch_add(1)));
    });
    const QString clStrWriting = QStringLiteral("Fehler beim Schreiben der entpackten Datei \"%1\" :").arg(clStrCopy);
    std::unique_ptr<CFile> pclFile;
    vWrapKestrum(clStrWriting, KESTRUM_HERE, [&] { pclFile = std::make_unique<CFile>(clStrCopy, CFile::modeCreate | CFile::modeWrite); });
    // Noted as soon as the file exists, before its content arrives. If reading then fails, the
    // destructor knows of the partial copy and removes it.
    if (!m_fFolder)
        m_clStrTempFile = clStrCopy;
    char acBlock[s_uBlock];
    while (dwLeft > 0) {
        const unsigned uWant = std::min<std::uint32_t>(dwLeft, s_uBlock);
        vWrapKestrum(clStrReading, KESTRUM_HERE, [&] {
            // Fewer bytes than asked for means that the archive ends before the announced length.
            // That is an error, as the copy would otherwise be accepted cut short.
            if (clArchive.Read(acBlock, uWant) < uWant)
                THROW_KESTRUM(QStringLiteral("Ende des Archivstroms erreicht"));
        });
        vWrapKestrum(clStrWriting, KESTRUM_HERE, [&] { pclFile->Write(acBlock, uWant); });
        dwLeft -= uWant;
    }
    // Closed explicitly, so that an error on closing is reported as a failure in writing this
    // copy.
    vWrapKestrum(clStrWriting, KESTRUM_HERE, [&] { pclFile->Close(); });
    return clStrName;
}

// Comparing

bool CFileCollection::fIsEqual(const CFileCollection& other) const
{
    if (m_fFolder || other.m_fFolder)
        THROW_KESTRUM(QStringLiteral("In einer CFileCollection erfasste Verzeichnisse können nicht verglichen werden"));
    if (m_eBasisDir == BD_None || other.m_eBasisDir == BD_None)
        THROW_KESTRUM(QStringLiteral("Leere CFileCollection können nicht verglichen werden"));
    // Stays false on each early return from the lambda below; only a comparison that reaches the
    // end sets it.
    bool fEqual = false;
    vWrapKestrum(QStringLiteral("Fehler beim Vergleichen der Daten zweier CFileCollection"), KESTRUM_HERE, [&] {
        QFile clFirst(cStrGetFilePath());
        QFile clSecond(other.cStrGetFilePath());
        // A file that cannot be opened counts as different, not as an error. Comparing the sizes
        // first spares reading files that cannot be equal.
        if (!clFirst.open(QIODevice::ReadOnly) || !clSecond.open(QIODevice::ReadOnly) || clFirst.size() != clSecond.size())
            return;
        char acFirst[s_uBlock];
        char acSecond[s_uBlock];
        for (;;) {
            const qint64 iRead = clFirst.read(acFirst, s_uBlock);
            // Both files had the same size when opened, so the reads must give equal counts. If
            // they do not, a file failed or changed during the comparison, and that is reported
            // instead of being taken for a difference in content.
            if (iRead < 0 || clSecond.read(acSecond, s_uBlock) != iRead)
                throw CFileException(CFileException::hardIO, -1, clFirst.fileName());
            if (!std::equal(acFirst, acFirst + iRead, acSecond))
                return;
            // A short block is the last one. With 2048 bytes two full blocks are compared, then a
            // third read gives 0 bytes, which compare equal and end the loop; an empty file ends
            // in the first round.
            if (iRead < static_cast<qint64>(s_uBlock))
                break;
        }
        fEqual = true;
    });
    return fEqual;
}

// Carrying out the decision

void CFileCollection::vExecuteDecision(CQKArchive& clArchive, En_DbDataType eTableId, long lRecordId)
{
    vWrapKestrum(QStringLiteral("Fehler beim Ausführen der Entscheidung über eine FileCollection"), KESTRUM_HERE, [&] {
        switch (m_eDecision) {
        case FCD_Take: vTake(clArchive, eTableId, lRecordId); break;
        case FCD_Discard: vDiscard(clArchive.clGetFileTransaction()); break;
        default: THROW_KESTRUM(QStringLiteral("Keine oder ungültige Entscheidung getroffen"));
        }
    });
}

// Announces the wanted path under this collection's own pointer, which vTake also passes when it
// asks whether a path is taken. The conditions are those under which vTake has files to place.
void CFileCollection::vReserveTarget(CFileTransaction& clFiles) const
{
    if (m_eDecision == FCD_Take && m_fTemporaryCopy && m_eBasisDir != BD_None)
        clFiles.fReserve(cStrJoinContained(cStrGetBaseDirectory(), m_clStrPath), this);
}

// Chooses a free target, tells the owning record when its path changes, and hands the files to the
// transaction. It does nothing for an empty collection or for one whose files are no unpacked
// copy.
void CFileCollection::vTake(CQKArchive& clArchive, En_DbDataType eTableId, long lRecordId)
{
    if (!m_fTemporaryCopy || m_eBasisDir == BD_None)
        return;
    CFileTransaction& clFiles = clArchive.clGetFileTransaction();
    const QString clStrBase = cStrGetBaseDirectory();
    // Never over an existing file: the next free numbered name instead.
    QString clStrTarget = m_clStrPath;
    // vIncrementFileName changes clStrTarget in place, and each new name is tested again until one
    // is free. m_clStrPath keeps the wanted name.
    while (clFiles.fIsPathTaken(cStrJoinContained(clStrBase, clStrTarget), this))
        CDB::vIncrementFileName(clStrTarget);
    // Kept for cStrGetPendingFile, which looks up the staged file by this path.
    m_clStrTargetPath = clStrTarget;
    // The record is told whenever the files lie elsewhere than it says: under
    // a numbered name, or without the folders its own path names (an archive
    // carries a single file by its name alone).
    CDB* pclOwner = clArchive.pcGetTableRecords(eTableId);
    // If the table or the record is not found, the files are still taken; there is then no record
    // to tell.
    if (pclOwner && pclOwner->FindFirstValue(QStringLiteral("ID"), lRecordId)) {
        const std::unique_ptr<CFileCollection> pclRecorded = pclOwner->pcFCGetFileCollection();
        const QString clStrRecorded = pclRecorded ? pclRecorded->cStrGetPath() : m_clStrPath;
        // Compared without regard to case, as Windows treats file names: a difference in case
        // alone is no renaming.
        if (clStrTarget.compare(clStrRecorded, Qt::CaseInsensitive) != 0)
            pclOwner->vFileRenamed(clArchive, clStrRecorded, clStrTarget);
    }
    const QString clStrTargetPath = cStrJoinContained(clStrBase, clStrTarget);
    // For a folder only its parent is made here, as the folder itself is staged further down. A
    // single file has a plain name without folders, so the base folder is enough.
    const QString clStrFolder = m_fFolder ? QFileInfo(clStrTargetPath).path() : clStrBase;
    vWithRetry(QStringLiteral("Fehler beim Erzeugen des Verzeichnisses \"%1\"").arg(clStrFolder), [&] {
        if (!clFiles.fCreateFolder(clStrFolder))
            throw CGetLastErrorException(clStrFolder, nullptr, 0);
    });
    // Adds the error text with source and target and the offer to retry; the actual work is in the
    // step passed in.
    const auto fnCopy = [&](const QString& clStrSource, const QString& clStrDestination, const auto& fnStep) {
        vWithRetry(QStringLiteral("Fehler beim Kopieren einer Datei :\r\nQuelle : \"%1\"\r\nZiel : \"%2\"")
                       .arg(clStrSource, clStrDestination),
                   fnStep);
    };
    if (!m_fFolder) {
        // A copy of the path, because the step below empties the member.
        const QString clStrSource = m_clStrTempFile;
        // The unpacked copy is ours: it is placed rather than copied once
        // more, and is then no longer ours to remove.
        fnCopy(clStrSource, clStrTargetPath, [&] {
            // The member is emptied only when fStageFile answers true. Otherwise the copy still
            // belongs to this collection, and the destructor removes it.
            if (clFiles.fStageFile(clStrSource, clStrTargetPath, true))
                m_clStrTempFile.clear();
        });
        return;
    }
    QString clStrStaged;
    vWithRetry(QStringLiteral("Fehler beim Erzeugen des Verzeichnisses \"%1\"").arg(clStrTargetPath),
               [&] { clStrStaged = clFiles.cStrStageFolder(clStrTargetPath); });
    // The files go into the staged folder that the transaction names, while the message shows the
    // final target, which is the path the user knows. Each file has its own retry, so a failure
    // does not repeat the ones already copied.
    for (const QString& clStrFile : QDir(m_clStrTempDirectory).entryList(QDir::Files | QDir::Hidden | QDir::System, QDir::Name)) {
        const QString clStrSource = CPathTools::cStrAppendPath(m_clStrTempDirectory, clStrFile);
        fnCopy(clStrSource, CPathTools::cStrAppendPath(clStrTargetPath, clStrFile),
               [&] { CFileTransaction::vCopyFile(clStrSource, CPathTools::cStrAppendPath(clStrStaged, clStrFile)); });
    }
}

// Concerns files lying below the base folder. For an unpacked copy there is nothing to do, as the
// destructor and the temporary folder clear it away. The removal is only staged in the
// transaction, not carried out here.
void CFileCollection::vDiscard(CFileTransaction& clFiles)
{
    if (m_fTemporaryCopy || m_eBasisDir == BD_None)
        return;
    const QString clStrPath = cStrGetFilePath();
    if (m_fFolder)
        clFiles.vStageFolderRemoval(clStrPath);
    else
        clFiles.vStageRemoval(clStrPath);
}
