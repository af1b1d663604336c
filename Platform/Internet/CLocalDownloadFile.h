// The local file a download writes. The bytes go to a temporary file beside
// it, which replaces the file in one rename only when the whole download
// came; a failed download leaves the file as it was. The new file keeps the
// rights of the one it replaces. It is synced to disk only when asked: a
// download can be fetched again, and a sync for every file would cost more
// than the transfer.
#pragma once

#include <QByteArray>
#include <QString>

class CLocalDownloadFile {
public:
    explicit CLocalDownloadFile(const QString& clStrPath);
    // Removes the temporary file unless it was committed.
    ~CLocalDownloadFile();
    CLocalDownloadFile(const CLocalDownloadFile&) = delete;
    CLocalDownloadFile& operator=(const CLocalDownloadFile&) = delete;

    // Each of these answers false with errno set.
    bool fOpen();
    bool fWrite(const char* pcData, size_t uiLength);
    // Before the commit: the data is on disk before the rename can show it.
    bool fSync();
    // Before the commit: the data starts on its way to disk without waiting,
    // so that a sync of the file system later finds little left to write.
    // Only a hint: nothing depends on it.
    void vStartWriteback();
    // Ends the writing but keeps the temporary file for the commit, which
    // then only renames it. Done already: nothing happens.
    bool fClose();
    bool fCommit();

    // True for the name of a temporary file that one of these writes for the
    // target name, as an ended process may leave it behind. Letter case
    // apart, as a caseless look-up may have written it.
    static bool fIsTemporaryName(const QString& clStrName, const QString& clStrTargetName);

private:
    QByteArray m_baPath;
    QByteArray m_baTemporary;
    int m_iDescriptor = -1;
    bool m_fCommitted = false;
};
