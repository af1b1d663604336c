// Files opened through a file workspace.
#include "Applikationen/Kestrum/Datenbank/DataFiles/CSafeFile.h"

#include "Applikationen/Kestrum/Datenbank/DataFiles/CFileWorkspace.h"

#include <QFileInfo>

#include <algorithm>
#include <cstdarg>
#include <cstdio>
#include <vector>

// Routes an ordinary file open to a path the workspace supplies, while the object goes on
// reporting the caller's own path as its name. Open picks the workspace's read or write path and
// hands it to CFile. iCommit and vRollback act on the workspace, not on this file alone. A
// workspace passed in is held by plain pointer, so it must outlive the file.
CSafeFile::CSafeFile(CFileWorkspace* pclWorkspace) : m_pclWorkspace(pclWorkspace)
{
    if (!m_pclWorkspace) {
        m_pclOwnedWorkspace = std::make_unique<CFileWorkspace>();
        m_pclOwnedWorkspace->vSetCommitOnDestroy(true);
        m_pclWorkspace = m_pclOwnedWorkspace.get();
    }
}

CSafeFile::CSafeFile(const QString& clStrPath, unsigned uOpenFlags, CFileWorkspace* pclWorkspace)
    : CSafeFile(pclWorkspace)
{
    Open(clStrPath, uOpenFlags);
}

CSafeFile::~CSafeFile()
{
    // The content must be complete before an owned workspace commits it.
    try {
        // An exception leaving a destructor would end the program, so a failure of Close stops
        // here.
        Close();
    } catch (const CException&) {
    }
    m_pclOwnedWorkspace.reset();
}

bool CSafeFile::Open(const QString& clStrFileName, unsigned uOpenFlags, CFileException* pError)
{
    m_clStrLogicalPath = clStrFileName;
    const bool fWrite = (uOpenFlags & 0x3) != modeRead;
    const bool fCreate = uOpenFlags & modeCreate;
    // Old content is asked for unless modeCreate stands without modeNoTruncate: modeCreate alone
    // starts empty, while both flags together keep it.
    const bool fKeep = uOpenFlags & modeNoTruncate;
    QString clStrPhysical;
    if (!fWrite)
        clStrPhysical = m_pclWorkspace->cStrGetReadPath(clStrFileName);
    else
        clStrPhysical = m_pclWorkspace->cStrGetWritePath(clStrFileName, !fCreate || fKeep);
    return CFile::Open(clStrPhysical, uOpenFlags, pError);
}

QString CSafeFile::GetFileName() const
{
    // Without a separator both searches give -1, so mid(0) returns the whole text; "a\b/c.txt"
    // gives "c.txt".
    const qsizetype iSlash = std::max(m_clStrLogicalPath.lastIndexOf(QLatin1Char('\\')),
                                      m_clStrLogicalPath.lastIndexOf(QLatin1Char('/')));
    return m_clStrLogicalPath.mid(iSlash + 1);
}

QString CSafeFile::GetFileTitle() const
{
    return QFileInfo(CFileWorkspace::cStrNormalizePath(m_clStrLogicalPath)).completeBaseName();
}

QString CSafeFile::GetFilePath() const
{
    return m_clStrLogicalPath;
}

void CSafeFile::SetFilePath(const QString& clStrNewName)
{
    m_clStrLogicalPath = clStrNewName;
}

int CSafeFile::iCommit(QString* pclStrError)
{
    return m_pclWorkspace->iCommit(pclStrError, false);
}

void CSafeFile::vRollback()
{
    m_pclWorkspace->vRollback();
}

void CSafeFile::vPrintf(const char* pszFormat, ...)
{
    std::vector<char> clBuffer(4096);
    // The argument list is used up by each attempt, so it is started anew in every round. A text
    // of 4096 characters does not fit 4096 bytes because of the terminator and takes a second
    // round with 8192.
    for (;;) {
        va_list args;
        va_start(args, pszFormat);
        const int iLength = std::vsnprintf(clBuffer.data(), clBuffer.size(), pszFormat, args);
        va_end(args);
        if (iLength < 0)
            throw CFileException(CFileException::genericException, -1, m_clStrLogicalPath);
        if (static_cast<size_t>(iLength) < clBuffer.size()) {
            Write(clBuffer.data(), static_cast<unsigned>(iLength));
            return;
        }
        clBuffer.resize(clBuffer.size() * 2);
    }
}
