// Writing a generated page in place of the old one. A site run writes
// thousands of pages, so the file calls are made directly: a temporary file
// object costs more than the write itself.
#include "Applikationen/Kestrum/Datenbank/DBDocument/CPageFile.h"

#include "Exception/CKestrumException.h"
#include "Platform/System/CException.h"

#include <QFile>
#include <QRandomGenerator>
#include <QSet>

#include <cerrno>
#include <condition_variable>
#include <cstdio>
#include <cstring>
#include <deque>
#include <mutex>
#include <stop_token>
#include <thread>

#include <dirent.h>
#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <sys/uio.h>
#include <unistd.h>

namespace {

// Every page is written readable like any file the user's programs write, whatever the umask.
constexpr mode_t s_uPageMode = S_IRUSR | S_IWUSR | S_IRGRP | S_IROTH;

// Whether the page's file already holds exactly these bytes, as a plain file
// of ours with the page's mode and no other name: then a new file would only
// replace it by its equal. Its time is set to now, as a written page's is.
bool fPageFileKeptAsWritten(const QByteArray& baTarget, const QByteArray& baText)
{
    // Not blocking: whatever else has the page's name (a pipe) is no page of ours.
    const int iFile = ::open(baTarget.constData(), O_RDONLY | O_NOFOLLOW | O_NONBLOCK | O_CLOEXEC);
    if (iFile < 0)
        return false;
    struct stat clStat {};
    bool fKept = ::fstat(iFile, &clStat) == 0 && S_ISREG(clStat.st_mode) && (clStat.st_mode & 07777) == s_uPageMode && clStat.st_nlink == 1
                 && clStat.st_uid == ::geteuid() && clStat.st_size == baText.size();
    if (fKept) {
        // Only from memory: a page the system would first fetch from the
        // disk is written anew sooner than it is read. A file system that
        // cannot tell (tmpfs, which holds every page in memory anyway) is read plainly.
        QByteArray baOld(baText.size(), Qt::Uninitialized);
        iovec clBuffer{baOld.data(), size_t(baOld.size())};
        ssize_t iRead = ::preadv2(iFile, &clBuffer, 1, 0, RWF_NOWAIT);
        if (iRead < 0 && errno == EOPNOTSUPP)
            iRead = ::pread(iFile, baOld.data(), size_t(baOld.size()), 0);
        fKept = iRead == baText.size() && baOld == baText && ::futimens(iFile, nullptr) == 0;
    }
    ::close(iFile);
    return fKept;
}

// Opens a new file ".<name>.<random>" beside the page, locked for as long as
// it is open, so that a later run can tell it from the leftover of a run that
// was killed; -1 when none can be made.
int iPageFileOpenTemporary(const QByteArray& baFolder, const QByteArray& baName, QByteArray& baTemporary)
{
    for (int iAttempt = 0; iAttempt < 16; ++iAttempt) {
        baTemporary = baFolder + '.' + baName + '.' + QByteArray::number(QRandomGenerator::global()->generate64(), 36);
        const int iFile = ::open(baTemporary.constData(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0600);
        if (iFile < 0) {
            if (errno == EEXIST)
                continue;
            return -1;
        }
        // A run that cleared the folder in the moment before the lock took the
        // new file's name away: another name. A file system without locks still writes.
        struct stat clStat {};
        if (::flock(iFile, LOCK_EX) == 0 && ::fstat(iFile, &clStat) == 0 && clStat.st_nlink == 0) {
            ::close(iFile);
            continue;
        }
        return iFile;
    }
    return -1;
}

// Whether a name has the form of the temporary pages above: ".<name>.<random>"
// with the random number in base 36 (fewer than eight digits is too rare to look for).
bool fIsTemporaryPageName(const char* pszName)
{
    if (pszName[0] != '.')
        return false;
    const char* const pszDot = std::strrchr(pszName, '.');
    if (pszDot - pszName < 2)
        return false;
    const size_t uDigits = std::strlen(pszDot + 1);
    if (uDigits < 8 || uDigits > 13)
        return false;
    for (const char* pc = pszDot + 1; *pc; ++pc) {
        if (!((*pc >= '0' && *pc <= '9') || (*pc >= 'a' && *pc <= 'z')))
            return false;
    }
    return true;
}

// Removes from the folder the temporary pages that a killed run left: those
// of ours that no writer holds locked any more. A page being written now
// stays, whichever process or thread writes it.
void vRemoveLeftTemporaryPages(const QByteArray& baFolder)
{
    const int iFolder = ::open(baFolder.isEmpty() ? "." : baFolder.constData(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (iFolder < 0)
        return;
    DIR* const pclFolder = ::fdopendir(iFolder);
    if (!pclFolder) {
        ::close(iFolder);
        return;
    }
    while (const dirent* pclEntry = ::readdir(pclFolder)) {
        if ((pclEntry->d_type != DT_REG && pclEntry->d_type != DT_UNKNOWN) || !fIsTemporaryPageName(pclEntry->d_name))
            continue;
        const int iFile = ::openat(iFolder, pclEntry->d_name, O_RDONLY | O_NOFOLLOW | O_NONBLOCK | O_CLOEXEC);
        if (iFile < 0)
            continue;
        struct stat clStat {};
        const bool fOurs = ::fstat(iFile, &clStat) == 0 && S_ISREG(clStat.st_mode) && clStat.st_uid == ::geteuid() && clStat.st_nlink == 1
                           && ((clStat.st_mode & 07777) == 0600 || (clStat.st_mode & 07777) == s_uPageMode);
        if (fOurs && ::flock(iFile, LOCK_EX | LOCK_NB) == 0)
            ::unlinkat(iFolder, pclEntry->d_name, 0);
        ::close(iFile);
    }
    ::closedir(pclFolder);
}

// The folders this process has cleared already: once per folder and run is enough,
// since what a writer of this run leaves behind it removes itself.
void vRemoveLeftTemporaryPagesOnce(const QByteArray& baFolder)
{
    // A run writes page after page into one folder: most calls end here, without the lock.
    thread_local QByteArray s_baLastFolder;
    if (baFolder == s_baLastFolder)
        return;
    static std::mutex s_clLock;
    static QSet<QByteArray> s_clCleared;
    {
        const std::lock_guard<std::mutex> clGuard(s_clLock);
        if (!s_clCleared.contains(baFolder)) {
            vRemoveLeftTemporaryPages(baFolder);
            s_clCleared.insert(baFolder);
        }
    }
    s_baLastFolder = baFolder;
}

bool fPageFileWriteAll(int iFile, const QByteArray& baText)
{
    const char* pc = baText.constData();
    qsizetype iLeft = baText.size();
    while (iLeft > 0) {
        const ssize_t iWritten = ::write(iFile, pc, size_t(iLeft));
        if (iWritten < 0 && errno == EINTR)
            continue;
        if (iWritten <= 0)
            return false;
        pc += iWritten;
        iLeft -= iWritten;
    }
    return true;
}

// Beyond this many waiting, the caller closes its own: the descriptors held
// must stay few, whatever the disk's pace.
constexpr size_t s_uMostWaiting = 64;

// The last reference to a replaced page frees its blocks, which can wait
// for the disk (a file system that discards freed blocks waits for each): a
// thread of its own lets go of the replaced pages, so that the page runs go
// on meanwhile.
class CReplacedPages {
public:
    // False when the caller is to close the descriptor itself.
    bool fTake(int iFile)
    {
        {
            const std::lock_guard<std::mutex> clGuard(m_clLock);
            if (m_aiWaiting.size() >= s_uMostWaiting)
                return false;
            m_aiWaiting.push_back(iFile);
        }
        m_clArrived.notify_one();
        return true;
    }

private:
    void vRun(const std::stop_token& clStop)
    {
        std::unique_lock<std::mutex> clGuard(m_clLock);
        for (;;) {
            m_clArrived.wait(clGuard, clStop, [this] { return !m_aiWaiting.empty(); });
            if (m_aiWaiting.empty())
                return;
            const int iFile = m_aiWaiting.front();
            m_aiWaiting.pop_front();
            clGuard.unlock();
            ::close(iFile);
            clGuard.lock();
        }
    }

    std::mutex m_clLock;
    std::condition_variable_any m_clArrived;
    std::deque<int> m_aiWaiting;
    // Last, so that it ends (closing what waits) before the members it uses go.
    std::jthread m_clThread{[this](const std::stop_token& clStop) { vRun(clStop); }};
};

// Closes the descriptor of a replaced page, soon, on the release thread.
void vReleaseReplacedPage(int iFile)
{
    static CReplacedPages s_clPages;
    if (!s_clPages.fTake(iFile))
        ::close(iFile);
}

} // namespace

bool CPageFile::fWrite(const QString& clStrPath, const QByteArray& baText)
{
    const QByteArray baTarget = QFile::encodeName(clStrPath);
    const qsizetype iSlash = baTarget.lastIndexOf('/');
    const QByteArray baFolder = baTarget.left(iSlash + 1);
    vRemoveLeftTemporaryPagesOnce(baFolder);
    // Most pages of a site run come out as they were: leaving those in place
    // spares the folder's lock, a new file and freeing the old one's blocks.
    if (fPageFileKeptAsWritten(baTarget, baText))
        return true;
    QByteArray baTemporary;
    const int iFile = iPageFileOpenTemporary(baFolder, baTarget.mid(iSlash + 1), baTemporary);
    bool fWritten = iFile >= 0;
    // The first failure's cause (a full disk), for the report.
    int iError = fWritten ? 0 : errno;
    if (fWritten) {
        // The lock stays with a second descriptor until the page has its name:
        // closing the first reports a write the disk refused, before the rename.
        const int iLock = ::fcntl(iFile, F_DUPFD_CLOEXEC, 0);
        fWritten = ::fchmod(iFile, s_uPageMode) == 0 && fPageFileWriteAll(iFile, baText);
        iError = fWritten ? 0 : errno;
        fWritten = ::close(iFile) == 0 && fWritten;
        iError = iError != 0 || fWritten ? iError : errno;
        // rename() replaces the page in one step. Freeing the old page's
        // blocks can wait for the disk, and a rename that drops the last
        // reference does so holding the folder's lock, which every other
        // page's write then waits for: a reference of ours keeps the old page
        // through the rename, and it is let go of after, on a thread of its own.
        const int iOldPage = fWritten ? ::open(baTarget.constData(), O_PATH | O_NOFOLLOW | O_CLOEXEC) : -1;
        fWritten = fWritten && std::rename(baTemporary.constData(), baTarget.constData()) == 0;
        iError = iError != 0 || fWritten ? iError : errno;
        if (iOldPage >= 0)
            vReleaseReplacedPage(iOldPage);
        if (!fWritten)
            ::unlink(baTemporary.constData());
        if (iLock >= 0)
            ::close(iLock);
    }
    if (!fWritten) {
        const long lError = iError != 0 ? iError : EIO;
        CKestrumException(QStringLiteral("Fehler beim Speichern der Datei \"%1\"").arg(clStrPath),
                          CFileException(CFileException::OsErrorToException(lError), lError, clStrPath))
            .ReportError(MB_OK);
    }
    return fWritten;
}
