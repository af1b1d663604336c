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

bool CServedFileCache::fIsPlain(const QString& clStrPath, const Ident& clIdent, const QByteArray*& pclBody) const
{
    pclBody = nullptr;
    const auto it = m_clPlain.constFind(clStrPath);
    if (it == m_clPlain.constEnd() || !(it->clIdent == clIdent))
        return false;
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
    if (llNs(clIdent.tChanged) + s_llSettleNs > llNs(tNow))
        return;
    const bool fKeep = !clBody.isNull() && clBody.size() == clIdent.iSize && clBody.size() <= s_iMaxKeptBody;
    const QByteArray clKept = fKeep ? clBody : QByteArray();
    const auto it = m_clPlain.constFind(clStrPath);
    if (it != m_clPlain.constEnd())
        m_iKeptBytes -= it->clBody.size();
    // A preview serves one project's files; a memory this full is simply started again.
    if ((m_clPlain.size() >= s_iMaxEntries && it == m_clPlain.constEnd()) || m_iKeptBytes + clKept.size() > s_iMaxKeptBytes) {
        m_clPlain.clear();
        m_iKeptBytes = 0;
    }
    m_clPlain.insert(clStrPath, {clIdent, clKept});
    m_iKeptBytes += clKept.size();
}
