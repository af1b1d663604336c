/*
 * Takes file digests on a single background thread and collects them in slots by entry number.
 */
#include "Update/Core/CDownloadDigests.h"

#include "Update/Core/CUpdateChecksums.h"

#include <algorithm>

CDownloadDigests::CDownloadDigests(int iEntries)
    : m_abaDigests(size_t(std::max(iEntries, 0)))
{
    // One thread keeps up with the downloads and leaves the others their cores.
    m_clPool.setMaxThreadCount(1);
}

CDownloadDigests::~CDownloadDigests()
{
    // The tasks write into m_abaDigests, which is destroyed before the pool, so they must end
    // here.
    m_clPool.waitForDone();
}

void CDownloadDigests::vStart(int i, const QString& clStrFile)
{
    // A new task makes an earlier wait worthless.
    m_fWaited = false;
    m_clPool.start([this, i, clStrFile] { m_abaDigests[size_t(i)] = CUpdateChecksums::baFileDigest(clStrFile); });
}

QByteArray CDownloadDigests::baDigest(int i)
{
    if (!m_fWaited) {
        m_clPool.waitForDone();
        m_fWaited = true;
    }
    return m_abaDigests[size_t(i)];
}
