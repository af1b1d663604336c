// The staging folder of one file transaction and its list of real paths.
#include "Applikationen/Kestrum/Datenbank/DataFiles/CFileWorkspace.h"

#include "Applikationen/Kestrum/Datenbank/DataFiles/CFilePlacement.h"
#include "Platform/System/CException.h"
#include "Platform/System/CFile.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>

#include <cerrno>
#include <cstring>
#include <memory>

#include <unistd.h>

namespace {

// Collects file writes and removals under their real paths and applies them together at commit.
// The path list is the shared state: an entry's position names its staged file in the private
// folder, and an entry without a staged file means that the real file is to be removed. Callers
// register paths by writing, deleting, copying or moving, and see staged content through
// cStrGetReadPath. iCommit hands the entries to CFilePlacement and empties the list and the folder
// only on success; vRollback empties both and leaves the real files alone.
constexpr int s_iWorkspaceMessageLimit = 256;

QString cStrWorkspaceErrorText(const QString& clStrClassText, const CException& clError)
{
    QString clStrMessage;
    clError.GetErrorMessage(clStrMessage, s_iWorkspaceMessageLimit);
    return clStrClassText + clStrMessage;
}

// Class and text of a file error found while testing the targets.
int iClassifyWorkspaceError(const CFileException& clError, QString& clStrClassText)
{
    switch (clError.m_cause) {
    case CFileException::none:
        return CFileWorkspace::ceNone;
    case CFileException::fileNotFound:
    case CFileException::badPath:
        clStrClassText = QStringLiteral("Eine Datei besitzt einen ungültigen Namen/Pfad\r\n\r\n");
        return CFileWorkspace::ceBadPath;
    case CFileException::accessDenied:
        clStrClassText = QStringLiteral("Eine Datei ist schreibgeschützt\r\n\r\n");
        return CFileWorkspace::ceReadOnly;
    case CFileException::sharingViolation:
        clStrClassText = QStringLiteral("Eine Datei wird von einem anderen Programm benutzt\r\n\r\n");
        return CFileWorkspace::ceInUse;
    default:
        clStrClassText = QStringLiteral("Dateioperationen fehlgeschlagen\r\n\r\n");
        return CFileWorkspace::ceFailed;
    }
}

// The file error of a target that cannot be written; none when it can.
CFileException clProbeWorkspaceTarget(const QString& clStrPath)
{
    CFileException clError;
    CFile clFile;
    // Opened without modeCreate, so that testing an existing target does not empty it.
    if (clFile.Open(clStrPath, CFile::modeWrite, &clError)) {
        clFile.Close();
    } else if (clError.m_cause == CFileException::fileNotFound) {
        // A missing target is tested by creating it and removing it again; the error starts afresh
        // so that it describes the creation, not the first attempt.
        clError = CFileException();
        if (!clFile.Open(clStrPath, CFile::modeWrite | CFile::modeCreate, &clError))
            return clError;
        clFile.Close();
        QFile::remove(clStrPath);
    } else {
        return clError;
    }
    // The commit renames within the target's folder, so the folder must be writable too.
    const QString clStrFolder = QFileInfo(clStrPath).absolutePath();
    // Renaming needs write and search permission on the folder, which a writable file in it does
    // not prove.
    if (::access(QFile::encodeName(clStrFolder).constData(), W_OK | X_OK) != 0) {
        const long lError = errno != 0 ? errno : EACCES;
        return CFileException(CFileException::OsErrorToException(lError), lError, clStrPath);
    }
    return CFileException();
}

// Opens a file to compare; false when it does not exist, other errors raise.
bool fOpenWorkspaceCompared(QFile& clFile)
{
    // Cleared so that a code left by an earlier call is not taken for the reason of this failure.
    errno = 0;
    if (clFile.open(QIODevice::ReadOnly))
        return true;
    const long lError = errno != 0 ? errno : ENOENT;
    if (lError == ENOENT)
        return false;
    CFileException::ThrowOsError(lError, clFile.fileName());
}

} // namespace

CFileWorkspace::CFileWorkspace(const QString& clStrTempFolder)
{
    const QString clStrParent = clStrTempFolder.isEmpty() ? QDir::tempPath() : clStrTempFolder;
    QDir().mkpath(clStrParent);
    QTemporaryDir clFolder(QDir(clStrParent).filePath(QStringLiteral("FWs-XXXXXX")));
    if (!clFolder.isValid())
        throw CFileException(CFileException::badPath, -1, clStrParent);
    // clFolder is local and would otherwise delete the new folder when the constructor ends.
    clFolder.setAutoRemove(false);
    m_clStrFolder = clFolder.path();
}

CFileWorkspace::~CFileWorkspace()
{
    // Without an error text the test phase is skipped, and the result is dropped here. After a
    // failed commit the staged files are still there.
    if (m_fCommitOnDestroy)
        iCommit(nullptr, false);
    vRemoveFolder();
}

// Entries are compared as text, so one file needs one spelling: with /srv as current folder,
// "data\x\..\a.js" becomes "/srv/data/a.js". Symbolic links are not resolved.
QString CFileWorkspace::cStrNormalizePath(const QString& clStrPath)
{
    QString clStrForm = clStrPath;
    clStrForm.replace(QLatin1Char('\\'), QLatin1Char('/'));
    return QDir::cleanPath(QFileInfo(clStrForm).absoluteFilePath());
}

int CFileWorkspace::iFindPath(const QString& clStrNormalizedPath) const
{
    // Exact comparison: on this file system names differing in case are different files.
    return static_cast<int>(m_clStrAryPaths.indexOf(clStrNormalizedPath));
}

// The second entry has index 1 and is staged as "1" in the folder. Positions must therefore stay
// fixed while entries exist.
QString CFileWorkspace::cStrStagedPath(int iIndex) const
{
    return m_clStrFolder + QLatin1Char('/') + QString::number(iIndex);
}

bool CFileWorkspace::fFileExists(const QString& clStrPath)
{
    return QFileInfo::exists(clStrPath);
}

int CFileWorkspace::iRegister(const QString& clStrPath)
{
    const QString clStrNormalized = cStrNormalizePath(clStrPath);
    const int iIndex = iFindPath(clStrNormalized);
    if (iIndex >= 0)
        return iIndex;
    m_clStrAryPaths.append(clStrNormalized);
    return static_cast<int>(m_clStrAryPaths.size()) - 1;
}

// For a path registered for removal this names a staged file that does not exist, so a reader
// finds the file missing, as it will be after the commit.
QString CFileWorkspace::cStrGetReadPath(const QString& clStrPath) const
{
    const QString clStrNormalized = cStrNormalizePath(clStrPath);
    const int iIndex = iFindPath(clStrNormalized);
    return iIndex >= 0 ? cStrStagedPath(iIndex) : clStrNormalized;
}

// fCopyExisting counts only when the path is new; a known entry keeps its staged content. Without
// a copy nothing exists at the returned path yet, and if the caller creates nothing there, the
// commit removes the real file.
QString CFileWorkspace::cStrGetWritePath(const QString& clStrPath, bool fCopyExisting, int* piIndex)
{
    const QString clStrNormalized = cStrNormalizePath(clStrPath);
    int iIndex = iFindPath(clStrNormalized);
    if (iIndex < 0) {
        iIndex = iRegister(clStrNormalized);
        if (fCopyExisting && fFileExists(clStrNormalized))
            vCopyFileContents(clStrNormalized, cStrStagedPath(iIndex));
    }
    if (piIndex)
        *piIndex = iIndex;
    return cStrStagedPath(iIndex);
}

void CFileWorkspace::vCopyFileContents(const QString& clStrSource, const QString& clStrTarget)
{
    CFile clSource(clStrSource, CFile::modeRead);
    CFile clTarget(clStrTarget, CFile::modeWrite | CFile::modeCreate);
    char acBuffer[65536];
    while (const unsigned uRead = clSource.Read(acBuffer, sizeof acBuffer))
        clTarget.Write(acBuffer, uRead);
    clTarget.Close();
}

void CFileWorkspace::vDeleteStagedFiles() const
{
    const QDir clFolder(m_clStrFolder);
    for (const QString& clStrName : clFolder.entryList(QDir::Files | QDir::Hidden | QDir::System))
        QFile::remove(clFolder.filePath(clStrName));
}

// rmdir takes only an empty folder, so remaining staged files keep it in place.
void CFileWorkspace::vRemoveFolder() const
{
    QDir().rmdir(m_clStrFolder);
}

void CFileWorkspace::vRollback()
{
    m_clStrAryPaths.clear();
    // Numbering restarts at 0 after the list is cleared; a staged "0" left behind would pass for
    // the content of the next first entry.
    vDeleteStagedFiles();
}

bool CFileWorkspace::fDelete(const QString& clStrPath)
{
    const int iIndex = iRegister(clStrPath);
    return QFile::remove(cStrStagedPath(iIndex));
}

void CFileWorkspace::vCopyFile(const QString& clStrSource, const QString& clStrTarget)
{
    // Resolved before the target is registered: when an unregistered path is copied onto itself,
    // this still yields the real file instead of the staged copy not yet made.
    const QString clStrReadable = cStrGetReadPath(clStrSource);
    vCopyFileContents(clStrReadable, cStrGetWritePath(clStrTarget, false));
}

void CFileWorkspace::vWriteFile(const QString& clStrPath, const void* pvData, unsigned uLength)
{
    CFile clFile(cStrGetWritePath(clStrPath, false), CFile::modeWrite | CFile::modeCreate);
    clFile.Write(pvData, uLength);
    clFile.Close();
}

void CFileWorkspace::vMove(const QString& clStrOldPath, const QString& clStrNewPath)
{
    int iIndex = static_cast<int>(m_clStrAryPaths.indexOf(clStrOldPath));
    if (iIndex < 0) {
        // The old file must exist and be writable, as it is removed at commit.
        CFile clProbe(clStrOldPath, CFile::modeWrite);
        clProbe.Close();
        cStrGetWritePath(clStrOldPath, true, &iIndex);
    }
    // The entry keeps its number and so its content; only its destination changes. With the old
    // path at 0 in a list of one, entry 0 now leads to the new path, and the old path is
    // registered as entry 1 without a staged file, which removes it at commit.
    m_clStrAryPaths[iIndex] = cStrNormalizePath(clStrNewPath);
    iRegister(clStrOldPath);
}

// Unlike vMove this adds no entry for the old path, so its real file stays. Neither path is
// normalized here; both must come in the form cStrNormalizePath gives.
bool CFileWorkspace::fRetarget(const QString& clStrPath, const QString& clStrNewPath)
{
    const qsizetype iIndex = m_clStrAryPaths.indexOf(clStrPath);
    if (iIndex < 0)
        return false;
    m_clStrAryPaths[iIndex] = clStrNewPath;
    return true;
}

void CFileWorkspace::vForget(const QString& clStrPath)
{
    const int iIndex = iFindPath(cStrNormalizePath(clStrPath));
    // Emptied, not taken out, because removal would shift the later entries away from their staged
    // files.
    if (iIndex >= 0)
        m_clStrAryPaths[iIndex].clear();
}

bool CFileWorkspace::fHasChanged(const QString& clStrPath) const
{
    const QString clStrNormalized = cStrNormalizePath(clStrPath);
    const int iIndex = iFindPath(clStrNormalized);
    if (iIndex < 0)
        return false;
    QFile clReal(clStrNormalized);
    QFile clStaged(cStrStagedPath(iIndex));
    const bool fRealThere = fOpenWorkspaceCompared(clReal);
    const bool fStagedThere = fOpenWorkspaceCompared(clStaged);
    if (fRealThere != fStagedThere)
        return true;
    // Missing on both sides: a removal with nothing to remove counts as unchanged.
    if (!fRealThere)
        return false;
    if (clReal.size() != clStaged.size())
        return true;
    char acReal[65536];
    char acStaged[65536];
    for (;;) {
        const qint64 lReal = clReal.read(acReal, sizeof acReal);
        const qint64 lStaged = clStaged.read(acStaged, sizeof acStaged);
        if (lReal < 0 || lStaged < 0)
            CFileException::ThrowOsError(EIO, clStrNormalized);
        if (lReal != lStaged || std::memcmp(acReal, acStaged, static_cast<size_t>(lReal)) != 0)
            return true;
        // A short block is the last one. Files of 65536 bytes need a second round, which reads 0
        // bytes on both sides and ends here.
        if (lReal < static_cast<qint64>(sizeof acReal))
            return false;
    }
}

// Stops at the first problem. Every entry not forgotten is tested, including removals and files
// that a commit of changed files only would skip.
int CFileWorkspace::iTestTargets(QString* pclStrError) const
{
    for (const QString& clStrPath : m_clStrAryPaths) {
        if (clStrPath.isEmpty())
            continue;
        const CFileException clError = clProbeWorkspaceTarget(clStrPath);
        QString clStrClassText;
        const int iClass = iClassifyWorkspaceError(clError, clStrClassText);
        if (iClass != ceNone) {
            *pclStrError = cStrWorkspaceErrorText(clStrClassText, clError);
            return iClass;
        }
    }
    return ceNone;
}

int CFileWorkspace::iCommit(QString* pclStrError, bool fChangedOnly)
{
    if (pclStrError) {
        const int iClass = iTestTargets(pclStrError);
        if (iClass != ceNone)
            return iClass;
    }
    try {
        // Lives inside the try block, so its temporary files are removed before an error is
        // handled or the staged files are deleted.
        CFilePlacement clPlacement;
        for (int i = 0; i < m_clStrAryPaths.size(); ++i) {
            const QString& clStrPath = m_clStrAryPaths.at(i);
            if (clStrPath.isEmpty() || (fChangedOnly && !fHasChanged(clStrPath)))
                continue;
            const QString clStrStaged = cStrStagedPath(i);
            if (fFileExists(clStrStaged))
                clPlacement.vAddCopy(clStrStaged, clStrPath);
            else
                clPlacement.vAddRemoval(clStrPath);
        }
        // Until here real files have only been read and new contents laid beside them; this call
        // is the first to replace or remove targets.
        clPlacement.vPlace();
    } catch (const CFileException& clError) {
        // A full disk shows only while copying or placing, so it gets its class here and not in
        // the test phase.
        if (clError.m_cause == CFileException::diskFull) {
            if (pclStrError)
                *pclStrError = cStrWorkspaceErrorText(
                    QStringLiteral("Auf dem Datenträger ist nicht genügend Speicherplatz vorhanden\r\n\r\n"), clError);
            return ceDiskFull;
        }
        if (pclStrError)
            *pclStrError = cStrWorkspaceErrorText(QStringLiteral("Dateioperationen fehlgeschlagen\r\n\r\n"), clError);
        return ceFailed;
    } catch (const CException& clError) {
        if (pclStrError)
            *pclStrError = cStrWorkspaceErrorText(QStringLiteral("Dateioperationen fehlgeschlagen\r\n\r\n"), clError);
        return ceFailed;
    }
    m_clStrAryPaths.clear();
    // The placed files may be second names of the staged ones; deleting the staged names leaves
    // their content intact.
    vDeleteStagedFiles();
    return ceNone;
}
