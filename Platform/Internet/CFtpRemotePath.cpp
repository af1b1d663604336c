/*
 * Builds new paths from a kept one without changing it, and writes a path as the URL path libcurl
 * is given.
 */
#include "Platform/Internet/CFtpRemotePath.h"

#include "Platform/Internet/CFtpNameCodec.h"

CFtpRemotePath CFtpRemotePath::clResolve(const QString& clStrName) const
{
    CFtpRemotePath clPath;
    if (clStrName.startsWith(QLatin1Char('/')))
        clPath.m_fFromRoot = true;
    else
        clPath = *this;
    // Parts are only appended; ".." is kept as a part like any other.
    clPath.m_clStrParts += clStrName.split(QLatin1Char('/'), Qt::SkipEmptyParts);
    return clPath;
}

CFtpRemotePath CFtpRemotePath::clParent() const
{
    CFtpRemotePath clPath(*this);
    // The start folder or the root is its own parent.
    if (!clPath.m_clStrParts.isEmpty())
        clPath.m_clStrParts.removeLast();
    return clPath;
}

bool CFtpRemotePath::fUrlPath(const CFtpNameCodec& clCodec, bool fAsFolder, QByteArray& baOut) const
{
    // "/a b" from the root gives "/%2Fa%20b", below the login folder "/a%20b".
    baOut = m_fFromRoot ? QByteArrayLiteral("/%2F") : QByteArrayLiteral("/");
    for (qsizetype i = 0; i < m_clStrParts.size(); ++i) {
        QByteArray baPart;
        if (!clCodec.fEncode(m_clStrParts[i], baPart))
            return false;
        if (i > 0)
            baOut += '/';
        baOut += baPart.toPercentEncoding();
    }
    if (fAsFolder && !m_clStrParts.isEmpty())
        baOut += '/';
    return true;
}
