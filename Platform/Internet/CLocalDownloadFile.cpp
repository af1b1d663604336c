/*
 * Writes a download under a temporary name and renames it over the target at the commit. The order
 * is fOpen, fWrite as often as needed, then fSync or vStartWriteback if wanted, then fCommit,
 * which closes the file itself. Without a successful commit the destructor removes the temporary
 * file.
 */
#include "Platform/Internet/CLocalDownloadFile.h"

#include <QFile>
#include <QRandomGenerator>

#include <cerrno>

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace {

constexpr int s_iNameAttempts = 100;
// The temporary name is the target's, a point and a random 32-bit number in base 36.
constexpr int s_iNumberBase = 36;
// The largest number, 4294967295, is "1z141z3" in base 36, which has seven digits.
constexpr qsizetype s_iMaxNumberLength = 7;

} // namespace

CLocalDownloadFile::CLocalDownloadFile(const QString& clStrPath) : m_baPath(QFile::encodeName(clStrPath))
{
}

CLocalDownloadFile::~CLocalDownloadFile()
{
    if (m_iDescriptor >= 0)
        ::close(m_iDescriptor);
    if (!m_fCommitted && !m_baTemporary.isEmpty())
        ::unlink(m_baTemporary.constData());
}

// For the target "a.txt" the number starts at index 6, so "a.txt.1z141z3" fits, but "a.txt." and
// "a.txt.1Z" do not: the digits must be lower case.
bool CLocalDownloadFile::fIsTemporaryName(const QString& clStrName, const QString& clStrTargetName)
{
    const qsizetype iNumber = clStrTargetName.size() + 1;
    if (clStrName.size() <= iNumber || clStrName.size() > iNumber + s_iMaxNumberLength || clStrName.at(iNumber - 1) != u'.'
        || !clStrName.startsWith(clStrTargetName, Qt::CaseInsensitive))
        return false;
    for (qsizetype i = iNumber; i < clStrName.size(); ++i) {
        const QChar c = clStrName.at(i);
        if (!((c >= u'0' && c <= u'9') || (c >= u'a' && c <= u'z')))
            return false;
    }
    return true;
}

bool CLocalDownloadFile::fOpen()
{
    // O_EXCL makes the open fail when the name exists, so no other file is overwritten; only that
    // failure is worth another random number.
    for (int i = 0; i < s_iNameAttempts && m_iDescriptor < 0; ++i) {
        m_baTemporary = m_baPath + '.' + QByteArray::number(QRandomGenerator::global()->generate(), s_iNumberBase);
        m_iDescriptor = ::open(m_baTemporary.constData(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0666);
        if (m_iDescriptor < 0 && errno != EEXIST) {
            m_baTemporary.clear();
            return false;
        }
    }
    if (m_iDescriptor < 0) {
        // The last name tried belongs to someone else's file, and the destructor would unlink it
        // if it stayed set.
        m_baTemporary.clear();
        return false;
    }
    // The umask has cut the mode given to open, so the old file's rights are set explicitly;
    // without an old file the umask's result stays.
    struct stat clOld;
    if (::stat(m_baPath.constData(), &clOld) == 0)
        ::fchmod(m_iDescriptor, clOld.st_mode & 07777);
    return true;
}

bool CLocalDownloadFile::fWrite(const char* pcData, size_t uiLength)
{
    // write may take only part of the data or be interrupted by a signal; the loop goes on with
    // the rest.
    while (uiLength > 0) {
        const ssize_t iWritten = ::write(m_iDescriptor, pcData, uiLength);
        if (iWritten < 0) {
            if (errno == EINTR)
                continue;
            return false;
        }
        pcData += iWritten;
        uiLength -= size_t(iWritten);
    }
    return true;
}

// Needs the open descriptor, so it must come before fClose.
bool CLocalDownloadFile::fSync()
{
    return ::fdatasync(m_iDescriptor) == 0;
}

void CLocalDownloadFile::vStartWriteback()
{
    ::sync_file_range(m_iDescriptor, 0, 0, SYNC_FILE_RANGE_WRITE);
}

bool CLocalDownloadFile::fClose()
{
    // Forgotten before the close, as Linux frees the descriptor even when close reports an error;
    // a second close could hit a file opened since.
    const int iDescriptor = m_iDescriptor;
    m_iDescriptor = -1;
    return iDescriptor < 0 || ::close(iDescriptor) == 0;
}

bool CLocalDownloadFile::fCommit()
{
    // A failed close can report a late write error, so the target is not replaced then.
    if (!fClose() || ::rename(m_baTemporary.constData(), m_baPath.constData()) != 0)
        return false;
    m_fCommitted = true;
    return true;
}
