// The plain-file memory of the server.
#include "Portwarden/WebServer/CServedFileCache.h"

#include <ctime>

CServedFileCache::Ident CServedFileCache::Ident::clFrom(const struct stat& clStat)
{
    return {clStat.st_dev, clStat.st_ino, clStat.st_size, clStat.st_mtim, clStat.st_ctim};
}

bool CServedFileCache::Ident::operator==(const Ident& clOther) const
{
    return uiDevice == clOther.uiDevice && uiInode == clOther.uiInode && iSize == clOther.iSize
           && tModified.tv_sec == clOther.tModified.tv_sec && tModified.tv_nsec == clOther.tModified.tv_nsec
           && tChanged.tv_sec == clOther.tChanged.tv_sec && tChanged.tv_nsec == clOther.tChanged.tv_nsec;
}

bool CServedFileCache::fIsPlain(const QString& clStrPath, const Ident& clIdent) const
{
    const auto it = m_clPlain.constFind(clStrPath);
    return it != m_clPlain.constEnd() && *it == clIdent;
}

void CServedFileCache::vRememberPlain(const QString& clStrPath, const Ident& clIdent)
{
    timespec tNow {};
    clock_gettime(CLOCK_REALTIME, &tNow);
    // The change time cannot be set back by anyone: it tells when the file last changed.
    const auto llNs = [](const timespec& t) { return (long long)t.tv_sec * 1000000000LL + t.tv_nsec; };
    if (llNs(clIdent.tChanged) + s_llSettleNs > llNs(tNow))
        return;
    // A preview serves one project's files; a memory this full is simply started again.
    if (m_clPlain.size() >= s_iMaxEntries && !m_clPlain.contains(clStrPath))
        m_clPlain.clear();
    m_clPlain.insert(clStrPath, clIdent);
}
