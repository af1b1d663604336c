// The plain-file memory of the server.
#include "Portwarden/WebServer/CServedFileCache.h"

#include "Portwarden/WebServer/CKeptFile.h"

#include <ctime>

// Keeps one table entry per path, holding the version seen, perhaps the content and perhaps an
// open file. vRememberPlain makes the entry; only then can pclKeepOpen attach a file to it, and
// the lookups answer from it only while the caller's Ident equals the stored one. m_iKeptBytes and
// m_iOpenFiles are counted by hand beside the table, so code that replaces, clears or closes
// entries must adjust them too.
CServedFileCache::CServedFileCache()
{
    // Checking at half the limit closes a file 2 to about 3 seconds after its last use.
    m_clIdleTimer.setInterval(s_iOpenIdleMs / 2);
    QObject::connect(&m_clIdleTimer, &QTimer::timeout, [this] { vCloseIdleFiles(); });
}

CServedFileCache::~CServedFileCache() = default;

qint64 CServedFileCache::iNowMs()
{
    timespec tNow {};
    clock_gettime(CLOCK_MONOTONIC_COARSE, &tNow);
    return qint64(tNow.tv_sec) * 1000 + tNow.tv_nsec / 1000000;
}

CServedFileCache::Ident CServedFileCache::Ident::clFrom(const struct stat& clStat)
{
    return {clStat.st_dev, clStat.st_ino, clStat.st_size, clStat.st_mtim, clStat.st_ctim};
}

bool CServedFileCache::Ident::operator==(const Ident& clOther) const
{
    // The change time catches a file that was rewritten and then given its old modification time
    // back.
    return uiDevice == clOther.uiDevice && uiInode == clOther.uiInode && iSize == clOther.iSize
           && tModified.tv_sec == clOther.tModified.tv_sec && tModified.tv_nsec == clOther.tModified.tv_nsec
           && tChanged.tv_sec == clOther.tChanged.tv_sec && tChanged.tv_nsec == clOther.tChanged.tv_nsec;
}

qsizetype CServedFileCache::iEntryBytes(const QString& clStrPath, const QByteArray& clBody)
{
    // The entry, its node in the table, the path's and the content's own storage.
    constexpr qsizetype s_iNodeBytes = 64;
    return qsizetype(sizeof(Entry)) + s_iNodeBytes + clStrPath.capacity() * qsizetype(sizeof(QChar))
           + (clBody.isNull() ? 0 : clBody.capacity() + s_iNodeBytes);
}

bool CServedFileCache::fIsPlain(const QString& clStrPath, const Ident& clIdent, const QByteArray*& pclBody) const
{
    pclBody = nullptr;
    const auto it = m_clPlain.constFind(clStrPath);
    if (it == m_clPlain.constEnd() || !(it->clIdent == clIdent))
        return false;
    // Points into the table, so it holds only until the next change to m_clPlain.
    if (!it->clBody.isNull())
        pclBody = &it->clBody;
    return true;
}

bool CServedFileCache::fIsPlain(const QString& clStrPath, const Ident& clIdent) const
{
    const QByteArray* pclBody = nullptr;
    return fIsPlain(clStrPath, clIdent, pclBody);
}

void CServedFileCache::vRememberPlain(const QString& clStrPath, const Ident& clIdent, const QByteArray& clBody)
{
    timespec tNow {};
    clock_gettime(CLOCK_REALTIME, &tNow);
    // The change time cannot be set back by anyone: it tells when the file last changed.
    const auto llNs = [](const timespec& t) { return (long long)t.tv_sec * 1000000000LL + t.tv_nsec; };
    // Wall time here, unlike iNowMs, because file times are wall time. A file changed at 10.4 s is
    // turned away at 11.3 s and taken from 11.4 s on.
    if (llNs(clIdent.tChanged) + s_llSettleNs > llNs(tNow))
        return;
    const bool fKeep = !clBody.isNull() && clBody.size() == clIdent.iSize && clBody.size() <= s_iMaxKeptBody;
    // A copy of exactly the file's bytes: the block it was read in may be far larger.
    const QByteArray clKept = fKeep ? QByteArray(clBody.constData(), clBody.size()) : QByteArray();
    const auto it = m_clPlain.constFind(clStrPath);
    if (it != m_clPlain.constEnd()) {
        // The old entry is taken off first, so a replacement is not counted twice against the cap.
        m_iKeptBytes -= iEntryBytes(it.key(), it->clBody);
        m_iOpenFiles -= it->pclFile ? 1 : 0;
    }
    const qsizetype iNewBytes = iEntryBytes(clStrPath, clKept);
    // A preview serves one project's files; a memory this full is simply started again.
    if ((m_clPlain.size() >= s_iMaxEntries && it == m_clPlain.constEnd()) || m_iKeptBytes + iNewBytes > s_iMaxKeptBytes) {
        m_clPlain.clear();
        m_iKeptBytes = 0;
        m_iOpenFiles = 0;
    }
    m_clPlain.insert(clStrPath, {clIdent, clKept, nullptr, 0});
    m_iKeptBytes += iNewBytes;
}

std::shared_ptr<CKeptFile> CServedFileCache::pclOpenFile(const QString& clStrPath, const Ident& clIdent)
{
    const auto it = m_clPlain.find(clStrPath);
    if (it == m_clPlain.end() || !it->pclFile || !(it->clIdent == clIdent))
        return nullptr;
    it->iLastUseMs = iNowMs();
    return it->pclFile;
}

std::shared_ptr<CKeptFile> CServedFileCache::pclKeepOpen(const QString& clStrPath, const Ident& clIdent, int iFile)
{
    // Wrapped before the checks, so the caller gets a holder in every case; when the entry is
    // missing, outdated or already has a file, or 16 are open, the holder is the caller's alone.
    auto pclFile = std::make_shared<CKeptFile>(iFile);
    const auto it = m_clPlain.find(clStrPath);
    if (it == m_clPlain.end() || !(it->clIdent == clIdent) || it->pclFile || m_iOpenFiles >= s_iMaxOpenFiles)
        return pclFile;
    it->pclFile = pclFile;
    it->iLastUseMs = iNowMs();
    ++m_iOpenFiles;
    if (!m_clIdleTimer.isActive())
        m_clIdleTimer.start();
    return pclFile;
}

void CServedFileCache::vCloseIdleFiles()
{
    const qint64 iNow = iNowMs();
    for (Entry& clEntry : m_clPlain) {
        if (clEntry.pclFile && iNow - clEntry.iLastUseMs >= s_iOpenIdleMs) {
            // Only the file goes: the entry and its content stay, and a caller still holding the
            // pointer keeps the holder alive.
            clEntry.pclFile.reset();
            --m_iOpenFiles;
        }
    }
    if (m_iOpenFiles == 0)
        m_clIdleTimer.stop();
}
