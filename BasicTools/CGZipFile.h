// A file whose data is a gzip stream: compressed on the way out (level 9),
// decompressed on the way in; a file that is not compressed reads as it is.
// Object archives and compressed update files are read and written through it
// exactly as through a plain file.
#pragma once

#include "Platform/System/CFile.h"

#include <QString>

#include <memory>

struct gzFile_s;
class CGZipReader;
class CAtomicFile;

class CGZipFile : public CFile {
public:
    CGZipFile();
    // Opens the file; failures raise as Open describes.
    CGZipFile(const QString& clStrPath, unsigned uFlags);
    ~CGZipFile() override;

    QString GetFileName() const override;
    QString GetFileTitle() const override;
    QString GetFilePath() const override { return m_clStrFilePath; }
    void SetFilePath(const QString& clStrPath) override { m_clStrFilePath = clStrPath; }

    // Writes with modeWrite (always a new file, or one that replaces the old
    // file when it is closed), reads otherwise. Overwriting a read-only file
    // asks the user first. Only a failure of the stream itself is reported
    // through pError; the others raise.
    bool Open(const QString& clStrPath, unsigned uFlags, CFileException* pError = nullptr) override;
    // Moves nothing: answers the offset it was given.
    quint64 Seek(qint64 lOffset, unsigned uFrom) override;
    void SetLength(quint64) override {}
    // The compressed size of the file on disk.
    quint64 GetLength() const override;
    // Decompresses up to uCount bytes; 0 at the end of the data. Damaged or
    // cut-off data raises the file exception where it is found, at the latest
    // before the last byte of the data is delivered.
    unsigned Read(void* pvBuffer, unsigned uCount) override;
    void Write(const void* pvBuffer, unsigned uCount) override;
    // Closes the stream (writing the gzip trailer); a second Close does nothing.
    void Close() override;

    // The framework file exception for the file, with zlib's text for the
    // stream's error: "Dateiname : <path> (Error : <text>)".
    CFileException clBuildFileException() const;

private:
    CFileException clFileException(const QString& clStrError) const;
    // Asks before a read-only file is overwritten and makes it writable.
    void vPrepareOverwrite(const QString& clStrPath);
    gzFile_s* pvOpenWriteStream(const QString& clStrPath);
    // Closes the stream; a written file replaces the old one only with fKeep.
    void vCloseStream(bool fKeep);

    // Writing: zlib's file stream; reading: the one-pass reader.
    gzFile_s* m_pvGzFile = nullptr;
    std::unique_ptr<CGZipReader> m_pclReader;
    QString m_clStrFilePath;
    // Writing goes to a temporary file that replaces the target when closed.
    std::unique_ptr<CAtomicFile> m_pclTarget;
    // A failed write, or an error under way when the file is destroyed, keeps the old file.
    bool m_fWriteFailed = false;
    int m_iUncaughtAtOpen = 0;
};
