// The one atomic writer of the system: a file is written into a temporary file
// beside its target, every write and the final flush are checked, the data is
// synced, and only then does the temporary file take the target's name. On any
// failure the temporary file goes and the old file stays as it was.
#pragma once

#include <QByteArray>
#include <QString>

class QIODevice;

class CAtomicFile {
public:
    explicit CAtomicFile(const QString& clStrPath);
    // A file that was not committed leaves its target untouched.
    ~CAtomicFile();
    CAtomicFile(const CAtomicFile&) = delete;
    CAtomicFile& operator=(const CAtomicFile&) = delete;

    // Each raises CFileException with the system's error (a full disk, a
    // read-only folder) and the target's name; after a failure the temporary
    // file is gone and the object is closed.
    void Open();
    void Write(const char* pcData, qint64 llSize);
    void Write(const QByteArray& baData) { Write(baData.constData(), baData.size()); }
    // Everything the open source holds from its position on; a source that
    // cannot be read, or gives less than its size, raises CFileException too.
    void WriteFrom(QIODevice& clSource);
    // Syncs the data and puts the file in the target's place.
    void Commit();
    // Removes the temporary file; the target stays as it was.
    void Cancel();

    bool fIsOpen() const { return m_iDescriptor >= 0; }
    // The temporary file's descriptor, for a stream that writes through one
    // of its own (a dup); Commit syncs what it wrote.
    int iHandle() const { return m_iDescriptor; }
    QString cStrGetFilePath() const { return m_clStrPath; }

    // The whole file at once; raises CFileException as above.
    static void vWriteFile(const QString& clStrPath, const QByteArray& baContent);
    // The same for callers that answer with an error number: 0 when the file
    // is written, else the system's error (errno) and the old file kept.
    static int iWriteFile(const QString& clStrPath, const QByteArray& baContent);

private:
    [[noreturn]] void vFail(int iError);

    QString m_clStrPath;
    QString m_clStrTarget;
    QString m_clStrTemporary;
    int m_iDescriptor = -1;
};
