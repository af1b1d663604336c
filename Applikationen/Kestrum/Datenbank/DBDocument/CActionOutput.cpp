// The output of one action label and its cache text.
#include "Applikationen/Kestrum/Datenbank/DBDocument/CActionOutput.h"

#include <algorithm>

QString CActionOutput::cStrToCache() const
{
    qsizetype iSize = 1 + s_iBufferCount;
    for (const QString& clStr : m_aclStrBuffers)
        iSize += clStr.size();
    QString clStrCache;
    clStrCache.reserve(iSize);
    clStrCache += m_fClientDbApplet ? u'1' : u'0';
    for (const QString& clStr : m_aclStrBuffers) {
        clStrCache += clStr;
        clStrCache += s_cSeparator;
    }
    return clStrCache;
}

bool CActionOutput::fFitsCache() const
{
    return std::none_of(m_aclStrBuffers.begin(), m_aclStrBuffers.end(), [](const QString& clStr) { return clStr.contains(s_cSeparator); });
}

CActionOutput CActionOutput::clFromCache(const QString& clStrCache)
{
    CActionOutput clOutput;
    clOutput.m_fClientDbApplet = clStrCache.startsWith(u'1');
    // Buffer k runs from behind separator k (the flag character for buffer 0) to separator k+1.
    qsizetype iStart = 1;
    for (int i = 0; i < s_iBufferCount && iStart <= clStrCache.size(); ++i) {
        const qsizetype iEnd = clStrCache.indexOf(s_cSeparator, iStart);
        if (iEnd < 0)
            break;
        clOutput.m_aclStrBuffers[size_t(i)] = clStrCache.mid(iStart, iEnd - iStart);
        iStart = iEnd + 1;
    }
    return clOutput;
}
