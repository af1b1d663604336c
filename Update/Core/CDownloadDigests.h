// The SHA-256 of each download, taken on a thread of its own as soon as the
// download is complete on disk, while the next ones still come: the check of
// every file before the first is installed then waits for little more than
// the last digest.
#pragma once

#include <QByteArray>
#include <QString>
#include <QThreadPool>

#include <vector>

class CDownloadDigests {
public:
    explicit CDownloadDigests(int iEntries);
    // Waits for the digests still being taken.
    ~CDownloadDigests();
    CDownloadDigests(const CDownloadDigests&) = delete;
    CDownloadDigests& operator=(const CDownloadDigests&) = delete;

    // Begins the digest of entry i's file; from any one thread.
    void vStart(int i, const QString& clStrFile);
    // Waits for every digest begun, then answers entry i's: empty when none
    // was begun or the file could not be read.
    QByteArray baDigest(int i);

private:
    QThreadPool m_clPool;
    // One slot per entry, each written only by its own task.
    std::vector<QByteArray> m_abaDigests;
    bool m_fWaited = false;
};
