// One line per entry, fields percent-encoded and separated by blanks:
//   S path        a staged copy or folder (removed when undone)
//   F path        a folder made for the import (removed when undone and empty)
//   W path        the folder the import unpacks into
//   M from to     a rename of the placement, in its order
//   X path        the hidden name of something given up (deleted when finished)
//   C table id    the record that exists once the import is committed
//   E             the plan is complete
// Every step of finishing or undoing looks at what is there, so a recovery
// that is itself interrupted is simply run again.
#include "Applikationen/Kestrum/Datenbank/FileCollection/CImportJournal.h"

#include "Applikationen/Kestrum/Datenbank/FileCollection/CUnpackWorkspaces.h"
#include "Exception/CKestrumException.h"
#include "Platform/Dao/CDaoDatabase.h"
#include "Platform/Dao/CDaoRecordset.h"
#include "Platform/Dao/DaoConstants.h"
#include "Platform/System/CAtomicFile.h"
#include "Platform/System/CException.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QLockFile>
#include <QRegularExpression>
#include <QSet>

#include <algorithm>
#include <cerrno>
#include <csignal>
#include <fcntl.h>
#include <unistd.h>

namespace {

QByteArray baJournalLine(char cKind, std::initializer_list<QString> aclFields)
{
    QByteArray baLine(1, cKind);
    for (const QString& clStrField : aclFields)
        baLine += ' ' + clStrField.toUtf8().toPercentEncoding();
    return baLine + '\n';
}

bool fJournalEntryExists(const QString& clStrPath)
{
    return QFileInfo::exists(clStrPath) || QFileInfo(clStrPath).isSymLink();
}

void vRemoveJournalEntry(const QString& clStrPath)
{
    if (QFileInfo(clStrPath).isDir() && !QFileInfo(clStrPath).isSymLink())
        QDir(clStrPath).removeRecursively();
    else
        QFile::remove(clStrPath);
}

// A rename or removal in the folder survives a crash of the system too.
void vSyncJournalFolder(const QString& clStrFolder)
{
    const int iFolder = ::open(QFile::encodeName(clStrFolder).constData(), O_RDONLY | O_DIRECTORY);
    if (iFolder >= 0) {
        ::fsync(iFolder);
        ::close(iFolder);
    }
}

struct CJournalContent {
    QStringList aclStrStaged;
    QStringList aclStrFolders;
    QStringList aclStrWorkspaces;
    QList<CImportJournal::CMove> aclMoves;
    QStringList aclStrGivenUp;
    QString clStrTable;
    long lId = 0;
    bool fComplete = false;
};

// The journal lies beside the project like any file of it: what it names is
// only acted on when it is what an import makes, a hidden staging or backup
// name, or the unpack folder.
bool fIsHiddenImportName(const QString& clStrPath)
{
    // ".import-XXXXXX"; journals of earlier versions named ".<name>.import-XXXXXX".
    static const QRegularExpression s_clHidden(QStringLiteral("^\\.(.+\\.)?import-[A-Za-z0-9]{6}$"));
    return s_clHidden.match(QFileInfo(clStrPath).fileName()).hasMatch();
}

// An unpacked copy placed from where it lies: a file below an unpack folder.
bool fIsUnpackedCopy(const QString& clStrPath, const QStringList& aclStrWorkspaces)
{
    const QString clStrClean = QDir::cleanPath(clStrPath);
    return std::any_of(aclStrWorkspaces.cbegin(), aclStrWorkspaces.cend(), [&](const QString& clStrWorkspaces) {
        return clStrClean.startsWith(QDir::cleanPath(clStrWorkspaces) + u'/');
    });
}

CJournalContent clReadJournal(const QString& clStrPath)
{
    CJournalContent clContent;
    QFile clFile(clStrPath);
    if (!clFile.open(QIODevice::ReadOnly))
        return clContent;
    const QList<QByteArray> abaLines = clFile.readAll().split('\n');
    for (const QByteArray& baLine : abaLines) {
        const QList<QByteArray> abaFields = baLine.split(' ');
        const auto fnField = [&](qsizetype i) {
            return i < abaFields.size() ? QString::fromUtf8(QByteArray::fromPercentEncoding(abaFields[i])) : QString();
        };
        switch (baLine.isEmpty() ? '\0' : baLine[0]) {
        case 'S':
            if (fIsHiddenImportName(fnField(1)))
                clContent.aclStrStaged << fnField(1);
            break;
        case 'F': clContent.aclStrFolders << fnField(1); break;
        case 'W':
            if (QFileInfo(fnField(1)).fileName() == QLatin1String("FileWorkspaces"))
                clContent.aclStrWorkspaces << fnField(1);
            break;
        case 'M':
            if (fIsHiddenImportName(fnField(1)) || fIsHiddenImportName(fnField(2))
                || fIsUnpackedCopy(fnField(1), clContent.aclStrWorkspaces))
                clContent.aclMoves.append({fnField(1), fnField(2)});
            break;
        case 'X':
            if (fIsHiddenImportName(fnField(1)))
                clContent.aclStrGivenUp << fnField(1);
            break;
        case 'C':
            clContent.clStrTable = fnField(1);
            clContent.lId = fnField(2).toLong();
            break;
        case 'E': clContent.fComplete = true; break;
        default: break;
        }
    }
    return clContent;
}

// Whether the record that the commit brought exists: only then was the
// import committed. The table name comes from the journal, so it must be a
// plain bracketed name.
bool fJournalCommitted(CDaoDatabase& clDatabase, const CJournalContent& clContent)
{
    static const QRegularExpression s_clTable(QStringLiteral("^\\[[A-Za-z0-9_]+\\]$"));
    if (!clContent.fComplete || clContent.lId <= 0 || !s_clTable.match(clContent.clStrTable).hasMatch())
        return false;
    try {
        CDaoRecordset clRecord(&clDatabase);
        clRecord.Open(dbOpenSnapshot, QStringLiteral("SELECT ID FROM %1 WHERE ID = %2").arg(clContent.clStrTable, QString::number(clContent.lId)),
                      dbReadOnly);
        const bool fFound = !clRecord.IsEOF();
        clRecord.Close();
        return fFound;
    } catch (const CException&) {
        return false;
    }
}

void vFinishJournal(const CJournalContent& clContent)
{
    // A take that stands already holds the name of what it replaced: that
    // name is not given up a second time.
    QSet<QString> clPlaced;
    for (const CImportJournal::CMove& clMove : clContent.aclMoves)
        if (!clContent.aclStrGivenUp.contains(clMove.clStrTo) && !fJournalEntryExists(clMove.clStrFrom)
            && fJournalEntryExists(clMove.clStrTo))
            clPlaced.insert(clMove.clStrTo);
    for (const CImportJournal::CMove& clMove : clContent.aclMoves) {
        const bool fGivenUp = clContent.aclStrGivenUp.contains(clMove.clStrTo);
        if (fGivenUp && clPlaced.contains(clMove.clStrFrom))
            continue;
        if (fJournalEntryExists(clMove.clStrFrom) && !fJournalEntryExists(clMove.clStrTo))
            QDir().rename(clMove.clStrFrom, clMove.clStrTo);
    }
    for (const QString& clStrPath : clContent.aclStrGivenUp)
        vRemoveJournalEntry(clStrPath);
    // A staged copy that could not be placed.
    for (const QString& clStrPath : clContent.aclStrStaged)
        if (fJournalEntryExists(clStrPath))
            vRemoveJournalEntry(clStrPath);
}

void vUndoJournal(const CJournalContent& clContent)
{
    // Nothing is placed before the commit; should a given-up file have
    // moved all the same, it returns to its name, never over another file.
    for (auto it = clContent.aclMoves.crbegin(); it != clContent.aclMoves.crend(); ++it)
        if (clContent.aclStrGivenUp.contains(it->clStrTo) && !fJournalEntryExists(it->clStrFrom) && fJournalEntryExists(it->clStrTo))
            QDir().rename(it->clStrTo, it->clStrFrom);
    for (auto it = clContent.aclStrStaged.crbegin(); it != clContent.aclStrStaged.crend(); ++it)
        if (fJournalEntryExists(*it))
            vRemoveJournalEntry(*it);
    for (auto it = clContent.aclStrFolders.crbegin(); it != clContent.aclStrFolders.crend(); ++it)
        QDir().rmdir(*it);
}

void vRecoverJournal(CDaoDatabase& clDatabase, const QString& clStrPath)
{
    const CJournalContent clContent = clReadJournal(clStrPath);
    if (fJournalCommitted(clDatabase, clContent))
        vFinishJournal(clContent);
    else
        vUndoJournal(clContent);
    for (const QString& clStrWorkspaces : clContent.aclStrWorkspaces)
        CUnpackWorkspaces::vRemoveUnowned(clStrWorkspaces);
    QFile::remove(clStrPath);
    vSyncJournalFolder(QFileInfo(clStrPath).path());
}

// peError: why the lock was not taken.
std::unique_ptr<QLockFile> pclTakeJournalLock(const QString& clStrPath, QLockFile::LockError* peError = nullptr)
{
    auto pclLock = std::make_unique<QLockFile>(clStrPath + QStringLiteral(".lock"));
    // Only a dead owner makes the lock stale, never its age.
    pclLock->setStaleLockTime(0);
    if (!pclLock->tryLock(0)) {
        if (peError)
            *peError = pclLock->error();
        return nullptr;
    }
    return pclLock;
}

// The journal cannot be written; errno says why (a full disk, a read-only folder).
[[noreturn]] void vThrowJournalNotWritten(const QString& clStrPath, int iError)
{
    THROW_KESTRUM_WRAPPED(QStringLiteral("Das Importprotokoll \"%1\" kann nicht geschrieben werden.").arg(clStrPath),
                          CFileException(CFileException::OsErrorToException(iError), iError, clStrPath));
}

} // namespace

QString CImportJournal::cStrJournalPath(const QString& clStrDatabasePath)
{
    return clStrDatabasePath + QStringLiteral(".importjournal");
}

CImportJournal::CImportJournal(CDaoDatabase& clDatabase, const QString& clStrWorkspaces)
    : m_clStrPath(cStrJournalPath(clDatabase.GetName()))
{
    QLockFile::LockError eRefusal = QLockFile::NoError;
    m_pclLock = pclTakeJournalLock(m_clStrPath, &eRefusal);
    if (!m_pclLock && eRefusal == QLockFile::LockFailedError)
        THROW_KESTRUM(QStringLiteral("In das Projekt \"%1\" wird gerade ein anderes Archiv importiert.").arg(clDatabase.GetName()));
    // Only a lock another import holds means that; any other refusal is the folder's.
    if (!m_pclLock)
        THROW_KESTRUM(QStringLiteral("Die Sperrdatei \"%1.lock\" des Imports kann nicht angelegt werden%2.\r\nEs wurde nichts importiert.")
                          .arg(m_clStrPath, eRefusal == QLockFile::PermissionError
                                                ? QStringLiteral(": das Verzeichnis der Datenbank ist schreibgeschützt, "
                                                                 "oder der Zugriff wurde verweigert")
                                                : QString()));
    // What a killed import left comes first: its journal is not overwritten.
    if (QFileInfo::exists(m_clStrPath))
        vRecoverJournal(clDatabase, m_clStrPath);
    m_pclFile = std::make_unique<QFile>(m_clStrPath);
    errno = 0;
    if (!m_pclFile->open(QIODevice::WriteOnly | QIODevice::Truncate))
        vThrowJournalNotWritten(m_clStrPath, errno != 0 ? errno : EIO);
    vAppend(QByteArrayLiteral("Telluvo! Importjournal 1\n") + baJournalLine('W', {clStrWorkspaces}));
}

CImportJournal::~CImportJournal()
{
    m_pclFile.reset();
    QFile::remove(m_clStrPath);
}

void CImportJournal::vAppend(const QByteArray& baLines)
{
    m_baHead += baLines;
    // Written through to the system at once: a killed process loses nothing
    // of it. Syncing waits for the plan.
    errno = 0;
    if (!m_pclFile || m_pclFile->write(baLines) != baLines.size() || !m_pclFile->flush())
        vThrowJournalNotWritten(m_clStrPath, errno != 0 ? errno : EIO);
}

void CImportJournal::vNoteStaged(const QString& clStrPath)
{
    vAppend(baJournalLine('S', {clStrPath}));
}

void CImportJournal::vNoteCreatedFolder(const QString& clStrPath)
{
    vAppend(baJournalLine('F', {clStrPath}));
}

void CImportJournal::vWritePlan(const QList<CMove>& aclMoves, const QStringList& aclStrGivenUp, const QString& clStrTable, long lId)
{
    QByteArray baPlan = m_baHead;
    for (const CMove& clMove : aclMoves)
        baPlan += baJournalLine('M', {clMove.clStrFrom, clMove.clStrTo});
    for (const QString& clStrPath : aclStrGivenUp)
        baPlan += baJournalLine('X', {clStrPath});
    baPlan += baJournalLine('C', {clStrTable, QString::number(lId)}) + "E\n";
    m_pclFile.reset();
    if (const int iError = CAtomicFile::iWriteFile(m_clStrPath, baPlan); iError != 0)
        vThrowJournalNotWritten(m_clStrPath, iError);
    vSyncJournalFolder(QFileInfo(m_clStrPath).path());
}

void CImportJournal::vRecover(CDaoDatabase& clDatabase)
{
    const QString clStrPath = cStrJournalPath(clDatabase.GetName());
    if (!QFileInfo::exists(clStrPath))
        return;
    // A journal whose import still runs is that import's.
    const std::unique_ptr<QLockFile> pclLock = pclTakeJournalLock(clStrPath);
    if (pclLock)
        vRecoverJournal(clDatabase, clStrPath);
}

void CImportJournal::vStopPoint(const char* pszStep)
{
    static const QByteArray s_baStep = qgetenv("BORVANE_IMPORT_KILL_AT");
    if (!s_baStep.isEmpty() && s_baStep == pszStep)
        std::raise(SIGKILL);
}
